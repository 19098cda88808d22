/*
 * Builds a window's action and hooks its work to the trigger, with or without a tool bar.
 */
#include "Vell_ToolActions.h"

#include <Oxal_GuardedRun.h>

#include <QAction>
#include <QToolBar>
#include <QWidget>

QAction *Vell_AddToolAction(QWidget *window, QToolBar *tools, const QString &name, const QString &caption,
                            std::function<void()> work)
{
    auto *action = new QAction(caption, window);
    action->setObjectName(name);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    window->addAction(action);
    if (tools)
        tools->addAction(action);
    // Without work nothing is connected. The caption is read at each trigger, so a later change of
    // text shows there too.
    if (work)
        QObject::connect(action, &QAction::triggered, window,
                         [action, work = std::move(work)] { Oxal_GuardedRun(action->text(), work); });
    return action;
}
