#pragma once

class QRect;
class QWidget;

// Where a window opens when nothing stored says otherwise, and the rule that
// keeps any window within the screen it is on.

// The available area of the screen that holds most of `window`, or of the
// primary screen when it is on none.
QRect Oxal_AvailableScreenArea(const QWidget *window);
// Centres `window` on the visible main window, or on its screen before the
// main window is shown, and keeps it within that screen.
void Oxal_CentreWindow(QWidget *window);
// Shrinks and moves `window` so that its frame lies within the available area
// of its screen (a scaled desktop can make a stored or designed size too big).
void Oxal_KeepWithinScreen(QWidget *window);
