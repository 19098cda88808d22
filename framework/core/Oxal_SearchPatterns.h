#pragma once

#include <QStringView>

class QString;

// Search texts typed by users, turned into the texts that the windows paste
// between single quotes in their SQL. The user may type "*" for any run of
// characters and "?" for one. No apostrophe of the user's can end the
// literal early: the patterns leave it out; only the search text
// (Oxal_SearchPatternUpper) keeps it, doubled.

// "o'brien*" gives "obrien%"; an empty text stays empty.
QString Oxal_LikePattern(QStringView text);

// The same pattern of the search form (Uni_UpperCase), with every apostrophe
// left out: "o'br*" gives "OBR%"; empty gives "%".
QString Oxal_LikePatternUpper(QStringView text);

// The search form with "%" at the end, except for a whole number, which is
// matched exactly; only the first "*" becomes "%".
QString Oxal_SearchPatternUpper(QStringView text);

// An ID list such as "1,2,5-9,12" as a condition on the field:
// "(F in (1,2)) or (F between 5 and 9) or (F in (12))". A range may be written
// either way round. A list that is empty or not understood is explained to the
// user in the message box, and the result is empty.
QString Oxal_IDListToSQL(QStringView idList, const QString &field);
