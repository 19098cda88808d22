/*
 * Turns script values into text and text back into numbers, dates and times, under one set of
 * separators, names and masks passed in as settings. Formatter walks a Format pattern and takes
 * its arguments in turn, while DateFormatter decodes a date once and then expands a mask, calling
 * itself for masks that stand for other masks. Both hold references to the settings and live only
 * for a single call. The tryStrTo functions report unreadable text through their result instead of
 * throwing; those for dates and times check the fields before they encode them.
 */
#include "Oxal_ScriptFormat.h"

#include "Oxal_FormatFloat.h"
#include "Oxal_ScriptDate.h"
#include "Oxal_ScriptError.h"
#include "Oxal_ScriptTypes.h"
#include "Oxal_ScriptValue.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

TOxalScriptFormatSettings makeGreekSettings()
{
    TOxalScriptFormatSettings settings;
    QLocale greek(QLocale::Greek, QLocale::Greece);
    settings.timeAMString = greek.amText();
    settings.timePMString = greek.pmText();
    for (int month = 1; month <= 12; ++month) {
        settings.shortMonthNames << greek.standaloneMonthName(month, QLocale::ShortFormat);
        settings.longMonthNames << greek.standaloneMonthName(month, QLocale::LongFormat);
    }
    for (int day = 0; day < 7; ++day) {
        // Index 0 is Sunday, to match dayOfWeek() less one, whereas Qt numbers Sunday 7 and Monday
        // 1.
        int qtDay = day == 0 ? 7 : day;
        settings.shortDayNames << greek.standaloneDayName(qtDay, QLocale::ShortFormat);
        settings.longDayNames << greek.standaloneDayName(qtDay, QLocale::LongFormat);
    }
    return settings;
}

TOxalNumberSeparators numberSeparators(const TOxalScriptFormatSettings &settings)
{
    return TOxalNumberSeparators{settings.decimalSeparator, settings.thousandSeparator};
}

// Expects bare digits without a sign, since a minus would be counted as a digit. A separator
// follows a digit when the count of digits still to come is a multiple of three: in 1234567 that
// is after the 1 (six left) and after the 4 (three left).
QString groupThousands(const QString &digits, QChar separator)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (int i = 0; i < digits.size(); ++i) {
        out += digits[i];
        int remaining = digits.size() - i - 1;
        if (remaining > 0 && remaining % 3 == 0)
            out += separator;
    }
    return out;
}

// Fixed notation with `decimals` digits, the local decimal mark and,
// optionally, thousand separators.
QString fixed(double value, int decimals, bool thousands, const TOxalScriptFormatSettings &settings)
{
    QString text = Oxal_RoundedFixed(value, decimals);
    QString integerPart = text.section(QLatin1Char('.'), 0, 0);
    QString fraction = text.section(QLatin1Char('.'), 1);
    if (thousands)
        integerPart = groupThousands(integerPart, settings.thousandSeparator);
    QString out = integerPart;
    if (!fraction.isEmpty())
        out += settings.decimalSeparator + fraction;
    // The sign depends on the rounded text as well as the value: -0.001 with two decimals has only
    // zeros left, so it is shown as plain zero and not as minus zero.
    bool negative = value < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative ? QLatin1Char('-') + out : out;
}

// Delphi's scientific form: d.dddE+ddd with `precision` significant digits.
QString scientific(double value, int precision, int exponentDigits, bool plusSign,
                   const TOxalScriptFormatSettings &settings)
{
    // One digit stands before the mark, so `precision` significant digits leave precision - 1
    // after it. With precision 3 and three exponent digits, 1500 becomes 1.50e+03 here and
    // 1,50E+003 at the end, if the decimal mark is a comma.
    QString text = QString::number(value, 'e', qMax(0, precision - 1));
    int e = text.indexOf(QLatin1Char('e'));
    QString mantissa = text.left(e).replace(QLatin1Char('.'), settings.decimalSeparator);
    // Qt writes at least two exponent digits; reading them as a number and padding again gives the
    // width the caller asked for.
    int exponent = text.mid(e + 1).toInt();
    QString digits = QString::number(std::abs(exponent)).rightJustified(exponentDigits, QLatin1Char('0'));
    QString sign = exponent < 0 ? QStringLiteral("-") : (plusSign ? QStringLiteral("+") : QString());
    return mantissa + QLatin1Char('E') + sign + digits;
}

