#pragma once

#include <QStringList>

class QWidget;

// What a shown window lets a user see only in part: a label narrower than its
// text, a date edit narrower than a whole date, a combo box narrower than its
// entry, a read-only field narrower than its text, a list showing less than
// two of its rows, a grid column narrower than its heading, a tool bar button
// narrower than its caption or lying over its neighbour, a tool bar action
// behind the overflow button, a visible control reaching past the window's
// right or bottom edge or shown with no size at all. Each entry names the
// control and its text, so a failing test says what is cut.
QStringList Tavrion_CutControls(const QWidget &window);

// The parts of a pop-up's frame outside the available area of its screen:
// empty when the whole pop-up can be seen.
QString Tavrion_OffScreen(const QWidget &popup);
