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

#include <Oxal_LockHolderDlg.h>

#include <QApplication>
#include <QTimer>

// Closes the next lock-holder window once it shows; `shown` tells whether
// one did.
inline void Admin_CloseNextLockHolder(bool &shown)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &shown] {
        auto *holder = qobject_cast<TOxalOneLockF *>(QApplication::activeModalWidget());
        if (!holder || !holder->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        shown = true;
        holder->CloseWindow();
    });
    timer->start(10);
}
