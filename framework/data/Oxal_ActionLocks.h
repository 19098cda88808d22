#pragma once

#include <QList>
#include <QString>

class TOxal_ApplInfo;
class TOxal_ClientKbm_DM;

// The in-memory counts of the actions being edited inside a case, on top of
// the case's server lock (logical table 9, row = the case): the first action
// locked takes the case's server lock, and the last one released gives it
// back. While LEnT holds any row of a case this node holds that lock.
// Main thread only.
class TOxalActionLocks
{
public:
    // Kinds: edited inside the case's actions window (stored with the case),
    // or by an action card that writes straight to the database.
    static constexpr int InActionsWindow = 1;
    static constexpr int InActionCard = 2;
    static constexpr int CaseTable = 9;

    struct TLEnTRow
    {
        int LEN_YpID = 0;     // the case
        int LEN_Table = 0;    // the action's table, 0 in a marker row
        int LEN_EnID = 0;     // the action, -1 in a marker row
        int LEN_LockKind = 0;
        int Len_count = 0;
        bool operator==(const TLEnTRow &) const = default;
    };

    TOxalActionLocks(TOxal_ClientKbm_DM &dm, TOxal_ApplInfo &applInfo);

    // -1 when the case's server lock is refused; 3 when this action was
    // already locked with this kind (its count is raised); 1 otherwise.
    int Lock_YpEnRec(int caseId, int actionTable, int actionId, const QString &description, int lockKind);
    // -1 when no such row exists; 1 otherwise. A negative kind removes the
    // action's row whatever its count.
    int Release_YpEnRec(int caseId, int actionTable, int actionId, int lockKind);
    // The actions window stored or abandoned its changes: every kind-1 row of
    // the case goes, marker included, and the case's lock when none is left.
    void Release_WindowRows(int caseId);

    const QList<TLEnTRow> &LEnT() const { return m_rows; }

private:
    qsizetype find(int caseId, int actionTable, int actionId, int lockKind) const;
    bool holdsCase(int caseId) const;
    void releaseCaseIfDone(int caseId);

    TOxal_ClientKbm_DM &m_dm;
    TOxal_ApplInfo &m_applInfo;
    QList<TLEnTRow> m_rows;
};
