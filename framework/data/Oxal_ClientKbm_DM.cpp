/*
 * Carries the client's requests to the application server and keeps the connection and the login
 * they depend on. The Request methods all meet in send, which checks a call against its
 * definition, sends it and hands a transport failure to TheTransportException. That handler may
 * connect and log in again through these same methods, so m_handlingFailure keeps it from nesting.
 * The order is fixed: Apply_Settings_and_LowLevelConnect makes the NodeID and announces the
 * subscriptions, then Try_Login sends that NodeID and stores the session.
 */
#include "Oxal_ClientKbm_DM.h"

#include <Oxal_HTMLEscape.h>

#include "Oxal_ActionLocks.h"
#include "Oxal_ClientTexts.h"
#include "Oxal_ServerWait.h"

#include <Oxal_ApplLib.h>
#include <Oxal_CoreLib1.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Protocol.h>
#include <Oxal_ReplyForms.h>

#include <QTimer>
#include <QUuid>

namespace {

// These two replies get messages of their own in login.
constexpr int LoginAccountExpired = -11;
constexpr int LoginPairRefused = -12;
constexpr int TimerPeriodMs = 2000;

// Integers of the server information: trimmed, empty gives 0, anything else
// that is not a decimal number is an error.
bool readInteger(const QString &lines, const QString &key, int &out, QString &error)
{
    // A missing key reads like an empty value, so it gives 0 too and not an error.
    const QString text = Oxal_LineValue(lines, key).value_or(QString()).trimmed();
    if (text.isEmpty()) {
        out = 0;
        return true;
    }
    bool ok = false;
    out = text.toInt(&ok, 10);
    if (!ok)
        error = QStringLiteral("%1: \"%2\" is not a whole number").arg(key, text);
    return ok;
}

QString readText(const QString &lines, const QString &key)
{
    return Oxal_LineValue(lines, key).value_or(QString());
}

// Dates of the server information: empty gives 0, a malformed one is an error.
bool readDate(const QString &lines, const QString &key, TDateTime (*convert)(const QString &), TDateTime &out,
              QString &error)
{
    const QString text = readText(lines, key).trimmed();
    // The converters throw on malformed text; turning that into a bool lets Get_AS_Info chain its
    // reads with &&.
    try {
        out = convert(text);
        return true;
    } catch (const EOxalConvertError &) {
        error = QStringLiteral("%1: \"%2\" is not a date").arg(key, text);
        return false;
    }
}

} // namespace

TOxal_ClientKbm_DM::TOxal_ClientKbm_DM(TOxal_ApplInfo &applInfo, TOxal_UserInfo &userInfo, QObject *parent)
    : QObject(parent)
    , m_applInfo(applInfo)
    , m_userInfo(userInfo)
    , m_timer(new QTimer(this))
{
    UnReadenIEmailsQ = NewQuery();
    m_timer->setInterval(TimerPeriodMs);
    connect(m_timer, &QTimer::timeout, this, &TOxal_ClientKbm_DM::ClientDMTimerTimer);
    m_transport.setMessageHandler([this](const TOxalMessage &message) { TheTransportMessage(message); });
    m_transport.setConnectionLostHandler([this](const QString &) {
        // Queued, so that the message box and the signal's slots run from the event loop and not
        // inside the transport's callback. With this as context, a call still waiting is dropped
        // when the module is destroyed.
        QMetaObject::invokeMethod(this, [this] { TheTransportConnectionLost(); }, Qt::QueuedConnection);
    });
}

TOxal_ClientKbm_DM::~TOxal_ClientKbm_DM()
{
    // The handlers capture this; they go first so that the disconnect cannot call back into an
    // object being destroyed.
    m_transport.setMessageHandler({});
    m_transport.setConnectionLostHandler({});
    m_transport.disconnectFromServer();
}

