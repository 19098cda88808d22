#pragma once

#include <QMdiSubWindow>
#include <QWidget>

// The main window's frame around an administration window, or none.
inline QMdiSubWindow *Admin_MdiFrame(QWidget *window)
{
    for (QWidget *widget = window; widget; widget = widget->parentWidget()) {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(widget))
            return frame;
    }
    return nullptr;
}
