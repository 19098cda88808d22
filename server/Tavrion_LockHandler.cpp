#include "Tavrion_Handlers.h"

#include "Tavrion_RecordLocks.h"
#include "Tavrion_RequestContext.h"

#include <Oxal_ReplyForms.h>

// REQUEST_LOCK: node ID, application lock ID, workstation, table ID as
// stored, row ID as decimal text, user ID, workstation IP, description.
// The holder is the session's node and user whatever the arguments name.
// Answers the lock object: RETCODE 1 granted, 0 refused with the holder.
TTavrionHandlerResult Tavrion_HandleRequestLock(TTavrionRequestContext &context, const QCborArray &args)
{
    const int tableId = int(args.at(3).toInteger());
    const qint64 rowId = Tavrion_ParseLockRowId(args.at(4).toString());
    const TOxalLockInfo info = Tavrion_RequestLock(context.database(), *context.session(), tableId, rowId,
                                                   args.at(7).toString());
    return {info.toCbor(), {}};
}
