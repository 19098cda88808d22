#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <functional>

class TOxalCheckedComboBox;
class TOxalDataSet;
class TVell_PrExF;

// The access settings of a rights holder in words, as the prints show them:
// cases by department, by handler, by status, actions, customers,
// opponents, contacts and the display of fees, each option's text between
// "<b>" and "</b>".
enum TVell_AccessText { Vell_CasesByDept, Vell_CasesByUser, Vell_CasesByStatus, Vell_ActionsByDept, Vell_CustAccess,
                        Vell_AntiAccess, Vell_ContactAccess, Vell_FeesAccess, Vell_AccessTextCount };
using TVell_AccessTexts = std::array<QString, Vell_AccessTextCount>;

// The report variables of the texts, in their order.
extern const std::array<const char *, Vell_AccessTextCount> Vell_AccessVariables;

// One stored value of a selection: `column` 0 query, 1 insert, 2 update;
// `found` false when the holder has no row of the selection.
using TVell_RightValueLookup = std::function<qint64(int selection, int column, bool &found)>;

// A code not in its list shows the list's first option; fees not in theirs
// "Πλήρης Απόκρυψη". `missing`, when set, stands for the texts of a
// selection the holder has no row of; otherwise such a selection reads as 0
// (the single options as nothing). `contacts` makes the contacts' text.
TVell_AccessTexts Vell_MakeAccessTexts(const TVell_RightValueLookup &value, TOxalCheckedComboBox &contacts,
                                       const QString *missing = nullptr);

// How a category table of user fields is named: the role print by its
// group's tag, the user print by the tag and the table's number in the group.
enum class TVell_CategoryTableName { ByTag, ByTagAndNumber };

// The variables both rights prints answer alike: REP_TITLE, REP_INFO,
// SEL_DESCR of the current row of `rows` (a user-defined category table
// named by its field and group, "(tag) label" or "(tag.number) label"), and
// GET_TABLES, GET_SECONDARIES, GET_FUNCTIONS, GET_MAXRECS, which set `kind` to "T", "S",
// "F" or "Q", filter `rows` anew from its first row and print "1" to "4".
// Null for any other variable.
QVariant Vell_RightsPrintValue(const TVell_PrExF &print, const QString &name, TOxalDataSet &rows, QString &kind,
                               TVell_CategoryTableName categoryName);
