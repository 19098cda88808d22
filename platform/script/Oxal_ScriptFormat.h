#pragma once

#include <QString>
#include <QStringList>

#include <span>

class TOxalScriptValue;

// The regional settings that the runtime library formats and parses with,
// as Delphi's TFormatSettings. A script starts with the Greek settings.
struct TOxalScriptFormatSettings
{
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    QString shortDateFormat = QStringLiteral("d/m/yyyy");
    QString longDateFormat = QStringLiteral("dddd, d mmmm yyyy");
    QString shortTimeFormat = QStringLiteral("h:nn");
    QString longTimeFormat = QStringLiteral("h:nn:ss");
    QString timeAMString;
    QString timePMString;
    QString currencyString = QStringLiteral("€");
    int currencyFormat = 3;    // "1 €"
    int negCurrFormat = 8;     // "-1 €"
    int currencyDecimals = 2;
    QStringList shortMonthNames; // 12 names, January first
    QStringList longMonthNames;
    QStringList shortDayNames;   // 7 names, Sunday first
    QStringList longDayNames;
    QString collation = QStringLiteral("el_GR"); // the locale whose order AnsiCompareStr and AnsiCompareText follow

    static const TOxalScriptFormatSettings &greek();
};

// Delphi's formatting and parsing routines with their masks.
namespace OxalScriptFormat {

// `argBits` gives an integer argument's declared width (32 or 64; 0 where it
// is unknown), so that "%x" of an Int64 -1 shows 16 digits and of an Integer 8.
QString format(const QString &pattern, std::span<const TOxalScriptValue> args,
               const TOxalScriptFormatSettings &settings, std::span<const quint8> argBits = {});
QString formatFloat(const QString &mask, double value, const TOxalScriptFormatSettings &settings);
QString formatDateTime(const QString &mask, double value, const TOxalScriptFormatSettings &settings);
QString floatToStr(double value, const TOxalScriptFormatSettings &settings);

bool tryStrToInt(const QString &text, qint64 &value);
// Upper-case hexadecimal digits of the value's two's complement in `bits`
// (32 or 64) bits: -1 is "FFFFFFFF" as an Integer.
QString hexDigits(qint64 value, int bits);
// 32 for a value in the Integer range, else 64: the width Delphi passes an
// untyped integer with.
int integerBits(qint64 value);
bool tryStrToFloat(const QString &text, double &value, const TOxalScriptFormatSettings &settings);
bool tryStrToDate(const QString &text, double &value, const TOxalScriptFormatSettings &settings);
bool tryStrToTime(const QString &text, double &value, const TOxalScriptFormatSettings &settings);
bool tryStrToDateTime(const QString &text, double &value, const TOxalScriptFormatSettings &settings);

} // namespace OxalScriptFormat
