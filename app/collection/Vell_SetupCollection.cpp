/*
 * Connects the collection windows to the rest of the program in two ways. Routes hold the show
 * functions, which callers run without including the windows' headers, and the registry maps
 * window kinds to openers that take a single QVariant. One hook of the main window is set here as
 * well.
 */
#include "Vell_SetupCollection.h"

#include "Vell_AllYpCollF.h"
#include "Vell_CaseSetToUserF.h"
#include "Vell_CollCaseSet_Disp.h"
#include "Vell_CollProcess.h"
#include "Vell_CasesPart2Users.h"
#include "Vell_CollCaseSpecMovesF.h"
#include "Vell_CollCustEnTypes.h"
#include "Vell_CollFindSameF.h"
#include "Vell_CollSettF.h"
#include "Vell_PrCollRelF.h"

#include <Vell_ApplInfo.h>
#include <Vell_Registry.h>

void Vell_SetupCollection(TVell_Registry &registry)
{
    TVell_CollectionRoutes &routes = registry.Routes.Collection;
    routes.Vell_ShowCollSettings.Fill(&Vell_ShowCollSettings);
    routes.Vell_ShowCaseSetToUser.Fill(&Vell_ShowCaseSetToUser);
    routes.Vell_ShowCasesPart2Users.Fill(&Vell_ShowCasesPart2Users);
    routes.Vell_ShowCollFindSames.Fill(&Vell_ShowCollFindSames);
    routes.Vell_ShowCollCasesSpecMoves.Fill(&Vell_ShowCollCasesSpecMoves);
    routes.Vell_ShowCollCustEnTypes.Fill(&Vell_ShowCollCustEnTypes);
    routes.Vell_ShowAllYpColl.Fill(&Vell_ShowAllYpColl);
    registry.ApplInfo().MainWindow_Hooks.Coll_MultiCall_Tick_Holder = &Vell_AllYpColl_MultiCallTick;
    routes.Vell_ShowCollCaseSetDisp.Fill(&Vell_ShowCollCaseSetDisp);
    routes.Vell_ShowCollProcess.Fill(&Vell_ShowCollProcess);
    registry.AddWindow(TVellCasesPartF::WindowKind, [](const QVariant &set) { Vell_ShowCasesPart2Users(set.toInt()); });
    // An argument that is not a positive number is passed on as -1: set 12 opens as 12, while 0 or
    // an empty value gives -1.
    registry.AddWindow(TCollCaseSpecMovesF::WindowKind,
                       [](const QVariant &set) { Vell_ShowCollCasesSpecMoves(set.toInt() > 0 ? set.toInt() : -1); });
    registry.AddWindow(TVell_AllYpCollF::WindowKind,
                       [](const QVariant &set) { Vell_ShowAllYpColl(set.toInt() > 0 ? set.toInt() : -1); });
    registry.AddWindow(TCaseSetToUserF::WindowKind, [](const QVariant &) { Vell_ShowCaseSetToUser(); });
    registry.AddWindow(TVell_CollCaseSetDispF::WindowKind, [](const QVariant &) { Vell_ShowCollCaseSetDisp(); });
    registry.AddWindow(TVellCollProcessF::WindowKind, [](const QVariant &) { Vell_ShowCollProcess(); });
    registry.AddWindow(TCollSettF::WindowKind, [](const QVariant &) { Vell_ShowCollSettings(); });
    registry.AddWindow(TPrCollRelF::WindowKind, [](const QVariant &code) { Vell_ShowPrCollRel(code.toInt()); });
    // Registers one opener per creditor listed in Vell_CollectionKinds, so a creditor added there
    // needs no line here. Both bounds are exclusive, which keeps the other kinds of the list out.
    for (const TOxalWindowKind &kind : Vell_CollectionKinds())
        if (kind.number > TCollCustEnTypesF::KindBase && kind.number < TCollCustEnTypesF::PickerKindBase)
            registry.AddWindow(kind.number, [code = kind.number - TCollCustEnTypesF::KindBase](const QVariant &) {
                // The code was worked out and stored in the lambda at registration, so each opener
                // keeps its own creditor after the loop ends.
                Vell_ShowCollCustEnTypes(code);
            });
}
