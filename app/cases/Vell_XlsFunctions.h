#pragma once

class TOxalSheetReport;

// The workbook functions of one ID each ("<#UserName(3)>"): "UserName",
// "VC_Descr", "VC_FullDescr", "TaxOfName", "CourtName", "ET_Descr" and
// "ET_FullDescr", the parameter read as an integer. Any other number of
// parameters stops the run with "Bad parameter count.".
void Vell_RegisterXlsFunctions(TOxalSheetReport &report);
