#pragma once

#include "Oxal_ReportPrepared.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>

class TOxalReportDataSource;
struct TOxalReportBand;
struct TOxalReportTemplate;

using TOxalReportSources = QMap<QString, std::shared_ptr<TOxalReportDataSource>>; // keys upper-cased

// What the run asks of its owner: the variables the template names, the
// functions beyond the built-in ones, and the band's own step before each
// print of it. Each may throw TOxalReportError.
class TOxalReportRunHost
{
public:
    virtual ~TOxalReportRunHost() = default;
    virtual QVariant value(const QString &name) = 0;
    virtual QVariant call(const QString &name, const QList<QVariant> &args) = 0;
    virtual void beforePrint(const TOxalReportBand &band) = 0;
};

// Lays the visible pages of a template out: report title, page headers and
// footers, data bands over their data sets with their groups (a changed
// condition closes the inner groups and opens new ones, on a new page when
// asked), detail bands once for each master row, columns across then down,
// and the summary; a band that does not fit moves to a new page.
// Throws TOxalReportError.
QList<TOxalPreparedPage> Oxal_LayOutReport(const TOxalReportTemplate &report, const TOxalReportSources &sources,
                                           TOxalReportRunHost &host);
