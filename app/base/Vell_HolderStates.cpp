/*
 * Takes a snapshot of which hooks are filled, reading the two hook structures held by the
 * application information. The states are worked out at the moment of the call, so a hook filled
 * afterwards shows up only in a new call.
 */
#include "Vell_HolderStates.h"

#include "Vell_ApplInfo.h"

// The name shown and the member tested come from the same token, so a renamed member cannot keep
// its old name in the list. The hook is only tested, not run: Chronos_Tick_Holder gives its own
// name with true once a function is in it.
#define VELL_HOLDER(Hooks, Name) TVell_HolderState{QStringLiteral(#Name), bool(Hooks.Name)}

QList<TVell_HolderState> Vell_HolderStates(const TVell_ApplInfo &info)
{
    const TVell_HoldersInfo &holders = info.Holders_Info;
    const TVell_MainWindowHooks &window = info.MainWindow_Hooks;
    // Kept by hand: a hook added to either structure stays out of the result until it gets a line
    // here, at its place in the order.
    return {
        VELL_HOLDER(holders, LocateCase_ByID_Holder),
        VELL_HOLDER(holders, GetCaseUsers_Holder),
        VELL_HOLDER(holders, Get_UserDefName_Holder),
        VELL_HOLDER(holders, Get_CollCreditor_Descr_Holder),
        VELL_HOLDER(holders, Get_FieldCaption_Holder),
        VELL_HOLDER(holders, ReLoad_CurrUser_Holder),
        VELL_HOLDER(holders, Load_HelpTables_Holder),
        VELL_HOLDER(holders, Get_DeptRootSQL_Holder),
        VELL_HOLDER(holders, Set_MainMenu_Holder),
        VELL_HOLDER(holders, Set_MainAL_UsrLekt_Descr_Holder),
        VELL_HOLDER(holders, LoadCurrentChronos_Holder),
        VELL_HOLDER(holders, ShowLovedRecs_Holder),
        VELL_HOLDER(holders, ShowCalcDateLimits_Holder),
        VELL_HOLDER(holders, ShowSendInstMsg_Holder),
        VELL_HOLDER(holders, ShowTelSettings_Holder),
        VELL_HOLDER(holders, LoadTelLocalSettings_Holder),
        VELL_HOLDER(holders, ShowIEmails_Holder),
        VELL_HOLDER(holders, ShowAlarmList_Holder),
        VELL_HOLDER(holders, ShowReport_Holder),
        VELL_HOLDER(holders, DesignReport_Holder),
        VELL_HOLDER(holders, MakeSheetReport_Holder),
        VELL_HOLDER(window, Create_AlarmInfo_Holder),
        VELL_HOLDER(window, Close_AlarmList_Holder),
        VELL_HOLDER(window, Chronos_Tick_Holder),
        VELL_HOLDER(window, Coll_MultiCall_Tick_Holder),
        VELL_HOLDER(window, SaveCurrentChronos_Holder),
        VELL_HOLDER(window, GetEnergAll_DisplayActivated_Holder),
        VELL_HOLDER(window, GetYpoth_DisplayActivated_Holder),
        VELL_HOLDER(window, StoreSelectCasesSettings_Holder),
        VELL_HOLDER(window, Show_UnreadIEmails_Holder),
        VELL_HOLDER(window, Enable_AlarmTimer_Holder),
        VELL_HOLDER(window, Is_AlarmTimerEnabled_Holder),
        VELL_HOLDER(window, Set_AlarmTimerPeriod_Holder),
        VELL_HOLDER(window, Set_AlarmCounters_Holder),
        VELL_HOLDER(window, Show_AlarmCounters_Holder),
        VELL_HOLDER(window, Enable_SaveChronoTimer_Holder),
        VELL_HOLDER(window, SetChronoActionType_Holder),
        VELL_HOLDER(window, Show_TelStatus_Holder)
    };
}
