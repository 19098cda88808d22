/*
 * Connects documents, printing and export to the rest of the program: report, designer and
 * workbook requests go through the function holders in Holders_Info, the scripts' workbooks
 * through a filler, and windows through the registry's routes. Vell_SetupDocuments has to run
 * before a window prints or opens one of these routes, because it is what fills them.
 */
#include "Vell_SetupDocuments.h"

#include "Vell_AutoDocTypesSetup.h"
#include "Vell_DikogEltaRep.h"
#include "Vell_DikogEltaSetDate.h"
#include "Vell_EditTempl.h"
#include "Vell_LinkedFilesSetup.h"
#include "Vell_PrExAPerson.h"
#include "Vell_PrExCases.h"
#include "Vell_PrExEnerg.h"
#include "Vell_PrExPersons.h"
#include "Vell_ReportRun.h"
#include "Vell_RtfLib.h"
#include "Vell_SheetReportRun.h"
#include "Vell_StampsSetup.h"

#include <Oxal_RTXlsRep.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_Registry.h>
#include <Vell_ReportFunctions.h>

void Vell_SetupDocuments(TVell_Registry &registry)
{
    TDEP_FR4Functions::Register();
    registry.ApplInfo().Holders_Info.ShowReport_Holder = &Vell_ShowReportRequest;
    registry.ApplInfo().Holders_Info.DesignReport_Holder = &Vell_DesignReportRequest;
    registry.ApplInfo().Holders_Info.MakeSheetReport_Holder = &Vell_MakeSheetReportRequest;
    Oxal_SetXlsTemplateFiller(&Vell_FillScriptWorkbook);
    Vell_SetupLinkedFiles(registry.Routes.Documents);
    Vell_SetupStamps(registry.Routes.Documents);
    registry.Routes.Documents.Vell_ShowEditTempl.Fill(&Vell_ShowEditTempl);
    registry.Routes.Documents.Vell_ShowEltaReports.Fill(&Vell_ShowEltaReports);
    registry.Routes.Documents.Vell_ShowPrExPersons.Fill(&Vell_ShowPrExPersons);
    registry.Routes.Documents.Vell_ShowPrExEnerg.Fill(&Vell_ShowPrExEnerg);
    registry.Routes.Documents.Vell_ShowPrExAPerson.Fill(&Vell_ShowPrExAPerson);
    registry.Routes.Documents.Vell_ShowPrExCases.Fill(&Vell_ShowPrExCases);
    registry.Routes.Documents.Vell_ShowEltaSetDate.Fill(&Vell_ShowEltaSetDate);
    // The cast gives null for a missing form as well as for one of another type, and RTF_LIB is
    // then left as it is. The globals form must therefore exist before this call.
    if (auto *globals = qobject_cast<TVellGlobF *>(registry.ApplInfo().Appl_GlobalsForm))
        Vell_FillRtfLib(globals->RTF_LIB);
    Vell_SetupAutoDocTypes(registry);
}
