#pragma once

#include "Oxal_SchedulerTypes.h"

#include <QColor>
#include <QString>

#include <functional>

// What the owner of a scheduler view fills to draw its events and to guard
// their moves. Every hook may stay empty: the view then takes the label
// colour, black text, its own layout of caption and message, no image, the
// caption as hint, and allows every drag and resize.
struct TOxalSchedulerHooks
{
    std::function<QColor(const TOxalSchedulerEvent &)> background;
    std::function<QColor(const TOxalSchedulerEvent &, const QColor &background)> textColor;
    // A text on one line instead of the view's own layout; empty keeps the layout.
    std::function<QString(const TOxalSchedulerEvent &)> oneLineText;
    // An index into the view's image list; -1 for none.
    std::function<int(const TOxalSchedulerEvent &)> imageIndex;
    std::function<QString(const TOxalSchedulerEvent &)> hint;
    // Asked before a drag or resize starts with the event under the mouse; false refuses it.
    std::function<bool(const TOxalSchedulerEvent &, TOxalSchedulerOperation)> allowOperation;
};
