#pragma once

class QString;

// Whether the logged-in user may see a case, by the office's department
// control and the user's three case rules (department, handler, status):
// the case's department, main handler, the comma-framed list of its handlers
// ("," + IDs + ",") and its status.
bool Vell_IsCaseAccessible(int CaseDeptID, int CaseMainUser, const QString &CaseAllUsers, int CaseStatus);
