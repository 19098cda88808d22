#include "Oxal_IsoDateTime.h"

#include <QCborStreamWriter>

namespace {

void putDigits(char *&out, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    out += digits;
}

// The number of `digits` digits at `at`, or -1.
int digitsAt(QStringView text, qsizetype at, int digits)
{
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        const char16_t c = text[at + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

bool plainYear(const QDate &date)
{
    return date.isValid() && date.year() >= 1000 && date.year() <= 9999;
}

QDate plainDate(QStringView text)
{
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return {};
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    return year < 0 || month < 0 || day < 0 ? QDate() : QDate(year, month, day);
}

// The plain forms written as ASCII into `out`, which has room for their
// length: the number of bytes written, or 0 (nothing written) for a value
// that has no plain form, which Qt's formatter then makes.
constexpr int IsoDateLength = 10;      // "yyyy-MM-dd"
constexpr int IsoDateTimeLength = 23;  // "yyyy-MM-ddTHH:mm:ss.zzz"

int writeIsoDate(char *out, QDate date)
{
    // The parts found once: each of year(), month() and day() works them
    // all out from the day number again.
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (!date.isValid() || year < 1000 || year > 9999)
        return 0;
    putDigits(out, year, 4);
    *out++ = '-';
    putDigits(out, month, 2);
    *out++ = '-';
    putDigits(out, day, 2);
    return IsoDateLength;
}

int writeIsoDateTime(char *out, QDate date, QTime time)
{
    if (!time.isValid() || !writeIsoDate(out, date))
        return 0;
    out += IsoDateLength;
    *out++ = 'T';
    putDigits(out, time.hour(), 2);
    *out++ = ':';
    putDigits(out, time.minute(), 2);
    *out++ = ':';
    putDigits(out, time.second(), 2);
    *out++ = '.';
    putDigits(out, time.msec(), 3);
    return IsoDateTimeLength;
}

} // namespace

QString Oxal_IsoDateText(const QDate &date)
{
    char text[IsoDateLength];
    const int length = writeIsoDate(text, date);
    return length ? QString::fromLatin1(text, length) : date.toString(Qt::ISODate);
}

QString Oxal_IsoDateTimeText(const QDateTime &when)
{
    if (!plainYear(when.date()) || when.timeSpec() != Qt::LocalTime)
        return when.toString(Qt::ISODateWithMs);
    return Oxal_IsoDateTimeText(when.date(), when.time());
}

QString Oxal_IsoDateTimeText(QDate day, QTime time)
{
    char text[IsoDateTimeLength];
    const int length = writeIsoDateTime(text, day, time);
    return length ? QString::fromLatin1(text, length) : QDateTime(day, time).toString(Qt::ISODateWithMs);
}

void Oxal_AppendIsoDate(QCborStreamWriter &writer, QDate date)
{
    char text[IsoDateLength];
    if (const int length = writeIsoDate(text, date))
        return writer.appendTextString(text, length);
    writer.append(Oxal_IsoDateText(date));
}

void Oxal_AppendIsoDateTime(QCborStreamWriter &writer, QDate date, QTime time)
{
    char text[IsoDateTimeLength];
    if (const int length = writeIsoDateTime(text, date, time))
        return writer.appendTextString(text, length);
    writer.append(Oxal_IsoDateTimeText(date, time));
}

QDate Oxal_ParseIsoDate(const QString &text)
{
    if (text.size() == 10) {
        const QDate date = plainDate(text);
        if (date.isValid())
            return date;
    }
    return QDate::fromString(text, Qt::ISODate);
}

bool Oxal_ParsePlainIsoDateTime(QStringView text, QDate &date, QTime &time)
{
    if (text.size() != 23 || text[10] != u'T' || text[13] != u':' || text[16] != u':' || text[19] != u'.')
        return false;
    const QDate day = plainDate(text);
    const int hour = digitsAt(text, 11, 2);
    const int minute = digitsAt(text, 14, 2);
    const int second = digitsAt(text, 17, 2);
    const int msec = digitsAt(text, 20, 3);
    const QTime clock = hour < 0 || minute < 0 || second < 0 || msec < 0 ? QTime() : QTime(hour, minute, second, msec);
    if (!day.isValid() || !clock.isValid())
        return false;
    date = day;
    time = clock;
    return true;
}

QDateTime Oxal_ParseIsoDateTime(const QString &text)
{
    QDate date;
    QTime time;
    if (Oxal_ParsePlainIsoDateTime(text, date, time))
        return QDateTime(date, time);
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}
