/*
 * Translates the view's model indexes into displayed columns and rows and passes painting, editor
 * creation, filling, reading and placing on to the grid. The view calls createEditor,
 * setEditorData and updateEditorGeometry when an edit starts and setModelData on commit. The event
 * filter turns Enter into a commit followed by a move to the next cell.
 */
#include "OxalCellEditDelegate.h"

#include "OxalCellEditGrid.h"
#include "OxalCrGridCellPainter.h"

#include <QHeaderView>
#include <QKeyEvent>

TOxalCellEditDelegate::TOxalCellEditDelegate(TOxalCellEditGrid *grid)
    : QStyledItemDelegate(grid), m_grid(grid)
{
}

int TOxalCellEditDelegate::DisplayedCol(const QModelIndex &index) const
{
    // Moving a header section changes its visual index but not the model's column, so a column
    // dragged from 2 to 1 is reported as 1.
    return m_grid->horizontalHeader()->visualIndex(index.column());
}

int TOxalCellEditDelegate::DisplayedRow(const QModelIndex &index) const
{
    return m_grid->verticalHeader()->visualIndex(index.row());
}

void TOxalCellEditDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    int state = 0;
    if (option.state & QStyle::State_HasFocus)
        state |= gdFocused;
    if (option.state & QStyle::State_Selected)
        state |= gdSelected;
    m_grid->PaintCell(painter, option.rect, DisplayedCol(index), DisplayedRow(index), state);
}

QWidget *TOxalCellEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                             const QModelIndex &index) const
{
    // A null result tells the view that this cell has no editor.
    return m_grid->OpenCellEditor(parent, DisplayedCol(index), DisplayedRow(index));
}

void TOxalCellEditDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    m_grid->FillCellEditor(editor, DisplayedCol(index), DisplayedRow(index));
}

void TOxalCellEditDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    m_grid->ReadCellEditor(editor, DisplayedCol(index), DisplayedRow(index));
}

void TOxalCellEditDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                 const QModelIndex &) const
{
    editor->setGeometry(m_grid->CellEditorRect(editor, option.rect));
}

// Enter moves on to the next cell as Tab does.
bool TOxalCellEditDelegate::eventFilter(QObject *editor, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *widget = qobject_cast<QWidget *>(editor);
        if (widget && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // Commit comes first, while the editor still holds its value; closing then lets the
            // view open the next cell.
            emit commitData(widget);
            emit closeEditor(widget, QAbstractItemDelegate::EditNextItem);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}
