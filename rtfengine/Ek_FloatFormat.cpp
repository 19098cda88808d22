/*
 * Turns doubles into text in two independent ways, both using the separators of EkFormatSettings.
 * floatToText rounds to significant digits first, then writes a fixed number of decimals, and
 * changes to exponent notation when the value has too many integer digits. formatFloat picks a
 * section of the format text by the value's sign, parseSection reads it into a Section, numberPart
 * writes the absolute value, and formatFloat puts sign and literals around it.
 */
#include "Ek_FloatFormat.h"

#include "Ek_FormatSettings.h"

#include "Oxal_FormatSections.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>

namespace EkFloatFormat {

namespace {

using EkFunctionTable::FloatStyle;

// A value that rounds to zero is written without its sign.
bool hasNonZeroDigit(const QString &text)
{
    for (QChar c : text)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return true;
    return false;
}

// Rounds in decimal by going through text: 1234.567 with precision 5 becomes 1234.6. From 18
// digits on the value is left alone, and a precision below 1 counts as 1.
double roundToSignificant(double value, int precision)
{
    if (value == 0 || precision >= 18)
        return value;
    return QString::number(value, 'g', std::max(precision, 1)).toDouble();
}

// Sets a separator wherever the digits still to come are a multiple of three, so 1234567 splits as
// 1, 234, 567. The text must be digits only: in "-123" the sign would count as a digit and be cut
// off by a separator.
QString groupThousands(const QString &digits, QChar separator)
{
    QString result;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            result += separator;
        result += digits.at(i);
    }
    return result;
}

// Fixed notation with the locale's marks; thousands grouped on request.
QString fixedText(double value, int decimals, bool grouped, const EkFormatSettings &settings)
{
    // QString::number writes a point whatever the locale, which makes the split below reliable.
    QString text = QString::number(std::fabs(value), 'f', decimals);
    QString integer = text.section(QLatin1Char('.'), 0, 0);
    const QString fraction = text.section(QLatin1Char('.'), 1);
    if (grouped)
        integer = groupThousands(integer, settings.thousandSeparator);
    text = fraction.isEmpty() ? integer : integer + settings.decimalSeparator + fraction;
    // Judged on the rounded text: -0.004 with two decimals gives 0.00 without a minus.
    const bool negative = value < 0 && hasNonZeroDigit(text);
    return negative ? QLatin1Char('-') + text : text;
}

QString exponentText(double value, int precision, int digits, const EkFormatSettings &settings)
{
    // Precision counts the digit before the point too, hence the minus one. With precision 3 and
    // two exponent digits, 1234.5 gives 1.23E+03.
    QString text = QString::number(value, 'e', std::clamp(precision, 1, 18) - 1);
    const int e = text.indexOf(QLatin1Char('e'));
    QString mantissa = text.left(e);
    mantissa.replace(QLatin1Char('.'), settings.decimalSeparator);
    // Parsed to a number to drop Qt's own zero padding; the width is then set by digits alone, and
    // 0 means no padding.
    const int exponent = text.mid(e + 1).toInt();
    return mantissa + QLatin1Char('E') + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        + QString::number(std::abs(exponent)).rightJustified(std::clamp(digits, 0, 4), QLatin1Char('0'));
}

} // namespace

QString floatToText(double value, FloatStyle style, int precision, int digits, const EkFormatSettings &settings)
{
    if (style == FloatStyle::Exponent)
        return exponentText(value, precision, digits, settings);
    const double rounded = roundToSignificant(value, precision);
    // Compared after rounding, since rounding can add a digit: 99999.7 with precision 5 becomes
    // 100000 and no longer fits. 123456 with precision 5 is written as 1.2346E+5.
    if (std::fabs(rounded) >= std::pow(10.0, std::min(precision, 18)))
        return exponentText(value, precision, 0, settings);
    const int decimals = std::clamp(digits, 0, 18);
    switch (style) {
    case FloatStyle::Number:
        return fixedText(rounded, decimals, true, settings);
    case FloatStyle::Currency:
        return settings.currencyText(rounded, decimals);
    default:
        return fixedText(rounded, decimals, false, settings);
    }
}