TOxalActionLocks &TOxal_ClientKbm_DM::ActionLocks()
{
    // Made at the first use and kept, because its rows must last as long as the locks they stand
    // for.
    if (!m_actionLocks)
        m_actionLocks = std::make_unique<TOxalActionLocks>(*this, m_applInfo);
    return *m_actionLocks;
}

QString TOxal_ClientKbm_DM::NewNodeID()
{
    // The first 5 of the UUID's 16 bytes as 10 capital hex digits, such as 3FA207C41B.
    return QString::fromLatin1(QUuid::createUuid().toRfc4122().toHex().left(10).toUpper());
}

bool TOxal_ClientKbm_DM::Apply_Settings_and_LowLevelConnect()
{
    // An open connection keeps its NodeID and subscriptions; a new NodeID would no longer fit the
    // subjects already announced.
    if (m_transport.isConnected())
        return true;
    // A new ID for each connection attempt, set before the subscriptions are built because their
    // subjects contain it.
    m_applInfo.NodeID = NewNodeID();
    m_transport.setCompression(m_applInfo.CompressionOn);
    const TOxalClientTransport::ConnectResult result =
        m_transport.connectToServer(m_applInfo.HostName, quint16(m_applInfo.Port), ConnectTimeoutMs);
    if (!result.ok()) {
        OxalMessageDlgNoEsc(connectFailureText(result), mkStop, {OxalClientTexts::CaptionExit});
        // Only the flag is set here; when this happens during a recovery, TheTransportException
        // sends the signal through terminate.
        m_applInfo.Terminate_Immediately = true;
        return false;
    }
    // Patterns of an earlier connection carry the old NodeID, so the list is emptied before it is
    // filled, and it is announced only when complete.
    ClearSubscriptions();
    Apply_Appl_Subscriptions();
    TheTransportConnected();
    return true;
}

QString TOxal_ClientKbm_DM::connectFailureText(const TOxalClientTransport::ConnectResult &result) const
{
    const TOxalCommonTexts &texts = Oxal_Texts.common;
    // The message is shown as HTML, so the host name the user typed is escaped; the program's own
    // texts are inserted as they are.
    const QString host = OxalHTMLEscape(m_applInfo.HostName);
    switch (result.error) {
    case TOxalClientTransport::ConnectError::Refused:
        return QString(texts.serverNotResponding10061)
                   .replace(QLatin1String("%s"), host)
                   .replace(QLatin1String("%d"), QString::number(m_applInfo.Port))
               + texts.connectionErrorExplanation;
    case TOxalClientTransport::ConnectError::HostNotFound:
        return QString(texts.hostNotFound10049).replace(QLatin1String("%s"), host);
    case TOxalClientTransport::ConnectError::TimedOut:
        return texts.timeout10060;
    case TOxalClientTransport::ConnectError::Other:
    case TOxalClientTransport::ConnectError::None:
        // Errors without a text of their own fall back to the transport's description, escaped as
        // well.
        break;
    }
    return OxalHTMLEscape(result.text);
}

void TOxal_ClientKbm_DM::TheTransportConnected()
{
    AnnounceSubscriptions();
    m_timer->start();
}

void TOxal_ClientKbm_DM::TheTransportConnectionLost()
{
    m_timer->stop();
    Q_EMIT ConnectionLost();
    // Before a login there is no work to lose: the server ends a connection
    // that does not log in in time, and the login's OK connects again.
    if (!m_transport.session().isEmpty())
        OxalInfoMessage(Oxal_Texts.common.connectionLost);
}

void TOxal_ClientKbm_DM::Subscribe_ClusterMessages(const QString &cluster)
{
    const QString &node = m_applInfo.NodeID;
    // Cluster K1 and node 3FA207C41B give !MSG.K1.3FA207C41B.>, then MSG.K1.*.* and
    // RES.K1.*.3FA207C41B.>. The two-value arg fills both places in one pass.
    Subscribe(QStringLiteral("!MSG.%1.%2.>").arg(cluster, node));
    Subscribe(QStringLiteral("MSG.%1.*.*").arg(cluster));
    Subscribe(QStringLiteral("RES.%1.*.%2.>").arg(cluster, node));
}

