#pragma once

#include <QString>

class TOxalReportCells;

// The report as an OpenDocument spreadsheet of one table named `title`: a
// row per band placement and a column per field, amounts and dates as
// numbers and dates, the rest as strings.
bool Oxal_WriteReportOds(const TOxalReportCells &cells, const QString &title, const QString &fileName,
                         QString &error);
