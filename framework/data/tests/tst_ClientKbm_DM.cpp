/*
 * Checks how a workstation's data module connects, logs in, reads the server information,
 * exchanges notices and reacts to a broken connection. A test builds a TTestClient, calls
 * Apply_Settings_and_LowLevelConnect(), which gives the client its node ID, and then usually
 * Try_Login() before it sends requests. The server side is either a TTestOffice, whose database is
 * queried to see what was really stored, or a TScriptedPeer that returns chosen replies. Messages
 * meant for the user end up in a shared recorder, where the tests queue the button to press and
 * compare text, kind and captions. Notices arrive through TheTransportMessage() and are collected
 * under a mutex until a test waits for them.
 */
#include "ScriptedPeer.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_ClientTexts.h>
#include <Oxal_DateTime.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Protocol.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_TableImage.h>
#include <Tavrion_TestOffice.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

namespace {

// The product's data module as far as these tests need it: its subscriptions,
// and the messages it receives kept for the test to read.
class TTestClientDM : public TOxal_ClientKbm_DM
{
public:
    TTestClientDM(TOxal_ApplInfo &info, TOxal_UserInfo &user) : TOxal_ClientKbm_DM(info, user) {}
    // Disconnects here and not in a later base destructor: once this body ends, the mutex and the
    // list are destroyed and a call of TheTransportMessage() would no longer reach this class.
    ~TTestClientDM() override { DoDisconnect(); }

    // Reads the global cluster name at the moment of subscribing, so the name has to be set before
    // a client connects.
    void Apply_Appl_Subscriptions() override { Subscribe_ClusterMessages(Oxal_ClusterName); }

    // Waits until `atLeast` messages are stored or the time is up, then returns the whole list in
    // both cases. The result can therefore be shorter than asked for, and callers must check its
    // size or read it with value(0), which yields an empty message instead of going out of range.
    QList<TOxalMessage> received(int atLeast, int timeoutMs)
    {
        // One deadline covers the whole call. A plain timeout inside the loop would start anew
        // with each arriving message.
        QDeadlineTimer deadline(timeoutMs);
        QMutexLocker lock(&m_mutex);
        // wait() releases the mutex while it sleeps, so that TheTransportMessage() can append. The
        // size is tested again after each wake-up, because one message may not be enough; wait()
        // returns false at the deadline and ends the loop.
        while (m_received.size() < atLeast && m_arrived.wait(&m_mutex, deadline)) {
        }
        // The copy is taken while the lock is still held, so the caller's list does not change
        // when further messages arrive.
        return m_received;
    }
    // Used between rounds, so that received(1, ...) waits for a new message and value(0) is not
    // one left from the round before.
    void forgetReceived()
    {
        QMutexLocker lock(&m_mutex);
        m_received.clear();
    }

protected:
    // Does not pass the message on to the base class: it is kept for the test and goes no further.
    void TheTransportMessage(const TOxalMessage &message) override
    {
        QMutexLocker lock(&m_mutex);
        m_received.append(message);
        m_arrived.wakeAll();
    }

private:
    QMutex m_mutex;
    QWaitCondition m_arrived;
    QList<TOxalMessage> m_received;
};

// One workstation: its application information, its user and its module.
struct TTestClient
{
    // The module is constructed before these settings are filled in. That works because it is
    // given references to `info` and `user`; the values have to be in place by the time a test
    // connects.
    explicit TTestClient(quint16 port)
        : dm(info, user)
    {
        info.HostName = QStringLiteral("127.0.0.1");
        info.Port = port;
        info.IP = QStringLiteral("10.0.0.7");
        info.PCName = QStringLiteral("PC-07");
        info.LockApplIDStr = QStringLiteral("VARESHv4_CLIENT");
        info.BuildStr = QStringLiteral("2026.12");
        info.Appl_Kind = 10101;
        info.Appl_Level = 600;
    }

