#include "Oxal_GridModel.h"

#include "Oxal_GridColumn.h"
#include "Oxal_GridEditItem.h"
#include "Oxal_GridHeader.h"
#include "Oxal_GridStyle.h"
#include "Oxal_GridTableView.h"

#include <QBrush>

namespace {

QVariant roleOfStyle(const TOxalGridStyle *style, int role)
{
    if (!style)
        return QVariant();
    if (role == Qt::BackgroundRole && style->background)
        return QBrush(*style->background);
    if (role == Qt::ForegroundRole && style->textColor)
        return QBrush(*style->textColor);
    if (role == Qt::FontRole && style->font)
        return *style->font;
    return QVariant();
}

bool isStyleRole(int role)
{
    return role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole;
}

} // namespace

TOxalGridModel::TOxalGridModel(TOxalGridTableView &view) : QAbstractTableModel(&view), m_view(view) {}

void TOxalGridModel::attachSource(QAbstractItemModel *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, &TOxalGridModel::sourceRowsAboutToBeInserted);
        connect(source, &QAbstractItemModel::rowsInserted, this, &TOxalGridModel::sourceRowsInserted);
        connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, &TOxalGridModel::sourceRowsAboutToBeRemoved);
        connect(source, &QAbstractItemModel::rowsRemoved, this, &TOxalGridModel::sourceRowsRemoved);
        connect(source, &QAbstractItemModel::dataChanged, this, &TOxalGridModel::sourceDataChanged);
        connect(source, &QAbstractItemModel::modelReset, this, &TOxalGridModel::rebuild);
        connect(source, &QAbstractItemModel::layoutChanged, this, &TOxalGridModel::rebuild);
    }
    rebuild();
}

// The view on its way out lets go of its rows without rebuilding or showing
// them again: their display hooks may belong to a window already half gone.
void TOxalGridModel::detachSource()
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = nullptr;
}

void TOxalGridModel::readColumns()
{
    beginResetModel();
    m_columns = m_view.sectionColumns();
    endResetModel();
}

int TOxalGridModel::viewColumn(int modelColumn) const
{
    return modelColumn >= 0 && modelColumn < m_columns.size() ? m_columns[modelColumn] : -1;
}

int TOxalGridModel::modelColumn(int viewColumn) const
{
    return int(m_columns.indexOf(viewColumn));
}

void TOxalGridModel::rebuild()
{
    if (isLocked()) {
        m_dirty = true;
        return;
    }
    // The rows go and come back rather than the whole model resetting: the
    // columns and their header stay as they are.
    m_rebuilding = true;
    const int before = rowCount();
    if (before > 0)
        beginRemoveRows(QModelIndex(), 0, before - 1);
    m_withdrawn = true;
    if (before > 0)
        endRemoveRows();
    m_view.dataController().rebuild();
    m_withdrawn = false;
    const int after = rowCount();
    m_withdrawn = true;
    if (after > 0)
        beginInsertRows(QModelIndex(), 0, after - 1);
    m_withdrawn = false;
    if (after > 0)
        endInsertRows();
    m_rebuilding = false;
    emit summariesChanged();
}

void TOxalGridModel::lock()
{
    ++m_locks;
}

void TOxalGridModel::unlock()
{
    if (m_locks == 0 || --m_locks > 0)
        return;
    if (m_dirty) {
        m_dirty = false;
        rebuild();
    }
}

void TOxalGridModel::refreshColumns(const QList<int> &viewColumns)
{
    const int rows = rowCount();
    emit summariesChanged();
    for (int viewColumn : viewColumns) {
        const int column = modelColumn(viewColumn);
        if (column >= 0 && rows > 0)
            emit dataChanged(index(0, column), index(rows - 1, column));
    }
}

bool TOxalGridModel::deferred()
{
    if (isLocked())
        m_dirty = true;
    return isLocked();
}

// Without drawn columns the model shows no rows: the views hear of the rows
// once, with the columns, instead of measuring them for nothing first.
bool TOxalGridModel::showsRows() const
{
    return m_source && !m_columns.isEmpty();
}

void TOxalGridModel::sourceRowsAboutToBeInserted(const QModelIndex &, int first, int last)
{
    if (deferred() || !m_view.dataController().isIdentity())
        return;
    m_inSourceChange = true;
    m_announced = showsRows();
    if (m_announced)
        beginInsertRows(QModelIndex(), first, last);
}

void TOxalGridModel::sourceRowsInserted(const QModelIndex &, int first, int last)
{
    if (m_inSourceChange) {
        m_inSourceChange = false;
        m_view.dataController().sourceRowsInserted(first, last - first + 1);
        if (m_announced)
            endInsertRows();
        emit summariesChanged();
    } else if (!deferred()) {
        rebuild();
    }
}

