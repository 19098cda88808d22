/*
 * Holds the one geocoding service of the program, passes address lookups to it, and turns
 * statuses, points and bounds into text. Oxal_SetGeoCodeService swaps the service; a TOxalGeoCode
 * looks it up afresh on each request and stores the answer its accessors then read.
 */
#include "Oxal_GeoCode.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

std::shared_ptr<TOxalGeoCodeService> &programService()
{
    static std::shared_ptr<TOxalGeoCodeService> service;
    return service;
}

} // namespace

QString Oxal_GeoStatusText(TOxalGeoStatus status)
{
    switch (status) {
    case TOxalGeoStatus::WithoutState: return u"Without State"_s;
    case TOxalGeoStatus::OK: return u"OK"_s;
    case TOxalGeoStatus::ZeroResults: return u"Zero Results"_s;
    case TOxalGeoStatus::OverQueryLimit: return u"Over Query Limit"_s;
    case TOxalGeoStatus::RequestDenied: return u"Request Denied"_s;
    case TOxalGeoStatus::InvalidRequest: return u"Invalid Request"_s;
    case TOxalGeoStatus::UnknownError: return u"Unknown Error"_s;
    }
    return QString();
}

QString Oxal_GeoPointText(const TOxalGeoPoint &point)
{
    return u"(%1, %2)"_s.arg(point.Lat, 0, 'f', 7).arg(point.Lng, 0, 'f', 7);
}

QString TOxalGeoBounds::Text() const
{
    return u"(%1, %2)"_s.arg(Oxal_GeoPointText(SouthWest), Oxal_GeoPointText(NorthEast));
}

std::shared_ptr<TOxalGeoCodeService> Oxal_SetGeoCodeService(std::shared_ptr<TOxalGeoCodeService> service)
{
    return std::exchange(programService(), std::move(service));
}

void TOxalGeoCode::Geocode(const QString &address)
{
    // The copied pointer keeps the service alive during the call, even if it is replaced
    // meanwhile. With none set, the default answer also drops the results of an earlier request.
    const std::shared_ptr<TOxalGeoCodeService> service = programService();
    m_answer = service ? service->Geocode(address) : TOxalGeoAnswer();
}
