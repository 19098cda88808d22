#pragma once

// Opening every window that the main window's menus offer, as a user picks
// them, and looking at each window, dialog and page that comes up. The tests
// that check what a user sees in every window share it.

#include "LoginAnswer.h"
#include "ShellTestEnv.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_FormF.h>
#include <Tavrion_TestOffice.h>
#include <Vell_ApplMain.h>
#include <Vell_Routes.h>
#include <Vell_Startup.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSet>
#include <QTabWidget>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

// What a test does with one window that shows.
using TWindowLook = std::function<void(QWidget *window)>;

// Actions that leave the program, open a folder on the desktop, start another
// program or reach the network: no window of the program's own to look at.
inline bool WindowWalk_SkippedAction(const QString &name)
{
    static const QStringList skipped = {u"DoExitL"_s,          u"DoReconnectL"_s,        u"DoReloadHelpTablesL"_s,
                                        u"DoDispApplPathL"_s,  u"DoDispLocalSettFolderL"_s, u"DoDispTempFolderL"_s,
                                        u"DoDispTemplateRTF"_s, u"DoDispTemplateXLSL"_s,  u"DoHelpL"_s,
                                        u"DoRecycleWindowsL"_s};
    return skipped.contains(name) || name.startsWith(u"ExtAppl"_s) || name.startsWith(u"DoExtRemote"_s);
}

inline QList<QAction *> WindowWalk_ItemsOf(const QList<QAction *> &actions)
{
    QList<QAction *> items;
    for (QAction *action : actions) {
        if (action->menu())
            items << WindowWalk_ItemsOf(action->menu()->actions());
        else if (!action->isSeparator() && !action->objectName().isEmpty())
            items << action;
    }
    return items;
}

inline TVellApplMainF *WindowWalk_Main()
{
    return qobject_cast<TVellApplMainF *>(Appl_Info->MainForm);
}

// The menu items of the main window that open a window, as `_data()` rows.
inline void WindowWalk_AddMenuRows()
{
    QTest::addColumn<QString>("action");
    for (QAction *item : WindowWalk_ItemsOf(WindowWalk_Main()->MM->actions() + WindowWalk_Main()->LastPM->actions()))
        if (item->isEnabled() && !WindowWalk_SkippedAction(item->objectName()))
            QTest::newRow(qPrintable(item->objectName())) << item->objectName();
}

inline QString WindowWalk_WindowName(const QWidget *window)
{
    if (auto *form = qobject_cast<const TOxalFormF *>(window); form && !form->BasCaption().isEmpty())
        return form->BasCaption();
    return window->windowTitle().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                           : window->windowTitle();
}

// Every page of the window's page controls shown once, since a page may
// build its controls when it is first shown.
inline void WindowWalk_LookAtEveryPage(QWidget *window, const TWindowLook &look)
{
    look(window);
    for (QTabWidget *pages : window->findChildren<QTabWidget *>()) {
        const int shown = pages->currentIndex();
        for (int page = 0; page < pages->count(); ++page) {
            if (!pages->isTabEnabled(page))
                continue;
            pages->setCurrentIndex(page);
            QCoreApplication::processEvents();
            look(window);
        }
        pages->setCurrentIndex(shown);
    }
}

// Looks at each modal dialog and pop-up menu that comes up while an action
// runs, and closes it, so that the action returns.
class TWindowWalkModalWatch : public QObject
{
public:
    explicit TWindowWalkModalWatch(TWindowLook look) : m_look(std::move(look))
    {
        connect(&m_timer, &QTimer::timeout, this, &TWindowWalkModalWatch::lookAtModal);
        m_timer.start(20);
    }

private:
    void lookAtModal()
    {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        // A look that moves the focus runs events, and with them this timer.
        if (!modal || !modal->isVisible() || m_looking)
            return;
        m_looking = true;
        WindowWalk_LookAtEveryPage(modal, m_look);
        if (auto *form = qobject_cast<TOxalFormF *>(modal))
            form->immed_exit = true;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        m_looking = false;
    }

    TWindowLook m_look;
    bool m_looking = false;
    QTimer m_timer;
};

