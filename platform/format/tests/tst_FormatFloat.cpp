/*
 * Formats one value per data row with Greek or English marks and compares the whole text, so
 * parsing, rounding and the choice of section are checked together.
 */
#include "Oxal_FormatFloat.h"

#include <QtTest>

// The masks are the script runtime's (its own tests go through every form);
// here what the grids add: the marks come from the caller.
class TestFormatFloat : public QObject
{
    Q_OBJECT

private slots:
    void marksComeFromTheCaller_data();
    void marksComeFromTheCaller();
};

void TestFormatFloat::marksComeFromTheCaller_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("greek");
    QTest::addColumn<QString>("expected");
    // The leading comma only turns grouping on. The minus sign is a literal of the negative
    // section, which receives the magnitude.
    const QString amount = QStringLiteral(",###,##0.00;-,###,##0.00");
    QTest::newRow("greek marks") << amount << -1234567.5 << true << QStringLiteral("-1.234.567,50");
    QTest::newRow("english marks") << amount << -1234567.5 << false << QStringLiteral("-1,234,567.50");
    QTest::newRow("rounds half away") << amount << 2.675 << true << QStringLiteral("2,68");
    // The value prints as 0.00 under the first section, so the quoted dash of the third is shown.
    QTest::newRow("zero section") << QStringLiteral("0.00;-0.00;\"-\"") << 0.001 << true << QStringLiteral("-");
    QTest::newRow("no mask") << QString() << 0.5 << true << QStringLiteral("0,5");
    QTest::newRow("whole numbers") << QStringLiteral(",###,##0;-,###,##0") << 12345.0 << false << QStringLiteral("12,345");
}

void TestFormatFloat::marksComeFromTheCaller()
{
    QFETCH(QString, mask);
    QFETCH(double, value);
    QFETCH(bool, greek);
    QFETCH(QString, expected);
    // The default separators are the Greek ones, so only the English pair is spelled out.
    const TOxalNumberSeparators separators =
        greek ? TOxalNumberSeparators{} : TOxalNumberSeparators{QLatin1Char('.'), QLatin1Char(',')};
    QCOMPARE(Oxal_FormatFloat(mask, value, separators), expected);
}

QTEST_MAIN(TestFormatFloat)
#include "tst_FormatFloat.moc"
