#pragma once

#include <QString>

// What the program writes into the items it makes in the item store, so that
// a later run finds and removes its own items and no others.
inline const QString Vell_ItemMarker = QStringLiteral("BRENVALE_ZEPH_APPL");
