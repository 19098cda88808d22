#pragma once

#include <QList>
#include <QString>

#include <stdexcept>

// Small value types shared by the whole framework.

// A point in time as a number of days since 1899-12-30, the time of day as the
// fraction. 0 stands for "no date": an open end of a range, or NULL when stored.
using TDateTime = double;

// 0x00BBGGRR for a red-green-blue colour, 0xFF000000 + index for a system
// colour, clNone (0x1FFFFFFF) for no colour.
using TColor = quint32;

enum TOxalSQLDialect : int { diFirebird = 0, diMsSQL = 1, diOracle = 2 };

// How a date range limits a column. Kept as a plain number when read from a
// stored text, even outside the three named modes.
enum THowUseRange : int { oxalptBetween = 0, oxalptNotBetween = 1, oxalptIsNull = 2 };

// The three values of a date range control, read or set as a whole by the
// settings classes.
struct TOxalDateRangeValues {
    TDateTime DateFrom = 0;
    TDateTime DateTo = 0;
    THowUseRange HowUseRange = oxalptBetween;
};

using TOxalIntegerArray = QList<qint32>;

// Raised by the conversions from stored text on malformed input; the settings
// readers catch it and fall back to their defaults.
class EOxalConvertError : public std::runtime_error
{
public:
    explicit EOxalConvertError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
