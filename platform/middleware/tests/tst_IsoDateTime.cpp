/*
 * Holds the Oxal_ ISO date functions to Qt's own: each value is written by both and each text read
 * by both, and the results must be equal. Qt's answer at run time is the expected value, so no
 * texts are spelled out for the writers.
 */
#include <Oxal_IsoDateTime.h>

#include <QtTest>

// The fast forms must give and take exactly what Qt's ISO forms do.
class TestIsoDateTime : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dateTimesAsQtWrites_data();
    void dateTimesAsQtWrites();
    void datesAsQtWrites_data();
    void datesAsQtWrites();
    void textsAsQtReads_data();
    void textsAsQtReads();
};

void TestIsoDateTime::dateTimesAsQtWrites_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::newRow("ordinary") << QDateTime(QDate(2026, 12, 15), QTime(9, 5, 7, 42));
    QTest::newRow("midnight") << QDateTime(QDate(1900, 10, 1), QTime(0, 0));
    QTest::newRow("last millisecond") << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999));
    // Years are padded to four digits, so this one starts with 0999.
    QTest::newRow("year below 1000") << QDateTime(QDate(999, 1, 2), QTime(3, 4, 5));
    // Qt marks UTC with a Z at the end, which a form made for local times could drop.
    QTest::newRow("UTC") << QDateTime(QDate(2026, 1, 1), QTime(1, 2, 3), Qt::UTC);
    QTest::newRow("invalid") << QDateTime();
}

void TestIsoDateTime::dateTimesAsQtWrites()
{
    QFETCH(QDateTime, when);
    QCOMPARE(Oxal_IsoDateTimeText(when), when.toString(Qt::ISODateWithMs));
    // The expected value is Qt's reading of Qt's text, not when itself, so whatever the text form
    // cannot carry is missing on both sides.
    QCOMPARE(Oxal_ParseIsoDateTime(Oxal_IsoDateTimeText(when)), QDateTime::fromString(when.toString(Qt::ISODateWithMs), Qt::ISODateWithMs));
}

void TestIsoDateTime::datesAsQtWrites_data()
{
    QTest::addColumn<QDate>("date");
    QTest::newRow("ordinary") << QDate(2026, 3, 1);
    QTest::newRow("leap day") << QDate(2024, 2, 29);
    // Needs two zeros in front: 0045-06-07.
    QTest::newRow("year below 1000") << QDate(45, 6, 7);
    QTest::newRow("invalid") << QDate();
}

void TestIsoDateTime::datesAsQtWrites()
{
    QFETCH(QDate, date);
    QCOMPARE(Oxal_IsoDateText(date), date.toString(Qt::ISODate));
    QCOMPARE(Oxal_ParseIsoDate(Oxal_IsoDateText(date)), QDate::fromString(date.toString(Qt::ISODate), Qt::ISODate));
}

void TestIsoDateTime::textsAsQtReads_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("2026-12-15T09:05:07.042");
    // Shorter than the full form with milliseconds, but Qt reads it, so it must not be refused for
    // its length.
    QTest::newRow("no milliseconds") << QStringLiteral("2026-12-15T09:05:07");
    QTest::newRow("with offset") << QStringLiteral("2026-12-15T09:05:07.042+02:00");
    // From here on the texts are ones Qt refuses, and the fast form must refuse them too instead
    // of rolling over into the next year or day.
    QTest::newRow("month 13") << QStringLiteral("2026-13-15T09:05:07.042");
    QTest::newRow("hour 25") << QStringLiteral("2026-12-15T25:05:07.042");
    QTest::newRow("letters") << QStringLiteral("2026-1x-15T09:05:07.042");
    QTest::newRow("blank") << QString();
}

void TestIsoDateTime::textsAsQtReads()
{
    QFETCH(QString, text);
    QCOMPARE(Oxal_ParseIsoDateTime(text), QDateTime::fromString(text, Qt::ISODateWithMs));
    // The first ten characters are the date part, such as 2026-12-15. The row with hour 25 thus
    // still has a good date here, while month 13 and the letters fail again.
    QCOMPARE(Oxal_ParseIsoDate(text.left(10)), QDate::fromString(text.left(10), Qt::ISODate));
}

QTEST_MAIN(TestIsoDateTime)
#include "tst_IsoDateTime.moc"
