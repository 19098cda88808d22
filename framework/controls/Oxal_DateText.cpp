/*
 * Completes typed dates, reads them into a QDate and writes a QDate back as text.
 * Oxal_ReadDateText splits at the separator, so compact input must first pass through
 * Oxal_SeparateCompactDate. Both take the order of day, month and year from the short format
 * through partOrder and must keep agreeing on it. Today is always a parameter, so the results
 * depend on the arguments alone.
 */
#include "Oxal_DateText.h"

#include <QLocale>
#include <QStringList>

namespace {

// Accepts ASCII digits only. Empty text is refused, which is how a missing day or month makes
// Oxal_ReadDateText fail.
bool isAllDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// An empty part stays empty instead of becoming "0", so "/6" is still refused when read.
QString padded(const QString &part)
{
    return part.size() == 1 ? QStringLiteral("0") + part : part;
}

bool isYearLetter(QChar c)
{
    return c == u'y' || c == u'Y';
}

// The kinds of the format's parts in order: 'd', 'M' or 'y'.
QList<QChar> partOrder(const QString &format)
{
    QList<QChar> order;
    for (const QChar c : format) {
        const QChar kind = (c == u'd' || c == u'D') ? u'd' : (c == u'm' || c == u'M') ? u'M' : isYearLetter(c) ? u'y' : QChar();
        if (!kind.isNull() && !order.contains(kind))
            order.append(kind);
    }
    return order;
}

// Doubles the first letter of a kind when it stands alone.
void doubleSingleLetter(QString &format, QChar lower, QChar upper)
{
    for (int i = 0; i < format.size(); ++i) {
        if (format.at(i) != lower && format.at(i) != upper)
            continue;
        const bool followed = i + 1 < format.size() && (format.at(i + 1) == lower || format.at(i + 1) == upper);
        if (!followed)
            format.insert(i, format.at(i));
        // Only the first run of the letter counts: "MM" or "MMM" is left as it is.
        return;
    }
}

QString completedYear(const QString &year, const TOxalCompletionRules &rules, const QDate &today, bool &isNumber)
{
    const QString currentYear = QString::number(today.year());
    isNumber = true;
    switch (year.size()) {
    case 1: {
        if (!isAllDigits(year)) {
            isNumber = false;
            return year;
        }
        const int digit = year.toInt();
        const int decade = today.year() / 10 * 10;
        // A single digit means the current decade up to 5 and the one before from 6: in 2017 "5"
        // gives 2015 and "7" gives 2007.
        return QString::number(decade + digit - (digit >= 6 ? 10 : 0));
    }
    case 2:
        if (!isAllDigits(year)) {
            isNumber = false;
            return year;
        }
        // Without the threshold the two digits stay, and Oxal_ReadDateText picks the century
        // through twoDigitYear.
        if (!rules.useThreshold)
            return year;
        // The threshold itself still belongs to the 2000s: with 50, "50" gives 2050 and "51" gives
        // 1951.
        return (year.toInt() > rules.centuryThreshold ? QStringLiteral("19") : QStringLiteral("20")) + year;
    case 4:
        return year;
    default:
        // Reached by an empty year, as in "15/6", and also by one of three characters.
        return currentYear;
    }
}

// Completes by length, day first: in June 2017 "15" and "1506" both become "15062017". Other
// lengths come back unchanged.
QString completeCompact(const QString &text, const QDate &today)
{
    const QString month = twoDigits(today.month());
    const QString year = QString::number(today.year());
    switch (text.size()) {
    case 2: return text + month + year;
    case 4: return text.left(2) + text.mid(2, 2) + year;
    // With five characters the middle one is taken as a separator and skipped: "15/06" gives
    // "15062017".
    case 5: return text.left(2) + text.mid(3, 2) + year;
    default: return text;
    }
}

int twoDigitYear(int yy, const QDate &today)
{
    // Within 50 years of today, either side.
    const int low = today.year() - 50;
    // In 2017 low is 1967: 67 stays 1967, while 66 gives 1966, falls below low and becomes 2066.
    int year = low / 100 * 100 + yy;
    if (year < low)
        year += 100;
    return year;
}

} // namespace

