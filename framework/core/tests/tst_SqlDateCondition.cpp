/*
 * Checks the SQL text written for date and time limits, and for the date, time and number
 * literals, character by character. The kind selects the form: 1 compares dates, 2 compares
 * timestamps by whole days, 3 compares date and time, and 4 compares times. A limit of 0 means
 * that there is none on that side. The blanks in the expected texts, double ones included, are
 * part of the result. Whether an engine accepts such texts is not tested here.
 */
#include "Oxal_SqlDateCondition.h"
#include "TestDates.h"

#include <QLocale>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestSqlDateCondition : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void condition_data();
    void condition();
    void dialectDoesNotChangeTheCondition();
    void inclusiveWrapper();
    void literals();
    void numbers_data();
    void numbers();
    void numbersIgnoreTheLocale();
};

void TestSqlDateCondition::condition_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("include");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<bool>("subQuery");
    QTest::addColumn<QString>("expected");

    const double jan1 = date(2017, 1, 1);
    const double jan31 = date(2017, 1, 31);
    // Without limits the result is a single blank and not an empty string; a kind outside 1 to 4
    // gives the same, even when limits are given.
    QTest::newRow("no limits") << u"EN_DATE"_s << true << 1 << 0.0 << 0.0 << false << u" "_s;
    QTest::newRow("no limits, outside, sub-query") << u"EN_DATE"_s << false << 3 << 0.0 << 0.0 << true << u" "_s;
    QTest::newRow("kind 0") << u"EN_DATE"_s << true << 0 << jan1 << jan31 << false << u" "_s;
    QTest::newRow("kind 5") << u"EN_DATE"_s << true << 5 << jan1 << jan31 << false << u" "_s;
    QTest::newRow("date between")
        << u"EN_DATE"_s << true << 1 << jan1 << jan31 << false
        << u"(EN_DATE  between '2017/01/01' and  '2017/01/31')"_s;
    QTest::newRow("date outside")
        << u"EN_DATE"_s << false << 1 << jan1 << jan31 << false
        << u"(EN_DATE  not  between '2017/01/01' and  '2017/01/31')"_s;
    // With a single limit neither include nor subQuery has an effect: the row passes false and
    // true and still gets a plain >=.
    QTest::newRow("from only, outside is the same")
        << u"EN_DATE"_s << false << 1 << jan1 << 0.0 << true << u"(EN_DATE >= '2017/01/01')"_s;
    QTest::newRow("to only, date") << u"EN_DATE"_s << true << 1 << 0.0 << jan31 << false
                                   << u"(EN_DATE <= '2017/01/31')"_s;
    // A limit by days has to take in the whole last day, so 31 January turns into "before 1
    // February". With <= '2017/01/31' a timestamp at noon of that day would be left out.
    QTest::newRow("to only, by days")
        << u"UPD_DATE"_s << true << 2 << 0.0 << jan31 << false << u"(UPD_DATE < '2017/02/01')"_s;
    QTest::newRow("by days between takes the next day")
        << u"UPD_DATE"_s << true << 2 << jan1 << jan31 << false
        << u"(UPD_DATE  between '2017/01/01' and  '2017/02/01')"_s;
    // The sub-query form writes two comparisons in place of "between" and adds +0 to the field in
    // the upper one. In Firebird an expression such as FIELD+0 does not use an index on FIELD.
    QTest::newRow("by days, sub-query")
        << u"UPD_DATE"_s << true << 2 << jan1 << jan31 << true
        << u"((UPD_DATE >='2017/01/01') and  (UPD_DATE+0<='2017/02/01'))"_s;
    QTest::newRow("date, sub-query, outside")
        << u"EN_DATE"_s << false << 1 << jan1 << jan31 << true
        << u"(not ((EN_DATE >='2017/01/01') and  (EN_DATE+0<='2017/01/31')))"_s;
    // Midnight is written out as 00:00:00, so a date without a time part is still a full date-time
    // limit.
    QTest::newRow("date-time from midnight")
        << u"YP_WHEN_INS"_s << true << 3 << jan1 << 0.0 << false << u"(YP_WHEN_INS >= '2017/01/01 00:00:00')"_s;
    QTest::newRow("date-time to only")
        << u"YP_WHEN_INS"_s << true << 3 << 0.0 << at(2017, 1, 31, 23, 59, 59) << false
        << u"(YP_WHEN_INS <= '2017/01/31 23:59:59')"_s;
    QTest::newRow("date-time between")
        << u"MV.EN_WHEN"_s << true << 3 << at(2017, 1, 1, 8, 5, 0) << at(2017, 1, 2, 14, 3, 7) << false
        << u"(MV.EN_WHEN  between '2017/01/01 08:05:00' and  '2017/01/02 14:03:07')"_s;
    QTest::newRow("date-time, sub-query, outside")
        << u"W"_s << false << 3 << jan1 << jan31 << true
        << u"(not((W >='2017/01/01 00:00:00') and  (W+0<='2017/01/31 00:00:00')))"_s;
    QTest::newRow("time from only")
        << u"EN_TIME"_s << true << 4 << timeOfDay(9, 0, 0) << 0.0 << false << u"(EN_TIME >= '09:00:00')"_s;
    // The from value 0.0 would be midnight as a time, but here too it counts as no limit, so just
    // the upper comparison is written.
    QTest::newRow("time to only")
        << u"EN_TIME"_s << true << 4 << 0.0 << timeOfDay(17, 30, 5) << false << u"(EN_TIME <= '17:30:05')"_s;
    // The form for times has no +0 on the field, unlike those for dates and date-times.
    QTest::newRow("time, sub-query")
        << u"T"_s << true << 4 << timeOfDay(9, 0, 0) << timeOfDay(17, 0, 0) << true
        << u"((T>='09:00:00') and (T<='17:00:00'))"_s;
    QTest::newRow("time, sub-query, outside")
        << u"T"_s << false << 4 << timeOfDay(9, 0, 0) << timeOfDay(17, 0, 0) << true
        << u"(not((T>='09:00:00') and (T<='17:00:00')))"_s;
    // Day 0 is 1899-12-30, so this date is -1.0. The test for a missing limit must therefore be
    // "equal to zero" and not "zero or less".
    QTest::newRow("a negative date is a limit")
        << u"D"_s << true << 1 << date(1899, 12, 29) << 0.0 << false << u"(D >= '1899/12/29')"_s;
}

