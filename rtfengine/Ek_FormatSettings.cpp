/*
 * Copies a locale's separators, date and time patterns and currency digits into a struct, then
 * formats and reads values with that copy. fromLocale fills the fields, and the other methods are
 * const and work from them alone. dateTimeText joins the results of dateText and timeText, while
 * plain numbers are written with a point first and get the locale's decimal mark afterwards.
 */
#include "Ek_FormatSettings.h"

#include <QtCore/QDateTime>

#include <cmath>

namespace {

QString withFourDigitYear(QString format)
{
    // The check comes first because replacing "yy" inside "yyyy" would double it to eight letters.
    // A pattern such as "dd.MM.yy" becomes "dd.MM.yyyy".
    if (format.contains(QLatin1String("yyyy")))
        return format;
    return format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
}

QString withoutTimeZone(QString format)
{
    // In a Qt time pattern the letter t stands for the time zone: "HH:mm:ss t" loses it here, and
    // the blank left behind goes with the trim.
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

int currencyDecimalsOf(const QLocale &locale)
{
    // Formats a sample amount and counts the digits after its last decimal mark: "$1.00" gives 2,
    // while an amount written without a mark gives 0.
    const QString text = locale.toCurrencyString(1.0);
    const int mark = text.lastIndexOf(locale.decimalPoint());
    if (mark < 0)
        return 0;
    int digits = 0;
    for (int i = mark + 1; i < text.size() && text.at(i).isDigit(); ++i)
        ++digits;
    return digits;
}

} // namespace

EkFormatSettings EkFormatSettings::fromLocale(const QLocale &locale)
{
    EkFormatSettings settings;
    // The same language and territory from Qt's own data: a system locale
    // asks the system on every conversion.
    settings.locale = QLocale(locale.language(), locale.territory());
    // Omitting affects output, rejecting affects input: with a comma as group separator, readFloat
    // refuses "1,234" instead of reading 1234.
    settings.locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    settings.decimalSeparator = locale.decimalPoint().at(0);
    // A locale without a group separator gets a blank, since at(0) needs a non-empty string.
    settings.thousandSeparator = locale.groupSeparator().isEmpty() ? QChar(' ') : locale.groupSeparator().at(0);
    settings.shortDateFormat = withFourDigitYear(locale.dateFormat(QLocale::ShortFormat));
    settings.longTimeFormat = withoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    settings.currencyDecimals = currencyDecimalsOf(locale);
    return settings;
}

QString EkFormatSettings::dateText(const QDate &date) const
{
    return locale.toString(date, shortDateFormat);
}

QString EkFormatSettings::timeText(const QTime &time) const
{
    return locale.toString(time, longTimeFormat);
}

QString EkFormatSettings::dateTimeText(const QDateTime &dateTime) const
{
    const QString date = dateText(dateTime.date());
    if (dateTime.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + timeText(dateTime.time());
}

QString EkFormatSettings::generalFloatText(double value) const
{
    // Negative zero equals 0 as well, so it prints "0" and not "-0". Infinity and NaN keep Qt's
    // own words.
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? QStringLiteral("0") : QString::number(value);
    QString text = QString::number(value, 'g', 15);
    const int e = text.indexOf(QLatin1Char('e'));
    // Shortens the exponent by dropping the plus sign and leading zeros but keeping at least one
    // digit: "1e+20" becomes "1E20" and "1.5e-07" becomes "1.5E-7".
    if (e >= 0) {
        QString exponent = text.mid(e + 1);
        const bool negative = exponent.startsWith(QLatin1Char('-'));
        exponent.remove(0, 1);
        while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
            exponent.remove(0, 1);
        text = text.left(e) + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    if (decimalSeparator != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

QString EkFormatSettings::currencyText(double value, int decimals) const
{
    // `locale` omits group separators for the engine's plain conversions;
    // the currency style groups thousands.
    QLocale grouped = locale;
    // The options change on a copy, so the stored locale keeps writing and reading numbers without
    // group separators.
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    return grouped.toCurrencyString(value, QString(), decimals);
}

bool EkFormatSettings::readFloat(const QString &text, double &value) const
{
    // Plain numbers (digits, sign, exponent, the decimal mark) are read
    // directly; anything else goes through the locale.
    const QString trimmed = text.trimmed();
    QByteArray plain;
    plain.reserve(trimmed.size());
    for (QChar c : trimmed) {
        if (c == decimalSeparator)
            plain += '.';
        else if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('+')
                 || c == QLatin1Char('e') || c == QLatin1Char('E'))
            plain += char(c.unicode());
        else
            break;
    }
    bool ok = false;
    value = plain.size() == trimmed.size() ? plain.toDouble(&ok) : locale.toDouble(trimmed, &ok);
    return ok;
}
