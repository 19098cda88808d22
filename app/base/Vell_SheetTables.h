#pragma once

#include <Oxal_SheetReport.h>

class TOxalDataSet;

// A data set as a table a sheet report fills its bands from: every field,
// every row.
TOxalSheetTable Vell_SheetTableOf(const TOxalDataSet &dataSet);
