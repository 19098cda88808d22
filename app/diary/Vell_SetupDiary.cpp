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

#include <Oxal_DateTime.h>
#include <Vell_ApplInfo.h>
#include <Vell_OneEnClass.h>
#include <Vell_Registry.h>
#include <Vell_ShowEnCard.h>
#include <Vell_YpEnF.h>

#include <QVariant>

namespace {

// The diary's new items: the free card takes over the record it is given;
// the entry and the wizard take the handler and the slot.
void registerNewItems(TVell_Registry &registry)
{
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowOneEnFree"), [](const QVariantList &args) {
        Vell_ShowOneEnFree(std::unique_ptr<TOneEnClass>(args.value(0).value<TOneEnClass *>()));
    });
    const auto slotOf = [](const QVariantList &args, int index) {
        return Oxal_FromQDateTime(args.value(index).toDateTime());
    };
    registry.ShowRoutines.Add(QStringLiteral("Vell_StartNewTaskEvent"), [slotOf](const QVariantList &args) {
        Vell_StartNewTaskEvent(args.value(0).toInt(), slotOf(args, 1), slotOf(args, 2));
    });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowNewTaskEvent"), [slotOf](const QVariantList &args) {
        Vell_ShowNewTaskEvent(args.value(0).toInt(), slotOf(args, 1), slotOf(args, 2));
    });
}

// The reminders: the engine the main window holds and the list of them.
void Vell_SetupAlarm(TVell_Registry &registry)
{
    registry.AddWindow(TVell_AlarmF::WindowKind, [](const QVariant &) { Vell_ShowAlarmList(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowAlarmList"), [](const QVariantList &) { Vell_ShowAlarmList(); });
    registry.ApplInfo().Holders_Info.ShowAlarmList_Holder = [] { Vell_ShowAlarmList(); };
    TVell_MainWindowHooks &hooks = registry.ApplInfo().MainWindow_Hooks;
    hooks.Create_AlarmInfo_Holder = [] { return std::unique_ptr<TVell_AlarmState>(std::make_unique<TAlarm_Info>()); };
    hooks.Close_AlarmList_Holder = [] { Vell_CloseAlarmList(); };
}

} // namespace

void Vell_SetupDiary(TVell_Registry &registry)
{
    registry.AddWindow(TNewDiaryF::WindowKind, [](const QVariant &) { Vell_ShowDiary(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowDiary"), [](const QVariantList &) { Vell_ShowDiary(); });
    registry.AddWindow(THolDefF::WindowKind, [](const QVariant &) { Vell_ShowHolDef(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowHolDef"), [](const QVariantList &) { Vell_ShowHolDef(); });
    registry.AddWindow(THolCalF::WindowKind, [](const QVariant &) { Vell_ShowHolCalendar(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowHolCalendar"), [](const QVariantList &) { Vell_ShowHolCalendar(); });
    registry.AddWindow(TCalcDatesLim::WindowKind, [](const QVariant &) { Vell_ShowCalcDateLimits(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowCalcDateLimits"),
                              [](const QVariantList &) { Vell_ShowCalcDateLimits(); });
    registry.AddWindow(TDefSeiresF::WindowKind, [](const QVariant &) { Vell_ShowDefSeires(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowDefSeires"), [](const QVariantList &) { Vell_ShowDefSeires(); });
    registry.AddWindow(TDefASeiraF::WindowKind, [](const QVariant &key) { TDefASeiraF::CreateSeiraCard(key.toInt()); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowNewSeiraCard"), [](const QVariantList &args) {
        Vell_ShowNewSeiraCard(args.value(0, -1).toInt(), args.value(1, 1).toInt());
    });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowGetSeires"), [](const QVariantList &args) {
        Vell_ShowGetSeires(args.value(0, 1).toInt(), args.value(1).toInt(), args.value(2).toInt(),
                           qobject_cast<TOxalFormF *>(args.value(3).value<QObject *>()), args.value(4).toInt());
    });
    registry.AddWindow(TYpEnAddSeiraF::WindowKind, [](const QVariant &key) {
        Vell_ShowYpEnAddSeira(1, key.toInt(), -1, nullptr, -1);
    });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowYpEnAddSeira"), [](const QVariantList &args) {
        Vell_ShowYpEnAddSeira(args.value(0, 1).toInt(), args.value(1).toInt(), args.value(2, -1).toInt(),
                              qobject_cast<TYpEnF *>(args.value(3).value<QObject *>()), args.value(4, -1).toInt());
    });
    registerNewItems(registry);
    registry.ApplInfo().Holders_Info.ShowCalcDateLimits_Holder = [] { Vell_ShowCalcDateLimits(); };
    Vell_SetupAlarm(registry);
}
