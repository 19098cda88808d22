/*
 * Starts a test server, lets clients log in, send failing requests, leave and be refused, and
 * reads what the server logged about it. QtTest runs init and cleanup around each test function
 * and each data row, so the counts of log lines cover one fresh server alone. Events that the
 * server notices in its own time are polled for, while what belongs to an answered request is
 * looked for at once. The test of refused connections runs a second server with a limit of its
 * own.
 */
#include "ServerTestClient.h"

#include <TavrionTestServer.h>
#include <Tavrion_ServerOptions.h>

#include <Oxal_ResolveDelta.h>

#include <QRegularExpression>
#include <QTcpSocket>
#include <QtTest>

using namespace Qt::StringLiterals;

// The server's log: one line with the time for every event an office's
// administrator needs to see, and never a password.
class TestServerLog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void loginsAreLoggedWithoutPasswords();
    void failedRequestsCarryTheirError_data();
    void failedRequestsCarryTheirError();
    void leavingAndDroppedClients();
    void refusedConnectionsAreLogged();
    void startAndStop();

private:
    // Fetches the log anew at each call. Without SkipEmptyParts the line break at the end of the
    // log would give an empty last entry, and the checks on last() and on the time of each line
    // would fail.
    QStringList lines() const { return m_server->logText().split(u'\n', Qt::SkipEmptyParts); }
    std::unique_ptr<TTavrionTestServer> m_server;
};

void TestServerLog::init()
{
    m_server = std::make_unique<TTavrionTestServer>();
    QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
}

void TestServerLog::cleanup()
{
    // Runs after a failed check too: QVERIFY returns from the test function early, and the server
    // still has to go before the next init.
    m_server.reset();
}

void TestServerLog::loginsAreLoggedWithoutPasswords()
{
    TServerTestClient client;
    QVERIFY(client.connectTo(m_server->port()));
    QCOMPARE(client.login(u"NODE-A"_s, TTavrionTestServer::adminUser(), u"Wrong-Secret-7"_s), qint64(-12));
    QVERIFY(client.login(u"NODE-A"_s, TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword()) >= -99);

    // A copy of the log as it stands after two logins. The checks on it see nothing of the login
    // further down, while lines() does.
    const QString log = m_server->logText();
    // The name as the login sent it, upper-cased with its Greek look-alikes.
    const QString user = Uni_UpperCase(TTavrionTestServer::adminUser());
    QVERIFY2(log.contains(u"login refused: user \"%1\" from 127.0.0.1 (workstation PC-TEST): wrong user name or password"_s.arg(user)),
             qPrintable(log));
    // The accepted login names the user as the users table holds the name,
    // never in the look-alike mix of scripts.
    QVERIFY(user != TTavrionTestServer::adminUser());
    QVERIFY2(log.contains(u"login accepted: user \"%1\" (ID "_s.arg(TTavrionTestServer::adminUser())), qPrintable(log));
    // Makes sense only because the two spellings differ, as checked above; were they equal, this
    // would contradict the line before it.
    QVERIFY2(!log.contains(u"login accepted: user \"%1\""_s.arg(user)), qPrintable(log));
    QVERIFY2(log.contains(u") from 127.0.0.1 (workstation PC-TEST, node NODE-A)"_s), qPrintable(log));
    QVERIFY(!log.contains(u"logged out"_s));
    // Reconnecting logs in again on the same connection: the session it had ends.
    QVERIFY(client.login(u"NODE-A"_s, TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword()) >= -99);
    // The second filter narrows the result of the first, so both parts must stand in the same
    // line; the user between them is left open. One line, not two: the session begun by the latest
    // login is still open.
    QCOMPARE(lines().filter(u"client 127.0.0.1 (user "_s).filter(u", workstation PC-TEST, node NODE-A) logged out"_s).size(), 1);
    // Compared without case, so the password is found as it was typed and in capitals alike.
    QVERIFY(!log.contains(u"WRONG-SECRET-7"_s, Qt::CaseInsensitive));
    QVERIFY(!log.contains(TTavrionTestServer::adminPassword()));
    // The caret ties the time to the start of the line; a time further inside the text does not
    // count.
    const QRegularExpression timed(u"^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d "_s);
    for (const QString &line : lines())
        QVERIFY2(timed.match(line).hasMatch(), qPrintable(line));
}

