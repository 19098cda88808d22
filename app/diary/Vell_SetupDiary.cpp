#include "Vell_SetupDiary.h"

#include "Vell_CalcDatesLim.h"
#include "Vell_HolCalendar.h"
#include "Vell_HolDef.h"

#include <Vell_ApplInfo.h>
#include <Vell_Registry.h>

#include <QVariant>

void Vell_SetupDiary(TVell_Registry &registry)
{
    registry.AddWindow(THolDefF::WindowKind, [](const QVariant &) { Vell_ShowHolDef(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowHolDef"), [](const QVariantList &) { Vell_ShowHolDef(); });
    registry.AddWindow(THolCalF::WindowKind, [](const QVariant &) { Vell_ShowHolCalendar(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowHolCalendar"), [](const QVariantList &) { Vell_ShowHolCalendar(); });
    registry.AddWindow(TCalcDatesLim::WindowKind, [](const QVariant &) { Vell_ShowCalcDateLimits(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowCalcDateLimits"),
                              [](const QVariantList &) { Vell_ShowCalcDateLimits(); });
    registry.ApplInfo().Holders_Info.ShowCalcDateLimits_Holder = [] { Vell_ShowCalcDateLimits(); };
}
