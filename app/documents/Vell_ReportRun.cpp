/*
 * Turns a window's report request into a finished report or an open designer. Vell_RunReport
 * builds a report that lives only for the call: template, object texts, data sets, hidden pages,
 * variables and title go in before the output function receives it, and the first failing step
 * ends the run. Vell_ShowReportRequest is that run with preview or printing as its output.
 * Vell_DesignReportRequest instead leaves a window open after it returns, so that window gets data
 * sets it owns. Both ways share the statement opening, the variable lookup and the error box.
 */
#include "Vell_ReportRun.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Report.h>
#include <Oxal_ReportDesigner.h>
#include <Oxal_WrappingToolBar.h>
#include <Vell_EditorFrame.h>
#include <Vell_DeclaredPaths.h>
#include <Vell_ReportFunctions.h>
#include <Vell_ReportHooks.h>

#include <Oxal_DataSet.h>

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// The texts are markup with %1 for the file and %2 for the reason or folder, which is why
// Vell_ShowOutputFailure escapes both before filling them in.
const QString LoadFailedText = u"Δεν ήταν δυνατή η φόρτωση του προτύπου εκτύπωσης<br><b>%1</b><br>%2"_s;
const QString RunFailedText = u"Δεν ήταν δυνατή η εκτύπωση του προτύπου<br><b>%1</b><br>%2"_s;
const QString PrintStep = u"Εκτύπωση"_s;
const QString OutsideReportsText = u"Το πρότυπο<br><b>%1</b><br>δεν βρίσκεται στον φάκελο των εκτυπώσεων<br>%2"_s;

QString reportFolder()
{
    // Empty as long as the application info or its file settings do not exist.
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Report_path : QString();
}

// The request's statement, opened in a client query of the data module;
// false, after the user was told why, when it could not be.
bool openStatement(const QString &sql, TOxalKbmClientQuery &query)
{
    auto *dm = Oxal_ApplDataModule();
    if (!dm)
        return false;
    dm->Assign_Queries({&query});
    query.setSQL(sql);
    return Oxal_GuardedRun(PrintStep, [&query] { query.OxalOpen(); });
}

// The variables every window shares come first; a null answer of the
// window keeps what they set.
TOxalReport::GetValue valuesOf(const std::function<QVariant(const QString &)> &windowValue)
{
    // The window's function is captured by value, because the designer may ask for variables long
    // after the request is gone.
    return [windowValue](const QString &name, QVariant &value) {
        // A name the common lookup answers with true ends here, so a window cannot override it.
        if (Vell_GetCommonRepValue(name, value) || !windowValue)
            return;
        const QVariant answer = windowValue(name);
        if (!answer.isNull())
            value = answer;
    };
}

// The designer outlives the window that opened it, so it previews a copy of
// the window's rows, or a sample of its statement's, owned by the designer.
TOxalDataSet *designCopy(const TOxalDataSet &rows, QObject *owner)
{
    auto *copy = new TOxalDataSet(owner);
    copy->copyFrom(rows);
    copy->first();
    return copy;
}

TOxalDataSet *designRows(const TVell_ReportRequest &request, QObject *owner)
{
    // Rows win over the statement and are copied whole; the limit on preview rows applies to a
    // statement only. A null result means there is no statement or it could not be opened.
    if (request.Rows)
        return designCopy(*request.Rows, owner);
    TOxalKbmClientQuery query;
    if (request.SQL.isEmpty() || !openStatement(request.SQL, query))
        return nullptr;
    auto *sample = new TOxalDataSet(owner);
    // The sample takes over the query's fields before it is opened and filled. The query is local
    // and gone on return, so the values have to be copied out.
    sample->copyStructureFrom(query);
    sample->open();
    QList<QList<QVariant>> rows;
    // With 1200 records this reads positions 0 to 49, with 8 records 0 to 7, and with none the
    // sample stays empty but keeps its fields.
    for (int position = 0; position < std::min(query.recordCount(), DesignPreviewRows); ++position) {
        QList<QVariant> &row = rows.emplace_back();
        for (int field = 0; field < query.fieldCount(); ++field)
            row << query.valueAt(position, field);
    }
    QList<int> fields(query.fieldCount());
    // Maps each value to the field of the same position: three fields give 0, 1, 2. This holds
    // because the sample has the query's own structure.
    std::iota(fields.begin(), fields.end(), 0);
    sample->appendStoredRows(rows, fields);
    sample->first();
    return sample;
}

} // namespace

void Vell_ShowOutputFailure(const QString &text, const QString &fileName, const QString &reason)
{
    // Both values go in with one arg() call, so a file name that itself contains "%2" is not
    // filled in a second time.
    OxalMessageDlg(text.arg(OxalHTMLEscape(fileName), OxalHTMLEscape(reason)), mkStop, {Oxal_MsgOKCaption()}, 1);
}

