#include "Oxal_GridHeader.h"

#include "Oxal_GridColumn.h"
#include "Oxal_GridCustomization.h"
#include "Oxal_GridGroupByBox.h"
#include "Oxal_GridModel.h"
#include "Oxal_GridTableView.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionHeader>

namespace {

constexpr int filterButtonWidth = 14;

QRect buttonInSection(const QRect &section)
{
    return QRect(section.right() - filterButtonWidth, section.top() + 2, filterButtonWidth - 2, section.height() - 4);
}

} // namespace

TOxalGridHeader::TOxalGridHeader(TOxalGridTableView &view) : QHeaderView(Qt::Horizontal), m_view(view)
{
    setAcceptDrops(true);
}

QRect TOxalGridHeader::filterButtonRect(int section) const
{
    const int column = m_view.gridModel()->viewColumn(section);
    if (column < 0 || !m_view.column(column)->filtering || sectionSize(section) < 2 * filterButtonWidth)
        return QRect();
    return buttonInSection(QRect(sectionViewportPosition(section), 0, sectionSize(section), height()));
}

QFont Oxal_GridHeadingFont(const QHeaderView &header, int section)
{
    const QVariant font =
        header.model() ? header.model()->headerData(section, header.orientation(), Qt::FontRole) : QVariant();
    return font.isValid() ? font.value<QFont>().resolve(header.font()) : header.font();
}

// An indicator column's heading is cut to the column with an ellipsis,
// measured in the font it is drawn in (often the header style's bold one).
void TOxalGridHeader::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (!model() || !model()->headerData(logicalIndex, orientation(), Oxal_GridCompactHeadingRole).toBool())
        return;
    const QFontMetrics metrics(Oxal_GridHeadingFont(*this, logicalIndex));
    const int room = sectionSize(logicalIndex) - 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, option, this);
    option->text = metrics.elidedText(option->text, Qt::ElideRight, std::max(room, 0));
}

void TOxalGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    const int column = m_view.gridModel()->viewColumn(logicalIndex);
    if (filterButtonRect(logicalIndex).isEmpty())
        return;
    const QRect button = buttonInSection(rect);
    const QPoint tip(button.center().x(), button.center().y() + 2);
    const QPolygon arrow({tip + QPoint(-4, -4), tip + QPoint(4, -4), tip});
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool filtering = m_view.dataController().filter().filtersColumn(column);
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->setBrush(filtering ? palette().color(QPalette::Highlight) : Qt::NoBrush);
    painter->drawPolygon(arrow);
    painter->restore();
}

// A press on a filter button opens the drop-down instead of sorting.
void TOxalGridHeader::mousePressEvent(QMouseEvent *event)
{
    m_pressAt = event->position().toPoint();
    const int section = logicalIndexAt(m_pressAt);
    if (event->button() == Qt::LeftButton && section >= 0 && filterButtonRect(section).contains(m_pressAt)) {
        m_pressed = -1;
        m_view.showFilterDropDown(m_view.gridModel()->viewColumn(section));
        event->accept();
        return;
    }
    m_pressed = cursor().shape() == Qt::SplitHCursor ? -1 : logicalIndexAt(m_pressAt);
    QHeaderView::mousePressEvent(event);
}

// Only an upright drag leaves the header: sideways the mouse sizes sections.
void TOxalGridHeader::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint moved = event->position().toPoint() - m_pressAt;
    if (m_pressed < 0 || !(event->buttons() & Qt::LeftButton) || qAbs(moved.y()) < QApplication::startDragDistance() || qAbs(moved.y()) < qAbs(moved.x())) {
        QHeaderView::mouseMoveEvent(event);
        return;
    }
    const int column = m_view.gridModel()->viewColumn(m_pressed);
    m_pressed = -1;
    if (column < 0)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(TOxalGridGroupByBox::columnDrag(m_view, column));
    drag->exec(Qt::MoveAction);
}

bool TOxalGridHeader::takes(const QMimeData *data) const
{
    const int column = TOxalGridGroupByBox::draggedColumn(m_view, data);
    return TOxalGridCustomization::draggedBand(m_view, data) >= 0
           || (column >= 0 && (m_view.column(column)->groupIndex >= 0 || !m_view.column(column)->visible));
}

void TOxalGridHeader::dragEnterEvent(QDragEnterEvent *event)
{
    if (takes(event->mimeData()))
        event->acceptProposedAction();
}

void TOxalGridHeader::dragMoveEvent(QDragMoveEvent *event)
{
    if (takes(event->mimeData()))
        event->acceptProposedAction();
}

// A grouping column stops grouping, a hidden one shows again; either takes
// the place where it fell.
void TOxalGridHeader::dropEvent(QDropEvent *event)
{
    if (!takes(event->mimeData()))
        return;
    event->acceptProposedAction();
    const int band = TOxalGridCustomization::draggedBand(m_view, event->mimeData());
    if (band >= 0) {
        TOxalGridCustomization::showBand(m_view, band);
        return;
    }
    const int column = TOxalGridGroupByBox::draggedColumn(m_view, event->mimeData());
    const int section = logicalIndexAt(event->position().toPoint());
    const int before = section < 0 ? -1 : m_view.gridModel()->viewColumn(section);
    if (m_view.column(column)->groupIndex >= 0)
        m_view.ungroup(column);
    else
        TOxalGridCustomization::showColumn(m_view, column);
    if (before >= 0 && before != column)
        m_view.moveColumn(column, before > column ? before - 1 : before);
    m_view.groupByBox()->updateGeometry();
    if (auto *chooser = qobject_cast<TOxalGridCustomization *>(m_view.customization()))
        chooser->refresh();
}
