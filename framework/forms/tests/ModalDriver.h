#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>

// Runs `action` on the next modal window once it is shown and is the active
// window, as a user's keys would find it (on a busy machine some time after
// it shows; an access key works in the active window only), so that a test
// can answer a box that the code under test opens and waits on. A check of the
// action that fails ends it early: the box is then closed, so that the test
// fails instead of waiting on it until its time-out.
template <class Box>
void Oxal_WhenModalShown(std::function<void(Box *)> action)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto *box = qobject_cast<Box *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        (void)QTest::qWaitForWindowActive(box, 60000);
        action(box);
        if (QTest::currentTestFailed() && box->isVisible())
            if (auto *dialog = qobject_cast<QDialog *>(box))
                dialog->reject();
    });
    timer->start();
}
