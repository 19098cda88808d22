/*
 * Puts a TCP listener between telephony clients and tavrion-server. accept() wraps each socket in
 * a connection whose requests go to handleRequest() and whose messages go to handleMessage();
 * events of the calls come back through publish(). Requests this server does not answer run on the
 * m_forwarding pool, and their replies return to the server's own thread before a connection is
 * touched. start() has to succeed before clients are served, because it creates m_calls, which the
 * handlers use without a null check.
 */
#include "Telsim_Server.h"

#include "Telsim_Calls.h"
#include "Telsim_Connection.h"
#include "Telsim_Log.h"

#include <Oxal_BuildDate.h>
#include <Oxal_Frame.h>
#include <Oxal_Protocol.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_WireForms.h>

#include <QCborMap>
#include <QCryptographicHash>
#include <QTcpServer>
#include <QUuid>

namespace {

// Compares without telling by its time how much of the key was right.
bool sameKey(const QString &given, const QString &expected)
{
    // Hashing brings both texts to 32 bytes, so the loop runs equally long whatever length was
    // given, and b.at(i) stays in range.
    const QByteArray a = QCryptographicHash::hash(given.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray b = QCryptographicHash::hash(expected.toUtf8(), QCryptographicHash::Sha256);
    unsigned char difference = 0;
    // There is no early exit: a differing pair leaves its bits in the result, as 0x41 ^ 0x43 =
    // 0x02 keeps it non-zero to the end.
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

QStringList textsOf(const QCborArray &args)
{
    // An argument that is not a string becomes an empty text, so the list keeps the length and
    // order of the arguments.
    QStringList texts;
    for (const QCborValue &arg : args)
        texts.append(arg.toString());
    return texts;
}

// What the peer answers itself: the subscriptions, the server information
// (before any login, as the client asks it first) and its control service.
bool servedHere(const TOxalFunctionDef *definition)
{
    // An unknown function has no definition and counts as not served here; forward() then refuses
    // it.
    return definition
           && (definition->peer == TOxalPeer::TelephonyServer
               || (definition->service == OxalService::Transport && definition->function == OxalFunction::Subscribe)
               || (definition->service == OxalService::Advf && definition->function == OxalFunction::ServerInfo));
}

} // namespace

QString Telsim_NewNodeId()
{
    // The UUID's 16 bytes give 32 hex digits. The first ten are its first five bytes, which lie
    // before the fixed version and variant bits, so all 40 bits are random.
    return QString::fromLatin1(QUuid::createUuid().toRfc4122().toHex().left(10).toUpper());
}

TTelsimServer::TTelsimServer(TTelsimOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_listener(new QTcpServer(this))
{
    // Filled in before the office is made from the same options, so that the office and AS_NODEID
    // in serverInfo() name the same node.
    if (m_options.office.nodeId.isEmpty())
        m_options.office.nodeId = Telsim_NewNodeId();
    m_office = std::make_shared<TTelsimOffice>(m_options.office);
    connect(m_listener, &QTcpServer::newConnection, this, &TTelsimServer::accept);
}

TTelsimServer::~TTelsimServer()
{
    // The pool's tasks post their replies to this object, so they must have ended before it goes.
    m_forwarding.waitForDone();
    // The connections are children and outlive this loop. A closed signal during teardown would
    // otherwise run the handler from accept(), which uses m_calls.
    for (TTelsimConnection *connection : std::as_const(m_connections))
        disconnect(connection, nullptr, this, nullptr);
    delete m_calls; // its pool ends before the office goes
}

bool TTelsimServer::start(QString *error)
{
    // The scenario is read before the login, so a wrong file is reported without contacting
    // tavrion-server.
    TTelsimScenario scenario;
    if (!m_options.scenarioFile.isEmpty() && !scenario.load(m_options.scenarioFile, error))
        return false;
    if (!m_office->logIn(error))
        return false;
    // Made before listening, since a client's first message already needs it. It has no parent;
    // the destructor deletes it.
    m_calls = new TTelsimCalls(m_office, scenario, [this](const TOxalMessage &message) { publish(message); }, nullptr);
    if (!m_listener->listen(m_options.listen, m_options.port)) {
        if (error)
            *error = QStringLiteral("cannot listen on port %1: %2").arg(m_options.port).arg(m_listener->errorString());
        return false;
    }
    // A failed announcement is only logged: the port is open by now and clients can be served
    // without it.
    if (!m_office->announce())
        Telsim_Log(QStringLiteral("the announcement to tavrion-server's clients could not be sent"));
    return true;
}

quint16 TTelsimServer::port() const
{
    // Asks the listener, not the options: with port 0 the system picks a free one, known only
    // after listen().
    return m_listener->serverPort();
}

void TTelsimServer::accept()
{
    // One signal may stand for several waiting sockets, so the queue is emptied each time.
    while (QTcpSocket *socket = m_listener->nextPendingConnection()) {
        auto *connection = new TTelsimConnection(
            socket, [this](TTelsimConnection *from, const TOxalRequest &request) { handleRequest(from, request); },
            [this](TTelsimConnection *from, const TOxalMessage &message) { handleMessage(from, message); }, this);
        m_connections.append(connection);
        connect(connection, &TTelsimConnection::closed, this, [this](TTelsimConnection *gone) {
            // Taken off the list first, so that publish() no longer reaches it. The deletion waits
            // for the event loop because the object is still emitting this signal.
            m_connections.removeAll(gone);
            m_calls->dropConnection(gone);
            gone->deleteLater();
        });
    }
}

void TTelsimServer::handleRequest(TTelsimConnection *from, const TOxalRequest &request)
{
    const TOxalFunctionDef *definition = Oxal_FindFunction(request.service, request.function);
    if (!servedHere(definition))
        return forward(from, request, definition);
    QString error;
    // Must come before the branches below: handleControl() and offerCall() read arguments by index
    // without checking the count.
    if (!Oxal_ArgsMatch(*definition, request.args, &error))
        return from->sendReply(TOxalReply::failure(request.id, error));
    if (request.function == OxalFunction::Subscribe) {
        from->setSubscriptions(textsOf(request.args));
        // The reply is the number of subjects given: two subjects answer 2.
        return from->sendReply(TOxalReply::success(request.id, qint64(request.args.size())));
    }
    if (request.function == OxalFunction::ServerInfo)
        return from->sendReply(TOxalReply::success(request.id, serverInfo()));
    handleControl(from, request);
}

QString TTelsimServer::serverInfo() const
{
    // Node and build date are this program's own, while the database lines are the office's, so a
    // client sees the same database through either server. A line the office lacks becomes an
    // empty value.
    const QString office = m_office->serverInfo();
    const auto value = [&office](const char *name) {
        return Oxal_LineValue(office, QString::fromLatin1(name)).value_or(QString());
    };
    return Oxal_MakeLines({
        {QStringLiteral("AS_NODEID"), m_options.office.nodeId},
        {QStringLiteral("AS_BUILDDATE"), Oxal_LinesDate(Oxal_BuildDate())},
        {QStringLiteral("AS_BUILDSTR"), QStringLiteral("tavrion-telsim ") + value("AS_BUILDSTR")},
        {QStringLiteral("AS_SQLHOST"), value("AS_SQLHOST")},
        {QStringLiteral("AS_SQLPORT"), value("AS_SQLPORT")},
        {QStringLiteral("AS_SQLFILE"), value("AS_SQLFILE")},
    });
}

bool TTelsimServer::controlAllowed(const TTelsimConnection *from, const QString &key) const
{
    // The test for an empty key is needed: two empty texts compare equal, so an unset key would
    // otherwise admit a request with an empty one.
    return from->fromLoopback() && !m_options.controlKey.isEmpty() && sameKey(key, m_options.controlKey);
}

const QHash<QString, TTelsimServer::ControlHandler> &TTelsimServer::controlHandlers()
{
    // The one table behind both handleControl() and servesControl(): an entry added here is served
    // and reported together.
    static const QHash<QString, ControlHandler> handlers{
        {OxalFunction::OfferCall, &TTelsimServer::offerCall},
        {OxalFunction::DisconnectAll, &TTelsimServer::disconnectAll},
    };
    return handlers;
}

bool TTelsimServer::servesControl(const QString &function)
{
    return controlHandlers().contains(function);
}

// Its arguments already match the protocol table.
void TTelsimServer::handleControl(TTelsimConnection *from, const TOxalRequest &request)
{
    // A name without an entry yields a null member pointer.
    const ControlHandler handler = controlHandlers().value(request.function);
    if (!handler)
        return from->sendReply(TOxalReply::failure(request.id, QStringLiteral("%1 is not served here").arg(request.function)));
    if (!controlAllowed(from, request.args.at(0).toString())) {
        Telsim_Log(QStringLiteral("control %1 from %2 refused").arg(request.function, from->address()));
        return from->sendReply(TOxalReply::failure(request.id, QStringLiteral("control refused")));
    }
    (this->*handler)(from, request);
}

void TTelsimServer::disconnectAll(TTelsimConnection *from, const TOxalRequest &request)
{
    m_calls->orderDisconnect();
    from->sendReply(TOxalReply::success(request.id, 1));
}

void TTelsimServer::offerCall(TTelsimConnection *from, const TOxalRequest &request)
{
    // A value that is no integer reads as 0 and is refused. As only 1 and 2 pass, the later cast
    // to int loses nothing.
    const qint64 kind = request.args.at(3).toInteger();
    if (kind != 1 && kind != 2)
        return from->sendReply(TOxalReply::failure(request.id, QStringLiteral("an offered call is 1 offered or 2 answered")));
    if (!m_calls->offerCall(request.args.at(1).toString().trimmed(), request.args.at(2).toString().trimmed(), int(kind)))
        return from->sendReply(TOxalReply::failure(request.id, QStringLiteral("no client announced that line")));
    from->sendReply(TOxalReply::success(request.id, 1));
}

// Only waiting requests go on: a one-way one has no reply to carry back and
// an asynchronous one would answer on a connection the client does not hear.
void TTelsimServer::forward(TTelsimConnection *from, const TOxalRequest &request,
                            const TOxalFunctionDef *definition)
{
    if (!definition || definition->call != TOxalCallType::Wait) {
        if (request.kind != OxalCallKind::OneWay)
            from->sendReply(TOxalReply::failure(request.id, QStringLiteral("%1 is not served here").arg(request.function)));
        return;
    }
    // The client may leave while its request is under way. The guarded pointer is then null when
    // the reply arrives, and the reply is dropped.
    QPointer<TTelsimConnection> sender(from);
    // The office may take long to answer, so the wait happens on a pool thread and the event loop
    // stays free for other clients. The task holds its own share of the office.
    m_forwarding.start([this, office = m_office, sender, request] {
        const TOxalReply reply = office->forward(request);
        // Queued to the server's thread, where the connections live and are deleted, so the check
        // and the send cannot be interrupted by a deletion.
        QMetaObject::invokeMethod(this, [sender, reply] {
            if (sender)
                sender->sendReply(reply);
        });
    });
}

void TTelsimServer::handleMessage(TTelsimConnection *from, const TOxalMessage &message)
{
    // Four parts are expected: MSG, the cluster, the sender's node and the message name. The size
    // is tested first, which keeps the at() calls in range.
    const QStringList parts = message.subject.split(QLatin1Char('.'));
    const TOxalMessageDef *definition =
        parts.size() == 4 && parts.at(0) == QLatin1String("MSG") && parts.at(1) == OxalTelMessage::Cluster
            ? Oxal_FindTelephonyMessage(parts.at(3))
            : nullptr;
    QString error;
    if (!definition)
        return Telsim_Log(QStringLiteral("message \"%1\" of %2 is none of ours: dropped").arg(message.subject, from->address()));
    if (!Oxal_MessageValuesMatch(*definition, message.values, &error))
        return Telsim_Log(QStringLiteral("message \"%1\" of %2 dropped: %3").arg(message.subject, from->address(), error));
    // Whatever is neither a line nor a call order ends in cancelCall(), so a message added to the
    // table lands there until it gets a branch.
    if (definition->name == OxalTelMessage::Line)
        m_calls->announceLine(from, parts.at(2), message.values);
    else if (definition->name == OxalTelMessage::MakeCall)
        m_calls->makeCall(from, message.values);
    else
        m_calls->cancelCall(from, message.values);
}

void TTelsimServer::publish(const TOxalMessage &message)
{
    // Encoded for the first connection that takes the subject and reused for the rest; with no
    // taker nothing is encoded.
    QByteArray frame;
    for (TTelsimConnection *connection : std::as_const(m_connections)) {
        if (!connection->takes(message.subject))
            continue;
        if (frame.isEmpty())
            frame = Oxal_EncodeFrame(message.toCbor(), false);
        connection->deliver(frame);
    }
}
