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
    qint64 rowsWorked();

    TTavrionTestServer m_server;
};

namespace {

const QString LeavingClerkPassword = QStringLiteral("CLERK1");
// Far longer than the hang guard below, on any machine.
constexpr int LeavingHangGuardMs = 60000;
// Each statement below moves this sequence for every row it works on: the
// sign that it runs in the engine. The engine's monitoring tables cannot
// give it, as they may keep what an attachment busy in one long call was
// doing before that call (on a loaded machine, for minutes).
const QString WorkedRows = QStringLiteral("LEFT_WORKED_ROWS");

} // namespace

void TestLeftClients::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_server.addUser(QStringLiteral("CLERK"), LeavingClerkPassword);
    m_server.execute(QStringLiteral("create sequence %1").arg(WorkedRows));
    m_server.execute(QStringLiteral("grant usage on sequence %1 to public").arg(WorkedRows));
}

qint64 TestLeftClients::rowsWorked()
{
    return m_server.query(QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(WorkedRows))
        .rows.value(0).value(0).toLongLong();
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
                          "where 'LEFT_COUNT' = 'LEFT_COUNT' and gen_id(LEFT_WORKED_ROWS, 1) > 0");
    QTest::newRow("a sort of a large join")
        << QStringLiteral("select a.RDB$TYPE from RDB$TYPES a, RDB$TYPES b, RDB$TYPES c, RDB$TYPES d "
                          "where 'LEFT_SORT' = 'LEFT_SORT' and gen_id(LEFT_WORKED_ROWS, 1) > 0 order by a.RDB$TYPE + b.RDB$TYPE + c.RDB$TYPE + d.RDB$TYPE");
}

void TestLeftClients::statementOfALeftClientIsCancelled()
{
    QFETCH(QString, sql);
    const QString marker = sql.section(u'\'', 1, 1);
    const int before = m_server.connectionCount();
    const qint64 workedBefore = rowsWorked();
    {
        TRawTestClient client(m_server.port());
        const QString session = client.login(QStringLiteral("4100000001"), QStringLiteral("CLERK"), LeavingClerkPassword);
        QVERIFY(!session.isEmpty());
        TOxalRequest request =
            TRawTestClient::request(2, OxalService::Main, OxalFunction::QueryOpen, {sql, Oxal_ParamsToCbor({})});
        request.session = session;
        QVERIFY(client.send(request));
        QTRY_VERIFY_WITH_TIMEOUT(rowsWorked() > workedBefore, LeavingHangGuardMs);
    }
    QTRY_COMPARE_WITH_TIMEOUT(running(marker), 0, LeavingHangGuardMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_server.connectionCount(), before, LeavingHangGuardMs);
}

QTEST_GUILESS_MAIN(TestLeftClients)
#include "tst_LeftClients.moc"
