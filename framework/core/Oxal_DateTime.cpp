/*
 * Converts between TDateTime, a count of days with the time of day as its fraction, and calendar
 * fields, Qt date types and formatted text. Decoding goes through toTimeStamp, which turns the
 * value into whole milliseconds once and splits it, so date and time agree. Encoding runs the
 * other way from day counts relative to epoch(). Oxal_FormatDateTime builds a DateTimeFormatter
 * that decodes the value up front and then walks the pattern token by token, taking names and
 * separators from the default QLocale.
 */
#include "Oxal_DateTime.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace {

// Day 0 of the scale: 1 January 1900 is 2, and 29 December 1899 is -1.
const QDate &epoch()
{
    static const QDate day(1899, 12, 30);
    return day;
}

// Whole milliseconds since the epoch's midnight split into a day count (towards
// zero) and the time of day, the way negative values keep a positive time.
struct TimeStamp {
    qint64 days;
    qint64 msecOfDay;
};

TimeStamp toTimeStamp(TDateTime value)
{
    // Rounding comes before the split so that a carry reaches the day too: a hair below 2.0
    // becomes 172800000 ms, which is day 2 at 00:00, not day 1 at 24:00. For -1.25 the result is
    // -108000000 ms, giving day -1 and 21600000 ms, or 06:00 on 29 December 1899.
    const qint64 msecs = qint64(std::llround(value * double(Oxal_MSecsPerDay)));
    return {msecs / Oxal_MSecsPerDay, std::llabs(msecs) % Oxal_MSecsPerDay};
}

// Picks the first character that is not a letter, blank or apostrophe, so "HH:mm" yields ":". The
// fallback serves formats made only of those.
QChar firstSeparatorOf(const QString &format, QChar fallback)
{
    for (QChar c : format) {
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\''))
            return c;
    }
    return fallback;
}

} // namespace

// On failure result keeps its old value, which lets a caller preset it. QDate rejects days that
// the month lacks, such as 30 February.
bool Oxal_TryEncodeDate(int year, int month, int day, TDateTime &result)
{
    if (year < 1 || year > 9999)
        return false;
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    result = double(epoch().daysTo(date));
    return true;
}

bool Oxal_TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &result)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return false;
    // The largest accepted time is 86399999 ms, so the fraction stays below 1 and cannot spill
    // into the next day; 06:00 gives 21600000 / 86400000 = 0.25.
    result = double(((hour * 60 + minute) * 60 + second) * 1000 + msec) / double(Oxal_MSecsPerDay);
    return true;
}

TDateTime Oxal_EncodeDate(int year, int month, int day)
{
    TDateTime result = 0;
    if (!Oxal_TryEncodeDate(year, month, day, result))
        throw EOxalConvertError(QStringLiteral("Invalid argument to date encode"));
    return result;
}

TDateTime Oxal_EncodeTime(int hour, int minute, int second, int msec)
{
    TDateTime result = 0;
    if (!Oxal_TryEncodeTime(hour, minute, second, msec, result))
        throw EOxalConvertError(QStringLiteral("Invalid argument to time encode"));
    return result;
}

QDate Oxal_ToQDate(TDateTime value)
{
    return epoch().addDays(toTimeStamp(value).days);
}

QTime Oxal_ToQTime(TDateTime value)
{
    return QTime::fromMSecsSinceStartOfDay(int(toTimeStamp(value).msecOfDay));
}

QDateTime Oxal_ToQDateTime(TDateTime value)
{
    return QDateTime(Oxal_ToQDate(value), Oxal_ToQTime(value));
}

void Oxal_DecodeDate(TDateTime value, int &year, int &month, int &day)
{
    Oxal_ToQDate(value).getDate(&year, &month, &day);
}

void Oxal_DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec)
{
    const QTime time = Oxal_ToQTime(value);
    hour = time.hour();
    minute = time.minute();
    second = time.second();
    msec = time.msec();
}

// An invalid date gives 0, the same value as the epoch day itself, so the result alone cannot tell
// the two apart.
TDateTime Oxal_FromQDate(const QDate &date)
{
    return date.isValid() ? double(epoch().daysTo(date)) : 0.0;
}

TDateTime Oxal_FromQTime(const QTime &time)
{
    return time.isValid() ? double(time.msecsSinceStartOfDay()) / double(Oxal_MSecsPerDay) : 0.0;
}

// Mirrors the split in toTimeStamp: 29 December 1899 at 06:00 is -1 - 0.25 = -1.25, which decodes
// to the same moment. Adding the time instead would give -0.75, which decodes as 18:00 on the
// epoch day.
TDateTime Oxal_FromQDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return 0;
    const TDateTime day = Oxal_FromQDate(dateTime.date());
    const TDateTime time = Oxal_FromQTime(dateTime.time());
    // Before the epoch the time of day still counts away from it.
    return day < 0 ? day - time : day + time;
}

TDateTime Oxal_Now()
{
    return Oxal_FromQDateTime(QDateTime::currentDateTime());
}

TDateTime Oxal_Today()
{
    return Oxal_FromQDate(QDate::currentDate());
}

