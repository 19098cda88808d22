/*
 * Turns the text of a field mapping into records and uses them to copy a data row into a contact.
 * Vell_ParseContactMapping splits each line into a source and one or two contact properties, and
 * Vell_FillContact evaluates every source through Vell_ContactSourceValue, picks the property by
 * kind of person and writes it. A source is a plain column, the word NONE or one of the functions
 * in a fixed table. The two default texts share the explanation, address and telephone lines.
 * Failures become lines in the caller's list, so one bad mapping does not stop the others.
 */
#include "Vell_ContactMapping.h"

#include <Oxal_Contact.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_LangLib.h>
#include <Vell_Lookups.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int MappingRestLength = 255;

// The explanation that opens both stored lists; its sixth line has neither
// "REM" nor a comma, so the grammar passes over it.
const QStringList MappingExplanation{
    u"REM Αντιστοιχίες πεδίων της Εφαρμογής με τα πεδία των Επαφών (Contacts)"_s,
    u"REM Κάθε γραμμή: πρώτα το πεδίο της βάσης δεδομένων, μετά το πεδίο της Επαφής"_s,
    u"REM π.χ. SY_EMAIL,Email1Address"_s,
    u"REM Όταν το πεδίο διαφέρει για Φυσικά και Νομικά Πρόσωπα γράφονται δύο πεδία:"_s,
    u"REM πρώτα του Φυσικού Προσώπου, μετά του Νομικού Προσώπου"_s,
    u"π.χ. για το επώνυμο του φυσικού προσώπου και την επωνυμία του νομικού"_s,
    u"REM SY_LNAME,LastName,CompanyName"_s,
    u"REM NONE στη θέση ενός πεδίου Επαφής σημαίνει ότι δεν συμπληρώνεται"_s,
    u"REM Συναρτήσεις: GET_VC_DESCR() GET_VC_FULLDESCR() GET_DOYNAME() IC_DATETOSTR()"_s,
    u"REM IC_NAIOXI() IC_FIRST_LETTER() IC_INTO_PARENTHESIS()"_s,
};

// The second address names the same two properties as the first in reverse order, so for either
// kind of person the two addresses land in different properties. A person's SY_CITY1 goes to
// HomeAddressCity and SY_CITY2 to BusinessAddressCity; for a company it is the other way round.
const QString MappingAddressLines[] = {
    u"SY_ADDR1,HomeAddressStreet,BusinessAddressStreet"_s, u"SY_ADDR2,BusinessAddressStreet,HomeAddressStreet"_s,
    u"SY_CITY1,HomeAddressCity,BusinessAddressCity"_s,     u"SY_CITY2,BusinessAddressCity,HomeAddressCity"_s,
    u"SY_ZIP1,HomeAddressPostalCode,BusinessAddressPostalCode"_s,
    u"SY_ZIP2,BusinessAddressPostalCode,HomeAddressPostalCode"_s,
};
const QString MappingTelephoneLines[] = {u"SY_TEL1,HomeTelephoneNumber,BusinessTelephoneNumber"_s,
                                  u"SY_TEL2,BusinessTelephoneNumber,HomeTelephoneNumber"_s};

TMoveRec mappingParsedLine(const QString &line)
{
    // The caller passes only lines that contain a comma. "SY_LNAME,LASTNAME,COMPANYNAME" gives the
    // source SY_LNAME and the rest "LASTNAME,COMPANYNAME", whose comma at index 8 splits it into
    // Dest1 and Dest2. Further commas stay inside Dest2.
    const qsizetype comma = line.indexOf(u',');
    TMoveRec move;
    move.Sou = line.left(comma).trimmed();
    const QString rest = line.mid(comma + 1).left(MappingRestLength);
    const qsizetype second = rest.indexOf(u',');
    move.Single = second < 0;
    move.Dest1 = (move.Single ? rest : rest.left(second)).trimmed();
    if (!move.Single)
        move.Dest2 = rest.mid(second + 1).trimmed();
    return move;
}

// The column named inside the function's brackets.
QString mappingFunctionColumn(const QString &source)
{
    // In "GET_VC_DESCR(SY_COUNTRY)" the brackets stand at 12 and 23, so the 10 characters from
    // index 13 are the column. Missing or reversed brackets give an empty name.
    const qsizetype open = source.indexOf(u'(');
    const qsizetype close = source.indexOf(u')');
    if (open < 0 || close < open)
        return {};
    return source.mid(open + 1, close - open - 1).trimmed();
}

using TMappingFunction = std::function<QVariant(const TOxalField &)>;

QString mappingFirstLetter(const TOxalField &field)
{
    const QString text = field.asString();
    return text.isEmpty() ? QString() : text.left(1) + u'.';
}

QString mappingInParenthesis(const TOxalField &field)
{
    const QString text = field.asString();
    return text.isEmpty() ? QString() : u'(' + text + u')';
}

