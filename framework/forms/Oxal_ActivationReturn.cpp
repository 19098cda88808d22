/*
 * Records the active window, the MDI child and the focused control on construction and puts them
 * back on destruction, from the outside in. QPointer members turn null if a widget is deleted
 * meanwhile.
 */
#include "Oxal_ActivationReturn.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

QMdiSubWindow *enclosingChild(QWidget *widget)
{
    for (; widget; widget = widget->parentWidget())
        if (auto *child = qobject_cast<QMdiSubWindow *>(widget))
            return child;
    return nullptr;
}

QMdiSubWindow *activeChildOf(QWidget *window)
{
    auto *area = window ? window->findChild<QMdiArea *>() : nullptr;
    return area ? area->activeSubWindow() : nullptr;
}

} // namespace

TOxalActivationReturn::TOxalActivationReturn()
    : m_window(QApplication::activeWindow())
    , m_focus(QApplication::focusWidget())
{
    m_child = enclosingChild(m_focus);
    if (!m_child)
        m_child = activeChildOf(m_window);
}

TOxalActivationReturn::~TOxalActivationReturn()
{
    if (!m_window || !m_window->isVisible())
        return;
    m_window->activateWindow();
    if (m_child && m_child->mdiArea() && m_child->isVisible())
        m_child->mdiArea()->setActiveSubWindow(m_child);
    // Activating a window or child can move the focus, so the control comes last, and only if it
    // still belongs to that window.
    if (m_focus && m_focus->isVisible() && m_focus->window() == m_window)
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
}
