/*
 * Runs one real server for the whole class and talks to it over TCP on the local machine, mostly
 * through TServerTestClient and in two tests with hand-built frames on a bare QTcpSocket.
 * initTestCase has to come first, since it starts the server and adds accounts that later tests
 * log in with. A test checks the reply itself, the rows the server left in its tables, or both.
 * Server and database are shared by the tests, so those that look for login rows use node IDs of
 * their own, and the one that changes the version row puts it back.
 */
#include "ServerTestClient.h"

#include <TavrionTestServer.h>
#include <Tavrion_DatabaseLocation.h>

#include <Oxal_LangLib.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_TableImage.h>

#include <Oxal_Frame.h>

#include <QDeadlineTimer>
#include <QTcpSocket>

#include <QtTest>

// The server's answers, as tables of requests and expected replies, against a
// real server over TCP.
class TestServerProtocol : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void beforeLogin_data();
    void beforeLogin();
    void loginResults_data();
    void loginResults();
    void loginKeepsOneRowPerNode();
    void nodeLeavingRemovesItsRow();
    void loginUnderAnotherNodeLeavesTheFirst();
    void sessionFromAnotherConnection();
    void serverInformation();
    void serverInformationFollowsTheDatabase();
    void oneWayRequestsAreNeverAnswered();
    void requestsBeforeLoginAreAnsweredInTheirOrder();
    void passwordKeptBeforeHashingIsAcceptedAndHashed();

private:
    // Lives as long as the test object, so users and rows left by one test are still there for the
    // next.
    TTavrionTestServer m_server;
    int m_expiredId = 0;
    // The ID addUser gave MARIA, which her logins must return. The table in loginResults_data
    // writes it as a plain 2, so she has to stay the first user added.
    int m_userId = 0;
};

namespace {
// For tests that do not count the rows of a node; those that do use a node ID that appears nowhere
// else.
const QString Node = QStringLiteral("0A1B2C3D4E");
}

void TestServerProtocol::initTestCase()
{
    // When this fails, Qt Test runs none of the test functions, so no later failure hides the
    // reason given here.
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_userId = m_server.addUser(QStringLiteral("MARIA"), QStringLiteral("ΚΩΔΙΚΟΣ"));
    // The last argument makes the account inactive: its right password is answered with -11
    // instead of an ID.
    m_expiredId = m_server.addUser(QStringLiteral("OLD1"), QStringLiteral("PASS"), false);
}

void TestServerProtocol::beforeLogin_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QCborArray>("args");
    QTest::addColumn<QString>("error"); // empty: the call succeeds
    const QString advf = OxalService::Advf;
    // The one row that succeeds: this function is answered without a login.
    QTest::newRow("server information") << advf << OxalFunction::ServerInfo << QCborArray{1, 600} << QString();
    // The arguments are well formed, so the missing login is the only reason left for the refusal.
    QTest::newRow("new ID") << advf << OxalFunction::NewId << QCborArray{QStringLiteral("GEN_USER_ID"), 1}
                            << QStringLiteral("not logged in");
    QTest::newRow("multi-query") << OxalService::Multi << OxalFunction::MultiSql
                                 << QCborArray{Node, QStringLiteral("wbwb"), Node, 1, QStringLiteral("select * from T_USERS")}
                                 << QStringLiteral("not logged in");
    // An unknown name is reported as such even without a login, not hidden behind "not logged in".
    QTest::newRow("unknown function") << advf << QStringLiteral("NO_SUCH") << QCborArray{} << QStringLiteral("unknown function NO_SUCH of service \"ADVFSERVICE\"");
    // The text "1" is not converted to the number 1, and the message counts arguments from 1.
    QTest::newRow("wrong argument type") << advf << OxalFunction::ServerInfo << QCborArray{QStringLiteral("1"), 600}
                                         << QStringLiteral("REQUEST_AS_INFO: argument 1 has the wrong type");
    QTest::newRow("too few arguments") << advf << OxalFunction::Login << QCborArray{Node}
                                       << QStringLiteral("REQUEST_LOGIN expects 8 arguments, got 1");
}

void TestServerProtocol::beforeLogin()
{
    QFETCH(QString, service);
    QFETCH(QString, function);
    QFETCH(QCborArray, args);
    QFETCH(QString, error);
    // A new connection for each row, so no row can inherit a session from the one before.
    TServerTestClient client;
    QVERIFY(client.connectTo(m_server.port()));
    const TOxalReply reply = client.call(service, function, args);
    // A null and an empty QString compare equal, so a reply without any error text matches the
    // empty column.
    QCOMPARE(reply.error, error);
}