void TOxalGridModel::sourceRowsAboutToBeRemoved(const QModelIndex &, int first, int last)
{
    if (deferred() || !m_view.dataController().isIdentity())
        return;
    m_inSourceChange = true;
    m_announced = showsRows();
    if (m_announced)
        beginRemoveRows(QModelIndex(), first, last);
}

void TOxalGridModel::sourceRowsRemoved(const QModelIndex &, int first, int last)
{
    if (m_inSourceChange) {
        m_inSourceChange = false;
        m_view.dataController().sourceRowsRemoved(first, last - first + 1);
        if (m_announced)
            endRemoveRows();
        emit summariesChanged();
    } else if (!deferred()) {
        rebuild();
    }
}

void TOxalGridModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (deferred() || m_columns.isEmpty())
        return;
    TOxalGridDataController &controller = m_view.dataController();
    for (int source = topLeft.row(); source <= bottomRight.row(); ++source)
        if (!controller.sourceRowChanged(source)) {
            m_view.rebuildKeepingFocus(); // a changed value moves or hides its row
            return;
        }
    const int last = int(m_columns.size()) - 1;
    if (controller.isIdentity())
        emit dataChanged(index(topLeft.row(), 0), index(bottomRight.row(), last));
    else if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, last)); // group rows show sums too
    emit summariesChanged();
}

int TOxalGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !showsRows() || m_withdrawn)
        return 0;
    const TOxalGridDataController &controller = m_view.dataController();
    return controller.grouping().isActive() ? controller.grouping().shownCount() : controller.rowCount();
}

bool TOxalGridModel::grouped() const
{
    return m_view.dataController().grouping().isActive();
}

TOxalGridGrouping::RowKind TOxalGridModel::rowKind(int modelRow) const
{
    return grouped() ? m_view.dataController().grouping().kindOf(modelRow) : TOxalGridGrouping::DataRow;
}

int TOxalGridModel::dataRow(int modelRow) const
{
    if (modelRow < 0 || modelRow >= rowCount())
        return -1;
    if (!grouped())
        return modelRow;
    const TOxalGridGrouping &grouping = m_view.dataController().grouping();
    return grouping.kindOf(modelRow) == TOxalGridGrouping::DataRow ? grouping.indexOf(modelRow) : -1;
}

int TOxalGridModel::groupOf(int modelRow) const
{
    if (!grouped() || modelRow < 0 || modelRow >= rowCount())
        return -1;
    const TOxalGridGrouping &grouping = m_view.dataController().grouping();
    return grouping.kindOf(modelRow) == TOxalGridGrouping::DataRow ? -1 : grouping.indexOf(modelRow);
}

int TOxalGridModel::modelRowOfData(int row) const
{
    if (!grouped())
        return row >= 0 && row < rowCount() ? row : -1;
    return m_view.dataController().grouping().shownRowOfData(row);
}

int TOxalGridModel::modelRowOfGroup(int group) const
{
    return grouped() ? m_view.dataController().grouping().shownRowOfGroup(group) : -1;
}

// One group opens or closes as inserted or removed rows under its group row,
// so that the focus and the selection elsewhere stay where they are.
void TOxalGridModel::setGroupExpanded(int group, bool expanded)
{
    TOxalGridGrouping &grouping = m_view.dataController().grouping();
    const int at = modelRowOfGroup(group);
    if (!showsRows()) {
        grouping.setExpanded(group, expanded);
        grouping.layout(m_view.dataController().rowCount());
        return;
    }
    if (at < 0 || grouping.group(group).expanded == expanded) {
        grouping.setExpanded(group, expanded);
        return;
    }
    const int before = grouping.shownCount();
    TOxalGridGrouping after = grouping;
    after.setExpanded(group, expanded);
    after.layout(m_view.dataController().rowCount());
    const int change = after.shownCount() - before;
    if (change > 0)
        beginInsertRows(QModelIndex(), at + 1, at + change);
    else if (change < 0)
        beginRemoveRows(QModelIndex(), at + 1, at - change);
    grouping = std::move(after);
    if (change > 0)
        endInsertRows();
    else if (change < 0)
        endRemoveRows();
}

void TOxalGridModel::setAllExpanded(bool expanded)
{
    m_view.dataController().grouping().setAllExpanded(expanded);
    relayout();
}

void TOxalGridModel::relayout()
{
    beginResetModel();
    m_view.dataController().grouping().layout(m_view.dataController().rowCount());
    endResetModel();
}

int TOxalGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

const TOxalGridStyle *TOxalGridModel::rowStyle(int row) const
{
    const TOxalGridStyleSheet *sheet = m_view.viewStyleSheet();
    return sheet ? (row % 2 ? sheet->contentOdd : sheet->contentEven) : nullptr;
}

