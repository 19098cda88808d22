#pragma once

// What the communication tests share.

#include <Oxal_MessageRecorder.h>

#include <QAction>
#include <QList>
#include <QTimer>
#include <QtTest>

#include <functional>

// Each action, triggered alone, shows exactly the one refusal.
inline void Test_EachShowsTheRefusal(TOxalMessageRecorder &messages, const QList<QAction *> &actions,
                                     const QString &refusal)
{
    for (QAction *action : actions) {
        messages.clear();
        action->trigger();
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, refusal);
    }
}

// Acts once, at the first turn of the events at which the condition holds:
// inside a run, at the step after the work it waits for. The timer goes
// with the context.
inline void Test_OnceWhen(QObject *context, const std::function<bool()> &condition, const std::function<void()> &act)
{
    auto *timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, [timer, condition, act] {
        if (!condition())
            return;
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start(0);
}
