#pragma once

#include "Oxal_GridExport.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class TOxalGridTableView;

// One cell as the writers take it: workbooks keep numbers and dates typed,
// the text formats write `text`.
struct TOxalGridExportCell
{
    enum Kind { Empty, Text, Number, Date, DateTime, Time };
    Kind kind = Empty;
    QString text; // what the grid shows, or the column's data text
    double number = 0; // a date, date-time or time as the spreadsheets' day count
    QDateTime when;    // of a date, a date-time or a time (on 30 December 1899)
    QString numberFormat; // of a number, the workbooks' format code ("#,##0.00"); empty for the general one

    static TOxalGridExportCell ofText(const QString &text)
    {
        TOxalGridExportCell cell;
        cell.kind = Text;
        cell.text = text;
        return cell;
    }
};

struct TOxalGridExportLine
{
    bool group = false;
    int level = 0;
    QList<TOxalGridExportCell> cells; // a group line: one cell, the group's text
};

// What an export writes: the captions of the drawn columns, their widths in
// pixels, and the lines of the rows chosen.
struct TOxalGridExportSheet
{
    QStringList captions;
    QList<int> widths;
    QList<TOxalGridExportLine> lines;
};

// A column with a data-text hook gives its data text (names for IDs, say);
// any other cell keeps its value's kind, with the text the grid shows.
TOxalGridExportSheet Oxal_GridExportSheet(const TOxalGridTableView &view, const TOxalGridExportOptions &options);
