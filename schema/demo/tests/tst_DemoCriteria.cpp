// The demo's stored property-search criteria in the workstation's private
// folder: written on the first start, a user's own file kept.
#include <Tavrion_DemoCriteria.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// The test slot runs once for each row of its `_data` slot, with a new temporary folder each time.
class TestDemoCriteria : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstStartTicksTheTown_data();
    void firstStartTicksTheTown();
};

void TestDemoCriteria::firstStartTicksTheTown_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // An empty `before` stands for no file at all. The expected bytes start with the UTF-8 byte
    // order mark, then hold the two lines in this order.
    QTest::newRow("first start") << QByteArray()
                                 << (QByteArray("\xEF\xBB\xBF") + u"SEL_PROP$$$CityE=Λάρισα\nSEL_PROP$$$CityCh=1\n"_s.toUtf8());
    // This input has no byte order mark, so even a rewrite that only added one would fail the
    // comparison.
    QTest::newRow("the user's own criteria stay") << QByteArray("SEL_PROP$$$ZipE=41222\n")
                                                  << QByteArray("SEL_PROP$$$ZipE=41222\n");
}

void TestDemoCriteria::firstStartTicksTheTown()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QTemporaryDir home;
    // Only the path is passed on; the test never creates this file and expects the criteria beside
    // it.
    const QString settings = home.filePath(u"Vell_UserSettings/Private/User_tavrion.ini"_s);
    const QString criteria = home.filePath(u"Vell_UserSettings/Private/Select_Properties.ini"_s);
    if (!before.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(criteria).absolutePath()));
        // Leaving the block closes the file, which flushes the bytes before the call reads them.
        QFile written(criteria);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(before);
    }
    QString error;
    QVERIFY2(Tavrion_AddDemoPropertyCriteria(settings, &error), qPrintable(error));
    QFile file(criteria);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), after);
}

QTEST_GUILESS_MAIN(TestDemoCriteria)
#include "tst_DemoCriteria.moc"