namespace {

// One parsed section; "#,##0.00" gives minInteger 1, minDecimals and maxDecimals 2, and thousands
// true.
struct Section {
    QString prefix;
    QString suffix;
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
    bool scientific = false;
    bool exponentSign = false; // "E+" always writes the sign
    int exponentDigits = 0;
    bool hasPlaceholder = false;
};

Section parseSection(const QString &text)
{
    Section s;
    bool afterPoint = false;
    bool inNumber = false;
    // Literals go to the prefix until the number starts and to the suffix from then on, even if
    // more placeholders follow.
    QString *literal = &s.prefix;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = text.indexOf(c, i + 1);
            // A quote that is never closed takes the rest of the section as literal text.
            const int stop = end < 0 ? int(text.size()) : end;
            *literal += text.mid(i + 1, stop - i - 1);
            i = stop;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            s.hasPlaceholder = true;
            inNumber = true;
            literal = &s.suffix;
            if (afterPoint) {
                ++s.maxDecimals;
                // A 0 also forces the places before it: "0.0#0" has three required decimals.
                if (c == QLatin1Char('0'))
                    s.minDecimals = s.maxDecimals;
            } else if (c == QLatin1Char('0')) {
                ++s.minInteger;
            }
        } else if (c == QLatin1Char('.') && !afterPoint && (inNumber || i + 1 < text.size())) {
            afterPoint = true;
            inNumber = true;
            literal = &s.suffix;
        } else if (c == QLatin1Char(',') && inNumber) {
            // The place of the comma within the number does not matter; it only switches grouping
            // on.
            s.thousands = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && inNumber && i + 1 < text.size()
                   && (text.at(i + 1) == QLatin1Char('+') || text.at(i + 1) == QLatin1Char('-'))) {
            s.scientific = true;
            s.exponentSign = text.at(i + 1) == QLatin1Char('+');
            i += 2;
            while (i < text.size() && text.at(i) == QLatin1Char('0')) {
                ++s.exponentDigits;
                ++i;
            }
            // Steps back because the loop's own increment would otherwise skip the character after
            // the exponent zeros.
            --i;
        } else {
            *literal += c;
        }
    }
    return s;
}

QString numberPart(double value, const Section &s, const EkFormatSettings &settings)
{
    QString exponent;
    // Expects a value that is not negative. Zero is left out because it has no logarithm, and is
    // written without an exponent.
    if (s.scientific && value != 0) {
        // Leaves as many integer digits as the section has zeros, at least one: 12345 gives e = 4
        // and 1.23E+04 for "0.00E+00", but e = 3 and 12.3E+3 for "00.0E+0".
        const int e = int(std::floor(std::log10(value))) - std::max(s.minInteger, 1) + 1;
        value /= std::pow(10.0, e);
        exponent = QStringLiteral("E") + (e < 0 ? QStringLiteral("-") : (s.exponentSign ? QStringLiteral("+") : QString()))
            + QString::number(std::abs(e)).rightJustified(s.exponentDigits, QLatin1Char('0'));
    }
    QString text = QString::number(value, 'f', s.maxDecimals);
    QString integer = text.section(QLatin1Char('.'), 0, 0);
    QString fraction = text.section(QLatin1Char('.'), 1);
    // Removes optional places only: 1.5 under "0.0##" is first 1.500, then 1.5.
    while (fraction.size() > s.minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // Without a required integer digit the lone zero goes, so 0.5 under "#.##" starts with the
    // decimal separator.
    if (integer == QLatin1String("0") && s.minInteger == 0)
        integer.clear();
    // Padding comes before grouping so that the added zeros are grouped too: 7 under "0,000"
    // becomes 0007, then 0 and 007 around the separator.
    integer = integer.rightJustified(s.minInteger, QLatin1Char('0'));
    if (s.thousands)
        integer = groupThousands(integer, settings.thousandSeparator);
    return integer + (fraction.isEmpty() ? QString() : settings.decimalSeparator + fraction) + exponent;
}

} // namespace

QString formatFloat(const QString &format, double value, const EkFormatSettings &settings)
{
    if (format.isEmpty())
        return settings.generalFloatText(value);
    const QStringList sections = Oxal_SplitFormatSections(format);
    int which = 0;
    // A negative or zero value whose own section is absent or empty falls back to the first one.
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty())
        which = 1;
    else if (value == 0 && sections.size() > 2 && !sections.at(2).isEmpty())
        which = 2;
    const Section s = parseSection(sections.at(which));
    // A section of literals alone is written as it stands, without number or sign.
    if (!s.hasPlaceholder)
        return s.prefix + s.suffix;
    QString number = numberPart(std::fabs(value), s, settings);
    // The negative section brings its own marking, so -5 under "0;(0)" gives (5). Under the first
    // section the minus is added, ahead of the prefix: "$0" gives -$5.
    const bool sign = value < 0 && which == 0 && hasNonZeroDigit(number);
    return (sign ? QStringLiteral("-") : QString()) + s.prefix + number + s.suffix;
}

} // namespace EkFloatFormat
