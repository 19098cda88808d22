#pragma once

class QString;

// Texts made of a person's columns: the search key of the name that every
// person search compares with, and a phone number in groups of digits.

// The search key stored in SY_SNAME: quotes and guillemets dropped from both
// names; a natural person's key is surname, a blank and first name cut to 65
// characters, a legal person's the name alone, uncut; then the search form.
void Create_Zeph_NameKey(const QString &surname, const QString &firstName, bool natural, QString &key);

// "%s %s %s" of the characters 1-3, 4-7 and 8-10 of the number: a ten-digit
// Greek number shown as 3, 4 and 3 digits.
void Vell_GroupPhoneDigits(const QString &number, QString &text);
