/*
 * Works out, from the widget style, where extra buttons fit in a title bar.
 * Oxal_InitTitleBarOption describes the bar to the style, and Oxal_CaptionMetricsOf measures
 * against that description, first with a probe that has a close button and then, for sub-windows,
 * with the real flags. TOxalCaptionStrip paints itself from the same option.
 */
#include "Oxal_CaptionMetrics.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>

#include <algorithm>

namespace {

// The room the system menu's icon takes before the caption text.
constexpr int CaptionMetricsSystemMenuRoom = 40;
// The sub-window's frame around its title bar (as QMdiSubWindow lays it out).
constexpr int CaptionMetricsSubWindowBorder = 4;

const QStyle::SubControl CaptionMetricsSystemButtons[] = {
    QStyle::SC_TitleBarCloseButton, QStyle::SC_TitleBarMaxButton, QStyle::SC_TitleBarMinButton,
    QStyle::SC_TitleBarNormalButton, QStyle::SC_TitleBarContextHelpButton, QStyle::SC_TitleBarShadeButton,
    QStyle::SC_TitleBarUnshadeButton};

} // namespace

int Oxal_TitleBarHeight(const QWidget *frame)
{
    QStyleOptionTitleBar option;
    option.initFrom(frame);
    return frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame);
}

void Oxal_InitTitleBarOption(QStyleOptionTitleBar &option, const QWidget *frame, bool subWindow)
{
    option.initFrom(frame);
    option.text = subWindow ? frame->windowTitle() : frame->window()->windowTitle();
    option.subControls = QStyle::SC_All;
    // A stand-alone window gets Qt::Window alone, so the system-menu test in Oxal_CaptionMetricsOf
    // fails and its CaptionLimit is the text width only.
    option.titleBarFlags = subWindow ? frame->windowFlags() : Qt::Window;
    option.titleBarState = frame->window()->windowState();
    if (frame->isActiveWindow())
        option.state |= QStyle::State_Active;
    // A framed sub-window 300 wide gives a title rectangle at 4,4 with width 292; a frameless one
    // starts at 0,0 with the full width.
    const int border = subWindow && !(option.titleBarFlags & Qt::FramelessWindowHint) ? CaptionMetricsSubWindowBorder : 0;
    option.rect = QRect(border, border, frame->width() - 2 * border, Oxal_TitleBarHeight(frame));
}

TOxalCaptionMetrics Oxal_CaptionMetricsOf(const QWidget *frame, bool subWindow)
{
    QStyleOptionTitleBar option;
    Oxal_InitTitleBarOption(option, frame, subWindow);
    const QStyle *style = frame->style();
    TOxalCaptionMetrics metrics;
    metrics.TitleRect = option.rect;

    // A button the size of the close button, in its place when there are no system buttons.
    QStyleOptionTitleBar probe = option;
    probe.titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint;
    const QRect close = style->subControlRect(QStyle::CC_TitleBar, &probe, QStyle::SC_TitleBarCloseButton, frame);
    metrics.DefaultWidth = close.width();
    metrics.DefaultHeight = close.height();
    metrics.Top = close.top();
    // QRect::right() is the last pixel inside: left 270 and width 20 give 289, hence 290 as the
    // exclusive edge.
    metrics.RightEdge = close.right() + 1;
    if (subWindow) {
        for (QStyle::SubControl button : CaptionMetricsSystemButtons) {
            const QRect r = style->subControlRect(QStyle::CC_TitleBar, &option, button, frame);
            // Empty rectangles, for buttons the style doesn't place, are skipped. Lefts of 270,
            // 250 and 230 bring the edge down to 229, one pixel clear of the leftmost button.
            if (r.isValid() && !r.isEmpty())
                metrics.RightEdge = std::min(metrics.RightEdge, r.left() - 1);
        }
    }
    const bool systemMenu = option.titleBarFlags & Qt::WindowSystemMenuHint;
    metrics.CaptionLimit = QFontMetrics(frame->font()).horizontalAdvance(option.text)
                           + (systemMenu ? CaptionMetricsSystemMenuRoom : 0);
    return metrics;
}
