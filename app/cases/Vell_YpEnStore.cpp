// The store of a case's actions window: the checks, the new IDs drawn in one
// block per table, every changed row copied into the update query of its
// table, and one write-back of the actions, threads, stamp moves and
// invoicing states.
#include "Vell_YpEnF.h"

#include "Vell_CaseEnergSelects.h"
#include "Vell_YpEnStoreUndo.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FieldLib.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_Lookups.h>

#include <QDateTime>
#include <QStringList>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The values PHYS_TABLEID takes. Each table draws its IDs from its own generator, so an EN_ID
// names an action only together with one of these.
constexpr int StoreEnergTable = 1024;
constexpr int StoreEconomTable = 2048;
constexpr int StoreRelFilesTable = 4096;
// States of an action row in ENCALC_MEMSTATUS and of a stamp move in ENSHMOVECALC_STATUS. They are
// compared as whole values and not combined, and a deleted action stays in AllEnT under its mark
// until markStored removes it.
enum TYpEnRowState { StoreRowNew = 1, StoreRowStored = 2, StoreRowDeleted = 4, StoreRowChanged = 8 };
constexpr int StoreInvoicingInProgress = 2;
const QString StoreRefusalButton = u"Ά&κυρο"_s;

// For fields that must be there: it uses fieldByName and replaces only null by 0, unlike
// Vell_YpEnInt, which also allows for a missing field.
int storeInt(const TOxalDataSet &rows, const char *field)
{
    const TOxalField &found = rows.fieldByName(QString::fromLatin1(field));
    return found.isNull() ? 0 : found.asInteger();
}

// Null becomes 0, which Check_Before_Store reads as no date given.
TDateTime storeDate(const TOxalDataSet &rows, const char *field)
{
    const TOxalField &found = rows.fieldByName(QString::fromLatin1(field));
    return found.isNull() ? 0 : Oxal_FromQDateTime(found.asDateTime());
}

void storeSet(TOxalDataSet &rows, const char *field, const QVariant &value)
{
    rows.fieldByName(QString::fromLatin1(field)).setValue(value);
}

// The rows of a table in its present order, so that a walk is not moved by
// the changes it makes.
QList<TOxalBookmark> storeRows(const TOxalDataSet &rows)
{
    QList<TOxalBookmark> marks;
    marks.reserve(rows.recordCount());
    for (int i = 0; i < rows.recordCount(); ++i)
        marks.append(rows.bookmarkAt(i));
    return marks;
}

// Only shows the reason; the caller has to stop the store by returning false.
void storeRefuse(const QString &text)
{
    OxalMessageDlgNoEsc(text, mkWarning, {StoreRefusalButton});
}

QString storeActionPath(const TOxalDataSet &rows)
{
    return u"H ενέργεια:<br>"_s + Get_ET_FullDescr(storeInt(rows, "EN_CATEG"));
}

int storeUser()
{
    return User_Info ? User_Info->User_id : 0;
}

TVell_EnGroup storeGroup(int table)
{
    switch (table) {
    case StoreEconomTable: return TVell_EnGroup::Econom;
    case StoreRelFilesTable: return TVell_EnGroup::RelFiles;
    default: return TVell_EnGroup::Rest;
    }
}

// Turns a refused post into an exception, so that DoStoreRecLExecute rolls the whole store back
// instead of going on with a row missing.
void storePost(TOxalDataSet &rows)
{
    if (!rows.post())
        throw TOxalDataSetError(rows.lastError());
}

} // namespace

// An unknown table gives null, and the callers then leave the row alone.
TOxalKbmClientQuery *TYpEnF::UpdQueryOf(int TableID) const
{
    switch (TableID) {
    case StoreEnergTable: return RQ;
    case StoreEconomTable: return EcoQ;
    case StoreRelFilesTable: return RelQ;
    default: return nullptr;
    }
}

