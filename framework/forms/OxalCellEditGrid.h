#pragma once

#include <QPointer>
#include <QTableWidget>

class TOxalCellEditDelegate;

// What the criteria grid and the rights grid share: every cell is painted and
// edited by the grid itself through one delegate, in-cell editors mark
// themselves changed only while TrapChanges is on, and the press that opens a
// check-box editor also clicks it, so one click switches the value.
class TOxalCellEditGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit TOxalCellEditGrid(QWidget *AnOwner = nullptr);

    bool TrapChanges = false;

    // The editor now open, or none.
    QWidget *InplaceEditor() const { return m_editor; }
    bool EditorMode() const { return m_editor != nullptr; }

    // The delegate's part in painting and editing (displayed column and row).
    virtual void PaintCell(QPainter *canvas, const QRect &R, int ACol, int ARow, int State) = 0;
    virtual QWidget *CreateCellEditor(QWidget *viewport, int ACol, int ARow) = 0;
    virtual void FillCellEditor(QWidget *editor, int ACol, int ARow) = 0;
    virtual void ReadCellEditor(QWidget *editor, int ACol, int ARow) = 0;
    virtual QRect CellEditorRect(const QWidget *editor, const QRect &cellRect) const = 0;

    // Makes the cell's editor through CreateCellEditor and keeps it as the open one.
    QWidget *OpenCellEditor(QWidget *viewport, int ACol, int ARow);

protected:
    // Whether the editor is being opened by a mouse press.
    bool MousePressing() const { return m_mousePressing; }
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TOxalCellEditDelegate *m_delegate = nullptr;
    QPointer<QWidget> m_editor;
    QPersistentModelIndex m_pressedIndex;
    bool m_pressOpenedEditor = false;
    bool m_mousePressing = false;
};
