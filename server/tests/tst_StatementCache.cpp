// The client statements one attachment keeps: a repeated text is prepared
// once, the least recently used goes past the bound, and a forgotten one is
// prepared anew; what it gives stays the statement's own.
#include <TavrionTestServer.h>
#include <Tavrion_StatementCache.h>

#include <Oxal_FbAttachment.h>
#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>

#include <QtTest>

class TestStatementCache : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void preparesEachTextOnceWithinItsBound();

private:
    // "VALUE/PREPARED": what the statement selecting `value` gives, and how
    // many statements the cache has prepared by then.
    QString run(TTavrionStatementCache &cache, TOxalFbTransaction &transaction, int value);

    TTavrionTestServer m_server;
};

void TestStatementCache::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
}

QString TestStatementCache::run(TTavrionStatementCache &cache, TOxalFbTransaction &transaction, int value)
{
    TOxalFbStatement &statement =
        cache.statement(transaction, QStringLiteral("select %1 from RDB$DATABASE").arg(value));
    statement.execute();
    QList<QVariant> row;
    const QString given = statement.fetch(row) ? row.value(0).toString() : QStringLiteral("no row");
    return QStringLiteral("%1/%2").arg(given).arg(cache.prepared());
}

void TestStatementCache::preparesEachTextOnceWithinItsBound()
{
    TOxalFbAttachment attachment = TOxalFbAttachment::attach(m_server.databasePath());
    TOxalFbTransaction transaction(attachment);
    TTavrionStatementCache cache(2);
    QCOMPARE(run(cache, transaction, 1), QStringLiteral("1/1"));
    QCOMPARE(run(cache, transaction, 1), QStringLiteral("1/1"));
    QCOMPARE(run(cache, transaction, 2), QStringLiteral("2/2"));
    QCOMPARE(run(cache, transaction, 1), QStringLiteral("1/2"));
    QCOMPARE(run(cache, transaction, 3), QStringLiteral("3/3")); // 2 was the least recent
    QCOMPARE(cache.size(), 2);
    QCOMPARE(run(cache, transaction, 1), QStringLiteral("1/3"));
    QCOMPARE(run(cache, transaction, 2), QStringLiteral("2/4"));
    cache.forget(QStringLiteral("select 1 from RDB$DATABASE"));
    QCOMPARE(cache.size(), 1);
    QCOMPARE(run(cache, transaction, 1), QStringLiteral("1/5"));
    transaction.commit();
}

QTEST_GUILESS_MAIN(TestStatementCache)
#include "tst_StatementCache.moc"
