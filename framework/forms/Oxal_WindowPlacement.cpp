/*
 * Places windows by their whole frame, decoration included, within one screen's available area.
 * Centring moves the window and then hands it to the clamping step, which shrinks it first and
 * positions it afterwards. The screen is picked anew by the frame's largest overlap each time the
 * area is asked for.
 */
#include "Oxal_WindowPlacement.h"

#include "Oxal_MainFormF.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

QScreen *screenOf(const QWidget *window)
{
    QScreen *best = nullptr;
    int bestArea = 0;
    const QRect frame = window->frameGeometry();
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(frame);
        const int area = common.isEmpty() ? 0 : common.width() * common.height();
        // On equal overlap the earlier screen in Qt's list stays.
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best ? best : QGuiApplication::primaryScreen();
}

// The frame's extra size around the window's own area, once the window
// manager has decorated it; nothing before that.
QSize decoration(const QWidget *window)
{
    return window->frameGeometry().size() - window->geometry().size();
}

} // namespace

QRect Oxal_AvailableScreenArea(const QWidget *window)
{
    const QScreen *screen = screenOf(window);
    return screen ? screen->availableGeometry() : QRect();
}

void Oxal_CentreWindow(QWidget *window)
{
    const TOxalMainFormF *main = Oxal_MainForm();
    // The main window itself is centred on its screen, not on its own frame.
    const bool overMain = main && main != window && main->isVisible();
    const QRect area = overMain ? main->frameGeometry() : Oxal_AvailableScreenArea(window);
    if (area.isEmpty())
        return;
    const QSize frame = window->size() + decoration(window);
    window->move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
    Oxal_KeepWithinScreen(window);
}

void Oxal_KeepWithinScreen(QWidget *window)
{
    const QRect area = Oxal_AvailableScreenArea(window);
    if (area.isEmpty())
        return;
    const QSize extra = decoration(window);
    const QSize size(std::min(window->width(), area.width() - extra.width()),
                     std::min(window->height(), area.height() - extra.height()));
    // The minimum size wins over the screen's size.
    if (size != window->size())
        window->resize(size.expandedTo(window->minimumSize()));
    const QSize frame = window->size() + extra;
    // right() is the last pixel inside, hence the + 1: with an area from 0 to 1919, a frame 500
    // wide starts at 1420 at most. The max keeps the upper bound from falling below the lower,
    // which std::clamp requires.
    const int left = std::clamp(window->x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
    const int top = std::clamp(window->y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    window->move(left, top);
}
