/*
 * Splits a document's stored values into lines, looks each wanted value up by the key its line
 * begins with, and derives the place from the address found.
 */
#include "Vell_EltaRecipient.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

constexpr int MaxValueLength = 255;

// The rest of the first line that begins with `start`; empty when none does.
QString valueOf(const QStringList &lines, const QString &start)
{
    // The first line with the key decides, even when nothing follows the key; a later duplicate is
    // not looked at.
    for (const QString &line : lines)
        if (line.startsWith(start))
            return line.mid(start.size(), MaxValueLength);
    return {};
}

QString currentAddress(const QStringList &lines)
{
    QStringList parts;
    // The separator is part of the key looked for, so COLL_ADDR_1 does not match a line of
    // COLL_ADDR_10; empty parts are left out and add no extra blank.
    for (const QString &key : {u"COLL_ADDR_1"_s, u"COLL_ADDR_ZIP_1"_s, u"COLL_ADDR_CITY_1"_s})
        if (const QString part = valueOf(lines, key + u"<@||@>"_s); !part.isEmpty())
            parts << part;
    return parts.join(u' ').left(MaxValueLength);
}

QString placeOf(const QString &address)
{
    // With "Main 5, Patras" the comma is at 6, the rest is " Patras" and its one leading blank is
    // removed.
    const qsizetype comma = address.lastIndexOf(u',');
    if (comma < 0)
        return address;
    QString place = address.mid(comma + 1);
    if (place.startsWith(u' '))
        place.remove(0, 1);
    return place;
}

} // namespace

TEltaRecipient Elta_RecipientOf(const QString &storedValues)
{
    QStringList lines = storedValues.split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    TEltaRecipient recipient;
    recipient.Name = valueOf(lines, u"1<@||@>FULLNAME1<@||@>"_s);
    recipient.Address = valueOf(lines, u"1<@||@>COLL_ADDRESS<@||@>"_s);
    if (recipient.Name.isEmpty())
        recipient.Name = valueOf(lines, u"ANTINAME_GEN_1<@||@>"_s);
    if (recipient.Address.isEmpty())
        recipient.Address = currentAddress(lines);
    recipient.Place = placeOf(recipient.Address);
    return recipient;
}
