#include "Tavrion_Handlers.h"

#include "Tavrion_RecordLocks.h"
#include "Tavrion_RequestContext.h"
#include "Tavrion_RequestError.h"

#include <Oxal_FbStatement.h>
#include <Oxal_ReplyForms.h>

#include <optional>

namespace {

// The right a table's locks need (T_LOCK_RIGHTS) when the user lacks it,
// asked on his own attachment so that the rights fold as for his writes.
std::optional<int> missingLockRight(TTavrionRequestContext &context, int tableId)
{
    std::optional<int> missing;
    context.withClientRead(QStringLiteral(
        "select LKR_SEL_ID, (select ALLOWED from P_CLIENT_HAS_RIGHT(LKR_SEL_ID, 'S')) "
        "from T_LOCK_RIGHTS where LKR_TABLE_ID = ?"), [&](TOxalFbStatement &statement) {
        statement.execute({tableId});
        QList<QVariant> row;
        while (statement.fetch(row))
            if (row.at(1).toInt() != 1)
                missing = row.at(0).toInt();
    });
    return missing;
}

} // namespace

// REQUEST_LOCK: node ID, application lock ID, workstation, table ID as
// stored, row ID as decimal text, user ID, workstation IP, description.
// The holder is the session's node and user whatever the arguments name.
// Answers the lock object: RETCODE 1 granted, 0 refused with the holder.
// A lock that stands for editing the office's settings is refused with an
// error, naming the right, to a user without that window's right.
TTavrionHandlerResult Tavrion_HandleRequestLock(TTavrionRequestContext &context, const QCborArray &args)
{
    const int tableId = int(args.at(3).toInteger());
    const qint64 rowId = Tavrion_ParseLockRowId(args.at(4).toString());
    if (const std::optional<int> right = missingLockRight(context, tableId))
        throw ETavrionRequestError(QStringLiteral(
            "Δεν έχετε τα απαραίτητα δικαιώματα για αυτή την ενέργεια! Κλείδωμα: %1 (δικαίωμα %2)").arg(tableId).arg(*right));
    const TOxalLockInfo info = Tavrion_RequestLock(context.database(), *context.session(), tableId, rowId,
                                                   args.at(7).toString());
    return {info.toCbor(), {}};
}
