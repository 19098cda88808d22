#pragma once

#include <QString>

#include <functional>

class QAction;
class QToolBar;
class QWidget;

// A window's tool-bar action: on the tool bar (when one is given), its
// shortcut working wherever the focus is in the window, and its work, when
// given, run inside the error boundary under the action's caption.
QAction *Vell_AddToolAction(QWidget *window, QToolBar *tools, const QString &name, const QString &caption,
                            std::function<void()> work = {});
