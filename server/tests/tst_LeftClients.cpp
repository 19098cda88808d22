#include "RawTestClient.h"

#include <TavrionTestServer.h>

#include <Oxal_ResolveDelta.h>

#include <QtTest>

// A client that leaves while the server still works for it takes that work
// with it: the statement it started is cancelled on the database, and its
// connection's place frees, whatever the statement is.
class TestLeftClients : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void statementOfALeftClientIsCancelled_data();
    void statementOfALeftClientIsCancelled();

private:
    int running(const QString &marker);

    TTavrionTestServer m_server;
};

namespace {

const QString LeavingClerkPassword = QStringLiteral("CLERK1");
// Far longer than the hang guard below, on any machine.
constexpr int LeavingHangGuardMs = 60000;

} // namespace

void TestLeftClients::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_server.addUser(QStringLiteral("CLERK"), LeavingClerkPassword);
}

int TestLeftClients::running(const QString &marker)
{
    return m_server
        .query(QStringLiteral("select count(*) from MON$STATEMENTS where MON$STATE = 1 and MON$SQL_TEXT containing ?"),
               {marker})
        .rows.value(0)
        .value(0)
        .toInt();
}

void TestLeftClients::statementOfALeftClientIsCancelled_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("a count, which returns nothing until its end")
        << QStringLiteral("select count(*) from RDB$TYPES a, RDB$TYPES b, RDB$TYPES c, RDB$TYPES d, RDB$TYPES e "
                          "where 'LEFT_COUNT' = 'LEFT_COUNT'");
    QTest::newRow("a sort of a large join")
        << QStringLiteral("select a.RDB$TYPE from RDB$TYPES a, RDB$TYPES b, RDB$TYPES c, RDB$TYPES d "
                          "where 'LEFT_SORT' = 'LEFT_SORT' order by a.RDB$TYPE + b.RDB$TYPE + c.RDB$TYPE + d.RDB$TYPE");
}

void TestLeftClients::statementOfALeftClientIsCancelled()
{
    QFETCH(QString, sql);
    const QString marker = sql.section(u'\'', 1, 1);
    const int before = m_server.connectionCount();
    {
        TRawTestClient client(m_server.port());
        const QString session = client.login(QStringLiteral("4100000001"), QStringLiteral("CLERK"), LeavingClerkPassword);
        QVERIFY(!session.isEmpty());
        TOxalRequest request =
            TRawTestClient::request(2, OxalService::Main, OxalFunction::QueryOpen, {sql, Oxal_ParamsToCbor({})});
        request.session = session;
        QVERIFY(client.send(request));
        QTRY_COMPARE_WITH_TIMEOUT(running(marker), 1, LeavingHangGuardMs);
    }
    QTRY_COMPARE_WITH_TIMEOUT(running(marker), 0, LeavingHangGuardMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_server.connectionCount(), before, LeavingHangGuardMs);
}

QTEST_GUILESS_MAIN(TestLeftClients)
#include "tst_LeftClients.moc"
