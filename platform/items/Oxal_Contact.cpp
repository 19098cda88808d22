/*
 * Writes a contact as a vCard 4.0 and reads it back. A contact is a map from canonical property
 * names to strings, and the tables below tie those names to vCard properties for both directions,
 * so a writer and its reader must change together. Serialize() writes the fixed head, then names,
 * addresses, telephones, e-mails and the rest. Oxal_ReadContact() needs a UID to make the contact,
 * then passes each line to readLine(), which picks the property to set.
 */
#include "Oxal_Contact.h"

#include "Oxal_VCard.h"

#include <QDate>

#include <algorithm>

using namespace Qt::StringLiterals;

// Where each property goes in the vCard: the names, addresses, telephones
// and e-mails into their standard properties, the rest that have one into
// it, and those without one into X- properties of ours.
namespace {

constexpr const char16_t *VCardMarker = u"X-BILLING-INFORMATION";
// Part of the stored format: readLine() recognises these lines by the prefix and takes what
// follows as the key.
constexpr const char16_t *OwnPrefix = u"X-TAVRION-";

// In the order of N's first three components: family, given and additional names. Writing and
// reading both go by position.
const QStringList NameParts{u"LastName"_s, u"FirstName"_s, u"MiddleName"_s};

struct AddressKind
{
    const char16_t *type;
    // The order matters, because writeAddresses() and readStructured() pick the values by index.
    QStringList keys; // street, city, postal code, country
};
const QList<AddressKind> Addresses{
    {u"home", {u"HomeAddressStreet"_s, u"HomeAddressCity"_s, u"HomeAddressPostalCode"_s, u"HomeAddressCountry"_s}},
    {u"work",
     {u"BusinessAddressStreet"_s, u"BusinessAddressCity"_s, u"BusinessAddressPostalCode"_s,
      u"BusinessAddressCountry"_s}},
};

// The first of each pair of home and work numbers is the preferred one.
struct TelephoneKind
{
    const char16_t *key;
    // Compared as one string on reading, so the order within it counts: "voice,home" would not
    // match "home,voice".
    const char16_t *types;
    bool preferred;
};
constexpr TelephoneKind Telephones[] = {
    {u"HomeTelephoneNumber", u"home,voice", true},      {u"Home2TelephoneNumber", u"home,voice", false},
    {u"BusinessTelephoneNumber", u"work,voice", true},  {u"Business2TelephoneNumber", u"work,voice", false},
    {u"MobileTelephoneNumber", u"cell", false},         {u"HomeFaxNumber", u"home,fax", false},
    {u"BusinessFaxNumber", u"work,fax", false},
};

// The position is stored as PREF, counted from 1. Reordering the list would move addresses already
// on file to other properties.
const QStringList Emails{u"Email1Address"_s, u"Email2Address"_s, u"Email3Address"_s};

struct TextKind
{
    const char16_t *key;
    const char16_t *property;
};
constexpr TextKind Texts[] = {
    {u"CompanyName", u"ORG"}, {u"Body", u"NOTE"},           {u"JobTitle", u"TITLE"},
    {u"Profession", u"ROLE"}, {u"Categories", u"CATEGORIES"},
};
constexpr TextKind Dates[] = {{u"Birthday", u"BDAY"}, {u"Anniversary", u"ANNIVERSARY"}};

// Finds the listed spelling of a name given in any letter case, so email1address gives
// Email1Address. An unknown name gives an empty string, which SetProperty() takes as a refusal.
QString canonicalName(const QString &name)
{
    for (const QString &known : TOxalContact::PropertyNames()) {
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            return known;
    }
    return {};
}

// Tells whether one of the tables already covers the key; writeOthers() gives the remaining ones a
// property with our prefix. The inner lambda serves three tables because their entries all have a
// `key` member. The comparison is exact, so the key must have its canonical spelling.
bool isStandard(const QString &key)
{
    const auto in = [&key](const auto &kinds) {
        return std::any_of(std::begin(kinds), std::end(kinds),
                           [&key](const auto &kind) { return key == QStringView(kind.key); });
    };
    const bool inAddress = std::any_of(Addresses.begin(), Addresses.end(),
                                       [&key](const AddressKind &kind) { return kind.keys.contains(key); });
    return NameParts.contains(key) || Emails.contains(key) || inAddress || in(Telephones) || in(Texts) || in(Dates);
}

// Hobby becomes the prefix followed by HOBBY. The lost letter case does no harm, since
// canonicalName() restores it on reading.
QString ownProperty(const QString &key)
{
    return QString::fromUtf16(OwnPrefix) + key.toUpper();
}

// Tries the formats in turn and takes the first that gives a real date. With slashes the day comes
// first, so 03/04/1980 is 3 April. An invalid date means that none fitted, and the caller then
// keeps the text itself.
QDate dateOf(const QString &text)
{
    for (const QString &format : {u"yyyy-MM-dd"_s, u"dd/MM/yyyy"_s, u"d/M/yyyy"_s, u"yyyyMMdd"_s}) {
        const QDate date = QDate::fromString(text.trimmed(), format);
        if (date.isValid())
            return date;
    }
    return {};
}

// A company name alone makes an organisation; one first or last name is enough to make it a
// person. A middle name does not count.
bool isOrganisation(const TOxalContact &contact)
{
    return contact.Property(u"LastName"_s).isEmpty() && contact.Property(u"FirstName"_s).isEmpty()
           && !contact.Property(u"CompanyName"_s).isEmpty();
}

QString formattedName(const TOxalContact &contact)
{
    if (isOrganisation(contact))
        return contact.Property(u"CompanyName"_s);
    // The name as it is said: a middle name (a Greek father's name, often
    // in brackets) stays in N alone.
    QStringList parts;
    // The given name comes first here, unlike in NameParts. Empty parts are skipped so that no
    // stray blank appears.
    for (const QString &key : {u"FirstName"_s, u"LastName"_s}) {
        if (!contact.Property(key).isEmpty())
            parts << contact.Property(key);
    }
    return parts.join(u' ');
}

void writeNames(TOxalVCardWriter &card, const TOxalContact &contact)
{
    card.AddText(u"KIND"_s, isOrganisation(contact) ? u"org"_s : u"individual"_s);
    card.AddText(u"FN"_s, formattedName(contact));
    QStringList n;
    for (const QString &key : NameParts)
        n << contact.Property(key);
    // N has five components. The last two, prefixes and suffixes, have no property here and are
    // written empty; an empty name also keeps its place, so the others do not shift.
    card.AddStructured(u"N"_s, n + QStringList{QString(), QString()});
}

void writeAddresses(TOxalVCardWriter &card, const TOxalContact &contact)
{
    for (const AddressKind &kind : Addresses) {
        QStringList values;
        for (const QString &key : kind.keys)
            values << contact.Property(key);
        // The joined text is empty only when all four parts are, so an address with just a city is
        // still written.
        if (values.join(QString()).isEmpty())
            continue;
        // post box; extended; street; city; region; postal code; country
        card.AddStructured(u"ADR"_s, {QString(), QString(), values[0], values[1], QString(), values[2], values[3]},
                           {u"TYPE="_s + QString::fromUtf16(kind.type)});
    }
}

void writeTelephonesAndEmails(TOxalVCardWriter &card, const TOxalContact &contact)
{
    for (const TelephoneKind &kind : Telephones) {
        const QString number = contact.Property(QString::fromUtf16(kind.key));
        if (number.isEmpty())
            continue;
        // The types hold a comma, so the parameter value is quoted; readTelephone() strips the
        // quotes before comparing.
        QStringList params{u"VALUE=text"_s, u"TYPE=\""_s + QString::fromUtf16(kind.types) + u'"'};
        if (kind.preferred)
            params << u"PREF=1"_s;
        card.AddText(u"TEL"_s, number, params);
    }
    // Each address carries its own position, so gaps survive: with only Email2Address set, the
    // line has PREF=2 and returns to that property.
    for (qsizetype i = 0; i < Emails.size(); ++i) {
        if (!contact.Property(Emails[i]).isEmpty())
            card.AddText(u"EMAIL"_s, contact.Property(Emails[i]), {u"PREF="_s + QString::number(i + 1)});
    }
}

void writeOthers(TOxalVCardWriter &card, const TOxalContact &contact)
{
    for (const TextKind &kind : Texts) {
        if (!contact.Property(QString::fromUtf16(kind.key)).isEmpty())
            card.AddText(QString::fromUtf16(kind.property), contact.Property(QString::fromUtf16(kind.key)));
    }
    // A date that can be read is written in vCard's basic form: 05/03/1980 becomes 19800305. Other
    // text is marked VALUE=text and kept as typed.
    for (const TextKind &kind : Dates) {
        const QString text = contact.Property(QString::fromUtf16(kind.key));
        const QDate date = dateOf(text);
        if (date.isValid())
            card.AddText(QString::fromUtf16(kind.property), date.toString(u"yyyyMMdd"_s));
        else if (!text.isEmpty())
            card.AddText(QString::fromUtf16(kind.property), text, {u"VALUE=text"_s});
    }
    // Goes through all known names, so a property missing from the tables is still stored.
    for (const QString &key : TOxalContact::PropertyNames()) {
        if (!isStandard(key) && !contact.Property(key).isEmpty())
            card.AddText(ownProperty(key), contact.Property(key));
    }
    if (!contact.BillingInformation.isEmpty())
        card.AddText(QString::fromUtf16(VCardMarker), contact.BillingInformation);
}

// Turns 19800305 into 1980-03-05 and passes other text through unchanged. dateOf() accepts the
// dashed form, so writing the contact again gives the same line.
QString dateText(const QString &value)
{
    const QDate date = QDate::fromString(value, u"yyyyMMdd"_s);
    return date.isValid() ? date.toString(Qt::ISODate) : value;
}

void readStructured(TOxalContact &contact, const TOxalVCardLine &line)
{
    const QStringList parts = line.Components();
    if (line.name == u"N"_s) {
        // A line may have fewer components than there are names, so both bounds are checked.
        // Prefixes and suffixes are not kept.
        for (qsizetype i = 0; i < NameParts.size() && i < parts.size(); ++i)
            contact.SetProperty(NameParts[i], parts[i]);
        return;
    }
    const QString type = line.params.value(u"TYPE"_s).toLower();
    for (const AddressKind &kind : Addresses) {
        // The highest index used below is 6, so a shorter address is ignored.
        if (type == QStringView(kind.type) && parts.size() >= 7) {
            // Where street, city, postal code and country stand among the seven components of ADR;
            // the others are not read.
            const int at[] = {2, 3, 5, 6};
            for (qsizetype i = 0; i < kind.keys.size(); ++i)
                contact.SetProperty(kind.keys[i], parts[at[i]]);
        }
    }
}

// A pair of home or work numbers share their types: the preferred one is the
// first of the pair.
void readTelephone(TOxalContact &contact, const TOxalVCardLine &line)
{
    const QString types = line.params.value(u"TYPE"_s).remove(u'"').toLower();
    const bool preferred = line.params.contains(u"PREF"_s);
    const TelephoneKind *match = nullptr;
    for (const TelephoneKind &kind : Telephones) {
        // The first entry with the same types is taken, and a later one replaces it only if its
        // preference fits the line. For "home,voice" without PREF, HomeTelephoneNumber is taken
        // first, then Home2TelephoneNumber replaces it; with PREF the first stays. A type with a
        // single entry matches either way.
        if (types == QStringView(kind.types) && (!match || kind.preferred == preferred))
            match = &kind;
    }
    if (match)
        contact.SetProperty(QString::fromUtf16(match->key), line.Text());
}

// Names and addresses are split into components; the others are taken as one text. Lines that
// match nothing, such as FN or KIND, are ignored, since writeNames() derives them again from the
// properties.
void readLine(TOxalContact &contact, const TOxalVCardLine &line)
{
    if (line.name == u"N"_s || line.name == u"ADR"_s)
        return readStructured(contact, line);
    if (line.name == u"TEL"_s)
        return readTelephone(contact, line);
    if (line.name == u"EMAIL"_s) {
        // A missing or non-numeric PREF gives 0, which is outside the range, so the line is
        // skipped.
        const int pref = line.params.value(u"PREF"_s).toInt();
        if (pref >= 1 && pref <= Emails.size())
            contact.SetProperty(Emails[pref - 1], line.Text());
        return;
    }
    if (line.name == QStringView(VCardMarker)) {
        contact.BillingInformation = line.Text();
        return;
    }
    for (const TextKind &kind : Texts) {
        if (line.name == QStringView(kind.property))
            contact.SetProperty(QString::fromUtf16(kind.key), line.Text());
    }
    for (const TextKind &kind : Dates) {
        if (line.name == QStringView(kind.property))
            contact.SetProperty(QString::fromUtf16(kind.key), dateText(line.Text()));
    }
    // SetProperty() matches the upper-case rest without regard to case and stores nothing if the
    // name is unknown.
    if (line.name.startsWith(QStringView(OwnPrefix)))
        contact.SetProperty(line.name.mid(QStringView(OwnPrefix).size()), line.Text());
}

} // namespace

