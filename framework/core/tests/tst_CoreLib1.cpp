/*
 * Fixes the exact text forms of integers, dates, times, fonts, window positions, colours and
 * decimal numbers, together with the input each reader must refuse. Most conversions are checked
 * in both directions, so that a stored text gives back the value it came from. Where a reader
 * raises EOxalConvertError, some tests also compare its message. Captions, date patterns and bit
 * masks are checked against finished results.
 */
#include "Oxal_Colors.h"
#include "Oxal_CoreLib1.h"
#include "Oxal_DateTime.h"

#include <QtTest>

// The tests share no fields; each one builds its values from its own row or in its own body, so
// they can run alone or in any order.
class TestCoreLib1 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void trimStrToInt_data();
    void trimStrToInt();
    void trimStrToIntRaises_data();
    void trimStrToIntRaises();
    void dateToStr_data();
    void dateToStr();
    void strToDate_data();
    void strToDate();
    void strToDateRaises_data();
    void strToDateRaises();
    void timeRoundTrip_data();
    void timeRoundTrip();
    void strToTimeRaises();
    void strToDateTime_data();
    void strToDateTime();
    void fontRoundTrip_data();
    void fontRoundTrip();
    void strToFontRaisesAndKeepsFont_data();
    void strToFontRaisesAndKeepsFont();
    void winPos();
    void winPosRaises_data();
    void winPosRaises();
    void dateRangeCaption_data();
    void dateRangeCaption();
    void setBit_data();
    void setBit();
    void colorText_data();
    void colorText();
    void formatDateTime_data();
    void formatDateTime();
    void negativeDatesKeepTheirTime();
    void floatToDecStr_data();
    void floatToDecStr();
    void decStrToFloat_data();
    void decStrToFloat();
    void decStrToFloatRaises_data();
    void decStrToFloatRaises();
};

void TestCoreLib1::trimStrToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("blanks around") << "  42 " << 42;
    // Empty and blank texts count as 0 rather than as malformed input.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("only blanks") << "   " << 0;
    QTest::newRow("negative") << "-17" << -17;
    // Both hexadecimal prefixes are read: $1F is 16 + 15 = 31, and 0x10 is 16.
    QTest::newRow("hex dollar") << "$1F" << 31;
    QTest::newRow("hex 0x") << "0x10" << 16;
    // The largest 32-bit value must still read; the raising table holds the next number up,
    // 2147483648.
    QTest::newRow("int max") << "2147483647" << 2147483647;
}

void TestCoreLib1::trimStrToInt()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(Oxal_TrimStrToInt(text), expected);
}

void TestCoreLib1::trimStrToIntRaises_data()
{
    QTest::addColumn<QString>("text");
    // A valid beginning is not enough: "4x" must not be read as 4, nor "1.5" as 1.
    QTest::newRow("trailing letter") << "4x";
    QTest::newRow("letters") << "abc";
    QTest::newRow("overflow") << "2147483648";
    QTest::newRow("decimal") << "1.5";
    QTest::newRow("sign only") << "-";
}

void TestCoreLib1::trimStrToIntRaises()
{
    QFETCH(QString, text);
    // Passes only when an EOxalConvertError, or a class derived from it, is thrown.
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, Oxal_TrimStrToInt(text));
}

void TestCoreLib1::dateToStr_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dateTime");
    // Zero stands for no date and is written as an empty text, not as the epoch day.
    QTest::newRow("zero") << 0.0 << "" << "";
    // The date and time form carries its time even at midnight, so its length does not vary.
    QTest::newRow("plain date") << Oxal_EncodeDate(2017, 10, 5) << "2017.10.05" << "2017.10.05 00:00:00";
    QTest::newRow("with time") << Oxal_EncodeDate(2017, 10, 5) + Oxal_EncodeTime(14, 3, 7, 0) << "2017.10.05"
                               << "2017.10.05 14:03:07";
    // A value a hair below midnight rounds to the next day, not to 23:59:59.
    QTest::newRow("rounds up") << Oxal_EncodeDate(2017, 10, 5) + 0.9999999999 << "2017.10.06" << "2017.10.06 00:00:00";
    // Day 0 is 1899-12-30, so day 1 is the last day of that year.
    QTest::newRow("epoch day one") << 1.0 << "1899.12.31" << "1899.12.31 00:00:00";
}

