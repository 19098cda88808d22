/*
 * Remembers the last key press and its first receiver to recognise the same event travelling up
 * the parents, and checks for an open pop-up or cell editor that takes Escape first.
 */
#include "Oxal_KeyPreview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QWidget>

bool TOxalKeyPreview::isFirstDelivery(QWidget *receiver, const QEvent *event)
{
    // The event address alone is not enough: the receiver must also be an ancestor of the first
    // one, so a press reaching another widget counts as new.
    const bool travelling = event == m_press && m_firstReceiver && receiver != m_firstReceiver
                            && receiver->isAncestorOf(m_firstReceiver);
    if (travelling)
        return false;
    m_press = event;
    m_firstReceiver = receiver;
    return true;
}

void TOxalKeyPreview::endPress()
{
    m_press = nullptr;
    m_firstReceiver = nullptr;
}

namespace {

// A cell's editor lives inside its view's viewport; the viewport itself
// holds the focus while no cell is edited.
bool isEditingCell(const QWidget *focus)
{
    for (const QWidget *widget = focus; widget; widget = widget->parentWidget())
        if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
            return focus != view && focus != view->viewport() && view->viewport()->isAncestorOf(focus);
    return false;
}

} // namespace

bool Oxal_EscapeBelongsToOpenPart()
{
    return QApplication::activePopupWidget() != nullptr || isEditingCell(QApplication::focusWidget());
}
