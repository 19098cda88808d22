#pragma once

#include <QList>
#include <QString>

// The client outputs of the print of cases, apart from its window.

// The action type both client outputs single out: the client's orders.
inline constexpr int PrExCasesClientOrderType = 1639;

// A typed list of IDs as it is stored: runs of blanks and blanks between
// the IDs become single commas.
QString Vell_PrExCasesStoredIdList(const QString &typed);
// The IDs of a stored list, one per comma-separated part, with 20 more
// places; a part that is no whole number counts as 0.
QList<int> Vell_PrExCasesIdNumbers(const QString &stored);
// The client's orders of a case, and its pending actions under the type
// condition, each bound to the case ID and within the date condition when
// there is one.
QString Vell_PrExCasesOrdersSQL(const QString &dates);
QString Vell_PrExCasesPendingSQL(const QString &dates, const QString &types);
