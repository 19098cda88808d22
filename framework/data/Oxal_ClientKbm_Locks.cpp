/*
 * Takes and releases record locks by asking the application server, so that two clients don't edit
 * the same row. A lock on a whole table goes through the same two record requests with a reserved
 * row number. Table IDs pass through Get_InDb_TableID before they are sent, so taking and
 * releasing name the same lock. Clearing a node's leftover locks is different: it runs a delete
 * statement through a query bound to this module.
 */
#include "Oxal_ClientKbm_DM.h"

#include "Oxal_KbmClientQuery.h"
#include "Oxal_LockHolderDlg.h"

#include <Oxal_ApplLib.h>
#include <Oxal_PlainMessage.h>
#include <Oxal_Protocol.h>
#include <Oxal_ReplyForms.h>

#include <QGuiApplication>

namespace {

constexpr int WholeTableRow = -9999;
constexpr int NotALockObject = -1;
const QString WholeTableDescription = QStringLiteral("Όλος ο Πίνακας");

// The hourglass of database work, put back however the work ends.
class TDatabaseWorkCursor
{
public:
    // Qt stacks override cursors, so each set needs exactly one restore; a copy of this object
    // would restore twice, hence the deleted copy operations.
    TDatabaseWorkCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TDatabaseWorkCursor() { QGuiApplication::restoreOverrideCursor(); }
    TDatabaseWorkCursor(const TDatabaseWorkCursor &) = delete;
    TDatabaseWorkCursor &operator=(const TDatabaseWorkCursor &) = delete;
};

} // namespace

int TOxal_ClientKbm_DM::Get_InDb_TableID(int id)
{
    return id;
}

int TOxal_ClientKbm_DM::Lock_OneRec(int tableid, int rowid, const QString &LckDescr)
{
    // The mapped ID is used both for the request and for the holder window, so both speak of the
    // same table.
    const int storedTable = Get_InDb_TableID(tableid);
    const TOxalReply reply = Request(OxalService::Advf, OxalFunction::RequestLock,
                                     {m_applInfo.NodeID, m_applInfo.LockApplIDStr, m_applInfo.PCName, storedTable,
                                      QString::number(rowid), m_userInfo.User_id, m_applInfo.IP, LckDescr});
    // A lock the server refuses outright (the user lacks the right it
    // needs) says why; it counts as refused, as a reply of no lock does.
    if (reply.isError()) {
        Oxal_ShowPlainMessage(reply.error);
        return NotALockObject;
    }
    TOxalLockInfo info;
    if (!TOxalLockInfo::fromCbor(reply.value, info)) {
        Oxal_ShowPlainMessage(QStringLiteral("Μη υποστήριξη interface"));
        return NotALockObject;
    }
    // Any code but 1 means the lock was not granted; the caller still gets the server's code after
    // the holder window was shown.
    if (info.retCode != 1)
        Oxal_ShowLockHolder(storedTable, int(info.userId), info.station, info.whenDone, info.ip, info.applCode);
    return int(info.retCode);
}

int TOxal_ClientKbm_DM::Release_OneLock(int tableid, int rowid)
{
    const TOxalReply reply = Request(OxalService::Advf, OxalFunction::ReleaseLock,
                                     {m_applInfo.NodeID, Get_InDb_TableID(tableid), QString::number(rowid), 0,
                                      m_applInfo.PCName});
    // Unlike Lock_OneRec, a failure here shows no box of its own; the caller learns of it only
    // from -1.
    if (reply.isError() || !reply.value.isInteger())
        return -1;
    return int(reply.value.toInteger());
}

int TOxal_ClientKbm_DM::Lock_OneLogicTable(int tableid)
{
    // Lock_OneRec maps the ID again, which is why the mapping must give the same result when
    // applied twice.
    return Lock_OneRec(Get_InDb_TableID(tableid), WholeTableRow, WholeTableDescription);
}

int TOxal_ClientKbm_DM::Release_OneLogicTable(int tableid)
{
    return Release_OneLock(Get_InDb_TableID(tableid), WholeTableRow);
}

int TOxal_ClientKbm_DM::Delete_StationLocks(const QString &nodeid)
{
    // Declared before the query, so it is destroyed last and the hourglass also goes away when
    // ExecSQL throws.
    const TDatabaseWorkCursor cursor;
    TOxalKbmClientQuery GQ1;
    // Binding comes before ExecSQL because the query runs its statement through this module.
    Assign_Queries({&GQ1});
    // The node ID is bound, never put into the statement's text.
    GQ1.setSQL(QStringLiteral("delete from T_LOCK_RECS where LCK_NODEID = ?"));
    GQ1.setParams({nodeid});
    return int(GQ1.ExecSQL());
}
