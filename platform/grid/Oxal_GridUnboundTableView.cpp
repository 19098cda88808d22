/*
 * Feeds the table view from a rows model it owns, in place of an outside data source. The source
 * overrides and the public cell methods share one path: the column's current position is turned
 * into a fixed storage column, then the rows model is read or written.
 */
#include "Oxal_GridUnboundTableView.h"

#include "Oxal_GridRowsModel.h"

#include <algorithm>

TOxalGridUnboundTableView::TOxalGridUnboundTableView(QWidget *parent)
    : TOxalGridTableView(parent), m_rows(new TOxalGridRowsModel(this))
{
    attachSource(m_rows);
}

TOxalGridUnboundTableView::~TOxalGridUnboundTableView()
{
    // Detached here, while the rows model still exists: as a child object it is deleted only
    // later, by the QObject destructor.
    detachSource();
}

// Gives a column the next free storage place when first asked for, and finds it again by its
// pointer. If A took 0 and B took 1, moving B to the front makes position 0 return 1, so B keeps
// its cells. Reading a cell can add an entry too, hence the mutable list.
int TOxalGridUnboundTableView::storageOf(int column) const
{
    if (column < 0 || column >= columnCount())
        return -1;
    const TOxalGridColumn *wanted = this->column(column);
    auto found = std::find(m_storage.begin(), m_storage.end(), wanted);
    if (found != m_storage.end())
        return int(found - m_storage.begin());
    m_storage.push_back(wanted);
    return int(m_storage.size()) - 1;
}

void TOxalGridUnboundTableView::setRecordCount(int count)
{
    m_rows->setRecordCount(count);
}

int TOxalGridUnboundTableView::recordCount() const
{
    return m_rows->rowCount();
}

QVariant TOxalGridUnboundTableView::cellValue(int sourceRow, int column) const
{
    return m_rows->cell(sourceRow, storageOf(column));
}

bool TOxalGridUnboundTableView::setCellValue(int sourceRow, int column, const QVariant &value)
{
    const int storage = storageOf(column);
    // A column out of range gives -1 and is refused before the rows are touched.
    return storage >= 0 && m_rows->setCell(sourceRow, storage, value);
}

int TOxalGridUnboundTableView::sourceRowCount() const
{
    return m_rows ? m_rows->rowCount() : 0;
}

QVariant TOxalGridUnboundTableView::sourceValue(int sourceRow, int column) const
{
    return cellValue(sourceRow, column);
}

bool TOxalGridUnboundTableView::sourceEditable(int column) const
{
    return column >= 0 && column < columnCount();
}

bool TOxalGridUnboundTableView::writeSourceValue(int sourceRow, int column, const QVariant &value)
{
    return setCellValue(sourceRow, column, value);
}

bool TOxalGridUnboundTableView::insertRecord(bool append)
{
    const int focused = dataController().sourceRow(focusedRow());
    // Without a focused record the new one goes to the end, as when appending.
    const int row = append || focused < 0 ? recordCount() : focused;
    m_rows->insertRecord(row);
    // The view's row is looked up after the insertion, since the controller's order need not be
    // that of the source.
    setFocusedRow(dataController().rowOfSource(row));
    return true;
}

bool TOxalGridUnboundTableView::deleteRecord(int sourceRow)
{
    m_rows->removeRecord(sourceRow);
    return true;
}

bool TOxalGridUnboundTableView::dataAction(int button)
{
    Q_UNUSED(button)
    return false; // rows of its own have no edit state or bookmarks to keep
}
