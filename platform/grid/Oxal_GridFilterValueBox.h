#pragma once

#include "Oxal_GridFilterValues.h"

#include <QComboBox>

#include <optional>

class TOxalGridTableView;

// The value of a filter condition as the user gives it: typed, or picked
// from the column's distinct values.
class TOxalGridFilterValueBox : public QComboBox
{
    Q_OBJECT

public:
    TOxalGridFilterValueBox(const TOxalGridTableView &view, QWidget *parent = nullptr);

    void setColumn(int column, const QList<TOxalGridFilterValue> &values);
    void setValue(const QVariant &value);
    // A like pattern is taken as typed; another value as its column reads it.
    std::optional<QVariant> value(TOxalGridFilterOperator op) const;
    std::optional<QVariant> valueOf(const QString &text) const;

private:
    const TOxalGridTableView &m_view;
    int m_column = -1;
    QList<TOxalGridFilterValue> m_values;
};
