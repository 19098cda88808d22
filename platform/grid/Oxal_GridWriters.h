#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct TOxalGridExportSheet;

// The writers of the grid's exports. The text forms come back as bytes for
// the caller to store; the workbooks go straight to their file and say why
// when they could not.

// An HTML page in UTF-8: one table, the captions as its head.
QByteArray Oxal_GridHtml(const TOxalGridExportSheet &sheet);
// The XML spreadsheet of Excel 2003, which spreadsheet programs open.
QByteArray Oxal_GridXmlSpreadsheet(const TOxalGridExportSheet &sheet);
// One line a row, the cells joined by the separator and nothing around them.
QByteArray Oxal_GridText(const TOxalGridExportSheet &sheet, const QString &separator);
// The Workbook stream of an Excel 97-2003 (BIFF8) workbook of one sheet.
bool Oxal_GridBiff8Workbook(const TOxalGridExportSheet &sheet, QByteArray &stream, QString &error);

// A named sheet of a workbook of several. A sheet without captions has no
// captions row: its first line is the sheet's first row.
struct TOxalGridBookSheet
{
    QString name;
    const TOxalGridExportSheet *sheet;
};
bool Oxal_GridBiff8Book(const QList<TOxalGridBookSheet> &sheets, QByteArray &stream, QString &error);
bool Oxal_WriteGridXlsBook(const QList<TOxalGridBookSheet> &sheets, const QString &fileName, QString &error);

bool Oxal_WriteGridXls(const TOxalGridExportSheet &sheet, const QString &fileName, QString &error);
bool Oxal_WriteGridXlsx(const TOxalGridExportSheet &sheet, const QString &fileName, QString &error);
