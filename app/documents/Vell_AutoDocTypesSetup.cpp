/*
 * Connects the document windows to the registry: each route gets the function that opens its
 * window, and changes in the types table are turned into application messages.
 */
#include "Vell_AutoDocTypesSetup.h"

#include "Vell_AllAutoDocTypesF.h"
#include "Vell_DikogSettingsF.h"
#include "Vell_OneAutoDocF.h"
#include "Vell_OneAutoDocV4F.h"
#include "Vell_OneCaseAutoDocsF.h"
#include "Vell_OneDikogTypeF.h"

#include <Oxal_ApplMessages.h>
#include <Oxal_NoticeHooks.h>
#include <Vell_Registry.h>
#include <Vell_Routes.h>

void Vell_SetupAutoDocTypes(TVell_Registry &registry)
{
    registry.Routes.Documents.Vell_ShowDikogSettings.Fill(&Vell_ShowDikogSettings);
    registry.Routes.Documents.Vell_ShowAutoDocTypes.Fill(&Vell_ShowAutoDocTypes);
    // The lambda fixes the route's signature to three integers and drops whatever the function
    // returns.
    registry.Routes.Documents.Vell_ShowAutoDoc.Fill(
        [](int ADocID, int CaseID, int TypeID) { Vell_ShowAutoDoc(ADocID, CaseID, TypeID); });
    registry.Routes.Documents.Vell_ShowAutoDocV4.Fill(
        [](int ADocID, int CaseID, int TypeID) { Vell_ShowAutoDocV4(ADocID, CaseID, TypeID); });
    registry.Routes.Documents.Vell_ShowCaseAutoDocs.Fill([](int CaseID) { Vell_ShowCaseAutoDocs(CaseID); });
    // The record id travels on as the message's parameter; the notice's second argument is
    // ignored.
    registry.Notices().OnRecord(TOneDikogTypeF::TypesTableID, [](int recordId, int) {
        Oxal_PostApplMessage(TAllAutoDocTypesF::ListKind, recordId, TAllAutoDocTypesF::ReloadMessage);
    });
}
