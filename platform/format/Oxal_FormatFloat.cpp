/*
 * Reads a number mask into sections of tokens and lays values out against them. parseSection
 * collects placeholders and literals, formatSection rounds the value to the section's fraction
 * places, and layOut walks the tokens, filling in digits and the caller's marks. Fixed rounding
 * goes through roundedFixedText, which works on decimal text, so the test for zero and the printed
 * digits agree. An empty mask, NaN and infinity take the general form instead.
 */
#include "Oxal_FormatFloat.h"

#include "Oxal_FormatSections.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <cmath>

// One section of a FormatFloat mask, split into its placeholders and the
// literal texts around them.
struct TOxalFloatMaskSection
{
    // The text is filled for Literal and Exponent tokens only; the digits and marks of the others
    // come from layOut.
    struct Token {
        enum Kind { Literal, Digit, Zero, Point, Exponent } kind;
        QString text;
    };
    QList<Token> tokens;
    // Set by a comma anywhere before the exponent; where the comma stands does not matter.
    bool thousands = false;
    int integerPlaces = 0;      // placeholders before the point
    // Counts every integer placeholder from the first '0' on, so "#,##0" gives 1 and "0##" gives
    // 3.
    int integerZeros = 0;       // digits always shown before the point
    // The place of the last '0' after the point, so "0.0#0" gives 3.
    int fractionZeros = 0;      // digits always shown after the point
    int fractionPlaces = 0;     // all placeholders after the point
    bool hasExponent = false;
    bool exponentPlus = false;
    int exponentDigits = 0;
};

// The sections of a mask as read: the negative and zero ones when present.
struct TOxalFloatMaskSections
{
    TOxalFloatMaskSection positive;
    TOxalFloatMaskSection negative;
    TOxalFloatMaskSection zero;
    bool hasNegative = false;
    bool hasZero = false;
};

