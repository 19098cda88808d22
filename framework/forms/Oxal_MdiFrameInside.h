#pragma once

class QMdiSubWindow;

// A child window that shows or grows past the edge of the main window's area
// moves back inside it and, when larger than the area, takes the area's size:
// the area places a new child while it is still small, the child then takes
// its full size, and a child opened before the main window shows has no area
// to measure until it does. Where the user drags it stays the user's choice.
void Oxal_KeepInsideArea(QMdiSubWindow &frame);

// Fits it at once: a position restored from the settings was stored in a
// larger main window.
void Oxal_FitInsideArea(QMdiSubWindow &frame);