const QStringList &TOxalContact::MappableKeys()
{
    static const QStringList keys{
        u"CompanyName"_s, u"FirstName"_s, u"LastName"_s, u"MiddleName"_s, u"Anniversary"_s, u"AssistantName"_s,
        u"AssistantTelephoneNumber"_s, u"ManagerName"_s, u"Body"_s, u"Birthday"_s, u"BusinessAddressStreet"_s,
        u"BusinessAddressCity"_s, u"BusinessAddressCountry"_s, u"BusinessAddressPostalCode"_s,
        u"BusinessFaxNumber"_s, u"BusinessTelephoneNumber"_s, u"Business2TelephoneNumber"_s, u"Categories"_s,
        u"Email1Address"_s, u"Email2Address"_s, u"Email3Address"_s, u"Hobby"_s, u"HomeTelephoneNumber"_s,
        u"Home2TelephoneNumber"_s, u"HomeAddressStreet"_s, u"HomeAddressPostalCode"_s, u"HomeAddressCity"_s,
        u"HomeAddressCountry"_s, u"HomeFaxNumber"_s, u"MailingAddress"_s, u"Profession"_s, u"JobTitle"_s,
        u"TelexNumber"_s, u"MobileTelephoneNumber"_s, u"User1"_s, u"User2"_s, u"User3"_s, u"User4"_s};
    return keys;
}

