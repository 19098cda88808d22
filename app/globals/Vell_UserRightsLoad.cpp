/*
 * Reloads what the program knows of the logged-in user, in an order that the steps depend on. The
 * user's row comes first because it supplies the role ID for the selects that follow. The settings
 * rows are loaded before the standard-field rights, which are worked out from them, and PermT is
 * filled before the row limits are read from it.
 */
#include "Vell_UserRightsLoad.h"

#include "VellGlobals.h"
#include "Vell_DbIniCache.h"
#include "Vell_EnTypeRights.h"
#include "Vell_ServerReads.h"
#include "Vell_UserRights.h"

#include "Oxal_ApplLib.h"
#include "Oxal_ClientKbm_DM.h"
#include "Oxal_DbIni.h"
#include "Oxal_KbmClientQuery.h"
#include "Oxal_ServerError.h"

namespace {

// Returns a reference into the query, so the caller must keep the TVell_Query alive while using
// the row. The text in `what` only names the source in the error.
const TOxalKbmClientQuery &firstRow(const TVell_Query &query, const char *what)
{
    if (query->isEmpty())
        throw EOxalServerError(QString::fromLatin1(what) + QStringLiteral(": no row"));
    query->first();
    return *query;
}

void loadUserRights(TVellGlobF &form, TOxal_ClientKbm_DM &dm, int userId, int roleId)
{
    const auto [role, own] = Vell_OpenTwo(dm, Vell_RoleRightsSql(roleId), Vell_UserRightsSql(userId));
    Vell_Fill_PermT(*form.PermT, *role, *own);
    const TVell_Query restrictions = Vell_OpenQuery(dm, Vell_RoleRestrictionsSql(roleId));
    TVell_CurrUserRights &rights = form.CurrUserRights;
    if (restrictions->isEmpty()) {
        // A role without its row restricts nothing; nothing stays of a previous login.
        rights.Role_Restriction_ForUsrDefFields.clear();
        rights.Role_Restriction_ForStdFields.clear();
        rights.Role_Restriction_EnTypes.clear();
    } else {
        Vell_Take_RoleRestrictions(firstRow(restrictions, "T_ROLES"), rights);
    }
    // Needs the role's texts set or cleared above and the user's texts taken by the caller.
    Vell_Calc_CurrUser_StdFields(rights, roleId, *form.DbIniT);
}

} // namespace

TVell_UserReload Vell_ReLoad_CurrUser(TVellGlobF &form, TOxal_ClientKbm_DM &dm, TOxal_UserInfo &user,
                                      bool isRemote, bool readMaxRecsFromDb)
{
    const TVell_Query row = Vell_OpenQuery(dm, Vell_UserRowSql(user.User_id));
    Vell_Take_UserRow(firstRow(row, "T_USERS"), user, form.CurrUserRights);
    Vell_DbIni_Load(*form.DbIniT, *Vell_OpenQuery(dm, Vell_DbIni_SelectAllSql));
    loadUserRights(form, dm, user.User_id, user.User_Role);
    // A reconnect may bring in another user: the rights by action type are
    // then his. Before the first load of the types there is nothing to build.
    if (!form.ETypesT->isEmpty())
        Vell_Apply_EnTypesRestr(form);
    TVell_UserReload result;
    if (readMaxRecsFromDb)
        result.maxRecs = Vell_MaxRecs_FromRights(*form.PermT, isRemote);
    // Set only after the rights are loaded: an exception before this line leaves the previous ID
    // in place.
    DbIni_UserID = user.User_id;
    const TVell_Query mail = Vell_OpenQuery(dm, Vell_UnreadIEmailsSql(user.User_id));
    result.unreadIEmails = mail->isEmpty() ? 0 : mail->valueAt(0, 0).toInt();
    return result;
}
