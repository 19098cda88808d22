/*
 * Converts numbers and date-times to fixed text forms and back, and date-times to a count of days.
 * The readers take digits from fixed positions, so they depend on the exact layout that dateForm
 * and dateTimeForm produce. Malformed input ends in an exception, not in a default value.
 */
#include "Ek_ValueText.h"

#include "Ek_Exceptions.h"
#include "Ek_FormatSettings.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>

#include <cmath>

namespace EkValueText {

namespace {

const QDate dayZero(1899, 12, 30);
constexpr qint64 msPerDay = 86400000;

int digitsAt(const QString &text, int from, int count)
{
    bool ok = false;
    const int value = text.mid(from, count).toInt(&ok);
    // The length test catches text that ends early: a lone "5" where two digits are due converts
    // well but is still refused.
    if (!ok || text.mid(from, count).size() != count)
        throwNotInteger(text.mid(from, count));
    return value;
}

QDate dateAt(const QString &text)
{
    // In {2024-03-15} the year starts at 1, the month at 6 and the day at 9; the characters
    // between them are not checked.
    const QDate date(digitsAt(text, 1, 4), digitsAt(text, 6, 2), digitsAt(text, 9, 2));
    if (!date.isValid())
        throwNotDate(text);
    return date;
}

} // namespace

QString numberText(double value, const EkFormatSettings &settings)
{
    QString text = settings.generalFloatText(value);
    const int mark = text.indexOf(settings.decimalSeparator);
    if (mark >= 0)
        text[mark] = QLatin1Char('.');
    return text;
}

QString integerText(qint64 value)
{
    return QString::number(value);
}

QString dateForm(const QDate &date)
{
    return QStringLiteral("{%1-%2-%3}")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString dateTimeForm(const QDateTime &dateTime)
{
    // The closing brace of the date form is chopped off so that the time can follow inside the
    // same braces.
    const QTime time = dateTime.time();
    return dateForm(dateTime.date()).chopped(1)
        + QStringLiteral(",%1:%2:%3:%4}")
              .arg(time.hour(), 2, 10, QLatin1Char('0'))
              .arg(time.minute(), 2, 10, QLatin1Char('0'))
              .arg(time.second(), 2, 10, QLatin1Char('0'))
              .arg(time.msec(), 3, 10, QLatin1Char('0'));
}

QDate readDateForm(const QString &text)
{
    if (text.size() < 12)
        throw EkException(text + QStringLiteral(" is not a valid date value"));
    return dateAt(text);
}

QDateTime readDateTimeForm(const QString &text)
{
    if (text.size() < 12)
        throw EkException(text + QStringLiteral(" is not a valid datetime value"));
    const QDate date = dateAt(text);
    // Only the full 25-character form with a comma at 11 carries a time; other texts, such as the
    // 12-character date form, are read as midnight.
    if (text.size() != 25 || text.at(11) != QLatin1Char(','))
        return QDateTime(date, QTime(0, 0));
    const QTime time(digitsAt(text, 12, 2), digitsAt(text, 15, 2), digitsAt(text, 18, 2), digitsAt(text, 21, 3));
    if (!time.isValid())
        throwNotDate(text);
    return QDateTime(date, time);
}

QDate dateOfDateForm(const QString &text)
{
    return dateAt(text);
}

double toDays(const QDateTime &dateTime)
{
    const qint64 days = dayZero.daysTo(dateTime.date());
    const double fraction = dateTime.time().msecsSinceStartOfDay() / double(msPerDay);
    // Before day zero the fraction counts away from zero, as in the run time's date-time form.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime fromDays(double days)
{
    // Truncation goes toward zero and the fraction is taken without its sign, which mirrors
    // toDays: -1.25 becomes 29 December 1899, 06:00.
    const double whole = std::trunc(days);
    const qint64 ms = qRound64(std::fabs(days - whole) * msPerDay);
    QDate date = dayZero.addDays(qint64(whole));
    qint64 timeMs = ms;
    // Rounding can yield a full 86400000 ms, which QTime cannot hold, so the day moves one further
    // from day zero and the time becomes midnight.
    if (timeMs >= msPerDay) {
        date = date.addDays(days >= 0 ? 1 : -1);
        timeMs -= msPerDay;
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(timeMs)));
}

void throwNotFloat(const QString &text)
{
    throw EkException(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

void throwNotInteger(const QString &text)
{
    throw EkException(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

void throwNotDate(const QString &text)
{
    throw EkException(QStringLiteral("'%1' is not a valid date").arg(text));
}

QString withCarriageReturns(const QString &text)
{
    if (!text.contains(QLatin1Char('\n')))
        return text;
    // The lookbehind skips line feeds that already follow a carriage return, so converting a text
    // twice changes nothing more.
    static const QRegularExpression loneLineFeed(QStringLiteral("(?<!\r)\n"));
    return QString(text).replace(loneLineFeed, QStringLiteral("\r\n"));
}

} // namespace EkValueText
