/*
 * Checks the three answers of Oxal_CheckAFM for a tax number: 1 for a valid Greek number, -1 for a
 * wrong one, and 0 where there is nothing to check, as with an empty or a foreign number. The
 * second argument set to true suppresses the message that otherwise explains a wrong number.
 */
#include "Oxal_MessageRecorder.h"
#include "Oxal_TaxNumber.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestTaxNumber : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void check_data();
    void check();
    void invalidNumberIsExplained();
    void quietCheckShowsNothing();
};

void TestTaxNumber::check_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("expected");
    // The first eight digits are weighted 256, 128 and so on down to 2. Here the sum is 1004,
    // which leaves 3 when divided by 11, and 3 is the ninth digit.
    QTest::newRow("valid") << u"123456783"_s << 1;
    QTest::newRow("valid with blanks") << u"  123456783 "_s << 1;
    QTest::newRow("check digit changed") << u"123456784"_s << -1;
    // The 5 in eighth place has weight 2, giving a remainder of 10. That does not fit one digit,
    // so the check digit must be 0.
    QTest::newRow("remainder ten checks with 0") << u"000000050"_s << 1;
    QTest::newRow("remainder ten, other digit") << u"000000051"_s << -1;
    QTest::newRow("eight digits") << u"12345678"_s << -1;
    QTest::newRow("ten digits") << u"1234567830"_s << -1;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("only blanks") << u"   "_s << 0;
    QTest::newRow("foreign number") << u"DE123456789"_s << 0;
    // Two capital Latin letters need at least one more character to count as a foreign number;
    // "DE" alone is wrong.
    QTest::newRow("foreign, three characters") << u"EL1"_s << 0;
    QTest::newRow("two letters alone") << u"DE"_s << -1;
    QTest::newRow("small letters are not a country") << u"de123456789"_s << -1;
    // ':' reads as the digit 10 in the weighted sum and would pass it.
    QTest::newRow("non-digit that fits the sum") << u"0000000:9"_s << -1;
    QTest::newRow("letters among the digits") << u"12345678X"_s << -1;
}

void TestTaxNumber::check()
{
    QFETCH(QString, number);
    QFETCH(int, expected);
    QCOMPARE(Oxal_CheckAFM(number, true), expected);
}

// The message quotes the number without the blanks around it.
void TestTaxNumber::invalidNumberIsExplained()
{
    TOxalMessageRecorder recorder;
    QCOMPARE(Oxal_CheckAFM(u" 123456784 "_s, false), -1);
    QCOMPARE(recorder.count(), 1);
    QCOMPARE(recorder.last().text, u"Το ΑΦΜ <b>123456784</b> είναι εσφαλμένο!:<br>Πρέπει αν είναι Ελληνικό νά έχει 9 ψηφία<br>(το τελευταίο προκύπτει βάσει των προηγούμενων),<br>αλλοιώς να ξεκινά απο δύο Κεφαλαίους Λατινικούς χαρακτήρες ανάλογα την χώρα!"_s);
    QCOMPARE(recorder.last().kind, int(mkInformation));
    QCOMPARE(recorder.last().buttons, QStringList{Oxal_MsgOKCaption()});
    QCOMPARE(recorder.last().escButton, 0);

    // A valid and an empty number must stay silent even with messages allowed, so the count
    // remains 1.
    QCOMPARE(Oxal_CheckAFM(u"123456783"_s, false), 1);
    QCOMPARE(Oxal_CheckAFM(QString(), false), 0);
    QCOMPARE(recorder.count(), 1);
}

void TestTaxNumber::quietCheckShowsNothing()
{
    TOxalMessageRecorder recorder;
    QCOMPARE(Oxal_CheckAFM(u"1"_s, true), -1);
    QCOMPARE(recorder.count(), 0);
}

QTEST_GUILESS_MAIN(TestTaxNumber)
#include "tst_TaxNumber.moc"
