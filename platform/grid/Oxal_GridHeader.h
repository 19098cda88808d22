#pragma once

#include <QHeaderView>

class QMimeData;
class TOxalGridTableView;

// Asked of a table view's header data: true for an indicator column, which
// the window keeps narrower than its heading on purpose (the heading is cut
// to the column and shown whole as the header's hint).
constexpr int Oxal_GridCompactHeadingRole = Qt::UserRole + 1;

// The font a heading is drawn in: the model's for the section (often the
// header style's bold one) over the header's own.
QFont Oxal_GridHeadingFont(const QHeaderView &header, int section);

// A table view's column header: a section dragged up or down leaves as a
// column for the group-by box or the column chooser; a grouping column or a
// chosen one dropped on it shows again where it fell. A filtering column's
// section carries the button of its filter drop-down, drawn full while the
// column filters the rows.
class TOxalGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TOxalGridHeader(TOxalGridTableView &view);

    // Where the section's filter button is; empty when its column does not filter.
    QRect filterButtonRect(int section) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool takes(const QMimeData *data) const;

    TOxalGridTableView &m_view;
    QPoint m_pressAt;
    int m_pressed = -1;
};
