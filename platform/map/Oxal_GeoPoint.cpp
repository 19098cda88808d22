/*
 * Converts between degrees and pixels of a square Web Mercator world whose side doubles with each
 * zoom level; the two functions undo each other for latitudes within the clamp.
 */
#include "Oxal_GeoPoint.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Beyond this latitude the projection runs to infinity.
constexpr double MercatorMaxLat = 85.0511287798;

double worldSize(int zoom)
{
    return 256.0 * std::ldexp(1.0, zoom);
}

} // namespace

QPointF Oxal_MercatorPixel(const TOxalGeoPoint &point, int zoom)
{
    const double size = worldSize(zoom);
    const double lat = qDegreesToRadians(std::clamp(point.Lat, -MercatorMaxLat, MercatorMaxLat));
    // Longitude 0 at zoom 0 gives 180 / 360 * 256 = 128. Longitudes are not wrapped, so x may lie
    // outside the world.
    const double x = (point.Lng + 180.0) / 360.0 * size;
    const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / M_PI) / 2.0 * size;
    return {x, y};
}

TOxalGeoPoint Oxal_MercatorPoint(const QPointF &pixel, int zoom)
{
    const double size = worldSize(zoom);
    const double lng = pixel.x() / size * 360.0 - 180.0;
    const double n = M_PI * (1.0 - 2.0 * pixel.y() / size);
    return {qRadiansToDegrees(std::atan(std::sinh(n))), lng};
}
