#pragma once

#include <QString>

class TOxalKbmClientQuery;
struct TRecSet_InfoType;

// The statement of a collection window's case list over the active members
// of a saved set of cases: `lead` (the select with its own leading columns,
// ending in a comma), the case's columns with its customer, main opponent
// and external lawyer, `afterCase` (columns of the window's own, each
// beginning with a comma), the handler whose assignment covers today under
// `handlerAlias`, the user-defined fields of the case and both persons, and
// the other users of the case as a comma list (YP_RESTUSERS).
QString Vell_CollCaseListSql(const QString &lead, const QString &afterCase, const QString &handlerAlias, int setID);

// The header of the saved set `setID` read through `query` into `set` (ID,
// kind, counts, description, owner and creation time); false, `set` left
// alone, when there is no such set.
bool Vell_ReadCaseSetHeader(TOxalKbmClientQuery &query, int setID, TRecSet_InfoType &set);
