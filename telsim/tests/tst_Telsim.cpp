/*
 * Runs the telephony program as a process of its own beside a test office and talks to it over
 * TCP. initTestCase() starts both once, and most tests share that peer, so each uses nodes and
 * lines of its own; tests that need another listening address, a second node or a kill start a
 * further process. A test usually gets a client through lineClient(), sends it a call or an offer,
 * waits for events by their code and then looks at the rows written to the database.
 */
#include <Oxal_ClientTransport.h>
#include <Oxal_Frame.h>
#include <Oxal_Protocol.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_TableImage.h>
#include <Tavrion_DemoOffice.h>
#include <Tavrion_Dispatcher.h>
#include <Tavrion_TelsimPeer.h>
#include <Tavrion_TestOffice.h>

#include <Oxal_FbAttachment.h>
#include <Oxal_LangLib.h>

#include <QMutex>
#include <QNetworkInterface>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The stand-in telephony server as the program runs, against a real
// tavrion-server over the demo office, talked to as the client does.

namespace {

const QString &TelsimPassword = Telsim_TestPassword;
const QString &ControlKey = Telsim_TestControlKey;
const QString Cluster = OxalTelMessage::Cluster;

// Builds a request that waits for its reply. Only the Main service carries a version; for others
// it is empty.
TOxalRequest requestOf(const QString &service, const QString &function, const QCborArray &args)
{
    TOxalRequest request;
    request.kind = OxalCallKind::Wait;
    request.service = service;
    request.function = function;
    request.version = service == OxalService::Main ? OxalQueryServiceVersion : QString();
    request.args = args;
    return request;
}

// A workstation's telephony connection: its node, its subscriptions, and
// the events it heard.
class TTelClient
{
public:
    explicit TTelClient(const QString &node)
        : m_node(node)
    {
        // Set in the constructor, before any connection exists, so no event can arrive unheard.
        // The mutex guards the list shared with waitFor() and heard().
        m_transport.setMessageHandler([this](const TOxalMessage &message) {
            QMutexLocker lock(&m_mutex);
            m_heard.append(message);
        });
    }

    bool connectTo(quint16 port)
    {
        // Subscribes to the events of its own node and to those for all nodes; the closing > takes
        // any further parts of a subject. A refused subscription counts as a failed connection,
        // since the tests would then wait in vain.
        return m_transport.connectToServer(QStringLiteral("127.0.0.1"), port, 5000).ok()
               && !call(OxalService::Transport, OxalFunction::Subscribe,
                        {QStringLiteral("MSG.%1.TEL_%2.>").arg(Cluster, m_node), QStringLiteral("MSG.%1.TEL_ALL.>").arg(Cluster)})
                       .isError();
    }
    TOxalReply call(const QString &service, const QString &function, const QCborArray &args)
    {
        return m_transport.call(requestOf(service, function, args), 10000);
    }
    void setSession(const QString &session) { m_transport.setSession(session); }
    void send(const QString &kind, const QCborArray &values)
    {
        // Outgoing subjects carry the bare node, while the events a client hears have TEL_ before
        // it. The server relies on the four parts.
        m_transport.publish({QStringLiteral("MSG.%1.%2.%3").arg(Cluster, m_node, kind), values});
    }
    void announceLine(const QString &line, qint64 userId, const QString &userName)
    {
        // User ID and name must belong together, or the server does not take the line. The closing
        // 1 is the application ID, which comes back in the offers for this line.
        send(OxalTelMessage::Line, {81, line, userId, userName, QStringLiteral("PC-1"), QStringLiteral("127.0.0.1"), 1});
    }
    void dial(const QString &line, const QString &number, qint64 userId, int callType = 2, int timeOutSecs = 25)
    {
        // The server checks these values by position and type, so their order must stay. The
        // time-out matters for numbers that the scenario neither answers nor reports busy.
        send(OxalTelMessage::MakeCall, {userId, 0, timeOutSecs, false, line, number, QStringLiteral("PC-1"), QStringLiteral("Δοκιμή"), 0,
                                        QString(), QString(), QString(), QStringLiteral("demo"), callType, 1, m_node});
    }
    // The first event with `code` heard within `ms`, taken out of the list.
    std::optional<TOxalMessage> waitFor(int code, int ms = 60000)
    {
        // The list is searched at least once, even with no time to wait. A found event is removed,
        // so a second wait for the same code finds the next one; events with other codes stay for
        // later waits and for heard().
        QElapsedTimer clock;
        clock.start();
        do {
            {
                // The lock ends with this block. Held during the wait below, it would keep the
                // handler from adding the event waited for.
                QMutexLocker lock(&m_mutex);
                for (qsizetype i = 0; i < m_heard.size(); ++i)
                    if (m_heard.at(i).values.at(0).toInteger() == code)
                        return m_heard.takeAt(i);
            }
            // Runs the event loop while waiting, which a plain sleep would not.
            QTest::qWait(20);
        } while (clock.elapsed() < ms);
        return std::nullopt;
    }
    QList<TOxalMessage> heard()
    {
        // Returns a copy, made under the lock, of what no waitFor() has taken out yet.
        QMutexLocker lock(&m_mutex);
        return m_heard;
    }
    const QString &node() const { return m_node; }

private:
    QString m_node;
    TOxalClientTransport m_transport;
    QMutex m_mutex;
    QList<TOxalMessage> m_heard;
};

} // namespace

