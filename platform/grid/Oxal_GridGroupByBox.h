#pragma once

#include <QWidget>

class QMimeData;
class TOxalGridTableView;

// The box above a table view into which column headers are dragged to group
// by them, and out of which they are dragged back into the header to stop.
// It lists the grouping columns in their order, each a little further right.
class TOxalGridGroupByBox : public QWidget
{
    Q_OBJECT

public:
    explicit TOxalGridGroupByBox(TOxalGridTableView &view);

    // The drag of a column of `view`: from a header into the box, or out of
    // the box back into the header.
    static QMimeData *columnDrag(const TOxalGridTableView &view, int column);
    static int draggedColumn(const TOxalGridTableView &view, const QMimeData *data); // -1: not ours

    QSize sizeHint() const override;
    QRect itemRect(int position) const; // of the grouping column at that position
    int positionAt(const QPoint &point) const; // where a drop there puts the column

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QString captionOf(int column) const;

    TOxalGridTableView &m_view;
    QPoint m_pressAt;
    int m_pressed = -1; // grouping position under the mouse press
};
