#pragma once

#include <QList>

class TOxalGridTableView;

// What an exporter writes of a view: its drawn columns in their order and
// its rows in the order shown, group rows included.
struct TOxalGridExportRow
{
    bool group = false;
    int index = -1; // a data row of the view, or a group
    int level = 0;  // of a group row; a data row is one deeper than its group
};

struct TOxalGridExportOptions
{
    bool alsoCollapsed = true; // the rows of collapsed groups too
    bool allRows = true;       // else the selected rows only, with the groups that hold them
};

QList<int> Oxal_GridExportColumns(const TOxalGridTableView &view);
QList<TOxalGridExportRow> Oxal_GridExportRows(const TOxalGridTableView &view, const TOxalGridExportOptions &options);
