#include "Oxal_ReportCellValue.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Digits grouped by three with dots, or bare; a whole part with a leading
// zero is a code, not a number.
const QRegularExpression greekNumber(u"^(-?)(0|[1-9]\\d{0,2}(?:\\.\\d{3})+|[1-9]\\d*)(?:,(\\d+))?$"_s);
const QRegularExpression greekDate(u"^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"_s);

// A double holds fifteen digits exactly; a longer run of digits is a code.
constexpr int exactDigits = 15;

TOxalReportCellValue numberOf(const QRegularExpressionMatch &match)
{
    TOxalReportCellValue value;
    QString whole = match.captured(2);
    const bool dotted = whole.contains(u'.');
    whole.remove(u'.');
    const QString fraction = match.captured(3);
    if (whole.size() + fraction.size() > exactDigits)
        return value;
    value.kind = TOxalReportCellValue::Number;
    value.decimals = int(fraction.size());
    value.grouped = dotted || (value.decimals > 0 && whole.size() <= 3);
    value.number = (match.captured(1) + whole + (fraction.isEmpty() ? QString() : u'.' + fraction)).toDouble();
    return value;
}

} // namespace

QString TOxalReportCellValue::numberFormat() const
{
    const QString whole = grouped ? u"#,##0"_s : u"0"_s;
    return decimals > 0 ? whole + u'.' + QString(decimals, u'0') : whole;
}

// A memo's padding is no part of its value.
TOxalReportCellValue Oxal_ReportCellValue(const QString &text)
{
    const QString value = text.trimmed();
    if (const QRegularExpressionMatch number = greekNumber.match(value); number.hasMatch())
        return numberOf(number);
    if (const QRegularExpressionMatch date = greekDate.match(value); date.hasMatch()) {
        const QDate when(date.captured(3).toInt(), date.captured(2).toInt(), date.captured(1).toInt());
        if (when.isValid()) {
            TOxalReportCellValue value;
            value.kind = TOxalReportCellValue::Date;
            value.date = when;
            return value;
        }
    }
    return {};
}
