#pragma once

#include "Oxal_FormatFloat.h"

#include <QString>
#include <QVariant>

#include <functional>

enum class TOxalGridSummaryKind { None, Sum, Min, Max, Count, Average };

// Where a summary shows: under the view, under each group, or in the group row.
enum class TOxalGridSummaryPosition { Footer, GroupFooter, Group };

// One summary of a column. The display format is a number mask, optionally
// with a caption before it ("Εγγ: #,##0") and text after it; the text hook
// may replace what the format made.
struct TOxalGridSummaryItem
{
    using TextHook = std::function<void(const TOxalGridSummaryItem &, const QVariant &value, QString &text)>;

    int column = -1; // view column index
    TOxalGridSummaryKind kind = TOxalGridSummaryKind::None;
    TOxalGridSummaryPosition position = TOxalGridSummaryPosition::Footer;
    QString format;
    TextHook onGetText;
};

// The running totals of one summary over a run of rows. Minimum and maximum
// can not take a value back out: replacing the extreme asks for a recount.
struct TOxalGridSummaryTotal
{
    double sum = 0;
    int records = 0;
    int numbers = 0;
    double min = 0;
    double max = 0;

    void add(double value);   // NaN: an empty cell
    void merge(const TOxalGridSummaryTotal &other);
    // False when the old value was an extreme and the run must be recounted.
    bool replace(double oldValue, double newValue);
    QVariant value(TOxalGridSummaryKind kind) const;
};

// The text of a summary value: caption, the value through the number mask
// (Greek separators unless told otherwise), the text after, then the hook.
QString Oxal_GridSummaryText(const TOxalGridSummaryItem &item, const QVariant &value,
                             const TOxalNumberSeparators &separators = TOxalNumberSeparators());
