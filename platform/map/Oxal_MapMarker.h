#pragma once

#include "Oxal_GeoPoint.h"

#include <QColor>
#include <QString>

// One marker of a map pane. A star marker carries a star of its colour.
struct TOxalMapMarker
{
    QString Title;
    TOxalGeoPoint Position;
    bool Star = false;
    QColor StarColor;
    bool Draggable = false;
    bool Visible = true;
};
