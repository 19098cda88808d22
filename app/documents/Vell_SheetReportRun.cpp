/*
 * Fills a workbook template through TOxalSheetReport, for windows and for scripts. A window's
 * request goes through makeSheet, which opens its statements, sets its values and runs the report;
 * a failure comes back as text and is shown to the user. A script's job brings data sets of its
 * own, so no query is opened for it, and its failure is thrown instead of shown.
 */
#include "Vell_SheetReportRun.h"

#include "Vell_ReportRun.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_RTXlsRep.h>
#include <Oxal_SheetReport.h>
#include <Vell_PrExF.h>
#include <Vell_ProducedDocument.h>
#include <Vell_ReportHooks.h>
#include <Vell_XlsFunctions.h>

#include <QFile>

#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
namespace sheetHooks {

const QString SheetFailedText = u"Δεν δημιουργήθηκε το λογιστικό φύλλο<br><b>%1</b><br>%2"_s;

using TQueries = std::vector<std::unique_ptr<TOxalKbmClientQuery>>;

// The request's statements, each opened in a client query of the data
// module and handed to the report under its name.
bool openTables(const TVell_SheetReportRequest &request, TOxalSheetReport &report, TQueries &queries, QString &error)
{
    // A request without tables needs no connection: a null dm then passes the check, and the loop
    // below has nothing to run for.
    auto *dm = Oxal_ApplDataModule();
    if (!dm && !request.Tables.isEmpty()) {
        error = u"Δεν υπάρχει σύνδεση με τη βάση δεδομένων"_s;
        return false;
    }
    for (auto table = request.Tables.cbegin(); table != request.Tables.cend(); ++table) {
        // The report is given a bare pointer to this query. Growing the vector moves the
        // unique_ptr and not the query itself, so pointers handed over earlier stay valid.
        auto &query = queries.emplace_back(std::make_unique<TOxalKbmClientQuery>());
        dm->Assign_Queries({query.get()});
        query->setSQL(table.value());
        try {
            query->OxalOpen();
        } catch (const std::exception &failure) {
            error = QString::fromUtf8(failure.what());
            return false;
        }
        report.setDataSet(table.key(), query.get());
    }
    return true;
}

bool makeSheet(const TVell_SheetReportRequest &request, QString &error)
{
    // No older workbook may pass for this one, whatever fails below; the
    // template itself the run refuses to write.
    if (!Oxal_IsSameFile(request.Template, request.OutputFile))
        QFile::remove(request.OutputFile);
    TOxalSheetReport report;
    // The queries are held here and not in openTables because the run still needs them through the
    // report's pointers.
    TQueries queries;
    if (!openTables(request, report, queries, error))
        return false;
    for (auto value = request.Values.cbegin(); value != request.Values.cend(); ++value)
        report.setValue(value.key(), value.value());
    if (request.RegisterProductFunctions)
        Vell_RegisterXlsFunctions(report);
    return report.run(request.Template, request.OutputFile, error);
}

} // namespace sheetHooks
} // namespace

void Vell_MakeSheetReportRequest(const TVell_SheetReportRequest &request)
{
    QString error;
    if (!sheetHooks::makeSheet(request, error)) {
        Vell_ShowOutputFailure(sheetHooks::SheetFailedText, request.Template, error);
        return;
    }
    if (request.OpenWhenMade)
        Vell_OpenProducedDocument(request.OutputFile);
}

void Vell_FillScriptWorkbook(const TOxalXlsReportJob &job)
{
    TOxalSheetReport report;
    for (const auto &[name, value] : job.values)
        report.setValue(name, value);
    for (const auto &[name, dataSet] : job.tables)
        report.setDataSet(name, dataSet.data());
    QString error;
    // toStdString gives UTF-8, so Greek text in the reason survives in what().
    if (!report.run(job.templateFileName, job.workbookFileName, error))
        throw std::runtime_error(error.toStdString());
}
