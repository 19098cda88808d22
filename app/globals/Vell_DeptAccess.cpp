#include "Vell_DeptAccess.h"

#include "Vell_Lookups.h"

#include <OxalGlobals.h>
#include <Vell_ApplInfo.h>

namespace {

bool deptUserHasDepartment()
{
    return User_Info && User_Info->User_DeptID != 0;
}

// Control on, and the user's department (or his lack of one) limits him.
bool deptRestricted(bool departmentRuleSet)
{
    if (!Vell_ApplInfo)
        return false;
    const TVell_DeptAccessSettings &s = Vell_ApplInfo->Vell_DeptAccessSettings;
    if (s.CTL_ACCESS_DEPT != 1)
        return false;
    return deptUserHasDepartment() ? departmentRuleSet : s.USER_WITHNODEPT_ACCESS != 1;
}

// Selections without a row read as level 0.
int deptQueryLevel(int selection)
{
    return qMax(0, Perm_QueryLevel(selection));
}

} // namespace

void Vell_Set_DeptAccessRights()
{
    if (!Vell_ApplInfo)
        return;
    TVell_DeptAccessSettings &s = Vell_ApplInfo->Vell_DeptAccessSettings;
    int deleteLevel = 0;
    Perm_GetRightLevels(150001, s.CasesByDept, s.CasesByStatus, s.CasesByCaseUser, deleteLevel);
    s.Actions = deptQueryLevel(150002);
    s.Customers = deptQueryLevel(150101);
    s.Opponents = deptQueryLevel(150102);
    s.Contacts = deptQueryLevel(150109);
    s.OpponentCardRight = Perm_Allowed(151002);
}

void Vell_Check_DeptAccess(int userDeptID, int &recordDeptID, QString &prefix, bool &accessible)
{
    const QString recordPrefix = Get_VC_RootSQLTreeCodeByID(recordDeptID);
    if (!deptUserHasDepartment()) {
        accessible = true;
        prefix = recordPrefix;
        return;
    }
    const QString userPrefix = Get_VC_RootSQLTreeCodeByID(userDeptID);
    // An empty prefix (a department the cache lacks) matches nothing.
    accessible = !userPrefix.isEmpty() && recordPrefix.startsWith(userPrefix);
    if (accessible) {
        prefix = recordPrefix;
        return;
    }
    prefix = userPrefix;
    recordDeptID = userDeptID;
}

bool Vell_IsDeptRestricted_Cases()
{
    if (!Vell_ApplInfo)
        return false;
    const TVell_DeptAccessSettings &s = Vell_ApplInfo->Vell_DeptAccessSettings;
    return deptRestricted(s.CasesByDept != 0 || s.CasesByCaseUser != 0 || s.CasesByStatus != 0);
}

bool Vell_NotDeptRestricted_Cases()
{
    return !Vell_IsDeptRestricted_Cases();
}

bool Vell_IsDeptRestricted_Actions()
{
    return Vell_ApplInfo && deptRestricted(Vell_ApplInfo->Vell_DeptAccessSettings.Actions != 0);
}

bool Vell_NotDeptRestricted_MixedSets()
{
    return !Vell_IsDeptRestricted_Actions();
}

bool Vell_IsDeptRestricted_Persons(int personsRule)
{
    return deptRestricted(personsRule != 0);
}
