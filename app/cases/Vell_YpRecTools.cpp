/*
 * Builds the case card's own actions, tool bar and page keys, and keeps the user's settings for
 * it: default page, grid layouts and memo settings. Most buttons lead through runForStoredCase to
 * a window of another module, which gets the button's caption and the case's ID. The settings are
 * read back by showDefaultPage and restorePersonLayouts, whose names must match those used when
 * storing.
 */
#include "Vell_YpRec.h"

#include "Vell_YpRecPages.h"

#include <OxalcxGridForm.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_Menus.h>
#include <Vell_Routes.h>

#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

constexpr int YpToolsPageKeys = 8;

} // namespace

TOxalAction *TYpRecF::addCaseAction(const QString &name, const QString &caption, const QKeySequence &key)
{
    auto *action = new TOxalAction(caption, this);
    action->setObjectName(name);
    action->setToolTip(caption);
    action->setShortcut(key);
    // The key works only while the focus is in this card, so two open cards do not compete for the
    // same shortcut.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    RecActionList->Add(action);
    return action;
}

// The card's own actions beside the record card's, the tool bar in its
// order, the tools menu and the page keys.
void TYpRecF::buildCaseActions()
{
    CloneCaseL = addCaseAction(u"CloneCaseL"_s, u"Δημιουργία Αντιγράφου Υπόθεσης"_s, {});
    CloneCaseL->setToolTip(u"Δημιουργία «Κλώνου» της εμφανιζομένης υπόθεσης\rδηλ. Νέας με τα ίδια στοιχεία\r(οι τυχόν "
                           "υπάρχουσες κινήσεις ΔΕΝ αντιγράφονται)"_s);
    CaseActionsL = addCaseAction(u"CaseActionsL"_s, u"Ενέργειες Υπόθεσης"_s, QKeySequence(Qt::Key_F9));
    AutoDocsL = addCaseAction(u"AutoDocsL"_s, u"Δημιουργία Δικογράφων"_s, {});
    // Alt+K is the card's cadastral declaration: its person lists keep no
    // noted rows to keep only.
    KeepOnlyNotedL->setShortcuts({});
    KthmaDeclL = addCaseAction(u"KthmaDeclL"_s, u"Δήλωση Κτηματολογίου"_s, QKeySequence(Qt::ALT | Qt::Key_K));
    ToolsL = addCaseAction(u"ToolsL"_s, u"Πρόσθετες λειτουργίες"_s, {});
    DefPageL = new TOxalAction(u"Καταγραφή Default Σελίδας"_s, this);
    DefPageL->setObjectName(u"DefPageL"_s);
    ToolsMenu = new QMenu(this);
    ToolsMenu->addAction(DefPageL);
    // Emptied first, because the list below gives the complete bar in its final order, the record
    // card's actions included.
    RecToolBar->clear();
    RecToolBar->addActions({DorecInfoL, CloneCaseL, DoRefreshL, DoEnterEditL, DoPrintL, DoDeleteL, DoStoreRecL, CaseActionsL,
                            DoSaveLoved, AutoDocsL, KthmaDeclL, ToolsL, DoExitL});
    for (int number = 1; number <= YpToolsPageKeys; ++number) {
        auto *key = new QAction(this);
        // Digit keys follow one another in Qt, so number 3 gives Key_3 and thus Alt+3.
        key->setShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + number)));
        key->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The number is captured by value, since the loop variable is gone when the key is
        // pressed.
        connect(key, &QAction::triggered, this, [this, number] { PageControl->ShowPageByNumber(number); });
        addAction(key);
    }
    connect(CaseActionsL, &QAction::triggered, this,
            [this] { runForStoredCase(CaseActionsL, Vell_Routes().Cases.Vell_ShowCaseActions, false); });
    connect(DoPrintL, &QAction::triggered, this,
            [this] { runForStoredCase(DoPrintL, Vell_Routes().Cases.Vell_ShowExOneCase); });
    connect(AutoDocsL, &QAction::triggered, this,
            [this] { runForStoredCase(AutoDocsL, Vell_Routes().Documents.Vell_ShowCaseAutoDocs); });
    connect(KthmaDeclL, &QAction::triggered, this,
            [this] { runForStoredCase(KthmaDeclL, Vell_Routes().Property.Vell_ShowCaseKthmaDecls); });
    // Copying does not go through runForStoredCase, so CloneCaseLExecute is reached for an
    // unstored case too.
    connect(CloneCaseL, &QAction::triggered, this,
            [this] { Oxal_GuardedRun(CloneCaseL->text(), [this] { CloneCaseLExecute(); }); });
    connect(ToolsL, &QAction::triggered, this, [this] { ToolsMenu->popup(QCursor::pos()); });
    connect(DefPageL, &QAction::triggered, this, [this] { StoreDefaultPage(); });
}

// The windows of a case exist only for a stored one.
template <class Route, class... More>
void TYpRecF::runForStoredCase(const QAction *action, const Route &route, More... more)
{
    // A new case has no positive ID yet, and its button then does nothing. Being a template
    // defined here, the method can be used in this source file only.
    if (rec_id.toInt() > 0)
        route.Run(action->text(), rec_id.toInt(), more...);
}

void TYpRecF::StoreDefaultPage()
{
    IniWriteInteger(u"DefPageIdx"_s, PageControl->currentIndex());
    WritePosSize_ToIni();
}

// A stored case opens on the page the user chose, when the card has it.
void TYpRecF::showDefaultPage()
{
    const int page = IniReadInteger(u"DefPageIdx"_s, 0);
    // The stored index may no longer fit, as pages can be missing or hidden: with 5 pages, an
    // index of 6 is ignored and the card stays on its current page.
    if (rec_id.toInt() >= 1 && page >= 0 && page < PageControl->count() && PageControl->isTabVisible(page))
        PageControl->setCurrentIndex(page);
}

void TYpRecF::restorePersonLayouts()
{
    Set_GridIniName(u"ACaseCard_Grids"_s);
    SetViewArray({AntiGr, CustGr, UserGr, UserPCGr, RateGr, HUserGr});
    // Names and views are paired by position, so both lists need the same order; both are set
    // before the layouts are restored.
    SetViewNameArray({u"AntiGr"_s, u"CustGr"_s, u"UserGr"_s, u"UserPCGr"_s, u"RateGr"_s, u"HUserGr"_s});
    Custom_ReStore_Views();
}

void TYpRecF::FormClose(TOxalCloseAction &Action)
{
    // Settings are stored before the base class goes on with closing, while the memos and grids
    // are still there.
    storeMemoSettings();
    Custom_Store_Views();
    TBaseYpRecF::FormClose(Action);
}
