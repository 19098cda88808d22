#pragma once

class QObject;
class TOxalSheetReport;

// The product's template functions of an Excel run ("XGet_UserName" and its
// kin), found by name: a dataset parameter names a table of the run or a
// dataset of `window`, a field one of its fields, whose value at the row
// being written is an ID. A function called with the wrong number of
// parameters gives nothing.
void Vell_RegisterPrExFunctions(TOxalSheetReport &report, QObject &window);