    // The order of the members matters: `dm` is built from `info` and `user`, so they must be
    // declared before it. They are then also destroyed after it, and still exist while its
    // destructor disconnects.
    TOxal_ApplInfo info;
    TOxal_UserInfo user;
    TTestClientDM dm;
};

// Milliseconds to wait before accepting that no further message comes. A passing check spends the
// full time, since the message it waits for must not arrive; noticeReachesTheOtherClientOnly does
// so four times, about 1.2 seconds.
constexpr int Quiet = 300;

// The subject carries the sender's node: for node 0A1B2C3D4E it is
// MSG.VELL_CLUSTER.0A1B2C3D4E.NEED_UPD. A client's first subscription names its own node in the
// same place. The cluster name is written out here and must match the one set in initTestCase().
TOxalMessage notice(const QString &node, qint64 record)
{
    return {QStringLiteral("MSG.VELL_CLUSTER.%1.NEED_UPD").arg(node), {9, record, 0}};
}

} // namespace

class TestClientKbmDM : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void rightUserLogsInWithOneLoginRow();
    void wrongPassword_data();
    void wrongPassword();
    void expiredAccountIsRefused();
    void reloginKeepsTheNode();
    void connectWhileConnectedKeepsTheNode();
    void serverInformationFillsTheFields();
    void serverInformationWithoutClock();
    void serverInformationWithBadNumber();
    void serverInformationWithBadDate();
    void failedLoginNeverGivesAUser_data();
    void failedLoginNeverGivesAUser();
    void refusedConnectionShowsHostAndPort();
    void unknownHostShowsTheHost();
    void noticeReachesTheOtherClientOnly();
    void lostConnectionIsReported();
    void lostConnectionBeforeLoginIsQuiet();
    void failureAfterStartUpRetriesWithANewNode();
    void failureAfterStartUpCancelEnds();
    void failureDuringStartUpEnds();

private:
    // One server serves the whole run, so users and login rows outlive a single test. Tests that
    // stop the server start one of their own.
    TTestOffice m_server;
    // The ID that the server's database gave to "maria"; tests compare with it instead of assuming
    // a number.
    int m_mariaId = 0;
    TOxalMessageRecorder m_messages;
};

// Qt Test runs this once before the tests, and runs none of them if a check in here fails.
void TestClientKbmDM::initTestCase()
{
    Oxal_InitFrameworkTexts();
    // Has to precede the first connection, because Apply_Appl_Subscriptions() builds the
    // subscriptions from this name.
    Oxal_ClusterName = QStringLiteral("VELL_CLUSTER");
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_mariaId = m_server.addUser(QStringLiteral("maria"), QStringLiteral("κωδικός"));
    // The `false` is what sets this account apart from maria's: expiredAccountIsRefused() logs in
    // with the correct password and is still turned away.
    m_server.addUser(QStringLiteral("OLD1"), QStringLiteral("PASS"), false);
}

// Runs before each test and before each data row, which is why the tests can compare
// m_messages.count() with absolute numbers.
void TestClientKbmDM::init()
{
    m_messages.clear();
}

void TestClientKbmDM::rightUserLogsInWithOneLoginRow()
{
    TTestClient client(m_server.port());
    TOxal_ApplInfo &info = client.info;
    TTestClientDM &dm = client.dm;
    QVERIFY(dm.Apply_Settings_and_LowLevelConnect());
    QCOMPARE(info.NodeID.size(), 10);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{10}$")).match(info.NodeID).hasMatch());
    QVERIFY(dm.ClientDMTimer()->isActive());
    QCOMPARE(dm.ClientDMTimer()->interval(), 2000);
    // Typed in other letter cases: the login normalises both.
    const int user = dm.Try_Login(QStringLiteral("Maria"), QStringLiteral("ΚΩΔΙΚΌΣ"));
    QCOMPARE(user, m_mariaId);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(user));
    QCOMPARE(m_messages.count(), 0);
    // Reads the server's database directly, so the check concerns the stored row and not what the
    // client believes about its login.
    const TOxalTableImage rows = m_server.query(
        QStringLiteral("select LG_USERID, LG_STATION, LG_IPADDR, LG_APPLICATION, LG_APPLVERSION from T_LOGINS where LIN_NODEID = ?"),
        {info.NodeID});
    // QCOMPARE leaves the function on failure, so rows[0] below is not read from an empty list.
    QCOMPARE(rows.rows.size(), 1);
    // The address is the one the connection comes from, not the one the
    // workstation names for itself (10.0.0.7).
    QCOMPARE(rows.rows[0], (QList<QVariant>{qint64(m_mariaId), QStringLiteral("PC-07"), QStringLiteral("127.0.0.1"),
                                            QStringLiteral("VARESHv4_CLIENT"), QStringLiteral("2026.12")}));
    // Counts the login rows of every node. This holds because the test is the first slot and no
    // other client has logged in yet; the later tests restrict their count to one node.
    QCOMPARE(m_server.query(QStringLiteral("select count(*) from T_LOGINS")).rows[0][0].toInt(), 1);
}

