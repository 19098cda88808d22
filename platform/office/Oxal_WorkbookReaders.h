#pragma once

class QString;
class TOxalWorkbook;

// The readers of the two file forms, into an empty workbook.
bool Oxal_ReadWorkbookXlsx(const QString &fileName, TOxalWorkbook &book, QString &error);
bool Oxal_ReadWorkbookXls(const QString &fileName, TOxalWorkbook &book, QString &error);
// The last results of an Excel 97-2003 workbook's formulas and its boolean
// and error cells, into the cells still empty.
void Oxal_ReadXlsFormulaResults(const QString &fileName, TOxalWorkbook &book);
