/*
 * Fits the main window's actions, menus and some captions to the logged-in user's rights.
 * Vell_CustomizeByAttr first runs Vell_CustomizeByUser, then shows a further set of actions and
 * applies two more rights, so on an action both touch the later call wins. Actions are addressed
 * by name through Action(), and the setActions helpers differ in whether they hide an action, grey
 * it, or also refuse its short-cut. Customizing by user also has visible effects: it may open the
 * due actions, announce unread messages and run the alarm check.
 */
#include "Vell_ApplMain.h"

#include "Vell_ApplInfo.h"
#include "Vell_DeptAccess.h"
#include "Vell_Lookups.h"
#include "Vell_MainWindowHooks.h"
#include "Vell_RefusedShortcuts.h"
#include "Vell_ApplMainActions.h"
#include "Vell_Routes.h"
#include "Vell_TelInfo.h"
#include "Vell_WithTexts.h"

#include <Oxal_CtrlsUtils.h>
#include <Oxal_DateTime.h>
#include <OxalGlobals.h>

#include "Oxal_HTMLSBar.h"
#include "Oxal_HTMLStatusPanel.h"
#include "Oxal_HTMLStatusPanels.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Function rights and selections the menus go by.
constexpr int RightStampSettings = 100005;
constexpr int SelectionStamps = 60;
constexpr int RightFeeActions = 100003;
constexpr int FeeActionsWithAmounts = 10;
constexpr int RightDebugTools = 100042;
constexpr int RightBackup = 100001;
constexpr int RightMassDelete = 100006;
constexpr int SelectionLedgerMoves = 26;
constexpr int RightStudyTime = 100010;
constexpr int RightAssignCases = 100020;
constexpr int RightCollectionProgress = 100021;
// Compared with both User_Role and User_id, which are separate fields: the role opens the toolbox,
// the id opens the script and debug tools.
constexpr int SystemUser = -2;
constexpr int AdministratorsRole = 1;

const QString ownMovesCaption = u"Ατομικές Κινήσεις"_s;

// A route run only when its feature filled it: what a login opens by itself
// says nothing of a feature that is not there.
template <class Route, class... Args>
void runWhenFilled(const Route &route, Args... args)
{
    // The route's own name serves as the caption, since no menu action started it.
    if (route.IsFilled())
        route.Run(route.Name(), args...);
}

} // namespace

void TVellApplMainF::setActionsEnabledVisible(const QStringList &names, bool value)
{
    QList<QAction *> actions;
    for (const QString &name : names)
        actions << Action(name);
    Set_ActionsEnabledVisible(actions, value);
}

// Hiding goes together with a refusal of the short-cut. SetRefused is also called with false, so a
// later run with the right granted takes back an earlier refusal; the holder is made on first use
// and then kept.
void TVellApplMainF::setActionsByRight(const QStringList &names, bool allowed)
{
    setActionsEnabledVisible(names, allowed);
    if (!m_refusedShortcuts)
        m_refusedShortcuts = new TVell_RefusedShortcuts(this);
    for (const QString &name : names)
        m_refusedShortcuts->SetRefused(Action(name), !allowed);
}

// Changes the enabled state and leaves visibility alone, so a refused action can stay in its menu,
// greyed. The result of Action() is used unchecked: each name must belong to an existing action.
void TVellApplMainF::setActionsEnabled(const QStringList &names, bool value)
{
    for (const QString &name : names)
        Action(name)->setEnabled(value);
}

