/*
 * Draws a report template as sheets of bands and objects and turns mouse gestures into calls to
 * the host. rebuild() creates the items from the template, which they afterwards look up by index
 * through the host, so a change to its structure needs another rebuild() before the items are used
 * again. During a drag only the item's own size or position changes; the host hears of it on
 * release and is the one to update the template. Object items are children of their band item, so
 * their coordinates are relative to the band and they are deleted with it.
 */
#include "Oxal_ReportDesignScene.h"

#include "Oxal_ReportPainter.h"
#include "Oxal_ReportPrepared.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QColor SheetColour(Qt::white);
const QColor MarginColour(180, 180, 200);
const QColor BandColour(235, 240, 250);
const QColor CaptionColour(70, 90, 140);
const QColor SelectionColour(0, 120, 215);

// A line of height or width 0 would be out of reach of the mouse.
constexpr double PickMargin = 3;

} // namespace

// The height is copied from the template so that a drag can change it freely; page and band must
// be valid indices, as at() requires.
TOxalReportBandItem::TOxalReportBandItem(TOxalReportDesignHost &host, int page, int band, double width)
    : m_host(host)
    , m_page(page)
    , m_band(band)
    , m_width(width)
    , m_height(host.designedReport().pages.at(page).bands.at(band).height)
{
    setAcceptHoverEvents(true);
}

QRectF TOxalReportBandItem::boundingRect() const
{
    // Reaches from the caption above the origin to just below the foot. A band 50 high spans y
    // from -14 to 53, and the last 3 units let the mouse reach the lower half of the height
    // handle.
    return QRectF(0, -CaptionHeight, m_width, m_height + CaptionHeight + PickMargin);
}

void TOxalReportBandItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The template supplies the caption, but the geometry comes from m_height, so a drag shows its
    // new height before the template has it.
    const TOxalReportBand &band = m_host.designedReport().pages.at(m_page).bands.at(m_band);
    painter->fillRect(area(), BandColour);
    painter->setPen(QPen(MarginColour, 0, Qt::DashLine));
    painter->drawRect(area());
    const QRectF caption(0, -CaptionHeight, m_width, CaptionHeight);
    painter->fillRect(caption, CaptionColour);
    QFont font(u"Arial"_s);
    font.setPixelSize(10);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      OxalReportDesignEdits::bandCaption(band));
    // The height handle, centred on the band's foot.
    painter->fillRect(QRectF(m_width / 2 - 12, m_height - 2, 24, 4), CaptionColour);
}

bool TOxalReportBandItem::onHandle(const QPointF &point) const
{
    // The whole foot counts as the handle, not just the 24 units drawn in the middle. With a
    // height of 50, y from 47 to 53 is a hit.
    return std::abs(point.y() - m_height) <= PickMargin && point.x() >= 0 && point.x() <= m_width;
}

void TOxalReportBandItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(onHandle(event->pos()) ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

void TOxalReportBandItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_resizing = onHandle(event->pos());
    // Ctrl or Shift keeps the selection so that it can be extended. Clearing comes before
    // bandClicked(), so the host finds the object selection already empty.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) && scene())
        scene()->clearSelection();
    // m_resizing is read after this call, so the host must not call rebuild() from within it: that
    // would delete this item.
    m_host.bandClicked(m_page, m_band);
    // Without the handle the press starts a rubber band in the view.
    if (!m_resizing)
        event->ignore();
}

void TOxalReportBandItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_resizing)
        return;
    // Dragging above the band's top gives 0, not a negative height. With a step of 5, a drag to 23
    // becomes round(4.6) * 5 = 25.
    double height = std::max(0.0, event->pos().y());
    if (const double step = m_host.gridStep())
        height = std::round(height / step) * step;
    // Must come before m_height changes, because boundingRect() depends on it and the scene needs
    // to know the old area to repaint it.
    prepareGeometryChange();
    m_height = height;
}

void TOxalReportBandItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    if (!m_resizing)
        return;
    // Cleared before the host is told, since the host may rebuild the scene in answer and delete
    // this item. Nothing here may touch members after that call.
    m_resizing = false;
    m_host.bandHeightDragged(m_page, m_band, m_height);
}

