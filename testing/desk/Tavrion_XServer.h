#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// The X server's own view of the windows, and input through it, by the
// x11-utils and xdotool programs on $DISPLAY: what the window manager really
// mapped, activated and stacked, whatever Qt believes. Usable from any thread.
namespace Tavrion_XServer {

using TXWindow = unsigned long;

struct TXWindowState {
    bool viewable = false;
    // Absolute, on the root window.
    QRect geometry;
};

TXWindowState windowState(TXWindow window);

// What the window manager says of the desk, read at once.
struct TXDesk {
    // _NET_ACTIVE_WINDOW; 0 when none.
    TXWindow active = 0;
    // The managed windows bottom to top (_NET_CLIENT_LIST_STACKING).
    QList<TXWindow> stacking;
};
TXDesk deskState();
// Read once: the screen keeps its size for the run.
QRect screenGeometry();

// Keys as xdotool names them ("ctrl+F4", "Return"), sent to the focused window.
bool sendKeys(const QStringList &keys);
bool typeText(const QString &text);
bool click(const QPoint &screenPoint);

} // namespace Tavrion_XServer
