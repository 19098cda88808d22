/*
 * Checks and writes the dragging and resizing of events. The scheduler asks
 * Is_Sizing_Moving_Permitted, which looks at the user's rights and then at the action's lock. The
 * finished moves reach Update_EventDb_By_When_Duration_User, which writes them one by one. A write
 * takes the action's lock, updates the database row, then the loaded row, and releases the lock
 * whether or not the updates succeeded. The permission check merely looks at the lock and holds
 * nothing, which is why the write has to take it.
 */
#include "Vell_Diary.h"
#include "Vell_DiaryLocks.h"

#include <Oxal_ActionLocks.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SchedulerHooks.h>
#include <Oxal_SchedulerStorage.h>
#include <Oxal_SchedulerView.h>
#include <Vell_DataMod.h>
#include <Vell_DiaryRows.h>

#include <memory>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

constexpr int FreeActionsLockTable = 30;
const QString NoRightsText = u"Τα δικαιώματα πρόσβασής σας<br>δεν επιτρέπουν την τροποποίηση της επιλεγμένης ενέργειας!"_s;
const QString MoveFailedText = u"Η μετακίνηση του γεγονότος απέτυχε!"_s;

// The name goes into the SQL text itself, so it comes from this fixed list. An unknown record type
// gives an empty name, which writeMovedEvent refuses before it locks anything.
QString actionTableName(int tableId)
{
    switch (tableId) {
    case 1024: return u"T_ENERG"_s;
    case 2048: return u"T_ECONOM"_s;
    case 4096: return u"T_RELFILES"_s;
    default: return {};
    }
}

// Where a case's actions are locked: as the case (free actions as case 0),
// or one by one when they belong to no case at all.
struct TDiaryLockKey
{
    int table = 0;
    int row = 0;
};

// Case 12 gives the case table with row 12, case 0 the case table with row 0, and a negative case
// table 30 with the action's ID as row.
TDiaryLockKey lockKeyOf(int caseId, int actionId)
{
    if (caseId >= 0)
        return {TOxalActionLocks::CaseTable, caseId};
    return {FreeActionsLockTable, actionId};
}

} // namespace

void TNewDiaryF::installEditingHooks()
{
    Scheduler->hooks().allowOperation = [this](const TOxalSchedulerEvent &event, TOxalSchedulerOperation operation) {
        return Is_Sizing_Moving_Permitted(event, operation);
    };
    connect(Scheduler, &TOxalSchedulerView::eventsMoved, this, [this](const QList<TOxalSchedulerMove> &moves) {
        Update_EventDb_By_When_Duration_User(moves);
    });
    // A resize is a single move, wrapped in a list so that it takes the same path as a drag.
    connect(Scheduler, &TOxalSchedulerView::eventResized, this, [this](const TOxalSchedulerMove &resize) {
        Update_EventDb_By_When_Duration_User({resize});
    });
}

// A free event depends on its owner: the user's own may be changed, another's needs
// CanEdit_OthersFreeMoves. With no User_Info no event counts as own. Other events depend on
// CanUpdate alone, whoever handles them.
bool TNewDiaryF::MayChangeEvent(const TOxalSchedulerEvent &event) const
{
    if (event.customValue(u"EN_CATEG"_s).toInt() == VellDiary::FreeEventType) {
        const bool own = User_Info && event.resourceId == User_Info->User_id;
        return own || CanEdit_OthersFreeMoves;
    }
    return CanUpdate;
}

bool TNewDiaryF::Is_Sizing_Moving_Permitted(const TOxalSchedulerEvent &event, TOxalSchedulerOperation operation)
{
    // Rights come first, so a user without them gets the message and no lock is looked up. The
    // event is remembered as dragged or resized once both checks have passed.
    if (!MayChangeEvent(event)) {
        OxalMessageDlg(NoRightsText, mtaWarning, {u"^Ά&κυρο"_s}, 1);
        return false;
    }
    if (IsEventLocked(event))
        return false;
    (operation == TOxalSchedulerOperation::Drag ? DraggedEv : ResizedEv) = event;
    return true;
}

bool TNewDiaryF::IsEventLocked(const TOxalSchedulerEvent &event)
{
    const TDiaryLockKey key
        = lockKeyOf(event.customValue(u"EN_YPOTH"_s).toInt(), event.customValue(u"EN_ID"_s).toInt());
    // Unable to tell whether someone edits the action: do not move it.
    return !Vell_IsLockFree(key.table, key.row);
}

void TNewDiaryF::Update_EventDb_By_When_Duration_User(const QList<TOxalSchedulerMove> &moves)
{
    // The moves are independent. If the second of three fails, the first and third are still
    // written and one message is shown.
    for (const TOxalSchedulerMove &move : moves)
        if (!writeMovedEvent(move))
            OxalInfoMessage(MoveFailedText);
    DraggedEv.reset();
    ResizedEv.reset();
    SetRecsNum();
}

