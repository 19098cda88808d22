#include "Vell_SetupLedger.h"

#include "Vell_MChrono.h"

#include <Vell_ApplInfo.h>
#include <Vell_OneEnClass.h>
#include <Vell_Registry.h>
#include <Vell_ShowEnCard.h>

#include <QVariant>

void Vell_SetupLedger(TVell_Registry &registry)
{
    registry.AddWindow(TMChronoF::WindowKind, [](const QVariant &) { Vell_ShowChronos(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowChronos"), [](const QVariantList &) { Vell_ShowChronos(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_NewChrono"), [](const QVariantList &) { Vell_NewChrono(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_StartChronoForEnerg"), [](const QVariantList &args) {
        if (const auto *record = args.value(0).value<TOneEnClass *>())
            Vell_StartChronoForEnerg(*record);
    });
    TVell_ApplInfo &info = registry.ApplInfo();
    info.MainWindow_Hooks.Chronos_Tick_Holder = &Vell_TickChronos;
    info.MainWindow_Hooks.SaveCurrentChronos_Holder = &Vell_SaveCurrentChronos;
    info.Holders_Info.LoadCurrentChronos_Holder = &Vell_LoadCurrentChronos;
}
