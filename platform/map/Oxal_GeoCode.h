#pragma once

#include "Oxal_GeoPoint.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// How a geocoding request ended. WithoutState: no service answered (none is
// set, or it could not be reached).
enum class TOxalGeoStatus { WithoutState, OK, ZeroResults, OverQueryLimit, RequestDenied, InvalidRequest, UnknownError };

QString Oxal_GeoStatusText(TOxalGeoStatus status);
// "(lat, lng)" with seven decimals, as the result details show a point.
QString Oxal_GeoPointText(const TOxalGeoPoint &point);

struct TOxalGeoBounds
{
    TOxalGeoPoint SouthWest;
    TOxalGeoPoint NorthEast;

    QString Text() const;
};

struct TOxalGeoAddressComponent
{
    QString ShortName;
    QString LongName;
    QStringList Types;
};

struct TOxalGeoResult
{
    QString FormattedAddress;
    QStringList Types;
    TOxalGeoPoint Location;
    QString LocationType;
    TOxalGeoBounds ViewPort;
    TOxalGeoBounds Bounds;
    QList<TOxalGeoAddressComponent> Components;
};

struct TOxalGeoAnswer
{
    TOxalGeoStatus Status = TOxalGeoStatus::WithoutState;
    QList<TOxalGeoResult> Results;
};

// A geocoding service: turns an address text into its candidate points.
class TOxalGeoCodeService
{
public:
    virtual ~TOxalGeoCodeService() = default;
    virtual TOxalGeoAnswer Geocode(const QString &address) = 0;
};

// The program's service; none at start. Returns the one it replaces.
std::shared_ptr<TOxalGeoCodeService> Oxal_SetGeoCodeService(std::shared_ptr<TOxalGeoCodeService> service);

// One window's geocoder: asks the program's service and keeps its last answer.
class TOxalGeoCode
{
public:
    void Geocode(const QString &address);

    TOxalGeoStatus GeoStatus() const { return m_answer.Status; }
    QString GeoStatusText() const { return Oxal_GeoStatusText(m_answer.Status); }
    int Count() const { return int(m_answer.Results.size()); }
    // 0-based; the caller keeps within Count().
    const TOxalGeoResult &GeoResult(int index) const { return m_answer.Results.at(index); }

private:
    TOxalGeoAnswer m_answer;
};
