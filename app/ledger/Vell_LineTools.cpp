/*
 * Puts an add button and a delete button on a wrapping tool bar and ties each to a handler of the
 * caller. Vell_AddLineTools builds both through lineTool and returns pointers to the bar and its
 * actions; the bar owns the actions.
 */
#include "Vell_LineTools.h"

#include <Oxal_GuardedRun.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QKeySequence>
#include <QToolBar>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

QAction *lineTool(QWidget &window, QToolBar &bar, const QString &name, const QString &caption,
                  const QKeySequence &shortcut, std::function<void()> handler)
{
    QAction *action = bar.addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut of this context works only within the widgets that hold the action. On the bar
    // alone the keys would need the focus there, so the window gets the action too.
    window.addAction(action);
    QObject::connect(action, &QAction::triggered, &window,
                     [action, handler = std::move(handler)] { Oxal_GuardedRun(action->text(), handler); });
    return action;
}

} // namespace

TVell_LineTools Vell_AddLineTools(QWidget &window, QWidget *parent, const QString &newCaption,
                                  const QString &delCaption, std::function<void()> onNew,
                                  std::function<void()> onDel)
{
    auto *bar = new TOxalWrappingToolBar(parent);
    bar->setObjectName(u"LineTools"_s);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *newLine = lineTool(window, *bar, u"NewLineL"_s, newCaption, QKeySequence(Qt::ALT | Qt::Key_Insert),
                                std::move(onNew));
    QAction *delLine = lineTool(window, *bar, u"DelLineL"_s, delCaption, QKeySequence(Qt::CTRL | Qt::Key_Delete),
                                std::move(onDel));
    return {bar, newLine, delLine};
}