// A failed store leaves the window as it was, changed and storable; the
// last-opened log has the case as edited however the store ended.
void TYpEnF::DoStoreRecLExecute()
{
    // The checks come before the undo is made, because they change no row and leave nothing to
    // roll back.
    if (!Check_Before_Store()) {
        logLastOpened(true);
        return;
    }
    // Covers the four queries the store writes into. Edits to AllEnT and CaseEnshmaQ are noted row
    // by row, just before each one is made.
    m_storeUndo = std::make_unique<TYpEnStoreUndo>(QList<TOxalKbmClientQuery *>{RQ, EcoQ, RelQ, ExtAllEnInfoQ});
    bool stored = false;
    try {
        // False means that an ID block could not be drawn; nothing is then sent, and the rollback
        // below undoes what was prepared.
        if (Make_AllUpdQueries_Ready_For_Resolve()) {
            setOrigins();
            stored = DataModule() && DataModule()->SmartResolve_WOrigin(EnUpdTables);
        }
    } catch (...) {
        // Rolled back and logged before the exception goes on, so whoever catches it finds the
        // window in its earlier state.
        m_storeUndo->RollBack();
        m_storeUndo.reset();
        logLastOpened(true);
        throw;
    }
    if (stored)
        markStored();
    else
        m_storeUndo->RollBack();
    m_storeUndo.reset();
    logLastOpened(true);
}

// Goes through the rows that are not in the stored state and stops at the first one that must be
// refused. Along the way it gathers the changed and deleted economic actions, which are then
// checked against the database in a single query.
bool TYpEnF::Check_Before_Store()
{
    Econom_IDs_UdpDel.clear();
    QStringList economic;
    for (const TOxalBookmark &row : storeRows(*AllEnT)) {
        AllEnT->gotoBookmark(row);
        const int state = storeInt(*AllEnT, "ENCALC_MEMSTATUS");
        if (state == StoreRowStored)
            continue;
        if (storeDate(*AllEnT, "EN_DATE") == 0 && storeDate(*AllEnT, "EN_LIMDATE") == 0) {
            storeRefuse(storeActionPath(*AllEnT) + u"<br>δεν έχει συμπληρωμένη καμμία ημερομηνία!"_s);
            return false;
        }
        // New economic rows are left out: they get their real ID only later in the store, so
        // invoicing cannot know them yet.
        if (storeInt(*AllEnT, "PHYS_TABLEID") == StoreEconomTable && (state == StoreRowDeleted || state == StoreRowChanged))
            economic.append(QString::number(storeInt(*AllEnT, "EN_ID")));
        // State 0 is the normal availability the message asks for; any other state blocks the
        // deletion.
        if (state == StoreRowDeleted && storeInt(*AllEnT, "EXTAEI_INVSTATE") != 0) {
            storeRefuse(storeActionPath(*AllEnT) + u"<br>με Ημερ: "_s
                        + Oxal_FormatDateTime(u"dd.mm.yyyy"_s, storeDate(*AllEnT, "EN_DATE"))
                        + u"<br>προκειμένου να διαγραφεί πρέπει να έχει Διαθεσιμότητα για Εξωτ.Τιμολ/ση: ΚΑΝΟΝΙΚΗ !"_s);
            return false;
        }
    }
    Econom_IDs_UdpDel = economic.join(u',');
    // Besides saving a query, this avoids an empty list in the SQL, which would not be valid. With
    // actions 12 and 15 changed the condition reads in (12,15).
    if (Econom_IDs_UdpDel.isEmpty() || !DataModule())
        return true;
    // Read now: another user may have passed them into invoicing since the window was read.
    HelpQ->setSQL(u"select EINV_LAWENID from T_EXT_INVOICES where EINV_LAWENID in (%1) and EINV_STATUS=%2"_s
                      .arg(Econom_IDs_UdpDel)
                      .arg(StoreInvoicingInProgress));
    DataModule()->GetMulti({HelpQ});
    const int invoiced = HelpQ->recordCount();
    HelpQ->close();
    if (invoiced == 0)
        return true;
    storeRefuse(u"Δεν επιτρέπεται η καταχώρηση!<br>Στο μεσοδιάστημα από το άνοιγμα του παραθύρου Ενεργειών<br>"_s
                + u"%1 οικονομική/ές ενέργεια/ες από όσες μεταβάλατε, έχουν περάσει σε διαδικασία τιμολόγησης!"_s.arg(
                    invoiced));
    return false;
}

