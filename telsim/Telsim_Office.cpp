/*
 * Holds one logged-in connection to tavrion-server that all look-ups and writes share, and opens a
 * separate one for each forwarded request. query, execute and newId go through call, which logs in
 * again and repeats the request once when the connection was lost. logIn must have succeeded
 * before they are of use, as it sets the session. One mutex keeps repeated logins apart, the other
 * guards the server information, which a new login replaces.
 */
#include "Telsim_Office.h"

#include "Telsim_Log.h"

#include <Oxal_LangLib.h>
#include <Oxal_Protocol.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_TableImage.h>

#include <QMutexLocker>

namespace {

constexpr int ConnectTimeoutMs = 5000;
constexpr int RequestTimeoutMs = 30000;
// The change notice that announces the telephony server, on every record.
constexpr int TelephonyServerTable = 999;
constexpr int InsertedAction = 1;

// The kind of call comes from the protocol's own table; a function not found there is sent as
// Wait. Only the Main service gets a version.
TOxalRequest requestOf(const QString &service, const QString &function, const QCborArray &args)
{
    const TOxalFunctionDef *definition = Oxal_FindFunction(service, function);
    TOxalRequest request;
    request.kind = Oxal_CallKindText(definition ? definition->call : TOxalCallType::Wait);
    request.service = service;
    request.function = function;
    request.version = service == OxalService::Main ? OxalQueryServiceVersion : QString();
    request.args = args;
    return request;
}

// Returns false so that callers can fail in one statement, and accepts a null `error`.
bool failWith(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

TTelsimOffice::TTelsimOffice(TTelsimOfficeLogin login)
    : m_login(std::move(login))
{
}

bool TTelsimOffice::logIn(QString *error)
{
    const TOxalClientTransport::ConnectResult connected =
        m_transport.connectToServer(m_login.host, m_login.port, ConnectTimeoutMs);
    if (!connected.ok())
        return failWith(error, QStringLiteral("tavrion-server at %1:%2: %3").arg(m_login.host).arg(m_login.port).arg(connected.text));
    // These requests use callOnce, not call: call would answer a lost connection with logInAgain,
    // which already holds m_loginMutex when it runs logIn, and that mutex cannot be locked twice
    // by one thread.
    const TOxalReply info = callOnce(OxalService::Advf, OxalFunction::ServerInfo, {1, 0});
    if (info.isError())
        return failWith(error, QStringLiteral("tavrion-server's information: %1").arg(info.error));
    {
        // Another thread may be reading the text in serverInfo during a repeated login.
        QMutexLocker lock(&m_infoMutex);
        m_serverInfo = info.value.toString();
    }
    const TOxalReply login = callOnce(OxalService::Advf, OxalFunction::Login,
                                  {m_login.nodeId, QStringLiteral("127.0.0.1"), QStringLiteral("tavrion-telsim"),
                                   QStringLiteral("TELSIM"), QStringLiteral("1.0"), Uni_UpperCase(m_login.user),
                                   Uni_UpperCase(m_login.password), 1});
    if (login.isError())
        return failWith(error, QStringLiteral("the login at tavrion-server: %1").arg(login.error));
    // A refusal can also come as a reply without an error, so both a positive user id and a
    // session are required.
    if (login.value.toInteger() <= 0 || login.session.isEmpty())
        return failWith(error, QStringLiteral("tavrion-server refused the service user %1 (%2)")
                                   .arg(m_login.user).arg(login.value.toInteger()));
    m_transport.setSession(login.session);
    return true;
}

QString TTelsimOffice::serverInfo() const
{
    QMutexLocker lock(&m_infoMutex);
    return m_serverInfo;
}

bool TTelsimOffice::announce()
{
    return m_transport.publish({QStringLiteral("MSG.%1.%2.NEED_UPD").arg(m_login.cluster, m_login.nodeId),
                                {TelephonyServerTable, 0, InsertedAction}});
}

std::optional<TOxalTableImage> TTelsimOffice::query(const QString &sql, const QVariantList &parameters, QString *error)
{
    const TOxalReply reply = call(OxalService::Main, OxalFunction::QueryOpen, {sql, Oxal_ParamsToCbor(parameters)});
    QList<TOxalTableImage> images;
    QString why = reply.error;
    // Exactly one table image is expected. None or several count as failure, with "no result" as
    // the reason when no other was given.
    if (!reply.isError() && Oxal_ReplyImages(reply, images, &why) && images.size() == 1)
        return images.first();
    failWith(error, why.isEmpty() ? QStringLiteral("no result") : why);
    return std::nullopt;
}

bool TTelsimOffice::execute(const QString &sql, const QVariantList &parameters, QString *error)
{
    const TOxalReply reply = call(OxalService::Main, OxalFunction::QueryExecute, {sql, Oxal_ParamsToCbor(parameters)});
    return reply.isError() ? failWith(error, reply.error) : true;
}

qint64 TTelsimOffice::newId(const QString &generator)
{
    const TOxalReply reply = call(OxalService::Advf, OxalFunction::NewId, {generator, 1});
    // Negative values become 0 as well, so callers have a single value to test for failure.
    return reply.isError() ? 0 : std::max<qint64>(reply.value.toInteger(), 0);
}

TOxalReply TTelsimOffice::forward(const TOxalRequest &request) const
{
    // A transport of its own keeps the client's session away from the shared connection, where
    // other threads are sending under the service user's.
    TOxalClientTransport own;
    const TOxalClientTransport::ConnectResult connected = own.connectToServer(m_login.host, m_login.port, ConnectTimeoutMs);
    if (!connected.ok())
        return TOxalReply::failure(request.id, QStringLiteral("tavrion-server is out of reach: %1").arg(connected.text));
    own.setSession(request.session);
    TOxalReply reply = own.call(request, RequestTimeoutMs);
    own.disconnectFromServer();
    // The caller's request id is put back so that the client can match the reply. With the
    // transport flag cleared, a lost connection reaches it as an ordinary error.
    reply.id = request.id;
    reply.transportFailure = false;
    return reply;
}

TOxalReply TTelsimOffice::call(const QString &service, const QString &function, const QCborArray &args)
{
    const TOxalReply reply = callOnce(service, function, args);
    // Only a transport failure is worth a repeat; an error that the server itself answered is
    // returned as it is. If the new login fails, the first reply is returned.
    if (!reply.transportFailure || !logInAgain())
        return reply;
    return callOnce(service, function, args);
}

TOxalReply TTelsimOffice::callOnce(const QString &service, const QString &function, const QCborArray &args)
{
    return m_transport.call(requestOf(service, function, args), RequestTimeoutMs);
}

// One thread logs in again; the others that lost the connection meanwhile
// find it back when they get the lock.
bool TTelsimOffice::logInAgain()
{
    QMutexLocker lock(&m_loginMutex);
    if (m_transport.isConnected())
        return true;
    m_transport.disconnectFromServer();
    QString error;
    if (!logIn(&error)) {
        Telsim_Log(QStringLiteral("logging in again at tavrion-server failed: %1").arg(error));
        return false;
    }
    Telsim_Log(QStringLiteral("logged in again at tavrion-server"));
    // The clients are told again after each new login. If that fails, this counts as no
    // connection, and call does not repeat its request.
    return announce();
}
