#include "Oxal_KeyStates.h"

#include <QCoreApplication>
#include <QKeyEvent>

TOxalKeyStates::TOxalKeyStates(QObject *parent) : QObject(parent)
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

bool TOxalKeyStates::eventFilter(QObject *watched, QEvent *event)
{
    // A press reaches the filter again for every widget it propagates to;
    // its delivery to the window comes once.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (!keyEvent->isAutoRepeat()) {
            switch (keyEvent->key()) {
            case Qt::Key_NumLock: m_on[lkNumLock] = !m_on[lkNumLock]; break;
            case Qt::Key_CapsLock: m_on[lkCapsLock] = !m_on[lkCapsLock]; break;
            case Qt::Key_ScrollLock: m_on[lkScrollLock] = !m_on[lkScrollLock]; break;
            default: break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
