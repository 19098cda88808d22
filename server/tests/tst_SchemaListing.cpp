#include <TavrionTestServer.h>

#include <Oxal_TableImage.h>

#include <QFile>
#include <QtTest>

// A new database, made from schema/, must have exactly the tables, columns and
// generators of the checked-in listing. After a deliberate change to schema/,
// run this test with TAVRION_UPDATE_SCHEMA_LISTING=1 to write the listing anew
// and commit it with the change.
class TestSchemaListing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newDatabaseMatchesListing();

private:
    QStringList listing(TTavrionTestServer &server);
};

QStringList TestSchemaListing::listing(TTavrionTestServer &server)
{
    QStringList lines;
    const TOxalTableImage tables = server.query(QStringLiteral(
        "select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
        "and RDB$VIEW_BLR is null order by 1"));
    for (const QList<QVariant> &table : tables.rows) {
        const QString name = table.at(0).toString();
        lines.append(QStringLiteral("table %1").arg(name));
        // The table's name comes from the database's own catalogue.
        const TOxalTableImage columns = server.query(QStringLiteral("select * from %1 where 1 = 0").arg(name));
        for (const TOxalImageField &field : columns.fields)
            lines.append(QStringLiteral("  %1 %2(%3,%4)%5").arg(field.name, field.type).arg(field.size).arg(field.scale)
                             .arg(field.required ? QStringLiteral(" not null") : QString()));
    }
    const TOxalTableImage generators = server.query(QStringLiteral(
        "select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1"));
    for (const QList<QVariant> &generator : generators.rows)
        lines.append(QStringLiteral("generator %1").arg(generator.at(0).toString()));
    return lines;
}

void TestSchemaListing::newDatabaseMatchesListing()
{
    TTavrionTestServer server;
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    const QStringList actual = listing(server);
    const QString path = qEnvironmentVariable("TAVRION_SOURCE_DIR") + QStringLiteral("/server/tests/schema_listing.txt");
    QFile file(path);
    if (qEnvironmentVariableIntValue("TAVRION_UPDATE_SCHEMA_LISTING")) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((actual.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return;
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < qMax(actual.size(), expected.size()); ++i)
        QCOMPARE(actual.value(i), expected.value(i));
}

QTEST_GUILESS_MAIN(TestSchemaListing)
#include "tst_SchemaListing.moc"
