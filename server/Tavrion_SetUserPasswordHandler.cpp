#include "Tavrion_Handlers.h"

#include "Tavrion_Dispatcher.h"
#include "Tavrion_PasswordHash.h"
#include "Tavrion_PasswordStore.h"
#include "Tavrion_RequestContext.h"
#include "Tavrion_RequestError.h"
#include "Tavrion_TableGrants.h"

#include <Oxal_FbTransaction.h>
#include <Oxal_PasswordRules.h>

// SET_USER_PASSWORD: a user's ID and his new password as the login sends it,
// from the user card of an administrator. Answers 1 when the hash is stored,
// -13 when the password has a length the dialogs do not take, -14 when the
// ID names no user or the caller may not set it: he needs the update right
// on the users' table (the insert right for a user who has no password yet),
// as the full-rights roles 1 and -2 have. The user's other logins end:
// whoever knew the old password is out.
namespace {

constexpr qint64 PasswordSet = 1;
constexpr qint64 BadLength = -13;
constexpr qint64 Refused = -14;

// The caller's role and his folded insert and update rights on the table of
// the users: the role's row, replaced by his own row when he has one.
QList<QVariant> callerUserRights(TTavrionRequestContext &context)
{
    return context.ownRow(QStringLiteral(
        "select u.USR_ROLE, "
        "iif(r.RSE_ID is null, 0, iif(s.USE_ID is null, r.RSE_I_INSERT, s.USE_I_INSERT)), "
        "iif(r.RSE_ID is null, 0, iif(s.USE_ID is null, r.RSE_I_UPDATE, s.USE_I_UPDATE)) "
        "from T_USERS u join T_TABLE_RIGHTS t on t.TRG_TABLE = 'T_USERS' "
        "left join T_ROLE_SELECTIONS r on r.RSE_ROLE_ID = u.USR_ROLE and r.RSE_SEL_ID = t.TRG_SEL_ID "
        "left join T_USER_SELECTIONS s on s.USE_USER_ID = u.USR_ID and s.USE_SEL_ID = t.TRG_SEL_ID "
        "where u.USR_ID = ?"), {context.session()->userId});
}

bool maySetPassword(TTavrionRequestContext &context, bool firstPassword)
{
    const QList<QVariant> rights = callerUserRights(context);
    if (rights.isEmpty())
        return false;
    return Tavrion_IsFullRightsRole(rights.at(0).toInt()) || rights.at(firstPassword ? 1 : 2).toInt() == 1;
}

bool userExists(TTavrionRequestContext &context, qint64 userId)
{
    return !context.ownRow(QStringLiteral("select 1 from T_USERS where USR_ID = ?"), {userId}).isEmpty();
}

} // namespace

TTavrionHandlerResult Tavrion_HandleSetUserPassword(TTavrionRequestContext &context, const QCborArray &args)
{
    if (!context.session())
        throw ETavrionRequestError(TavrionNotLoggedIn);
    const qint64 userId = args.at(0).toInteger();
    const QString wanted = args.at(1).toString();
    if (userId < 1 || !userExists(context, userId))
        return {Refused, {}};
    if (!Oxal_PasswordLengthFits(wanted))
        return {BadLength, {}};

    TOxalFbTransaction transaction(context.database());
    const bool firstPassword = Tavrion_StoredPasswordHash(transaction, userId).isEmpty();
    if (!maySetPassword(context, firstPassword))
        return {Refused, {}};
    Tavrion_StorePasswordHash(transaction, userId, Tavrion_HashPassword(wanted));
    transaction.commit();
    context.sessions().closeUser(userId, context.session()->token);
    context.log(QStringLiteral("password of user %1 set by %2").arg(QString::number(userId), context.clientText()));
    return {PasswordSet, {}};
}