QString mappingYesNo(const TOxalField &field)
{
    const QString flag = field.asString();
    // Anything but "+" or "-", an empty field included, is written as "--".
    return flag == u"+"_s ? u"Ναί"_s : flag == u"-"_s ? u"Όχι"_s : u"--"_s;
}

// A help table's text for the key; nothing chosen writes nothing, not the
// lists' placeholder for it.
TMappingFunction mappingLookup(QString (*describe)(int))
{
    return [describe](const TOxalField &f) {
        const int key = f.asInteger();
        return QVariant(key > 0 ? describe(key) : QString());
    };
}

// Names are compared as prefixes, in this order. No name here begins another; a new one that
// extends an existing name must stand before it, or the shorter one would catch it.
const QList<std::pair<QString, TMappingFunction>> &mappingFunctions()
{
    static const QList<std::pair<QString, TMappingFunction>> functions{
        {u"GET_VC_DESCR"_s, mappingLookup(Get_VC_Descr)},
        {u"GET_VC_FULLDESCR"_s, mappingLookup(Get_VC_FullDescr)},
        {u"GET_DOYNAME"_s, mappingLookup(Get_MPL_Descr)},
        {u"IC_DATETOSTR"_s, [](const TOxalField &f) { return QVariant(f.asString()); }},
        {u"IC_NAIOXI"_s, [](const TOxalField &f) { return QVariant(mappingYesNo(f)); }},
        {u"IC_FIRST_LETTER"_s, [](const TOxalField &f) { return QVariant(mappingFirstLetter(f)); }},
        {u"IC_INTO_PARENTHESIS"_s, [](const TOxalField &f) { return QVariant(mappingInParenthesis(f)); }},
    };
    return functions;
}

QString mappingKey(const TMoveRec &move, const TOxalDataSet &row)
{
    if (move.Single)
        return move.Dest1;
    // Only "+" in SY_ISFP selects the first property. Another value, or a row without the column,
    // counts as a legal person and takes the second.
    const TOxalField *natural = row.findField(u"SY_ISFP"_s);
    return natural && natural->asString() == u"+"_s ? move.Dest1 : move.Dest2;
}

bool mappingKeyIsKnown(const QString &key)
{
    // Parsed keys are in capitals while the default texts write them in mixed case, so the
    // comparison must ignore case.
    return TOxalContact::MappableKeys().contains(key, Qt::CaseInsensitive);
}

// The properties every contact of the export gets whatever the mapping says.
void mappingSetIdentity(TOxalContact &contact, const TOxalDataSet &row, bool latin)
{
    // Only the tax office text and the category go through the transliteration; the ID and the
    // fixed values are written as they are.
    const auto text = [latin](const QString &value) { return latin ? Uni_Transliterate(value) : value; };
    contact.SetProperty(u"SelectedMailingAddress"_s, u"3"_s);
    for (const QString &type : {u"Email1AddressType"_s, u"Email2AddressType"_s, u"Email3AddressType"_s})
        contact.SetProperty(type, u"SMTP"_s);
    contact.SetProperty(u"GovernmentIDNumber"_s, text(row.fieldByName(u"SY_TAYT"_s).asString()));
    contact.SetProperty(u"OrganizationalIDNumber"_s, row.fieldByName(u"SY_ID"_s).asString());
    contact.SetProperty(u"Categories"_s,
                        text(Vell_Get_SynallKindDescr(row.fieldByName(u"SY_KIND"_s).asInteger(), 10)));
}

int mappingPersonID(const TOxalDataSet &row)
{
    // Used while a problem line is being composed, so a row without SY_ID gives 0 here.
    const TOxalField *id = row.findField(u"SY_ID"_s);
    return id ? id->asInteger() : 0;
}

} // namespace

QList<TMoveRec> Vell_ParseContactMapping(const QStringList &lines)
{
    QList<TMoveRec> moves;
    for (const QString &raw : lines) {
        // Upper-casing comes before the tests, so "rem" opens a comment too. The test is a bare
        // prefix: a line whose source merely begins with REM is dropped as well.
        const QString line = Uni_UpperCase_Latin(raw).trimmed();
        if (line.startsWith(u"REM"_s) || !line.contains(u','))
            continue;
        // Only accepted lines count towards the limit, since comments were skipped above; once it
        // is reached, the remaining lines are not read.
        if (moves.size() == Vell_MaxContactMappings)
            break;
        moves << mappingParsedLine(line);
    }
    return moves;
}