class TestTelsim : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs the slots in the order of their declaration, after initTestCase(). Rows written
    // by earlier tests are still there for the later ones.
    void initTestCase();
    void informationBeforeAnyLogin();
    void calls_data();
    void calls();
    void eventsReachTheirNodesOnly();
    void controlWithoutItsKeyIsRefused_data();
    void controlWithoutItsKeyIsRefused();
    void controlIsRefusedOffLoopback();
    void answeredOfferWritesAnIncomingRow();
    void offerFromTheCommandLine();
    void queriesGoOnUnderTheClientsToken();
    void unknownUserAnnouncesNoLine();
    void malformedInputIsDroppedAndTheRestServed();
    void serviceUserMayNotChangePersons();
    void aNewPeerAnnouncesItselfWithANewNode();
    void callsAreRecordedAfterTheServerRestarts();
    void killingThePeerLeavesTheServerServing();

private:
    QString demoSession(TOxalClientTransport &station, const QString &node);
    std::unique_ptr<TTelClient> lineClient(const QString &node, const QString &line);

    TTestOffice m_office;
    QTemporaryDir m_dir;
    QString m_scenario;
    // Declared after the office and the directory, so it is destroyed before them.
    TTelsimProcess m_peer;
    qint64 m_demoId = 0;
    QString m_demoName;
};

void TestTelsim::initTestCase()
{
    // The order matters: the peer logs in while it starts, so the office must run and the service
    // user have its password first. The scenario file must be written by then too.
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    QString error;
    QVERIFY2(Tavrion_SetDemoTelephonyPassword(m_office.attachAsOwner(), TelsimPassword, &error), qPrintable(error));
    const TOxalTableImage demo = m_office.query(QStringLiteral("select USR_ID, USR_NAME from T_USERS where USR_DIAKR = ?"),
                                                {Uni_UpperCase(u"demo")});
    // The announcements need this user's ID and name, so there must be exactly one match.
    QCOMPARE(demo.rows.size(), 1);
    m_demoId = demo.rows.first().at(0).toLongLong();
    m_demoName = demo.rows.first().at(1).toString();
    m_scenario = m_dir.filePath(QStringLiteral("calls.ini"));
    QFile scenario(m_scenario);
    QVERIFY(scenario.open(QIODevice::WriteOnly));
    // The short times keep the tests quick: an answered call lasts about 0.2 + 0.3 seconds.
    // 6945778812 has no rule on purpose and rings until a time-out or a cancel.
    scenario.write("[answered]\nPattern=2104172290\nOutcome=Answer\nAfterSecs=0.2\nTalkSecs=0.3\nName=Παπαδόπουλος\n"
                   "[busy]\nPattern=6932118844\nOutcome=Busy\nAfterSecs=0.2\n");
    // The peer is another process and sees only what has left this buffer.
    scenario.close();
    QVERIFY2(m_peer.start(m_office.port(), m_scenario), qPrintable(m_peer.errors()));
}

// The user "demo" logged in on `station`, a connection to tavrion-server
// that keeps the session while it stays; the session's token.
QString TestTelsim::demoSession(TOxalClientTransport &station, const QString &node)
{
    // An empty token tells the caller that no connection was made.
    if (!station.connectToServer(m_office.host(), m_office.port(), 5000).ok())
        return {};
    const TOxalReply login = station.call(
        requestOf(OxalService::Advf, OxalFunction::Login,
                  {node, QStringLiteral("127.0.0.1"), QStringLiteral("PC-1"), QStringLiteral("VELL"),
                   QStringLiteral("1.0"), Uni_UpperCase(u"demo"), Uni_UpperCase(TTestOffice::demoPassword()), 1}),
        10000);
    // The connection keeps the token for its own calls, and the caller may set it on another
    // connection as well.
    station.setSession(login.session);
    return login.session;
}

