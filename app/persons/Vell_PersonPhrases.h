#pragma once

class QString;
class TOxalDataSet;

// Texts made of a person's columns: the search key of the name that every
// person search compares with, the phrases with which court documents name a
// person, and a phone number in groups of digits.

// The search key stored in SY_SNAME: quotes and guillemets dropped from both
// names; a natural person's key is surname, a blank and first name cut to 65
// characters, a legal person's the name alone, uncut; then the search form.
void Create_Zeph_NameKey(const QString &surname, const QString &firstName, bool natural, QString &key);

// The gender the declension routines take for a sex code (SY_SEX): masculine
// forms below 2 and for any code without a meaning, feminine for 2 (a woman),
// 2 for 11 (a legal person, whose name is kept).
int Vell_DeclensionGender(int sexCode);

// Flags of the name phrase.
enum TVellNamePhraseFlag {
    NamePhraseSurnameFirst = 1,
    NamePhraseFirstNameFirst = 2,
    NamePhraseFather = 4,
    NamePhraseMother = 8,
    NamePhraseSpouse = 16,
};

// The person's name in the grammatical case (2 genitive, 4 accusative, any
// other value undeclined), in the order the flags ask, followed by the
// parents' and the spouse's names in the genitive that the flags ask for,
// joined by the office's connecting words (settings TOY_STR, KAI_THS_STR).
void Vell_PersonNamePhrase(int sexCode, int grammaticalCase, const QString &surname, QString &phrase,
                           const QString &spouseName, const QString &motherName, const QString &fatherName, int flags,
                           const QString &firstName);

// Flags of the address phrase (0 counts as street, city and post code) and
// its fallbacks when the person has no collection address.
enum TVellAddressPhraseFlag {
    AddressPhraseStreet = 1,
    AddressPhraseCity = 2,
    AddressPhrasePostCode = 4,
    AddressPhraseLeadingWord = 32,
    AddressPhraseStreetWord = 64,
};
enum TVellAddressFallbackFlag {
    AddressFallbackHome = 1,
    AddressFallbackWork = 2,
    AddressFallbackOwnAddress = 8,
};

// "κάτοικος …" (or "κατοίκου …", "με έδρα …"): post code, city and street of
// the current row of `collRecords` (the caller's filter: the person's records
// of `addressType`), or of the person's own columns in `persons` when the
// fallback flags allow it. Case 0 or 1 nominative, 2 genitive, other without
// a leading word.
void Vell_PersonAddressPhrase(int sexCode, int personId, int grammaticalCase, QString &phrase, int flags,
                              TOxalDataSet &collRecords, TOxalDataSet &persons, const QString &addressType,
                              int fallbackFlags);

// The identity card of a natural person: the text of the current row of
// `identityRecords` (filtered by the caller to `identityType`), or the card
// number and issuing authority of `persons` for the type "DEFAULT" or when
// there is no record. A legal person has none.
void Vell_PersonIdentityPhrase(int sexCode, int personId, const QString &identityType, QString &phrase,
                               TOxalDataSet &identityRecords, TOxalDataSet &persons);

// "%s %s %s" of the characters 1-3, 4-7 and 8-10 of the number: a ten-digit
// Greek number shown as 3, 4 and 3 digits.
void Vell_GroupPhoneDigits(const QString &number, QString &text);
