/*
 * Lets many locked actions of a case share one server lock. Lock_YpEnRec asks the server only when
 * m_rows has no row of that case; both release methods take rows away and then let
 * releaseCaseIfDone ask whether any is left. The rows are the only record of what is held, so they
 * must change before that question is put.
 */
#include "Oxal_ActionLocks.h"

#include "Oxal_ClientKbm_DM.h"

#include <Oxal_ApplLib.h>
#include <Oxal_MessageHook.h>

#include <algorithm>

namespace {

constexpr int AlreadyLocked = 3;
constexpr int MarkerTable = 0;
constexpr int MarkerAction = -1;

} // namespace

TOxalActionLocks::TOxalActionLocks(TOxal_ClientKbm_DM &dm, TOxal_ApplInfo &applInfo)
    : m_dm(dm)
    , m_applInfo(applInfo)
{
}

qsizetype TOxalActionLocks::find(int caseId, int actionTable, int actionId, int lockKind) const
{
    // The count takes no part in the match, hence the 0.
    const TLEnTRow wanted{caseId, actionTable, actionId, lockKind, 0};
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const TLEnTRow &row = m_rows.at(i);
        if (row.LEN_YpID == wanted.LEN_YpID && row.LEN_Table == wanted.LEN_Table && row.LEN_EnID == wanted.LEN_EnID
            && row.LEN_LockKind == wanted.LEN_LockKind)
            return i;
    }
    return -1;
}

bool TOxalActionLocks::holdsCase(int caseId) const
{
    return std::any_of(m_rows.cbegin(), m_rows.cend(), [caseId](const TLEnTRow &row) { return row.LEN_YpID == caseId; });
}

int TOxalActionLocks::Lock_YpEnRec(int caseId, int actionTable, int actionId, const QString &description, int lockKind)
{
    // On a refusal no row is added, so the next attempt asks the server again.
    if (!holdsCase(caseId) && m_dm.Lock_OneRec(CaseTable, caseId, description) != 1)
        return -1;
    const qsizetype existing = find(caseId, actionTable, actionId, lockKind);
    if (existing >= 0) {
        ++m_rows[existing].Len_count;
        return AlreadyLocked;
    }
    m_rows.append({caseId, actionTable, actionId, lockKind, 1});
    // The marker outlives the actions: locking one action with kind 1 gives two rows, and
    // releasing it through Release_YpEnRec leaves the marker, so the case's lock stays until
    // Release_WindowRows.
    if (lockKind == InActionsWindow && find(caseId, MarkerTable, MarkerAction, InActionsWindow) < 0)
        m_rows.append({caseId, MarkerTable, MarkerAction, InActionsWindow, 1});
    return 1;
}

int TOxalActionLocks::Release_YpEnRec(int caseId, int actionTable, int actionId, int lockKind)
{
    const qsizetype at = find(caseId, actionTable, actionId, std::abs(lockKind));
    if (at < 0) {
        if (m_applInfo.IsBrenvalePC())
            OxalInfoMessage(QStringLiteral("16.1.2009: Error during UnLock of Memory Record<br>Memory Lock Not Found!"));
        return -1;
    }
    // From a count of 3, kind 2 leaves 2, while kind -2 removes the row at once.
    if (lockKind < 0 || m_rows.at(at).Len_count == 1)
        m_rows.removeAt(at);
    else
        --m_rows[at].Len_count;
    releaseCaseIfDone(caseId);
    return 1;
}

void TOxalActionLocks::Release_WindowRows(int caseId)
{
    // When nothing was removed the server is not asked, as this node may hold no lock on the case
    // at all.
    if (m_rows.removeIf([caseId](const TLEnTRow &row) { return row.LEN_YpID == caseId && row.LEN_LockKind == InActionsWindow; }) > 0)
        releaseCaseIfDone(caseId);
}

// A release the server refuses is told, and the lock may stay at the server
// until the node leaves; the rows are gone either way.
void TOxalActionLocks::releaseCaseIfDone(int caseId)
{
    if (!holdsCase(caseId) && m_dm.Release_OneLock(CaseTable, caseId) != 1)
        OxalInfoMessage(QStringLiteral("Η προστασία εγγραφής δεν διεγράφη!!!"));
}
