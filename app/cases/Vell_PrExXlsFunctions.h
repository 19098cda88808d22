#pragma once

class TVell_PrExF;
class TOxalSheetReport;

// The product's template functions of an Excel run ("XGet_UserName" and its
// kin), found by name: a dataset parameter names a table of the run or a
// dataset of `window`, a field one of its fields, whose value at the row
// being written is an ID. A function called with the wrong number of
// parameters gives nothing. The case functions read the window's cases
// (Internal_Case_DataSet) and its scratch query at the time of the call.
void Vell_RegisterPrExFunctions(TOxalSheetReport &report, TVell_PrExF &window);
