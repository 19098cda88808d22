#include "Oxal_CoreLib1.h"

#include "Oxal_Colors.h"
#include "Oxal_DateTime.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

[[noreturn]] void raiseNotInteger(const QString &text)
{
    throw EOxalConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

[[noreturn]] void raiseNotTime(const QString &text)
{
    throw EOxalConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
}

QString fourDigits(int n) { return QString::number(n).rightJustified(4, QLatin1Char('0')); }

// Cuts the text up to the next comma off `rest`; false when there is no comma.
bool takeUpToComma(QString &rest, QString &part)
{
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    part = rest.left(comma);
    rest.remove(0, comma + 1);
    return true;
}

bool takeAmPmSuffix(QString &text, bool &pm)
{
    const QString trimmed = text.trimmed();
    const QString candidates[] = {QStringLiteral("AM"), QStringLiteral("PM"), QLocale().amText(), QLocale().pmText()};
    for (int i = 0; i < 4; ++i) {
        const QString &suffix = candidates[i];
        if (!suffix.isEmpty() && trimmed.endsWith(suffix, Qt::CaseInsensitive)) {
            pm = i % 2 == 1;
            text = trimmed.left(trimmed.size() - suffix.size());
            return true;
        }
    }
    return false;
}

} // namespace

bool Oxal_TryStrToInt(const QString &text, qint32 &value)
{
    QString s = text;
    while (!s.isEmpty() && s.at(0).isSpace())
        s.remove(0, 1);
    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.at(0) == QLatin1Char('-');
        s.remove(0, 1);
    }
    bool ok = false;
    qint64 magnitude = 0;
    if (s.startsWith(QLatin1Char('$')) || s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = s.mid(s.startsWith(QLatin1Char('$')) ? 1 : 2);
        // Eight hexadecimal digits cover the full 32 bits, as colour values need.
        if (digits.isEmpty() || digits.size() > 8 || digits.at(0) == QLatin1Char('-') || digits.at(0) == QLatin1Char('+'))
            return false;
        magnitude = qint64(qint32(digits.toUInt(&ok, 16)));
    } else {
        if (s.isEmpty() || !s.at(0).isDigit())
            return false;
        magnitude = s.toLongLong(&ok, 10);
    }
    if (!ok)
        return false;
    const qint64 result = negative ? -magnitude : magnitude;
    if (result < std::numeric_limits<qint32>::min() || result > std::numeric_limits<qint32>::max())
        return false;
    value = qint32(result);
    return true;
}

qint32 Oxal_StrToInt(const QString &text)
{
    qint32 value = 0;
    if (!Oxal_TryStrToInt(text, value))
        raiseNotInteger(text);
    return value;
}

qint32 Oxal_TrimStrToInt(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? 0 : Oxal_StrToInt(trimmed);
}

QString Oxal_FloatToOxalDecStr(double value)
{
    QString text = QString::number(value, 'f', 6);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    const bool negative = text.startsWith(QLatin1Char('-'));
    QString digits = negative ? text.mid(1) : text;
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    if (digits.isEmpty() || digits == QLatin1String("0"))
        return QStringLiteral("0");
    digits.replace(QLatin1Char('.'), QLatin1Char('_'));
    return negative ? QLatin1Char('-') + digits : digits;
}

