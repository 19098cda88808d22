/*
 * Queues window notices as events on the application object; Qt's event queue owns and deletes
 * each one.
 */
#include "Oxal_ApplMessages.h"

#include <QCoreApplication>

TOxalApplMessageEvent::TOxalApplMessageEvent(int message, int wParam, int lParam)
    : QEvent(EventType())
    , message(message)
    , wParam(wParam)
    , lParam(lParam)
{
}

QEvent::Type TOxalApplMessageEvent::EventType()
{
    // The static registers one number for good; another registerEventType call would return a
    // different one.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void Oxal_PostApplMessage(int WParam, int LParam, int Msg)
{
    QCoreApplication::postEvent(QCoreApplication::instance(),
                                new TOxalApplMessageEvent(Msg & 0xFFFF, WParam & 0xFFFF, LParam));
}
