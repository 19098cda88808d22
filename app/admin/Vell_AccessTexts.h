#pragma once

#include <QString>

#include <array>
#include <functional>

class TOxalCheckedComboBox;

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

// A rights row's description in the prints: a user-defined category table
// names its field and group ("(tag) label"), any other its own description.
QString Vell_RightsRowDescr(int selection, const QString &descr);

// The kind of rights rows ("T", "S", "F", "Q") a report variable asks for
// (GET_TABLES, GET_SECONDARIES, GET_FUNCTIONS, GET_MAXRECS) and the answer it
// prints ("1" to "4"); false for any other variable.
bool Vell_RightsKindOfVariable(const QString &name, QString &kind, QString &answer);
