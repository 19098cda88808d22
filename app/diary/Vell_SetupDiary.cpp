/*
 * Connects the diary, holiday, deadline, series and reminder windows to the rest of the program.
 * Openers are registered by window kind, and routes are filled with functions that callers reach
 * through the registry. Only the openers of the series card and of the add-series window use the
 * key they are given. The reminders are attached through holders and main window hooks instead of
 * diary routes.
 */
#include "Vell_SetupDiary.h"

#include "Vell_Alarm.h"
#include "Vell_AlarmF.h"
#include "Vell_CalcDatesLim.h"
#include "Vell_DefASeira.h"
#include "Vell_Diary.h"
#include "Vell_DefSeires.h"
#include "Vell_DiaryNewEv.h"
#include "Vell_GetSeires.h"
#include "Vell_HolCalendar.h"
#include "Vell_HolDef.h"
#include "Vell_OneEnFree.h"
#include "Vell_YpEnAddSeira.h"

#include <Vell_ApplInfo.h>
#include <Vell_OneEnClass.h>
#include <Oxal_WindLib.h>
#include <Vell_Registry.h>
#include <Vell_YpEnF.h>
#include <Vell_Routes.h>

#include <QVariant>

namespace {

// Both constants must name the same window kind; a change to one alone stops the build here.
static_assert(TOneEnClass::DiaryWindowKind == TNewDiaryF::WindowKind);

// The diary's new items: the free card takes over the record it is given;
// the entry takes the handler and the slot.
void registerNewItems(TVell_DiaryRoutes &routes)
{
    routes.Vell_ShowOneEnFree.Fill(&Vell_ShowOneEnFree);
    routes.Vell_StartNewTaskEvent.Fill(&Vell_StartNewTaskEvent);
    // Updates a diary that is already open under key 0 and does nothing otherwise; a record change
    // never opens the window.
    routes.Vell_Diary_UpdateByEnergForm.Fill([](const TOneEnClass &record) {
        if (auto *diary = qobject_cast<TNewDiaryF *>(Find_WindowForm(TNewDiaryF::WindowKind, 0)))
            diary->Update_ByEnergForm(record);
    });
}

// The reminders: the engine the main window holds and the list of them.
void Vell_SetupAlarm(TVell_Registry &registry)
{
    registry.AddWindow(TVell_AlarmF::WindowKind, [](const QVariant &) { Vell_ShowAlarmList(); });
    registry.ApplInfo().Holders_Info.ShowAlarmList_Holder = [] { Vell_ShowAlarmList(); };
    TVell_MainWindowHooks &hooks = registry.ApplInfo().MainWindow_Hooks;
    // The return type is spelled out because the hook hands over the base type while a TAlarm_Info
    // is made. Each call makes a new object, owned by the caller.
    hooks.Create_AlarmInfo_Holder = [] { return std::unique_ptr<TVell_AlarmState>(std::make_unique<TAlarm_Info>()); };
    hooks.Close_AlarmList_Holder = [] { Vell_CloseAlarmList(); };
}

} // namespace

void Vell_SetupDiary(TVell_Registry &registry)
{
    TVell_DiaryRoutes &routes = registry.Routes.Diary;
    registry.AddWindow(TNewDiaryF::WindowKind, [](const QVariant &) { Vell_ShowDiary(); });
    routes.Vell_ShowDiary.Fill(&Vell_ShowDiary);
    registry.AddWindow(THolDefF::WindowKind, [](const QVariant &) { Vell_ShowHolDef(); });
    routes.Vell_ShowHolDef.Fill(&Vell_ShowHolDef);
    registry.AddWindow(THolCalF::WindowKind, [](const QVariant &) { Vell_ShowHolCalendar(); });
    routes.Vell_ShowHolCalendar.Fill(&Vell_ShowHolCalendar);
    registry.AddWindow(TCalcDatesLim::WindowKind, [](const QVariant &) { Vell_ShowCalcDateLimits(); });
    routes.Vell_ShowCalcDateLimits.Fill(&Vell_ShowCalcDateLimits);
    registry.AddWindow(TDefSeiresF::WindowKind, [](const QVariant &) { Vell_ShowDefSeires(); });
    routes.Vell_ShowDefSeires.Fill(&Vell_ShowDefSeires);
    // The key is the series ID; a key that can't be read as a number becomes 0.
    registry.AddWindow(TDefASeiraF::WindowKind, [](const QVariant &key) { TDefASeiraF::CreateSeiraCard(key.toInt()); });
    routes.Vell_ShowGetSeires.Fill(&Vell_ShowGetSeires);
    // Opened by kind alone, the key is the case ID and there is no current action, hence the -1
    // pair. The null window makes Init_Form look for the case's open window itself.
    registry.AddWindow(TYpEnAddSeiraF::WindowKind, [](const QVariant &key) {
        Vell_ShowYpEnAddSeira(1, key.toInt(), -1, nullptr, -1);
    });
    routes.Vell_ShowYpEnAddSeira.Fill(&Vell_ShowYpEnAddSeira);
    registerNewItems(routes);
    registry.ApplInfo().Holders_Info.ShowCalcDateLimits_Holder = [] { Vell_ShowCalcDateLimits(); };
    Vell_SetupAlarm(registry);
}
