/*
 * Decides case visibility from three rules, each a small function of its mode and the case's
 * values. Without application or user data, with department control off, or for a user with no
 * department, every case is visible.
 */
#include "Vell_CaseAccess.h"

#include <Oxal_ApplLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_DeptAccess.h>

#include <QString>

using namespace Qt::StringLiterals;

namespace {

bool caseAccessDeptPasses(int mode, int handlerMode, int userDept, int caseDept)
{
    switch (mode) {
    case 0:
        // With the department rule off, this passes only if the handler rule is off too; otherwise
        // the handler rule would have no effect.
        return handlerMode == 0;
    case 1:
    case 2: {
        if (mode == 2 && caseDept == 0)
            return true;
        int recordDept = caseDept;
        QString prefix;
        bool accessible = false;
        Vell_Check_DeptAccess(userDept, recordDept, prefix, accessible);
        return accessible;
    }
    default:
        return false;
    }
}

bool caseAccessHandlerPasses(int mode, int userID, int mainUser, const QString &allUsers)
{
    switch (mode) {
    case 0:
        return true;
    case 1:
        return userID == mainUser;
    case 2:
        // The framing commas keep user 5 from matching ",15,".
        return allUsers.contains(u","_s + QString::number(userID) + u","_s);
    default:
        return false;
    }
}

bool caseAccessStatusPasses(int mode, int status, int limit)
{
    // The limit is exclusive: with limit 40, status 39 passes and 40 does not.
    return mode == 0 || (mode == 1 && status < limit);
}

} // namespace

bool Vell_IsCaseAccessible(int CaseDeptID, int CaseMainUser, const QString &CaseAllUsers, int CaseStatus)
{
    if (!Vell_ApplInfo || !User_Info)
        return true;
    const TVell_DeptAccessSettings &rules = Vell_ApplInfo->Vell_DeptAccessSettings;
    const int userDept = User_Info->User_DeptID;
    if (rules.CTL_ACCESS_DEPT == 0 || userDept == 0)
        return true;
    const bool dept = caseAccessDeptPasses(rules.CasesByDept, rules.CasesByCaseUser, userDept, CaseDeptID);
    const bool handler = caseAccessHandlerPasses(rules.CasesByCaseUser, User_Info->User_id, CaseMainUser, CaseAllUsers);
    const bool status = caseAccessStatusPasses(rules.CasesByStatus, CaseStatus, rules.ACCESS_CASES_YPSTATUS_LIM);
    // Department or an active handler rule is enough, but the status must pass in either case.
    return (dept || (handler && rules.CasesByCaseUser != 0)) && status;
}