// A client whose line the peer has taken: the offer that reaches it shows so.
std::unique_ptr<TTelClient> TestTelsim::lineClient(const QString &node, const QString &line)
{
    auto client = std::make_unique<TTelClient>(node);
    if (!client->connectTo(m_peer.port()))
        return nullptr;
    // A message has no reply, so nothing tells when the line is taken. The loop below offers a
    // call until one is accepted, at most 100 times with 20 ms between the attempts.
    client->announceLine(line, m_demoId, m_demoName);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Waiting for the offer also removes it from the list, so the test starts without a
        // leftover CallOffered. Null is returned when the line was never taken or the event did
        // not come.
        if (!client->call(OxalService::Telsim, OxalFunction::OfferCall, {ControlKey, line, QStringLiteral("0"), 1}).isError())
            return client->waitFor(OxalTelEvent::CallOffered) ? std::move(client) : nullptr;
        QTest::qWait(20);
    }
    return nullptr;
}

void TestTelsim::informationBeforeAnyLogin()
{
    TTelClient client(QStringLiteral("AAAA000001"));
    // No session is set on this client: the answer must not depend on a login.
    QVERIFY(client.connectTo(m_peer.port()));
    const TOxalReply info = client.call(OxalService::Advf, OxalFunction::ServerInfo, {1, 10101});
    QVERIFY2(!info.isError(), qPrintable(info.error));
    const QString lines = info.value.toString();
    const QString node = Oxal_LineValue(lines, QStringLiteral("AS_NODEID")).value_or(QString());
    // Ten upper-case hex digits, the form Telsim_NewNodeId() makes.
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9A-F]{10}$")).match(node).hasMatch(), qPrintable(node));
    QVERIFY(Oxal_ParseLinesDate(Oxal_LineValue(lines, QStringLiteral("AS_BUILDDATE")).value_or(QString())).isValid());
    QVERIFY(!Oxal_LineValue(lines, QStringLiteral("AS_BUILDSTR")).value_or(QString()).isEmpty());
    // the database is the one of tavrion-server's own answer
    TOxalClientTransport server;
    // A second connection goes straight to tavrion-server, so that both answers can be compared
    // line by line.
    QVERIFY(server.connectToServer(m_office.host(), m_office.port(), 5000).ok());
    const QString own = server.call(requestOf(OxalService::Advf, OxalFunction::ServerInfo, {1, 10101}), 10000).value.toString();
    for (const char *name : {"AS_SQLHOST", "AS_SQLPORT", "AS_SQLFILE"})
        QCOMPARE(Oxal_LineValue(lines, QString::fromLatin1(name)), Oxal_LineValue(own, QString::fromLatin1(name)));
    // The comparison above would also hold if both lines were missing; this one ties the value to
    // the office's real file.
    QCOMPARE(Oxal_LineValue(lines, QStringLiteral("AS_SQLFILE")).value_or(QString()), m_office.databasePath());
}

void TestTelsim::calls_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("callType");
    QTest::addColumn<int>("timeOutSecs");
    // Result 0 stands for an answered call. historyBit is the bit that the record must show for
    // this ending, and the last two columns are the phone record and person stored for the number.
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("historyBit");
    QTest::addColumn<qint64>("phoneRecord");
    QTest::addColumn<qint64>("person");
    QTest::newRow("answered") << "2104172290" << false << 2 << 25 << 0 << 0x100 << qint64(1) << qint64(3);
    QTest::newRow("busy") << "6932118844" << false << 2 << 25 << OxalTelEvent::ResultNotAnswered << 0x40 << qint64(2) << qint64(3);
    // The scenario sets no time-out, so the caller's one second ends the call.
    QTest::newRow("unanswered at the caller's time-out") << "6945778812" << false << 2 << 1 << OxalTelEvent::ResultNotAnswered
                                                         << 0x20 << qint64(3) << qint64(7);
    // With 25 seconds to ring, a CallFailed that carries the cancelled result must stem from the
    // cancel. Call type 4 checks that the type reaches both event and record.
    QTest::newRow("cancelled while ringing, successive") << "6945778812" << true << 4 << 25 << OxalTelEvent::ResultCancelled << 0x20
                                                         << qint64(3) << qint64(7);
}