// A positive result is the ID of the user logged in; -12 stands for a name and password that do
// not match, -11 for an inactive account. The last column says whether the client holds a session
// afterwards.
void TestServerProtocol::loginResults_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<qint64>("result");
    QTest::addColumn<bool>("session");
    // The plain literals arrive as QString, through the overload Qt Test has for them. The number
    // needs its qint64, because a value must have exactly the type of its column.
    QTest::newRow("administrator") << "ADMIN" << "ADMIN1" << qint64(1) << true;
    QTest::newRow("user with Greek password") << "MARIA" << "ΚΩΔΙΚΟΣ" << qint64(2) << true;
    QTest::newRow("wrong password") << "ADMIN" << "ADMIN2" << qint64(-12) << false;
    QTest::newRow("password of another user") << "ADMIN" << "ΚΩΔΙΚΟΣ" << qint64(-12) << false;
    // The same -12 as for a wrong password, so the answer does not tell whether the name exists.
    QTest::newRow("unknown user") << "NOBODY" << "ADMIN1" << qint64(-12) << false;
    QTest::newRow("empty password") << "ADMIN" << "" << qint64(-12) << false;
    QTest::newRow("inactive account, right password") << "OLD1" << "PASS" << qint64(-11) << false;
    // The password counts before the state of the account: only who knows it learns, by -11, that
    // the account is inactive.
    QTest::newRow("inactive account, wrong password") << "OLD1" << "PAS" << qint64(-12) << false;
}

void TestServerProtocol::loginResults()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(qint64, result);
    QFETCH(bool, session);
    TServerTestClient client;
    QVERIFY(client.connectTo(m_server.port()));
    QCOMPARE(client.login(Node, user, password), result);
    // A refused login must leave the client without a session, not just return a negative number.
    QCOMPARE(!client.transport.session().isEmpty(), session);
    // Only a login that succeeded opens the other services.
    const TOxalReply reply = client.call(OxalService::Advf, OxalFunction::NewId, {QStringLiteral("GEN_X"), 1});
    // Only this one error matters. After a good login the call may still fail for a reason of its
    // own, such as the generator's name, and the row passes.
    QCOMPARE(reply.error == QLatin1String("not logged in"), !session);
}

void TestServerProtocol::loginKeepsOneRowPerNode()
{
    TServerTestClient client;
    QVERIFY(client.connectTo(m_server.port()));
    // Two logins follow from the same node on the same connection; the second must replace or
    // update the row of the first.
    QCOMPARE(client.login(QStringLiteral("1111111111"), QStringLiteral("MARIA"), QStringLiteral("ΚΩΔΙΚΟΣ")), m_userId);
    // The address kept is the connection's, whatever the client names.
    QCOMPARE(client.login(QStringLiteral("1111111111"), QStringLiteral("MARIA"), QStringLiteral("ΚΩΔΙΚΟΣ"),
                          QStringLiteral("192.0.2.2")),
             m_userId);
    const TOxalTableImage rows = m_server.query(QStringLiteral(
        "select LG_USERID, LG_STATION, LG_APPLICATION, LG_APPLVERSION, LG_IPADDR, LG_WHENINFO from T_LOGINS where LIN_NODEID = ?"),
        {QStringLiteral("1111111111")});
    // Checked before the cells, since QCOMPARE leaves the function on failure and rows[0] needs a
    // row to be there.
    QCOMPARE(rows.rows.size(), 1);
    QCOMPARE(rows.rows[0][0].toInt(), m_userId);
    QCOMPARE(rows.rows[0][1].toString(), QStringLiteral("PC-TEST"));
    QCOMPARE(rows.rows[0][2].toString(), QStringLiteral("VELL"));
    QCOMPARE(rows.rows[0][3].toString(), QStringLiteral("1.0"));
    QCOMPARE(rows.rows[0][4].toString(), QStringLiteral("127.0.0.1"));
    // A minute either way allows for a slow run, while a time left empty or taken in another zone
    // still fails.
    QVERIFY(qAbs(rows.rows[0][5].toDateTime().secsTo(QDateTime::currentDateTime())) < 60);
}

