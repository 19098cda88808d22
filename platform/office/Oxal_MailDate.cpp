/*
 * Turns the text of a mail date into a QDateTime that keeps the offset the text states. Comments,
 * commas and surplus spaces go first, then a leading day name, so that day, month, year, time and
 * zone can be read by position. A part that can't be read makes the whole result invalid.
 */
#include "Oxal_MailDate.h"

#include <QList>
#include <QTimeZone>

#include <cctype>
#include <optional>

namespace {

// Comments may nest, hence a depth and not a flag. A stray ')' outside them is kept, while an
// unclosed '(' drops the rest of the text.
QByteArray withoutComments(const QByteArray &text)
{
    QByteArray plain;
    int depth = 0;
    for (const char c : text) {
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        else if (depth == 0)
            plain += c;
    }
    return plain;
}

// Only the first three letters count, in either case, so "March" reads as 3; 0 means no month.
int monthOf(const QByteArray &name)
{
    static const char *const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    const QByteArray wanted = name.left(3).toLower();
    for (int i = 0; i < 12; ++i)
        if (wanted == months[i])
            return i + 1;
    return 0;
}

// Two-digit years are 2000 onwards below 50; three-digit ones count from 1900.
int fullYear(const QByteArray &text, bool &ok)
{
    int year = text.toInt(&ok);
    if (!ok || year < 0)
        return 0;
    // The text's length picks the rule: "24" gives 2024, "99" gives 1999 and "124" gives 2024.
    if (text.size() <= 2)
        year += year < 50 ? 2000 : 1900;
    else if (text.size() == 3)
        year += 1900;
    return year;
}

std::optional<int> zoneOffsetSeconds(const QByteArray &zone)
{
    if (zone.size() == 5 && (zone.at(0) == '+' || zone.at(0) == '-')) {
        bool ok = false;
        const int value = zone.mid(1).toInt(&ok);
        if (!ok)
            return std::nullopt;
        // The number is hours and minutes side by side: "+0230" gives (2 * 60 + 30) * 60 = 9000
        // seconds.
        const int seconds = (value / 100 * 60 + value % 100) * 60;
        return zone.at(0) == '-' ? -seconds : seconds;
    }
    static const std::pair<const char *, int> named[] = {{"EST", -5}, {"EDT", -4}, {"CST", -6}, {"CDT", -5},
                                                         {"MST", -7}, {"MDT", -6}, {"PST", -8}, {"PDT", -7}};
    const QByteArray upper = zone.toUpper();
    for (const auto &[name, hours] : named)
        if (upper == name)
            return hours * 3600;
    return 0;
}

std::optional<QTime> timeOf(const QByteArray &text)
{
    const QList<QByteArray> parts = text.split(':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    // Seconds stay 0 when the text has only hours and minutes.
    int values[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        values[i] = parts.at(i).toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // A leap second reads as the last second of its minute.
    const QTime time(values[0], values[1], qMin(values[2], 59));
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace

QDateTime Oxal_MailDate(const QByteArray &text)
{
    // Simplified again after the commas, since ", " has become two spaces and would split into an
    // empty word.
    QList<QByteArray> words = withoutComments(text).simplified().replace(',', ' ').simplified().split(' ');
    if (!words.isEmpty() && !words.first().isEmpty() && !std::isdigit(static_cast<unsigned char>(words.first().at(0))))
        words.removeFirst();
    // The zone may be missing, but the four words before it are read by index below.
    if (words.size() < 4)
        return {};
    bool dayOk = false;
    bool yearOk = false;
    const int day = words.at(0).toInt(&dayOk);
    const int month = monthOf(words.at(1));
    const int year = fullYear(words.at(2), yearOk);
    const QDate date(year, month, day);
    const std::optional<QTime> time = timeOf(words.at(3));
    if (!dayOk || !yearOk || month == 0 || !date.isValid() || !time)
        return {};
    // No zone word means UTC.
    const std::optional<int> offset = words.size() > 4 ? zoneOffsetSeconds(words.at(4)) : 0;
    if (!offset)
        return {};
    return QDateTime(date, *time, QTimeZone(*offset));
}