// Works in three steps: count the new rows of each table, draw one block of IDs per table, then
// copy the rows into the update queries. Since all blocks are drawn before an ID is handed out, a
// failed draw returns false before any action row has been touched.
bool TYpEnF::Make_AllUpdQueries_Ready_For_Resolve()
{
    CntNew_Energ = CntNew_Econom = CntNew_RelFiles = CntNew_Enshma = 0;
    const QList<TOxalBookmark> rows = storeRows(*AllEnT);
    for (const TOxalBookmark &row : rows) {
        AllEnT->gotoBookmark(row);
        if (storeInt(*AllEnT, "ENCALC_MEMSTATUS") != StoreRowNew)
            continue;
        switch (storeInt(*AllEnT, "PHYS_TABLEID")) {
        case StoreEnergTable: ++CntNew_Energ; break;
        case StoreEconomTable: ++CntNew_Econom; break;
        case StoreRelFilesTable: ++CntNew_RelFiles; break;
        default: break;
        }
    }
    const bool stamps = Apply_Enshma_Code && CaseEnshmaQ->isActive();
    if (stamps) {
        // A filter would hide the stamp moves of other actions, which have to be counted and
        // numbered as well.
        if (CaseEnshmaQ->isFiltered())
            CaseEnshmaQ->setFiltered(false);
        // Done before counting, so that no ID is drawn for a move that was both added and deleted
        // in the window.
        dropDeletedStamps();
        // A negative ENSHMOVE_ID marks a move that has not been stored yet.
        for (int i = 0; i < CaseEnshmaQ->recordCount(); ++i)
            if (CaseEnshmaQ->valueAt(i, CaseEnshmaQ->fieldIndex(u"ENSHMOVE_ID"_s)).toInt() < 0)
                ++CntNew_Enshma;
    }
    // Draws count IDs at once and keeps the first: with a count of 3 and a first ID of 101, the
    // rows get 101, 102 and 103. Nothing is drawn for a count of 0, and a result that is not
    // positive counts as failure.
    const auto draw = [this](const char *generator, int count, int &first) {
        if (count == 0)
            return true;
        first = DataModule() ? DataModule()->Get_NewRec_ID(QString::fromLatin1(generator), count) : -1;
        return first > 0;
    };
    if (!draw("GEN_ENERG_ID", CntNew_Energ, New_EnergID) || !draw("GEN_ECONOM_ID", CntNew_Econom, New_EconomID)
        || !draw("GEN_RELFILES_ID", CntNew_RelFiles, New_RelFilesID)
        || (stamps && !draw("GEN_ENSHMOVE_ID", CntNew_Enshma, New_EnshmaID)))
        return false;
    // Gives the new moves their own IDs. Their link to a new action is corrected later, when that
    // action gets its ID in Apply_NewlId_4EachRec_Both2MemAndQueries.
    if (stamps && CntNew_Enshma > 0) {
        for (const TOxalBookmark &stamp : storeRows(*CaseEnshmaQ)) {
            CaseEnshmaQ->gotoBookmark(stamp);
            if (storeInt(*CaseEnshmaQ, "ENSHMOVE_ID") >= 0)
                continue;
            // Noted before the edit, so that the undo still sees the old ID.
            if (m_storeUndo)
                m_storeUndo->Note(*CaseEnshmaQ);
            CaseEnshmaQ->edit();
            storeSet(*CaseEnshmaQ, "ENSHMOVE_ID", New_EnshmaID++);
            storePost(*CaseEnshmaQ);
        }
    }
    for (const TOxalBookmark &row : rows) {
        AllEnT->gotoBookmark(row);
        const int state = storeInt(*AllEnT, "ENCALC_MEMSTATUS");
        if (state == StoreRowNew || state == StoreRowChanged) {
            // The two calls belong together: the first leaves the query on the right record in
            // edit or append mode, and the second fills that record and posts it.
            Apply_NewlId_4EachRec_Both2MemAndQueries();
            Upd_AQRecData_ByMemTable();
        } else if (state == StoreRowDeleted) {
            DelARec_FromQDataset();
        }
    }
    // Comes after the loop because the states are keyed by EN_ID, and new actions have their final
    // ID only now.
    storeInvoicingStates();
    return true;
}