QVariant TOxalGridModel::styleRole(int row, int viewColumn, int role) const
{
    QVariant own = roleOfStyle(m_view.column(viewColumn)->contentStyle, role);
    return own.isValid() ? own : roleOfStyle(rowStyle(row), role);
}

QVariant TOxalGridModel::data(const QModelIndex &index, int role) const
{
    const int column = viewColumn(index.column());
    if (!index.isValid() || column < 0 || index.row() >= rowCount())
        return QVariant();
    const int row = dataRow(index.row());
    if (row < 0)
        return groupData(index.row(), column, role);
    const TOxalGridEditItem *item = m_view.column(column)->itemForRow(row);
    switch (role) {
    case Qt::DisplayRole:
        return m_view.displayText(row, column);
    case Qt::EditRole:
        return m_view.value(row, column);
    case Qt::CheckStateRole:
        return item && item->kind() == TOxalGridEditItem::CheckBox ? QVariant(item->checkState(m_view.value(row, column)))
                                                                    : QVariant();
    case Qt::DecorationRole:
        if (item && item->kind() == TOxalGridEditItem::ImageCombo) {
            const int entry = item->entryOf(m_view.value(row, column));
            const QIcon image = entry < 0 ? QIcon() : item->image(item->entries()[entry].imageIndex);
            return image.isNull() ? QVariant() : QVariant(image);
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        return item ? QVariant(item->alignment()) : QVariant();
    case Qt::ToolTipRole: {
        const QString hint = m_view.cellHintsEnabled() ? m_view.cellHint(row, column)
                                                       : m_view.pictureDescription(row, column, m_view.value(row, column));
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    default:
        return isStyleRole(role) ? styleRole(row, column, role) : QVariant();
    }
}

QVariant TOxalGridModel::groupData(int modelRow, int viewColumn, int role) const
{
    const int group = groupOf(modelRow);
    const bool footer = rowKind(modelRow) == TOxalGridGrouping::GroupFooterRow;
    const TOxalGridStyleSheet *sheet = m_view.viewStyleSheet();
    switch (role) {
    case Qt::DisplayRole:
        return footer ? m_view.groupFooterText(group, viewColumn) : m_view.groupRowText(group);
    case Qt::TextAlignmentRole:
        return footer ? QVariant(m_view.column(viewColumn)->footerAlignment) : QVariant();
    default:
        if (!isStyleRole(role))
            return QVariant();
        if (footer) {
            QVariant own = roleOfStyle(m_view.column(viewColumn)->footerStyle, role);
            return own.isValid() ? own : roleOfStyle(sheet ? sheet->footer : nullptr, role);
        }
        return roleOfStyle(sheet ? sheet->group : nullptr, role);
    }
}

QVariant TOxalGridModel::headerStyleRole(int viewColumn, int role) const
{
    QVariant own = roleOfStyle(m_view.column(viewColumn)->headerStyle, role);
    if (own.isValid())
        return own;
    const TOxalGridStyleSheet *sheet = m_view.viewStyleSheet();
    return sheet ? roleOfStyle(sheet->header, role) : QVariant();
}

QVariant TOxalGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    const int column = viewColumn(section);
    if (column < 0)
        return QVariant();
    const TOxalGridColumn &c = *m_view.column(column);
    switch (role) {
    case Qt::DisplayRole:
        return c.caption.isEmpty() ? c.fieldName : c.caption;
    case Qt::ToolTipRole:
        if (!c.headerHint.isEmpty())
            return c.headerHint;
        return m_view.isCompactColumn(column) ? headerData(section, orientation, Qt::DisplayRole) : QVariant();
    case Oxal_GridCompactHeadingRole:
        return m_view.isCompactColumn(column);
    case Qt::TextAlignmentRole:
        return QVariant(c.headerAlignment);
    default:
        return isStyleRole(role) ? headerStyleRole(column, role) : QVariant();
    }
}

Qt::ItemFlags TOxalGridModel::flags(const QModelIndex &index) const
{
    const int column = viewColumn(index.column());
    if (!index.isValid() || column < 0)
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    const int row = dataRow(index.row());
    if (row < 0)
        return rowKind(index.row()) == TOxalGridGrouping::GroupRow ? result | Qt::ItemIsSelectable : result;
    if (m_view.column(column)->focusing)
        result |= Qt::ItemIsSelectable;
    if (m_view.canEdit(row, column))
        result |= Qt::ItemIsEditable;
    return result;
}

bool TOxalGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int column = viewColumn(index.column());
    if (role != Qt::EditRole || column < 0 || !(flags(index) & Qt::ItemIsEditable))
        return false;
    return m_view.setValue(dataRow(index.row()), column, value);
}