void TestCoreLib1::dateToStr()
{
    QFETCH(double, value);
    QFETCH(QString, date);
    QFETCH(QString, dateTime);
    QCOMPARE(Oxal_DateToStr(value), date);
    QCOMPARE(Oxal_DateTimeToStr(value), dateTime);
}

void TestCoreLib1::strToDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    // The reverse of writing zero: an empty text reads as no date.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("stored form") << "2017.10.05" << Oxal_EncodeDate(2017, 10, 5);
    // The separators are not tied to the stored form; hyphens give the same day as points.
    QTest::newRow("other separators") << "2017-10-05" << Oxal_EncodeDate(2017, 10, 5);
    QTest::newRow("leap day") << "2016.02.29" << Oxal_EncodeDate(2016, 2, 29);
}

void TestCoreLib1::strToDate()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Oxal_StrToDate(text), expected);
}

void TestCoreLib1::strToDateRaises_data()
{
    QTest::addColumn<QString>("text");
    // Days are checked against the calendar and not carried over into March; 29 February passes in
    // the table above because 2016 is a leap year.
    QTest::newRow("30 February") << "2017.02.30";
    QTest::newRow("month 13") << "2017.13.01";
    QTest::newRow("short") << "2017.10";
    QTest::newRow("words") << "yesterday";
}

void TestCoreLib1::strToDateRaises()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, Oxal_StrToDate(text));
}

void TestCoreLib1::timeRoundTrip_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Zero is a real time, midnight, and is written out, while a zero date gives an empty text.
    QTest::newRow("zero") << 0.0 << "00:00:00";
    QTest::newRow("afternoon") << Oxal_EncodeTime(14, 3, 7, 0) << "14:03:07";
    QTest::newRow("last second") << Oxal_EncodeTime(23, 59, 59, 0) << "23:59:59";
}

void TestCoreLib1::timeRoundTrip()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Oxal_TimeToStr(value), text);
    // The second trip is compared as text because a time is a fraction of a day, which a double
    // seldom holds exactly.
    QCOMPARE(Oxal_TimeToStr(Oxal_StrToTime(text)), text);
}

void TestCoreLib1::strToTimeRaises()
{
    QCOMPARE(Oxal_StrToTime(QString()), 0.0);
    // Seconds may be left out and the hour may have one digit.
    QCOMPARE(Oxal_StrToTime(QStringLiteral("9:05")), Oxal_EncodeTime(9, 5, 0, 0));
    // The afternoon mark adds twelve hours, so 2:30 PM is 14:30.
    QCOMPARE(Oxal_StrToTime(QStringLiteral("2:30:00 PM")), Oxal_EncodeTime(14, 30, 0, 0));
    // Hours and minutes out of range raise instead of running over into the next day or hour.
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, Oxal_StrToTime(QStringLiteral("25:00:00")));
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, Oxal_StrToTime(QStringLiteral("12:61")));
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, Oxal_StrToTime(QStringLiteral("noon")));
}

void TestCoreLib1::strToDateTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty") << "" << 0.0;
    // A text without a time part means midnight of that day.
    QTest::newRow("date only") << "2017.10.05" << Oxal_EncodeDate(2017, 10, 5);
    QTest::newRow("date and time") << "2017.10.05 14:03:07" << Oxal_EncodeDate(2017, 10, 5) + Oxal_EncodeTime(14, 3, 7, 0);
    // Blanks after the date with no time behind them are not malformed.
    QTest::newRow("blank then nothing") << "2017.10.05   " << Oxal_EncodeDate(2017, 10, 5);
}

void TestCoreLib1::strToDateTime()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Oxal_StrToDateTime(text), expected);
}

