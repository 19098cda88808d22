#pragma once

#include <QList>
#include <QString>

class TOxalDataSet;

// What the creditors' outputs of the prints of actions and cases share,
// apart from their windows.

// The action type the creditors' outputs single out: the client's orders.
inline constexpr int PrExClientOrderType = 1639;

// A typed list of IDs as it is stored: runs of blanks and blanks between
// the IDs become single commas.
QString Vell_PrExStoredIdList(const QString &typed);
// The IDs of a stored list, one per comma-separated part, with 20 more
// places; a part that is no whole number counts as 0.
QList<int> Vell_PrExIdNumbers(const QString &stored);
// The memos of the rows without their bracketed parts, each followed by one
// blank.
QString Vell_PrExMemosOf(TOxalDataSet &rows);
// Asks for the IDs of the action-type nodes, offering the stored list, with
// the further input lines given (each after a carriage return); false when
// cancelled. The answers stay in the application's input values.
bool Vell_PrExAskNodeIds(const QString &stored, const QString &moreLines);

// The client's orders of a case, and its pending actions under the type
// condition, each bound to the case ID and within the date condition when
// there is one.
QString Vell_PrExCasesOrdersSQL(const QString &dates);
QString Vell_PrExCasesPendingSQL(const QString &dates, const QString &types);
