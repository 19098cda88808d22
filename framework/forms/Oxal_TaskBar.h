#pragma once

#include <QRect>

#include <functional>

class QScreen;

// Where the system's task bar stands, for the notices that slide out of it.
enum TOxalTaskBarEdge { tbeLeft, tbeTop, tbeRight, tbeBottom };

struct TOxalTaskBar
{
    QRect rect;
    TOxalTaskBarEdge edge = tbeBottom;
};

using TOxalTaskBarProvider = std::function<TOxalTaskBar(const QScreen *screen)>;

// Installs the provider and returns the one it replaces; an empty one brings
// back the default, which reads the bar from the screen's available area.
TOxalTaskBarProvider Oxal_SetTaskBarProvider(TOxalTaskBarProvider provider);
TOxalTaskBar Oxal_TaskBar(const QScreen *screen);
