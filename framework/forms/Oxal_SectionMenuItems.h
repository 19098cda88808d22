#pragma once

#include <QList>
#include <QSize>

#include <functional>

class QAction;
class QFont;
class QPainter;
class QRect;
class TOxalMenuItem;

// Section headings of menus (items whose IntValue is 2048 or 4096), drawn the
// same way by the main window and by every other window that owns a menu.

using TOxalSectionMeasure = std::function<QSize(const TOxalMenuItem &Item)>;
using TOxalSectionDraw = std::function<void(const TOxalMenuItem &Item, QPainter &Canvas, const QRect &Rect)>;

// The headings among the items are measured and drawn by the given routines.
void Oxal_HookSectionMenuItems(const QList<QAction *> &Items, const TOxalSectionMeasure &Measure,
                               const TOxalSectionDraw &Draw);
// As high as the caption and two pixels, in the bold form of Font.
QSize Oxal_MeasureSectionMenuItem(const TOxalMenuItem &Item, const QFont &Font);
// Bold, in the section colours of the application information: centred for
// 2048, four pixels from the left for 4096.
void Oxal_DrawSectionMenuItem(const TOxalMenuItem &Item, QPainter &Canvas, const QRect &Rect, const QFont &Font);
