#pragma once

#include <Oxal_GuardedRun.h>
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

// Runs the window's handler of the action inside the program's error
// boundary, under the action's caption.
template <class Window, class Result>
void Vell_ConnectGuarded(QAction *action, Window *window, Result (Window::*handler)())
{
    QObject::connect(action, &QAction::triggered, window, [action, window, handler] {
        Oxal_GuardedRun(action->text(), [window, handler] { (window->*handler)(); });
    });
}
