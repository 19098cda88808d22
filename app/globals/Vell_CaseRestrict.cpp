#include "Vell_CaseRestrict.h"

#include "Vell_Lookups.h"

#include <Oxal_ApplLib.h>
#include <Oxal_SqlQuote.h>
#include <Vell_ApplInfo.h>

#include <QString>

using namespace Qt::StringLiterals;

namespace {

int restrictUserID()
{
    return User_Info ? User_Info->User_id : 0;
}

// The department's root goes between quotes: a tree code from the cache,
// quoted all the same like every text put into a statement.
QString departmentPart(int mode)
{
    if (mode != 1 && mode != 2)
        return {};
    const int dept = User_Info ? User_Info->User_DeptID : 0;
    const QString root = Oxal_SqlDoubleQuotes(Get_VC_RootSQLTreeCodeByID(dept));
    if (mode == 1)
        return u"((VT_RESTRICT_CASEDEPT.%1 starting with '%2'))"_s.arg(u"VC_KOD"_s, root);
    return u"((VT_RESTRICT_CASEDEPT.%1 starting with '%2') or (%3=0))"_s.arg(u"VC_KOD"_s, root, u"YP_PLACE"_s);
}

QString statusPart(int mode, int limit)
{
    return mode == 1 ? u" (YP_STATUS<%1)"_s.arg(limit) : QString();
}

QString handlerPart(int mode)
{
    const int user = restrictUserID();
    if (mode == 1)
        return u"((VT_CROSS_CASEDEPTUSER_RESTRICT.cry_person=%1) and (VT_CROSS_CASEDEPTUSER_RESTRICT.cry_main='+')) "_s
            .arg(user);
    if (mode == 2)
        return u"(VT_CROSS_CASEDEPTUSER_RESTRICT.cry_person=%1)"_s.arg(user);
    return {};
}

} // namespace

void Vell_MakeCaseRestrictWhere(QString &where)
{
    where.clear();
    if (!Vell_ApplInfo)
        return;
    const TVell_DeptAccessSettings &s = Vell_ApplInfo->Vell_DeptAccessSettings;
    const QString department = departmentPart(s.CasesByDept);
    const QString status = statusPart(s.CasesByStatus, s.ACCESS_CASES_YPSTATUS_LIM);
    const QString handler = handlerPart(s.CasesByCaseUser);
    if (department.isEmpty() && status.isEmpty() && handler.isEmpty())
        return;
    if (!department.isEmpty() && !handler.isEmpty())
        where = u"("_s + department + u" or "_s + handler + u" )"_s;
    else
        where = department + u" "_s + handler;
    if (status.isEmpty())
        return;
    where = where.trimmed().isEmpty() ? status : u"("_s + where + u" and "_s + status + u" )"_s;
}

void Vell_MakeEnergRestrictWhere(QString &where)
{
    where.clear();
    if (!Vell_ApplInfo)
        return;
    const int mode = Vell_ApplInfo->Vell_DeptAccessSettings.Actions;
    if (mode != 1 && mode != 3 && mode != 5 && mode != 7)
        return;
    QString cases;
    Vell_MakeCaseRestrictWhere(cases);
    // With no case condition the case side lets every case through, so the
    // alternatives of modes 3, 5 and 7 add nothing: no condition at all,
    // rather than the invalid "( or ...)" the composition would give.
    if (cases.trimmed().isEmpty())
        return;
    const int user = restrictUserID();
    switch (mode) {
    case 1:
        where = cases;
        break;
    case 3:
        where = u"( "_s + cases + u" or ( EN_USER = %1) )"_s.arg(user);
        break;
    case 5:
        where = u"( "_s + cases + u" or ( %1 = %2) )"_s.arg(u"CR_USER"_s).arg(user);
        break;
    default:
        where = u"( "_s + cases + u" or ( EN_USER = %1) or (%2 = %3) )"_s.arg(user).arg(u"CR_USER"_s).arg(user);
        break;
    }
}
