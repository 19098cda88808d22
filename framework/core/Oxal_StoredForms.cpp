/*
 * Converts dates, date pairs, date ranges and window positions to and from stored text. The pair
 * and range readers split at the first "||" and hand each side to Oxal_StrToDateOr, so a malformed
 * side falls back without spoiling the other. Only EOxalConvertError is caught; other exceptions
 * reach the caller.
 */
#include "Oxal_StoredForms.h"

#include "Oxal_CoreLib1.h"
#include "Oxal_DateTime.h"

namespace {

// Both readers skip this mark with a fixed "bars + 2", so a mark of another length needs changes
// there too.
const QString pairSeparator = QStringLiteral("||");

} // namespace

QString Oxal_DefaultDateToStr(TDateTime date)
{
    return Oxal_FormatDateTime(QStringLiteral("yyyy'.'mm'.'dd"), date);
}

QString Oxal_DefaultDateTimeToStr(TDateTime dateTime)
{
    return Oxal_DefaultDateToStr(dateTime) + QLatin1Char(' ') + Oxal_TimeToStr(dateTime);
}

TDateTime Oxal_StrToDateOr(const QString &text, TDateTime fallback)
{
    try {
        return Oxal_StrToDate(text);
    } catch (const EOxalConvertError &) {
        return fallback;
    }
}

TOxalWinPos Oxal_StrToWinPosOr(const QString &text, const QString &defaultText)
{
    try {
        return Oxal_StrToWinPos(text);
    } catch (const EOxalConvertError &) {
        return Oxal_StrToWinPos(defaultText);
    }
}

QString Oxal_DatePairToStr(TDateTime first, TDateTime second)
{
    return Oxal_DateToStr(first) + pairSeparator + Oxal_DateToStr(second);
}

void Oxal_StrToDatePair(const QString &text, TDateTime firstDefault, TDateTime secondDefault, TDateTime &first,
                        TDateTime &second)
{
    const qsizetype bars = text.indexOf(pairSeparator);
    if (bars < 0) {
        first = firstDefault;
        second = secondDefault;
        return;
    }
    first = Oxal_StrToDateOr(text.left(bars), firstDefault);
    second = Oxal_StrToDateOr(text.mid(bars + 2, 255), secondDefault);
}

QString Oxal_DateRangeToStr(const TOxalDateRangeValues &range)
{
    return Oxal_DatePairToStr(range.DateFrom, range.DateTo) + QLatin1Char('(') + QString::number(range.HowUseRange)
        + QLatin1Char(')');
}

TOxalDateRangeValues Oxal_StrToDateRange(const QString &text, TDateTime defaultFrom, TDateTime defaultTo,
                                         THowUseRange defaultMode)
{
    const qsizetype bars = text.indexOf(pairSeparator);
    if (bars < 0)
        return {defaultFrom, defaultTo, defaultMode};
    QString toPart = text.mid(bars + 2, 255);
    THowUseRange mode = defaultMode;
    // In "2017.01.01||2017.12.31(1)" the second part is "2017.12.31(1)" with its bracket at 10.
    // The text after the bracket is "1)", which loses its last character and gives mode 1.
    const qsizetype bracket = toPart.indexOf(QLatin1Char('('));
    if (bracket >= 0) {
        const QString number = toPart.mid(bracket + 1);
        qint32 parsed = 0;
        if (Oxal_TryStrToInt(number.left(number.size() - 1), parsed))
            mode = THowUseRange(parsed);
        // The mode must be cut off before the date is parsed below; only "2017.12.31" is left.
        toPart.truncate(bracket);
    }
    return {Oxal_StrToDateOr(text.left(bars), defaultFrom), Oxal_StrToDateOr(toPart, defaultTo), mode};
}