void TVellApplMainF::Vell_CustomizeByUser()
{
    TVell_BaseMainF::Vell_CustomizeByUser();
    customizeFunctionRights();
    customizeLedgerOwnMoves();
    const bool administrator = User_Info->User_Role == AdministratorsRole || User_Info->User_Role == SystemUser;
    setActionsEnabledVisible({u"DoToolBoxL"_s}, administrator);
    if (QAction *section = findChild<QAction *>(u"M_TOOLBOX_SECTION"_s))
        section->setVisible(administrator);
    setActionsEnabled({u"StudyTimeSynL"_s}, Perm_QueryAllowed(RightStudyTime));
    Vell_Set_DeptAccessRights();
    openDueActionsWhenDue();
    const int unread = Appl_Info->IMessEmailInfo->UnReaden_IEmailsCnt;
    // Called for a count of 0 too, which puts the panel back to its neutral look; the notification
    // below needs at least one unread message.
    Show_UnreadIEmails(unread);
    if (unread > 0)
        runWhenFilled(Vell_Routes().Communication.Vell_NotifyUnreadIEmails, unread);
    // Runs the alarm check at once instead of waiting for the timer's first period to pass.
    if (m_alarmInfo && m_alarmInfo->Alarm_IsEnabled())
        m_alarmInfo->When_AlarmTimer_IsCalled();
}

// Stamps, free SQL and the script and debug tools, backup, mass deletion and
// the ledger lists, by the user's rights.
void TVellApplMainF::customizeFunctionRights()
{
    setActionsEnabled({u"Enshma_SettingsL"_s}, Perm_Allowed(RightStampSettings));
    setActionsEnabled({u"Enshma_newDocL"_s}, Perm_InsertAllowed(SelectionStamps));
    setActionsEnabled({u"Enshma_DocsL"_s}, Perm_QueryAllowed(SelectionStamps));
    // Totals need both the settings and the documents. The answer is read back from those two
    // actions, so this must stay after the lines that set them: with settings allowed but
    // documents refused, totals are disabled.
    setActionsEnabled({u"Enshma_TotalsL"_s},
                      Action(u"Enshma_SettingsL"_s)->isEnabled() && Action(u"Enshma_DocsL"_s)->isEnabled());
    setActionsEnabledVisible({u"DoSetDefStdFieldsL"_s, u"DoSetActionsL"_s}, true);
    // The level must equal 10 exactly; a higher level does not open free SQL either, nor does
    // level 10 for a user restricted to departments.
    const bool freeSql = Vell_NotDeptRestricted_Cases() && Perm_QueryLevel(RightFeeActions) == FeeActionsWithAmounts;
    Set_ActionsEnabledVisible({DoFreeSQLL}, freeSql);
    // The tools are a subset of free SQL: the system user is spared right 100042, but not the
    // freeSql condition.
    const bool tools = freeSql && (User_Info->User_id == SystemUser || Perm_Allowed(RightDebugTools));
    setActionsEnabledVisible({u"DoDebugL"_s, u"DoEditApplScriptInMenuL"_s, u"DoScriptL"_s}, tools);
    setActionsByRight({u"DoBackUpL"_s}, Perm_QueryAllowed(RightBackup));
    setActionsByRight({u"DoMassDel_MovesL"_s}, Perm_QueryAllowed(RightMassDelete));
    setActionsByRight({u"GetLGMovesL"_s, u"PrLGMovesL"_s}, Perm_QueryAllowed(SelectionLedgerMoves));
}

// The user's own ledger account, when the user has one, names the action.
void TVellApplMainF::customizeLedgerOwnMoves()
{
    QAction *ownMoves = Action(u"OneLGMovesL"_s);
    const int account = Vell_UserLedgerAccount();
    if (account != 0) {
        Set_ActionsEnabledVisible({ownMoves}, true);
        ownMoves->setText(Vell_WithTexts(u"%s: %s"_s, {ownMovesCaption, Get_LGA_Descr(account)}));
    } else {
        // Without an account the action is disabled and gets a fixed caption, while its visibility
        // is not touched here.
        ownMoves->setEnabled(false);
        ownMoves->setText(Vell_WithTexts(u"%s: %s %s"_s, {ownMovesCaption, u"Μ.Ο."_s, u"Λογ/σμός Ταμείου"_s}));
    }
}

