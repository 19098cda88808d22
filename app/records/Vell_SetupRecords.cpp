#include "Vell_SetupRecords.h"

#include "Vell_AllAnti.h"
#include "Vell_AllCust.h"
#include "Vell_AllEnerg.h"
#include "Vell_AllEnergCurr.h"
#include "Vell_AllLSP.h"
#include "Vell_AllYp.h"
#include "Vell_DoSetActions.h"
#include "Vell_GetCasesClass.h"
#include "Vell_GetEnergAll.h"
#include "Vell_GetYpothF.h"
#include "Vell_GetYpothSimpleF.h"
#include "Vell_MassChangeUser.h"
#include "Vell_MassEnChange_CustomEn.h"
#include "Vell_OneRecSet.h"
#include "Vell_RecSetFormButtons.h"
#include "Vell_SelectRecSet.h"
#include "Vell_ShowID.h"

#include <Oxal_ApplLib.h>
#include <Oxal_MessageHook.h>
#include <Vell_ApplInfo.h>
#include <Vell_Registry.h>
#include <Vell_SelectCasesSettings.h>

#include <QDesktopServices>
#include <QUrl>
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

// The linked file of an action, opened with its program; a remote
// workstation cannot reach the office's files.
void setupRecordsOpenRelatedFile(const QVariantList &args)
{
    if (Appl_Info && Appl_Info->IsRemote) {
        OxalInfoMessage(u"Not implemented yet in v.4!"_s);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(args.value(0).toString()));
}

// The lists of the persons of a set and the IDs window their check-marks use.
void Vell_SetupPersonLists(TVell_Registry &registry)
{
    registry.AddWindow(TVell_AllCustF::WindowKind, [](const QVariant &) { Vell_ShowCustListOfSet(-1); });
    registry.ShowRoutines.Add(u"Vell_ShowCustListOfSet"_s,
                              [](const QVariantList &args) { Vell_ShowCustListOfSet(args.value(0, -1).toInt()); });
    registry.AddWindow(TVell_AllAntiF::WindowKind, [](const QVariant &) { Vell_ShowAntiListOfSet(-1); });
    registry.ShowRoutines.Add(u"Vell_ShowAntiListOfSet"_s,
                              [](const QVariantList &args) { Vell_ShowAntiListOfSet(args.value(0, -1).toInt()); });
    registry.AddWindow(TVell_AllLspF::WindowKind,
                       [](const QVariant &key) { Vell_ShowLspListOfSet(-1, key.toInt()); });
    registry.ShowRoutines.Add(u"Vell_ShowLspListOfSet"_s, [](const QVariantList &args) {
        Vell_ShowLspListOfSet(args.value(0, -1).toInt(), args.value(1).toInt());
    });
    registry.ShowRoutines.Add(u"Vell_ShowIDs"_s, [](const QVariantList &args) {
        Vell_ShowIDs(args.value(0).toString(), args.value(1).toStringList());
    });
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
    registry.AddWindow(TVell_SetActionsF::WindowKind, [](const QVariant &) { Vell_ShowSetActions(); });
    registry.ShowRoutines.Add(u"Vell_ShowSetActions"_s, [](const QVariantList &) { Vell_ShowSetActions(); });
    registry.AddWindow(TVell_OneRecSetF::WindowKind,
                       [](const QVariant &key) { TVell_OneRecSetF::Create_SetCard(key.toInt()); });
    registry.AddWindow(TVell_AllYpF::WindowKind, [](const QVariant &) { Vell_ShowCaseListOfSet(-1); });
    registry.ShowRoutines.Add(u"Vell_ShowCaseListOfSet"_s,
                              [](const QVariantList &args) { Vell_ShowCaseListOfSet(args.value(0, -1).toInt()); });
    registry.ShowRoutines.Add(u"Vell_ShowMassEnChange"_s,
                              [](const QVariantList &args) { Vell_ShowMassEnChange(args.value(0).toInt()); });
    registry.ShowRoutines.Add(u"Vell_ShowMassChangeCaseUser"_s,
                              [](const QVariantList &args) { Vell_ShowMassChangeCaseUser(args.value(0).toInt()); });
    registry.AddWindow(TVell_AllEnergF::WindowKind, [](const QVariant &) { Vell_ShowEnergListOfSet(-1); });
    registry.ShowRoutines.Add(u"Vell_ShowEnergListOfSet"_s,
                              [](const QVariantList &args) { Vell_ShowEnergListOfSet(args.value(0, -1).toInt()); });
    registry.AddWindow(TCurrEnergF::WindowKind, [](const QVariant &) { Vell_ShowCurrEnerg(); });
    registry.ShowRoutines.Add(u"Vell_ShowCurrEnerg"_s, [](const QVariantList &) { Vell_ShowCurrEnerg(); });
    registry.ShowRoutines.Add(u"Vell_AutoShowCurrEnerg"_s, [](const QVariantList &) { Vell_AutoShowCurrEnerg(); });
    Vell_SetupPersonLists(registry);
    registry.AddWindow(TVell_GetEnergAllF::WindowKind, [](const QVariant &) { Vell_ShowGetEnergAll(); });
    registry.ShowRoutines.Add(u"Vell_ShowGetEnergAll"_s, [](const QVariantList &) { Vell_ShowGetEnergAll(); });
    registry.ApplInfo().MainWindow_Hooks.GetEnergAll_DisplayActivated_Holder = [] {
        if (TVell_GetEnergAllF *search = Vell_OpenGetEnergAll())
            search->Display_Activated();
    };
    if (!registry.ShowRoutines.Has(u"Vell_OpenRelatedFileLocal"_s))
        registry.ShowRoutines.Add(u"Vell_OpenRelatedFileLocal"_s, setupRecordsOpenRelatedFile);
    registry.AddWindow(TVell_GetYpothF::WindowKind, [](const QVariant &) { Vell_ShowCaseSearch(); });
    registry.ShowRoutines.Add(u"Vell_ShowCaseSearch"_s, [](const QVariantList &) { Vell_ShowCaseSearch(); });
    registry.ApplInfo().SelectCaseComplex_Holder = &Vell_ShowCaseSearch;
    registry.ApplInfo().MainWindow_Hooks.GetYpoth_DisplayActivated_Holder = [] {
        if (TVell_GetYpothF *open = Vell_OpenCaseSearch())
            open->Display_Activated();
    };
    registry.ApplInfo().MainWindow_Hooks.StoreSelectCasesSettings_Holder = &Vell_StoreSelectCasesSettings;
}
