/*
 * Draws a pannable, zoomable map pane and turns mouse input into marker drags, pans and position
 * signals. Everything on screen follows from m_center and m_zoom: PixelOf and PointAt convert
 * through them for painting and for hit tests alike, so changing either and calling update() is
 * enough to move the whole picture. A left press chooses between dragging a marker and panning,
 * moves carry that out, and the release ends it. Separately, the first time the pane is both
 * active and shown, it emits AfterPageLoaded.
 */
#include "Oxal_MapView.h"

#include <QFileDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QWheelEvent>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int MinZoom = 2;
constexpr int MaxZoom = 20;
constexpr double MarkerGrabRadius = 12.0;
constexpr double GridSpacingPixels = 90.0;

// A grid step in degrees of 1, 2 or 5 times a power of ten, near the spacing.
double gridStep(double degreesPerPixel)
{
    // At zoom 15 a pixel is about 0.0000429 degrees, so 0.00386 is wanted; the power is 0.001, the
    // factors 1 and 2 fall short, and the step becomes 0.005.
    const double wanted = degreesPerPixel * GridSpacingPixels;
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * power >= wanted)
            return factor * power;
    // Reached when more than 5 times the power is wanted: 0.0077 at zoom 14 gives 0.01.
    return 10.0 * power;
}

QPainterPath starPath(const QPointF &centre, double radius)
{
    QPainterPath path;
    for (int corner = 0; corner < 10; ++corner) {
        // Even corners are the star's tips, odd ones the notches between them. Starting at -90
        // degrees points the first tip upwards, as y grows downwards.
        const double r = corner % 2 == 0 ? radius : radius * 0.45;
        const double angle = qDegreesToRadians(-90.0 + corner * 36.0);
        const QPointF point(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        corner == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

} // namespace

TOxalMapView::TOxalMapView(QWidget *parent) : QWidget(parent)
{
    // Without tracking, Qt sends moves only while a button is held, and MouseMove would stay
    // silent when the pointer merely hovers.
    setMouseTracking(true);
    setMinimumSize(200, 150);
    setAutoFillBackground(false);
}

void TOxalMapView::SetActive(bool active)
{
    m_active = active;
    // On a visible pane the first load emits AfterPageLoaded before this call returns; a hidden
    // pane leaves it to showEvent.
    if (m_active && isVisible())
        loadPage();
}

void TOxalMapView::PanTo(const TOxalGeoPoint &point)
{
    m_center = point;
    update();
}

void TOxalMapView::SetZoom(int zoom)
{
    m_zoom = std::clamp(zoom, MinZoom, MaxZoom);
    update();
}

int TOxalMapView::AddMarker(const QString &title, const TOxalGeoPoint &position)
{
    TOxalMapMarker marker;
    marker.Title = title;
    marker.Position = position;
    m_markers.append(marker);
    update();
    // Markers are only appended, so an index stays good for as long as the pane lives.
    return int(m_markers.size()) - 1;
}

void TOxalMapView::SetMarker(int index, const TOxalMapMarker &marker)
{
    // The index must be below MarkerCount(). The whole marker is replaced, so start from a copy of
    // the current one to change a single field.
    m_markers[index] = marker;
    update();
}

QPointF TOxalMapView::PixelOf(const TOxalGeoPoint &point) const
{
    // Only the difference of two world pixels counts, so m_center itself lands in the middle of
    // the widget.
    const QPointF offset = Oxal_MercatorPixel(point, m_zoom) - Oxal_MercatorPixel(m_center, m_zoom);
    return QPointF(width() / 2.0, height() / 2.0) + offset;
}

TOxalGeoPoint TOxalMapView::PointAt(const QPointF &pixel) const
{
    const QPointF offset = pixel - QPointF(width() / 2.0, height() / 2.0);
    return Oxal_MercatorPoint(Oxal_MercatorPixel(m_center, m_zoom) + offset, m_zoom);
}

void TOxalMapView::PrintPreview()
{
    // Taken once before the dialog opens, so repeated paint requests print the same picture. The
    // lambda may hold it by reference because exec() returns only after the preview is closed.
    const QPixmap picture = grab();
    QPrinter printer;
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&picture](QPrinter *target) {
        QPainter painter(target);
        const QRect page = painter.viewport();
        // A picture of 400 by 300 on a page of 1000 by 1400 is drawn 1000 by 750, from the top
        // left corner.
        const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(page.topLeft(), size), picture);
    });
    preview.exec();
}

bool TOxalMapView::SaveToJPGFile(const QString &fileName)
{
    QString target = fileName;
    if (target.isEmpty())
        target = QFileDialog::getSaveFileName(this, QString(), QString(), u"JPEG (*.jpg *.jpeg)"_s);
    // Still empty here means that the file dialog was cancelled.
    if (target.isEmpty())
        return false;
    return grab().save(target, "JPG");
}

void TOxalMapView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Deferred to the event loop, so the signal comes after the show event is handled. Several
    // shows may queue several calls, of which loadPage lets one through; a destroyed pane gets
    // none.
    if (m_active && !m_pageLoaded)
        QTimer::singleShot(0, this, [this] { loadPage(); });
}