// The list goes out as an ordinary request, so it passes the checks and the failure handling of
// send.
bool TOxal_ClientKbm_DM::AnnounceSubscriptions()
{
    QCborArray patterns;
    for (const QString &pattern : m_subscriptions)
        patterns.append(pattern);
    return !Request(OxalService::Transport, OxalFunction::Subscribe, patterns).isError();
}

TOxalReply TOxal_ClientKbm_DM::Request(const QString &service, const QString &function, const QCborArray &args,
                                      TOxalClientTransport::ReplyValue form)
{
    TOxalRequest request;
    request.args = args;
    return send(service, function, std::move(request), form);
}

TOxalReply TOxal_ClientKbm_DM::RequestEncoded(const QString &service, const QString &function,
                                             const QByteArray &encodedArgs, TOxalClientTransport::ReplyValue form)
{
    TOxalRequest request;
    request.encodedArgs = encodedArgs;
    return send(service, function, std::move(request), form);
}

TOxalReply TOxal_ClientKbm_DM::RequestInPieces(const QString &service, const QString &function, const QCborArray &args,
                                              const TOxalClientTransport::PieceReader &readPiece)
{
    // The reply comes through readPiece, and the Encoded form is fixed for it.
    TOxalRequest request;
    request.args = args;
    return send(service, function, std::move(request), TOxalClientTransport::ReplyValue::Encoded, readPiece);
}

TOxalReply TOxal_ClientKbm_DM::send(const QString &service, const QString &function, TOxalRequest request,
                                   TOxalClientTransport::ReplyValue form,
                                   const TOxalClientTransport::PieceReader &readPiece)
{
    // A call that is unknown or whose arguments do not match its definition fails here, before
    // anything is sent.
    const TOxalFunctionDef *definition = Oxal_FindFunction(service, function);
    QString error;
    if (!definition)
        return TOxalReply::failure(0, QStringLiteral("%1 is not a function of %2").arg(function, service));
    // Non-empty encoded bytes decide which form is checked; without them the args array counts,
    // even when it is empty.
    const bool argsMatch = request.encodedArgs.isEmpty() ? Oxal_ArgsMatch(*definition, request.args, &error)
                                                         : Oxal_EncodedArgsMatch(*definition, request.encodedArgs, &error);
    if (!argsMatch)
        return TOxalReply::failure(0, error);
    request.kind = Oxal_CallKindText(definition->call);
    request.service = service;
    request.function = function;
    m_currentStep = service.isEmpty() ? function : service + QLatin1Char('.') + function;
    // A one-way call does not wait for a reply, so form and readPiece play no part in it.
    const TOxalReply reply = definition->call == TOxalCallType::OneWay ? m_transport.send(request)
                                                                          : waitFor(request, form, readPiece);
    // The recovery does not send the request again: even when the connection is restored the
    // caller gets the failed reply and has to deal with it.
    if (reply.transportFailure)
        TheTransportException(reply);
    return reply;
}

TOxalReply TOxal_ClientKbm_DM::waitFor(const TOxalRequest &request, TOxalClientTransport::ReplyValue form,
                                      const TOxalClientTransport::PieceReader &readPiece)
{
    // Lives exactly as long as the call; its Idle is what the transport runs while the reply is
    // outstanding.
    TOxalServerWait wait;
    return m_transport.call(request, m_requestTimeoutMs, [&wait] { wait.Idle(); }, form, readPiece);
}

bool TOxal_ClientKbm_DM::Publish(const QString &subject, const QCborArray &values)
{
    return m_transport.publish({subject, values});
}

int TOxal_ClientKbm_DM::Try_Login(const QString &uname, const QString &upassw, bool mayRetry)
{
    // The third argument goes to the server as firstLogin: 1 here, 0 from Try_ReLogin.
    return login(uname, upassw, 1, mayRetry);
}