void TestServerLog::failedRequestsCarryTheirError_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QCborArray>("args");
    QTest::addColumn<QString>("logged");
    // With nobody logged in, the address is followed directly by "failed"; in the next row the
    // user in brackets comes between.
    QTest::newRow("before the login") << false << OxalFunction::QueryOpen
                                      << QCborArray{u"select * from T_USERS"_s, Oxal_ParamsToCbor({})}
                                      << u"request QUERY_OPEN of 127.0.0.1 failed: not logged in"_s;
    QTest::newRow("refused by the database") << true << OxalFunction::QueryExecute
                                             << QCborArray{u"update NO_SUCH_TABLE set A = 1"_s, Oxal_ParamsToCbor({})}
                                             << u"request QUERY_EXECUTE of 127.0.0.1 (user "_s;
}

void TestServerLog::failedRequestsCarryTheirError()
{
    QFETCH(bool, loggedIn);
    QFETCH(QString, function);
    QFETCH(QCborArray, args);
    QFETCH(QString, logged);
    TServerTestClient client;
    QVERIFY(client.connectTo(m_server->port()));
    if (loggedIn)
        QVERIFY(client.login(u"NODE-B"_s, TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword()) >= -99);
    const TOxalReply reply = client.call(OxalService::Main, function, args);
    QVERIFY(reply.isError());
    // The log is read right after the reply, so the failure must be written before the client has
    // its answer. An error of several lines has to stay on one log line, or lines() would cut it
    // apart: hence the spaces for line breaks in the last check.
    const QStringList failures = lines().filter(u" failed: "_s);
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().contains(logged), qPrintable(failures.first()));
    // The database's own text, as the client got it.
    QVERIFY2(failures.first().endsWith(QString(reply.error).replace(u'\n', u' ')), qPrintable(failures.first()));
}

void TestServerLog::leavingAndDroppedClients()
{
    {
        // Destroyed at the end of the block without logging out, and its connection goes with it.
        TServerTestClient client;
        QVERIFY(client.connectTo(m_server->port()));
        QVERIFY(client.login(u"NODE-C"_s, TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword()) >= -99);
    }
    QTRY_VERIFY(m_server->logText().contains(u"client 127.0.0.1 (user "_s));
    QTRY_VERIFY(m_server->logText().contains(u", workstation PC-TEST, node NODE-C) left"_s));

    QTcpSocket garbage;
    garbage.connectToHost(u"127.0.0.1"_s, m_server->port());
    QVERIFY(garbage.waitForConnected(60000));
    // Not what a client of this server sends. The bytes are buffered by write and go out while
    // QTRY_VERIFY below runs the event loop.
    garbage.write("GET / HTTP/1.0\r\n\r\n");
    QTRY_VERIFY(m_server->logText().contains(u"client 127.0.0.1 dropped: "_s));
}

// A connection the server has no place for is refused with its reason, and
// the administrator reads who was refused and why.
void TestServerLog::refusedConnectionsAreLogged()
{
    TTavrionTestServer::Options options;
    // The first client takes the only place, so the second is one too many.
    options.configure = [](TTavrionServerOptions &server) { server.maxConnections = 1; };
    TTavrionTestServer full(options);
    QVERIFY2(full.start(), qPrintable(full.errorText()));
    TServerTestClient first;
    QVERIFY(first.connectTo(full.port()));
    QVERIFY(first.login(u"NODE-F"_s, TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword()) >= -99);
    QTcpSocket second;
    second.connectToHost(u"127.0.0.1"_s, full.port());
    // The connection itself succeeds and is refused afterwards, which is why the log is asked and
    // not the socket.
    QVERIFY(second.waitForConnected(60000));
    QTRY_VERIFY_WITH_TIMEOUT(
        full.logText().contains(u"connection from 127.0.0.1 refused: the server serves 1 connections already"_s), 60000);
}

void TestServerLog::startAndStop()
{
    TServerTestClient client;
    QVERIFY(client.connectTo(m_server->port()));
    // The client can be connected before the server has counted it. Stopping earlier could leave
    // no client to disconnect, and the line expected below would be missing.
    QTRY_COMPARE(m_server->connectionCount(), 1);
    m_server->stop();
    const QStringList logged = lines();
    QVERIFY(logged.first().contains(u"server started: database "_s + m_server->databasePath()));
    QVERIFY(logged.first().endsWith(u", port "_s + QString::number(m_server->port())));
    // The order counts: clients are disconnected first, and "server stopped" is the last line.
    QVERIFY(logged.at(logged.size() - 2).contains(u"client 127.0.0.1 disconnected: the server stops"_s));
    QVERIFY(logged.last().endsWith(u"server stopped"_s));
}

QTEST_MAIN(TestServerLog)
#include "tst_ServerLog.moc"
