#include "Vell_UserRightsLoad.h"

#include "VellGlobals.h"
#include "Vell_DbIniCache.h"
#include "Vell_UserRights.h"

#include "Oxal_ApplLib.h"
#include "Oxal_ClientKbm_DM.h"
#include "Oxal_DbIni.h"
#include "Oxal_KbmClientQuery.h"
#include "Oxal_ServerError.h"

#include <memory>

namespace {

using TQuery = std::unique_ptr<TOxalKbmClientQuery>;

TQuery openQuery(TOxal_ClientKbm_DM &dm, const QString &sql)
{
    TQuery query(dm.NewQuery());
    query->setSQL(sql);
    query->OxalOpen();
    return query;
}

const TOxalKbmClientQuery &firstRow(const TQuery &query, const char *what)
{
    if (query->isEmpty())
        throw EOxalServerError(QString::fromLatin1(what) + QStringLiteral(": no row"));
    query->first();
    return *query;
}

void loadUserRights(TVellGlobF &form, TOxal_ClientKbm_DM &dm, int userId, int roleId)
{
    TQuery role(dm.NewQuery()), own(dm.NewQuery());
    role->setSQL(Vell_RoleRightsSql(roleId));
    own->setSQL(Vell_UserRightsSql(userId));
    dm.GetMulti({role.get(), own.get()});
    Vell_Fill_PermT(*form.PermT, *role, *own);
    const TQuery restrictions = openQuery(dm, Vell_RoleRestrictionsSql(roleId));
    if (!restrictions->isEmpty())
        Vell_Take_RoleRestrictions(firstRow(restrictions, "T_ROLES"), form.CurrUserRights);
    Vell_Calc_CurrUser_StdFields(form.CurrUserRights, roleId, *form.DbIniT);
}

} // namespace

TVell_UserReload Vell_ReLoad_CurrUser(TVellGlobF &form, TOxal_ClientKbm_DM &dm, TOxal_UserInfo &user,
                                      bool isRemote, bool readMaxRecsFromDb)
{
    const TQuery row = openQuery(dm, Vell_UserRowSql(user.User_id));
    Vell_Take_UserRow(firstRow(row, "T_USERS"), user, form.CurrUserRights);
    Vell_DbIni_Load(*form.DbIniT, *openQuery(dm, Vell_DbIni_SelectAllSql));
    loadUserRights(form, dm, user.User_id, user.User_Role);
    TVell_UserReload result;
    if (readMaxRecsFromDb)
        result.maxRecs = Vell_MaxRecs_FromRights(*form.PermT, isRemote);
    DbIni_UserID = user.User_id;
    const TQuery mail = openQuery(dm, Vell_UnreadIEmailsSql(user.User_id));
    result.unreadIEmails = mail->isEmpty() ? 0 : mail->valueAt(0, 0).toInt();
    return result;
}
