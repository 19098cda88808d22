#include "Oxal_TaskBar.h"

#include <QScreen>

namespace {

// The toolkit knows no task bar: what the screen keeps out of its available
// area stands for it. A bar at the left or right, or none at all, counts as a
// bar of no thickness along the bottom of the available area, so that the
// notices rise from there.
TOxalTaskBar taskBarOfScreen(const QScreen *screen)
{
    const QRect full = screen->geometry();
    const QRect available = screen->availableGeometry();
    if (available.top() > full.top())
        return {QRect(full.left(), full.top(), full.width(), available.top() - full.top()), tbeTop};
    if (available.bottom() < full.bottom())
        return {QRect(full.left(), available.bottom() + 1, full.width(), full.bottom() - available.bottom()),
                tbeBottom};
    return {QRect(full.left(), available.bottom() + 1, full.width(), 0), tbeBottom};
}

TOxalTaskBarProvider &taskBarProvider()
{
    static TOxalTaskBarProvider provider = taskBarOfScreen;
    return provider;
}

} // namespace

TOxalTaskBarProvider Oxal_SetTaskBarProvider(TOxalTaskBarProvider provider)
{
    return std::exchange(taskBarProvider(), provider ? std::move(provider) : taskBarOfScreen);
}

TOxalTaskBar Oxal_TaskBar(const QScreen *screen)
{
    return taskBarProvider()(screen);
}
