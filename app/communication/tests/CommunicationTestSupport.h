#pragma once

// What the communication tests share.

#include <Oxal_MessageRecorder.h>

#include <QAction>
#include <QList>
#include <QtTest>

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
