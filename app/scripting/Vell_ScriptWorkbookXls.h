#pragma once

class QString;
class TOxalWorkbook;

// An Excel 97-2003 copy of the workbook through the grid exports' BIFF8
// writer: numbers, texts and dates typed; a date's own format becomes the
// writer's date, date-time or time format; booleans and errors go as texts.
bool Vell_WriteWorkbookXls(const TOxalWorkbook &book, const QString &fileName, QString &error);