void TestTelsim::calls()
{
    QFETCH(QString, number);
    QFETCH(bool, cancel);
    QFETCH(int, callType);
    QFETCH(int, timeOutSecs);
    QFETCH(int, result);
    QFETCH(int, historyBit);
    QFETCH(qint64, phoneRecord);
    QFETCH(qint64, person);
    const QString line = QStringLiteral("201");
    const std::unique_ptr<TTelClient> client = lineClient(QStringLiteral("BBBB000001"), line);
    QVERIFY(client);
    client->dial(line, number, m_demoId, callType, timeOutSecs);
    const std::optional<TOxalMessage> placed = client->waitFor(OxalTelEvent::CallPlaced);
    QVERIFY(placed);
    // The event's subject has the node with TEL_ before it, one of the two subjects the client
    // subscribed to.
    QCOMPARE(placed->subject, QStringLiteral("MSG.PELT_CLUSTER.TEL_BBBB000001.CALL"));
    QCOMPARE(placed->values.at(1).toInteger(), callType);
    QVERIFY(placed->values.at(2).toInteger() > 0);
    if (cancel) {
        // Lets the call ring for a while: the recorded duration must exceed a tenth of a second
        // further down.
        QTest::qWait(200);
        client->send(OxalTelMessage::CancelCall, {line});
    }
    // An answered call brings CallConnected, every other ending CallFailed with the result in its
    // second value.
    if (result == 0) {
        const std::optional<TOxalMessage> connected = client->waitFor(OxalTelEvent::CallConnected);
        QVERIFY(connected);
        QCOMPARE(connected->values.at(3).toInteger(), person);
        // The name comes from the matching scenario section.
        QCOMPARE(connected->values.at(4).toString(), QStringLiteral("Παπαδόπουλος"));
    } else {
        const std::optional<TOxalMessage> failed = client->waitFor(OxalTelEvent::CallFailed);
        QVERIFY(failed);
        QCOMPARE(failed->values.at(1).toInteger(), result);
    }
    // Awaited before the query, because this event tells that the record has been written.
    const std::optional<TOxalMessage> changed = client->waitFor(OxalTelEvent::CallRecordChanged);
    QVERIFY(changed);
    QCOMPARE(changed->values.at(1).toInteger(), person);
    QCOMPARE(changed->values.at(2).toInteger(), phoneRecord);
    // Other rows and tests dial the same numbers, so the newest call is put first and only that
    // one is checked. Multiplying by 86400 turns parts of a day into seconds: 0.5 seconds are
    // stored as about 0.0000058.
    const TOxalTableImage rows = m_office.query(
        QStringLiteral("select TCD_TEL, TCD_RESULT, TCD_HISTORY, TCD_INOUT, TCD_CALL_KIND, TCD_USER, NCA_TEL, NCA_SYNALL, NCA_LINE, "
                       "TCD_DURATION * 86400, TCD_DURATION_CONN * 86400 from T_NEW_CALLS join T_COLL_TELCALLS_DONE on TCD_ID = NCA_TCD where NCA_NUMBER = ? order by NCA_ID desc"),
        {number});
    QVERIFY(!rows.rows.isEmpty());
    const QList<QVariant> &row = rows.rows.first();
    QCOMPARE(row.at(0).toLongLong(), phoneRecord);
    QCOMPARE(row.at(1).toInt(), result);
    QVERIFY2(row.at(2).toInt() & historyBit, qPrintable(QString::number(row.at(2).toInt(), 16)));
    // This bit is expected whatever the ending.
    QVERIFY(row.at(2).toInt() & 0x4000);
    // Checked in both directions: the bit must be missing when the call was not answered.
    QCOMPARE(bool(row.at(2).toInt() & 0x100), result == 0);
    // 2 marks a dialled call; the test of the incoming call expects 1 here.
    QCOMPARE(row.at(3).toInt(), 2);
    QCOMPARE(row.at(4).toInt(), callType);
    QCOMPARE(row.at(5).toLongLong(), m_demoId);
    QCOMPARE(row.at(6).toLongLong(), phoneRecord);
    QCOMPARE(row.at(7).toLongLong(), person);
    QCOMPARE(row.at(8).toString(), line);
    // durations are kept as parts of a day: here between a tenth of a second and a minute
    QVERIFY2(row.at(9).toDouble() > 0.1 && row.at(9).toDouble() < 60, qPrintable(row.at(9).toString()));
    // Only an answered call has connected time, here about 0.3 seconds of talk.
    QCOMPARE(row.at(10).toDouble() > 0.1, result == 0);
    // The whole duration includes the ringing, so it must be the longer one: about 0.5 against 0.3
    // seconds for the answered call.
    QVERIFY(row.at(10).toDouble() < row.at(9).toDouble());
}

