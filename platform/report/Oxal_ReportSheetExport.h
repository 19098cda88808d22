#pragma once

#include <QString>

class TOxalReportCells;

// The report as a workbook of one sheet, a row per band placement and a
// column per field, through the grid's workbook writers; amounts and dates
// printed in the Greek form become numbers and dates.
bool Oxal_WriteReportXls(const TOxalReportCells &cells, const QString &fileName, QString &error);
bool Oxal_WriteReportXlsx(const TOxalReportCells &cells, const QString &fileName, QString &error);
