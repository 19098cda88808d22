#pragma once

// What the collection tests share: a desk over the demo office behind a
// recording proxy, with the collection setup, bare cases to work on,
// whether the server runs a user's statement, and a debtor to call.

#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ServerError.h>
#include <Oxal_TableImage.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>
#include <Vell_AllYpCollF.h>
#include <Vell_ApplInfo.h>
#include <Vell_CollDetailTabs.h>
#include <Vell_Registry.h>
#include <Vell_SetupCollection.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QString>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

struct TCollectionDesk
{
    // The server started, the demo user logged in through the proxy.
    bool start(const QString &station)
    {
        if (!office.start())
            return false;
        proxy = std::make_unique<TRecordingProxy>(office.port());
        desk = std::make_unique<TTestWindowDesk>(proxy->port(), station);
        if (!desk->open(1366, 768))
            return false;
        // The level of the shipped program: its columns of level 1 shown.
        desk->info.Appl_Level = 600;
        Vell_SetupCollection(*desk->info.Registry);
        return true;
    }

    // Each test from no open window and no handler period of the cases
    // from `firstCase` on, with its own message recorder and request log.
    void beginTest(int firstCase)
    {
        Init_GlWindArray();
        desk->makeCurrent();
        messages = std::make_unique<TOxalMessageRecorder>();
        office.execute(QStringLiteral("delete from T_CROSSCASE_COLL where CCC_CASE >= ?"), {firstCase});
        proxy->clear();
    }

    void endTest(int windowKind)
    {
        Test_DiscardWindowOfKind(windowKind);
        messages.reset();
    }

    TTestOffice office;
    std::unique_ptr<TRecordingProxy> proxy;
    std::unique_ptr<TTestWindowDesk> desk;
    std::unique_ptr<TOxalMessageRecorder> messages;
};

// Cases first, first + 1 ... without customer, filed as prefix + number.
inline void Test_MakeCollectionCases(TTestOffice &office, int first, int count, const QString &prefix)
{
    office.execute(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                  "insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_ARC1) "
                                  "values (%2 + :i, 0, 'Είσπραξη', '%3' || :i); i = i + 1; end end")
                       .arg(count)
                       .arg(first)
                       .arg(prefix));
}

// Whether the statement runs for the workstation's user.
inline bool Test_CollStatementRuns(TTestWorkstation &station, const QString &sql)
{
    TOxalKbmClientQuery query;
    station.dm.Assign_Queries({&query});
    query.setSQL(sql);
    try {
        if (sql.startsWith(QStringLiteral("select")))
            query.OxalOpen();
        else
            query.ExecSQL();
    } catch (const EOxalServerError &) {
        return false;
    }
    return true;
}

// One debtor of a case of a set of its own, with one phone: what the calls
// from the workbench dial.
struct TCallsDebtor
{
    int set;
    int caseId;
    int debtor;
    int phone;
    QString number; // as stored, spaces included

    void insert(TTestOffice &office) const
    {
        office.execute(QStringLiteral("insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME) "
                                      "values (?, 2, '+', 'Σταθοπούλου', 'Ειρήνη')"),
                       {debtor});
        office.execute(QStringLiteral("insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_ARC1) values (?, 0, 'Είσπραξη', ?)"),
                       {caseId, QStringLiteral("Κ-%1").arg(caseId)});
        office.execute(QStringLiteral("insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) "
                                      "values (gen_id(GEN_CRY_ID, 1), ?, ?, 2, '+')"),
                       {caseId, debtor});
        office.execute(QStringLiteral("insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_HAND_VALUE, "
                                      "CTE_NOTES, CTE_WHEN_INS) values (?, ?, ?, 'Τ0 ΟΙΚΙΑΣ', 3, 'Πρωί', current_timestamp - 100)"),
                       {phone, debtor, number});
        office.execute(QStringLiteral("insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE) values (?, 'Κλήσεις', 34)"), {set});
        office.execute(QStringLiteral("insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                                      "values (0, ?, ?, 34, 1)"),
                       {set, caseId});
    }
};

// Picks `action` in the tool bar's menu of what did not fit, once it pops up:
// the menu runs its own loop, inside the click that opened it.
inline void Test_PickFromPopupWhenShown(QAction *action, QDeadlineTimer hangGuard)
{
    QTimer::singleShot(20, action, [action, hangGuard] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu && menu->actions().contains(action))
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        else if (!hangGuard.hasExpired())
            Test_PickFromPopupWhenShown(action, hangGuard);
    });
}

// Clicks the action's button, or picks it from the tool bar's menu of what
// did not fit when the window is too narrow to show it; false when neither
// is there to press.
inline bool Test_PressToolBarAction(QToolBar *bar, QAction *action)
{
    QWidget *button = bar->widgetForAction(action);
    if (button && button->isVisible()) {
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    if (!more || !more->isVisible())
        return false;
    Test_PickFromPopupWhenShown(action, QDeadlineTimer(60000));
    QTest::mouseClick(more, Qt::LeftButton);
    return true;
}

// The workbench over the debtor's set, its details shown and the tab of the
// phones picked as the collector would, with its one phone listed; null when
// it did not open so.
inline TVell_AllYpCollF *Test_OpenWorkbenchOnPhones(TVell_ApplInfo &info, const TCallsDebtor &debtor)
{
    info.Registry->Routes.Collection.Vell_ShowAllYpColl.Run(QStringLiteral("Κατάλογος"), debtor.set);
    auto *window = Test_ShownWindow<TVell_AllYpCollF>();
    if (!window)
        return nullptr;
    if (!window->DisplayPlusL->isChecked() && !Test_PressToolBarAction(window->ToolBar, window->DisplayPlusL))
        return nullptr;
    if (!QTest::qWaitFor([window] { return window->DisplayPlusL->isChecked() && window->DetTabs->isVisible(); }, 60000))
        return nullptr;
    QTabBar *tabs = window->DetTabs->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(TVell_AllYpCollBaseF::TelTab).center());
    if (window->DetTabs->currentIndex() != TVell_AllYpCollBaseF::TelTab)
        return nullptr;
    return window->TelQ->isActive() && window->TelQ->recordCount() == 1 ? window : nullptr;
}