void TestCoreLib1::fontRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("style");
    QTest::addColumn<uint>("color");
    QTest::addColumn<QString>("text");
    // The four style digits are flags: the first is bold and the third underline, while italic and
    // strikeout set the second and fourth, as 0101 below shows. The fields are split at commas, so
    // a font name may contain blanks.
    QTest::newRow("bold Tahoma") << "Tahoma" << 8 << int(fsBold) << uint(clWindowText) << "Tahoma,8,1000,clWindowText";
    QTest::newRow("all styles") << "DejaVu Sans" << 11 << int(fsBold | fsItalic | fsUnderline | fsStrikeOut) << uint(clRed)
                                << "DejaVu Sans,11,1111,clRed";
    // A colour without a name is written as $ and eight hexadecimal digits.
    QTest::newRow("unnamed colour") << "Arial" << 10 << int(fsItalic | fsStrikeOut) << uint(0x00123456)
                                    << "Arial,10,0101,$00123456";
}

void TestCoreLib1::fontRoundTrip()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(int, style);
    QFETCH(uint, color);
    QFETCH(QString, text);
    const TOxalFont font{name, size, style, color};
    QCOMPARE(Oxal_FontToStr(font), text);
    TOxalFont read;
    // Reading starts from a default font, so equality shows that name, size, style and colour were
    // all filled from the text.
    Oxal_StrToFont(text, read);
    QCOMPARE(read, font);
}

void TestCoreLib1::strToFontRaisesAndKeepsFont_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // This message covers a text of the wrong shape. When the shape is right but the size or
    // colour does not read, the error names the offending piece instead.
    const QString fontMessage = QStringLiteral("Invalid string to font conversion");
    QTest::newRow("three style digits") << "Tahoma,8,100,clRed" << fontMessage;
    QTest::newRow("no comma") << "Tahoma" << fontMessage;
    QTest::newRow("no size comma") << "Tahoma,8" << fontMessage;
    QTest::newRow("bad size") << "Tahoma,x,1000,clRed" << "'x' is not a valid integer value";
    // An unknown colour name is reported as a bad integer, as an unnamed colour is expected to be
    // a number.
    QTest::newRow("bad colour") << "Tahoma,8,1000,rosy" << "'rosy' is not a valid integer value";
}

void TestCoreLib1::strToFontRaisesAndKeepsFont()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    // Differs from the table's texts in name, size, style and colour, so a font changed halfway
    // would show. "Tahoma,8,1000,rosy" fails only at its last field, and the font must still be
    // Courier 12 afterwards.
    const TOxalFont before{QStringLiteral("Courier"), 12, fsItalic, clBlue};
    TOxalFont font = before;
    try {
        Oxal_StrToFont(text, font);
        // Reached only when nothing was thrown; without it a reader that accepts bad text would
        // slip through.
        QFAIL("no conversion error");
    } catch (const EOxalConvertError &error) {
        QCOMPARE(error.message(), message);
    }
    QCOMPARE(font, before);
}

void TestCoreLib1::winPos()
{
    const TOxalWinPos pos{50, 60, 800, 600};
    QCOMPARE(Oxal_WinPosToStr(pos), QStringLiteral("50,60,800,600"));
    QCOMPARE(Oxal_StrToWinPos(QStringLiteral("50,60,800,600")), pos);
    // Negative places are valid. The parentheses keep the commas inside the braces from being
    // taken as separate macro arguments.
    QCOMPARE(Oxal_StrToWinPos(QStringLiteral("-8,-8,1,2")), (TOxalWinPos{-8, -8, 1, 2}));
}

void TestCoreLib1::winPosRaises_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Too few numbers is an error of shape with its own message, and so is an empty text, which is
    // not read as a default position.
    QTest::newRow("three numbers") << "50,50,800" << "Invalid string to winpos conversion";
    QTest::newRow("empty") << "" << "Invalid string to winpos conversion";
    // With four fields present, the error names the one that is not an integer.
    QTest::newRow("not a number") << "50,50,800,tall" << "'tall' is not a valid integer value";
}

void TestCoreLib1::winPosRaises()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        Oxal_StrToWinPos(text);
        QFAIL("no conversion error");
    } catch (const EOxalConvertError &error) {
        QCOMPARE(error.message(), message);
    }
}

