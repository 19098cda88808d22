#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

// Gives a key to the window that has the keyboard. The main window's
// commands answer anywhere in the program, and Qt runs neither of two
// actions that share a key when both could answer; so while the focus is in
// a window whose own action takes a key, the main window's action of that
// key stands aside, and it answers again once the focus leaves that window.
class TOxalShortcutArbiter : public QObject
{
public:
    explicit TOxalShortcutArbiter(QWidget &mainWindow);

    // The actions with a key that answer while `focused` has the focus,
    // apart from the main window's own.
    static QList<QAction *> WindowActionsReaching(const QWidget *focused, const QWidget *mainWindow);

private:
    void focusMoved(QWidget *now);
    void giveBackAll();

    QWidget &m_main;
    QList<QPointer<QAction>> m_standingAside;
};