// Buttons are numbered from 1 in the order of the captions: 1 is "Ά&κυρο" and gives LoginGiveUp, 2
// is "^&Ξανά" and gives LoginTryAgain. Enum values are cast to int because QFETCH needs exactly
// the type the column was declared with.
void TestClientKbmDM::wrongPassword_data()
{
    QTest::addColumn<bool>("mayRetry");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    const QString refused = QStringLiteral("Μη αποδεκτός συνδυασμός Διακριτικού/Κωδικού!");
    // The captions are compared as whole strings, including the "&" and "^" marks.
    const QStringList cancelOrRetry{QStringLiteral("Ά&κυρο"), QStringLiteral("^&Ξανά")};
    QTest::newRow("cancel") << true << 1 << int(TOxal_ClientKbm_DM::LoginGiveUp) << cancelOrRetry << refused
                            << int(mkInformation);
    QTest::newRow("retry") << true << 2 << int(TOxal_ClientKbm_DM::LoginTryAgain) << cancelOrRetry << refused
                           << int(mkInformation);
    // The caller's last try: no other is offered, and the box says the program ends.
    QTest::newRow("last try") << false << 1 << int(TOxal_ClientKbm_DM::LoginGiveUp)
                              << QStringList{QStringLiteral("Έξοδος")} << refused + OxalClientTexts::LastLoginTryText
                              << int(mkStop);
}

void TestClientKbmDM::wrongPassword()
{
    QFETCH(bool, mayRetry);
    QFETCH(int, button);
    QFETCH(int, result);
    QFETCH(QStringList, buttons);
    QFETCH(QString, text);
    QFETCH(int, kind);
    TTestClient client(m_server.port());
    TOxal_ApplInfo &info = client.info;
    TTestClientDM &dm = client.dm;
    QVERIFY(dm.Apply_Settings_and_LowLevelConnect());
    // The answer must be queued first, since Try_Login() raises the message and evaluates the
    // button before it returns.
    m_messages.queueAnswer(button);
    QCOMPARE(dm.Try_Login(QStringLiteral("ADMIN"), QStringLiteral("wrong"), mayRetry), result);
    QCOMPARE(m_messages.count(), 1);
    QCOMPARE(m_messages.last().text, text);
    QCOMPARE(m_messages.last().kind, kind);
    QCOMPARE(m_messages.last().buttons, buttons);
    QCOMPARE(m_messages.last().escButton, 0);
    // Both outcomes of a refused login share the int return value with real user IDs, so they must
    // lie outside the range that IsUserID() accepts.
    QVERIFY(!TOxal_ClientKbm_DM::IsUserID(result));
    // The refused node has no login row, and no session: nothing else is served.
    QCOMPARE(m_server.query(QStringLiteral("select count(*) from T_LOGINS where LIN_NODEID = ?"), {info.NodeID}).rows[0][0].toInt(), 0);
    // The refusal leaves the connection open. The request does reach the server and is turned down
    // there for want of a session, which a transport failure would not show.
    QCOMPARE(dm.Request(OxalService::Advf, OxalFunction::NewId, {QStringLiteral("GEN_USER_ID"), 1}).error,
             QStringLiteral("not logged in"));
}