int TOxal_ClientKbm_DM::Try_ReLogin(const QString &uname, const QString &upassw, bool mayRetry)
{
    return login(uname, upassw, 0, mayRetry);
}

int TOxal_ClientKbm_DM::login(const QString &uname, const QString &upassw, int firstLogin, bool mayRetry)
{
    // Both are put in capitals before sending, so their case makes no difference at login.
    const QString name = Uni_UpperCase(uname);
    const QString password = Uni_UpperCase(upassw);
    const TOxalReply reply = Request(OxalService::Advf, OxalFunction::Login,
                                     {m_applInfo.NodeID, m_applInfo.IP, m_applInfo.PCName, m_applInfo.LockApplIDStr,
                                      m_applInfo.BuildStr, name, password, firstLogin});
    const int rc = loginResult(reply);
    // On the last attempt the dialog has only an exit button, so this must come before the branch
    // that offers a retry.
    if (rc == LoginPairRefused && !mayRetry) {
        OxalMessageDlgNoEsc(Oxal_Texts.common.loginCombinationRefused + OxalClientTexts::LastLoginTryText, mkStop,
                            {OxalClientTexts::CaptionExit});
        return LoginGiveUp;
    }
    if (rc == LoginPairRefused) {
        const int button = OxalMessageDlgNoEsc(Oxal_Texts.common.loginCombinationRefused, mkInformation,
                                               {OxalClientTexts::CaptionCancel, QLatin1Char('^') + OxalClientTexts::CaptionRetry});
        // Buttons count from 1, so 2 is the retry; the caller is the one that asks for the name
        // and password again.
        return button == 2 ? LoginTryAgain : LoginGiveUp;
    }
    if (rc == LoginAccountExpired) {
        OxalMessageDlgNoEsc(Oxal_Texts.common.accountExpired, mkInformation, {OxalClientTexts::CaptionCancel});
        return LoginGiveUp;
    }
    // The session is stored only for a real user ID. TheTransportConnectionLost takes an empty one
    // to mean that nobody has logged in yet.
    if (IsUserID(rc))
        m_transport.setSession(reply.session);
    return rc;
}

// A reply counts as a user's ID only when the server answered an integer and
// opened a session with it; every failure is a refusal.
int TOxal_ClientKbm_DM::loginResult(const TOxalReply &reply)
{
    // No message here, because send has already passed the failure to TheTransportException.
    if (reply.transportFailure)
        return LoginGiveUp;
    if (reply.isError()) {
        OxalMessageDlgNoEsc(OxalHTMLEscape(reply.error), mkStop, {OxalClientTexts::CaptionExit});
        return LoginGiveUp;
    }
    const qint64 rc = reply.value.isInteger() ? reply.value.toInteger() : qint64(LoginGiveUp);
    // Checked before narrowing to int: 4294967297 would otherwise be cut to 1 and could pass for a
    // user ID.
    if (rc < INT32_MIN || rc > INT32_MAX)
        return LoginGiveUp;
    // Codes that are not a user ID are passed on without a session; an ID that comes without one
    // counts as a refusal.
    if (rc == LoginPairRefused || rc == LoginAccountExpired || !IsUserID(int(rc)))
        return int(rc);
    return reply.session.isEmpty() ? LoginGiveUp : int(rc);
}

