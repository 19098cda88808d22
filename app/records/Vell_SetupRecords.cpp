#include "Vell_SetupRecords.h"

#include "Vell_GetCasesClass.h"
#include "Vell_GetYpothF.h"
#include "Vell_GetYpothSimpleF.h"
#include "Vell_RecSetFormButtons.h"
#include "Vell_SelectRecSet.h"

#include <Oxal_ApplLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_Registry.h>
#include <Vell_SelectCasesSettings.h>

#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

constexpr int setupRecordsNothingPicked = -999;

// The picker for windows that reach it by name: the chosen set's header is
// left in the input slots, its ID in ModalResultInt (-999 when cancelled).
void setupRecordsPick(const QVariantList &args)
{
    TRecSet_InfoType info;
    info.SetID = args.value(2).toInt();
    const bool picked = Vell_PickRecSet(args.value(0).toString(), args.value(1).toString(), info);
    if (Appl_Info)
        Appl_Info->ModalResultInt = picked ? info.SetID : setupRecordsNothingPicked;
}

} // namespace

void Vell_SetupRecords(TVell_Registry &registry)
{
    Vell_Install_RecSetFormInfo();
    // The case search builder lives from start-up to the end of the program.
    Vell_ZephCases();
    registry.AddWindow(TVell_SelectSetF::WindowKind, [](const QVariant &) {
        TRecSet_InfoType info;
        Vell_PickRecSet(QString(), QString(), info);
    });
    registry.ShowRoutines.Add(u"Vell_PickRecSet"_s, setupRecordsPick);
    registry.AddWindow(TVell_getYpothSimpleF::WindowKind, [](const QVariant &) { Vell_ShowQuickCaseSearch(); });
    registry.ShowRoutines.Add(u"Vell_SelectCases"_s, [](const QVariantList &) { Vell_SelectCases(); });
    registry.ShowRoutines.Add(u"Vell_ShowQuickCaseSearch"_s, [](const QVariantList &) { Vell_ShowQuickCaseSearch(); });
    registry.AddWindow(TVell_GetYpothF::WindowKind, [](const QVariant &) { Vell_ShowCaseSearch(); });
    registry.ShowRoutines.Add(u"Vell_ShowCaseSearch"_s, [](const QVariantList &) { Vell_ShowCaseSearch(); });
    registry.ApplInfo().SelectCaseComplex_Holder = &Vell_ShowCaseSearch;
    registry.ApplInfo().MainWindow_Hooks.GetYpoth_DisplayActivated_Holder = [] {
        if (TVell_GetYpothF *open = Vell_OpenCaseSearch())
            open->Display_Activated();
    };
    registry.ApplInfo().MainWindow_Hooks.StoreSelectCasesSettings_Holder = &Vell_StoreSelectCasesSettings;
}
