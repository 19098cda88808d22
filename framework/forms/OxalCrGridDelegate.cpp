/*
 * Sits between Qt's item view and the criteria grid. The view calls in with a model index;
 * painting and the making, filling and reading of an editor go on to m_grid after DisplayedCol and
 * DisplayedRow have turned the index into on-screen positions. The editor's geometry and the Enter
 * key are settled here.
 */
#include "OxalCrGridDelegate.h"

#include "OxalCrGrid.h"
#include "OxalCrGridCellPainter.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>

TOxalCrGridDelegate::TOxalCrGridDelegate(TOxalCrGrid *grid)
    : QStyledItemDelegate(grid), m_grid(grid)
{
}

int TOxalCrGridDelegate::DisplayedCol(const QModelIndex &index) const
{
    // The index carries the logical column, which stays put when the user drags columns; with
    // logical column 2 dragged to the front this returns 0.
    return m_grid->horizontalHeader()->visualIndex(index.column());
}

int TOxalCrGridDelegate::DisplayedRow(const QModelIndex &index) const
{
    return m_grid->verticalHeader()->visualIndex(index.row());
}

void TOxalCrGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    int state = 0;
    if (option.state & QStyle::State_HasFocus)
        state |= gdFocused;
    if (option.state & QStyle::State_Selected)
        state |= gdSelected;
    m_grid->PaintCell(painter, option.rect, DisplayedCol(index), DisplayedRow(index), state);
}

QWidget *TOxalCrGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                           const QModelIndex &index) const
{
    return m_grid->CreateCellEditor(parent, DisplayedCol(index), DisplayedRow(index));
}

void TOxalCrGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    m_grid->FillCellEditor(editor, DisplayedCol(index), DisplayedRow(index));
}

void TOxalCrGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    m_grid->ReadCellEditor(editor, DisplayedCol(index), DisplayedRow(index));
}

// The check box sits 4 pixels into its cell; the value editors fill theirs.
void TOxalCrGridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                               const QModelIndex &) const
{
    if (qobject_cast<QCheckBox *>(editor))
        editor->setGeometry(option.rect.adjusted(4, 0, 0, 0));
    else
        editor->setGeometry(option.rect);
}

// Enter moves on to the next cell as Tab does.
bool TOxalCrGridDelegate::eventFilter(QObject *editor, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *widget = qobject_cast<QWidget *>(editor);
        if (widget && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // The commit has to come first, while the view still has the editor to read; closing
            // with EditNextItem then opens the next cell. Returning true keeps the base class from
            // handling Enter its own way, without the move.
            emit commitData(widget);
            emit closeEditor(widget, QAbstractItemDelegate::EditNextItem);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}