TOxalReportObjectItem::TOxalReportObjectItem(TOxalReportDesignHost &host, const TOxalReportObjectPath &path,
                                             TOxalReportBandItem *band)
    : QGraphicsItem(band)
    , m_host(host)
    , m_path(path)
{
    const TOxalReportObject &model = object();
    // Set before ItemSendsGeometryChanges is switched on, so itemChange() does not snap it: an
    // object stored off the grid stays where the template has it.
    setPos(model.rect.topLeft());
    m_size = model.rect.size();
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges | ItemIsFocusable);
    setAcceptHoverEvents(true);
    setToolTip(model.name);
}

const TOxalReportObject &TOxalReportObjectItem::object() const
{
    // Looked up anew on each call, so no pointer into the template goes stale. The result is
    // dereferenced unchecked: the path must still lead to an object.
    return *OxalReportDesignEdits::findObject(m_host.designedReport(), m_path);
}

QRectF TOxalReportObjectItem::boundingRect() const
{
    // Leaves room for the selection handle whether or not it is shown. A size of 100 by 20 gives
    // (-3, -3) to (109, 29), and the handle ends at (103, 23).
    return QRectF(QPointF(0, 0), m_size).normalized().adjusted(-PickMargin, -PickMargin, PickMargin + HandleSize,
                                                               PickMargin + HandleSize);
}

QPainterPath TOxalReportObjectItem::shape() const
{
    QPainterPath path;
    // The handle overlaps the frame: both count, not their difference.
    path.setFillRule(Qt::WindingFill);
    // A horizontal line of height 0 becomes a strip 6 units high that the mouse can hit.
    path.addRect(QRectF(QPointF(0, 0), m_size).normalized().adjusted(-PickMargin, -PickMargin, PickMargin, PickMargin));
    if (isSelected())
        path.addRect(QRectF(m_size.width() - HandleSize / 2, m_size.height() - HandleSize / 2, HandleSize, HandleSize));
    return path;
}

void TOxalReportObjectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const TOxalReportObject &model = object();
    // The object is wrapped as a prepared page with one item, so the design uses the same drawing
    // code as the printed report. The rectangle starts at (0, 0) because the painter is already in
    // the item's coordinates, and takes m_size so that a resize shows at once.
    TOxalPreparedPage page;
    TOxalPreparedItem item;
    item.object = &model;
    item.rect = QRectF(QPointF(0, 0), m_size);
    // The design shows the texts as written, expressions and all; a barcode
    // shows a sample its kind can encode.
    item.text = model.kind == TOxalReportObjectKind::Barcode ? u"1234567890"_s : model.text.source();
    page.items << item;
    painter->save();
    // The report's painter works in the device's resolution; the scene is
    // in report units already.
    const QPaintDevice *device = painter->device();
    // At 96 dpi the factor is 1; at 192 dpi it is 0.5, which cancels the doubling by the report's
    // painter. The restore below brings back scene units for the frames and the handle.
    painter->scale(96.0 / device->logicalDpiX(), 96.0 / device->logicalDpiY());
    TOxalReportPainter().paint(*painter, page);
    painter->restore();
    painter->setBrush(Qt::NoBrush);
    // A sub-report prints nothing of its own: the design names its page.
    if (model.kind == TOxalReportObjectKind::SubReport) {
        painter->setPen(MarginColour);
        painter->drawText(QRectF(QPointF(0, 0), m_size).adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop,
                          u"Υποεκτύπωση: "_s + model.subReportPage);
    }
    if (!isSelected()) {
        // An object without a frame colour would be hard to find on the sheet, so it gets a dotted
        // outline. Lines are left out, as the outline would run over the line itself.
        if (!model.frameColor.isValid() && model.kind != TOxalReportObjectKind::Line) {
            painter->setPen(QPen(MarginColour, 0, Qt::DotLine));
            painter->drawRect(QRectF(QPointF(0, 0), m_size));
        }
        return;
    }
    painter->setPen(QPen(SelectionColour, 0, Qt::DashLine));
    painter->drawRect(QRectF(QPointF(0, 0), m_size));
    painter->fillRect(QRectF(m_size.width() - HandleSize / 2, m_size.height() - HandleSize / 2, HandleSize, HandleSize),
                      SelectionColour);
}

