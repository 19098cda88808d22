/*
 * Creates an action parented to the window and adds it there, because its widget-scoped shortcut
 * needs a widget.
 */
#include "Vell_WindowAction.h"

#include <QAction>
#include <QWidget>

QAction *Vell_WindowAction(QWidget *owner, const char *name, const QString &caption)
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(caption);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    owner->addAction(action);
    return action;
}