// --- Format -----------------------------------------------------------------

struct FormatSpec
{
    bool leftAlign = false;
    int width = -1;
    int precision = -1;
    QChar type;
};

// Widths and precisions beyond this are refused rather than filled.
const int kMaxWidth = 100000;

// Parses and fills one pattern in a single pass. The position in the pattern is handed from method
// to method by reference, and m_next is the argument to be used next, so the order in which the
// parts of a specifier are read decides which argument each of them gets.
class Formatter
{
public:
    Formatter(const QString &pattern, std::span<const TOxalScriptValue> args, std::span<const quint8> argBits,
              const TOxalScriptFormatSettings &settings)
        : m_pattern(pattern), m_args(args), m_argBits(argBits), m_settings(settings) {}

    QString run()
    {
        QString out;
        int i = 0;
        while (i < m_pattern.size()) {
            QChar c = m_pattern[i++];
            if (c != QLatin1Char('%')) {
                out += c;
                continue;
            }
            if (i < m_pattern.size() && m_pattern[i] == QLatin1Char('%')) {
                out += c;
                ++i;
                continue;
            }
            const QString piece = formatOne(i);
            // A few characters of pattern can ask for up to kMaxWidth characters of output, so the
            // total is checked before the piece is joined on.
            OxalScriptTypes::checkTextLength(out.size() + piece.size());
            out += piece;
        }
        return out;
    }

private:
    [[noreturn]] void invalid() const
    {
        throw TOxalScriptRuntimeError::convertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(m_pattern));
    }

    // Reads a width or precision at `i` and moves past it. A star takes the number from the next
    // argument, digits are read in place, and -1 comes back when neither is there.
    int number(int &i)
    {
        if (i < m_pattern.size() && m_pattern[i] == QLatin1Char('*')) {
            ++i;
            qint64 value = nextArgument().toInteger();
            if (value > kMaxWidth)
                invalid();
            return int(value);
        }
        int value = -1;
        while (i < m_pattern.size() && m_pattern[i].isDigit()) {
            // The first digit replaces the -1 and later ones shift the number left. The limit is
            // tested after each digit, so the number is at most 100000 before it is multiplied by
            // ten and cannot overflow an int.
            value = (value < 0 ? 0 : value * 10) + m_pattern[i].digitValue();
            ++i;
            if (value > kMaxWidth)
                invalid();
        }
        return value;
    }

    // Hands out the arguments in order and raises the format error once they run out. It also
    // notes the declared width in bits of the argument just taken, for the hexadecimal form; 0
    // stands for unknown, which is also the case when the list of widths is shorter than that of
    // the arguments.
    const TOxalScriptValue &nextArgument()
    {
        if (m_next >= int(m_args.size()))
            invalid();
        m_currentBits = size_t(m_next) < m_argBits.size() ? m_argBits[size_t(m_next)] : 0;
        return m_args[m_next++];
    }

    // Reads one specifier, with `i` just behind its percent sign, in the order index, minus,
    // width, precision, type. The value is fetched last, so "%*.*f" takes the width from the first
    // argument, the precision from the second and the number from the third.
    QString formatOne(int &i)
    {
        FormatSpec specifier;
        // Digits may be an argument index or a width, and only a colon after them tells which.
        // They are therefore scanned without moving `i`: "%1:d" selects argument 1, while the 5 of
        // "%5d" is left for number().
        int digitsEnd = i;
        while (digitsEnd < m_pattern.size() && m_pattern[digitsEnd].isDigit())
            ++digitsEnd;
        if (digitsEnd > i && digitsEnd < m_pattern.size() && m_pattern[digitsEnd] == QLatin1Char(':')) {
            // The index counts from 0 and later specifiers go on from it: after "%1:s" a plain
            // "%s" takes argument 2.
            m_next = m_pattern.mid(i, digitsEnd - i).toInt();
            i = digitsEnd + 1;
        }
        if (i < m_pattern.size() && m_pattern[i] == QLatin1Char('-')) {
            specifier.leftAlign = true;
            ++i;
        }
        specifier.width = number(i);
        if (i < m_pattern.size() && m_pattern[i] == QLatin1Char('.')) {
            ++i;
            // A dot with no digits after it means precision 0, not the default precision.
            specifier.precision = qMax(0, number(i));
        }
        if (i >= m_pattern.size())
            invalid();
        specifier.type = m_pattern[i++].toLower();
        QString text = convert(specifier, nextArgument());
        // Width is a minimum: text that is longer is kept whole.
        if (specifier.width > text.size())
            text = specifier.leftAlign ? text.leftJustified(specifier.width) : text.rightJustified(specifier.width);
        return text;
    }

    // Turns one argument into text, without the padding to width. The kind of the argument must
    // suit the type letter, as nothing is converted between integers, reals and strings; a
    // mismatch or an unknown letter raises the format error.
    QString convert(const FormatSpec &specifier, const TOxalScriptValue &arg)
    {
        char type = specifier.type.toLatin1();
        switch (type) {
        case 'd':
        case 'u':
        case 'x': {
            if (arg.kind() != TOxalScriptValue::Kind::Integer)
                invalid();
            qint64 value = arg.integer();
            // For 'd' only the magnitude is built here. It is negated as an unsigned number,
            // because the smallest qint64 has no positive counterpart and negating it as signed
            // would overflow.
            QString digits;
            if (type == 'x') // an argument of unknown width is as wide as its value needs
                digits = OxalScriptFormat::hexDigits(
                    value, m_currentBits ? m_currentBits : OxalScriptFormat::integerBits(value));
            else if (type == 'u')
                digits = QString::number(value < 0 ? quint64(quint32(value)) : quint64(value));
            else
                digits = QString::number(value < 0 ? -quint64(value) : quint64(value));
            if (specifier.precision > digits.size())
                digits = digits.rightJustified(specifier.precision, QLatin1Char('0'));
            // The minus goes on after the zeros, so precision counts digits only: -42 under "%.5d"
            // is -00042.
            return type == 'd' && value < 0 ? QLatin1Char('-') + digits : digits;
        }
        case 'e':
            return scientific(numeric(arg), specifier.precision < 0 ? 15 : qMax(1, specifier.precision), 3, true, m_settings);
        case 'f':
            return fixed(numeric(arg), specifier.precision < 0 ? 2 : specifier.precision, false, m_settings);
        case 'n':
            return fixed(numeric(arg), specifier.precision < 0 ? 2 : specifier.precision, true, m_settings);
        case 'g':
            return Oxal_GeneralFloat(numeric(arg), specifier.precision < 0 ? 15 : qMax(1, specifier.precision),
                                      m_settings.decimalSeparator);
        case 'm':
            return money(numeric(arg), specifier.precision < 0 ? m_settings.currencyDecimals : specifier.precision);
        case 's': {
            // An unassigned value is shown as empty text; other kinds that are not strings are
            // refused.
            if (!arg.isString() && arg.kind() != TOxalScriptValue::Kind::Unassigned)
                invalid();
            QString text = arg.isString() ? arg.text() : QString();
            return specifier.precision >= 0 ? text.left(specifier.precision) : text;
        }
        default:
            invalid();
        }
    }

    double numeric(const TOxalScriptValue &arg)
    {
        // Integers are refused for the real forms, as Delphi's Format does: "%f" needs a real
        // argument.
        if (!arg.isNumeric() || arg.kind() == TOxalScriptValue::Kind::Integer)
            invalid();
        return arg.real();
    }

    QString money(double value, int decimals)
    {
        // The amount is formatted without its sign, because the currency form decides where a
        // minus or parentheses go.
        QString amount = fixed(std::fabs(value), decimals, true, m_settings);
        const QString &symbol = m_settings.currencyString;
        // An amount that rounds to zero gets the positive form; comparing it with a formatted zero
        // finds this for whatever number of decimals is in use.
        bool negative = value < 0 && amount != fixed(0, decimals, true, m_settings);
        // In each form $ stands for the currency symbol and 1 for the amount. The order is that of
        // Delphi's CurrencyFormat and NegCurrFormat, whose values index the tables, so entries
        // must keep their places: negative format 8 is "-1 $", a minus, the amount, a space and
        // the symbol.
        static const char *positive[] = {"$1", "1$", "$ 1", "1 $"};
        static const char *negativeForms[] = {"($1)", "-$1", "$-1", "$1-", "(1$)", "-1$", "1-$", "1$-",
                                              "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
        QString form = QString::fromLatin1(negative ? negativeForms[qBound(0, m_settings.negCurrFormat, 15)]
                                                    : positive[qBound(0, m_settings.currencyFormat, 3)]);
        QString out;
        // The form is walked character by character rather than changed by replacements, so a 1 or
        // $ within the symbol or the amount is not expanded again.
        for (QChar c : form) {
            if (c == QLatin1Char('$'))
                out += symbol;
            else if (c == QLatin1Char('1'))
                out += amount;
            else
                out += c;
        }
        return out;
    }

    // The pattern and settings are references and the spans own nothing, so what the caller passed
    // must outlive the formatter.
    const QString &m_pattern;
    std::span<const TOxalScriptValue> m_args;
    std::span<const quint8> m_argBits;
    const TOxalScriptFormatSettings &m_settings;
    int m_next = 0;
    int m_currentBits = 0;
};

