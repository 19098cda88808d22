#pragma once

class QString;
class TOxalWorkbook;

// The readers of the two file forms, into an empty workbook.
bool Oxal_ReadWorkbookXlsx(const QString &fileName, TOxalWorkbook &book, QString &error);
bool Oxal_ReadWorkbookXls(const QString &fileName, TOxalWorkbook &book, QString &error);
