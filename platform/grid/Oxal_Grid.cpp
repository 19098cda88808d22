/*
 * Stacks views with one of them on top, and counts nested update locks that it passes on to each
 * view.
 */
#include "Oxal_Grid.h"

#include "Oxal_GridTableView.h"

#include <QStackedLayout>

TOxalGrid::TOxalGrid(QWidget *parent) : QWidget(parent), m_layout(new QStackedLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void TOxalGrid::addView(TOxalGridTableView *view)
{
    if (!view || m_views.contains(view))
        return;
    m_views.append(view);
    m_layout->addWidget(view);
    // A view added inside an update bracket gets the locks it missed, so that the ends still to
    // come match its begins.
    for (int i = 0; i < m_locks; ++i)
        view->beginUpdate();
    if (!m_active)
        setActiveView(view);
}

void TOxalGrid::setActiveView(TOxalGridTableView *view)
{
    if (!m_views.contains(view))
        return;
    m_active = view;
    m_layout->setCurrentWidget(view);
}

void TOxalGrid::beginUpdate()
{
    ++m_locks;
    for (TOxalGridTableView *view : m_views)
        view->beginUpdate();
}

void TOxalGrid::endUpdate()
{
    // An end without a begin is ignored and reaches no view.
    if (m_locks == 0)
        return;
    --m_locks;
    for (TOxalGridTableView *view : m_views)
        view->endUpdate();
}