bool TOxal_ClientKbm_DM::Get_AS_Info(const QVariant &, TDateTime &AS_Now)
{
    // Cleared first, so that a caller who gets false finds 0 and not an old time.
    AS_Now = 0;
    const TOxalReply reply = Request(OxalService::Advf, OxalFunction::ServerInfo,
                                     {m_applInfo.Appl_Kind, m_applInfo.Appl_Level});
    QString error = reply.error;
    if (!reply.isError() && !reply.value.isString())
        error = QStringLiteral("REQUEST_AS_INFO: the reply is not lines of text");
    const QString lines = reply.value.toString();
    // Filled locally and copied only after all conversions have worked, so a bad reply leaves
    // m_applInfo as it was.
    TApplSrvInfo_Rec info;
    int bits = 0;
    TDateTime now = 0;
    // The chain stops at the first value that cannot be read, and error then names that key.
    if (error.isEmpty() && readInteger(lines, QStringLiteral("AS_SQLPORT"), info.AS_SQLPort, error)
        && readInteger(lines, QStringLiteral("AS_BITS"), bits, error)
        && readDate(lines, QStringLiteral("AS_BUILDDATE"), Oxal_StrToDate, info.AS_BuildDate, error)
        && readDate(lines, QStringLiteral("AS_NOW"), Oxal_StrToDateTime, now, error)) {
        info.AS_Bits = quint16(bits);
        info.AS_BuildStr = readText(lines, QStringLiteral("AS_BUILDSTR"));
        info.AS_SQLHost = readText(lines, QStringLiteral("AS_SQLHOST"));
        info.AS_SQLFile = readText(lines, QStringLiteral("AS_SQLFILE"));
        info.AS_DispIdentity = readText(lines, QStringLiteral("AS_DISP_IDENTITY"));
        info.AS_BackupFolder = readText(lines, QStringLiteral("AS_BACKUP_FOLDER"));
        m_applInfo.A_S_Info = info;
        m_applInfo.Curr_DbSchemaVers = readText(lines, QStringLiteral("AS_CURR_DBSCHEMA"));
        m_applInfo.Curr_DbDataVers = readText(lines, QStringLiteral("AS_CURR_DBDATA"));
        m_applInfo.Needed_DbSchemaVers = readText(lines, QStringLiteral("AS_NEEDED_DBSCHEMA"));
        m_applInfo.Needed_DbDataVers = readText(lines, QStringLiteral("AS_NEEDED_DBDATA"));
        AS_Now = now;
        return true;
    }
    // A transport failure has been handled inside send already; a second box would only repeat it.
    if (!reply.transportFailure)
        OxalMessageDlgNoEsc(OxalHTMLEscape(error), mkStop, {OxalClientTexts::CaptionExit});
    return false;
}

void TOxal_ClientKbm_DM::DoDisconnect()
{
    // TheTransportConnected starts the timer again on the next connection.
    m_timer->stop();
    m_transport.disconnectFromServer();
}

void TOxal_ClientKbm_DM::TheTransportException(const TOxalReply &failed)
{
    // Connecting and logging in below send requests too, and each can fail in its turn.
    if (m_handlingFailure) // a failure while recovering from one ends in the outer handling
        return;
    m_handlingFailure = true;
    // While the start-up is not finished there is no running work to return to, so no retry is
    // offered.
    if (!m_applInfo.Connection_IsDone) {
        OxalMessageDlgNoEsc(OxalHTMLEscape(failed.error), mkStop, {OxalClientTexts::CaptionExit});
        terminate();
    } else if (OxalMessageDlg(OxalClientTexts::RetryOrLeaveQuestion, mkQuestion,
                              {OxalClientTexts::CaptionCancel, OxalClientTexts::CaptionRetry}, 0) != 2) {
        terminate();
    } else {
        DoDisconnect();
        // The login is tried only when the connection stands, and with the stored name and
        // password, so the user types nothing. A negative result means that no user was logged in.
        if (!Apply_Settings_and_LowLevelConnect() || Try_Login(m_userInfo.User_Diakr, m_userInfo.User_password) < 0)
            terminate();
        else
            Q_EMIT ConnectionRestored();
    }
    m_handlingFailure = false;
}

void TOxal_ClientKbm_DM::terminate()
{
    // Set before the signal, so that the slots already see the flag.
    m_applInfo.Terminate_Immediately = true;
    Q_EMIT TerminateRequested();
}

TOxal_ClientKbm_DM *Oxal_ApplDataModule()
{
    // Gives null before the application information exists, and also when its data module is of
    // another class, so callers must check.
    return Appl_Info ? qobject_cast<TOxal_ClientKbm_DM *>(Appl_Info->Appl_DataModule) : nullptr;
}
