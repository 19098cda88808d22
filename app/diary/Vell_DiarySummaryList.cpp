/*
 * Turns View1 into a list of tasks grouped by handler, sorted by start and coloured by status. The
 * columns are arranged once, while the colours and handler names are worked out whenever a cell is
 * drawn, from TasksFT, the grid's focus and the scheduler's resources. Grouping, sorting and
 * counting refer to columns by position, so they are set after the columns have been moved.
 */
#include "Vell_Diary.h"

#include <Oxal_DataSet.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridSummary.h>
#include <Oxal_SchedulerResources.h>

#include <QApplication>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QColor UnfocusedSelection(0xC0, 0xC0, 0xC0); // 12632256, silver

const QString StatusField = u"ENCALC_DISPSTATUS"_s;
const QString StartField = u"DI_START"_s;
const QString HandlerField = u"EN_USER"_s;

// Reuses the view's column for the field, so building twice makes no duplicates. A new one is
// named after the field, such as View1DI_START.
TOxalGridColumn *summaryColumn(TOxalGridDBTableView *view, const QString &field)
{
    if (TOxalGridColumn *column = view->columnByFieldName(field))
        return column;
    TOxalGridColumn *column = view->createColumn(u"View1"_s + field);
    column->fieldName = field;
    return column;
}

} // namespace

// A "+" gives blue, a "-" red and anything else black. Selected with focus, the status colour
// becomes the background under white text; without focus it stays on the text, over silver. An
// unselected row returns an invalid background, which tells the caller to leave the cell's own.
TDiarySummaryColours TNewDiaryF::SummaryColours(const QString &status, bool selected, bool focused)
{
    const QColor text = status == u"+"_s ? QColor(Qt::blue) : status == u"-"_s ? QColor(Qt::red) : QColor(Qt::black);
    if (!selected)
        return {text, {}};
    if (!focused)
        return {text, UnfocusedSelection};
    return {QColor(Qt::white), text};
}

// The summary beside the calendar: the tasks of each handler in time order,
// marked by their status; every other column of the table stays in the
// column chooser.
void TNewDiaryF::buildSummaryColumns()
{
    const std::pair<QString, QString> shown[] = {{StatusField, u"Κατ."_s},
                                                 {StartField, u"Ημέρα-Ώρα"_s},
                                                 {u"DI_SUBJECT"_s, u"Περιγραφή"_s},
                                                 {u"EN_MEMO"_s, u"Παρατηρήσεις"_s}};
    for (int i = 0; i < View1->columnCount(); ++i)
        View1->column(i)->visible = false;
    int place = 0;
    for (const auto &[field, caption] : shown) {
        TOxalGridColumn *column = summaryColumn(View1, field);
        column->caption = caption;
        column->visible = true;
        column->editing = false;
        column->onCustomDrawCell = [this](const TOxalGridColumn &, TOxalGridCellDraw &cell) {
            // The focus may sit on a child of the grid, so its descendants count as well.
            const bool focused = SummaryGrid->hasFocus() || SummaryGrid->isAncestorOf(QApplication::focusWidget());
            const TDiarySummaryColours colours =
                SummaryColours(TasksFT->stringAt(cell.row, TasksFT->fieldIndex(StatusField)), cell.selected, focused);
            cell.textColor = colours.text;
            if (colours.background.isValid())
                cell.background = colours.background;
            // Only the colours are set here; nothing is painted.
            return false;
        };
        // The index is looked up afresh because each move shifts the columns after it.
        View1->moveColumn(View1->indexOfColumn(column), place++);
    }
    TOxalGridColumn *handler = summaryColumn(View1, HandlerField);
    handler->caption = u"Χειριστής"_s;
    handler->visible = false;
    handler->sortByDisplayText = false;
    // A handler who is not among the scheduler's resources gets an empty caption.
    handler->onGetDisplayText = [this](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
        const int index = Resources->indexOf(value.toInt());
        text = index >= 0 ? Resources->items().at(index).name : QString();
    };
    View1->columnsChanged();
    // Clears an earlier grouping first, so that a second build does not nest one handler level
    // inside another.
    View1->removeAllGrouping();
    View1->groupBy(View1->indexOfColumn(handler));
    View1->setSorting({{View1->indexOfColumn(summaryColumn(View1, StartField)), Qt::AscendingOrder}});
    TOxalGridSummaryItem count;
    count.column = View1->indexOfColumn(summaryColumn(View1, StartField));
    count.kind = TOxalGridSummaryKind::Count;
    count.position = TOxalGridSummaryPosition::Group;
    count.format = u"Τεμ: ###"_s;
    View1->defaultGroupSummaryItems() = {count};
    View1->summariesChanged();
}
