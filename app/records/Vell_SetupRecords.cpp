/*
 * Ties the windows of the record sets to the application's registry at start-up. Most windows get
 * an opener under their window kind, which receives a key as a QVariant, and a route slot holding
 * the plain function, which callers reach with full arguments. Openers that need no key ignore it
 * and pass fixed values. A few main-window hooks are filled as well, so the main window can reach
 * the searches without including their headers. Everything is written into the one registry passed
 * in, and nothing is shown here.
 */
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
#include "Vell_MassEnChange_CustomEn.h"
#include "Vell_OneRecSet.h"
#include "Vell_RecSetFormButtons.h"
#include "Vell_SelectRecSet.h"
#include "Vell_ShowID.h"

#include <Vell_ApplInfo.h>
#include <Vell_Registry.h>
#include <Vell_SelectCasesSettings.h>
#include <Vell_Routes.h>

#include <QVariant>

namespace {

// The lists of the persons of a set and the IDs window their check-marks use.
void Vell_SetupPersonLists(TVell_Registry &registry)
{
    // A reference, not a copy: the slots filled below must be those of the registry itself.
    TVell_RecordsRoutes &routes = registry.Routes.Records;
    // Opened by kind alone there is no set to name, so -1 goes in place of a set ID; callers with
    // a set use the route.
    registry.AddWindow(TVell_AllCustF::WindowKind, [](const QVariant &) { Vell_ShowCustListOfSet(-1); });
    routes.Vell_ShowCustListOfSet.Fill(&Vell_ShowCustListOfSet);
    registry.AddWindow(TVell_AllAntiF::WindowKind, [](const QVariant &) { Vell_ShowAntiListOfSet(-1); });
    routes.Vell_ShowAntiListOfSet.Fill(&Vell_ShowAntiListOfSet);
    // Here the key matters: it becomes the second argument, and an empty QVariant turns into 0.
    registry.AddWindow(TVell_AllLspF::WindowKind,
                       [](const QVariant &key) { Vell_ShowLspListOfSet(-1, key.toInt()); });
    routes.Vell_ShowLspListOfSet.Fill(&Vell_ShowLspListOfSet);
    routes.Vell_ShowIDs.Fill(&Vell_ShowIDs);
}

} // namespace

void Vell_SetupRecords(TVell_Registry &registry)
{
    Vell_Install_RecSetFormInfo();
    // The case search builder lives from start-up to the end of the program.
    Vell_ZephCases();
    // The chosen set lands in a local that is dropped on return, so opening by kind is for
    // browsing; a caller who needs the choice takes the route and passes its own info.
    registry.AddWindow(TVell_SelectSetF::WindowKind, [](const QVariant &) {
        TRecSet_InfoType info;
        Vell_PickRecSet(QString(), QString(), info);
    });
    TVell_RecordsRoutes &routes = registry.Routes.Records;
    routes.Vell_PickRecSet.Fill(&Vell_PickRecSet);
    registry.AddWindow(TVell_getYpothSimpleF::WindowKind, [](const QVariant &) { Vell_ShowQuickCaseSearch(); });
    routes.Vell_SelectCases.Fill(&Vell_SelectCases);
    registry.AddWindow(TVell_SetActionsF::WindowKind, [](const QVariant &) { Vell_ShowSetActions(); });
    routes.Vell_ShowSetActions.Fill(&Vell_ShowSetActions);
    // The key is the ID handed to the card; a key that is no number becomes 0.
    registry.AddWindow(TVell_OneRecSetF::WindowKind,
                       [](const QVariant &key) { TVell_OneRecSetF::Create_SetCard(key.toInt()); });
    registry.AddWindow(TVell_AllYpF::WindowKind, [](const QVariant &) { Vell_ShowCaseListOfSet(-1); });
    routes.Vell_ShowCaseListOfSet.Fill(&Vell_ShowCaseListOfSet);
    routes.Vell_ShowMassEnChange.Fill(&Vell_ShowMassEnChange);
    registry.AddWindow(TVell_AllEnergF::WindowKind, [](const QVariant &) { Vell_ShowEnergListOfSet(-1); });
    routes.Vell_ShowEnergListOfSet.Fill(&Vell_ShowEnergListOfSet);
    registry.AddWindow(TCurrEnergF::WindowKind, [](const QVariant &) { Vell_ShowCurrEnerg(); });
    routes.Vell_ShowCurrEnerg.Fill(&Vell_ShowCurrEnerg);
    routes.Vell_AutoShowCurrEnerg.Fill(&Vell_AutoShowCurrEnerg);
    Vell_SetupPersonLists(registry);
    registry.AddWindow(TVell_GetEnergAllF::WindowKind, [](const QVariant &) { Vell_ShowGetEnergAll(); });
    routes.Vell_ShowGetEnergAll.Fill(&Vell_ShowGetEnergAll);
    // The pointer is tested because the call may give no window, and then the hook does nothing.
    registry.ApplInfo().MainWindow_Hooks.GetEnergAll_DisplayActivated_Holder = [] {
        if (TVell_GetEnergAllF *search = Vell_OpenGetEnergAll())
            search->Display_Activated();
    };
    registry.AddWindow(TVell_GetYpothF::WindowKind, [](const QVariant &) { Vell_ShowCaseSearch(); });
    // The same function serves the window kind and this holder, so both ways lead to one search.
    registry.ApplInfo().SelectCaseComplex_Holder = &Vell_ShowCaseSearch;
    registry.ApplInfo().MainWindow_Hooks.GetYpoth_DisplayActivated_Holder = [] {
        if (TVell_GetYpothF *open = Vell_OpenCaseSearch())
            open->Display_Activated();
    };
    registry.ApplInfo().MainWindow_Hooks.StoreSelectCasesSettings_Holder = &Vell_StoreSelectCasesSettings;
}
