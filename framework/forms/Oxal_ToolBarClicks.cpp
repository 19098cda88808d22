/*
 * Tells whether the two presses of a double click hit different tool bar buttons, by remembering
 * the button under the last single press.
 */
#include "Oxal_ToolBarClicks.h"

#include <QEvent>
#include <QToolBar>
#include <QToolButton>

namespace {

QToolButton *toolBarButton(QObject *watched)
{
    auto *button = qobject_cast<QToolButton *>(watched);
    return button && qobject_cast<QToolBar *>(button->parentWidget()) ? button : nullptr;
}

} // namespace

bool TOxalToolBarClicks::isStrayDoubleClick(QObject *watched, const QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // Null for a press elsewhere, which makes the double press stray on whatever bar button it
        // hits.
        m_firstPressed = toolBarButton(watched);
        return false;
    }
    if (event->type() != QEvent::MouseButtonDblClick)
        return false;
    QToolButton *button = toolBarButton(watched);
    return button && button != m_firstPressed;
}