void TestCoreLib1::dateRangeCaption_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QString>("fromLabel");
    QTest::addColumn<QString>("expected");
    // The part before the bar is the label; the part after it replaces the date when that end of
    // the range is open, that is 0.
    const QString from = QStringLiteral("Από|Εξ'Αρχής");
    QTest::newRow("open end") << Oxal_EncodeDate(2017, 1, 1) << 0.0 << from << "Από 01.01.2017 - Έως μέχρι Τέλους";
    QTest::newRow("open start") << 0.0 << Oxal_EncodeDate(2017, 12, 31) << from << "Από Εξ'Αρχής - Έως 31.12.2017";
    // Without a bar an open end shows nothing, which leaves two blanks before the hyphen.
    QTest::newRow("no alternative") << 0.0 << Oxal_EncodeDate(2017, 12, 31) << "Από" << "Από  - Έως 31.12.2017";
}

void TestCoreLib1::dateRangeCaption()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QString, fromLabel);
    QFETCH(QString, expected);
    QCOMPARE(Oxal_DateRangeCaption(fromLabel, QStringLiteral("Έως|μέχρι Τέλους"), QStringLiteral("dd.mm.yyyy"), from, to),
             expected);
}

void TestCoreLib1::setBit_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::newRow("first bit") << 0 << 0 << 1;
    // Bit 17 is 131072, and the 1 already in the mask stays, giving 131073.
    QTest::newRow("bit 17 over 1") << 1 << 17 << 131073;
    // 5 has bits 0 and 2 set, so setting bit 2 changes nothing; the bit is set, not toggled.
    QTest::newRow("already set") << 5 << 2 << 5;
    // The top bit is the sign bit, so the expected int is negative, -2147483648.
    QTest::newRow("top bit") << 0 << 31 << int(0x80000000u);
}

void TestCoreLib1::setBit()
{
    QFETCH(int, mask);
    QFETCH(int, index);
    QFETCH(int, expected);
    QCOMPARE(Oxal_SetBit(mask, index), expected);
}

void TestCoreLib1::colorText_data()
{
    QTest::addColumn<uint>("color");
    QTest::addColumn<QString>("text");
    QTest::newRow("named") << uint(clRed) << "clRed";
    QTest::newRow("system") << uint(clWindowText) << "clWindowText";
    QTest::newRow("none") << uint(clNone) << "clNone";
    // Six digits are filled up with zeros in front to eight.
    QTest::newRow("unnamed") << uint(0xE8FFFF) << "$00E8FFFF";
}

void TestCoreLib1::colorText()
{
    QFETCH(uint, color);
    QFETCH(QString, text);
    QCOMPARE(Oxal_ColorToStr(color), text);
    QCOMPARE(Oxal_StrToColor(text), TColor(color));
    // Names and hexadecimal digits are read without regard to case, so "clred" and "$00e8ffff"
    // give the same colours.
    QCOMPARE(Oxal_StrToColor(text.toLower()), TColor(color));
}

void TestCoreLib1::formatDateTime_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("date") << "dd.mm.yyyy" << "05.03.2017";
    // The same letters mean two things: mm is the month in the date part, 03, but the minutes
    // after hh, 07.
    QTest::newRow("log form, minutes after hours") << "dd.mm.yy hh:mm" << "05.03.17 14:07";
    QTest::newRow("upper case tokens") << "HH:NN:SS" << "14:07:09";
    // A single letter writes the number without a leading zero.
    QTest::newRow("short numbers") << "d.m.yy h:n" << "5.3.17 14:7";
    // Letters in quotes are copied as they stand and the quotes dropped, so no part of "at" is
    // taken for a token.
    QTest::newRow("quoted text") << "'at' hh:nn" << "at 14:07";
    // With am/pm in the pattern the hour counts to twelve, and 14 becomes 2.
    QTest::newRow("twelve hour") << "h:nn am/pm" << "2:07 pm";
    QTest::newRow("milliseconds") << "ss.zzz" << "09.250";
}