bool TOxalReportObjectItem::onHandle(const QPointF &point) const
{
    // Needs the object to be selected, so the first press selects it and a later one can resize
    // it. The reach is 6 units each way, twice that of the drawn square.
    return isSelected() && std::abs(point.x() - m_size.width()) <= HandleSize
        && std::abs(point.y() - m_size.height()) <= HandleSize;
}

double TOxalReportObjectItem::snapped(double value) const
{
    const double step = m_host.gridStep();
    // A step of 0 means no grid and must not be divided by. With a step of 5, 12 becomes 10 and 13
    // becomes 15.
    return step > 0 ? std::round(value / step) * step : value;
}

QVariant TOxalReportObjectItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange) {
        // The returned point replaces the proposed one. It is relative to the band, so the grid
        // starts at the band's top left corner, not the sheet's.
        const QPointF point = value.toPointF();
        return QPointF(snapped(point.x()), snapped(point.y()));
    }
    if (change == ItemSelectedHasChanged) {
        // shape() gains or loses the handle with the selection.
        prepareGeometryChange();
        // A chosen object's handle stays within reach of the mouse above its neighbours.
        setZValue(value.toBool() ? 1 : 0);
    }
    return QGraphicsItem::itemChange(change, value);
}

// An object along the band's foot leaves the band's height handle within reach.
bool TOxalReportObjectItem::onBandHandle(const QPointF &point) const
{
    // The object's own resize handle wins where the two overlap. The point is mapped first because
    // the band tests it in its own coordinates.
    return !onHandle(point) && bandItem()->onHandle(mapToParent(point));
}

void TOxalReportObjectItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    if (onBandHandle(event->pos()))
        setCursor(Qt::SizeVerCursor);
    else
        setCursor(onHandle(event->pos()) ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
}

void TOxalReportObjectItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Ignoring the press passes it on to the band beneath, which then starts its height drag.
    if (onBandHandle(event->pos())) {
        event->ignore();
        return;
    }
    // A resize keeps the press from the base class, which would otherwise start a move or change
    // the selection.
    m_resizing = event->button() == Qt::LeftButton && onHandle(event->pos());
    if (!m_resizing)
        QGraphicsItem::mousePressEvent(event);
}

void TOxalReportObjectItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_resizing) {
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    prepareGeometryChange();
    const bool line = object().kind == TOxalReportObjectKind::Line;
    // The top left corner stays put and the size itself is snapped. With a step of 5, a drag to
    // (43, 1) gives 45 by 0 for a line, which may be flat, and 45 by 1 for other kinds.
    m_size = QSizeF(std::max(line ? 0.0 : 1.0, snapped(event->pos().x())), std::max(line ? 0.0 : 1.0, snapped(event->pos().y())));
}

void TOxalReportObjectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_resizing)
        QGraphicsItem::mouseReleaseEvent(event);
    m_resizing = false;
    // Also reached after a plain click, as nothing here checks for movement. The call carries no
    // values, so the host has to read the items' positions and sizes. It comes last because a
    // rebuild in answer deletes this item.
    m_host.objectsDragged();
}

TOxalReportDesignScene::TOxalReportDesignScene(TOxalReportDesignHost &host, QObject *parent)
    : QGraphicsScene(parent)
    , m_host(host)
{
    setBackgroundBrush(QColor(160, 160, 160));
    // Items change their size with their selection; a few hundred need no index.
    setItemIndexMethod(NoIndex);
}

void TOxalReportDesignScene::rebuild()
{
    // Deletes the items, and the selection goes with them. m_bands holds plain pointers to them,
    // so it has to be emptied along with the scene.
    clear();
    m_bands.clear();
    double top = PageGap;
    for (int page = 0; page < m_host.designedReport().pages.size(); ++page)
        top = addPage(page, top) + PageGap;
    // Set explicitly because a scene rectangle left to Qt grows with its items but does not shrink
    // when they go.
    setSceneRect(itemsBoundingRect().adjusted(-PageGap, -PageGap, PageGap, PageGap));
}

