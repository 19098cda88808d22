/*
 * Makes the windows of cases and actions reachable in two ways: by window kind through the
 * registry, and by function through the routes of the cases group. Openers by kind get a QVariant
 * key, which those for a single case turn into the case's ID and the others ignore.
 */
#include "Vell_SetupCases.h"

#include "Vell_CopyEn2OtherCasesF.h"
#include "Vell_ExOneYpF.h"
#include "Vell_GetEnTypeF.h"
#include "Vell_LastCasesF.h"
#include "Vell_LastSynallF.h"
#include "Vell_OneEnClass.h"
#include "Vell_ProductScriptModule.h"
#include "Vell_SelectAltUserDef.h"
#include "Vell_ShowEnCard.h"
#include "Vell_YpEnF.h"
#include "Vell_YpRec.h"

#include <Oxal_ScriptModules.h>
#include <Oxal_WindLib.h>
#include <Vell_Registry.h>
#include <Vell_Routes.h>

#include <QVariant>

void Vell_SetupCases(TVell_Registry &registry)
{
    Oxal_RegisterScriptModule(std::make_shared<TFunctions>());
    registry.AddWindow(TGetEnTypeF::WindowKind, [](const QVariant &) { Vell_ShowEnTypePicker(TGetEnTypeParams()); });
    TVell_CasesRoutes &routes = registry.Routes.Cases;
    routes.Vell_ShowEnTypePicker.Fill(&Vell_ShowEnTypePicker);
    // A key that cannot be read as a number arrives as 0, since toInt gives 0 on failure.
    registry.AddWindow(TYpRecF::WindowKind, [](const QVariant &key) { Vell_ShowCaseCard(key.toInt()); });
    routes.Vell_ShowCaseCard.Fill(&Vell_ShowCaseCard);
    registry.AddWindow(TYpEnF::WindowKind, [](const QVariant &key) { Vell_ShowCaseActions(key.toInt()); });
    routes.Vell_ShowCaseActions.Fill(&Vell_ShowCaseActions);
    routes.Vell_ShowCopyEn2OtherCases.Fill(&Vell_ShowCopyEn2OtherCases);
    // Opened by kind, the export gets the ID alone. The route below also passes the case card,
    // looked up at each call and not at setup.
    registry.AddWindow(TExOneYpF::WindowKind, [](const QVariant &key) { Vell_ShowExOneCase(key.toInt()); });
    // The case card names only its case; the export reads the card's codes.
    routes.Vell_ShowExOneCase.Fill(
        [](int caseId) { Vell_ShowExOneCase(caseId, Find_WindowForm(TYpRecF::WindowKind, caseId)); });
    routes.Vell_ShowEnCard.Fill(&Vell_ShowEnCard);
    registry.AddWindow(TLastSynallF::WindowKind, [](const QVariant &) { Vell_ShowLastPersons(); });
    registry.AddWindow(TLastCasesF::CardsKind, [](const QVariant &) { Vell_ShowLastCases(); });
    registry.AddWindow(TLastCasesF::ActionsKind, [](const QVariant &) { Vell_ShowLastCaseActions(); });
    routes.Vell_ShowLastPersons.Fill(&Vell_ShowLastPersons);
    routes.Vell_ShowLastCases.Fill(&Vell_ShowLastCases);
    routes.Vell_ShowLastCaseActions.Fill(&Vell_ShowLastCaseActions);
    // Opened by kind, the picker starts from a blank record, and the chosen set ends with the
    // lambda.
    registry.AddWindow(TSelect_AltUserDefF::WindowKind, [](const QVariant &) {
        TAlt_UDef_SetDescr info;
        Vell_SelectAltUserDefSet(info);
    });
}