void TestSqlDateCondition::condition()
{
    QFETCH(QString, field);
    QFETCH(bool, include);
    QFETCH(int, kind);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(bool, subQuery);
    QFETCH(QString, expected);
    QCOMPARE(SqlDateCondition(diFirebird, field, include, kind, from, to, subQuery), expected);
}

void TestSqlDateCondition::dialectDoesNotChangeTheCondition()
{
    // Kind 2 with include false and subQuery true goes through the next-day step, the negation and
    // the +0 at once, so a difference between dialects in one of them would show.
    const TDateTime from = date(2017, 1, 1);
    const TDateTime to = date(2017, 1, 31);
    const QString firebird = SqlDateCondition(diFirebird, u"X"_s, false, 2, from, to, true);
    QCOMPARE(SqlDateCondition(diMsSQL, u"X"_s, false, 2, from, to, true), firebird);
    QCOMPARE(SqlDateCondition(diOracle, u"X"_s, false, 2, from, to, true), firebird);
}

void TestSqlDateCondition::inclusiveWrapper()
{
    const TDateTime from = date(2017, 1, 1);
    const TDateTime to = date(2017, 1, 31);
    // The wrapper takes no include argument and must behave as if true had been passed.
    QCOMPARE(SqlDateConditionIncl(diFirebird, u"X"_s, 1, from, to, false),
             SqlDateCondition(diFirebird, u"X"_s, true, 1, from, to, false));
}