QString Oxal_ExpandDateFormat(const QString &format)
{
    QString result = format;
    const int years = int(result.count(u'y') + result.count(u'Y'));
    if (years > 0 && years < 4) {
        for (int i = 0; i < result.size(); ++i) {
            if (isYearLetter(result.at(i))) {
                result.insert(i, QString(4 - years, u'y'));
                // The loop must stop here, since the letters just inserted would match again on
                // the next pass.
                break;
            }
        }
    }
    doubleSingleLetter(result, u'm', u'M');
    doubleSingleLetter(result, u'd', u'D');
    return result;
}

QString Oxal_CompactDateFormat(const TOxalDateFormats &formats)
{
    QString format = formats.shortFormat;
    format.remove(formats.separator);
    return Oxal_ExpandDateFormat(format);
}

QString Oxal_CompleteDateText(const QString &text, const TOxalCompletionRules &rules, const QDate &today,
                              const TOxalDateFormats &formats, bool *yearIsNumber)
{
    if (yearIsNumber)
        *yearIsNumber = true;
    if (rules.masked)
        return completeCompact(text, today);
    const int first = int(text.indexOf(formats.separator));
    if (first < 0)
        return text;
    const int second = int(text.indexOf(formats.separator, first + 1));
    const QString day = padded(text.left(first));
    const QString month = padded(second < 0 ? text.mid(first + 1) : text.mid(first + 1, second - first - 1));
    // At most four characters are taken, so anything typed after the year is dropped.
    const QString yearPart = second < 0 ? QString() : text.mid(second + 1, 4);
    bool isNumber = true;
    const QString year = completedYear(yearPart, rules, today, isNumber);
    if (yearIsNumber)
        *yearIsNumber = isNumber;
    return day + formats.separator + month + formats.separator + year;
}

QString Oxal_SeparateCompactDate(const QString &text, const TOxalDateFormats &formats)
{
    if (text.contains(formats.separator) || text.size() > 8)
        return text;
    QStringList parts;
    int at = 0;
    for (const QChar kind : partOrder(formats.shortFormat)) {
        const int length = kind == u'y' ? 4 : 2;
        // mid gives short or empty parts when the text runs out: "1506" becomes "15/06/", which
        // the reader refuses.
        parts.append(text.mid(at, length));
        at += length;
    }
    return parts.join(formats.separator);
}

QDate Oxal_ReadDateText(const QString &text, const QDate &today, const TOxalDateFormats &formats)
{
    // Six characters is the shortest full date, as in "1/6/17".
    if (text.size() < 6)
        return {};
    const QStringList parts = text.split(formats.separator);
    const QList<QChar> order = partOrder(formats.shortFormat);
    if (parts.size() != 3 || order.size() != 3)
        return {};
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        const QString &part = parts.at(i);
        if (!isAllDigits(part))
            return {};
        const int value = part.toInt();
        if (order.at(i) == u'd' && part.size() <= 2)
            day = value;
        else if (order.at(i) == u'M' && part.size() <= 2)
            month = value;
        else if (order.at(i) == u'y' && part.size() == 4)
            year = value;
        else if (order.at(i) == u'y' && part.size() <= 2)
            year = twoDigitYear(value, today);
        else
            return {};
    }
    // QDate checks the calendar itself, so 31/02/2017 comes back as an invalid date.
    return QDate(year, month, day);
}

QString Oxal_DateDisplayText(const QDate &date, TDateFormat format, const QDate &today, const TOxalDateFormats &formats)
{
    if (!date.isValid())
        return {};
    if (format == dtfLong)
        return QLocale(QLocale::Greek, QLocale::Greece).toString(date, QLocale::LongFormat);
    // In 2017 with "dd/MM/yy", a date in 1999 is shown as 15/06/1999, while one in 2005 keeps the
    // two-digit year.
    const bool otherCentury = date.year() / 100 != today.year() / 100;
    const QString pattern = otherCentury && formats.shortFormat.size() <= 8 ? Oxal_ExpandDateFormat(formats.shortFormat)
                                                                             : formats.shortFormat;
    return date.toString(pattern);
}
