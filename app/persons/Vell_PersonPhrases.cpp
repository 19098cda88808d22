/*
 * Assembles the name key and the Greek phrases from optional pieces, so that an empty piece brings
 * no separator or connecting word with it. Results go to a reference parameter. The address and
 * identity phrases first check that the person exists in `persons`, then read the current row of a
 * record set the caller has already filtered, and turn to the person's own columns when that row
 * is missing or not wanted. Sex code 11 changes the declension, the address's leading word and
 * whether there is an identity phrase at all.
 */
#include "Vell_PersonPhrases.h"

#include <Oxal_DataSet.h>
#include <Oxal_Declension.h>
#include <Oxal_Field.h>
#include <Oxal_LangLib.h>
#include <Vell_ApplInfo.h>

#include <QString>

using namespace Qt::StringLiterals;

namespace {

constexpr int NaturalKeyLength = 65;

// The straight quotes, the curly single and double quotes and the guillemets.
bool isNameQuote(QChar c)
{
    switch (c.unicode()) {
    case 34:
    case 39:
    case 0x2018:
    case 0x2019:
    case 0x201C:
    case 0x201D:
    case 171:
    case 187:
        return true;
    default:
        return false;
    }
}

QString withoutNameQuotes(const QString &name)
{
    QString cleaned;
    cleaned.reserve(name.size());
    for (const QChar c : name)
        if (!isNameQuote(c))
            cleaned.append(c);
    return cleaned;
}

constexpr int LegalPersonSex = 11;
constexpr int DefaultAddressFlags = AddressPhraseStreet | AddressPhraseCity | AddressPhrasePostCode;

QString personNotFoundText()
{
    return u"Δεν βρέθηκε το Ατομο!"_s;
}

QString fatherWord()
{
    // The office's own wording needs the application information; without it the plain Greek words
    // are used.
    return Vell_ApplInfo ? Vell_ApplInfo->Dikogr_Info.lang_toy : u"του"_s;
}

QString andMotherWord()
{
    return Vell_ApplInfo ? Vell_ApplInfo->Dikogr_Info.lang_kai_ths : u"και της"_s;
}

// The separator appears only between two non-empty texts, which lets calls be nested without
// checks for missing parts.
QString joined(const QString &first, const QString &separator, const QString &second)
{
    if (first.isEmpty())
        return second;
    return second.isEmpty() ? first : first + separator + second;
}

QString namePart(const QString &surname, const QString &firstName, int flags)
{
    // Surname first wins when both order flags are set; with neither flag the name itself is left
    // out.
    if (flags & NamePhraseSurnameFirst)
        return joined(surname, u" "_s, firstName);
    if (flags & NamePhraseFirstNameFirst)
        return joined(firstName, u" "_s, surname);
    return {};
}

// The father after "του"; the mother after "και της" beside him, or after
// "της" alone, so that she reads as the mother either way.
QString parentsPart(const QString &father, const QString &mother)
{
    const QString fatherText = father.isEmpty() ? QString() : fatherWord() + u' ' + father;
    const QString motherWord = father.isEmpty() ? u"της"_s : andMotherWord();
    const QString motherText = mother.isEmpty() ? QString() : motherWord + u' ' + mother;
    return joined(fatherText, u" "_s, motherText);
}

// An unset flag gives an empty text, which later drops the relative together with the word before
// it. The gender is the relative's, not that of the person being named.
QString keptGenitive(const QString &name, int flags, int flag, int gender)
{
    return (flags & flag) ? Get_FName_Genikh(name.trimmed(), gender) : QString();
}

bool personFound(const TOxalDataSet &persons, int personId)
{
    // Looking the ID up to itself tells whether the row exists, whatever its other columns hold.
    return !persons.lookup(u"SY_ID"_s, {personId}, u"SY_ID"_s).isNull();
}

QString personText(const TOxalDataSet &persons, int personId, const QString &columns)
{
    return persons.lookup(u"SY_ID"_s, {personId}, columns).toString();
}

struct TAddressParts
{
    QString street;
    QString city;
    QString postCode;
};

// The person's own address, columns 1 (home or seat) before 2 (work).
TAddressParts ownAddress(const TOxalDataSet &persons, int personId, int fallbackFlags)
{
    // The home columns win when both flags are set; with neither flag no column set is chosen and
    // the parts stay empty.
    const QString suffix = (fallbackFlags & AddressFallbackHome)   ? u"1"_s
                           : (fallbackFlags & AddressFallbackWork) ? u"2"_s
                                                                   : QString();
    if (suffix.isEmpty())
        return {};
    const QVariantList row =
        persons.lookup(u"SY_ID"_s, {personId}, u"SY_ADDR%1;SY_CITY%1;SY_ZIP%1"_s.arg(suffix)).toList();
    // value() gives an empty QVariant past the end of the list, so a lookup without a row yields
    // three empty texts and no out-of-range access.
    return {row.value(0).toString(), row.value(1).toString(), row.value(2).toString()};
}

bool hasCurrentRow(const TOxalDataSet &records)
{
    return records.isActive() && !records.isEmpty();
}

// The order follows TAddressParts: SCO_STR1 is the street, SCO_MSTR1 the city and SCO_SSTR1 the
// post code.
TAddressParts collectionAddress(const TOxalDataSet &records)
{
    return {records.fieldByName(u"SCO_STR1"_s).asString(), records.fieldByName(u"SCO_MSTR1"_s).asString(),
            records.fieldByName(u"SCO_SSTR1"_s).asString()};
}

QString addressLeadingWord(int sexCode, int grammaticalCase)
{
    if (grammaticalCase < 0 || grammaticalCase > 2)
        return {};
    // The words for a legal person are the same in all three cases; only those for a natural
    // person are declined.
    if (sexCode == LegalPersonSex)
        return u"με έδρα "_s;
    return grammaticalCase == 2 ? u"κατοίκου "_s : u"κάτοικος "_s;
}

QString addressText(const TAddressParts &parts, int flags)
{
    const QString street = (flags & AddressPhraseStreet) ? parts.street : QString();
    const QString shownStreet =
        (flags & AddressPhraseStreetWord) && !street.isEmpty() ? u"οδός "_s + street : street;
    const QString city = (flags & AddressPhraseCity) ? parts.city : QString();
    const QString postCode = (flags & AddressPhrasePostCode) ? parts.postCode : QString();
    // Flags 1 + 2 + 4 + 64 = 71 with "10431", "Αθήνα" and "Σταδίου 5" give "10431 Αθήνα, οδός
    // Σταδίου 5"; without a city the comma goes too.
    return joined(postCode, u" "_s, joined(city, u", "_s, shownStreet));
}

} // namespace

