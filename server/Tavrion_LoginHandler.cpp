#include "Tavrion_Handlers.h"

#include "Tavrion_PasswordHash.h"
#include "Tavrion_PasswordStore.h"
#include "Tavrion_RecordLocks.h"
#include "Tavrion_RequestContext.h"
#include "Tavrion_RequestError.h"
#include "Tavrion_ServerOptions.h"
#include "Tavrion_Sessions.h"

#include <Oxal_FbStatement.h>
#include <Oxal_Protocol.h>
#include <Oxal_WireForms.h>
#include <Oxal_FbTransaction.h>

#include <QDateTime>

// REQUEST_LOGIN: node ID, workstation IP, workstation name, application lock
// ID, build text, user name, password (both upper-cased by the client), 1 for
// a first login or 0 for a re-login. Answers the user's ID, -11 for an account
// that may not log in, -12 for a refused pair of name and password.
namespace {

constexpr qint64 AccountExpired = -11;
constexpr qint64 PairRefused = -12;

struct LoginArgs
{
    QString nodeId, ip, station, applCode, build, userName, password;
};

struct UserRow
{
    qint64 id = 0;
    QString name;
    QString storedPassword;
    bool active = false;
    bool connects = false;
};

// The longest user name that the users table can hold.
qsizetype userNameLength(TOxalFbTransaction &transaction)
{
    TOxalFbStatement query(transaction, QStringLiteral(
        "select F.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS R join RDB$FIELDS F on F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
        "where R.RDB$RELATION_NAME = 'T_USERS' and R.RDB$FIELD_NAME = 'USR_DIAKR'"));
    query.execute();
    QList<QVariant> row;
    return query.fetch(row) ? qsizetype(row.value(0).toLongLong()) : 0;
}

// Users may share a short name; the one whose password matches logs in.
// Every refusal runs at least one hash, whether the name exists or not.
std::optional<UserRow> findUser(TOxalFbTransaction &transaction, const LoginArgs &args, bool &rehash)
{
    if (args.userName.size() > userNameLength(transaction)) {
        Tavrion_VerifyAgainstNoUser(args.password);
        return std::nullopt;
    }
    TOxalFbStatement query(transaction, QStringLiteral(
        "select USR_ID, USR_NAME, UPW_HASH, USR_ACT, USR_CONNECT from T_USERS "
        "join T_USER_PASSWORDS on UPW_USER_ID = USR_ID where USR_DIAKR = ? order by USR_ID"));
    query.execute({args.userName});
    QList<QVariant> row;
    std::optional<UserRow> found;
    bool verified = false;
    while (query.fetch(row)) {
        if (found || row.at(2).isNull())
            continue;
        verified = true;
        if (!Tavrion_VerifyPassword(args.password, row.at(2).toString(), &rehash))
            continue;
        found = UserRow{row.at(0).toLongLong(), row.at(1).toString(), row.at(2).toString(),
                        row.at(3).toString() == QLatin1String("+"), row.at(4).toString() == QLatin1String("+")};
    }
    if (!verified)
        Tavrion_VerifyAgainstNoUser(args.password);
    return found;
}

void storeHash(TOxalFbTransaction &transaction, const UserRow &user, const QString &password)
{
    Tavrion_StorePasswordHash(transaction, user.id, Tavrion_HashPassword(password));
}

// A connection that logs in again under another node leaves its old node.
void removeEarlierNode(TOxalFbTransaction &transaction, const TTavrionRequestContext &context, const LoginArgs &args)
{
    const std::optional<TTavrionSession> &earlier = context.ownSession();
    if (earlier && earlier->nodeId != args.nodeId) {
        TOxalFbStatement(transaction, QStringLiteral("delete from T_LOGINS where LIN_NODEID = ?")).execute({earlier->nodeId});
        Tavrion_ReleaseNodeLocks(transaction, earlier->nodeId);
    }
}

void writeLoginRow(TOxalFbTransaction &transaction, const LoginArgs &args, const UserRow &user)
{
    TOxalFbStatement(transaction, QStringLiteral(
        "update or insert into T_LOGINS (LIN_NODEID, LG_USERID, LG_APPLICATION, LG_APPLVERSION, LG_IPADDR, "
        "LG_STATION, LG_WHENINFO) values (?, ?, ?, ?, ?, ?, ?) matching (LIN_NODEID)"))
        .execute({args.nodeId, user.id, args.applCode, args.build, args.ip, args.station,
                  QDateTime::currentDateTime()});
}

// The user name as typed and the client's own address: never the password.
void logRefusal(const TTavrionRequestContext &context, const LoginArgs &args, const QString &why)
{
    context.log(QStringLiteral("login refused: user \"%1\" from %2 (workstation %3): %4")
                    .arg(args.userName, context.clientAddress(), args.station, why));
}

// Repeated refusals from one address or for one name make the next
// attempts wait ever longer.
TTavrionHandlerResult refused(TTavrionRequestContext &context, const LoginArgs &args, qint64 code, const QString &why)
{
    logRefusal(context, args, why);
    context.sessions().loginThrottle().refused(context.clientAddress(), args.userName);
    return {code, {}};
}

// The node ID is the session's while it is connected: a second login under
// it, from another connection, is refused before anything of the node changes.
QString openSession(TTavrionRequestContext &context, const LoginArgs &args, TTavrionSession &session)
{
    const std::optional<TTavrionSession> &own = context.ownSession();
    TTavrionSessions::Refusal refusal = TTavrionSessions::Refusal::NodeInUse;
    const int cap = context.options().maxConnectionsPerUser;
    const QString token = context.sessions().open(session, own ? own->token : QString(), cap, &refusal);
    if (!token.isEmpty())
        return token;
    if (refusal == TTavrionSessions::Refusal::UserAtCap) {
        logRefusal(context, args, QStringLiteral("the user holds %1 connections already").arg(cap));
        throw ETavrionRequestError(
            QStringLiteral("Ο χρήστης είναι ήδη συνδεδεμένος από %1 σταθμούς, όσους επιτρέπει ο διακομιστής. "
                           "Κλείστε μια από τις συνδέσεις του και δοκιμάστε ξανά.").arg(cap));
    }
    throw ETavrionRequestError(QStringLiteral("the node %1 is logged in on another connection").arg(session.nodeId));
}

} // namespace

