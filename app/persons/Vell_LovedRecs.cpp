#include "Vell_LovedRecs.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_KbmClientQuery.h>

#include <QApplication>

#include <memory>

namespace {

// Matched on the user as well: matched on the record alone, one user's save
// took the row over from another user's favourites.
const QString SaveLovedSql = QStringLiteral(
    "update or insert into T_LOVEDRECS (LOV_TABLEID, LOV_REC, LOV_USER) values (?, ?, ?) "
    "matching (LOV_TABLEID, LOV_REC, LOV_USER)");

} // namespace

void Vell_SaveLovedRec(TOxal_ClientKbm_DM &dm, int tableId, int recId, int userId)
{
    if (recId <= 0)
        return;
    auto query = std::make_unique<TOxalKbmClientQuery>();
    query->setObjectName(QStringLiteral("SaveLovedQ"));
    dm.Assign_Queries({query.get()});
    query->setSQL(SaveLovedSql);
    query->setParams({tableId, recId, userId});
    query->ExecSQL();
    QApplication::beep();
}
