#pragma once

class QMdiSubWindow;

// A child window that shows or grows past the edge of the main window's area
// moves back inside it, as far as its size allows: the area places a new
// child while it is still small, and the child then takes its full size.
// Where the user drags it stays the user's choice.
void Oxal_KeepInsideArea(QMdiSubWindow &frame);
