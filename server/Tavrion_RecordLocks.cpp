#include "Tavrion_RecordLocks.h"

#include "Tavrion_RequestError.h"
#include "Tavrion_Sessions.h"

#include <Oxal_FbError.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_ReplyForms.h>

#include <QDateTime>

#include <optional>

namespace {

constexpr qint64 Granted = 1;
constexpr qint64 Refused = 0;
// A holder may release its lock between our failed insert and our read;
// then the insert is tried again, a few times at most.
constexpr int Attempts = 3;

std::optional<TOxalLockInfo> currentHolder(const TOxalFbAttachment &database, int tableId, qint64 rowId)
{
    TOxalFbTransaction transaction(database);
    TOxalFbStatement query(transaction, QStringLiteral(
        "select LCK_USRID, LCK_WHENINFO, LCK_USERNAME, LCK_STATION, LCK_APPL, LCK_NODEID, LCK_IP "
        "from T_LOCK_RECS where LCK_TABLEID = ? and LCK_ROWID = ?"));
    query.execute({tableId, rowId});
    QList<QVariant> row;
    if (!query.fetch(row))
        return std::nullopt;
    TOxalLockInfo info;
    info.userId = row.at(0).toLongLong();
    info.whenDone = row.at(1).toDateTime();
    info.userName = row.at(2).toString();
    info.station = row.at(3).toString();
    info.applCode = row.at(4).toString();
    info.nodeId = row.at(5).toString();
    info.ip = row.at(6).toString();
    return info;
}

// False when another transaction stored the same table and row first.
bool insertLock(const TOxalFbAttachment &database, const TTavrionSession &holder, int tableId, qint64 rowId,
                const QString &description, const QDateTime &when)
{
    try {
        TOxalFbTransaction transaction(database);
        Oxal_FbExecute(transaction, QStringLiteral(
            "insert into T_LOCK_RECS (LCK_TABLEID, LCK_ROWID, LCK_NODEID, LCK_USRID, LCK_USERNAME, LCK_STATION, "
            "LCK_APPL, LCK_IP, LCK_WHENINFO, LCK_DESCR) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {tableId, rowId, holder.nodeId, holder.userId, holder.userName, holder.station, holder.applCode,
             holder.ip, when, description.left(200)});
        transaction.commit();
        return true;
    } catch (const EOxalFbError &error) {
        if (error.isDuplicateKey())
            return false;
        throw;
    }
}

TOxalLockInfo grantedTo(const TTavrionSession &holder, const QDateTime &when)
{
    return {Granted, holder.userId, when, holder.userName, holder.station, holder.applCode, holder.nodeId, holder.ip};
}

} // namespace

qint64 Tavrion_ParseLockRowId(const QString &text)
{
    bool ok = false;
    const qint64 rowId = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        throw ETavrionRequestError(QStringLiteral("row ID \"%1\" is not a whole number").arg(text));
    return rowId;
}

TOxalLockInfo Tavrion_RequestLock(const TOxalFbAttachment &database, const TTavrionSession &holder, int tableId,
                                  qint64 rowId, const QString &description)
{
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const QDateTime now = QDateTime::currentDateTime();
        if (insertLock(database, holder, tableId, rowId, description, now))
            return grantedTo(holder, now);
        std::optional<TOxalLockInfo> current = currentHolder(database, tableId, rowId);
        if (!current)
            continue;
        current->retCode = current->nodeId == holder.nodeId ? Granted : Refused;
        return *current;
    }
    TOxalLockInfo busy;
    busy.retCode = Refused;
    return busy;
}

bool Tavrion_ReleaseLock(const TOxalFbAttachment &database, const QString &nodeId, int tableId, qint64 rowId)
{
    TOxalFbTransaction transaction(database);
    const qint64 deleted = Oxal_FbExecute(transaction, QStringLiteral(
        "delete from T_LOCK_RECS where LCK_TABLEID = ? and LCK_ROWID = ? and LCK_NODEID = ?"),
        {tableId, rowId, nodeId});
    transaction.commit();
    return deleted > 0;
}

void Tavrion_ReleaseNodeLocks(TOxalFbTransaction &transaction, const QString &nodeId)
{
    Oxal_FbExecute(transaction, QStringLiteral("delete from T_LOCK_RECS where LCK_NODEID = ?"), {nodeId});
}
