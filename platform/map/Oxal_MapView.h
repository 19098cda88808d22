#pragma once

#include "Oxal_GeoPoint.h"
#include "Oxal_MapMarker.h"

#include <QList>
#include <QWidget>

// The map pane: a latitude and longitude grid around its centre in Web
// Mercator, with markers that may be dragged. The background drags the map
// along; the pointer's position is reported as it moves. An active pane
// "loads its page" once it is first shown and says so with AfterPageLoaded;
// without a map service there is no street picture, only the grid.
class TOxalMapView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DefaultZoom = 15;
    // Decimals of the coordinates the pane reports.
    static constexpr int Precision = 6;

    explicit TOxalMapView(QWidget *parent = nullptr);

    bool Active() const { return m_active; }
    void SetActive(bool active);

    // Pans the map so that the point is in the middle.
    void PanTo(const TOxalGeoPoint &point);
    TOxalGeoPoint Center() const { return m_center; }
    int Zoom() const { return m_zoom; }
    void SetZoom(int zoom);

    int MarkerCount() const { return int(m_markers.size()); }
    // The new marker's index.
    int AddMarker(const QString &title, const TOxalGeoPoint &position);
    const TOxalMapMarker &Marker(int index) const { return m_markers.at(index); }
    void SetMarker(int index, const TOxalMapMarker &marker);

    // Widget pixel and earth point, each way, at the current centre and zoom.
    QPointF PixelOf(const TOxalGeoPoint &point) const;
    TOxalGeoPoint PointAt(const QPointF &pixel) const;

    void PrintPreview();
    // An empty name asks for one; false when nothing was written.
    bool SaveToJPGFile(const QString &fileName);

Q_SIGNALS:
    void AfterPageLoaded(bool first);
    void MouseMove(const TOxalGeoPoint &point);
    void MarkerDragEnd(const TOxalGeoPoint &point, int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void loadPage();
    int markerAt(const QPointF &pixel) const;
    void paintGrid(QPainter &painter) const;
    void paintMarker(QPainter &painter, const TOxalMapMarker &marker) const;

    TOxalGeoPoint m_center{37.9838, 23.7275};
    int m_zoom = DefaultZoom;
    bool m_active = false;
    bool m_pageLoaded = false;
    QList<TOxalMapMarker> m_markers;
    int m_dragged = -1;
    bool m_panning = false;
    QPointF m_lastPixel;
};