QStringList Vell_BuiltInContactMapping()
{
    // A copy, so the lines appended below leave the shared explanation unchanged. The mixed case
    // of some keys makes no difference, as the parser upper-cases every line.
    QStringList lines = MappingExplanation;
    lines << u"SY_LNAME,LASTNAME,COMPANYNAME"_s << u"SY_FNAME,FIRSTNAME,NONE"_s
          << u"IC_INTO_PARENTHESIS(SY_PNAME),MIDDLENAME"_s;
    for (const QString &line : MappingAddressLines)
        lines << line;
    lines << u"GET_VC_DESCR(SY_COUNTRY),HomeAddressCountry,BusinessAddressCountry"_s;
    for (const QString &line : MappingTelephoneLines)
        lines << line;
    lines << u"SY_MOBILE,MobileTelePhoneNumber"_s << u"SY_FAX,HomeFaxNumber,BusinessFaxNumber"_s
          << u"SY_EMAIL,Email1Address"_s << u"SY_POST,MailingAddress"_s << u"GET_VC_DESCR(SY_EPAGID),Profession"_s
          << u"SY_EPAGLEKT,JobTitle"_s;
    return lines;
}

QStringList Vell_InitialContactMapping()
{
    QStringList lines = MappingExplanation;
    // NONE stands where one kind of person has no value for the property: SY_CONTACT is written
    // only for legal persons, the bracketed SY_PNAME only for natural ones.
    lines << u"SY_LNAME,LastName,CompanyName"_s << u"SY_FNAME,FirstName"_s
          << u"IC_INTO_PARENTHESIS(SY_PNAME),MiddleName,NONE"_s << u"SY_CONTACT,NONE,AssistantName"_s;
    for (const QString &line : MappingAddressLines)
        lines << line;
    lines << u"SY_FAX,HomeFaxNumber"_s << u"SY_FAX,BusinessFaxNumber"_s
          << u"GET_VC_DESCR(SY_COUNTRY),HomeAddressCountry"_s << u"GET_VC_DESCR(SY_COUNTRY),BusinessAddressCountry"_s;
    for (const QString &line : MappingTelephoneLines)
        lines << line;
    lines << u"SY_MOBILE,MobileTelephoneNumber"_s << u"SY_FAX,HomeFaxNumber,BusinessFaxNumber"_s
          << u"SY_EMAIL,Email1Address"_s << u"SY_POST,MailingAddress"_s << u"SY_EPAGLEKT,Profession"_s
          << u"SY_PARAT,Body"_s;
    return lines;
}

TVell_MappedValue Vell_ContactSourceValue(const QString &source, const TOxalDataSet &row)
{
    // NONE as a source yields the word itself as text, unlike NONE as a destination, which is a
    // property name.
    if (source == u"NONE"_s)
        return {true, u"NONE"_s};
    // The comparison is case-sensitive and expects the capitals the parser produces. Once a name
    // matches, the search ends there: a missing column reports failure and the source is not tried
    // as a plain column.
    for (const auto &[name, function] : mappingFunctions()) {
        if (!source.startsWith(name))
            continue;
        const TOxalField *field = row.findField(mappingFunctionColumn(source));
        return field ? TVell_MappedValue{true, function(*field)} : TVell_MappedValue{};
    }
    const TOxalField *field = row.findField(source);
    if (!field)
        return {};
    // A null column stays an empty QVariant, which lets Vell_FillContact tell it from an empty
    // text.
    return {true, field->isNull() ? QVariant() : QVariant(field->asString())};
}

void Vell_FillContact(TOxalContact &contact, const TOxalDataSet &row, const QList<TMoveRec> &mappings, bool latin,
                      QStringList &problems)
{
    for (qsizetype i = 0; i < mappings.size(); ++i) {
        const TMoveRec &move = mappings[i];
        const TVell_MappedValue value = Vell_ContactSourceValue(move.Sou, row);
        // A source that cannot be read is reported and skipped, and the next mapping goes on.
        if (!value.Obtained) {
            problems << u"Σφάλμα κατά την Λήψη τιμής από %1"_s.arg(move.Sou);
            continue;
        }
        // Only a null column stops here. In Qt 6 a QVariant that holds an empty QString is not
        // null, so an empty result of a function goes on and is written as empty text.
        if (value.Value.isNull())
            continue;
        const QString text = latin ? Uni_Transliterate(value.Value.toString()) : value.Value.toString();
        const QString key = mappingKey(move, row);
        try {
            // An unknown key is passed over without a problem line. The identity is still set, and
            // as it follows the mapped value it wins when a mapping names one of the same
            // properties, such as Categories.
            if (mappingKeyIsKnown(key))
                contact.SetProperty(key, text);
            mappingSetIdentity(contact, row, latin);
        } catch (const std::exception &error) {
            // The number after the ID is the mapping's index counted from 0, without the comment
            // lines. The last three texts go into one arg call, so a "%1" inside an error message
            // is not taken for a place marker.
            problems << u"ID: %1 | Αντιστοίχηση: %2 | Σφάλμα κατά την Ανάθεση τιμής πεδίου: %3 στο %4 : %5"_s
                            .arg(mappingPersonID(row), 6)
                            .arg(i)
                            .arg(move.Sou, key, QString::fromUtf8(error.what()));
        }
    }
}