bool TNewDiaryF::writeMovedEvent(const TOxalSchedulerMove &move)
{
    const TOxalSchedulerEvent *found = Storage->findEvent(move.id);
    if (!found)
        return false;
    // A copy: the storage renews its events when the row is posted.
    const std::optional<TOxalSchedulerEvent> event = *found;
    const int actionId = event->customValue(u"EN_ID"_s).toInt();
    const int tableId = event->customValue(u"RSD_RECTYPE"_s).toInt();
    const int caseId = event->customValue(u"EN_YPOTH"_s).toInt();
    // An unknown record type is refused here, before the lock, since there would be no table to
    // update.
    if (actionTableName(tableId).isEmpty())
        return false;
    // A card opened on the action meanwhile would store its old times over
    // the move: the write holds the action's lock as a card would.
    if (!lockForWrite(caseId, tableId, actionId))
        return false;
    bool written = false;
    // An exception must not skip the release below, or the action would stay locked. The database
    // goes first: when it touches no row, the loaded event keeps its old times.
    try {
        written = updateActionRow(tableId, actionId, move) && updateLoadedEvent(move);
    } catch (const std::exception &) {
        written = false;
    }
    releaseAfterWrite(caseId, tableId, actionId);
    return written;
}

// The two calls report success differently: a positive number for an action with a case number of
// 0 or more, exactly 1 for the single record lock.
bool TNewDiaryF::lockForWrite(int caseId, int tableId, int actionId)
{
    TVell_DM *dm = Vell_DM();
    if (caseId >= 0)
        return dm->ActionLocks().Lock_YpEnRec(caseId, tableId, actionId, u"Ημερολόγιο"_s,
                                              TOxalActionLocks::InActionCard)
               > 0;
    return dm->Lock_OneRec(FreeActionsLockTable, actionId, u"Ημερολόγιο"_s) == 1;
}

// Mirrors lockForWrite: the same test on the case and the same arguments, so that what is released
// is the lock that was taken.
void TNewDiaryF::releaseAfterWrite(int caseId, int tableId, int actionId)
{
    TVell_DM *dm = Vell_DM();
    if (caseId >= 0)
        dm->ActionLocks().Release_YpEnRec(caseId, tableId, actionId, TOxalActionLocks::InActionCard);
    else
        dm->Release_OneLock(FreeActionsLockTable, actionId);
}

bool TNewDiaryF::updateActionRow(int tableId, int actionId, const TOxalSchedulerMove &move)
{
    const QDate day = move.start.date();
    // Minutes, with seconds as a fraction: from 09:00 to 10:30 gives 90.0. The span is taken from
    // full date-times, so it stays right past midnight.
    const double minutes = double(move.start.secsTo(move.finish)) / 60.0;
    const TDateTime delta = Appl_Info ? Appl_Info->DeltaTime : 0;
    std::unique_ptr<TOxalKbmClientQuery> query(Vell_DM()->NewQuery());
    query->setSQL(QStringList{u"update %1  "_s.arg(actionTableName(tableId)),
                              u"set EN_DATE=?, EN_TIME=?, EN_DURATION=?, EN_USER=?, UPD_USER=?"_s,
                              u",EN_WHEN_LUPD = ?"_s, u"where EN_ID=?"_s});
    // The values follow the order of the question marks in the SQL above; a column added there
    // needs its value at the same place here. EN_DATE gets the day at midnight, EN_TIME the same
    // day with the start time.
    query->setParams({QDateTime(day, QTime(0, 0)), QDateTime(day, move.start.time()), minutes,
                      move.resourceId, User_Info ? User_Info->User_id : 0, Oxal_ToQDateTime(Oxal_Now() + delta),
                      actionId});
    // No row touched: the action was deleted meanwhile, the move did not happen.
    return query->ExecSQL() > 0;
}

// Gives the loaded row the same day, time, duration and handler as updateActionRow wrote. The row
// is found by the scheduler's event ID, not by the action's ID.
bool TNewDiaryF::updateLoadedEvent(const TOxalSchedulerMove &move)
{
    if (!EventsMT->locate(u"DI_ID"_s, move.id) || !EventsMT->edit())
        return false;
    EventsMT->fieldByName(u"EN_DURATION"_s).setFloat(double(move.start.secsTo(move.finish)) / 60.0);
    EventsMT->fieldByName(u"EN_DATE"_s).setDateTime(QDateTime(move.start.date(), QTime(0, 0)));
    EventsMT->fieldByName(u"EN_TIME"_s).setDateTime(move.start);
    EventsMT->fieldByName(u"EN_USER"_s).setInteger(int(move.resourceId));
    return EventsMT->post();
}