void TestSqlDateCondition::literals()
{
    // One value with both parts shows that the date literal leaves the time out and the time
    // literal leaves the date out.
    const TDateTime when = at(2017, 10, 5, 14, 3, 7);
    QCOMPARE(Oxal_SQLDateLiteral(diFirebird, when), u"'2017/10/05'"_s);
    QCOMPARE(Oxal_SQLDateLiteral(diMsSQL, when), u"'2017/10/05'"_s);
    // For Oracle the literal helpers return an empty string, so a caller that builds SQL from them
    // has to expect it.
    QCOMPARE(Oxal_SQLDateLiteral(diOracle, when), QString());
    QCOMPARE(Oxal_SQLTimeLiteral(diFirebird, when), u"'14:03:07'"_s);
    QCOMPARE(Oxal_SQLTimeLiteral(diMsSQL, when), u"'14:03:07.000'"_s);
    QCOMPARE(Oxal_SQLTimeLiteral(diOracle, when), QString());
    // As a literal, 0 is a real time, midnight, and not a missing value as it is for the limits of
    // a condition.
    QCOMPARE(Oxal_SQLTimeLiteral(diFirebird, 0), u"'00:00:00'"_s);
}

void TestSqlDateCondition::numbers_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("amount") << 2 << 1234.5 << u"1234.50"_s;
    QTest::newRow("rounded down") << 2 << 0.004 << u"0.00"_s;
    // The sign goes too when the value rounds to zero: the result is 0.00 and not -0.00.
    QTest::newRow("tiny negative is zero") << 2 << -0.004 << u"0.00"_s;
    // 0.125 is exact in binary, so this is a true half: it goes to 0.13, where rounding half to
    // even would give 0.12.
    QTest::newRow("half away from zero") << 2 << 0.125 << u"0.13"_s;
    QTest::newRow("negative half away from zero") << 2 << -0.125 << u"-0.13"_s;
    QTest::newRow("negative") << 2 << -1234.567 << u"-1234.57"_s;
    QTest::newRow("large, no grouping") << 2 << 12345678901.0 << u"12345678901.00"_s;
    QTest::newRow("four decimals") << 4 << 1.23456 << u"1.2346"_s;
    QTest::newRow("no decimals") << 0 << 2.5 << u"3"_s;
    // The number of decimals is cut to 18: asking for 30 gives eighteen digits after the point.
    QTest::newRow("at most eighteen") << 30 << 0.5 << u"0.500000000000000000"_s;
}

void TestSqlDateCondition::numbers()
{
    QFETCH(int, decimals);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(Oxal_FloatToSQLStrDec(decimals, diFirebird, value), expected);
    // Oxal_AmountToSQLStr takes no number of decimals and writes two, so just the rows with two
    // decimals can be compared with it.
    if (decimals == 2) {
        QCOMPARE(Oxal_AmountToSQLStr(diFirebird, value), expected);
        QCOMPARE(Oxal_AmountToSQLStr(diMsSQL, value), expected);
    }
}

void TestSqlDateCondition::numbersIgnoreTheLocale()
{
    // Greek number format has a decimal comma and groups digits with points, so text built by
    // locale rules would be 1.234,50 and would break the SQL. The default locale holds for the
    // whole process, hence the reset at the end.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QCOMPARE(Oxal_AmountToSQLStr(diFirebird, 1234.5), u"1234.50"_s);
    QCOMPARE(Oxal_SQLDateLiteral(diFirebird, date(2017, 10, 5)), u"'2017/10/05'"_s);
    QCOMPARE(Oxal_AmountToSQLStr(diOracle, 1234.5), QString());
    QLocale::setDefault(QLocale::system());
}

QTEST_GUILESS_MAIN(TestSqlDateCondition)
#include "tst_SqlDateCondition.moc"
