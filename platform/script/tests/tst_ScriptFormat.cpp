/*
 * Checks number masks, date masks, argument patterns and date parsing against fixed expected
 * texts, all with the Greek settings. Each slot ending in _data fills a table, and Qt Test runs
 * the slot of the matching name once per row. Date masks share one sample moment, while patterns
 * take their arguments through toValues, which keeps integers, floating-point numbers and texts
 * apart. Refused patterns must throw a script error, whereas refused dates are reported by a false
 * return value.
 */
#include "Oxal_ScriptDate.h"
#include "Oxal_ScriptError.h"
#include "Oxal_ScriptFormat.h"
#include "Oxal_ScriptValue.h"

#include <QtTest>

#include <vector>

// Delphi's masks under the Greek settings a script starts with.
class TestScriptFormat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formatFloat_data();
    void formatFloat();
    void formatDateTime_data();
    void formatDateTime();
    void format_data();
    void format();
    void formatRefusesWrongArguments_data();
    void formatRefusesWrongArguments();
    void parsesDates_data();
    void parsesDates();
};

namespace {

const TOxalScriptFormatSettings &greek()
{
    return TOxalScriptFormatSettings::greek();
}

// Whole days plus a fraction of a day: Sunday 5 March 2017, 14:05:09.250. Day, month and minute
// tell apart masks that mix them up only in part, since day and minute are both 5; the afternoon
// hour tells 14 from 2.
double sampleMoment()
{
    return OxalScriptDate::encodeDate(2017, 3, 5) + OxalScriptDate::encodeTime(14, 5, 9, 250);
}

} // namespace

void TestScriptFormat::formatFloat_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fixed decimals") << "0.00" << 1234.5 << "1234,50";
    QTest::newRow("thousands") << "#,##0.00" << 1234567.891 << "1.234.567,89";
    QTest::newRow("negative thousands") << "#,##0.00" << -1234.5 << "-1.234,50";
    // An exact half goes away from zero, not to the even neighbour, which would give 2.
    QTest::newRow("half rounds up") << "0" << 2.5 << "3";
    // The double nearest to 2.675 lies slightly below it, so rounding its exact binary value would
    // give 2,67. The expected 2,68 needs rounding that works on the decimal digits 2.675.
    QTest::newRow("decimal half rounds up") << "0.00" << 2.675 << "2,68";
    // Rounding 999.6 adds a fourth integer digit, so the thousands separator has to be placed
    // after rounding.
    QTest::newRow("carry into thousands") << "#,##0" << 999.6 << "1.000";
    // A # prints no digit for a zero integer part, so nothing stands before the comma.
    QTest::newRow("optional integer digit") << "#.##" << 0.5 << ",5";
    QTest::newRow("optional decimals") << "0.###" << 1.5 << "1,5";
    QTest::newRow("leading zeros") << "000" << 7.0 << "007";
    // The second section formats negative values without a minus sign of its own accord: the
    // brackets in the mask mark the sign. A third section, as in the next row, serves zero.
    QTest::newRow("negative section") << "0.00;(0.00)" << -5.0 << "(5,00)";
    QTest::newRow("zero section") << "0.00;-0.00;\"μηδέν\"" << 0.0 << "μηδέν";
    QTest::newRow("scientific") << "0.00E+00" << 1234.5 << "1,23E+03";
    // With E- the sign appears only for a negative exponent, and a single 0 asks for at least one
    // exponent digit.
    QTest::newRow("small scientific") << "0.0E-0" << 0.00042 << "4,2E-4";
    QTest::newRow("quoted literal") << "\"€ \"#,##0.00" << 1234.5 << "€ 1.234,50";
    QTest::newRow("empty mask") << "" << 0.25 << "0,25";
    QTest::newRow("large number") << "#,##0" << 1234567890123.0 << "1.234.567.890.123";
}

void TestScriptFormat::formatFloat()
{
    QFETCH(QString, mask);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(OxalScriptFormat::formatFloat(mask, value, greek()), expected);
}

void TestScriptFormat::formatDateTime_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");
    QTest::newRow("dotted date") << "dd.mm.yyyy" << "05.03.2017";
    QTest::newRow("short parts") << "d/m/yy" << "5/3/17";
    QTest::newRow("date and time") << "yyyy-mm-dd hh:nn:ss" << "2017-03-05 14:05:09";
    // mm means the month unless it follows an hour; here it must give minute 05, not month 03. nn
    // means minutes in either place.
    QTest::newRow("minutes after hours") << "hh:mm" << "14:05";
    QTest::newRow("milliseconds") << "h:n:s.zzz" << "14:5:9.250";
    QTest::newRow("long names") << "dddd d mmmm yyyy" << "Κυριακή 5 Μάρτιος 2017";
    QTest::newRow("short names") << "ddd d mmm" << "Κυρ 5 Μάρ";
    // A marker for the half of the day turns the hour to the 12-hour clock, so 14 becomes 02.
    // am/pm and a/p print their own letters, while ampm prints the text from the settings.
    QTest::newRow("am/pm") << "hh:nn am/pm" << "02:05 pm";
    QTest::newRow("a/p") << "h a/p" << "2 p";
    QTest::newRow("ampm text") << "h ampm" << "2 μ.μ.";
    QTest::newRow("c") << "c" << "5/3/2017 14:05:09";
    QTest::newRow("short date") << "ddddd" << "5/3/2017";
    QTest::newRow("quoted text") << "\"Ώρα:\" hh" << "Ώρα: 14";
    QTest::newRow("upper case") << "DD/MM/YYYY" << "05/03/2017";
    QTest::newRow("times") << "t|tt" << "14:05|14:05:09";
}

