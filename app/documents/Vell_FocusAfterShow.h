#pragma once

#include <QTimer>
#include <QWidget>

// Gives the control the focus once the window that was just shown has been
// activated: the frame's activation focuses the window itself first.
inline void Vell_FocusAfterShow(QWidget *control)
{
    QTimer::singleShot(0, control, [control] { control->setFocus(); });
}
