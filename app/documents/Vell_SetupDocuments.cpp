#include "Vell_SetupDocuments.h"

#include "Vell_AutoDocTypesSetup.h"
#include "Vell_EditTempl.h"
#include "Vell_LinkedFilesSetup.h"
#include "Vell_ReportRun.h"

#include <Vell_ApplInfo.h>
#include <Vell_Registry.h>
#include <Vell_ReportFunctions.h>

void Vell_SetupDocuments(TVell_Registry &registry)
{
    TDEP_FR4Functions::Register();
    registry.ApplInfo().Holders_Info.ShowReport_Holder = &Vell_ShowReportRequest;
    registry.ApplInfo().Holders_Info.DesignReport_Holder = &Vell_DesignReportRequest;
    Vell_SetupLinkedFiles(registry.Routes.Documents);
    registry.Routes.Documents.Vell_ShowEditTempl.Fill(&Vell_ShowEditTempl);
    Vell_SetupAutoDocTypes(registry);
}
