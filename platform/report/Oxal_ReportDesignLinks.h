#pragma once

#include "Oxal_ReportTemplate.h"

#include <QString>

// The names that tie parts of a template together, kept whole through the
// designer's edits: a child band names the band it prints after, a
// sub-report the page it prints. A rename carries over to them, and a band
// goes with its child bands.
namespace OxalReportDesignLinks {

void renameBand(TOxalReportPage &page, const QString &from, const QString &to);
void renamePage(TOxalReportTemplate &report, const QString &from, const QString &to);
// The band and the child bands that print after it, theirs too.
void removeBand(TOxalReportPage &page, int band);
// The name of a sub-report that prints the page; empty when none does.
QString subReportOf(const TOxalReportTemplate &report, const QString &pageName);

} // namespace OxalReportDesignLinks