void TestClientKbmDM::expiredAccountIsRefused()
{
    TTestClient client(m_server.port());
    TTestClientDM &dm = client.dm;
    QVERIFY(dm.Apply_Settings_and_LowLevelConnect());
    // No answer is queued and the password is right. The single button leaves no way to retry, so
    // the outcome is LoginGiveUp although `mayRetry` was not passed as false.
    QCOMPARE(dm.Try_Login(QStringLiteral("OLD1"), QStringLiteral("PASS")), int(TOxal_ClientKbm_DM::LoginGiveUp));
    QCOMPARE(m_messages.count(), 1);
    QCOMPARE(m_messages.last().text, QStringLiteral("Ο \"λογαριασμός\" σας φαίνεται να έχει λήξει!\rΕπικοινωνείστε με τον διαχειριστή σχετικά!"));
    QCOMPARE(m_messages.last().kind, int(mkInformation));
    QCOMPARE(m_messages.last().buttons, QStringList{QStringLiteral("Ά&κυρο")});
}

void TestClientKbmDM::reloginKeepsTheNode()
{
    TTestClient client(m_server.port());
    TOxal_ApplInfo &info = client.info;
    TTestClientDM &dm = client.dm;
    QVERIFY(dm.Apply_Settings_and_LowLevelConnect());
    QCOMPARE(dm.Try_Login(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    QCOMPARE(dm.Try_ReLogin(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    // Still one row after two logins on the same node: logging in again must not add a second.
    QCOMPARE(m_server.query(QStringLiteral("select count(*) from T_LOGINS where LIN_NODEID = ?"), {info.NodeID}).rows[0][0].toInt(), 1);
}

void TestClientKbmDM::connectWhileConnectedKeepsTheNode()
{
    TTestClient client(m_server.port());
    TOxal_ApplInfo &info = client.info;
    TTestClientDM &dm = client.dm;
    QVERIFY(dm.Apply_Settings_and_LowLevelConnect());
    const QString node = info.NodeID;
    // A second call on a live connection succeeds without drawing a new node ID. Otherwise the
    // login row and the subscriptions would belong to a node the client no longer uses.
    QVERIFY(dm.Apply_Settings_and_LowLevelConnect());
    QCOMPARE(info.NodeID, node);
    dm.DoDisconnect();
    QVERIFY(dm.Apply_Settings_and_LowLevelConnect());
    // After a real disconnect the next connection does get a new node ID.
    QVERIFY(info.NodeID != node);
    // The subscriptions must follow the new node. The first one names it, and the total of three
    // shows that those of the old connection were not kept beside the new ones.
    QCOMPARE(dm.Subscriptions().first(), QStringLiteral("!MSG.VELL_CLUSTER.%1.>").arg(info.NodeID));
    QCOMPARE(dm.Subscriptions().size(), 3);
}

void TestClientKbmDM::serverInformationFillsTheFields()
{
    TTestClient client(m_server.port());
    TOxal_ApplInfo &info = client.info;
    TTestClientDM &dm = client.dm;
    QVERIFY(dm.Apply_Settings_and_LowLevelConnect());
    TDateTime now = 0;
    QVERIFY(dm.Get_AS_Info(QVariant(), now));
    // Allows a minute of difference, as the two clocks are read at different moments.
    QVERIFY(qAbs(Oxal_ToQDateTime(now).secsTo(QDateTime::currentDateTime())) < 60);
    QVERIFY(info.A_S_Info.AS_BuildDate > 0);
    QVERIFY(!info.A_S_Info.AS_BuildStr.isEmpty());
    // The test server works on a database file, so it reports a path together with an empty host
    // and port 0.
    QCOMPARE(info.A_S_Info.AS_SQLFile, m_server.databasePath());
    QCOMPARE(info.A_S_Info.AS_SQLHost, QString());
    QCOMPARE(info.A_S_Info.AS_SQLPort, 0);
    // The pointer size in bytes times 8, for example 8 bytes giving 64.
    QCOMPARE(info.A_S_Info.AS_Bits, quint16(QT_POINTER_SIZE * 8));
    QVERIFY(!info.Curr_DbSchemaVers.isEmpty());
    QCOMPARE(info.Needed_DbSchemaVers, info.Curr_DbSchemaVers);
    QCOMPARE(m_messages.count(), 0);
}

void TestClientKbmDM::serverInformationWithoutClock()
{
    TScriptedPeer peer;
    // Covers lenient reading: " 3050 " with blanks around it becomes 3050, a key in lower case is
    // accepted, and an empty value counts as 0 and not as an error. Functions without a scripted
    // answer, such as those used while connecting, get a plain success with the value 1.
    peer.answer(OxalFunction::ServerInfo, Oxal_MakeLines({{QStringLiteral("AS_BUILDSTR"), QStringLiteral("7.1")},
                                                          {QStringLiteral("AS_SQLPORT"), QStringLiteral(" 3050 ")},
                                                          {QStringLiteral("as_bits"), QString()}}));
    TTestClient client(peer.port());
    TOxal_ApplInfo &info = client.info;
    TTestClientDM &dm = client.dm;
    QVERIFY(dm.Apply_Settings_and_LowLevelConnect());
    // Starts from the current time, so that the 0 expected below can only come from the call.
    TDateTime now = Oxal_Now();
    QVERIFY(dm.Get_AS_Info(QVariant(), now));
    QCOMPARE(now, 0.0); // no "AS_NOW": the clock reads as 0
    QCOMPARE(info.A_S_Info.AS_BuildStr, QStringLiteral("7.1"));
    QCOMPARE(info.A_S_Info.AS_SQLPort, 3050);
    QCOMPARE(info.A_S_Info.AS_Bits, quint16(0));
    QCOMPARE(info.A_S_Info.AS_BuildDate, 0.0);
}

void TestClientKbmDM::serverInformationWithBadDate()
{
    TScriptedPeer peer;
    // Month 13 and day 45 do not exist, so the value has the right shape but is no date.
    peer.answer(OxalFunction::ServerInfo, Oxal_MakeLines({{QStringLiteral("AS_NOW"), QStringLiteral("2026.13.45 10:00:00")}}));
    TTestClient client(peer.port());
    QVERIFY(client.dm.Apply_Settings_and_LowLevelConnect());
    TDateTime now = 1;
    QVERIFY(!client.dm.Get_AS_Info(QVariant(), now));
    // The clock is reset from 1 to 0 even though the call fails; a caller must not go on with the
    // value it passed in.
    QCOMPARE(now, 0.0);
    QCOMPARE(m_messages.count(), 1);
    QVERIFY(m_messages.last().text.contains(QLatin1String("AS_NOW")));
}

void TestClientKbmDM::serverInformationWithBadNumber()
{
    TScriptedPeer peer;
    peer.answer(OxalFunction::ServerInfo, Oxal_MakeLines({{QStringLiteral("AS_SQLPORT"), QStringLiteral("30x")}}));
    TTestClient client(peer.port());
    TOxal_ApplInfo &info = client.info;
    TTestClientDM &dm = client.dm;
    // A recognisable value set beforehand: "30x" must neither be read as 30 nor replace the 5 with
    // 0.
    info.A_S_Info.AS_SQLPort = 5;
    QVERIFY(dm.Apply_Settings_and_LowLevelConnect());
    TDateTime now = 0;
    QVERIFY(!dm.Get_AS_Info(QVariant(), now));
    QCOMPARE(info.A_S_Info.AS_SQLPort, 5);
    QCOMPARE(m_messages.count(), 1);
    QVERIFY(m_messages.last().text.contains(QLatin1String("AS_SQLPORT")));
}

// Every row must end in LoginGiveUp. A reply that merely makes no sense is refused silently; the
// failure reported by the server is the one row with a message.
void TestClientKbmDM::failedLoginNeverGivesAUser_data()
{
    QTest::addColumn<QCborValue>("value");
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("messages");
    QTest::newRow("server error") << QCborValue() << QString() << QStringLiteral("database unavailable") << 1;
    QTest::newRow("-1 without a session") << QCborValue(-1) << QString() << QString() << 0;
    // The ID alone would be acceptable here; what makes the login fail is the empty session.
    QTest::newRow("ID without a session") << QCborValue(5) << QString() << QString() << 0;
    QTest::newRow("text instead of an integer") << QCborValue(QStringLiteral("5")) << QStringLiteral("s") << QString() << 0;
    // 2 to the power of 33 is 8589934592. Cut down to 32 bits it would become 0, so the range has
    // to be checked before converting. This row and the one above carry a session, which leaves
    // the value as their only fault.
    QTest::newRow("integer beyond 32 bits") << QCborValue(qint64(1) << 33) << QStringLiteral("s") << QString() << 0;
}

void TestClientKbmDM::failedLoginNeverGivesAUser()
{
    QFETCH(QCborValue, value);
    QFETCH(QString, session);
    QFETCH(QString, error);
    QFETCH(int, messages);
    TScriptedPeer peer;
    peer.answer(OxalFunction::Login, value, session, error);
    TTestClient client(peer.port());
    TTestClientDM &dm = client.dm;
    QVERIFY(dm.Apply_Settings_and_LowLevelConnect());
    const int result = dm.Try_Login(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    QCOMPARE(result, int(TOxal_ClientKbm_DM::LoginGiveUp));
    QVERIFY(!TOxal_ClientKbm_DM::IsUserID(result));
    QCOMPARE(m_messages.count(), messages);
    // Some rows did send the session "s". It must not stay in the transport after a refused login,
    // or later requests would go out under it.
    QVERIFY(dm.TheTransport().session().isEmpty());
}

void TestClientKbmDM::refusedConnectionShowsHostAndPort()
{
    // Listening on port 0 makes the system choose a free port. Closing the probe leaves a port
    // number where nothing listens, so the connection is refused at once instead of timing out.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = probe.serverPort();
    probe.close();

    TTestClient client(closedPort);
    TOxal_ApplInfo &info = client.info;
    TTestClientDM &dm = client.dm;
    QVERIFY(!dm.Apply_Settings_and_LowLevelConnect());
    // With no connection at start-up there is nothing to continue with: the flag tells the
    // application to end, and the message offers just the exit button.
    QVERIFY(info.Terminate_Immediately);
    QVERIFY(!dm.TheTransport().isConnected());
    QCOMPARE(m_messages.count(), 1);
    QCOMPARE(m_messages.last().text,
             QStringLiteral("Σφάλμα 10061: Ο Server ( στη Διεύθυνση: <b>127.0.0.1</b> καί Θύρα: <b>%1</b> ) δεν ανταποκρίνεται!<br>"
                            "(Πιθανές Ερμηνείες:<br>Είτε οι παραπάνω παράμετροι σύνδεσης είναι εσφαλμένες,<br>είτε ο Appl.Server δεν είναι προσβάσιμος ή σε λειτουργία!)")
                 .arg(closedPort));
    QCOMPARE(m_messages.last().kind, int(mkStop));
    QCOMPARE(m_messages.last().buttons, QStringList{QStringLiteral("Έξοδος")});
    QCOMPARE(m_messages.last().escButton, 0);
}

void TestClientKbmDM::unknownHostShowsTheHost()
{
    TTestClient client(m_server.port());
    client.info.HostName = QStringLiteral("no-such-host.invalid"); // a name that never resolves
    QVERIFY(!client.dm.Apply_Settings_and_LowLevelConnect());
    QVERIFY(client.info.Terminate_Immediately);
    QCOMPARE(m_messages.count(), 1);
    QCOMPARE(m_messages.last().text,
             QStringLiteral("10049: Δεν βρέθηκε ο αναζητούμενος κεντρικός υπολογιστής <b>no-such-host.invalid</b>!"));
    QCOMPARE(m_messages.last().buttons, QStringList{QStringLiteral("Έξοδος")});
}

void TestClientKbmDM::noticeReachesTheOtherClientOnly()
{
    TTestClient clientA(m_server.port()), clientB(m_server.port());
    TOxal_ApplInfo &infoA = clientA.info, &infoB = clientB.info;
    TTestClientDM &a = clientA.dm, &b = clientB.dm;
    QVERIFY(a.Apply_Settings_and_LowLevelConnect() && b.Apply_Settings_and_LowLevelConnect());
    QCOMPARE(a.Try_Login(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    QCOMPARE(b.Try_Login(QStringLiteral("maria"), QStringLiteral("κωδικός")), m_mariaId);

    // Two rounds, because A reconnects at the end of the first: the second repeats the exchange
    // with a node ID that B has not seen before.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(a.Publish(notice(infoA.NodeID, 123).subject, notice(infoA.NodeID, 123).values));
        // The long limit is there for slow machines; received() returns as soon as the message is
        // in. On a timeout value(0) is an empty message and the comparison fails.
        QCOMPARE(b.received(1, 60000).value(0), notice(infoA.NodeID, 123));
        QVERIFY(b.Publish(notice(infoB.NodeID, 456).subject, notice(infoB.NodeID, 456).values));
        QCOMPARE(a.received(1, 60000).value(0), notice(infoB.NodeID, 456));
        // Both clients already hold the other's notice. Waiting for a second message would bring
        // to light a client's own notice coming back, or a duplicate.
        QCOMPARE(a.received(2, Quiet).size(), 1);
        QCOMPARE(b.received(2, Quiet).size(), 1);
        a.forgetReceived();
        b.forgetReceived();

        // A reconnect gives A a new node; the rule holds with it.
        const QString oldNode = infoA.NodeID;
        a.DoDisconnect();
        QVERIFY(a.Apply_Settings_and_LowLevelConnect());
        QVERIFY(infoA.NodeID != oldNode);
        // The new node has no session yet, so A has to log in again before it can publish in the
        // next round.
        QCOMPARE(a.Try_Login(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
        // The server notices the disconnect in its own time, so the old node's row is polled for
        // until it is gone.
        QTRY_COMPARE(m_server.query(QStringLiteral("select count(*) from T_LOGINS where LIN_NODEID = ?"), {oldNode}).rows[0][0].toInt(), 0);
    }
}

void TestClientKbmDM::lostConnectionIsReported()
{
    // A server of its own, because stopping the shared one would break the tests that follow.
    TTestOffice server;
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    TTestClient client(server.port());
    TTestClientDM &dm = client.dm;
    QVERIFY(dm.Apply_Settings_and_LowLevelConnect());
    QCOMPARE(dm.Try_Login(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    QSignalSpy lost(&dm, &TOxal_ClientKbm_DM::ConnectionLost);
    server.stop();
    // QTRY_COMPARE keeps the event loop running while it waits, which lets the client's sockets
    // and signals report the loss.
    QTRY_COMPARE(m_messages.count(), 1);
    QCOMPARE(m_messages.last().text, QStringLiteral("Η σύνδεση με το Κεντρικό διεκόπη!"));
    QCOMPARE(lost.count(), 1);
    // The timer started by the connection must not go on firing without one.
    QVERIFY(!dm.ClientDMTimer()->isActive());
}

void TestClientKbmDM::lostConnectionBeforeLoginIsQuiet()
{
    TTestOffice server;
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    TTestClient client(server.port());
    TTestClientDM &dm = client.dm;
    QVERIFY(dm.Apply_Settings_and_LowLevelConnect());
    // The signal is emitted with or without a login; the message to the user depends on the login.
    // Waiting for the signal first makes the zero messages below meaningful.
    QSignalSpy lost(&dm, &TOxal_ClientKbm_DM::ConnectionLost);
    server.stop();
    QTRY_COMPARE(lost.count(), 1);
    QCOMPARE(m_messages.count(), 0);
    QVERIFY(!dm.TheTransport().isConnected());
}

void TestClientKbmDM::failureAfterStartUpRetriesWithANewNode()
{
    TTestClient client(m_server.port());
    TOxal_ApplInfo &info = client.info;
    TTestClientDM &dm = client.dm;
    QVERIFY(dm.Apply_Settings_and_LowLevelConnect());
    QCOMPARE(dm.Try_Login(QStringLiteral("maria"), QStringLiteral("κωδικός")), m_mariaId);
    // What the login window keeps of the user.
    client.user.User_Diakr = QStringLiteral("maria");
    // The module logs in again by itself after reconnecting and takes the name and password from
    // `user`; Try_Login() received them as arguments.
    client.user.User_password = QStringLiteral("κωδικός");
    // Marks the start-up as finished. From here on a transport failure leads to a question with a
    // retry, where failureDuringStartUpEnds() gets a stop message.
    info.Connection_IsDone = true;
    const QString node = info.NodeID;

    dm.TheTransport().disconnectFromServer(); // the connection is gone under the module's feet
    QSignalSpy restored(&dm, &TOxal_ClientKbm_DM::ConnectionRestored);
    // Button 2 is "&Ξανά": reconnect and go on.
    m_messages.queueAnswer(2);
    // The reconnect and the new login happen inside this call, yet it still returns the original
    // failure. A caller that wants the data has to ask again, as Get_AS_Info() does at the end of
    // the test.
    const TOxalReply failed = dm.Request(OxalService::Advf, OxalFunction::ServerInfo, {1, 600});
    QVERIFY(failed.transportFailure);
    QCOMPARE(m_messages.count(), 1);
    QCOMPARE(m_messages.last().text, QStringLiteral("Επιλέγξτε «Άκυρο» για να εξέλθετε απο την εφαρμογή ή «Ξαναδοκίμασε» να δοκιμάσετε να συνεχίστε;"));
    QCOMPARE(m_messages.last().kind, int(mkQuestion));
    QCOMPARE(m_messages.last().buttons, (QStringList{QStringLiteral("Ά&κυρο"), QStringLiteral("&Ξανά")}));
    QVERIFY(!info.Terminate_Immediately);
    // A different node proves that a new connection was made.
    QVERIFY(info.NodeID != node);
    // Logged in again as the same user, on the new node.
    const TOxalTableImage rows = m_server.query(QStringLiteral("select LG_USERID from T_LOGINS where LIN_NODEID = ?"), {info.NodeID});
    QCOMPARE(rows.rows.size(), 1);
    QCOMPARE(rows.rows[0][0].toInt(), m_mariaId);
    QCOMPARE(restored.count(), 1);
    TDateTime now = 0;
    QVERIFY(dm.Get_AS_Info(QVariant(), now));
}

void TestClientKbmDM::failureAfterStartUpCancelEnds()
{
    TTestClient client(m_server.port());
    TOxal_ApplInfo &info = client.info;
    TTestClientDM &dm = client.dm;
    QSignalSpy ended(&dm, &TOxal_ClientKbm_DM::TerminateRequested);
    QVERIFY(dm.Apply_Settings_and_LowLevelConnect());
    QCOMPARE(dm.Try_Login(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    info.Connection_IsDone = true;
    dm.TheTransport().disconnectFromServer();
    // Button 1 is "Ά&κυρο". Unlike after a retry, the module now sets the flag and emits
    // TerminateRequested once.
    m_messages.queueAnswer(1);
    QVERIFY(dm.Request(OxalService::Advf, OxalFunction::ServerInfo, {1, 600}).isError());
    QVERIFY(info.Terminate_Immediately);
    QCOMPARE(ended.count(), 1);
}

// Connection_IsDone is not set here, so the start-up counts as unfinished: the same loss of
// connection gives a stop message with one button, and no answer needs to be queued.
void TestClientKbmDM::failureDuringStartUpEnds()
{
    TTestClient client(m_server.port());
    TOxal_ApplInfo &info = client.info;
    TTestClientDM &dm = client.dm;
    QSignalSpy ended(&dm, &TOxal_ClientKbm_DM::TerminateRequested);
    QVERIFY(dm.Apply_Settings_and_LowLevelConnect());
    dm.TheTransport().disconnectFromServer();
    QCOMPARE(dm.Try_Login(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), int(TOxal_ClientKbm_DM::LoginGiveUp));
    QCOMPARE(m_messages.count(), 1);
    QCOMPARE(m_messages.last().kind, int(mkStop));
    QCOMPARE(m_messages.last().buttons, QStringList{QStringLiteral("Έξοδος")});
    QVERIFY(info.Terminate_Immediately);
    QCOMPARE(ended.count(), 1);
}

// Runs under a QCoreApplication: sockets and timers need an event loop, but no window is opened.
// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestClientKbmDM)
#include "tst_ClientKbm_DM.moc"
