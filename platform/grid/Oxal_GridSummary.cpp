/*
 * Keeps the running totals behind the grid's summaries and turns a total into caption-and-number
 * text. Values enter through add, partial totals join through merge, and replace swaps a single
 * value in place; value then picks the figure for a kind, which Oxal_GridSummaryText puts into
 * words. NaN stands for a cell without a number throughout.
 */
#include "Oxal_GridSummary.h"

#include <cmath>

namespace {

bool isMaskChar(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('0');
}

} // namespace

void TOxalGridSummaryTotal::add(double value)
{
    // An empty cell still counts as a record: after 5, NaN and 7 the Count is 3, while the Average
    // is 12 / 2 = 6.
    ++records;
    if (std::isnan(value))
        return;
    min = numbers == 0 ? value : std::min(min, value);
    max = numbers == 0 ? value : std::max(max, value);
    sum += value;
    ++numbers;
}

void TOxalGridSummaryTotal::merge(const TOxalGridSummaryTotal &other)
{
    if (other.numbers > 0) {
        min = numbers == 0 ? other.min : std::min(min, other.min);
        max = numbers == 0 ? other.max : std::max(max, other.max);
    }
    sum += other.sum;
    records += other.records;
    numbers += other.numbers;
}

bool TOxalGridSummaryTotal::replace(double oldValue, double newValue)
{
    const bool hadOld = !std::isnan(oldValue);
    if (hadOld) {
        sum -= oldValue;
        --numbers;
    }
    // On false the old value is already out and the new one is not in, so the total is of no use
    // until the run is counted again.
    if (hadOld && numbers > 0 && (oldValue == min || oldValue == max))
        return false;
    if (!std::isnan(newValue)) {
        min = numbers == 0 ? newValue : std::min(min, newValue);
        max = numbers == 0 ? newValue : std::max(max, newValue);
        sum += newValue;
        ++numbers;
    }
    return true;
}

QVariant TOxalGridSummaryTotal::value(TOxalGridSummaryKind kind) const
{
    switch (kind) {
    case TOxalGridSummaryKind::Count: return records;
    case TOxalGridSummaryKind::Sum: return sum;
    case TOxalGridSummaryKind::Min: return numbers ? QVariant(min) : QVariant();
    case TOxalGridSummaryKind::Max: return numbers ? QVariant(max) : QVariant();
    case TOxalGridSummaryKind::Average: return numbers ? QVariant(sum / numbers) : QVariant();
    case TOxalGridSummaryKind::None: break;
    }
    return QVariant();
}

// The caption goes around the mask as it stands, so that letters in it are
// never read as parts of the mask (a Latin "E" would be an exponent).
QString Oxal_GridSummaryText(const TOxalGridSummaryItem &item, const QVariant &value,
                             const TOxalNumberSeparators &separators)
{
    const QString &format = item.format;
    qsizetype first = 0;
    while (first < format.size() && !isMaskChar(format[first]))
        ++first;
    // Separators right before the first digit sign belong to the mask, so ".00" is not cut to
    // "00".
    while (first > 0 && (format[first - 1] == QLatin1Char(',') || format[first - 1] == QLatin1Char('.')))
        --first;
    // "Sum: #,##0 pcs" splits into "Sum: ", "#,##0" and " pcs".
    qsizetype last = format.size() - 1;
    while (last >= first && !isMaskChar(format[last]))
        --last;
    QString text;
    if (!value.isNull()) {
        const QString mask = first <= last ? format.mid(first, last - first + 1) : QString();
        text = format.left(first) + Oxal_FormatFloat(mask, value.toDouble(), separators) + format.mid(last + 1);
    }
    if (item.onGetText)
        item.onGetText(item, value, text);
    return text;
}
