#pragma once

#include <QString>

class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;
class QWidget;

// A view of the grid over the data that the user reads and selects in, but
// never edits, appends to or deletes from in place: the collection windows
// change their data through their own actions.
TOxalGridDBTableView *Vell_ReadOnlyView(TOxalGrid *grid, const QString &name, TOxalDataSet *data);

// A grid of a collection window, named for its layouts and tests.
TOxalGrid *Vell_CollGrid(QWidget *parent, const QString &name);

class TOxalGridTableView;

// A number column's sum under the view and under each group: "#,###,##0.00"
// for money, "#,###,##0" otherwise, the group's with the column's caption
// ("[caption: ###,###,##0.00]"). Call the view's summariesChanged() after.
void Vell_CollGrid_SetNumFooter(TOxalGridTableView &view, int column, bool money);