namespace {

// Rounds as Delphi's FloatToText does, so that 2.675 gives 2.68 although the
// nearest double lies just below it.
QString roundedFixedText(double value, int decimals)
{
    value = std::fabs(value);
    // From 1e15 on the integer part needs more than the 15 digits kept below, so Qt formats the
    // value directly.
    if (!std::isfinite(value) || value >= 1e15 || decimals > 15)
        return QString::number(value, 'f', decimals);
    // 2.675 reads as 2.67500000000000e+00 here. With two decimals three digits are kept, the next
    // one is 5, and the carry turns 267 into 268.
    QString scientificText = QString::number(value, 'e', 14);
    int e = scientificText.indexOf(QLatin1Char('e'));
    int integerLength = scientificText.mid(e + 1).toInt() + 1;
    QString digits = scientificText.left(e).remove(QLatin1Char('.'));
    int keep = integerLength + decimals;
    // Below zero, even the first digit lies past the one that decides the rounding: 0.001 with one
    // decimal gives -1, hence zero. A count of exactly 0 must go on, because 0.05 with one decimal
    // still carries up to 0.1.
    if (keep < 0)
        return decimals ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0");
    bool carry = keep < digits.size() && digits[keep] >= QLatin1Char('5');
    digits = digits.left(keep).leftJustified(keep, QLatin1Char('0'));
    for (int i = keep - 1; carry && i >= 0; --i) {
        carry = digits[i] == QLatin1Char('9');
        digits[i] = carry ? QLatin1Char('0') : QChar(digits[i].unicode() + 1);
    }
    // The carry ran off the front: 9.99 with one decimal turns 99 into 00, and the new 1 makes it
    // 10.0.
    if (carry) {
        digits.prepend(QLatin1Char('1'));
        ++integerLength;
    }
    // Puts back the zeros between the point and the first digit: 0.012 with three decimals has the
    // digits 12 and a length of -1, so one zero is added.
    if (integerLength <= 0) {
        digits.prepend(QString(-integerLength, QLatin1Char('0')));
        integerLength = 0;
    }
    QString integerPart = integerLength ? digits.left(integerLength) : QStringLiteral("0");
    return decimals ? integerPart + QLatin1Char('.') + digits.mid(integerLength) : integerPart;
}

QString generalText(double value, int precision, QChar decimalSeparator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    QString text = QString::number(value, 'g', precision);
    int e = text.indexOf(QLatin1Char('e'));
    if (e < 0)
        return text.replace(QLatin1Char('.'), decimalSeparator);
    QString mantissa = text.left(e).replace(QLatin1Char('.'), decimalSeparator);
    // Reading the exponent as a number drops its plus sign and leading zeros, so e+20 becomes E20
    // and e-07 becomes E-7.
    int exponent = text.mid(e + 1).toInt();
    return mantissa + QLatin1Char('E') + QString::number(exponent);
}

// Reads a section from left to right, counting placeholders as it emits tokens. Neighbouring
// literal characters are joined into one token.
TOxalFloatMaskSection parseSection(const QString &text)
{
    TOxalFloatMaskSection section;
    bool afterPoint = false;
    bool seenZero = false;
    auto literal = [&](const QString &piece) {
        if (!section.tokens.isEmpty() && section.tokens.last().kind == TOxalFloatMaskSection::Token::Literal)
            section.tokens.last().text += piece;
        else
            section.tokens.append(TOxalFloatMaskSection::Token {TOxalFloatMaskSection::Token::Literal, piece});
    };
    for (int i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            int end = text.indexOf(c, i + 1);
            // An unclosed quote takes the rest of the section as literal text.
            if (end < 0)
                end = text.size();
            literal(text.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            bool zero = c == QLatin1Char('0');
            // Placeholders after the exponent set its least number of digits and leave no token of
            // their own.
            if (section.hasExponent) {
                ++section.exponentDigits;
                continue;
            }
            if (afterPoint) {
                ++section.fractionPlaces;
                if (zero)
                    section.fractionZeros = section.fractionPlaces;
            } else {
                ++section.integerPlaces;
                seenZero = seenZero || zero;
                if (seenZero)
                    ++section.integerZeros;
            }
            section.tokens.append(TOxalFloatMaskSection::Token {zero ? TOxalFloatMaskSection::Token::Zero : TOxalFloatMaskSection::Token::Digit, {}});
        } else if (c == QLatin1Char('.') && !afterPoint && !section.hasExponent) {
            afterPoint = true;
            section.tokens.append(TOxalFloatMaskSection::Token {TOxalFloatMaskSection::Token::Point, {}});
        } else if (c == QLatin1Char(',') && !section.hasExponent) {
            section.thousands = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < text.size()
                   && (text[i + 1] == QLatin1Char('+') || text[i + 1] == QLatin1Char('-'))
                   && !section.hasExponent) {
            section.hasExponent = true;
            section.exponentPlus = text[i + 1] == QLatin1Char('+');
            section.tokens.append(TOxalFloatMaskSection::Token {TOxalFloatMaskSection::Token::Exponent, QString(c)});
            ++i;
        } else {
            literal(QString(c));
        }
    }
    return section;
}

QString layOut(const TOxalFloatMaskSection &section, QString integerDigits, QString fractionDigits,
               const QString &exponent, const TOxalNumberSeparators &settings)
{
    // Trailing fraction digits beyond the last '0' placeholder are dropped when zero.
    while (fractionDigits.size() > section.fractionZeros && fractionDigits.endsWith(QLatin1Char('0')))
        fractionDigits.chop(1);
    // Without a '0' before the point a lone integer zero is not shown: 0.5 under "#.##" gives ",5"
    // with Greek marks.
    if (integerDigits == QLatin1String("0") && section.integerZeros == 0)
        integerDigits.clear();
    if (integerDigits.size() < section.integerZeros)
        integerDigits = integerDigits.rightJustified(section.integerZeros, QLatin1Char('0'));

    QString out;
    int integerPlace = 0;
    int used = 0; // integer digits written so far
    int fractionIndex = 0;
    auto writeDigit = [&](int index) {
        out += integerDigits[index];
        // The mark follows a digit when a multiple of three digits remains: in 12345 it comes
        // after the 2, with three to go.
        int remaining = integerDigits.size() - index - 1;
        if (section.thousands && remaining > 0 && remaining % 3 == 0)
            out += settings.thousandSeparator;
    };
    bool afterPoint = false;
    for (const auto &token : section.tokens) {
        switch (token.kind) {
        case TOxalFloatMaskSection::Token::Literal:
            out += token.text;
            break;
        case TOxalFloatMaskSection::Token::Digit:
        case TOxalFloatMaskSection::Token::Zero:
            if (afterPoint) {
                if (fractionIndex < fractionDigits.size())
                    out += fractionDigits[fractionIndex];
                ++fractionIndex;
                break;
            }
            {
                // The first placeholder takes every digit that has no place of its own.
                int placesLeft = section.integerPlaces - integerPlace;
                int digitsLeft = integerDigits.size() - used;
                // For 12345 under "#,##0" there are four places, so the first takes 5 - 4 + 1 = 2
                // digits and the others one each. For 7 the first three places take nothing and
                // the last one takes the digit.
                int take = integerPlace == 0 ? qMax(0, digitsLeft - placesLeft + 1) : (digitsLeft >= placesLeft ? 1 : 0);
                for (int k = 0; k < take; ++k)
                    writeDigit(used++);
                ++integerPlace;
            }
            break;
        case TOxalFloatMaskSection::Token::Point:
            afterPoint = true;
            // The mark depends on the digits left after trimming, so 5 under "0.##" prints without
            // one.
            if (!fractionDigits.isEmpty())
                out += settings.decimalSeparator;
            break;
        case TOxalFloatMaskSection::Token::Exponent:
            out += token.text + exponent;
            break;
        }
    }
    return out;
}

// Expects a value without its sign, which the caller handles; the logarithm below needs that too.
QString formatSection(const TOxalFloatMaskSection &section, double value, const TOxalNumberSeparators &settings)
{
    QString exponent;
    if (section.hasExponent) {
        int integerDigits = qMax(1, section.integerZeros);
        // Picks the power that leaves the wanted number of integer digits: 12345 under "0.00E+00"
        // has power 4 and mantissa 1.2345, which prints as 1.23 and E+04. Zero has no logarithm
        // and takes power 0.
        int power = value == 0 ? 0 : int(std::floor(std::log10(value))) - integerDigits + 1;
        double mantissa = value / std::pow(10.0, power);
        QString rounded = roundedFixedText(mantissa, section.fractionPlaces);
        if (rounded.section(QLatin1Char('.'), 0, 0).size() > integerDigits) { // 9.99 rounded up to 10.0
            ++power;
            // Divides the original value again instead of the rounded text, so rounding is not
            // applied twice.
            rounded = roundedFixedText(value / std::pow(10.0, power), section.fractionPlaces);
        }
        QString digits = QString::number(std::abs(power)).rightJustified(section.exponentDigits, QLatin1Char('0'));
        exponent = (power < 0 ? QStringLiteral("-") : (section.exponentPlus ? QStringLiteral("+") : QString())) + digits;
        return layOut(section, rounded.section(QLatin1Char('.'), 0, 0), rounded.section(QLatin1Char('.'), 1),
                      exponent, settings);
    }
    QString rounded = roundedFixedText(value, section.fractionPlaces);
    return layOut(section, rounded.section(QLatin1Char('.'), 0, 0), rounded.section(QLatin1Char('.'), 1),
                  exponent, settings);
}

// Tests the digits that would be printed, not the value: 0.001 with two fraction places is zero.
// An exponent section can show small values, so there only an exact zero counts.
bool roundsToZero(const TOxalFloatMaskSection &section, double value)
{
    if (section.hasExponent)
        return value == 0;
    const QString rounded = roundedFixedText(value, section.fractionPlaces);
    return std::all_of(rounded.begin(), rounded.end(),
                       [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); });
}

} // namespace