double Oxal_OxalDecStrToFloat(const QString &text, QChar decimalSeparator)
{
    QString number = text.trimmed();
    qsizetype mark = number.indexOf(QLatin1Char('_'));
    if (mark < 0)
        mark = number.indexOf(QLatin1Char('`'));
    if (mark >= 0)
        number[mark] = decimalSeparator;
    // Read as the locale would: its decimal mark only, no thousands separators.
    bool ok = decimalSeparator == QLatin1Char('.') || !number.contains(QLatin1Char('.'));
    number.replace(decimalSeparator, QLatin1Char('.'));
    const double value = ok ? number.toDouble(&ok) : 0.0;
    if (!ok || !std::isfinite(value))
        throw EOxalConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

QChar Oxal_LocaleDecimalSeparator()
{
    const QString mark = QLocale().decimalPoint();
    return mark.isEmpty() ? QLatin1Char('.') : mark.at(0);
}

QChar Oxal_LocaleThousandSeparator()
{
    const QString mark = QLocale().groupSeparator();
    return mark.isEmpty() ? QLatin1Char(',') : mark.at(0);
}

QString Oxal_DateToStr(TDateTime date)
{
    if (date == 0)
        return QString();
    int year, month, day;
    Oxal_DecodeDate(date, year, month, day);
    return fourDigits(year) + QLatin1Char('.') + Oxal_TwoDigits(month) + QLatin1Char('.') + Oxal_TwoDigits(day);
}

TDateTime Oxal_StrToDate(const QString &text)
{
    if (text.isEmpty())
        return 0;
    // Only the digit positions count, so "2017-10-05" reads like "2017.10.05".
    return Oxal_EncodeDate(Oxal_TrimStrToInt(text.mid(0, 4)), Oxal_TrimStrToInt(text.mid(5, 2)),
                           Oxal_TrimStrToInt(text.mid(8, 2)));
}

QString Oxal_TimeToStr(TDateTime time)
{
    int hour, minute, second, msec;
    Oxal_DecodeTime(time, hour, minute, second, msec);
    const QChar sep = Oxal_TimeSeparator();
    return Oxal_TwoDigits(hour) + sep + Oxal_TwoDigits(minute) + sep + Oxal_TwoDigits(second);
}

TDateTime Oxal_StrToTime(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    QString rest = text;
    bool pm = false;
    const bool twelveHour = takeAmPmSuffix(rest, pm);
    const QString sep = QRegularExpression::escape(QString(Oxal_TimeSeparator()));
    static thread_local QString cachedSep;
    static thread_local QRegularExpression pattern;
    if (cachedSep != sep) {
        cachedSep = sep;
        pattern.setPattern(QStringLiteral("^\\s*(\\d{1,2})(?:%1(\\d{1,2})(?:%1(\\d{1,2})(?:\\.(\\d{1,3}))?)?)?\\s*$").arg(sep));
    }
    const QRegularExpressionMatch match = pattern.match(rest);
    if (!match.hasMatch())
        raiseNotTime(text);
    int hour = match.captured(1).toInt();
    if (twelveHour) {
        if (hour < 1 || hour > 12)
            raiseNotTime(text);
        hour = hour % 12 + (pm ? 12 : 0);
    }
    TDateTime result = 0;
    if (!Oxal_TryEncodeTime(hour, match.captured(2).toInt(), match.captured(3).toInt(),
                            match.captured(4).leftJustified(3, QLatin1Char('0')).toInt(), result))
        raiseNotTime(text);
    return result;
}

QString Oxal_DateTimeToStr(TDateTime dateTime)
{
    if (dateTime == 0)
        return QString();
    return Oxal_DateToStr(dateTime) + QLatin1Char(' ') + Oxal_TimeToStr(dateTime);
}

TDateTime Oxal_StrToDateTime(const QString &text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return Oxal_StrToDate(text);
    const QString datePart = text.left(blank + 1).trimmed();
    const QString timePart = text.mid(blank, 255).trimmed();
    TDateTime result = Oxal_StrToDate(datePart);
    if (!timePart.isEmpty())
        result += Oxal_StrToTime(timePart);
    return result;
}

QString Oxal_FontToStr(const TOxalFont &font)
{
    const auto flag = [&font](int style) { return (font.Style & style) ? QLatin1Char('1') : QLatin1Char('0'); };
    return font.Name + QLatin1Char(',') + QString::number(font.Size) + QLatin1Char(',') + flag(fsBold)
        + flag(fsItalic) + flag(fsUnderline) + flag(fsStrikeOut) + QLatin1Char(',') + Oxal_ColorToStr(font.Color);
}

void Oxal_StrToFont(const QString &text, TOxalFont &font)
{
    const QString invalid = QStringLiteral("Invalid string to font conversion");
    QString rest = text;
    QString name, size;
    if (!takeUpToComma(rest, name) || !takeUpToComma(rest, size))
        throw EOxalConvertError(invalid);
    if (rest.indexOf(QLatin1Char(',')) != 4)
        throw EOxalConvertError(invalid);
    // Convert everything before touching the font, so that a failure leaves it whole.
    const qint32 points = Oxal_StrToInt(size);
    const TColor color = Oxal_StrToColor(rest.mid(5));
    const int styles[] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
    int style = 0;
    for (int i = 0; i < 4; ++i) {
        if (rest.at(i) == QLatin1Char('1'))
            style |= styles[i];
    }
    font.Name = name;
    font.Size = points;
    font.Style = style;
    font.Color = color;
}

QString Oxal_WinPosToStr(const TOxalWinPos &pos)
{
    return QStringLiteral("%1,%2,%3,%4").arg(pos.Left).arg(pos.Top).arg(pos.ClientWidth).arg(pos.ClientHeight);
}

TOxalWinPos Oxal_StrToWinPos(const QString &text)
{
    QString rest = text;
    QString left, top, width;
    if (!takeUpToComma(rest, left) || !takeUpToComma(rest, top) || !takeUpToComma(rest, width))
        throw EOxalConvertError(QStringLiteral("Invalid string to winpos conversion"));
    return {Oxal_StrToInt(left), Oxal_StrToInt(top), Oxal_StrToInt(width), Oxal_StrToInt(rest)};
}

namespace {

// The label of one end and the value shown for it.
QString rangeEndCaption(const QString &label, const QString &datePattern, TDateTime date)
{
    const qsizetype bar = label.indexOf(QLatin1Char('|'));
    if (date != 0)
        return label.left(bar < 0 ? label.size() : bar) + QLatin1Char(' ') + Oxal_FormatDateTime(datePattern, date);
    if (bar < 0)
        return label + QLatin1Char(' ');
    return label.left(bar) + QLatin1Char(' ') + label.mid(bar + 1, 255);
}

} // namespace

QString Oxal_DateRangeCaption(const QString &fromLabel, const QString &toLabel, const QString &datePattern,
                              TDateTime dateFrom, TDateTime dateTo)
{
    return rangeEndCaption(fromLabel, datePattern, dateFrom) + QStringLiteral(" - ")
        + rangeEndCaption(toLabel, datePattern, dateTo);
}

qint32 Oxal_SetBit(qint32 mask, int bitIndex)
{
    return qint32(quint32(mask) | (quint32(1) << (bitIndex & 31)));
}
