#include "Vell_DocLookups.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_ServerError.h>
#include <Oxal_WaitCursor.h>

#include <QString>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int MaxAlternatives = 5;
constexpr int NewestRowsPerType = 5;

QString notFoundText()
{
    return u"Not Found..."_s;
}

TOxal_ClientKbm_DM &lookupModule()
{
    auto *dm = Oxal_ApplDataModule();
    if (!dm)
        throw EOxalServerError(u"The address lookups have no data module"_s);
    return *dm;
}

// The newest address rows of the person whose `column` contains `text`.
std::unique_ptr<TOxalKbmClientQuery> openAddressRows(int personId, const QString &column, const QString &text,
                                                     int rows)
{
    std::unique_ptr<TOxalKbmClientQuery> query(lookupModule().NewQuery());
    query->setSQL(QStringList{u"select first %1 SCO_STR1, SCO_SSTR1, SCO_MSTR1 from T_SYNALL_COLL"_s.arg(rows),
                              u"where SCO_SYNALL = ? and SCO_TYPE between 21 and 29 and %1 like ?"_s.arg(column),
                              u"order by SCO_WHEN_INS desc, SCO_ID desc"_s});
    query->setParams({personId, QString(u'%' + text + u'%')});
    query->OxalOpen();
    return query;
}

QString rowText(const TOxalKbmClientQuery &query, const QString &column)
{
    return query.fieldByName(column).asString();
}

// The first row with a street and a city of its own, as two lines.
std::optional<QString> twoLineAddress(TOxalKbmClientQuery &rows)
{
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString street = rowText(rows, u"SCO_STR1"_s).trimmed();
        QString city = rowText(rows, u"SCO_MSTR1"_s).trimmed();
        if (city == street)
            city.clear();
        if (street.isEmpty() || city.isEmpty())
            continue;
        const QString postCode = rowText(rows, u"SCO_SSTR1"_s).trimmed();
        return street + u'\r' + (postCode + u' ' + city).trimmed();
    }
    return std::nullopt;
}

} // namespace

QString Get_Coll_Addr_ByTypeStr(int personId, const QString &text)
{
    const std::unique_ptr<TOxalKbmClientQuery> rows = openAddressRows(personId, u"SCO_STR2"_s, text, 1);
    if (rows->isEmpty())
        return notFoundText();
    return rowText(*rows, u"SCO_STR1"_s) + u", "_s + rowText(*rows, u"SCO_SSTR1"_s) + u' ' +
           rowText(*rows, u"SCO_MSTR1"_s);
}

void Get_Coll_Addr_ByTypeStrList(int personId, const QString &typeList, int flags, QString &address)
{
    const TOxalWaitCursor busy;
    for (const QString &type : typeList.split(u'|').mid(0, MaxAlternatives)) {
        if (type.isEmpty())
            continue;
        const std::unique_ptr<TOxalKbmClientQuery> rows =
            openAddressRows(personId, u"SCO_TYPESTR"_s, type, NewestRowsPerType);
        if (const std::optional<QString> found = twoLineAddress(*rows)) {
            address = *found;
            return;
        }
    }
    address = (flags & CollAddrEmptyWhenNotFound) ? QString() : notFoundText();
}
