#pragma once

class QWidget;

// Sizes a window as it first opens so that what its layout holds shows
// whole: it grows to the least size its layout asks for, within the room it has
// (the main window's area for an MDI child, the screen for a window of its
// own), and takes all of that room when it asks for more. A window without a
// layout, or already larger, keeps its size. `frame` is what the user moves:
// the MDI frame of a child, or the window itself.
void Oxal_FitOpeningSize(QWidget &frame);
