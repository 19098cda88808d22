#pragma once

#include "Oxal_GridFilter.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class TOxalGridTableView;

// What the filter's windows show of a view's filter and read back from the
// user: a column's distinct values with the texts its drop-down shows, the
// operators' words, a typed text as a value of the column's kind, and the
// whole filter as one line.
struct TOxalGridFilterValue
{
    QVariant value;
    QString text;
};

// The column's values without blanks, each once, in the view's order.
QList<TOxalGridFilterValue> Oxal_GridFilterValues(const TOxalGridTableView &view, int column);
QString Oxal_GridFilterValueText(const TOxalGridTableView &view, int column, const QVariant &value);
QString Oxal_GridFilterOperatorText(TOxalGridFilterOperator op);
// A text of one of the values offered is that value; another is read as the
// kind of the column's values. Nothing when it reads as none (an empty text,
// letters for a number, a date that is not one).
std::optional<QVariant> Oxal_GridFilterParse(const TOxalGridTableView &view, int column, const QString &text,
                                             const QList<TOxalGridFilterValue> &offered);
// The whole filter as the filter panel shows it.
QString Oxal_GridFilterText(const TOxalGridTableView &view, const TOxalGridFilter &filter);