void TestTelsim::eventsReachTheirNodesOnly()
{
    // Two nodes with a line each; what concerns one line must not reach the other client.
    const std::unique_ptr<TTelClient> a = lineClient(QStringLiteral("CCCC00000A"), QStringLiteral("301"));
    const std::unique_ptr<TTelClient> b = lineClient(QStringLiteral("CCCC00000B"), QStringLiteral("302"));
    QVERIFY(a && b);
    a->dial(QStringLiteral("301"), QStringLiteral("6932118844"), m_demoId);
    QVERIFY(a->waitFor(OxalTelEvent::CallFailed));
    // Client a asks for the offer but names b's line, so the event has to follow the line and not
    // the connection that asked.
    const TOxalReply offered = a->call(OxalService::Telsim, OxalFunction::OfferCall,
                                       {ControlKey, QStringLiteral("302"), QStringLiteral("2104119000"), 1});
    QVERIFY2(!offered.isError(), qPrintable(offered.error));
    const std::optional<TOxalMessage> offer = b->waitFor(OxalTelEvent::CallOffered);
    QVERIFY(offer);
    QCOMPARE(offer->values.at(1).toString(), QStringLiteral("2104119000"));
    QCOMPARE(offer->values.at(2).toInteger(), 4); // its phone record
    QCOMPARE(offer->values.at(3).toInteger(), 8); // and person
    QCOMPARE(offer->values.at(6).toInteger(), 1);
    QCOMPARE(offer->values.at(7).toInteger(), 1); // the application ID the line announced
    // The order goes out under TEL_ALL, which both clients subscribed to.
    QVERIFY(!a->call(OxalService::Telsim, OxalFunction::DisconnectAll, {ControlKey}).isError());
    const std::optional<TOxalMessage> orderA = a->waitFor(OxalTelEvent::Disconnect);
    const std::optional<TOxalMessage> orderB = b->waitFor(OxalTelEvent::Disconnect);
    QVERIFY(orderA && orderB);
    QCOMPARE(orderA->subject, QStringLiteral("MSG.PELT_CLUSTER.TEL_ALL.ORDER"));
    // The order was the last thing published and has arrived, so stray events from before it would
    // be in the lists by now.
    for (const TOxalMessage &message : b->heard())
        QVERIFY2(!message.subject.contains(a->node()), qPrintable(message.subject));
    // The offer that lineClient() caused was taken out there, so one found here would be b's.
    for (const TOxalMessage &message : a->heard())
        QVERIFY2(message.values.at(0).toInteger() != OxalTelEvent::CallOffered, qPrintable(message.subject));
}

void TestTelsim::controlWithoutItsKeyIsRefused_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QCborArray>("args");
    QTest::newRow("offer without a key") << OxalFunction::OfferCall << QCborArray{QString(), QStringLiteral("401"), QStringLiteral("1"), 1};
    QTest::newRow("offer with a wrong key") << OxalFunction::OfferCall << QCborArray{QStringLiteral("guess"), QStringLiteral("401"), QStringLiteral("1"), 1};
    // The right key with one character more: a matching beginning must not be enough.
    QTest::newRow("order with a wrong key") << OxalFunction::DisconnectAll << QCborArray{ControlKey + QLatin1Char('x')};
    // A wrong type must lead to an error reply too, not to a converted key.
    QTest::newRow("order with the key as a number") << OxalFunction::DisconnectAll << QCborArray{7};
}

void TestTelsim::controlWithoutItsKeyIsRefused()
{
    QFETCH(QString, function);
    QFETCH(QCborArray, args);
    // The line is announced first with the right key, so a refusal below cannot come from an
    // unknown line.
    const std::unique_ptr<TTelClient> client = lineClient(QStringLiteral("DDDD000001"), QStringLiteral("401"));
    QVERIFY(client);
    QVERIFY(client->call(OxalService::Telsim, function, args).isError());
    // Nothing is expected, so there is no event to wait for; the pause gives a wrongly sent one
    // time to arrive. The list must then be empty, as lineClient() removed its own offer.
    QTest::qWait(300);
    for (const TOxalMessage &message : client->heard())
        QFAIL(qPrintable(message.subject));
}

