#pragma once

#include <QList>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class TDeskDriver;

// A window the program opened: a form of the open-window registry (an MDI
// child in its frame, or a window of its own) or another top-level window
// such as a message box.
struct TDeskWindow {
    QPointer<QWidget> widget;
    QPointer<QMdiSubWindow> frame;
    QString caption;

    bool isMdiChild() const { return !frame.isNull(); }
};

// What a window is made of on the desk, read on the GUI thread: the forms
// of the open-window registry and the shown top-level windows.
QList<QPointer<QWidget>> Desk_OpenWindows();

// Waits for a window that is not among `before` to be created; its caption
// names it. An empty widget when none came in time.
TDeskWindow Desk_WaitForNewWindow(const QList<QPointer<QWidget>> &before, int timeoutMs);

// Why the window does not look opened to a user: not shown, not the active
// window (for Qt and for the window manager), not wholly inside the screen,
// or under another window; empty when it is fine.
QStringList Desk_ShownFaults(const TDeskWindow &window);
// Waits until the window has come: shown, active and on top, for Qt and
// for X. Where it stands is read then, without waiting, as a window that
// has come does not move by itself. The faults left.
QStringList Desk_WaitShown(const TDeskWindow &window, int timeoutMs);

// Whether the window is gone from the screen and from the registry.
bool Desk_IsClosed(const TDeskWindow &window);
// Closes the window with the keys a user presses, Ctrl+F4 for an MDI child
// and Esc for a window of its own, and checks that it closed; a window that
// stays is closed by the program, unasked, so that the next step starts clean.
void Desk_CloseByKeys(TDeskDriver &driver, const TDeskWindow &window, const QString &subject);
// Closes every window opened since `before`, unasked.
void Desk_DiscardWindowsSince(const QList<QPointer<QWidget>> &before);
