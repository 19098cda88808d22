#pragma once

#include <QList>

// Whether the logged-in user may see a case, by the office's department
// control and the user's three case rules (department, handler, status):
// the case's department, main handler, status and the users among its
// handlers decide.
bool Vell_IsCaseAccessible(int CaseDeptID, int MainHandlerID, int StatusID, const QList<int> &HandlerIDs);
