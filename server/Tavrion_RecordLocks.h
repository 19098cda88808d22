#pragma once

#include <QString>

class TOxalFbAttachment;
class TOxalFbTransaction;
struct TOxalLockInfo;
struct TTavrionSession;

// The server's record locks (table T_LOCK_RECS): one holder per table and
// row, row -9999 meaning the whole table. The primary key settles a race
// between two nodes; the loser reads the winner's row.

// A row ID as the lock requests send it, decimal text; a request error when
// it is not a whole number.
qint64 Tavrion_ParseLockRowId(const QString &text);

// RetCode 1 with this node as holder when granted (also when this node
// already holds it); otherwise RetCode 0 and the holder that refused it.
TOxalLockInfo Tavrion_RequestLock(const TOxalFbAttachment &database, const TTavrionSession &holder,
                                  int tableId, qint64 rowId, const QString &description);
// Whether this node held the lock (which is now gone).
bool Tavrion_ReleaseLock(const TOxalFbAttachment &database, const QString &nodeId, int tableId, qint64 rowId);
// Every lock of a node that left.
void Tavrion_ReleaseNodeLocks(TOxalFbTransaction &transaction, const QString &nodeId);