// --- FormatDateTime -------------------------------------------------------------

class DateFormatter
{
public:
    DateFormatter(double value, const TOxalScriptFormatSettings &settings) : m_settings(settings)
    {
        OxalScriptDate::decodeDate(value, m_year, m_month, m_day);
        OxalScriptDate::decodeTime(value, m_hour, m_minute, m_second, m_msec);
        m_dayOfWeek = OxalScriptDate::dayOfWeek(value);
        m_hasTime = m_hour || m_minute || m_second || m_msec;
    }

    // Reads the mask from left to right, one run of equal letters at a time, without regard to
    // case. `depth` is 0 for the caller's mask and grows by one for each mask expanded inside
    // another.
    QString run(const QString &mask, int depth = 0)
    {
        // Settled before the first letter is read, since the marker commonly follows the hour it
        // affects, as in "h:nn am/pm".
        m_twelveHour = usesAmPm(mask);
        QString out;
        // Tells minutes from months for the letter m. Separators and literal text leave it set, so
        // in "hh:mm" the mm still counts as following the hour, while in "dd/mm" it is the month.
        bool lastWasHour = false;
        int i = 0;
        while (i < mask.size()) {
            OxalScriptTypes::checkTextLength(out.size()); // names make the text longer than its mask
            QChar c = mask[i];
            QChar lower = c.toLower();
            int run = 1;
            while (i + run < mask.size() && mask[i + run].toLower() == lower)
                ++run;
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                // Quoted text is copied as it stands; with no closing quote it runs to the end of
                // the mask.
                int end = mask.indexOf(c, i + 1);
                if (end < 0)
                    end = mask.size();
                out += mask.mid(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            // An a that starts no marker falls through to the switch and is copied as an ordinary
            // letter.
            if (lower == QLatin1Char('a') && amPmAt(mask, i, out)) {
                continue;
            }
            switch (lower.toLatin1()) {
            case 'c':
                out += run1(m_settings.shortDateFormat, depth);
                // Midnight to the millisecond counts as having no time, so the general form of
                // such a value is the date alone.
                if (m_hasTime)
                    out += QLatin1Char(' ') + run1(m_settings.longTimeFormat, depth);
                i += 1;
                lastWasHour = false;
                continue;
            case 'd':
                out += days(qMin(run, 6), depth);
                i += qMin(run, 6);
                lastWasHour = false;
                continue;
            case 'm': {
                // Three or four letters name the month even after an hour. A date that could not
                // be decoded has month 0, for which value() finds no entry and gives empty text.
                int n = qMin(run, 4);
                if (lastWasHour && n <= 2)
                    out += twoDigits(m_minute, n);
                else if (n <= 2)
                    out += twoDigits(m_month, n);
                else
                    out += (n == 3 ? m_settings.shortMonthNames : m_settings.longMonthNames).value(m_month - 1);
                i += n;
                lastWasHour = false;
                continue;
            }
            case 'y':
                out += run <= 2 ? twoDigits(m_year % 100, 2) : QString::number(m_year).rightJustified(4, QLatin1Char('0'));
                i += run;
                lastWasHour = false;
                continue;
            case 'h': {
                int n = qMin(run, 2);
                int hour = m_hour;
                if (m_twelveHour) {
                    // Hours 0 and 12 both show as 12, and 13 shows as 1.
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                out += twoDigits(hour, n);
                i += n;
                lastWasHour = true;
                continue;
            }
            case 'n':
                out += twoDigits(m_minute, qMin(run, 2));
                i += qMin(run, 2);
                lastWasHour = false;
                continue;
            case 's':
                out += twoDigits(m_second, qMin(run, 2));
                i += qMin(run, 2);
                lastWasHour = false;
                continue;
            case 'z':
                out += run >= 3 ? QString::number(m_msec).rightJustified(3, QLatin1Char('0')) : QString::number(m_msec);
                i += run >= 3 ? 3 : 1;
                continue;
            case 't':
                out += run1(run >= 2 ? m_settings.longTimeFormat : m_settings.shortTimeFormat, depth);
                i += qMin(run, 2);
                lastWasHour = false;
                continue;
            case '/':
                out += m_settings.dateSeparator;
                ++i;
                continue;
            case ':':
                out += m_settings.timeSeparator;
                ++i;
                continue;
            default:
                out += c;
                ++i;
                continue;
            }
        }
        return out;
    }

private:
    // Expands a mask from the settings within the current one. The work is done on a copy, so the
    // twelve-hour choice made for the nested mask does not change the rest of the outer mask.
    QString run1(const QString &mask, int depth)
    {
        // A settings mask may refer to itself, for instance a short date format that contains "c".
        // The depth limit ends such a chain with empty text after three nested levels.
        if (depth > 2)
            return {};
        DateFormatter inner(*this);
        return inner.run(mask, depth + 1);
    }

    // Covers runs of one to six d: the day number, the short and long day name, then the whole
    // short and long date format.
    QString days(int n, int depth)
    {
        switch (n) {
        case 1:
        case 2:
            return twoDigits(m_day, n);
        case 3:
            return m_settings.shortDayNames.value(m_dayOfWeek - 1);
        case 4:
            return m_settings.longDayNames.value(m_dayOfWeek - 1);
        case 5:
            return run1(m_settings.shortDateFormat, depth);
        default:
            return run1(m_settings.longDateFormat, depth);
        }
    }

    static QString twoDigits(int value, int width)
    {
        return width >= 2 ? QString::number(value).rightJustified(2, QLatin1Char('0')) : QString::number(value);
    }

    static bool usesAmPm(const QString &mask)
    {
        return mask.contains(QLatin1String("am/pm"), Qt::CaseInsensitive)
            || mask.contains(QLatin1String("a/p"), Qt::CaseInsensitive)
            || mask.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
    }

    // Writes the half of the day if a marker starts at `i`, moves `i` past the marker and returns
    // true. Otherwise it changes nothing.
    bool amPmAt(const QString &mask, int &i, QString &out)
    {
        bool pm = m_hour >= 12;
        auto starts = [&](const char *what) {
            return mask.mid(i, int(qstrlen(what))).compare(QLatin1String(what), Qt::CaseInsensitive) == 0;
        };
        if (starts("am/pm")) {
            // The letters come from the mask itself, which keeps their case: in the afternoon
            // "AM/PM" gives PM and "am/pm" gives pm. Only "ampm" uses the texts of the settings.
            QString piece = mask.mid(pm ? i + 3 : i, 2);
            out += piece;
            i += 5;
            return true;
        }
        if (starts("a/p")) {
            out += mask[pm ? i + 2 : i];
            i += 3;
            return true;
        }
        if (starts("ampm")) {
            out += pm ? m_settings.timePMString : m_settings.timeAMString;
            i += 4;
            return true;
        }
        return false;
    }

    const TOxalScriptFormatSettings &m_settings;
    int m_year = 0, m_month = 0, m_day = 0;
    int m_hour = 0, m_minute = 0, m_second = 0, m_msec = 0;
    int m_dayOfWeek = 1;
    bool m_hasTime = false;
    bool m_twelveHour = false;
};

// --- Parsing ----------------------------------------------------------------------

// The order of day, month and year in the short date format: "dmy", "mdy" or "ymd".
QString dateOrder(const QString &format)
{
    QString order;
    for (QChar c : format) {
        QChar lower = c.toLower();
        if ((lower == QLatin1Char('d') || lower == QLatin1Char('m') || lower == QLatin1Char('y'))
            && !order.contains(lower))
            order += lower;
    }
    return order.size() == 3 ? order : QStringLiteral("dmy");
}

// Splits text into numbers at the given separators or a space. Every number needs at least one
// digit, so a leading, doubled or trailing separator clears `ok`, as does any other character.
// When `ok` is set, the list has at least one entry.
QList<int> numbersOf(const QString &text, const QList<QChar> &separators, bool &ok)
{
    QList<int> numbers;
    QString current;
    ok = true;
    for (QChar c : text.trimmed()) {
        if (c.isDigit()) {
            current += c;
        } else if (separators.contains(c) || c == QLatin1Char(' ')) {
            if (current.isEmpty()) {
                ok = false;
                return {};
            }
            numbers << current.toInt();
            current.clear();
        } else {
            ok = false;
            return {};
        }
    }
    if (current.isEmpty()) {
        ok = false;
        return {};
    }
    numbers << current.toInt();
    return numbers;
}

// The common form of an integer, an optional minus and up to 18 digits,
// which cannot overflow: read straight from the text, without the copies
// and conversion to Latin-1 that Qt's general reading makes. Anything else
// takes the general way.
bool readPlainDecimal(const QString &text, qint64 &value)
{
    const qsizetype size = text.size();
    const QChar *at = text.constData();
    const bool negative = size > 0 && at[0] == QLatin1Char('-');
    const qsizetype digits = size - (negative ? 1 : 0);
    if (digits < 1 || digits > 18)
        return false;
    qint64 number = 0;
    // The loop starts behind the minus if there is one: "-42" has size 3 and 2 digits, so it
    // begins at index 1. `value` is written only once every character has proved to be a digit.
    for (qsizetype i = size - digits; i < size; ++i) {
        const char16_t code = at[i].unicode();
        if (code < u'0' || code > u'9')
            return false;
        number = number * 10 + (code - u'0');
    }
    value = negative ? -number : number;
    return true;
}

} // namespace

const TOxalScriptFormatSettings &TOxalScriptFormatSettings::greek()
{
    // Built from the locale on the first call and then kept until the program ends, so the
    // reference may be held.
    static const TOxalScriptFormatSettings settings = makeGreekSettings();
    return settings;
}

namespace OxalScriptFormat {

QString format(const QString &pattern, std::span<const TOxalScriptValue> args,
               const TOxalScriptFormatSettings &settings, std::span<const quint8> argBits)
{
    return Formatter(pattern, args, argBits, settings).run();
}

QString formatFloat(const QString &mask, double value, const TOxalScriptFormatSettings &settings)
{
    return Oxal_FormatFloat(mask, value, numberSeparators(settings));
}

QString formatDateTime(const QString &mask, double value, const TOxalScriptFormatSettings &settings)
{
    // An empty mask means the general form "c": the short date, and the time unless it is
    // midnight.
    return DateFormatter(value, settings).run(mask.isEmpty() ? QStringLiteral("c") : mask);
}

QString floatToStr(double value, const TOxalScriptFormatSettings &settings)
{
    // Fifteen significant digits are what a double can hold for any decimal number.
    return Oxal_GeneralFloat(value, 15, settings.decimalSeparator);
}

// Accepts decimal text and hexadecimal marked with $ or 0x: "$FF" gives 255. Failure in the
// general reading sets `value` to 0, so a caller must go by the result and not expect the old
// value to survive.
bool tryStrToInt(const QString &text, qint64 &value)
{
    if (readPlainDecimal(text, value))
        return true;
    QString trimmed = text.trimmed();
    bool ok = false;
    if (trimmed.startsWith(QLatin1Char('$')))
        value = trimmed.mid(1).toLongLong(&ok, 16);
    else if (trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = trimmed.mid(2).toLongLong(&ok, 16);
    else
        value = trimmed.toLongLong(&ok, 10);
    return ok;
}

QString hexDigits(qint64 value, int bits)
{
    // Negative numbers show as two's complement in the width asked for: -1 is FFFFFFFF in 32 bits
    // and sixteen F in 64. Widths below 32 are treated as 32.
    const quint64 pattern = bits <= 32 ? quint64(quint32(value)) : quint64(value);
    return QString::number(pattern, 16).toUpper();
}

// Gives the narrower of 32 and 64 bits that holds the value as a signed number: 2147483647 needs
// 32, 2147483648 needs 64.
int integerBits(qint64 value)
{
    return value >= -2147483648LL && value <= 2147483647LL ? 32 : 64;
}

bool tryStrToFloat(const QString &text, double &value, const TOxalScriptFormatSettings &settings)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    QString normal;
    for (QChar c : trimmed) {
        if (c == settings.decimalSeparator)
            normal += QLatin1Char('.');
        else if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('e')
                 || c == QLatin1Char('E'))
            normal += c;
        else
            return false;
    }
    bool ok = false;
    value = normal.toDouble(&ok);
    return ok;
}

// Reads two or three numbers and assigns them by the order of the short date format. Under "dmy",
// "5/3/24" becomes day 5, month 3, year 2024. `value` is left alone on failure.
bool tryStrToDate(const QString &text, double &value, const TOxalScriptFormatSettings &settings)
{
    bool ok = false;
    QList<int> parts = numbersOf(text, {settings.dateSeparator, QLatin1Char('/'), QLatin1Char('.'), QLatin1Char('-')}, ok);
    if (!ok || parts.size() < 2 || parts.size() > 3)
        return false;
    QString order = dateOrder(settings.shortDateFormat);
    int day = 0, month = 0, year = 0;
    // Without a year the current one is taken, so "29/2" is a date only in a leap year. The order
    // of the format then only says whether day or month comes first.
    if (parts.size() == 2) {
        int currentYear = 0, m = 0, d = 0;
        OxalScriptDate::decodeDate(OxalScriptDate::now(), currentYear, m, d);
        year = currentYear;
        bool dayFirst = order.indexOf(QLatin1Char('d')) < order.indexOf(QLatin1Char('m'));
        day = dayFirst ? parts[0] : parts[1];
        month = dayFirst ? parts[1] : parts[0];
    } else {
        for (int k = 0; k < 3; ++k) {
            switch (order[k].toLatin1()) {
            case 'd': day = parts[k]; break;
            case 'm': month = parts[k]; break;
            default: year = parts[k]; break;
            }
        }
        if (year < 100) // two-digit years fall within 50 years of 2000, as Delphi's TwoDigitYearCenturyWindow
            year += year < 50 ? 2000 : 1900;
    }
    // Checked here because encodeDate() throws for an invalid date, while this function is to
    // return false.
    if (!OxalScriptDate::isValidDate(year, month, day))
        return false;
    value = OxalScriptDate::encodeDate(year, month, day);
    return true;
}

bool tryStrToTime(const QString &text, double &value, const TOxalScriptFormatSettings &settings)
{
    QString trimmed = text.trimmed();
    bool pm = false, am = false;
    // The marker from the settings is tried before the plain English one. An empty marker must be
    // skipped, because every text ends with an empty one and would be taken for an afternoon time.
    for (const QString &marker : {settings.timePMString, QStringLiteral("PM")}) {
        if (!marker.isEmpty() && trimmed.endsWith(marker, Qt::CaseInsensitive)) {
            pm = true;
            trimmed.chop(marker.size());
            break;
        }
    }
    for (const QString &marker : {settings.timeAMString, QStringLiteral("AM")}) {
        if (!pm && !marker.isEmpty() && trimmed.endsWith(marker, Qt::CaseInsensitive)) {
            am = true;
            trimmed.chop(marker.size());
            break;
        }
    }
    bool ok = false;
    QList<int> parts = numbersOf(trimmed, {settings.timeSeparator, QLatin1Char(':'), QLatin1Char('.')}, ok);
    if (!ok || parts.size() < 2 || parts.size() > 4)
        return false;
    int hour = parts[0];
    // With a marker the hour is on the twelve-hour clock, so "0:30 am" and "13:00 pm" are refused.
    // Then 1 to 11 pm gain twelve hours, 12 pm stays noon and 12 am becomes 0.
    if ((pm || am) && (hour < 1 || hour > 12))
        return false;
    if (pm && hour < 12)
        hour += 12;
    if (am && hour == 12)
        hour = 0;
    // value() gives 0 for seconds and milliseconds that were left out.
    int second = parts.value(2), msec = parts.value(3);
    if (!OxalScriptDate::isValidTime(hour, parts[1], second, msec))
        return false;
    value = OxalScriptDate::encodeTime(hour, parts[1], second, msec);
    return true;
}

bool tryStrToDateTime(const QString &text, double &value, const TOxalScriptFormatSettings &settings)
{
    QString trimmed = text.trimmed();
    // The first space divides date from time, so a later one stays with the time: "5/3/24 2:30 pm"
    // leaves "2:30 pm". Text without a space must be a date alone.
    int space = trimmed.indexOf(QLatin1Char(' '));
    if (space < 0)
        return tryStrToDate(trimmed, value, settings);
    double date = 0, time = 0;
    if (!tryStrToDate(trimmed.left(space), date, settings) || !tryStrToTime(trimmed.mid(space + 1), time, settings))
        return false;
    value = date + time;
    return true;
}

} // namespace OxalScriptFormat
