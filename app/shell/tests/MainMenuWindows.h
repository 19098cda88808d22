#pragma once

#include <Vell_Routes.h>

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// Actions that leave the program, open a folder on the desktop, start another
// program or reach the network: no window of the program's own to look at.
inline bool mainMenuOpensNoWindow(const QString &name)
{
    using namespace Qt::StringLiterals;
    static const QStringList skipped = {u"DoExitL"_s,          u"DoReconnectL"_s,        u"DoReloadHelpTablesL"_s,
                                        u"DoDispApplPathL"_s,  u"DoDispLocalSettFolderL"_s, u"DoDispTempFolderL"_s,
                                        u"DoDispTemplateRTF"_s, u"DoDispTemplateXLSL"_s,  u"DoHelpL"_s,
                                        u"DoRecycleWindowsL"_s};
    return skipped.contains(name) || name.startsWith(u"ExtAppl"_s) || name.startsWith(u"DoExtRemote"_s);
}

// The named commands of a menu and of its submenus.
inline QList<QAction *> mainMenuItemsOf(const QList<QAction *> &actions)
{
    QList<QAction *> items;
    for (QAction *action : actions) {
        if (action->menu())
            items << mainMenuItemsOf(action->menu()->actions());
        else if (!action->isSeparator() && !action->objectName().isEmpty())
            items << action;
    }
    return items;
}

// The windows open beside the main window: its MDI children and the other
// top-level windows shown.
inline QList<QWidget *> mainMenuOpenWindows(const QMainWindow &main)
{
    QList<QWidget *> windows;
    if (auto *area = main.findChild<QMdiArea *>())
        for (QMdiSubWindow *frame : area->subWindowList())
            if (frame->widget())
                windows << frame->widget();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != &main && !qobject_cast<QMenu *>(top))
            windows << top;
    return windows;
}

// The record cards the lists open, by the names the tests' rows give them.
inline std::function<void()> mainMenuRecordCardOpener(const TVell_Routes &routes, const QString &card, int caseId,
                                                      int personId)
{
    using namespace Qt::StringLiterals;
    const QHash<QString, std::function<void()>> openers = {
        {u"case card"_s, [&routes, card, caseId] { routes.Cases.Vell_ShowCaseCard.Run(card, caseId); }},
        {u"case actions"_s, [&routes, card, caseId] { routes.Cases.Vell_ShowCaseActions.Run(card, caseId, false); }},
        {u"one case"_s, [&routes, card, caseId] { routes.Cases.Vell_ShowExOneCase.Run(card, caseId); }},
        {u"person card"_s, [&routes, card, personId] { routes.Persons.Vell_OpenPersonCard.Run(card, personId); }},
    };
    return openers.value(card);
}

// The lists a search or a set fills, which the main menu opens only behind a
// criteria dialog, by the names the tests' rows give them.
inline std::function<void()> mainMenuListOfSetOpener(const TVell_RecordsRoutes &routes, const QString &list, int setId)
{
    using namespace Qt::StringLiterals;
    const QHash<QString, std::function<void()>> openers = {
        {u"cases"_s, [&routes, list, setId] { routes.Vell_ShowCaseListOfSet.Run(list, setId); }},
        {u"actions"_s, [&routes, list, setId] { routes.Vell_ShowEnergListOfSet.Run(list, setId); }},
        {u"customers"_s, [&routes, list, setId] { routes.Vell_ShowCustListOfSet.Run(list, setId); }},
        {u"opponents"_s, [&routes, list, setId] { routes.Vell_ShowAntiListOfSet.Run(list, setId); }},
    };
    return openers.value(list);
}
