#pragma once

#include <QString>

// Department access of the logged-in user, by the department-restriction
// record of the application information (Vell_DeptAccessSettings): the
// office's switches come with the settings rows, the user's rules from his
// rights after every login and reconnect.

// The user's rules: cases by department, by case handler and by status from
// the query, update and insert levels of right 150001; actions, customers,
// opponents and contacts from the query levels of 150002, 150101, 150102 and
// 150109; whether function right 151002 is allowed.
void Vell_Set_DeptAccessRights();

// Both departments as tree-code prefixes: a user without a department reaches
// every record; otherwise the record's department must lie under the user's,
// and when it does not the record's department becomes the user's.
void Vell_Check_DeptAccess(int userDeptID, int &recordDeptID, QString &prefix, bool &accessible);
bool Vell_IsDeptRestricted_Cases();
bool Vell_NotDeptRestricted_Cases();
bool Vell_IsDeptRestricted_Actions();
bool Vell_NotDeptRestricted_MixedSets();
// Persons of a kind whose rule is the query level given (Customers,
// Opponents or Contacts of the department-restriction record).
bool Vell_IsDeptRestricted_Persons(int personsRule);
