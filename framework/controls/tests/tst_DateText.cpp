#include "Oxal_DateText.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestDateText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void expandsFormats_data();
    void expandsFormats();
    void completesFreeInput_data();
    void completesFreeInput();
    void completesCompactInput_data();
    void completesCompactInput();
    void readsCompletedTexts_data();
    void readsCompletedTexts();
    void showsOtherCenturiesWithFourDigitYears();
};

void TestDateText::expandsFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("d/M/yyyy") << u"d/M/yyyy"_s << u"dd/MM/yyyy"_s;
    QTest::newRow("d/M/yy") << u"d/M/yy"_s << u"dd/MM/yyyy"_s;
    QTest::newRow("dd/MM/yyyy") << u"dd/MM/yyyy"_s << u"dd/MM/yyyy"_s;
    QTest::newRow("dMyyyy") << u"dMyyyy"_s << u"ddMMyyyy"_s;
}

void TestDateText::expandsFormats()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(Oxal_ExpandDateFormat(format), expected);
}

void TestDateText::completesFreeInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("15/6/") << u"15/6/"_s << u"15/06/2017"_s;
    QTest::newRow("15/6") << u"15/6"_s << u"15/06/2017"_s;
    QTest::newRow("1/2/3") << u"1/2/3"_s << u"01/02/2013"_s;
    QTest::newRow("1/2/5") << u"1/2/5"_s << u"01/02/2015"_s;
    QTest::newRow("1/2/0") << u"1/2/0"_s << u"01/02/2010"_s;
    QTest::newRow("1/2/6") << u"1/2/6"_s << u"01/02/2006"_s;
    QTest::newRow("1/2/8") << u"1/2/8"_s << u"01/02/2008"_s;
    QTest::newRow("1/2/17") << u"1/2/17"_s << u"01/02/2017"_s;
    QTest::newRow("1/2/51") << u"1/2/51"_s << u"01/02/1951"_s;
    QTest::newRow("1/2/50") << u"1/2/50"_s << u"01/02/2050"_s;
    QTest::newRow("1/2/00") << u"1/2/00"_s << u"01/02/2000"_s;
    QTest::newRow("1/2/017") << u"1/2/017"_s << u"01/02/2017"_s;
    QTest::newRow("1/2/19999") << u"1/2/19999"_s << u"01/02/1999"_s;
    QTest::newRow("15") << u"15"_s << u"15"_s;
}

void TestDateText::completesFreeInput()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Oxal_CompleteDateText(text, {}, QDate(2017, 6, 20), {}), expected);
}

void TestDateText::completesCompactInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("2 digits") << u"15"_s << u"15062017"_s;
    QTest::newRow("4 digits") << u"1506"_s << u"15062017"_s;
    QTest::newRow("5 characters") << u"15/06"_s << u"15062017"_s;
    QTest::newRow("6 digits") << u"150699"_s << u"150699"_s;
    QTest::newRow("8 digits") << u"15061998"_s << u"15061998"_s;
    QTest::newRow("3 digits") << u"150"_s << u"150"_s;
}

void TestDateText::completesCompactInput()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    TOxalCompletionRules rules;
    rules.masked = true;
    QCOMPARE(Oxal_CompleteDateText(text, rules, QDate(2017, 6, 20), {}), expected);
}

void TestDateText::readsCompletedTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("full") << u"15/06/2017"_s << QDate(2017, 6, 15);
    QTest::newRow("31 February") << u"31/02/2017"_s << QDate();
    QTest::newRow("too short") << u"1/2/3"_s << QDate();
    QTest::newRow("letters") << u"01/02/20x7"_s << QDate();
    QTest::newRow("two-digit year") << u"01/02/98"_s << QDate(1998, 2, 1);
    QTest::newRow("no separators") << u"15062017"_s << QDate();
}

void TestDateText::readsCompletedTexts()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QCOMPARE(Oxal_ReadDateText(text, QDate(2017, 6, 20), {}), expected);
    QCOMPARE(Oxal_SeparateCompactDate(u"15062017"_s, {}), u"15/06/2017"_s);
}

void TestDateText::showsOtherCenturiesWithFourDigitYears()
{
    TOxalDateFormats shortYears;
    shortYears.shortFormat = u"d/M/yy"_s;
    const QDate today(2017, 6, 20);
    QCOMPARE(Oxal_DateDisplayText(QDate(1998, 3, 4), dtfShort, today, shortYears), u"04/03/1998"_s);
    QCOMPARE(Oxal_DateDisplayText(QDate(2016, 3, 4), dtfShort, today, shortYears), u"4/3/16"_s);
    QCOMPARE(Oxal_DateDisplayText(QDate(2016, 3, 4), dtfShort, today, {}), u"04/03/2016"_s);
    QCOMPARE(Oxal_DateDisplayText(QDate(), dtfShort, today, {}), QString());
}

QTEST_APPLESS_MAIN(TestDateText)
#include "tst_DateText.moc"