void TestTelsim::controlIsRefusedOffLoopback()
{
    QString outside;
    // The last IPv4 address that is not loopback is kept; any of them would do.
    for (const QHostAddress &address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            outside = address.toString();
    if (outside.isEmpty())
        QSKIP("this machine has no address besides loopback");
    // A peer of its own that listens on all addresses, so that the same process can be reached
    // from both sides.
    TTelsimProcess open;
    QVERIFY2(open.start(m_office.port(), m_scenario, {QStringLiteral("--listen"), QStringLiteral("0.0.0.0")}), qPrintable(open.errors()));
    TOxalClientTransport far;
    QVERIFY(far.connectToServer(outside, open.port(), 5000).ok());
    // The key is the right one, so only the address can be the reason for the refusal.
    const TOxalReply refused = far.call(requestOf(OxalService::Telsim, OxalFunction::DisconnectAll, {ControlKey}), 10000);
    QCOMPARE(refused.error, QStringLiteral("control refused"));
    TOxalClientTransport near;
    QVERIFY(near.connectToServer(QStringLiteral("127.0.0.1"), open.port(), 5000).ok());
    // The same request over loopback is the counter-check: it shows that key and function were
    // good.
    const TOxalReply taken = near.call(requestOf(OxalService::Telsim, OxalFunction::DisconnectAll, {ControlKey}), 10000);
    QVERIFY2(!taken.isError(), qPrintable(taken.error));
}

void TestTelsim::answeredOfferWritesAnIncomingRow()
{
    const std::unique_ptr<TTelClient> client = lineClient(QStringLiteral("EEEE000001"), QStringLiteral("501"));
    QVERIFY(client);
    // Kind 2 is an offer already answered, which leaves a call record without any further step by
    // the client.
    QVERIFY(!client->call(OxalService::Telsim, OxalFunction::OfferCall, {ControlKey, QStringLiteral("501"), QStringLiteral("6945778812"), 2}).isError());
    const std::optional<TOxalMessage> offer = client->waitFor(OxalTelEvent::CallOffered);
    QVERIFY(offer);
    QCOMPARE(offer->values.at(6).toInteger(), 2);
    QVERIFY(client->waitFor(OxalTelEvent::CallRecordChanged));
    const TOxalTableImage rows = m_office.query(QStringLiteral(
        "select TCD_INOUT, TCD_TEL, TCD_RESULT from T_COLL_TELCALLS_DONE where TCD_ID = (select max(NCA_TCD) from T_NEW_CALLS where NCA_LINE = '501')"));
    QCOMPARE(rows.rows.size(), 1);
    // Incoming, phone record 3, answered.
    QCOMPARE(rows.rows.first(), (QList<QVariant>{1, 3, 0}));
}

// What the demo's instructions run beside the client.
void TestTelsim::offerFromTheCommandLine()
{
    const std::unique_ptr<TTelClient> client = lineClient(QStringLiteral("EEEE000002"), QStringLiteral("502"));
    QVERIFY(client);
    QProcess offer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program takes the control key from its environment and has no option for it.
    environment.insert(QStringLiteral("TAVRION_TELSIM_CONTROL"), ControlKey);
    offer.setProcessEnvironment(environment);
    offer.start(QStringLiteral(TELSIM_PROGRAM), {QStringLiteral("--offer"), QStringLiteral("2104119000"), QStringLiteral("--port"),
                                                 QString::number(m_peer.port()), QStringLiteral("--line"), QStringLiteral("502")});
    QVERIFY(offer.waitForFinished(60000));
    // Exit code 0 means that the running peer accepted the offer.
    QCOMPARE(offer.exitCode(), 0);
    const std::optional<TOxalMessage> offered = client->waitFor(OxalTelEvent::CallOffered);
    QVERIFY(offered);
    QCOMPARE(offered->values.at(1).toString(), QStringLiteral("2104119000"));
    // A line nobody announced is refused with the reason.
    offer.start(QStringLiteral(TELSIM_PROGRAM), {QStringLiteral("--offer"), QStringLiteral("2104119000"), QStringLiteral("--port"),
                                                 QString::number(m_peer.port()), QStringLiteral("--line"), QStringLiteral("599")});
    QVERIFY(offer.waitForFinished(60000));
    QCOMPARE(offer.exitCode(), 1);
    // The reason comes from the peer's reply and must get through to the user's terminal.
    QVERIFY(offer.readAllStandardError().contains("no client announced that line"));
}

void TestTelsim::queriesGoOnUnderTheClientsToken()
{
    TTelClient client(QStringLiteral("FFFF000001"));
    QVERIFY(client.connectTo(m_peer.port()));
    const QCborArray warmUp{QStringLiteral("select first 10 * from T_NEW_CALLS order by NCA_ID"), Oxal_ParamsToCbor({})};
    // Without a session tavrion-server itself refuses, and its error text must come back unchanged
    // through the peer.
    const TOxalReply refused = client.call(OxalService::Main, OxalFunction::QueryOpen, warmUp);
    QCOMPARE(refused.error, TavrionNotLoggedIn);
    // Has to live until the end of the test: the session lasts only while this connection stays.
    TOxalClientTransport station;
    // The token was issued on a direct connection and is now used through the peer, so the query
    // runs with the rights of "demo" and not with those of the service user.
    client.setSession(demoSession(station, QStringLiteral("0A1B2C3D01")));
    const TOxalReply answered = client.call(OxalService::Main, OxalFunction::QueryOpen, warmUp);
    QVERIFY2(!answered.isError(), qPrintable(answered.error));
    QList<TOxalTableImage> images;
    QVERIFY(Oxal_ReplyImages(answered, images));
    QCOMPARE(images.size(), 1);
    QVERIFY(!images.first().rows.isEmpty());
    QVERIFY(images.first().fieldIndex(QStringLiteral("NCA_NUMBER")) >= 0);
    // the user's own rights hold there: a demo user may not write the calls
    const TOxalReply write = client.call(OxalService::Main, OxalFunction::QueryExecute,
                                         {QStringLiteral("delete from T_NEW_CALLS"), Oxal_ParamsToCbor({})});
    QVERIFY(write.isError());
}

void TestTelsim::unknownUserAnnouncesNoLine()
{
    TTelClient client(QStringLiteral("ABAB000001"));
    QVERIFY(client.connectTo(m_peer.port()));
    // The ID exists but the name is not that user's, so the pair must be refused.
    client.announceLine(QStringLiteral("601"), m_demoId, QStringLiteral("Κάποιος άλλος"));
    client.dial(QStringLiteral("601"), QStringLiteral("6932118844"), m_demoId);
    // A short wait, since the event must not come; the default of a minute would be lost on each
    // run.
    QVERIFY(!client.waitFor(OxalTelEvent::CallPlaced, 800));
    // The control key is right, so the error shows that the line was never taken.
    QVERIFY(client.call(OxalService::Telsim, OxalFunction::OfferCall, {ControlKey, QStringLiteral("601"), QStringLiteral("1"), 1}).isError());
}

void TestTelsim::malformedInputIsDroppedAndTheRestServed()
{
    const std::unique_ptr<TTelClient> client = lineClient(QStringLiteral("ACAC000001"), QStringLiteral("701"));
    QVERIFY(client);
    // the time-out as a text: dropped
    client->send(OxalTelMessage::MakeCall, {m_demoId, 0, QStringLiteral("25"), false, QStringLiteral("701"), QStringLiteral("6932118844"),
                                            QStringLiteral("PC-1"), QString(), 0, QString(), QString(), QString(), QString(), 2, 1,
                                            client->node()});
    // The third value must be a number, so the whole message is dropped and no call starts.
    QVERIFY(!client->waitFor(OxalTelEvent::CallPlaced, 500));
    // requests are checked against the protocol table too
    QVERIFY(client->call(OxalService::Advf, OxalFunction::ServerInfo, {QStringLiteral("1"), 10101}).isError());
    // Not in the function table: the client must still get an error reply and not wait for its
    // time-out.
    QVERIFY(client->call(OxalService::Advf, QStringLiteral("NO_SUCH_FUNCTION"), {}).isError());
    // a connection that sends garbage is closed, the others go on
    QTcpSocket garbage;
    garbage.connectToHost(QStringLiteral("127.0.0.1"), m_peer.port());
    QVERIFY(garbage.waitForConnected(60000));
    garbage.write(QByteArray::fromHex("00000003ff0102"));
    // waitForDisconnected() also returns false when the socket is closed already, which the second
    // test covers.
    QVERIFY(garbage.waitForDisconnected(60000) || garbage.state() == QAbstractSocket::UnconnectedState);
    // The same line, with correct values this time: neither the dropped message nor the closed
    // connection may have cost the client its line.
    client->dial(QStringLiteral("701"), QStringLiteral("6932118844"), m_demoId);
    QVERIFY(client->waitFor(OxalTelEvent::CallPlaced));
    QVERIFY(client->waitFor(OxalTelEvent::CallFailed));
    QCOMPARE(m_peer.process().state(), QProcess::Running);
}

void TestTelsim::serviceUserMayNotChangePersons()
{
    TOxalClientTransport service;
    QVERIFY(service.connectToServer(m_office.host(), m_office.port(), 5000).ok());
    const TOxalReply login = service.call(
        requestOf(OxalService::Advf, OxalFunction::Login,
                  {QStringLiteral("0B1B2C3D4E"), QStringLiteral("127.0.0.1"), QStringLiteral("tavrion-telsim"), QStringLiteral("TELSIM"),
                   QStringLiteral("1.0"), Uni_UpperCase(u"telsim"), Uni_UpperCase(TelsimPassword), 1}),
        10000);
    // A login that worked returns a positive value; without this check the refusals below could
    // come from a missing session.
    QVERIFY2(login.value.toInteger() > 0, qPrintable(login.error));
    service.setSession(login.session);
    // Sets the name to itself, so the demo data would stay as they are even if the update went
    // through.
    const TOxalReply update = service.call(requestOf(OxalService::Main, OxalFunction::QueryExecute,
                                                     {QStringLiteral("update T_SYNALL set SY_LNAME = SY_LNAME where SY_ID = 3"),
                                                      Oxal_ParamsToCbor({})}),
                                           10000);
    QVERIFY(update.isError());
    // The peer writes call records, but its user must not be able to remove them.
    const TOxalReply remove = service.call(requestOf(OxalService::Main, OxalFunction::QueryExecute,
                                                     {QStringLiteral("delete from T_COLL_TELCALLS_DONE"), Oxal_ParamsToCbor({})}),
                                           10000);
    QVERIFY(remove.isError());
}

void TestTelsim::aNewPeerAnnouncesItselfWithANewNode()
{
    TOxalClientTransport watcher;
    QMutex mutex;
    QList<TOxalMessage> notices;
    watcher.setMessageHandler([&](const TOxalMessage &message) {
        QMutexLocker lock(&mutex);
        notices.append(message);
    });
    // The watcher logs in and subscribes before the second peer starts; an announcement sent
    // earlier would be missed.
    QVERIFY(!demoSession(watcher, QStringLiteral("0A1B2C3D02")).isEmpty());
    QVERIFY(!watcher.call(requestOf(OxalService::Transport, OxalFunction::Subscribe, {QStringLiteral("MSG.VELL_CLUSTER.>")}), 10000).isError());
    TTelsimProcess second;
    QVERIFY2(second.start(m_office.port(), m_scenario), qPrintable(second.errors()));
    // The lambda is called anew at each poll and takes the lock only for its search, so the
    // handler can add notices in between. The outer parentheses keep its commas from splitting the
    // macro's arguments.
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
        QMutexLocker lock(&mutex);
        return std::any_of(notices.cbegin(), notices.cend(), [](const TOxalMessage &message) {
            return message.subject.endsWith(QLatin1String(".NEED_UPD")) && message.values.at(0).toInteger() == 999;
        });
    })(), 60000);
    TTelClient first(QStringLiteral("ADAD000001"));
    TTelClient other(QStringLiteral("ADAD000002"));
    QVERIFY(first.connectTo(m_peer.port()) && other.connectTo(second.port()));
    const auto nodeOf = [](TTelClient &client) {
        return Oxal_LineValue(client.call(OxalService::Advf, OxalFunction::ServerInfo, {1, 10101}).value.toString(),
                              QStringLiteral("AS_NODEID"));
    };
    // The values are optional: had neither peer named a node, they would be equal and the check
    // would fail.
    QVERIFY(nodeOf(first) != nodeOf(other));
}

