// The base form's operations on a window's grid views.
#include "Oxal_FormF.h"

#include "Oxal_GridColumn.h"
#include "Oxal_GridEditItem.h"
#include "Oxal_GridModel.h"
#include "Oxal_GridTableView.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <functional>

namespace {

void gridViewsForFields(TOxalGridTableView *view, const QStringList &fields,
                      const std::function<void(TOxalGridColumn &)> &change)
{
    for (const QString &field : fields)
        if (TOxalGridColumn *column = view->columnByFieldName(field))
            change(*column);
    view->columnsChanged();
}

// The rows of the records the view shows; group rows and footers are not records.
QItemSelection gridViewsRecordRows(const TOxalGridTableView &view)
{
    QItemSelection rows;
    const TOxalGridModel &model = *view.gridModel();
    const int lastColumn = model.columnCount() - 1;
    for (int row = 0; row < model.rowCount() && lastColumn >= 0; ++row)
        if (model.dataRow(row) >= 0)
            rows.select(model.index(row, 0), model.index(row, lastColumn));
    return rows;
}

// Every record's row gets the selection command, the earlier selection gone
// unless the command flips it.
void gridViewsSelectRecords(TOxalGridTableView &view, QItemSelectionModel::SelectionFlags command)
{
    view.table()->selectionModel()->select(gridViewsRecordRows(view), command | QItemSelectionModel::Rows);
}

} // namespace

void TOxalFormF::FullCollapse_cxView(TOxalGridTableView *AView)
{
    AView->fullCollapse();
}

void TOxalFormF::FullExpand_cxView(TOxalGridTableView *AView)
{
    AView->fullExpand();
}

void TOxalFormF::DoFlat_cxView(TOxalGridTableView *AView)
{
    AView->removeAllGrouping();
}

void TOxalFormF::SetHidden_cxView_Fields(TOxalGridTableView *AView, const QStringList &NonWanted, bool BeHidden)
{
    gridViewsForFields(AView, NonWanted, [BeHidden](TOxalGridColumn &column) {
        column.visible = !BeHidden;
        column.visibleForCustomization = !BeHidden;
        column.hidden = BeHidden;
    });
}

void TOxalFormF::SetSemiHidden_cxView_Fields(TOxalGridTableView *AView, const QStringList &NonWanted, bool BeHidden)
{
    gridViewsForFields(AView, NonWanted, [BeHidden](TOxalGridColumn &column) {
        column.visible = !BeHidden;
        column.visibleForCustomization = true;
        column.hidden = false;
    });
}

void TOxalFormF::SetHidden_cxView_Field(TOxalGridTableView *AView, const QString &FldName)
{
    SetHidden_cxView_Fields(AView, {FldName}, true);
}

void TOxalFormF::SetReadOnly_cxView_Fields(TOxalGridTableView *AView, const QStringList &NonWanted)
{
    gridViewsForFields(AView, NonWanted, [](TOxalGridColumn &column) { column.editing = false; });
}

void TOxalFormF::SetColAttr_cxView_Field(TOxalGridTableView *AView, const QString &AFldName, const QString &ACaption,
                                         TOxalGridEditItem *AReposItem, int WWidth, bool IsLocked,
                                         const TOxalGridStyle *AStyle)
{
    gridViewsForFields(AView, {AFldName}, [&](TOxalGridColumn &column) {
        if (!ACaption.isEmpty())
            column.caption = ACaption;
        if (AReposItem)
            column.repositoryItem = AReposItem;
        if (WWidth != 0)
            column.width = column.bestFitMaxWidth = WWidth;
        column.userSizing = !IsLocked;
        if (AStyle)
            column.contentStyle = AStyle;
    });
}

void TOxalFormF::SetCaption_byFieldName(TOxalGridTableView *AView, const QStringList &FldNames,
                                        const QStringList &Headers)
{
    for (int i = 0; i < FldNames.size() && i < Headers.size(); ++i)
        if (TOxalGridColumn *column = AView->columnByFieldName(FldNames[i]))
            column->caption = Headers[i];
    AView->columnsChanged();
}

void TOxalFormF::SetColWidth_cxView_Field(TOxalGridTableView *AView, const QString &FldName, int WWidth, bool RelMode)
{
    gridViewsForFields(AView, {FldName}, [&](TOxalGridColumn &column) {
        column.width = RelMode ? column.width + WWidth : WWidth;
    });
}

void TOxalFormF::SelectAll_in_View(TOxalGridTableView *AView)
{
    gridViewsSelectRecords(*AView, QItemSelectionModel::ClearAndSelect);
}

void TOxalFormF::DeSelectAll_in_View(TOxalGridTableView *AView)
{
    AView->table()->selectionModel()->clearSelection();
}

void TOxalFormF::ReverseSelection_in_View(TOxalGridTableView *AView)
{
    AView->beginUpdate();
    gridViewsSelectRecords(*AView, QItemSelectionModel::Toggle);
    AView->endUpdate();
}
