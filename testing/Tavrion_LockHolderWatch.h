#pragma once
// Answers the window that tells a refused user who holds a lock: while the
// watch lives, the first such window shown is read and closed, so that the
// refused step returns. Header-only, for the tests of the windows.
#include <Oxal_HTMLabel.h>
#include <Oxal_LockHolderDlg.h>

#include <QApplication>
#include <QString>
#include <QTimer>

class TTestLockHolderWatch
{
public:
    TTestLockHolderWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            auto *holder = qobject_cast<TOxalOneLockF *>(QApplication::activeModalWidget());
            if (!holder || !holder->isVisible())
                return;
            m_timer.stop();
            m_text = holder->HTMLabel1->HTMLText().join(u' ');
            holder->CloseWindow();
        });
        m_timer.start(10);
    }
    // What the holder window said; empty while none was shown.
    const QString &text() const { return m_text; }

private:
    QTimer m_timer;
    QString m_text;
};
