#pragma once

#include "Oxal_ReportPrepared.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class TOxalReportDataSource;
struct TOxalReportTemplate;

using TOxalReportSources = QMap<QString, std::shared_ptr<TOxalReportDataSource>>; // keys upper-cased
using TOxalReportValues = std::function<QVariant(const QString &name)>;

// Lays the visible pages of a template out: report title, page headers and
// footers, data bands over their data sets with their groups (a changed
// condition closes the inner groups and opens new ones, on a new page when
// asked), detail bands once for each master row, columns across then down,
// and the summary; a band that does not fit moves to a new page.
// Throws TOxalReportError.
QList<TOxalPreparedPage> Oxal_LayOutReport(const TOxalReportTemplate &report, const TOxalReportSources &sources,
                                           const TOxalReportValues &values);
