#pragma once

#include <QString>

class TOxalReportCells;

// The report as a dBASE table in code page 1253: a record per band
// placement, a character field COL1, COL2, … per column, as wide as its
// longest text (at most the 254 characters dBASE allows).
bool Oxal_WriteReportDbf(const TOxalReportCells &cells, const QString &fileName, QString &error);
