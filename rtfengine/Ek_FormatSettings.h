#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>

class QDate;
class QDateTime;
class QTime;

// The user's locale as the engine reads it: taken once when a report or a
// variable is created, so that a run is not affected by later locale changes.
struct EkFormatSettings {
    QLocale locale;
    QChar decimalSeparator;
    QChar thousandSeparator;
    QString shortDateFormat;
    QString longTimeFormat;
    int currencyDecimals = 2;

    static EkFormatSettings fromLocale(const QLocale &locale = QLocale());

    QString dateText(const QDate &date) const;
    QString timeText(const QTime &time) const;
    // The date, followed by the time unless it is midnight.
    QString dateTimeText(const QDateTime &dateTime) const;
    // Fifteen significant digits, no thousands separators, the locale's decimal mark.
    QString generalFloatText(double value) const;
    // The locale's currency style, thousands grouped: "1.234,50 €".
    QString currencyText(double value, int decimals) const;
    // Reads a number written with the locale's decimal mark; false when it is none.
    bool readFloat(const QString &text, double &value) const;
};
