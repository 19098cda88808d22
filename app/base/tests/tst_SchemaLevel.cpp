/*
 * Runs each pair of a recorded schema version and a threshold through two comparisons, one strict
 * and one inclusive, so both answers are pinned on the same data.
 */
#include <Vell_SchemaLevel.h>

#include <QtTest>

using namespace Qt::StringLiterals;

// Schema versions against the gates of the newer columns.
class TestSchemaLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gates_data();
    void gates();
};

void TestSchemaLevel::gates_data()
{
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<bool>("above");
    QTest::addColumn<bool>("atLeast");
    QTest::newRow("older product database") << u"04.078"_s << u"04.078"_s << false << true;
    QTest::newRow("one above") << u"04.079"_s << u"04.078"_s << true << true;
    QTest::newRow("below the notes") << u"04.079"_s << u"04.107"_s << false << false;
    // The fourth character decides: '1' sorts after '0', so 04.1 passes 04.080 although 1 is less
    // than 80 as a number.
    QTest::newRow("compared as text") << u"04.1"_s << u"04.080"_s << true << true;
    // Plain text order would put 01.122 below 04.107 and answer false to both questions; the
    // expected true shows that such versions are not compared directly.
    QTest::newRow("made by schema/: at the built level") << u"01.122"_s << u"04.107"_s << false << true;
    QTest::newRow("made by schema/: above the older gates") << u"01.005"_s << u"04.081"_s << true << true;
    QTest::newRow("unknown") << QString() << u"04.078"_s << false << false;
}

void TestSchemaLevel::gates()
{
    QFETCH(QString, recorded);
    QFETCH(QString, threshold);
    QFETCH(bool, above);
    QFETCH(bool, atLeast);
    QCOMPARE(Vell_SchemaAbove(recorded, threshold), above);
    QCOMPARE(Vell_SchemaAtLeast(recorded, threshold), atLeast);
}

QTEST_APPLESS_MAIN(TestSchemaLevel)
#include "tst_SchemaLevel.moc"
