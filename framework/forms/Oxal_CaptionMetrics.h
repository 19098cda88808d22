#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QStyleOptionTitleBar;
class QWidget;

// Where a caption bar's own buttons go, from the style's title-bar metrics:
// they end at RightEdge (exclusive) and stand from Top, DefaultWidth by
// DefaultHeight; no button may begin left of CaptionLimit, where the
// caption text ends.
struct TOxalCaptionMetrics {
    QRect TitleRect;
    int RightEdge = 0;
    int Top = 0;
    int DefaultWidth = 0;
    int DefaultHeight = 0;
    int CaptionLimit = 0;
};

// The title bar of an MDI sub-window as it draws it, or of a strip that
// stands for a stand-alone window's title bar.
void Oxal_InitTitleBarOption(QStyleOptionTitleBar &option, const QWidget *frame, bool subWindow);
TOxalCaptionMetrics Oxal_CaptionMetricsOf(const QWidget *frame, bool subWindow);
// The height of a title bar in the frame's style.
int Oxal_TitleBarHeight(const QWidget *frame);
