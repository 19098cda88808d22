#pragma once

#include <QString>

#include <functional>

class TOxalStrings;

// ID lists kept as settings: NAME_ITEMSNUM holds the count, NAME_1, NAME_2 ...
// the items' integer objects joined by ",". The first key holds 11 IDs and
// every later full key 10 (a key is written after each position that is a
// multiple of 10); up to 13 IDs are read back from each key.
struct TOxalIdListStore {
    std::function<void(const QString &key, qint32 value)> writeInteger;
    std::function<qint32(const QString &key, qint32 fallback)> readInteger;
    std::function<void(const QString &key, const QString &value)> writeText;
    std::function<QString(const QString &key)> readText;
};

void Oxal_SaveItemObjIds(const TOxalStrings &items, const QString &name, const TOxalIdListStore &store);
// A stored ID that is not an integer raises EOxalConvertError.
void Oxal_LoadItemObjIds(TOxalStrings &items, const QString &name, const TOxalIdListStore &store);
