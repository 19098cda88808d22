#pragma once

#include "Oxal_Types.h"

#include <QWidget>

// A rectangle in a brush and a pen colour; the date range uses two of them as
// its mode bar and period button.
class TOxalShape : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    QString ObjID;

    TColor BrushColor() const { return m_brush; }
    void SetBrushColor(TColor value);
    TColor PenColor() const { return m_pen; }
    void SetPenColor(TColor value);

Q_SIGNALS:
    void Pressed(Qt::MouseButton button, const QPoint &at);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    TColor m_brush = 0xFFFFFF;
    TColor m_pen = 0x000000;
};
