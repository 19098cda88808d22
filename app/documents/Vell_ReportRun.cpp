#include "Vell_ReportRun.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Report.h>
#include <Oxal_ReportDesigner.h>
#include <Vell_DeclaredPaths.h>
#include <Vell_ReportFunctions.h>
#include <Vell_ReportHooks.h>

#include <QDir>
#include <QFileInfo>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

const QString LoadFailedText = u"Δεν ήταν δυνατή η φόρτωση του προτύπου εκτύπωσης<br><b>%1</b><br>%2"_s;
const QString RunFailedText = u"Δεν ήταν δυνατή η εκτύπωση του προτύπου<br><b>%1</b><br>%2"_s;
const QString PrintStep = u"Εκτύπωση"_s;
const QString OutsideReportsText = u"Το πρότυπο<br><b>%1</b><br>δεν βρίσκεται στον φάκελο των εκτυπώσεων<br>%2"_s;

void showFailure(const QString &text, const QString &fileName, const QString &reason)
{
    OxalMessageDlg(text.arg(OxalHTMLEscape(fileName), OxalHTMLEscape(reason)), mkStop, {Oxal_MsgOKCaption()}, 1);
}

QString reportFolder()
{
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Report_path : QString();
}

TOxal_ClientKbm_DM *dataModule()
{
    return Appl_Info ? qobject_cast<TOxal_ClientKbm_DM *>(Appl_Info->Appl_DataModule) : nullptr;
}

} // namespace

bool Vell_RunReport(const TVell_ReportRequest &request, const TVell_ReportOutput &output)
{
    TOxalReport report;
    if (!report.LoadFromFile(request.ReportFile, reportFolder())) {
        showFailure(LoadFailedText, request.ReportFile, report.ErrorText());
        return false;
    }
    TOxalKbmClientQuery query;
    TOxalDataSet *rows = request.Rows;
    if (!rows) {
        TOxal_ClientKbm_DM *dm = dataModule();
        if (!dm)
            return false;
        dm->Assign_Queries({&query});
        query.setSQL(request.SQL);
        if (!Oxal_GuardedRun(PrintStep, [&query] { query.OxalOpen(); }))
            return false;
        rows = &query;
    }
    report.AddDataSet(request.DataSetName, rows);
    // A page the template lacks has nothing to hide.
    for (const QString &page : request.HiddenPages)
        report.SetVisible(page, false);
    // The variables every window shares come first; a null answer of the
    // window keeps what they set.
    report.OnGetValue = [&request](const QString &name, QVariant &value) {
        if (Vell_GetCommonRepValue(name, value) || !request.GetValue)
            return;
        const QVariant answer = request.GetValue(name);
        if (!answer.isNull())
            value = answer;
    };
    for (auto variable = request.ScriptVariables.cbegin(); variable != request.ScriptVariables.cend(); ++variable)
        report.SetScriptVariable(variable.key(), variable.value());
    if (!request.Title.isEmpty())
        report.SetName(request.Title);
    if (!output(report)) {
        showFailure(RunFailedText, request.ReportFile, report.ErrorText());
        return false;
    }
    return true;
}

void Vell_DesignReportFile(const QString &templateFile)
{
    const QString folder = QDir(reportFolder()).canonicalPath();
    if (folder.isEmpty() || !Vell_IsInFolders(templateFile, {folder})) {
        showFailure(OutsideReportsText, templateFile, reportFolder());
        return;
    }
    auto *designer = new TOxalReportDesigner(Appl_Info ? Appl_Info->MainForm : nullptr);
    designer->setWindowFlag(Qt::Window);
    designer->setAttribute(Qt::WA_DeleteOnClose);
    if (!designer->Open(QFileInfo(templateFile).canonicalFilePath(), folder)) {
        showFailure(LoadFailedText, templateFile, designer->ErrorText());
        delete designer;
        return;
    }
    designer->show();
    designer->raise();
    designer->activateWindow();
}

void Vell_ShowReportRequest(const TVell_ReportRequest &request)
{
    Vell_RunReport(request, [&request](TOxalReport &report) {
        if (request.Preview)
            return report.ShowPreview(Appl_Info ? Appl_Info->MainForm : nullptr);
        report.SetPrinterName(u"Default"_s);
        return report.Print();
    });
}
