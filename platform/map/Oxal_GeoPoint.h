#pragma once

#include <QPointF>

// A point of the earth in degrees.
struct TOxalGeoPoint
{
    double Lat = 0;
    double Lng = 0;

    // The map's rule for a point that is not set: both coordinates 0.
    bool IsSet() const { return Lat != 0 || Lng != 0; }
    friend bool operator==(const TOxalGeoPoint &, const TOxalGeoPoint &) = default;
};

// Web Mercator at a zoom level: the world is 256 * 2^zoom pixels wide, x
// grows eastwards from longitude -180, y southwards from latitude 85.0511.
QPointF Oxal_MercatorPixel(const TOxalGeoPoint &point, int zoom);
TOxalGeoPoint Oxal_MercatorPoint(const QPointF &pixel, int zoom);