bool Vell_RunReport(const TVell_ReportRequest &request, const TVell_ReportOutput &output)
{
    TOxalReport report;
    if (!report.LoadFromFile(request.ReportFile, reportFolder())) {
        Vell_ShowOutputFailure(LoadFailedText, request.ReportFile, report.ErrorText());
        return false;
    }
    // The objects come from the template, so this must follow loading. A failure here returns
    // before the statement is opened.
    for (auto text = request.ObjectTexts.cbegin(); text != request.ObjectTexts.cend(); ++text)
        if (!report.SetText(text.key(), text.value())) {
            Vell_ShowOutputFailure(LoadFailedText, request.ReportFile, report.ErrorText());
            return false;
        }
    // Declared outside the branch below because rows may point to it until the output has run.
    TOxalKbmClientQuery query;
    TOxalDataSet *rows = request.Rows;
    if (!rows) {
        if (!openStatement(request.SQL, query))
            return false;
        rows = &query;
    }
    // Data sets are handed over as pointers, so the request's own rows must stay alive until the
    // output returns.
    report.AddDataSet(request.DataSetName, rows);
    for (const auto &[name, moreRows] : request.MoreRows)
        report.AddDataSet(name, moreRows);
    // A page the template lacks has nothing to hide.
    for (const QString &page : request.HiddenPages)
        report.SetVisible(page, false);
    report.OnGetValue = valuesOf(request.GetValue);
    for (auto variable = request.ScriptVariables.cbegin(); variable != request.ScriptVariables.cend(); ++variable)
        report.SetScriptVariable(variable.key(), variable.value());
    if (!request.Title.isEmpty())
        report.SetName(request.Title);
    if (!output(report)) {
        Vell_ShowOutputFailure(RunFailedText, request.ReportFile, report.ErrorText());
        return false;
    }
    return true;
}

void Vell_DesignReportRequest(const TVell_ReportRequest &request)
{
    // The canonical path resolves links and "..", so the folder comparison works on real
    // locations; it is empty when the folder does not exist.
    const QString folder = QDir(reportFolder()).canonicalPath();
    const QString &templateFile = request.ReportFile;
    if (folder.isEmpty() || !Vell_IsInFolders(templateFile, {folder})) {
        Vell_ShowOutputFailure(OutsideReportsText, templateFile, reportFolder());
        return;
    }
    // The program's wrapping tool bars and its script editor.
    const TOxalReportDesignerWidgets widgets{.toolBar = [] { return new TOxalWrappingToolBar; },
                                             .scriptEditor = [] { return new TEditorFrame; }};
    auto *designer = new TOxalReportDesigner(Appl_Info ? Appl_Info->MainForm : nullptr, widgets);
    designer->setWindowFlag(Qt::Window);
    // Closing the window frees the designer and with it the row copies it owns.
    designer->setAttribute(Qt::WA_DeleteOnClose);
    if (!designer->Open(QFileInfo(templateFile).canonicalFilePath(), folder)) {
        Vell_ShowOutputFailure(LoadFailedText, templateFile, designer->ErrorText());
        // The window was never shown, so no closing will delete it. The error text has to be read
        // first.
        delete designer;
        return;
    }
    // The program's own boxes, with Greek buttons, in place of the platform's.
    designer->Confirm = [](const QString &question) {
        // Yes is the second caption, and only the answer 2 counts as consent.
        return OxalMessageDlg(OxalHTMLEscape(question), mkQuestion, {OxalCap_DefNo, OxalCap_Yes}, 1) == 2;
    };
    designer->Inform = [](const QString &message) { OxalInfoMessage(OxalHTMLEscape(message)); };
    // Without rows the designer still opens, so a template can be edited even when its statement
    // fails.
    if (TOxalDataSet *rows = designRows(request, designer))
        designer->AddDataSet(request.DataSetName, rows);
    for (const auto &[name, moreRows] : request.MoreRows)
        designer->AddDataSet(name, designCopy(*moreRows, designer));
    designer->OnGetValue = valuesOf(request.GetValue);
    designer->show();
    designer->raise();
    designer->activateWindow();
}

void Vell_ShowReportRequest(const TVell_ReportRequest &request)
{
    // Capturing the request by reference is enough, since Vell_RunReport calls the output before
    // it returns.
    Vell_RunReport(request, [&request](TOxalReport &report) {
        if (request.Preview)
            return report.ShowPreview(Appl_Info ? Appl_Info->MainForm : nullptr);
        report.SetPrinterName(u"Default"_s);
        return report.Print();
    });
}
