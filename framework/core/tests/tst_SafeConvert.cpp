/*
 * Checks lenient conversions of text and variants to dates, numbers and integers, together with
 * amount formatting, colour brightness and MD5 text. Input that cannot be read mostly gives zero,
 * but text that is no number raises an exception in the float conversion. Number parsing depends
 * on the default locale, which is shared by the whole process, so tests that change it rely on
 * cleanup() to put it back.
 */
#include "Oxal_DateTime.h"
#include "Oxal_NumberFormats.h"
#include "Oxal_SafeConvert.h"

#include <QDate>
#include <QLocale>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestSafeConvert : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void strToDate_data();
    void strToDate();
    void strToFloat_data();
    void strToFloat();
    void strToFloatRaisesOnText();
    void strToInt();
    void variants();
    void yearOf();
    void formatAmount();
    void colorBrightness_data();
    void colorBrightness();
    void md5();
};

void TestSafeConvert::cleanup()
{
    // Qt Test calls this after every test function and every data row, so a locale set by one row
    // cannot reach the next.
    QLocale::setDefault(QLocale::system());
}

void TestSafeConvert::strToDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("day first") << u"05.10.2017"_s << QDate(2017, 10, 5);
    QTest::newRow("slashes, short year") << u"5/10/17"_s << QDate(2017, 10, 5);
    QTest::newRow("year first") << u"2017-10-05"_s << QDate(2017, 10, 5);
    QTest::newRow("underscores") << u"2017_10_05"_s << QDate(2017, 10, 5);
    // Two-digit years always fall in this century here: 17 is 2017 and 99 is 2099, not 1999.
    QTest::newRow("99 is 2099") << u"31/12/99"_s << QDate(2099, 12, 31);
    QTest::newRow("time after the date ignored") << u" 05.10.2017 14:00"_s << QDate(2017, 10, 5);
    QTest::newRow("no such day") << u"2017-02-30"_s << QDate();
    QTest::newRow("two parts") << u"5.10"_s << QDate();
    QTest::newRow("four parts") << u"1.2.3.4"_s << QDate();
    QTest::newRow("letters") << u"abc"_s << QDate();
    QTest::newRow("empty") << QString() << QDate();
}

void TestSafeConvert::strToDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    const TDateTime date = Oxal_Safe_StrToDate(text);
    // An invalid QDate in the table marks text that must be refused, and refusal shows as the
    // value 0.0.
    if (!expected.isValid())
        QCOMPARE(date, 0.0);
    else
        QCOMPARE(Oxal_ToQDate(date), expected);
}

void TestSafeConvert::strToFloat_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    const QLocale greek(QLocale::Greek, QLocale::Greece);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("Greek, both marks") << greek << u"1.234,5"_s << 1234.5;
    // The point groups thousands in Greek, yet standing alone it is taken as the decimal mark: 1.5
    // and not 15. The lone comma in English is treated the same way.
    QTest::newRow("Greek, lone point") << greek << u"1.5"_s << 1.5;
    QTest::newRow("Greek, comma") << greek << u"1,5"_s << 1.5;
    QTest::newRow("Greek, negative") << greek << u" -2,25 "_s << -2.25;
    QTest::newRow("English, both marks") << english << u"1,234.5"_s << 1234.5;
    QTest::newRow("English, lone comma") << english << u"1,5"_s << 1.5;
    QTest::newRow("empty") << greek << QString() << 0.0;
}

void TestSafeConvert::strToFloat()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(double, expected);
    // The conversion takes no locale argument, so the row's locale has to become the default.
    QLocale::setDefault(locale);
    QCOMPARE(Oxal_Safe_StrToFloat(text), expected);
}

void TestSafeConvert::strToFloatRaisesOnText()
{
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, Oxal_Safe_StrToFloat(u"abc"_s));
}

void TestSafeConvert::strToInt()
{
    QCOMPARE(Oxal_Safe_StrToInt(u" 42 "_s), 42);
    QCOMPARE(Oxal_Safe_StrToInt(u"4x"_s), 0);
    QCOMPARE(Oxal_Safe_StrToInt(QString()), 0);
}

