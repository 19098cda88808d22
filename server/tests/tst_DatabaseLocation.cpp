/*
 * Checks how TTavrionDatabaseLocation::parse splits a database text into host, port and file, with
 * an empty host and port 0 for a database opened as an embedded file.
 */
#include <Tavrion_DatabaseLocation.h>

#include <QtTest>

class TestDatabaseLocation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
};

void TestDatabaseLocation::parse_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("file");
    QTest::newRow("embedded file") << "/srv/tavrion/office.fdb" << "" << 0 << "/srv/tavrion/office.fdb";
    QTest::newRow("relative file") << "office.fdb" << "" << 0 << "office.fdb";
    // A host without a port gets 3050.
    QTest::newRow("host and path") << "dbhost:/data/office.fdb" << "dbhost" << 3050 << "/data/office.fdb";
    QTest::newRow("host, port and path") << "dbhost/3051:/data/office.fdb" << "dbhost" << 3051 << "/data/office.fdb";
    // Only the first colon parts host and file; the one after the drive letter stays in the path.
    QTest::newRow("address and Windows path") << "10.0.0.2:C:\\Data\\office.fdb" << "10.0.0.2" << 3050 << "C:\\Data\\office.fdb";
    // A single letter before the colon is a drive, not a host.
    QTest::newRow("Windows drive, embedded") << "C:\\Data\\office.fdb" << "" << 0 << "C:\\Data\\office.fdb";
    // What stands before this colon begins with a slash, so it is a path and no host.
    QTest::newRow("colon inside a path") << "/srv/a:b/office.fdb" << "" << 0 << "/srv/a:b/office.fdb";
}

void TestDatabaseLocation::parse()
{
    QFETCH(QString, database);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, file);
    const TTavrionDatabaseLocation location = TTavrionDatabaseLocation::parse(database);
    QCOMPARE(location.host, host);
    QCOMPARE(location.port, port);
    QCOMPARE(location.file, file);
    QCOMPARE(location.isEmbedded(), host.isEmpty());
}

QTEST_GUILESS_MAIN(TestDatabaseLocation)
#include "tst_DatabaseLocation.moc"
