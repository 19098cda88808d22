#include "Tavrion_Handlers.h"

#include "Tavrion_RecordLocks.h"
#include "Tavrion_RequestContext.h"

// RELEASE_LOCK: node ID, table ID as stored, row ID as decimal text, 0,
// workstation. Only the session's own node releases its lock. Answers 1 when
// released, 0 when this node held no such lock.
TTavrionHandlerResult Tavrion_HandleReleaseLock(TTavrionRequestContext &context, const QCborArray &args)
{
    const int tableId = int(args.at(1).toInteger());
    const qint64 rowId = Tavrion_ParseLockRowId(args.at(2).toString());
    const bool released = Tavrion_ReleaseLock(context.database(), context.session()->nodeId, tableId, rowId);
    return {qint64(released ? 1 : 0), {}};
}
