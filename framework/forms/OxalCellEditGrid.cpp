/*
 * Tracks the one open in-cell editor and makes a single mouse press enough to open it.
 * OpenCellEditor records the editor in m_editor and closeEditor forgets it; the press handler
 * compares m_editor before and after to learn whether that press opened it. The release handler
 * uses this to pass the click on to a check box.
 */
#include "OxalCellEditGrid.h"

#include "OxalCellEditDelegate.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QMouseEvent>

TOxalCellEditGrid::TOxalCellEditGrid(QWidget *AnOwner)
    : QTableWidget(AnOwner)
    , m_delegate(new TOxalCellEditDelegate(this))
{
    setItemDelegate(m_delegate);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    QFont gridFont(QStringLiteral("Tahoma"));
    gridFont.setPixelSize(11);
    setFont(gridFont);
}

QWidget *TOxalCellEditGrid::OpenCellEditor(QWidget *viewport, int ACol, int ARow)
{
    QWidget *editor = CreateCellEditor(viewport, ACol, ARow);
    if (!editor)
        return nullptr;
    if (editor->parentWidget() != viewport)
        editor->setParent(viewport);
    m_editor = editor;
    return editor;
}

void TOxalCellEditGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Cleared before the base call, which may open the next cell's editor and set m_editor again.
    if (editor == m_editor)
        m_editor = nullptr;
    QTableWidget::closeEditor(editor, hint);
}

void TOxalCellEditGrid::mousePressEvent(QMouseEvent *event)
{
    m_pressedIndex = indexAt(event->position().toPoint());
    const QWidget *before = m_editor;
    m_mousePressing = true;
    QTableWidget::mousePressEvent(event);
    // A press on the current cell opens its editor at once too, not after
    // the view's wait for a double click.
    if (!m_editor && m_pressedIndex.isValid() && m_pressedIndex == currentIndex()
        && editTriggers() != QAbstractItemView::NoEditTriggers && event->button() == Qt::LeftButton)
        edit(m_pressedIndex);
    m_mousePressing = false;
    m_pressOpenedEditor = m_editor && m_editor != before;
}

void TOxalCellEditGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableWidget::mouseReleaseEvent(event);
    const bool sameCell = m_pressedIndex.isValid() && indexAt(event->position().toPoint()) == m_pressedIndex;
    auto *box = qobject_cast<QCheckBox *>(m_editor.data());
    // The box did not exist at the press, so it gets a click here, but only if the button is
    // released over the same cell.
    if (m_pressOpenedEditor && sameCell && box && event->button() == Qt::LeftButton)
        box->click();
    m_pressOpenedEditor = false;
}