double TOxalReportDesignScene::addPage(int pageIndex, double top)
{
    const TOxalReportPage &page = m_host.designedReport().pages.at(pageIndex);
    const double unitsPerMm = OxalReportUnitsPerMm;
    const QRectF paper(0, top, page.paperWidth * unitsPerMm, page.paperHeight * unitsPerMm);
    const QRectF printable = paper.adjusted(page.leftMargin * unitsPerMm, page.topMargin * unitsPerMm,
                                            -page.rightMargin * unitsPerMm, -page.bottomMargin * unitsPerMm);
    // Indices are sorted, not bands, because the items identify themselves to the host by their
    // place in the template. Ranks 2, 1, 2 give the order 1, 0, 2: the stable sort keeps equal
    // ranks in template order.
    QList<int> order;
    for (int band = 0; band < page.bands.size(); ++band)
        order << band;
    std::stable_sort(order.begin(), order.end(), [&page](int a, int b) {
        return OxalReportDesignEdits::displayRank(page.bands.at(a).kind)
            < OxalReportDesignEdits::displayRank(page.bands.at(b).kind);
    });
    double y = printable.top();
    QList<TOxalReportBandItem *> bands;
    for (const int band : order) {
        // The item's origin is below its caption, so room for that is added first. From the top of
        // the printable area, a first band 50 high starts at 14 and the next at 14 + 50 + 4 + 14 =
        // 82.
        y += TOxalReportBandItem::CaptionHeight;
        auto *item = new TOxalReportBandItem(m_host, pageIndex, band, printable.width());
        item->setPos(printable.left(), y);
        item->setZValue(1);
        bands << item;
        for (int object = 0; object < page.bands.at(band).objects.size(); ++object)
            new TOxalReportObjectItem(m_host, {pageIndex, band, object}, item);
        y += item->height() + 4;
    }
    // Captions and gaps take space that the paper does not have, so the sheet is drawn longer when
    // the bands run past its foot.
    const double bottom = std::max(paper.bottom(), y + page.bottomMargin * unitsPerMm);
    auto *sheet = addRect(QRectF(paper.topLeft(), QPointF(paper.right(), bottom)), QPen(Qt::black, 0), SheetColour);
    sheet->setZValue(0);
    auto *margins = addRect(printable, QPen(MarginColour, 0, Qt::DashLine));
    margins->setZValue(0.5);
    // Adding a band brings its object items into the scene too, as they are its children.
    for (TOxalReportBandItem *item : bands)
        addItem(item);
    m_bands += bands;
    // The drawn bottom, not the paper's, so that the next page starts clear of a lengthened sheet.
    return bottom;
}

QList<TOxalReportObjectItem *> TOxalReportDesignScene::objectItems() const
{
    QList<TOxalReportObjectItem *> result;
    for (TOxalReportBandItem *band : m_bands) {
        // The cast relies on bands having object items as their only children. Qt returns children
        // in stacking order, so a selected object, raised to 1, comes last: use path(), not the
        // position in this list, to identify one.
        for (QGraphicsItem *child : band->childItems())
            result << static_cast<TOxalReportObjectItem *>(child);
    }
    return result;
}

TOxalReportObjectItem *TOxalReportDesignScene::itemOf(const TOxalReportObjectPath &path) const
{
    for (TOxalReportObjectItem *item : objectItems()) {
        if (item->path() == path)
            return item;
    }
    // Null when no item has this path, for example when the object was added after the last
    // rebuild().
    return nullptr;
}

TOxalReportBandItem *TOxalReportDesignScene::bandAt(const QPointF &scenePoint, int page) const
{
    for (TOxalReportBandItem *band : m_bands) {
        // A negative page searches all sheets. area() leaves out the caption, so a point there or
        // in the gap between bands finds nothing, and neither does any point on a band of height
        // 0.
        if ((page < 0 || band->page() == page) && band->mapToScene(band->area()).boundingRect().contains(scenePoint))
            return band;
    }
    return nullptr;
}