void TestCoreLib1::formatDateTime()
{
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    // Day, month, hour, minute and second all differ, so a mixed-up token cannot give the right
    // text by chance.
    const TDateTime when = Oxal_EncodeDate(2017, 3, 5) + Oxal_EncodeTime(14, 7, 9, 250);
    QCOMPARE(Oxal_FormatDateTime(pattern, when), expected);
}

void TestCoreLib1::negativeDatesKeepTheirTime()
{
    // -1.25 is the day before the epoch at six in the morning.
    QCOMPARE(Oxal_DateTimeToStr(-1.25), QStringLiteral("1899.12.29 06:00:00"));
    // Before the epoch the whole part counts days backwards but the fraction still runs forward
    // from midnight: -1 is 29 December and .25 is 06:00. Plain arithmetic would land on 28
    // December at 18:00.
    QCOMPARE(Oxal_FromQDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    QCOMPARE(Oxal_ToQDate(Oxal_FromQDate(QDate(2024, 2, 29))), QDate(2024, 2, 29));
}

void TestCoreLib1::floatToDecStr_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // An underscore stands in for the decimal mark, so the text is the same under every locale.
    QTest::newRow("decimals") << 1234.5 << "1234_5";
    // The zero before the mark is dropped, also after a minus sign.
    QTest::newRow("below one") << 0.25 << "_25";
    QTest::newRow("negative below one") << -0.25 << "-_25";
    QTest::newRow("zero") << 0.0 << "0";
    // At most six decimals are kept; a value that vanishes in the rounding is written as a plain
    // 0, not as an empty text or a lone mark.
    QTest::newRow("rounds to zero") << 0.0000001 << "0";
    QTest::newRow("whole") << 42.0 << "42";
    // The seventh decimal rounds the sixth up, from 1.1234567 to 1.123457.
    QTest::newRow("six decimals") << 1.1234567 << "1_123457";
    QTest::newRow("large") << 1234567.5 << "1234567_5";
}

void TestCoreLib1::floatToDecStr()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Oxal_FloatToOxalDecStr(value), text);
}

void TestCoreLib1::decStrToFloat_data()
{
    QTest::addColumn<QString>("text");
    // The locale's decimal mark is passed in, so both kinds of locale are tested without changing
    // the default one.
    QTest::addColumn<QString>("separator");
    QTest::addColumn<double>("expected");
    // The underscore reads alike with either mark, so a value stored under one locale can be read
    // under another.
    QTest::newRow("stored form, point locale") << "1234_5" << "." << 1234.5;
    QTest::newRow("stored form, comma locale") << "1234_5" << "," << 1234.5;
    QTest::newRow("grave accent") << "1234`5" << "," << 1234.5;
    QTest::newRow("no leading digit") << "_25" << "." << 0.25;
    QTest::newRow("negative") << "-_25" << "," << -0.25;
    QTest::newRow("whole") << "7" << "," << 7.0;
    // Besides the stored form, a number with the mark passed in is accepted.
    QTest::newRow("locale mark written") << "2,5" << "," << 2.5;
}

void TestCoreLib1::decStrToFloat()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(double, expected);
    QCOMPARE(Oxal_OxalDecStrToFloat(text, separator.at(0)), expected);
}

void TestCoreLib1::decStrToFloatRaises_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::newRow("letters") << "abc" << ".";
    // An empty text raises here, whereas the integer and date readers take it as 0.
    QTest::newRow("empty") << "" << ".";
    // A point is refused when the mark is a comma, rather than guessed to be a decimal or a
    // grouping mark.
    QTest::newRow("point under comma locale") << "1.5" << ",";
    QTest::newRow("two marks") << "1_5_5" << ".";
    // Common number parsers accept "inf", so this row makes sure that only finite numbers get
    // through.
    QTest::newRow("infinite") << "inf" << ".";
}

void TestCoreLib1::decStrToFloatRaises()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, Oxal_OxalDecStrToFloat(text, separator.at(0)));
}

QTEST_MAIN(TestCoreLib1)
#include "tst_CoreLib1.moc"
