#pragma once

#include <QString>

#include <functional>

class QAction;
class QToolBar;
class QWidget;

// The text buttons of a card that adds and removes lines: "NewLineL"
// (Alt+Insert) and "DelLineL" (Ctrl+Delete), their shortcuts on the whole
// window, each running its handler guarded under its caption.
struct TVell_LineTools {
    QToolBar *Bar;
    QAction *NewLine;
    QAction *DelLine;
};

TVell_LineTools Vell_AddLineTools(QWidget &window, QWidget *parent, const QString &newCaption,
                                  const QString &delCaption, std::function<void()> onNew,
                                  std::function<void()> onDel);
