#include "Oxal_GridGroupByBox.h"

#include "Oxal_GridColumn.h"
#include "Oxal_GridDrag.h"
#include "Oxal_GridTableView.h"
#include "Oxal_GridTexts.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

namespace {

const QString columnMime = QStringLiteral("application/x-tavrion-grid-column");
constexpr int margin = 6;
constexpr int step = 12; // each level a little further right

} // namespace

TOxalGridGroupByBox::TOxalGridGroupByBox(TOxalGridTableView &view) : QWidget(&view), m_view(view)
{
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QMimeData *TOxalGridGroupByBox::columnDrag(const TOxalGridTableView &view, int column)
{
    return Oxal_GridDragData(columnMime, &view, column);
}

int TOxalGridGroupByBox::draggedColumn(const TOxalGridTableView &view, const QMimeData *data)
{
    const int column = Oxal_GridDraggedIndex(data, columnMime, &view);
    return column < view.columnCount() ? column : -1;
}

QString TOxalGridGroupByBox::captionOf(int column) const
{
    const TOxalGridColumn *c = m_view.column(column);
    return c->caption.isEmpty() ? c->fieldName : c->caption;
}

QSize TOxalGridGroupByBox::sizeHint() const
{
    const int line = fontMetrics().height() + 8;
    return QSize(200, margin * 2 + line + step * qMax(0, int(m_view.groupedColumns().size()) - 1));
}

QRect TOxalGridGroupByBox::itemRect(int position) const
{
    const QList<int> columns = m_view.groupedColumns();
    int left = margin;
    for (int i = 0; i < position && i < columns.size(); ++i)
        left += fontMetrics().horizontalAdvance(captionOf(columns[i])) + 16 + 4;
    const int width = position < columns.size() ? fontMetrics().horizontalAdvance(captionOf(columns[position])) + 16 : 0;
    return QRect(left, margin + position * step, width, fontMetrics().height() + 8);
}

int TOxalGridGroupByBox::positionAt(const QPoint &point) const
{
    const int count = int(m_view.groupedColumns().size());
    for (int i = 0; i < count; ++i)
        if (point.x() < itemRect(i).center().x())
            return i;
    return count;
}

void TOxalGridGroupByBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().dark());
    const QList<int> columns = m_view.groupedColumns();
    if (columns.isEmpty()) {
        painter.setPen(palette().brightText().color());
        painter.drawText(rect().adjusted(margin, 0, -margin, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         Oxal_GridText(TOxalGridText::GroupByBoxHint));
        return;
    }
    for (int i = 0; i < columns.size(); ++i) {
        const QRect item = itemRect(i);
        painter.fillRect(item, palette().button());
        painter.setPen(palette().buttonText().color());
        painter.drawRect(item.adjusted(0, 0, -1, -1));
        painter.drawText(item, Qt::AlignCenter, captionOf(columns[i]));
    }
}

void TOxalGridGroupByBox::mousePressEvent(QMouseEvent *event)
{
    m_pressed = -1;
    m_pressAt = event->position().toPoint();
    const int count = int(m_view.groupedColumns().size());
    for (int i = 0; i < count; ++i)
        if (itemRect(i).contains(m_pressAt))
            m_pressed = i;
}

void TOxalGridGroupByBox::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed < 0 || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    const int column = m_view.groupedColumns().value(m_pressed, -1);
    m_pressed = -1;
    if (column < 0)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(columnDrag(m_view, column));
    drag->exec(Qt::MoveAction);
}

void TOxalGridGroupByBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (draggedColumn(m_view, event->mimeData()) >= 0)
        event->acceptProposedAction();
}

void TOxalGridGroupByBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (draggedColumn(m_view, event->mimeData()) >= 0)
        event->acceptProposedAction();
}

void TOxalGridGroupByBox::dropEvent(QDropEvent *event)
{
    const int column = draggedColumn(m_view, event->mimeData());
    if (column < 0)
        return;
    event->acceptProposedAction();
    int position = positionAt(event->position().toPoint());
    const int now = int(m_view.groupedColumns().indexOf(column));
    if (now >= 0 && now < position)
        --position; // it leaves its old place first
    m_view.groupBy(column, position);
    updateGeometry();
}
