/*
 * Copies a job's values and tables into a sheet report and runs it from the template file to the
 * workbook file.
 */
#include "Vell_ScriptWorkbookReport.h"

#include "Oxal_RTXlsRep.h"

#include <Oxal_DataSet.h>
#include <Oxal_SheetReport.h>
#include <Vell_SheetTables.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

void Vell_FillScriptWorkbook(const TOxalXlsReportJob &job)
{
    TOxalSheetReport report;
    for (const auto &[name, value] : job.values)
        report.setValue(name, value);
    for (const auto &[name, dataSet] : job.tables) {
        // Checked before the run, so a missing data set stops the report before a workbook is
        // written.
        if (!dataSet)
            throw std::runtime_error(u"Ο πίνακας %1 δεν υπάρχει πλέον"_s.arg(name).toStdString());
        report.setTable(name, Vell_SheetTableOf(*dataSet));
    }
    QString error;
    if (!report.run(job.templateFileName, job.workbookFileName, error))
        throw std::runtime_error(error.toStdString());
}
