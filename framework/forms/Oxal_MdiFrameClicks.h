#pragma once

class QMdiSubWindow;

// A click on the close button of a child window that is not the active one
// closes it, as on the system's own windows; left to the MDI frame, the click
// only activated the window.
void Oxal_CloseOnFirstClick(QMdiSubWindow &frame);