// A stamp move deleted in the window is only marked so until the store: the
// write-back deletes it from the database.
void TYpEnF::dropDeletedStamps()
{
    const int state = CaseEnshmaQ->fieldIndex(u"ENSHMOVECALC_STATUS"_s);
    for (const TOxalBookmark &stamp : storeRows(*CaseEnshmaQ)) {
        CaseEnshmaQ->gotoBookmark(stamp);
        if (CaseEnshmaQ->field(state)->asInteger() == StoreRowDeleted)
            CaseEnshmaQ->deleteRecord();
    }
}

// Brings ExtAllEnInfoQ into line with the rows, where having no record stands for state 0. A
// record is deleted when the state goes back to 0, edited when it differs, added when the state is
// above 0, and left untouched when it is equal, so its update date stays too.
void TYpEnF::storeInvoicingStates()
{
    if (!ExtAllEnInfoQ->isActive())
        return;
    for (const TOxalBookmark &row : storeRows(*AllEnT)) {
        AllEnT->gotoBookmark(row);
        // Check_Before_Store has let only rows with state 0 be deleted, so they bring no state to
        // record.
        if (storeInt(*AllEnT, "ENCALC_MEMSTATUS") == StoreRowDeleted)
            continue;
        const int state = storeInt(*AllEnT, "EXTAEI_INVSTATE");
        const QVariantList key{storeInt(*AllEnT, "EN_ID"), storeInt(*AllEnT, "PHYS_TABLEID")};
        if (ExtAllEnInfoQ->locate(u"EXTAEI_ENID;EXTAEI_SUBTABLE"_s, key)) {
            if (state == 0) {
                ExtAllEnInfoQ->deleteRecord();
                continue;
            }
            if (storeInt(*ExtAllEnInfoQ, "EXTAEI_INVSTATE") == state)
                continue;
            ExtAllEnInfoQ->edit();
        } else if (state > 0) {
            ExtAllEnInfoQ->append();
            storeSet(*ExtAllEnInfoQ, "EXTAEI_ENID", key.at(0));
            storeSet(*ExtAllEnInfoQ, "EXTAEI_SUBTABLE", key.at(1));
        } else {
            continue;
        }
        // Reached with the record in edit or in append mode, so these lines serve both cases.
        storeSet(*ExtAllEnInfoQ, "EXTAEI_INVSTATE", state);
        Oxal_SetFieldDateOrNull(ExtAllEnInfoQ->fieldByName(u"EXTAEI_WHEN_LUPD"_s), MagicDate);
        storePost(*ExtAllEnInfoQ);
    }
}

// Opens the record of the current row in its update query and leaves it unposted for
// Upd_AQRecData_ByMemTable. A changed row keeps its ID; a new one takes the next ID of its table's
// block, in the query and in AllEnT alike.
void TYpEnF::Apply_NewlId_4EachRec_Both2MemAndQueries()
{
    const int table = storeInt(*AllEnT, "PHYS_TABLEID");
    TOxalKbmClientQuery *query = UpdQueryOf(table);
    if (!query)
        return;
    const int state = storeInt(*AllEnT, "ENCALC_MEMSTATUS");
    const int id = storeInt(*AllEnT, "EN_ID");
    if (state == StoreRowChanged) {
        // A changed row must be among those read into the query. If it is not, the exception makes
        // the whole store roll back.
        if (!query->locate(u"EN_ID"_s, id))
            throw std::runtime_error(QStringLiteral("Edited Record [%1] not found in ClientDataset").arg(id).toStdString());
        query->edit();
        return;
    }
    if (state != StoreRowNew)
        return;
    // A reference, so that the increment moves the member itself on: with New_EconomID at 501, two
    // new economic rows get 501 and 502.
    int &next = table == StoreEconomTable ? New_EconomID : table == StoreRelFilesTable ? New_RelFilesID : New_EnergID;
    const int newId = next++;
    query->append();
    storeSet(*query, "EN_ID", newId);
    storeSet(*query, "CR_USER", storeUser());
    if (m_storeUndo)
        m_storeUndo->Note(*AllEnT);
    AllEnT->edit();
    storeSet(*AllEnT, "EN_ID", newId);
    storePost(*AllEnT);
    // Passes the ID read before the row was renumbered, since the stamp moves still point to that
    // one.
    if (Apply_Enshma_Code && CaseEnshmaQ->isActive())
        Set_EnID_InEnshma_Table(table, id, state, newId);
}