// The mappable keys plus six more, forming the full list of names a contact accepts. Its order is
// also the order in which writeOthers() writes the properties with our prefix.
const QStringList &TOxalContact::PropertyNames()
{
    static const QStringList names = MappableKeys()
                                     + QStringList{u"SelectedMailingAddress"_s, u"Email1AddressType"_s,
                                                   u"Email2AddressType"_s,      u"Email3AddressType"_s,
                                                   u"GovernmentIDNumber"_s,     u"OrganizationalIDNumber"_s};
    return names;
}

// Stores the value under the listed spelling, so that one property cannot have two entries
// differing in letter case. An unknown name stores nothing and returns false.
bool TOxalContact::SetProperty(const QString &name, const QString &value)
{
    const QString key = canonicalName(name);
    if (key.isEmpty())
        return false;
    m_values.insert(key, value);
    return true;
}

// An unset property and an unknown name both read as empty: the latter looks up an empty key,
// which SetProperty() never inserts.
QString TOxalContact::Property(const QString &name) const
{
    return m_values.value(canonicalName(name));
}

QByteArray TOxalContact::Serialize() const
{
    TOxalVCardWriter card;
    card.AddText(u"BEGIN"_s, u"VCARD"_s);
    // vCard 4.0 requires VERSION directly after BEGIN, so nothing may be added between them.
    card.AddText(u"VERSION"_s, u"4.0"_s);
    card.AddText(u"PRODID"_s, u"-//Tavrion//Item Store//EL"_s);
    card.AddText(u"UID"_s, EntryID());
    writeNames(card, *this);
    writeAddresses(card, *this);
    writeTelephonesAndEmails(card, *this);
    writeOthers(card, *this);
    card.AddText(u"END"_s, u"VCARD"_s);
    return card.Text();
}

std::unique_ptr<TOxalItem> Oxal_ReadContact(const QByteArray &text, TOxalItemFolder &folder)
{
    const QList<TOxalVCardLine> lines = Oxal_ReadVCard(text);
    // The UID is found before the other lines are applied, because the contact is constructed with
    // it. It may stand anywhere in the text, and without it no contact is made.
    const auto uid = std::find_if(lines.begin(), lines.end(),
                                  [](const TOxalVCardLine &line) { return line.name == u"UID"_s; });
    if (uid == lines.end())
        return nullptr;
    auto contact = std::make_unique<TOxalContact>(folder, uid->Text());
    // Lines are applied in file order, so when two set the same property the later one wins.
    for (const TOxalVCardLine &line : lines)
        readLine(*contact, line);
    return contact;
}
