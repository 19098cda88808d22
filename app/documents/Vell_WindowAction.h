#pragma once

#include <Oxal_Menus.h>

#include <QKeySequence>
#include <QString>
#include <QWidget>

// A named command of a window, with its key working anywhere inside the
// window and nowhere else.
inline TOxalAction *Vell_AddWindowAction(QWidget *window, const char *name, const QString &caption,
                                         const QKeySequence &shortcut = {})
{
    auto *action = new TOxalAction(caption, window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    window->addAction(action);
    return action;
}