int Vell_DeclensionGender(int sexCode)
{
    if (sexCode == 2)
        return 1;
    return sexCode == LegalPersonSex ? 2 : 0;
}

void Vell_PersonNamePhrase(int sexCode, int grammaticalCase, const QString &surname, QString &phrase,
                           const QString &spouseName, const QString &motherName, const QString &fatherName, int flags,
                           const QString &firstName)
{
    const int gender = Vell_DeclensionGender(sexCode);
    QString last = surname.trimmed();
    QString first = firstName.trimmed();
    if (grammaticalCase == 2) {
        // The surname routines take only a yes or no, so genders 1 and 2 are alike to them; the
        // genitive of the first name gets the gender number itself.
        last = Get_LName_Genikh(last, gender != 0);
        first = Get_FName_Genikh(first, gender);
    } else if (grammaticalCase == 4) {
        last = Get_LName_Aitiatikh(last, gender != 0);
        first = Get_FName_Aitiatikh(first, gender != 0);
    }
    // The relatives stand in the genitive whatever case the person's name takes, because they
    // follow "του", "της" or "συζ.".
    const QString father = keptGenitive(fatherName, flags, NamePhraseFather, 0);
    const QString mother = keptGenitive(motherName, flags, NamePhraseMother, 1);
    const QString spouse = keptGenitive(spouseName, flags, NamePhraseSpouse, 0);
    const QString spousePart = spouse.isEmpty() ? QString() : u"συζ. "_s + spouse;
    const QString relatives = joined(parentsPart(father, mother), u", "_s, spousePart);
    const QString name = namePart(last, first, flags);
    // With flags 1 + 4 + 16 = 21 the phrase runs: surname, first name, the father's word and name,
    // then ", συζ. " and the spouse.
    phrase = relatives.isEmpty() ? name : name + u' ' + relatives;
}

// The address type has already chosen the records the caller passes.
void Vell_PersonAddressPhrase(int sexCode, int personId, int grammaticalCase, QString &phrase, int flags,
                              TOxalDataSet &collRecords, TOxalDataSet &persons, const QString & /*addressType*/,
                              int fallbackFlags)
{
    if (!personFound(persons, personId)) {
        phrase = personNotFoundText();
        return;
    }
    const bool hasRecord = hasCurrentRow(collRecords);
    // The own address takes two flags: 8 permits it, and 1 or 2 picks the columns. For example, 8
    // + 2 = 10 falls back to the work address.
    if (!hasRecord && !(fallbackFlags & AddressFallbackOwnAddress)) {
        phrase = u"Δεν βρέθηκε!"_s;
        return;
    }
    const TAddressParts parts = hasRecord ? collectionAddress(collRecords) : ownAddress(persons, personId, fallbackFlags);
    // Only an exact 0 means the default parts; 32 alone shows the leading word without any
    // address.
    const int shown = flags == 0 ? DefaultAddressFlags : flags;
    const bool leading = shown & AddressPhraseLeadingWord;
    phrase = (leading ? addressLeadingWord(sexCode, grammaticalCase) : QString()) + addressText(parts, shown);
}

void Vell_PersonIdentityPhrase(int sexCode, int personId, const QString &identityType, QString &phrase,
                               TOxalDataSet &identityRecords, TOxalDataSet &persons)
{
    // Cleared first, so that a legal person leaves with an empty phrase and not with the caller's
    // earlier text.
    phrase.clear();
    if (sexCode == LegalPersonSex)
        return;
    if (!personFound(persons, personId)) {
        phrase = personNotFoundText();
        return;
    }
    if (identityType.trimmed() != u"DEFAULT"_s && hasCurrentRow(identityRecords)) {
        phrase = identityRecords.fieldByName(u"SCO_STR1"_s).asString();
        return;
    }
    phrase = personText(persons, personId, u"SY_TAYT"_s) + u" εκδόσεως "_s +
             personText(persons, personId, u"SY_IDENT_ISSUE"_s);
}

void Create_Zeph_NameKey(const QString &surname, const QString &firstName, bool natural, QString &key)
{
    const QString cleanSurname = withoutNameQuotes(surname);
    // The quotes go before the cut, so they do not count towards the 65 characters, but the blank
    // does: a surname of 40 and a first name of 30 make 71, and the last 6 are dropped.
    const QString name = natural ? (cleanSurname + u' ' + withoutNameQuotes(firstName)).left(NaturalKeyLength)
                                 : cleanSurname;
    key = Uni_UpperCase(name);
}

void Vell_GroupPhoneDigits(const QString &number, QString &text)
{
    // "2101234567" becomes "210 1234 567". mid() gives an empty text past the end, so a shorter
    // number is no error, and characters after the tenth are left out.
    text = QStringLiteral("%1 %2 %3").arg(number.mid(0, 3), number.mid(3, 4), number.mid(7, 3));
}