// The actions of the period open by themselves at login when the user asked
// for it: on every login, or on the first of a new day.
void TVellApplMainF::openDueActionsWhenDue()
{
    const TAutoTimerInfo &display = Vell_ApplInfo->AutoTimer_Info;
    // The master switch: AutoDispAlways has no effect while this is off.
    if (!display.AutoDispEnerg)
        return;
    // The whole part of the value is the day, the fraction the time. 45000.9 and 45001.1 are a new
    // day though only 0.2 apart; 45000.1 and 45000.9 are the same day. Any difference counts, a
    // date set back too.
    const bool newDay = std::floor(Oxal_Now()) != std::floor(Appl_Info->LastRunDate);
    if (display.AutoDispAlways || newDay)
        runWhenFilled(Vell_Routes().Records.Vell_AutoShowCurrEnerg);
}

void TVellApplMainF::Vell_CustomizeByAttr()
{
    Vell_CustomizeByUser();
    QStringList shown = {u"StudyTimeSynL"_s, u"DoCourtCategL"_s, u"SetOfCustL"_s, u"SetOfAntiL"_s,
                         u"SetOfCasesL"_s, u"SetOfEnergL"_s, u"DisplayDiaryL"_s};
    // Each code completes an action name: 140 gives DefCollCodes140L. A new code needs an action
    // of that name.
    for (const int code : {140, 141, 142, 143, 144, 145, 146, 147, 148, 150, 160, 170, 174, 901, 902, 903})
        shown << u"DefCollCodes%1L"_s.arg(code);
    shown << u"KthmaSettingsL"_s << u"KthmaDirectorsL"_s << u"KthmaDeclDispL"_s << u"KthmaAllPlhrexL"_s
          << u"DefineLGAccL"_s << u"DoNewLGDocL"_s << u"DoLGPeriodsL"_s << u"OneLGMovesL"_s
          << u"CreateCustAccMovesL"_s << u"LGSettingsL"_s << u"DoLastLGDocsL"_s
          << u"DoAllYpCollectionL"_s << u"CollSettingsL"_s << u"CollCaseSetDispL"_s << u"SelPropL"_s
          << u"SelRealEstateL"_s << u"DoSetPropL"_s << u"DoSetRealEstateL"_s << u"FindCVRPL"_s;
    SetChronoActionType(1);
    setActionsEnabledVisible(shown, true);
    // The moves of every account and their prints stay as the user's rights left them.
    for (const QString &section : {u"MKTHMASECTION"_s, u"MLGSECTION"_s})
        if (QAction *item = findChild<QAction *>(section))
            item->setVisible(true);
    // A menu is shown in the bar through its menuAction; setVisible on the QMenu itself would pop
    // it up.
    if (QMenu *collection = MM->findChild<QMenu *>(u"Collectionmenu"_s))
        collection->menuAction()->setVisible(true);
    // These four names are not in the list shown above, so nothing there overrides what the right
    // decides.
    setActionsByRight({u"AssignCaseSet2UserL"_s, u"DoCasesPartL"_s}, Perm_Allowed(RightAssignCases));
    setActionsByRight({u"DoDisplayCollProcessL"_s, u"DoDispColl_SpecMovesL"_s}, Perm_Allowed(RightCollectionProgress));
    // The holder keeps a pointer to this window; installWindowHooks(false) clears it.
    if (Vell_ApplInfo->Tel_Info)
        Vell_ApplInfo->Tel_Info->Call_Offer_Holder = [this] { Vell_OfferCall(); };
}

// Type 0 hides the action and its panel, 1 and 2 choose a caption, and another non-zero type shows
// the action with the caption it already has.
void TVellApplMainF::SetChronoActionType(int type)
{
    QAction *chrono = Action(u"DoChronoL"_s);
    Set_ActionsEnabledVisible({chrono}, type != 0);
    if (type == 1)
        chrono->setText(u"Χρονoμετρητές"_s);
    else if (type == 2)
        chrono->setText(u"Νέος Χρονομετρητής"_s);
    // A hidden panel takes no room and no clicks.
    SBar2->Panels().Items(ChronoPanel)->SetWidth(type != 0 ? DesignedPanelWidth(2, ChronoPanel) : 0);
    // The bar is fitted again because the panel's width may just have changed.
    Vell_FitBarToPanels(*SBar2);
}
