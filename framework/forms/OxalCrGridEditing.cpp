/*
 * Handles editing inside the grid's cells and the keys that go with it. CreateCellEditor takes a
 * widget from OnEditorCreate and hooks its keys, FillCellEditor loads it through
 * OnEditorDataFromGrid, and ReadCellEditor passes it to OnEditorDataToGrid when the view commits.
 * Columns and rows come in as displayed ones, and Def_EditorCreate turns them back with InitialCol
 * and InitialRow before it looks for a criterion. m_filledEditor remembers which widget has had
 * its value.
 */
#include "OxalCrGrid.h"

#include "OxalCrCell.h"
#include "Oxal_StdCtrls.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaProperty>

// The view's editor life cycle: the grid's events make, fill and read the
// editor; Tab and Enter move to the next cell and wrap, from inside any
// editor as from the grid.

QWidget *TOxalCrGrid::CreateCellEditor(QWidget *viewport, int ACol, int ARow)
{
    QWidget *editor = nullptr;
    if (OnEditorCreate)
        OnEditorCreate(this, ACol, editor, ARow);
    if (!editor)
        return nullptr;
    // Some editors can be built under HiddenWinControl; the view places them in viewport
    // coordinates, so they have to be moved there.
    if (editor->parentWidget() != viewport)
        editor->setParent(viewport);
    WatchEditorKeys(editor);
    return editor;
}

// The check box sits 4 pixels into its cell; the value editors fill theirs.
QRect TOxalCrGrid::CellEditorRect(const QWidget *editor, const QRect &cellRect) const
{
    if (qobject_cast<const QCheckBox *>(editor))
        return cellRect.adjusted(4, 0, 0, 0);
    return cellRect;
}

void TOxalCrGrid::FillCellEditor(QWidget *editor, int ACol, int ARow)
{
    // The view fills again whenever the cell's data changes; the criterion's
    // value goes into an editor once, when it opens.
    if (m_filledEditor == editor)
        return;
    m_filledEditor = editor;
    bool assignText = false;
    if (OnEditorDataFromGrid)
        OnEditorDataFromGrid(this, ACol, ARow, editor, assignText);
    // Opened by key, the text is selected so that typing replaces it; opened by a mouse press, the
    // caret goes to the end with nothing selected.
    DefaultEditorSelect(editor, ACol, ARow, !MousePressing(), false, MousePressing());
}

void TOxalCrGrid::ReadCellEditor(QWidget *editor, int ACol, int ARow)
{
    bool assignText = true;
    if (OnEditorDataToGrid)
        OnEditorDataToGrid(this, ACol, ARow, editor, assignText);
    // A handler that has stored the value itself clears assignText; otherwise the editor's user
    // property goes into the cell as text.
    if (!assignText)
        return;
    const QMetaProperty user = editor->metaObject()->userProperty();
    if (TOxalCrCell *cell = Cell(ACol, ARow); cell && user.isValid())
        cell->setText(user.read(editor).toString());
}

void TOxalCrGrid::Def_EditorCreate(TOxalCrGrid *, int ACol, QWidget *&AEditor, int ARow)
{
    const int col = InitialCol(ACol);
    const int row = InitialRow(ARow);
    if (!CriterionInUse(CriterionOfInitialRow(row)))
        return;
    // Only column 0 and column 2 get an editor; for the rest AEditor stays as it came, null from
    // CreateCellEditor, and no editor opens.
    if (col == 0) {
        auto *box = new TOxalCheckBox(viewport());
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        box->setPalette(palette);
        box->setProperty("Tag", row);
        connect(box, &QCheckBox::clicked, this, [this, box] { CheckBoxClick(box); });
        AEditor = box;
    } else if (col == 2) {
        AEditor = CreateValueEditor(CritArr.at(CriterionOfInitialRow(row)));
    }
}

void TOxalCrGrid::CheckBoxClick(QObject *sender)
{
    auto *box = qobject_cast<QCheckBox *>(sender);
    if (!box)
        return;
    const int idx = CriterionOfInitialRow(box->property("Tag").toInt());
    if (!CriterionInUse(idx))
        return;
    // IsAct has to be set before the display pass, which reads it to pick the tags and can clear
    // it again: ticking a date criterion with both dates 0 leaves it off.
    CritArr[idx].IsAct = box->isChecked();
    Oxal_PrepDisp_ACritElem(idx);
    InvalidateRow(CritArr.at(idx).LookUpID);
}

QModelIndex TOxalCrGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const int lastRow = rowCount() - 1;
    const int lastCol = columnCount() - 1;
    if (current.isValid() && lastRow >= 0 && lastCol >= 0) {
        const int row = verticalHeader()->visualIndex(current.row());
        const int col = horizontalHeader()->visualIndex(current.column());
        // The corners are judged by displayed position: in a grid of 10 rows and 4 columns,
        // displayed row 9, column 3 goes on to row 0, column 0.
        if (cursorAction == MoveNext && row == lastRow && col == lastCol)
            return model()->index(InitialRow(0), InitialCol(0));
        if (cursorAction == MovePrevious && row == 0 && col == 0)
            return model()->index(InitialRow(lastRow), InitialCol(lastCol));
    }
    return QTableWidget::moveCursor(cursorAction, modifiers);
}

void TOxalCrGrid::MoveToNextCell(bool backwards)
{
    const QModelIndex next = moveCursor(backwards ? MovePrevious : MoveNext, Qt::NoModifier);
    if (next.isValid())
        setCurrentIndex(next);
}

void TOxalCrGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        MoveToNextCell(false);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

// Inner controls of the panel editors would take Tab for their own focus
// chain and Enter for themselves; the grid takes both.
void TOxalCrGrid::WatchEditorKeys(QWidget *editor)
{
    editor->installEventFilter(this);
    // Hooks the children that exist now, so the editor must be complete before this is called.
    for (QWidget *child : editor->findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool TOxalCrGrid::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *editor = InplaceEditor();
    if (event->type() != QEvent::KeyPress || !editor)
        return QTableWidget::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || (widget != editor && !editor->isAncestorOf(widget)))
        return QTableWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Shift counts as well as Backtab, so Shift+Enter goes back like Shift+Tab.
        const bool backwards = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        commitData(editor);
        closeEditor(editor, backwards ? QAbstractItemDelegate::EditPreviousItem : QAbstractItemDelegate::EditNextItem);
        return true;
    }
    // There is no commitData here, so ReadCellEditor is not called for the dropped edit.
    case Qt::Key_Escape:
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}
