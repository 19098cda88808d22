/*
 * Paints a style-drawn title label across the top of its parent, sized from Oxal_TitleBarHeight.
 */
#include "Oxal_CaptionStrip.h"

#include "Oxal_CaptionMetrics.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>

// The form must not be null, since fitToForm reads the parent's width.
TOxalCaptionStrip::TOxalCaptionStrip(QWidget *form)
    : QWidget(form)
{
    setMouseTracking(true);
    fitToForm();
    show();
}

void TOxalCaptionStrip::fitToForm()
{
    setGeometry(0, 0, parentWidget()->width(), Oxal_TitleBarHeight(this));
    // Keeps the strip above sibling widgets, which could otherwise cover it.
    raise();
}

void TOxalCaptionStrip::paintEvent(QPaintEvent *)
{
    QStyleOptionTitleBar option;
    Oxal_InitTitleBarOption(option, this, false);
    option.subControls = QStyle::SC_TitleBarLabel;
    QPainter painter(this);
    style()->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, this);
}
