#pragma once

#include <functional>

class QString;
class TOxalReport;
struct TVell_ReportRequest;

// What becomes of a report once its template is loaded and its data and
// values are in place: previewed, printed, or written to a file. False, with
// the report's ErrorText(), when it could not be made.
using TVell_ReportOutput = std::function<bool(TOxalReport &report)>;

// The framework's error box for an output that was not made: `text` with
// the file (%1) and the reason (%2), both shown as plain text.
void Vell_ShowOutputFailure(const QString &text, const QString &fileName, const QString &reason);

// Runs a window's report request: loads the template (a missing or broken
// one is shown in the framework's error box with the file and the reason),
// sets the texts of the objects the request names (an object the template
// lacks is shown the same way), opens the request's statement in a client query of the data module as the
// data set the request names (or takes its rows as they are), adds the
// request's further rows under their own names (a template's detail bands
// read them), hides its pages, answers the report's variables (the common
// ones of every window, Vell_GetCommonRepValue, then the request's GetValue;
// a null value prints empty), hands the script its variables, names the
// report by its title, and hands it to `output`.
// False when nothing was made; the user has been told why.
bool Vell_RunReport(const TVell_ReportRequest &request, const TVell_ReportOutput &output);

// The designer hook: opens the request's template in the report designer, a
// window of its own, when it lies inside the report folder, which is also
// the only place the designer writes to; otherwise, or when it does not
// load, the user is told why. The designer keeps a copy of the request's
// rows, or of the first DesignPreviewRows rows of its statement, as the data
// set the request names, a copy of each of its further rows (the rows their
// data sets show at the time) under their names, and answers the preview's variables through the
// request's GetValue.
void Vell_DesignReportRequest(const TVell_ReportRequest &request);
inline constexpr int DesignPreviewRows = 50;

// The report hook: previews the report when the request asks for it, else
// prints it on the default printer.
void Vell_ShowReportRequest(const TVell_ReportRequest &request);