void TestSafeConvert::variants()
{
    QCOMPARE(Oxal_SafeVarToFloat(QVariant()), 0.0);
    // The same text that raises an exception in Oxal_Safe_StrToFloat gives zero when it comes in a
    // variant.
    QCOMPARE(Oxal_SafeVarToFloat(QVariant(u"abc"_s)), 0.0);
    QCOMPARE(Oxal_SafeVarToFloat(QVariant(2.5)), 2.5);
    QCOMPARE(Oxal_SafeVarToInt(QVariant()), 0);
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    QCOMPARE(Oxal_SafeVarToInt(QVariant(2.5)), 2);
    QCOMPARE(Oxal_SafeVarToInt(QVariant(3.5)), 4);
    // A number beyond the range of int gives 0 instead of a wrapped or clamped value.
    QCOMPARE(Oxal_SafeVarToInt(QVariant(1e12)), 0);
    QCOMPARE(Oxal_SafeVarToInt(QVariant(u"17"_s)), 17);
    QCOMPARE(Oxal_SafeVarToInt(QVariant(QDate(2017, 1, 1))), 0);
    QCOMPARE(Oxal_SafeVarToDate(QVariant()), 0.0);
    QCOMPARE(Oxal_SafeVarToDate(QVariant(QDate(2017, 10, 5))), Oxal_EncodeDate(2017, 10, 5));
    QCOMPARE(Oxal_SafeVarToDate(QVariant(u"05/10/2017"_s)), Oxal_EncodeDate(2017, 10, 5));
    QCOMPARE(Oxal_SafeVarToDate(QVariant(u"no date"_s)), 0.0);
    QCOMPARE(Oxal_SafeVarToDate(QVariant(QStringList{u"x"_s})), 0.0);
}

void TestSafeConvert::yearOf()
{
    QCOMPARE(Oxal_YearOf(Oxal_EncodeDate(2017, 10, 5)), 2017);
}

void TestSafeConvert::formatAmount()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    // A Greek locale would write a decimal comma, so the point shows that the format ignores the
    // locale; there is no thousands mark either.
    QCOMPARE(Oxal_FormatAmount(2, 1234.5), u"1234.50"_s);
    QCOMPARE(Oxal_FormatAmount(4, 1.23456), u"1.2346"_s);
    // Asking for three decimals gives an empty text, while two and four are formatted.
    QCOMPARE(Oxal_FormatAmount(3, 1.0), QString());
}

void TestSafeConvert::colorBrightness_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<int>("brightness");
    QTest::newRow("black") << 0x000000u << 0;
    QTest::newRow("white") << 0xFFFFFFu << 255;
    // Red sits in the lowest byte and blue in the highest. The three pure colours add up to 403
    // while white is 255, so the channels are not simply summed.
    QTest::newRow("red") << 0x0000FFu << 125;
    QTest::newRow("green") << 0x00FF00u << 212;
    QTest::newRow("blue") << 0xFF0000u << 66;
}

void TestSafeConvert::colorBrightness()
{
    QFETCH(quint32, color);
    QFETCH(int, brightness);
    QCOMPARE(Oxal_ColorBrightness(color), brightness);
}

void TestSafeConvert::md5()
{
    // Even an empty text has a digest, so the result is never empty here; the hex digits are upper
    // case.
    QCOMPARE(Get_MD5(QString()), u"D41D8CD98F00B204E9800998ECF8427E"_s);
    QCOMPARE(Get_MD5(u"abc"_s), u"900150983CD24FB0D6963F7D28E17F72"_s);
    // The letter is hashed as its two UTF-8 bytes, CE B1; hashing the UTF-16 units would give
    // another digest.
    QCOMPARE(Get_MD5(u"α"_s), QString::fromLatin1(QCryptographicHash::hash("\xCE\xB1", QCryptographicHash::Md5).toHex().toUpper()));
}

QTEST_GUILESS_MAIN(TestSafeConvert)
#include "tst_SafeConvert.moc"