// The row state travels with the call for scripts; the move is the same for every state.
void TYpEnF::Set_EnID_InEnshma_Table(int TableID, int OldEnID, int /*RowState*/, int NewEnID)
{
    if (OldEnID == NewEnID || OldEnID > 0 || NewEnID < 0)
        OxalInfoMessage(u"Error In ENshma: OldEnID: %1 NewEnID: %2"_s.arg(OldEnID).arg(NewEnID));
    for (const TOxalBookmark &stamp : storeRows(*CaseEnshmaQ)) {
        CaseEnshmaQ->gotoBookmark(stamp);
        // Both the table and the old ID must match, because actions of different tables may carry
        // the same number.
        if (storeInt(*CaseEnshmaQ, "ENSHMOVE_ENTABLE") != TableID || storeInt(*CaseEnshmaQ, "ENSHMOVE_ENID") != OldEnID)
            continue;
        if (m_storeUndo)
            m_storeUndo->Note(*CaseEnshmaQ);
        CaseEnshmaQ->edit();
        storeSet(*CaseEnshmaQ, "ENSHMOVE_ENID", NewEnID);
        storePost(*CaseEnshmaQ);
    }
}

// Only the columns listed are copied: a changed row keeps the values read
// for the others (the second date, the sent marks), a new row leaves them
// empty.
void TYpEnF::Upd_AQRecData_ByMemTable()
{
    // Expects the query to be in edit or append mode already, as the preceding call leaves it, and
    // posts the record at the end.
    const int table = storeInt(*AllEnT, "PHYS_TABLEID");
    TOxalKbmClientQuery *query = UpdQueryOf(table);
    if (!query)
        return;
    const TOxalDataSet &row = *AllEnT;
    // Copies the value as it is, so null stays null; the numbers written through storeInt below
    // become 0 instead.
    const auto copy = [&row, query](const char *field) {
        storeSet(*query, field, row.fieldByName(QString::fromLatin1(field)).value());
    };
    for (const char *date : {"En_Time", "En_Date", "En_LimDate"})
        Oxal_SetFieldDateOrNull(query->fieldByName(QString::fromLatin1(date)), storeDate(row, date));
    for (const QString &name : Vell_UsrFieldLists(storeGroup(table))) {
        // The user fields depend on the table's group, and either side may lack one, so a field is
        // copied only when both have it.
        const TOxalField *source = row.findField(name);
        TOxalField *target = query->findField(name);
        if (source && target)
            target->setValue(source->value());
    }
    // Amounts go only to economic actions and file names only to linked files, in step with the
    // columns setOrigins leaves out for the other tables.
    if (table == StoreEconomTable) {
        storeSet(*query, "En_Debit", row.fieldByName(u"En_Debit"_s).asFloat());
        storeSet(*query, "En_Credit", row.fieldByName(u"En_Credit"_s).asFloat());
    } else if (table == StoreRelFilesTable) {
        storeSet(*query, "En_FName", row.fieldByName(u"En_FName"_s).asString());
    }
    for (const char *number : {"En_Int1", "En_Int2", "En_Int3", "En_Int4", "En_Thread"})
        storeSet(*query, number, storeInt(row, number));
    for (const char *field : {"En_Categ", "En_Ypoth", "En_Dikast", "En_LandReg", "En_PRIVATE", "En_DEP", "En_Symb",
                              "En_LG", "En_Edik", "En_Status", "En_Memo", "En_CustSt", "En_User", "En_duration",
                              "En_duration_conf"})
        copy(field);
    const TDateTime delta = Appl_Info ? Appl_Info->DeltaTime : 0;
    query->fieldByName(u"EN_WHEN_LUPD"_s).setDateTime(Oxal_ToQDateTime(Oxal_Now() + delta));
    const QString text = row.fieldByName(u"En_usrstr1"_s).asString();
    // An empty text is stored as null and not as an empty string.
    storeSet(*query, "En_usrstr1", text.isEmpty() ? QVariant() : QVariant(text));
    storeSet(*query, "UPD_USER", storeUser());
    const int id = storeInt(row, "EN_ID");
    // A new row already has its drawn ID in AllEnT at this point, so it takes this branch as well.
    if (id > 0) {
        storeSet(*query, "En_id", id);
    } else {
        query->fieldByName(u"En_id"_s).clear();
        storeSet(*query, "CR_USER", storeUser());
    }
    storePost(*query);
}