QString Oxal_FormatFloat(const QString &mask, double value, const TOxalNumberSeparators &settings)
{
    return TOxalFloatMask(mask).format(value, settings);
}

TOxalFloatMask::TOxalFloatMask(const QString &mask) : m_mask(mask)
{
    if (mask.isEmpty())
        return;
    // The split gives at least one section, even for a mask that starts with ';', so the first can
    // be read unchecked.
    const QStringList texts = Oxal_SplitFormatSections(mask);
    auto sections = std::make_shared<TOxalFloatMaskSections>();
    sections->positive = parseSection(texts[0]);
    // An empty section counts as absent: under "0.00;;-" negative values use the positive section
    // with a minus sign in front.
    sections->hasNegative = texts.size() >= 2 && !texts[1].isEmpty();
    if (sections->hasNegative)
        sections->negative = parseSection(texts[1]);
    sections->hasZero = texts.size() >= 3 && !texts[2].isEmpty();
    if (sections->hasZero)
        sections->zero = parseSection(texts[2]);
    m_sections = std::move(sections);
}

QString TOxalFloatMask::format(double value, const TOxalNumberSeparators &settings) const
{
    if (!m_sections || std::isnan(value) || std::isinf(value))
        return generalText(value, 15, settings.decimalSeparator);
    const TOxalFloatMaskSections &sections = *m_sections;
    // Comes before the sign test, so a negative value that rounds to zero under the positive
    // section also takes the zero section.
    if (sections.hasZero && roundsToZero(sections.positive, value))
        return formatSection(sections.zero, 0, settings);
    // The magnitude is passed on, so a minus sign appears only if the negative section spells one
    // out.
    if (value < 0 && sections.hasNegative)
        return formatSection(sections.negative, -value, settings);
    QString text = formatSection(sections.positive, std::fabs(value), settings);
    // Keeps a minus sign off a result whose digits are all zero.
    return value < 0 && !roundsToZero(sections.positive, value) ? QLatin1Char('-') + text : text;
}

QString Oxal_RoundedFixed(double value, int decimals)
{
    return roundedFixedText(value, decimals);
}

QString Oxal_GeneralFloat(double value, int precision, QChar decimalSeparator)
{
    return generalText(value, precision, decimalSeparator);
}
