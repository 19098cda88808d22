#pragma once

struct TOxalXlsReportJob;

// A script's spreadsheet report filled by the sheet report of the print
// windows: the template's tags take the script's values and data sets, and
// the workbook is written. A failure is thrown with its reason.
void Vell_FillScriptWorkbook(const TOxalXlsReportJob &job);