std::optional<QString> Tavrion_LoginUserName(const TOxalRequest &request)
{
    QCborArray args;
    if (request.service != OxalService::Advf || request.function != OxalFunction::Login || !request.decodedArgs(args))
        return std::nullopt;
    return args.at(5).toString();
}

TTavrionHandlerResult Tavrion_HandleLogin(TTavrionRequestContext &context, const QCborArray &args)
{
    // The workstation's address is the one its connection comes from: the
    // client names one of its own interfaces, which may not be the one that
    // reaches the server, and a peer's word on its address is not to be kept.
    const LoginArgs login{args.at(0).toString(), context.clientAddress(), args.at(2).toString(), args.at(3).toString(),
                          args.at(4).toString(), args.at(5).toString(), args.at(6).toString()};
    if (login.nodeId.isEmpty())
        throw ETavrionRequestError(QStringLiteral("login without a node ID"));
    if (login.userName.isEmpty() || login.password.isEmpty())
        return refused(context, login, PairRefused, QStringLiteral("no user name or no password"));

    TOxalFbTransaction transaction(context.database());
    bool rehash = false;
    const std::optional<UserRow> user = findUser(transaction, login, rehash);
    if (!user)
        return refused(context, login, PairRefused, QStringLiteral("wrong user name or password"));
    if (!user->active || !user->connects)
        return refused(context, login, AccountExpired, QStringLiteral("the account may not log in"));
    TTavrionSession session{QString(), user->id, user->name, login.nodeId, login.station, login.ip, login.applCode};
    session.token = openSession(context, login, session);
    try {
        if (rehash)
            storeHash(transaction, *user, login.password);
        const std::unique_lock rows = context.sessions().lockNodeRows(login.nodeId);
        removeEarlierNode(transaction, context, login);
        writeLoginRow(transaction, login, *user);
        transaction.commit();
    } catch (...) {
        context.sessions().close(session.token);
        throw;
    }
    // Logging in again on a connection ends the session it had.
    if (const std::optional<TTavrionSession> &earlier = context.ownSession())
        context.log(QStringLiteral("client %1%2 logged out").arg(context.clientAddress(), earlier->logName()));
    context.acceptLogin(session);
    context.sessions().loginThrottle().accepted(login.userName);
    // The name as the users table holds it: the login text is upper-cased
    // through Greek look-alikes and reads as a mix of scripts.
    context.log(QStringLiteral("login accepted: user \"%1\" (ID %2) from %3 (workstation %4, node %5)")
                    .arg(user->name, QString::number(user->id), context.clientAddress(), login.station, login.nodeId));
    return {user->id, session.token};
}