// The first load is the only one a pane makes: there is no page to reload.
void TOxalMapView::loadPage()
{
    if (m_pageLoaded)
        return;
    // Set before the signal, so that a slot calling SetActive(true) again does not cause a second
    // one.
    m_pageLoaded = true;
    Q_EMIT AfterPageLoaded(true);
}

int TOxalMapView::markerAt(const QPointF &pixel) const
{
    // Runs backwards because later markers are painted on top: where two overlap, the upper one is
    // taken. Distance is measured to the marker's position, which is the tip of the drawn pin.
    for (int index = int(m_markers.size()) - 1; index >= 0; --index) {
        const TOxalMapMarker &marker = m_markers.at(index);
        if (marker.Visible && marker.Draggable
            && QLineF(PixelOf(marker.Position), pixel).length() <= MarkerGrabRadius)
            return index;
    }
    return -1;
}

void TOxalMapView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_lastPixel = event->position();
    m_dragged = markerAt(event->position());
    // Hidden and fixed markers count as background here, so a press on one pans the map.
    m_panning = m_dragged < 0;
}

void TOxalMapView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pixel = event->position();
    if (m_dragged >= 0) {
        m_markers[m_dragged].Position = PointAt(pixel);
        update();
    } else if (m_panning) {
        // The centre moves against the pointer, which keeps the grabbed ground under it: 50 pixels
        // to the right take 50 from the centre's x. m_lastPixel must follow, as each move applies
        // only its own step.
        const QPointF centre = Oxal_MercatorPixel(m_center, m_zoom) - (pixel - m_lastPixel);
        m_center = Oxal_MercatorPoint(centre, m_zoom);
        m_lastPixel = pixel;
        update();
    }
    Q_EMIT MouseMove(PointAt(pixel));
}

void TOxalMapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // The drag is over before the signal goes out, so a slot that handles further mouse events
    // finds no marker held.
    const int dragged = std::exchange(m_dragged, -1);
    m_panning = false;
    if (dragged >= 0) {
        m_markers[dragged].Position = PointAt(event->position());
        update();
        Q_EMIT MarkerDragEnd(m_markers.at(dragged).Position, dragged);
    }
}

void TOxalMapView::wheelEvent(QWheelEvent *event)
{
    // The centre stays, so the map zooms around the middle of the pane and not around the pointer.
    SetZoom(m_zoom + (event->angleDelta().y() > 0 ? 1 : -1));
}

void TOxalMapView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(238, 242, 232));
    paintGrid(painter);
    for (const TOxalMapMarker &marker : std::as_const(m_markers))
        if (marker.Visible)
            paintMarker(painter, marker);
}

void TOxalMapView::paintGrid(QPainter &painter) const
{
    const TOxalGeoPoint topLeft = PointAt(QPointF(0, 0));
    const TOxalGeoPoint bottomRight = PointAt(QPointF(width(), height()));
    const double step = gridStep((bottomRight.Lng - topLeft.Lng) / std::max(1, width()));
    painter.setPen(QColor(190, 200, 185));
    const QFontMetrics metrics(painter.font());
    // Starting at a multiple of the step ties the lines to the ground, so they travel with the
    // map: a left edge of 23.7103 and a step of 0.005 give 23.715 first.
    for (double lng = std::ceil(topLeft.Lng / step) * step; lng <= bottomRight.Lng; lng += step) {
        const double x = PixelOf({m_center.Lat, lng}).x();
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
        painter.drawText(QPointF(x + 2, height() - 4), QString::number(lng, 'f', 4));
    }
    // Latitude grows upwards, so the loop climbs from the bottom edge. The step was chosen for
    // longitudes; Mercator stretches latitudes, so these lines stand about 1.27 times as far apart
    // at 38 degrees.
    for (double lat = std::ceil(bottomRight.Lat / step) * step; lat <= topLeft.Lat; lat += step) {
        const double y = PixelOf({lat, m_center.Lng}).y();
        painter.drawLine(QPointF(0, y), QPointF(width(), y));
        painter.drawText(QPointF(2, y - 2), QString::number(lat, 'f', 4));
    }
}

void TOxalMapView::paintMarker(QPainter &painter, const TOxalMapMarker &marker) const
{
    const QPointF tip = PixelOf(marker.Position);
    const QPointF head = tip - QPointF(0, 18);
    painter.setPen(QPen(QColor(120, 20, 20), 1.5));
    // Drawn before the head, whose disc then covers the upper end of the line.
    painter.drawLine(head, tip);
    painter.setBrush(QColor(220, 60, 50));
    painter.drawEllipse(head, 9, 9);
    if (marker.Star) {
        painter.setBrush(marker.StarColor);
        painter.setPen(Qt::NoPen);
        painter.drawPath(starPath(head, 7));
    }
    painter.setPen(Qt::black);
    painter.drawText(head + QPointF(12, 4), marker.Title);
}
