#include "OxalVLabel.h"

#include <QPainter>

TOXALVLabel::TOXALVLabel(QWidget *parent) : TOxalCustomLabel(parent)
{
    setFont(QFont(QStringLiteral("Tahoma"), font().pointSize()));
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(21, 60);
    m_textY = height();
}

void TOXALVLabel::SetTextAngle(int value)
{
    const int old = m_textAngle;
    m_textAngle = value;
    update();
    if (old != value && OnAngleChange)
        OnAngleChange(this, old, value);
}

void TOXALVLabel::SetTextX(int value)
{
    m_textX = value;
    update();
}

void TOXALVLabel::SetTextY(int value)
{
    m_textY = value;
    update();
}

void TOXALVLabel::SetAlignment(TVertAlignment value)
{
    m_alignment = value;
    update();
}

void TOXALVLabel::SetTransparent(bool value)
{
    m_transparent = value;
    setAttribute(Qt::WA_OpaquePaintEvent, !value);
    update();
}

// An angle in 0..179 writes upwards (or to the right), from the bottom edge;
// any other writes downwards from the top, starting at the right edge.
void TOXALVLabel::placeText()
{
    const bool rising = m_textAngle >= 0 && m_textAngle <= 179;
    const int textWidth = fontMetrics().horizontalAdvance(text());
    if (m_alignment == vaTop)
        m_textY = rising ? 3 + textWidth : 3;
    else if (m_alignment == vaBottom)
        m_textY = rising ? height() - 3 : height() - textWidth - 3;
    if (m_alignment != vaNone)
        m_textX = rising ? 0 : width();
}

void TOXALVLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_transparent)
        painter.fillRect(rect(), palette().color(backgroundRole()));
    placeText();
    painter.setClipRect(rect());
    painter.setPen(palette().color(foregroundRole()));
    painter.translate(m_textX, m_textY);
    painter.rotate(-m_textAngle);
    painter.drawText(0, fontMetrics().ascent(), text());
}