inline QList<QWidget *> WindowWalk_OpenWindows()
{
    QList<QWidget *> windows;
    if (auto *area = WindowWalk_Main()->findChild<QMdiArea *>())
        for (QMdiSubWindow *frame : area->subWindowList())
            if (frame->widget())
                windows << frame->widget();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != WindowWalk_Main() && !qobject_cast<QMenu *>(top))
            windows << top;
    return windows;
}

// Closes every open window and dialog at once, asking nothing.
inline void WindowWalk_CloseOpenWindows()
{
    for (QWidget *window : WindowWalk_OpenWindows()) {
        if (auto *form = qobject_cast<TOxalFormF *>(window)) {
            form->immed_exit = true;
            form->CloseWindow();
        } else {
            window->close();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs `open`, looks at every window and dialog that comes up once it has
// filled, and closes them all again.
inline void WindowWalk_LookAtWhatOpens(const std::function<void()> &open, const TWindowLook &look)
{
    {
        TWindowWalkModalWatch watch(look);
        open();
        // Most lists fill while they open; the rest from asynchronous replies.
        QCoreApplication::processEvents();
        QTest::qWaitFor([] { return !Oxal_ApplDataModule()->AwaitsAsyncReplies(); }, 60000);
        QCoreApplication::processEvents();
        for (QWidget *window : WindowWalk_OpenWindows())
            WindowWalk_LookAtEveryPage(window, look);
    }
    WindowWalk_CloseOpenWindows();
}

// The program started on the test office and logged in as a lawyer of the
// demo office, who may open the most windows, its main window at the size
// of the office's screens.
inline bool WindowWalk_StartProgram(TShellTestEnv &env)
{
    if (!env.startServer())
        return false;
    QFile::remove(env.applIniName());
    env.knowServer();
    Shell_AnswerLoginWith(u"giorgos"_s, TTestOffice::demoPassword());
    Vell_InstallApplInfo(env.newApplInfo());
    env.recorder = std::make_unique<TOxalMessageRecorder>();
    Vell_Setup_ApplInfo();
    if (!Vell_StartUpSteps() || !WindowWalk_Main())
        return false;
    WindowWalk_Main()->resize(1366, 768);
    return true;
}

// The record cards the lists open, by the names the tests' rows give them;
// `actionSetId` is a set of actions, for its list and its mass change.
inline std::function<void()> WindowWalk_RecordCardOpener(const TVell_Routes &routes, const QString &card, int caseId,
                                                         int personId, int actionSetId = 0)
{
    const QHash<QString, std::function<void()>> openers = {
        {u"case card"_s, [&routes, card, caseId] { routes.Cases.Vell_ShowCaseCard.Run(card, caseId); }},
        {u"case actions"_s, [&routes, card, caseId] { routes.Cases.Vell_ShowCaseActions.Run(card, caseId, false); }},
        {u"one case"_s, [&routes, card, caseId] { routes.Cases.Vell_ShowExOneCase.Run(card, caseId); }},
        {u"person card"_s, [&routes, card, personId] { routes.Persons.Vell_OpenPersonCard.Run(card, personId); }},
        {u"actions of a set"_s,
         [&routes, card, actionSetId] { routes.Records.Vell_ShowEnergListOfSet.Run(card, actionSetId); }},
        {u"mass change"_s, [&routes, card, actionSetId] { routes.Records.Vell_ShowMassEnChange.Run(card, actionSetId); }},
    };
    return openers.value(card);
}

// The lists a search or a set fills, which the main menu opens only behind a
// criteria dialog, by the names the tests' rows give them.
inline std::function<void()> WindowWalk_ListOfSetOpener(const TVell_RecordsRoutes &routes, const QString &list, int setId)
{
    const QHash<QString, std::function<void()>> openers = {
        {u"cases"_s, [&routes, list, setId] { routes.Vell_ShowCaseListOfSet.Run(list, setId); }},
        {u"actions"_s, [&routes, list, setId] { routes.Vell_ShowEnergListOfSet.Run(list, setId); }},
        {u"customers"_s, [&routes, list, setId] { routes.Vell_ShowCustListOfSet.Run(list, setId); }},
        {u"opponents"_s, [&routes, list, setId] { routes.Vell_ShowAntiListOfSet.Run(list, setId); }},
    };
    return openers.value(list);
}