QChar Oxal_TimeSeparator()
{
    return firstSeparatorOf(QLocale().timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
}

namespace {

// Single-use scanner: m_pos moves forward through the pattern while step() appends to m_out. A
// second run() would find the pattern used up and return the same text.
class DateTimeFormatter
{
public:
    DateTimeFormatter(const QString &pattern, TDateTime value)
        : m_pattern(pattern), m_date(Oxal_ToQDate(value)), m_time(Oxal_ToQTime(value))
    {
        // Settled before scanning, because the hour token usually stands ahead of the am/pm marker
        // that changes how it is shown.
        m_twelveHour = pattern.contains(QLatin1String("am/pm"), Qt::CaseInsensitive)
            || pattern.contains(QLatin1String("a/p"), Qt::CaseInsensitive)
            || pattern.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
    }

    QString run()
    {
        while (m_pos < m_pattern.size())
            step();
        return m_out;
    }

private:
    int countRun(QChar letter) const
    {
        int n = 0;
        while (m_pos + n < m_pattern.size() && m_pattern.at(m_pos + n).toLower() == letter)
            ++n;
        return n;
    }

    // Moves m_pos only on a match. Near the end mid() returns a shorter piece, which simply
    // compares unequal.
    bool takeWord(QLatin1String word)
    {
        if (m_pattern.mid(m_pos, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        m_pos += int(word.size());
        return true;
    }

    void appendNumber(int n, int count) { m_out += count >= 2 ? Oxal_TwoDigits(n) : QString::number(n); }

    void step()
    {
        const QChar c = m_pattern.at(m_pos);
        const QChar lower = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A quote closes only at the same quote character; without one the rest of the pattern
            // is literal. m_pos may then end one past the size, which the "<" test in run() allows
            // for.
            const qsizetype end = m_pattern.indexOf(c, m_pos + 1);
            const qsizetype stop = end < 0 ? m_pattern.size() : end;
            m_out += m_pattern.mid(m_pos + 1, stop - m_pos - 1);
            m_pos = int(stop) + 1;
            return;
        }
        // Must precede the letter runs, or the "m" of "am/pm" would be taken for a month or minute
        // token.
        if (takeAmPm())
            return;
        const int count = lower.isLetter() ? countRun(lower) : 1;
        // Read before m_lastLetter is replaced. Only letter runs update it, so separators do not
        // break the link: in "hh:mm dd.mm" the first "mm" follows h and gives minutes, the second
        // follows d and gives the month.
        const bool afterHour = m_lastLetter == QLatin1Char('h');
        if (lower.isLetter())
            m_lastLetter = lower;
        m_pos += count;
        if (lower == QLatin1Char('d'))
            appendDay(count);
        else if (lower == QLatin1Char('m'))
            afterHour && count <= 2 ? appendNumber(m_time.minute(), count) : appendMonth(count);
        else if (lower == QLatin1Char('y'))
            m_out += count <= 2 ? Oxal_TwoDigits(m_date.year() % 100) : QString::number(m_date.year()).rightJustified(4, QLatin1Char('0'));
        else if (lower == QLatin1Char('h'))
            appendNumber(hourShown(), count);
        else if (lower == QLatin1Char('n'))
            appendNumber(m_time.minute(), count);
        else if (lower == QLatin1Char('s'))
            appendNumber(m_time.second(), count);
        else if (lower == QLatin1Char('z'))
            m_out += count >= 3 ? QString::number(m_time.msec()).rightJustified(3, QLatin1Char('0')) : QString::number(m_time.msec());
        else if (c == QLatin1Char('/'))
            m_out += firstSeparatorOf(QLocale().dateFormat(QLocale::ShortFormat), QLatin1Char('/'));
        else if (c == QLatin1Char(':'))
            m_out += Oxal_TimeSeparator();
        else
            m_out += m_pattern.mid(m_pos - count, count);
    }

    // The first two markers give fixed lower-case text however they are written in the pattern;
    // only "ampm" uses the locale's wording.
    bool takeAmPm()
    {
        const bool pm = m_time.hour() >= 12;
        if (takeWord(QLatin1String("am/pm"))) {
            m_out += pm ? QStringLiteral("pm") : QStringLiteral("am");
        } else if (takeWord(QLatin1String("a/p"))) {
            m_out += pm ? QStringLiteral("p") : QStringLiteral("a");
        } else if (takeWord(QLatin1String("ampm"))) {
            m_out += pm ? QLocale().pmText() : QLocale().amText();
        } else {
            return false;
        }
        return true;
    }

    // On the twelve-hour clock 0 and 12 both show as 12, and 13 shows as 1.
    int hourShown() const
    {
        if (!m_twelveHour)
            return m_time.hour();
        const int hour = m_time.hour() % 12;
        return hour == 0 ? 12 : hour;
    }

    void appendDay(int count)
    {
        if (count <= 2)
            appendNumber(m_date.day(), count);
        else if (count == 3)
            m_out += QLocale().dayName(m_date.dayOfWeek(), QLocale::ShortFormat);
        else
            m_out += QLocale().dayName(m_date.dayOfWeek(), QLocale::LongFormat);
    }

    void appendMonth(int count)
    {
        if (count <= 2)
            appendNumber(m_date.month(), count);
        else if (count == 3)
            m_out += QLocale().standaloneMonthName(m_date.month(), QLocale::ShortFormat);
        else
            m_out += QLocale().standaloneMonthName(m_date.month(), QLocale::LongFormat);
    }

    // A reference, not a copy: the pattern must outlive the formatter, which holds while it is
    // built and run within one expression.
    const QString &m_pattern;
    QDate m_date;
    QTime m_time;
    QString m_out;
    int m_pos = 0;
    QChar m_lastLetter;
    bool m_twelveHour = false;
};

} // namespace

QString Oxal_FormatDateTime(const QString &pattern, TDateTime value)
{
    return DateTimeFormatter(pattern, value).run();
}

// Pads but never cuts: 7 gives "07", 123 stays "123".
QString Oxal_TwoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}
