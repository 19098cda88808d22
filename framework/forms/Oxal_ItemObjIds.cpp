/*
 * Stores the ids held as a string list's objects in numbered, comma-separated text entries beside
 * a count, and reads them back; the items' texts are not stored.
 */
#include "Oxal_ItemObjIds.h"

#include "Oxal_CoreLib1.h"
#include "Oxal_Strings.h"
#include "Oxal_TextSplit.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr int IdsPerKey = 10;
constexpr int MaxIdsReadPerKey = 13;

QString countKey(const QString &name)
{
    return name + u"_ITEMSNUM"_s;
}

QString lineKey(const QString &name, int number)
{
    return name + u'_' + QString::number(number);
}

} // namespace

void Oxal_SaveItemObjIds(const TOxalStrings &items, const QString &name, const TOxalIdListStore &store)
{
    store.writeInteger(countKey(name), qint32(items.Count()));
    QString running;
    int keyNumber = 0;
    for (qsizetype p = 0; p < items.Count(); ++p) {
        if (!running.isEmpty())
            running += u',';
        running += QString::number(items.Objects(p));
        // The first flush comes at p = 10, so the first entry takes 11 ids and later full ones 10:
        // 25 ids are written as 11, 10 and 4.
        if (p > 0 && p % IdsPerKey == 0) {
            store.writeText(lineKey(name, ++keyNumber), running);
            running.clear();
        }
    }
    if (!running.isEmpty())
        store.writeText(lineKey(name, ++keyNumber), running);
}

void Oxal_LoadItemObjIds(TOxalStrings &items, const QString &name, const TOxalIdListStore &store)
{
    items.Clear();
    const qint32 count = store.readInteger(countKey(name), 0);
    if (count <= 0)
        return;
    // For 25 ids this reads entries 1 to 3. The 13 slots leave room for the 11 ids of the first
    // entry.
    for (int n = 1; n <= count / IdsPerKey + 1; ++n) {
        std::array<QString, MaxIdsReadPerKey> parts;
        DELIMSTRING_INTOARRAY(store.readText(lineKey(name, n)), u","_s, parts);
        for (const QString &part : parts) {
            // Empty slots are skipped, and the id becomes both the text and the object of the new
            // item.
            if (!part.isEmpty())
                items.AddObject(part, Oxal_TrimStrToInt(part));
        }
    }
}
