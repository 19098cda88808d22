/*
 * Paints a bordered rectangle over the whole widget and reports mouse presses with their button
 * and place.
 */
#include "Oxal_Shape.h"

#include "Oxal_ControlColors.h"

#include <QMouseEvent>
#include <QPainter>

void TOxalShape::SetBrushColor(TColor value)
{
    m_brush = value;
    update();
}

void TOxalShape::SetPenColor(TColor value)
{
    m_pen = value;
    update();
}

void TOxalShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setBrush(Oxal_ToQColor(m_brush));
    painter.setPen(Oxal_ToQColor(m_pen));
    // The outline reaches one pixel past the given size, so the last column and row are taken off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TOxalShape::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT Pressed(event->button(), event->position().toPoint());
}
