// The print of the print window: the chosen report file filled from the
// derived window's data sets, its variables answered by the common values
// first and the window's own after them.

#include "Vell_PrExF.h"

#include "Vell_ReportFunctions.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Report.h>
#include <Vell_ReportHooks.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {

const QString ReportFailedText = u"Δεν ήταν δυνατή η εκτύπωση του προτύπου<br><b>%1</b><br>%2"_s;

// Empty when the application information is not set up.
QString reportFolder()
{
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Report_path : QString();
}

} // namespace

QVariant TVell_PrExF::FRepGetValue(const QString &)
{
    return {};
}

void TVell_PrExF::Prepare_LoadedReport(TOxalReport &)
{
}

// The QPointers turn null when a data set is destroyed, so only those still alive are given back,
// in the order of the last print.
bool TVell_PrExF::Gather_ReportData(QList<TOxalDataSet *> &dataSets)
{
    dataSets.clear();
    for (const QPointer<TOxalDataSet> &dataSet : std::as_const(m_reportDataSets))
        if (dataSet)
            dataSets << dataSet;
    return !dataSets.isEmpty();
}

TVell_ReportDataSets TVell_PrExF::Named_DataSets() const
{
    return {};
}

void TVell_PrExF::End_ReportRun()
{
}

// The order matters to the designer, which takes the first entry as its main data set and the rest
// as further ones.
TVell_ReportDataSets TVell_PrExF::reportDataSets(const QList<TOxalDataSet *> &dataSets) const
{
    TVell_ReportDataSets named;
    for (TOxalDataSet *dataSet : dataSets)
        named.append({dataSet->objectName(), dataSet});
    return named + Named_DataSets();
}

// A name the common values answer never reaches FRepGetValue, so a window cannot override it.
QVariant TVell_PrExF::reportValue(const QString &name)
{
    QVariant value;
    if (Vell_GetCommonRepValue(name, value))
        return value;
    // A null answer of the window keeps what the common values set.
    const QVariant own = FRepGetValue(name);
    return own.isNull() ? value : own;
}

bool TVell_PrExF::Print_Report(TOxalReport &report)
{
    return report.Print();
}

bool TVell_PrExF::Run_Report(const QList<TOxalDataSet *> &dataSets)
{
    if (LBPr->count() == 0 || FR4_Array.isEmpty())
        return false;
    // currentRow is -1 when nothing is chosen, which becomes row 0. The row indexes FR4_Array
    // directly, so LBPr and the array must keep the same order.
    const int index = std::max(0, LBPr->currentRow());
    cnt = 0;
    const TFR4_RepInfo &chosen = FR4_Array.at(index);
    // The report of the previous print is destroyed here. The new one lives in the member because
    // its preview may outlast this call.
    FR4Rep = std::make_unique<TOxalReport>();
    TOxalReport &report = *FR4Rep;
    bool made = report.LoadFromFile(chosen.FName, reportFolder());
    if (made) {
        // Remembered only once the file has loaded, so a failed load leaves the designer the data
        // sets of the print before.
        m_reportDataSets.clear();
        for (TOxalDataSet *dataSet : dataSets)
            m_reportDataSets << dataSet;
        for (const auto &[name, dataSet] : reportDataSets(dataSets))
            report.AddDataSet(name, dataSet);
        // Name, printer, script variables and value handler are set before Prepare_LoadedReport,
        // so the window's changes to the report come last and hold.
        report.SetName(chosen.FR4_RepName);
        report.SetPrinterName(PrinterCB->currentText());
        report.SetScriptVariable(u"RepIni_FName"_s, Current_Rep_INIFName);
        report.SetScriptVariable(u"RepIni_Section"_s, Current_Rep_IniSection);
        report.OnGetValue = [this](const QString &name, QVariant &value) { value = reportValue(name); };
        Prepare_LoadedReport(report);
        // The preview only views and prints: it never edits the report.
        made = prevOn->isChecked() ? report.ShowPreview(this) : Print_Report(report);
    }
    // Both texts go into one arg call, so a "%2" inside a file name is not taken for a
    // placeholder. They are escaped because the message is HTML.
    if (!made)
        OxalInfoMessage(ReportFailedText.arg(OxalHTMLEscape(chosen.FName), OxalHTMLEscape(report.ErrorText())));
    return made;
}

void TVell_PrExF::DoDesignReportLExecute()
{
    // Unlike the print, a design needs a chosen row and does not fall back to the first.
    const int row = LBPr->currentRow();
    if (row < 0 || row >= FR4_Array.size())
        return;
    TVell_ReportRequest request{.ReportFile = FR4_Array.at(row).FName};
    request.GetValue = [this](const QString &name) { return reportValue(name); };
    // PrintBClick is called below by its qualified name, so only the common half runs and not a
    // derived window's override, which would go on to show the report.
    QList<TOxalDataSet *> dataSets;
    // A design opens without data when there is none to print.
    if (TVell_PrExF::PrintBClick() && Gather_ReportData(dataSets)) {
        TVell_ReportDataSets named = reportDataSets(dataSets);
        if (!named.isEmpty()) {
            // takeFirst also removes the entry, so MoreRows gets just the rest: from A, B and
            // "FrSet", A becomes the main data set and B and "FrSet" follow.
            std::tie(request.DataSetName, request.Rows) = named.takeFirst();
            request.MoreRows = named;
        }
        // Runs before the designer opens, and also when the gathered list came out empty.
        End_ReportRun();
    }
    Vell_DesignReport(request);
}
