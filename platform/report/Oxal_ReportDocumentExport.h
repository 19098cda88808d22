#pragma once

#include <QString>

class TOxalReportCells;

// The report as a text document: its title, then a table with a row per
// band placement and the columns as wide as on the page.
bool Oxal_WriteReportOdt(const TOxalReportCells &cells, const QString &title, const QString &fileName,
                         QString &error);
bool Oxal_WriteReportRtf(const TOxalReportCells &cells, const QString &title, const QString &fileName,
                         QString &error);
