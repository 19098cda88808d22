/*
 * Hands report and spreadsheet requests to the functions held in the application information, so
 * that a window needs no link to the layer that carries them out. A true answer means that the
 * holder was called, not that a report came out: the holders' own outcome is not passed back.
 */
#include "Vell_ReportHooks.h"

#include "Vell_ApplInfo.h"
#include "Vell_TreeCodes.h"

QString Vell_ReportPath(const QString &fileName)
{
    // The two texts are joined as they are, so Report_path must bring its own closing separator.
    // Without the application information or its FilesInfo the bare file name is returned.
    return (Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Report_path : QString()) + fileName;
}

bool Vell_ShowReport(const TVell_ReportRequest &request)
{
    if (!Vell_ApplInfo || !Vell_ApplInfo->Holders_Info.ShowReport_Holder) {
        Vell_NotImplemented();
        return false;
    }
    Vell_ApplInfo->Holders_Info.ShowReport_Holder(request);
    return true;
}

bool Vell_DesignReport(const TVell_ReportRequest &request)
{
    if (!Vell_ApplInfo || !Vell_ApplInfo->Holders_Info.DesignReport_Holder) {
        Vell_NotImplemented();
        return false;
    }
    Vell_ApplInfo->Holders_Info.DesignReport_Holder(request);
    return true;
}

bool Vell_MakeSheetReport(const TVell_SheetReportRequest &request)
{
    if (!Vell_ApplInfo || !Vell_ApplInfo->Holders_Info.MakeSheetReport_Holder) {
        Vell_NotImplemented();
        return false;
    }
    Vell_ApplInfo->Holders_Info.MakeSheetReport_Holder(request);
    return true;
}