void TestServerProtocol::nodeLeavingRemovesItsRow()
{
    const QString node = QStringLiteral("2222222222");
    const QString count = QStringLiteral("select count(*) from T_LOGINS where LIN_NODEID = ?");
    {
        // The inner block ends the client's life and with it the connection, which is the event
        // under test.
        TServerTestClient client;
        QVERIFY(client.connectTo(m_server.port()));
        QCOMPARE(client.login(node, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
        QCOMPARE(m_server.query(count, {node}).rows[0][0].toInt(), 1);
    }
    // The server notices the closed connection in its own time, so the query is repeated until it
    // gives 0 or the wait of QTRY_COMPARE runs out.
    QTRY_COMPARE(m_server.query(count, {node}).rows[0][0].toInt(), 0);
}

void TestServerProtocol::loginUnderAnotherNodeLeavesTheFirst()
{
    const QString count = QStringLiteral("select count(*) from T_LOGINS where LIN_NODEID = ?");
    TServerTestClient client;
    QVERIFY(client.connectTo(m_server.port()));
    QCOMPARE(client.login(QStringLiteral("6666666666"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    // Copied before the second login, so that it can be put back on the transport afterwards.
    const QString firstSession = client.transport.session();
    QCOMPARE(client.login(QStringLiteral("7777777777"), QStringLiteral("MARIA"), QStringLiteral("ΚΩΔΙΚΟΣ")), m_userId);
    // Asked once and without waiting: the first node's row must be gone by the time the second
    // login is answered.
    QCOMPARE(m_server.query(count, {QStringLiteral("6666666666")}).rows[0][0].toInt(), 0);
    QCOMPARE(m_server.query(count, {QStringLiteral("7777777777")}).rows[0][0].toInt(), 1);
    client.transport.setSession(firstSession); // the first login's session closed with its node
    QCOMPARE(client.call(OxalService::Advf, OxalFunction::NewId, {QStringLiteral("GEN_X"), 1}).error,
             QStringLiteral("not logged in"));
}

void TestServerProtocol::sessionFromAnotherConnection()
{
    // Stays connected to the end of the test, because a node's login row goes when its connection
    // does.
    TServerTestClient first;
    QVERIFY(first.connectTo(m_server.port()));
    QCOMPARE(first.login(QStringLiteral("3333333333"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);

    TServerTestClient second;
    QVERIFY(second.connectTo(m_server.port()));
    // A session the server never gave out is refused, which shows that the acceptance further down
    // is due to the real one.
    second.transport.setSession(QStringLiteral("guessed"));
    QCOMPARE(second.call(OxalService::Advf, OxalFunction::NewId, {QStringLiteral("GEN_X"), 1}).error,
             QStringLiteral("not logged in"));
    second.transport.setSession(first.transport.session());
    // A session is not tied to the connection that opened it: the second client never logged in,
    // yet it gets past the login check.
    QVERIFY(second.call(OxalService::Advf, OxalFunction::NewId, {QStringLiteral("GEN_X"), 1}).error
            != QLatin1String("not logged in"));
}

void TestServerProtocol::serverInformation()
{
    TServerTestClient client;
    QVERIFY(client.connectTo(m_server.port()));
    const TOxalReply reply = client.call(OxalService::Advf, OxalFunction::ServerInfo, {1, 600});
    QVERIFY2(!reply.isError(), qPrintable(reply.error));
    QVERIFY(reply.value.isString());
    const QString lines = reply.value.toString();
    // A missing line becomes an empty string and so an invalid date, which fails the check like a
    // malformed one.
    QVERIFY(Oxal_ParseLinesDate(Oxal_LineValue(lines, QStringLiteral("AS_BUILDDATE")).value_or(QString())).isValid());
    QVERIFY(!Oxal_LineValue(lines, QStringLiteral("AS_BUILDSTR")).value_or(QString()).isEmpty());
    // Embedded: no host, port 0 and the file; on a Firebird server its own.
    const TTavrionDatabaseLocation location = TTavrionDatabaseLocation::parse(m_server.databasePath());
    // The expected values come from parsing the path the test server itself uses, so the same
    // three checks hold for either kind of database.
    QCOMPARE(Oxal_LineInteger(lines, QStringLiteral("AS_SQLPORT")), qint64(location.port));
    QCOMPARE(Oxal_LineValue(lines, QStringLiteral("AS_SQLHOST")), location.host);
    QCOMPARE(Oxal_LineValue(lines, QStringLiteral("AS_SQLFILE")), location.file);
    // Where a backup goes, for the backup window to show.
    QCOMPARE(Oxal_LineValue(lines, QStringLiteral("AS_BACKUP_FOLDER")), m_server.backupFolder());
    // The width of the test's own build, for example 8 * 8 = 64, so server and test must be built
    // alike.
    QCOMPARE(Oxal_LineInteger(lines, QStringLiteral("AS_BITS")), QT_POINTER_SIZE * 8);
    const QString schema = Oxal_LineValue(lines, QStringLiteral("AS_CURR_DBSCHEMA")).value_or(QString());
    // Two digits, a point and three digits, as in 77.777; the anchors refuse anything before or
    // after.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\d$")).match(schema).hasMatch());
    // The test database must already be at the schema the server needs.
    QCOMPARE(Oxal_LineValue(lines, QStringLiteral("AS_NEEDED_DBSCHEMA")), schema);
    // For these three the line only has to be present; its value may be empty.
    QVERIFY(Oxal_LineValue(lines, QStringLiteral("AS_CURR_DBDATA")).has_value());
    QVERIFY(Oxal_LineValue(lines, QStringLiteral("AS_NEEDED_DBDATA")).has_value());
    QVERIFY(Oxal_LineValue(lines, QStringLiteral("AS_DISP_IDENTITY")).has_value());
    const QDateTime now = Oxal_ParseLinesDateTime(Oxal_LineValue(lines, QStringLiteral("AS_NOW")).value_or(QString()));
    QVERIFY(now.isValid());
    QVERIFY(qAbs(now.secsTo(QDateTime::currentDateTime())) < 60);
}

// The versions are read anew for every request, though the statement is
// kept: a change committed meanwhile shows on the same connection.
void TestServerProtocol::serverInformationFollowsTheDatabase()
{
    TServerTestClient client;
    QVERIFY(client.connectTo(m_server.port()));
    // Goes through the same client each time, so the three readings share one connection. The "?"
    // stands for a missing line and equals no version.
    const auto dataVersion = [&client] {
        const TOxalReply reply = client.call(OxalService::Advf, OxalFunction::ServerInfo, {1, 600});
        return Oxal_LineValue(reply.value.toString(), QStringLiteral("AS_CURR_DBDATA")).value_or(QStringLiteral("?"));
    };
    const QString before = dataVersion();
    m_server.execute(QStringLiteral("update T_DBVERSION set DBV_DATA = '77.777'"));
    const QString after = dataVersion();
    // Restored before the first QCOMPARE, which would leave the function on failure and let 77.777
    // stay for the tests after it.
    m_server.execute(QStringLiteral("update T_DBVERSION set DBV_DATA = ?"), {before});
    QCOMPARE(after, QStringLiteral("77.777"));
    QCOMPARE(dataVersion(), before);
}

void TestServerProtocol::oneWayRequestsAreNeverAnswered()
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), m_server.port());
    QVERIFY(socket.waitForConnected(60000));
    TOxalRequest oneWay;
    oneWay.id = 1;
    oneWay.kind = OxalCallKind::OneWay;
    oneWay.service = OxalService::Advf;
    oneWay.function = OxalFunction::WriteLast;
    oneWay.args = {1, 2, 1, 10, true}; // refused: not logged in, and still no reply
    TOxalRequest wait;
    wait.id = 2;
    wait.kind = OxalCallKind::Wait;
    wait.service = OxalService::Advf;
    wait.function = OxalFunction::ServerInfo;
    wait.args = {1, 600};
    // Both frames go out in one write, the one-way request first.
    socket.write(Oxal_EncodeFrame(oneWay.toCbor(), false) + Oxal_EncodeFrame(wait.toCbor(), false));
    TOxalFrameReader reader;
    QList<qint64> ids;
    // The replies come in the order of the requests: once the waiting one's
    // has come, one to the one-way request would have come before it.
    const QDeadlineTimer hangGuard(60000);
    // Ends as soon as reply 2 is in. The guard of 60 seconds only keeps a silent server from
    // hanging the test.
    while (!ids.contains(2) && !hangGuard.hasExpired()) {
        socket.waitForReadyRead(50);
        reader.append(socket.readAll());
        QCborMap payload;
        // One read may bring several frames or part of one, so the reader is emptied of whole
        // frames and keeps the rest for the next round.
        while (reader.next(payload) == TOxalFrameReader::Frame)
            ids.append(payload.value(QStringLiteral("id")).toInteger());
    }
    // An answer to the one-way request would make this {1, 2}.
    QCOMPARE(ids, QList<qint64>{2});
}

// Requests sent at once before a login are answered one by one, each by
// whichever thread of the server ran it: every reply comes once, in the
// order of the requests.
void TestServerProtocol::requestsBeforeLoginAreAnsweredInTheirOrder()
{
    constexpr int Requests = 40;
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), m_server.port());
    QVERIFY(socket.waitForConnected(60000));
    QByteArray frames;
    for (int id = 1; id <= Requests; ++id) {
        TOxalRequest request;
        request.id = id;
        request.kind = OxalCallKind::Wait;
        request.service = OxalService::Advf;
        // Odd IDs ask for something allowed before login, even ones for something refused, so
        // quick refusals and real answers alternate.
        const bool info = id % 2;
        request.function = info ? OxalFunction::ServerInfo : OxalFunction::NewId;
        request.args = info ? QCborArray{1, 600} : QCborArray{QStringLiteral("GEN_USER_ID"), 1};
        frames += Oxal_EncodeFrame(request.toCbor(), false);
    }
    // Sent together, so that requests wait at the server while earlier ones are still being worked
    // on.
    socket.write(frames);
    TOxalFrameReader reader;
    QList<qint64> ids;
    QStringList errors;
    const QDeadlineTimer hangGuard(60000);
    while (ids.size() < Requests && !hangGuard.hasExpired()) {
        socket.waitForReadyRead(50);
        reader.append(socket.readAll());
        QCborMap payload;
        while (reader.next(payload) == TOxalFrameReader::Frame) {
            ids.append(payload.value(QStringLiteral("id")).toInteger());
            // A reply without an error gives an empty string here, so errors stays in step with
            // ids.
            errors.append(payload.value(QStringLiteral("error")).toString());
        }
    }
    QList<qint64> expected;
    for (int id = 1; id <= Requests; ++id)
        expected.append(id);
    // Also guards the loop below: once the lists match there are 40 errors, and errors.at(i) is in
    // range.
    QCOMPARE(ids, expected);
    // Index i holds the reply to ID i + 1, so the parity is turned round: i = 1 is ID 2, a refused
    // NewId, and i = 0 is ID 1, which succeeds.
    for (int i = 0; i < Requests; ++i)
        QCOMPARE(errors.at(i), i % 2 ? QStringLiteral("not logged in") : QString());
}

void TestServerProtocol::passwordKeptBeforeHashingIsAcceptedAndHashed()
{
    // The password X only gets the user a row in T_USER_PASSWORDS; the update below overwrites it.
    const int id = m_server.addUser(QStringLiteral("LEGACY"), QStringLiteral("X"));
    // Puts the upper-cased password itself where a hash belongs, the form this test is about.
    m_server.execute(QStringLiteral("update T_USER_PASSWORDS set UPW_HASH = ? where UPW_USER_ID = ?"), {Uni_UpperCase(u"OLDPASS"), id});
    TServerTestClient client;
    QVERIFY(client.connectTo(m_server.port()));
    // This login does two things: it accepts the plain value, and it replaces it with the hash
    // read next.
    QCOMPARE(client.login(QStringLiteral("4444444444"), QStringLiteral("LEGACY"), QStringLiteral("OLDPASS")), id);
    const QString stored = m_server.query(QStringLiteral("select UPW_HASH from T_USER_PASSWORDS where UPW_USER_ID = ?"), {id}).rows[0][0].toString();
    QVERIFY(stored.startsWith(QLatin1String("pbkdf2-sha256$")));
    QVERIFY(!stored.contains(Uni_UpperCase(u"OLDPASS")));
    // The second login is checked against the new hash, so it shows that the hash was made from
    // the same password.
    TServerTestClient again;
    QVERIFY(again.connectTo(m_server.port()));
    QCOMPARE(again.login(QStringLiteral("5555555555"), QStringLiteral("LEGACY"), QStringLiteral("OLDPASS")), id);
}

// Gives the sockets a QCoreApplication without needing a display. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestServerProtocol)
#include "tst_ServerProtocol.moc"