void TestScriptFormat::formatDateTime()
{
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    QCOMPARE(OxalScriptFormat::formatDateTime(mask, sampleMoment(), greek()), expected);
}

void TestScriptFormat::format_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("expected");
    QTest::newRow("integer") << "%d τεμάχια" << QVariantList {5} << "5 τεμάχια";
    QTest::newRow("widths") << "%5d|%-5d|" << QVariantList {42, 42} << "   42|42   |";
    QTest::newRow("minimum digits") << "%.3d" << QVariantList {7} << "007";
    QTest::newRow("negative") << "%d" << QVariantList {-12} << "-12";
    QTest::newRow("strings") << "%s και %s" << QVariantList {"α", "β"} << "α και β";
    // An explicit index also moves the position for what follows: after %0:s the plain %s takes
    // argument 1, giving b again.
    QTest::newRow("indexes") << "%1:s %0:s %s" << QVariantList {"a", "b"} << "b a b";
    QTest::newRow("fixed") << "%.2f" << QVariantList {2.675} << "2,68";
    QTest::newRow("fixed width") << "%8.2f" << QVariantList {3.14159} << "    3,14";
    QTest::newRow("number") << "%n" << QVariantList {1234567.5} << "1.234.567,50";
    // Without a precision, 15 significant digits are written, one before the comma and 14 after,
    // with at least three exponent digits.
    QTest::newRow("scientific") << "%e" << QVariantList {1234.5} << "1,23450000000000E+003";
    QTest::newRow("general") << "%g" << QVariantList {0.5} << "0,5";
    QTest::newRow("hex") << "%x" << QVariantList {255} << "FF";
    QTest::newRow("money") << "%m" << QVariantList {1234.5} << "1.234,50 €";
    QTest::newRow("negative money") << "%m" << QVariantList {-2.0} << "-2,00 €";
    QTest::newRow("percent") << "100%%" << QVariantList {} << "100%";
    // The star takes the width from the argument list before the value, so 4 is the width and 7
    // the number.
    QTest::newRow("star width") << "%*d" << QVariantList {4, 7} << "   7";
    QTest::newRow("string precision") << "%.1s" << QVariantList {"abc"} << "a";
}

namespace {

// Keeps the order and kind of the arguments, because format checks the kind: 3 becomes an integer
// that %f refuses, while 3.0 would stay a double. Whatever is neither double nor int is passed as
// text.
std::vector<TOxalScriptValue> toValues(const QVariantList &list)
{
    std::vector<TOxalScriptValue> values;
    for (const QVariant &item : list) {
        if (item.typeId() == QMetaType::Double)
            values.emplace_back(item.toDouble());
        else if (item.typeId() == QMetaType::Int)
            values.emplace_back(qint64(item.toInt()));
        else
            values.emplace_back(item.toString());
    }
    return values;
}

} // namespace

void TestScriptFormat::format()
{
    QFETCH(QString, pattern);
    QFETCH(QVariantList, args);
    QFETCH(QString, expected);
    auto values = toValues(args);
    QCOMPARE(OxalScriptFormat::format(pattern, values, greek()), expected);
}

void TestScriptFormat::formatRefusesWrongArguments_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QVariantList>("args");
    QTest::newRow("text for integer") << "%d" << QVariantList {"x"};
    QTest::newRow("integer for float") << "%f" << QVariantList {3};
    QTest::newRow("missing argument") << "%d %d" << QVariantList {1};
    QTest::newRow("unknown type") << "%q" << QVariantList {1};
    QTest::newRow("cut short") << "abc %" << QVariantList {1};
}

void TestScriptFormat::formatRefusesWrongArguments()
{
    QFETCH(QString, pattern);
    QFETCH(QVariantList, args);
    auto values = toValues(args);
    // A call that returns normally reaches QFAIL, so a row passes only through the catch. The
    // error must be of the script's class EConvertError and quote the whole pattern.
    try {
        OxalScriptFormat::format(pattern, values, greek());
        QFAIL("no error");
    } catch (const TOxalScriptRuntimeError &error) {
        QCOMPARE(error.className(), QStringLiteral("EConvertError"));
        QVERIFY(error.message().contains(pattern));
    }
}

void TestScriptFormat::parsesDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("expected");
    QTest::newRow("day first") << "5/3/2017" << true << "2017-03-05 00:00";
    QTest::newRow("dots") << "05.03.2017" << true << "2017-03-05 00:00";
    // The day comes first, so 1/2 is 1 February, and the year 49 is read as 2049.
    QTest::newRow("two-digit year") << "1/2/49" << true << "2049-02-01 00:00";
    QTest::newRow("with time") << "25/12/2020 18:30" << true << "2020-12-25 18:30";
    // Well formed but not in the calendar: the parser must check the day against the month, not
    // only against 31.
    QTest::newRow("no such day") << "30/2/2017" << false << "";
    QTest::newRow("words") << "αύριο" << false << "";
    QTest::newRow("bad time") << "1/1/2020 25:00" << false << "";
}

void TestScriptFormat::parsesDates()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, expected);
    double value = 0;
    QCOMPARE(OxalScriptFormat::tryStrToDateTime(text, value, greek()), valid);
    // Rows that must be refused stop at the return value. For the others, writing the date year
    // first shows whether day and month were read in the right order.
    if (valid)
        QCOMPARE(OxalScriptFormat::formatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), value, greek()), expected);
}

QTEST_GUILESS_MAIN(TestScriptFormat)
#include "tst_ScriptFormat.moc"
