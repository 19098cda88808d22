/*
 * Compares the computed Orthodox Easter with a list of known Sundays and, year by year, with a
 * second algorithm, so that an error would have to occur in both to go unseen.
 */
#include <Oxal_OrthodoxEaster.h>

#include <QtTest>

namespace {

// Meeus's Julian computus, moved to the Gregorian calendar by the century's
// difference: an independent way to the same Sunday.
QDate meeusJulianEaster(int year)
{
    // For 2024: a=0, b=1, c=10, d=25, e=6, and the sum 145 gives month 4, day 22. With a lag of 13
    // days that is 5 May.
    const int a = year % 4, b = year % 7, c = year % 19;
    const int d = (19 * c + 15) % 30;
    // The 34 keeps the dividend positive, since d can reach 29 and % would otherwise give a
    // negative remainder.
    const int e = (2 * a + 4 * b - d + 34) % 7;
    const int month = (d + e + 114) / 31;
    const int day = (d + e + 114) % 31 + 1;
    const int lag = year / 100 - year / 400 - 2;
    return QDate(year, month, day).addDays(lag);
}

} // namespace

class TestOrthodoxEaster : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void knownSundays_data();
    void knownSundays();
    void agreesWithMeeusEveryYear();
};

void TestOrthodoxEaster::knownSundays_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("easter");
    QTest::newRow("1990") << 1990 << QDate(1990, 4, 15);
    QTest::newRow("2000") << 2000 << QDate(2000, 4, 30);
    QTest::newRow("2010") << 2010 << QDate(2010, 4, 4);
    QTest::newRow("2021 in May") << 2021 << QDate(2021, 5, 2);
    QTest::newRow("2023") << 2023 << QDate(2023, 4, 16);
    QTest::newRow("2024 in May") << 2024 << QDate(2024, 5, 5);
    QTest::newRow("2025") << 2025 << QDate(2025, 4, 20);
    QTest::newRow("2026") << 2026 << QDate(2026, 4, 12);
    QTest::newRow("2040") << 2040 << QDate(2040, 5, 6);
}

void TestOrthodoxEaster::knownSundays()
{
    QFETCH(int, year);
    QFETCH(QDate, easter);
    QCOMPARE(Oxal_OrthodoxEaster(year), easter);
    QCOMPARE(Oxal_OrthodoxEaster(year).dayOfWeek(), 7);
}

void TestOrthodoxEaster::agreesWithMeeusEveryYear()
{
    // The message carries the year, as a bare failure inside the loop would not tell which one
    // disagreed.
    for (int year = 2000; year <= 2040; ++year)
        QVERIFY2(Oxal_OrthodoxEaster(year) == meeusJulianEaster(year), qPrintable(QString::number(year)));
}

QTEST_APPLESS_MAIN(TestOrthodoxEaster)
#include "tst_OrthodoxEaster.moc"
