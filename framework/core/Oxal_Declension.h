#pragma once

class QString;

// Greek names put from the nominative into the genitive or the accusative by
// their last one or two letters, as court documents name persons. The rules
// do not know where the stress falls, so the accent stays where it was,
// except in the fixed replacements of surnames in -όπουλος. Every routine
// trims the name first; an empty name gives an empty result. Gender: 0
// masculine, 1 feminine, and for the genitive by gender also 2 neuter.

// A first name (also a father's or a mother's) in the genitive; for a gender
// other than 0 and 1 the name is kept.
QString Get_FName_Genikh(const QString &name, int gender);
QString Get_LName_Genikh(const QString &surname, bool feminine);
// First name and surname, split at the first blank; one word is a surname.
QString Get_FullName_Genikh(const QString &fullName, bool feminine);

QString Get_FName_Aitiatikh(const QString &name, bool feminine);
QString Get_LName_Aitiatikh(const QString &surname, bool feminine);

// 0 and 1 as Get_FName_Genikh, 2 by the neuter endings (-ο, -ι).
QString Get_Genikh_ByGender(const QString &name, int gender);

// Grammatical case 2 gives the genitive by gender, any other case the text as
// it is; then the letter case: 0 small letters, 1 accent-free capitals, 2 the
// first letter a capital, any other value as it is.
QString Get_Name_InPtosi(const QString &text, int gender, int letterCase, int grammaticalCase);
