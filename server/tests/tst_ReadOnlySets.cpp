#include "ServerTestClient.h"

#include <Oxal_ReplyForms.h>
#include <Oxal_TableImage.h>
#include <TavrionTestServer.h>

#include <QtTest>

// A record set asked with the read-only flag selects its members in a
// read-only transaction: a member statement that would write fails, no set
// is made and nothing it wrote stays; without the flag the set is made as
// before.
namespace {

QString readOnlySetsMake(TServerTestClient &client, const QString &sql, const QCborValue &flag)
{
    QCborArray args{1, 34, 1, sql, QStringLiteral("Δοκιμή"), QString(), 0, QString()};
    if (!flag.isUndefined())
        args.append(flag);
    const TOxalReply reply = client.call(OxalService::Set, OxalFunction::RecSetMake, args);
    return reply.isError() ? QStringLiteral("error: ") + reply.error : reply.value.toString();
}

} // namespace

class TestReadOnlySets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void writingMembers_data();
    void writingMembers();
    void readingMembersMakeTheSet();
    void flagOfTheWrongTypeIsRefused();

private:
    int count(const QString &sql) { return m_server.query(sql).rows[0][0].toInt(); }

    TTavrionTestServer m_server;
    TServerTestClient m_admin;
};

void TestReadOnlySets::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_server.execute(QStringLiteral("create table T_SNEAK (N integer)"));
    m_server.execute(QStringLiteral("create procedure SP_SET_SNEAK returns (N integer) as begin "
                                    "insert into T_SNEAK (N) values (7); N = 7; suspend; end"));
    QVERIFY(m_admin.connectTo(m_server.port()));
    QCOMPARE(m_admin.login(QStringLiteral("1000000001"), TTavrionTestServer::adminUser(),
                           TTavrionTestServer::adminPassword()),
             1);
}

void TestReadOnlySets::init()
{
    m_server.execute(QStringLiteral("delete from T_SNEAK"));
    m_server.execute(QStringLiteral("delete from T_RECSET_DET"));
    m_server.execute(QStringLiteral("delete from T_RECSETS"));
}

void TestReadOnlySets::writingMembers_data()
{
    QTest::addColumn<QCborValue>("flag");
    QTest::addColumn<bool>("made");
    QTest::newRow("read-only") << QCborValue(true) << false;
    QTest::newRow("flag false") << QCborValue(false) << true;
    QTest::newRow("no flag") << QCborValue() << true;
}

void TestReadOnlySets::writingMembers()
{
    QFETCH(QCborValue, flag);
    QFETCH(bool, made);
    const QString lines = readOnlySetsMake(m_admin, QStringLiteral("select N from SP_SET_SNEAK"), flag);
    QVERIFY2(!lines.startsWith(QStringLiteral("error")), qPrintable(lines));
    const qint64 setId = Oxal_LineInteger(lines, QStringLiteral("SET_ID")).value_or(-100);
    QCOMPARE(setId > 0, made);
    QCOMPARE(count(QStringLiteral("select count(*) from T_SNEAK")), made ? 1 : 0);
    QCOMPARE(count(QStringLiteral("select count(*) from T_RECSETS")), made ? 1 : 0);
}

void TestReadOnlySets::readingMembersMakeTheSet()
{
    const QString lines = readOnlySetsMake(m_admin, QStringLiteral("select USR_ID from T_USERS"), QCborValue(true));
    const qint64 setId = Oxal_LineInteger(lines, QStringLiteral("SET_ID")).value_or(-100);
    QVERIFY2(setId > 0, qPrintable(lines));
    QCOMPARE(Oxal_LineInteger(lines, QStringLiteral("SET_RECS")).value_or(-1),
             qint64(count(QStringLiteral("select count(*) from T_USERS"))));
    QCOMPARE(count(QStringLiteral("select count(*) from T_RECSET_DET")), count(QStringLiteral("select count(*) from T_USERS")));
}

void TestReadOnlySets::flagOfTheWrongTypeIsRefused()
{
    QVERIFY(readOnlySetsMake(m_admin, QStringLiteral("select USR_ID from T_USERS"), QCborValue(1)).startsWith(QStringLiteral("error")));
    QCOMPARE(count(QStringLiteral("select count(*) from T_RECSETS")), 0);
}

QTEST_MAIN(TestReadOnlySets)
#include "tst_ReadOnlySets.moc"
