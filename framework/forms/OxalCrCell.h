#pragma once

#include <QTableWidgetItem>

class TOxalCrGridCellPainter;

// A cell of the criteria grid: its text and a check-box state that the paint
// step fills from the criterion.
class TOxalCrCell : public QTableWidgetItem
{
public:
    TOxalCrCell() = default;
    explicit TOxalCrCell(const QString &text) : QTableWidgetItem(text) {}

    Qt::CheckState FCheckBoxState = Qt::Unchecked;
    int LinkIdx = -1;

    QTableWidgetItem *clone() const override;
    // The inherited cell and, from another criteria cell, its check-box state.
    void Assign(const QTableWidgetItem &source);
    void ApplyDrawProperties(TOxalCrGridCellPainter &painter) const;
};
