#pragma once

struct TOxalXlsReportJob;
struct TVell_SheetReportRequest;

// The workbook hook of the windows: each of the request's statements opened
// in a client query of the data module as the table of its name, the
// request's values, the product's workbook functions when it asks for them;
// the template filled into the output file (an older file of that name is
// replaced, or removed when the run fails) and opened when the request asks.
// A failure is shown in the framework's error box with the template and the
// reason, and nothing is written.
void Vell_MakeSheetReportRequest(const TVell_SheetReportRequest &request);

// The workbook filler of the scripts' spreadsheet reports: the job's values
// and data sets, the template filled into the workbook file the script
// names. A failure (a data set freed meanwhile, a missing template ...) is
// thrown as std::exception with the reason, which the script sees as a
// run-time error.
void Vell_FillScriptWorkbook(const TOxalXlsReportJob &job);