void TestTelsim::callsAreRecordedAfterTheServerRestarts()
{
    // The office stops and starts while m_peer keeps running, so the peer has to get over the loss
    // of its connection and session by itself.
    m_office.stop();
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    const std::unique_ptr<TTelClient> client = lineClient(QStringLiteral("AFAF000001"), QStringLiteral("801"));
    QVERIFY(client);
    client->dial(QStringLiteral("801"), QStringLiteral("6932118844"), m_demoId);
    QVERIFY(client->waitFor(OxalTelEvent::CallFailed));
    QVERIFY(client->waitFor(OxalTelEvent::CallRecordChanged));
    QCOMPARE(m_office.query(QStringLiteral("select count(*) from T_NEW_CALLS where NCA_LINE = '801'")).rows.first().first().toInt(), 1);
}

void TestTelsim::killingThePeerLeavesTheServerServing()
{
    TTelsimProcess doomed;
    QVERIFY2(doomed.start(m_office.port(), m_scenario), qPrintable(doomed.errors()));
    TTelClient client(QStringLiteral("AEAE000001"));
    QVERIFY(client.connectTo(doomed.port()));
    // Unlike terminate() below, this leaves the process no chance to log out or close its
    // connections.
    doomed.process().kill();
    QVERIFY(doomed.process().waitForFinished(60000));
    TOxalClientTransport station;
    // A new login and a query show that tavrion-server still takes connections and reads the
    // database.
    QVERIFY(!demoSession(station, QStringLiteral("0A1B2C3D03")).isEmpty());
    const TOxalReply rows = station.call(requestOf(OxalService::Main, OxalFunction::QueryOpen,
                                                   {QStringLiteral("select count(*) from T_NEW_CALLS"), Oxal_ParamsToCbor({})}),
                                         10000);
    QVERIFY2(!rows.isError(), qPrintable(rows.error));
    // and the peer that is left still serves
    TTelClient still(QStringLiteral("AEAE000002"));
    QVERIFY(still.connectTo(m_peer.port()));
    QVERIFY(!still.call(OxalService::Advf, OxalFunction::ServerInfo, {1, 10101}).isError());
    // SIGTERM ends a peer cleanly
    TTelsimProcess ended;
    QVERIFY2(ended.start(m_office.port(), m_scenario), qPrintable(ended.errors()));
    // Sends SIGTERM on Unix, which the program turns into a normal end of its event loop.
    ended.process().terminate();
    QVERIFY(ended.process().waitForFinished(60000));
    // Dying from the signal would give CrashExit; a normal exit with code 0 shows that main()
    // returned.
    QCOMPARE(ended.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(ended.process().exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestTelsim)
#include "tst_Telsim.moc"