// Deletes the record only in the update query; the row in AllEnT keeps its deleted mark until
// markStored, so a failed store can still be repeated.
void TYpEnF::DelARec_FromQDataset()
{
    TOxalKbmClientQuery *query = UpdQueryOf(storeInt(*AllEnT, "PHYS_TABLEID"));
    if (!query)
        return;
    const int id = storeInt(*AllEnT, "EN_ID");
    if (!query->locate(u"EN_ID"_s, id))
        throw std::runtime_error(QStringLiteral("Record το be deleted [%1] not found in ClientDataset").arg(id).toStdString());
    query->deleteRecord();
}

// The computed and joined columns and the type's own never reach the
// database; the database sets the insert and update times.
void TYpEnF::setOrigins()
{
    const QStringList users{u"CR_USER"_s, u"UPD_USER"_s};
    TVell_DM::SetOrigins_ByPrefix_Complex(*RQ, u"T_ENERG"_s, users,
                                          {u"EN_BALANCE"_s, u"EN_DEBIT"_s, u"EN_CREDIT"_s, u"EN_FNAME"_s,
                                           u"CR_DATE"_s, u"UPD_DATE"_s},
                                          u"EN_"_s);
    TVell_DM::SetOrigins_ByPrefix_Complex(*EcoQ, u"T_ECONOM"_s, users,
                                          {u"EN_BALANCE"_s, u"EN_FNAME"_s, u"CR_DATE"_s, u"UPD_DATE"_s}, u"EN_"_s);
    TVell_DM::SetOrigins_ByPrefix_Complex(*RelQ, u"T_RELFILES"_s, users,
                                          {u"EN_BALANCE"_s, u"EN_DEBIT"_s, u"EN_CREDIT"_s, u"CR_DATE"_s,
                                           u"UPD_DATE"_s},
                                          u"EN_"_s);
    // Tied to the same switch as the rest of the stamp handling, whereas threads and invoicing
    // states get their origins in every case.
    if (Apply_Enshma_Code)
        TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*CaseEnshmaQ, u"T_ENSH_MOVES"_s, u"ENSHMOVE_"_s);
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*ThreadQ, u"T_THREADS"_s, u"THR_"_s);
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*ExtAllEnInfoQ, u"T_EXT_ALLEN_INFO"_s, u"EXTAEI_"_s);
}

// Deleted rows leave the window, the others count as stored, and so do the
// stamp moves: a later exchange with an action card must not take a stored
// move for a new one. Nothing unsaved is left for the window's locks to
// guard, so the case is free again for the user's other windows and for
// other users.
void TYpEnF::markStored()
{
    is_changed = false;
    Delete_YpEn_Lock();
    DoStoreRecL->setVisible(false);
    // Keeps the grids from following the walk through the rows and redrawing at each change.
    AllEnT->disableControls();
    for (const TOxalBookmark &row : storeRows(*AllEnT)) {
        AllEnT->gotoBookmark(row);
        const int state = storeInt(*AllEnT, "ENCALC_MEMSTATUS");
        if (state == StoreRowDeleted) {
            AllEnT->deleteRecord();
        } else if (state != StoreRowStored) {
            AllEnT->edit();
            storeSet(*AllEnT, "ENCALC_MEMSTATUS", StoreRowStored);
            storePost(*AllEnT);
        }
    }
    AllEnT->enableControls();
    // The edits made here only record that the rows are stored, so they must not remain in the log
    // as changes of the user.
    AllEnT->clearChangeLog();
    if (Apply_Enshma_Code && CaseEnshmaQ->isActive()) {
        for (const TOxalBookmark &stamp : storeRows(*CaseEnshmaQ)) {
            CaseEnshmaQ->gotoBookmark(stamp);
            if (storeInt(*CaseEnshmaQ, "ENSHMOVECALC_STATUS") == StoreRowStored)
                continue;
            CaseEnshmaQ->edit();
            storeSet(*CaseEnshmaQ, "ENSHMOVECALC_STATUS", StoreRowStored);
            storePost(*CaseEnshmaQ);
        }
        CaseEnshmaQ->clearChangeLog();
    }
    // Comes last, when the changed flag and the row states already show the stored window.
    Update_Caption();
}
