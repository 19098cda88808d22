#include "Vell_CaseAccess.h"

#include <Oxal_ApplLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_DeptAccess.h>

#include <QString>

namespace {

constexpr int CaseAccessRuleNone = 0;
constexpr int CaseAccessRuleOwn = 1;
constexpr int CaseAccessRuleOwnOrNone = 2;

bool caseAccessDeptPart(const TVell_DeptAccessSettings &rules, int caseDeptID)
{
    switch (rules.CasesByDept) {
    case CaseAccessRuleNone: return rules.CasesByCaseUser == CaseAccessRuleNone;
    case CaseAccessRuleOwn:
    case CaseAccessRuleOwnOrNone: {
        if (rules.CasesByDept == CaseAccessRuleOwnOrNone && caseDeptID == 0)
            return true;
        int recordDept = caseDeptID;
        QString prefix;
        bool accessible = false;
        Vell_Check_DeptAccess(User_Info->User_DeptID, recordDept, prefix, accessible);
        return accessible;
    }
    default: return false;
    }
}

bool caseAccessHandlerPart(int rule, int mainHandlerID, const QList<int> &handlerIDs)
{
    switch (rule) {
    case CaseAccessRuleNone: return true;
    case CaseAccessRuleOwn: return mainHandlerID == User_Info->User_id;
    case CaseAccessRuleOwnOrNone: return handlerIDs.contains(User_Info->User_id);
    default: return false;
    }
}

} // namespace

bool Vell_IsCaseAccessible(int CaseDeptID, int MainHandlerID, int StatusID, const QList<int> &HandlerIDs)
{
    if (!Vell_ApplInfo || !User_Info)
        return true;
    const TVell_DeptAccessSettings &rules = Vell_ApplInfo->Vell_DeptAccessSettings;
    if (rules.CTL_ACCESS_DEPT != 1 || User_Info->User_DeptID == 0)
        return true;
    const bool byStatus = rules.CasesByStatus == CaseAccessRuleNone || StatusID < rules.ACCESS_CASES_YPSTATUS_LIM;
    const bool byHandler = rules.CasesByCaseUser != CaseAccessRuleNone
                           && caseAccessHandlerPart(rules.CasesByCaseUser, MainHandlerID, HandlerIDs);
    return (caseAccessDeptPart(rules, CaseDeptID) || byHandler) && byStatus;
}
