// Recording a list's changes: new IDs in one block, one write-back request,
// and only after it succeeded the working rows, the tree and the globals'
// cache, so that a refused write-back loses nothing and can be tried again.

#include "Vell_CatVarF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>

#include <QAction>
#include <QDateTime>
#include <QScopeGuard>
#include <QTreeWidgetItem>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The same generator is asked whatever SubCategID is, so the new rows of all lists recorded here
// draw their IDs from one sequence.
const QString CatVarStoreGenerator = u"GEN_VC_ID"_s;

} // namespace

// The rows are gathered, new IDs are reserved, the request is sent, and only then is local state
// touched. Every early return therefore leaves the working rows, the tree, the cache and the
// changed mark as they were, and the user can start the recording again.
bool TVell_CatVarF::UpdateLExecute()
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (OpenModeValue() != EditCacheMode || !dm)
        return false;
    // This pass serves to count the new rows. Its list is final only when there are none, because
    // changed and deleted rows keep their own ID. With new rows it is rebuilt below, so the IDs
    // counted from 0 are not sent.
    QList<TPendingRow> pending = pendingRows(0);
    const auto newRows = std::count_if(pending.begin(), pending.end(), [](const TPendingRow &row) {
        return row.status == RamNew;
    });
    int firstNewID = 0;
    if (newRows > 0) {
        // One call reserves the whole block: with 3 new rows and an answer of 500, the rows take
        // 500, 501 and 502. A negative answer ends the recording before anything was written.
        firstNewID = dm->Get_NewRec_ID(CatVarStoreGenerator, int(newRows));
        if (firstNewID < 0)
            return false;
        pending = pendingRows(firstNewID);
    }
    if (!writeBackChanges(pending))
        return false;
    applyRecordedChanges(pending);
    Fill_CacheTable();
    is_changed = false;
    Update_Caption();
    SaveL->setVisible(false);
    dm->Publish_NeedUpdMsg_ATable(TableID_ForLock);
    return true;
}

// In the working rows' order; new rows take the block's IDs one after the other.
QList<TVell_CatVarF::TPendingRow> TVell_CatVarF::pendingRows(int firstNewID)
{
    QList<TPendingRow> pending;
    // The filter must be off, or changed rows it hides would be left out of the request. The guard
    // puts the filtered view back on every way out.
    RamT->setFiltered(false);
    const auto refilter = qScopeGuard([this] { ShowFilteredRows(); });
    int nextNewID = firstNewID;
    for (RamT->first(); !RamT->eof(); RamT->next()) {
        const int status = RamT->fieldByName(RamStatusField).asInteger();
        const int ID = RamT->fieldByName(IDFldName).asInteger();
        // ID stays the working ID, by which the later steps find the row and its node, while
        // storedID is the one to record. Only new rows advance the counter: new, changed, new with
        // a block from 500 gives 500, the row's own ID, 501.
        if (status == RamNew)
            pending.append({ID, status, nextNewID++});
        else if (status == RamChanged || status == RamDeleted)
            pending.append({ID, status, ID});
    }
    return pending;
}

// The changes are made on a copy of VQ, so a refused request leaves VQ itself untouched. The data
// module is used unchecked here, because UpdateLExecute has already returned when there is none.
bool TVell_CatVarF::writeBackChanges(const QList<TPendingRow> &pending)
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    TOxalKbmClientQuery writeBack;
    dm->Assign_Queries({&writeBack});
    writeBack.copyFrom(*VQ);
    // Clearing comes after the copy and before the edits, so that the log holds just the edits
    // made below.
    writeBack.clearChangeLog();
    writeBack.setTableName(VQ->TableName());
    writeBack.setKeyFields(VQ->KeyFields());
    RamT->setFiltered(false);
    const auto refilter = qScopeGuard([this] { ShowFilteredRows(); });
    const QDateTime now = QDateTime::currentDateTime();
    const auto copyValues = [this, &writeBack] {
        writeBack.fieldByName(u"VC_PERIG"_s).setValue(RamT->fieldByName(DescrFldName).value());
        writeBack.fieldByName(u"VC_KOD"_s).setValue(RamT->fieldByName(TreeCodeFldName).value());
        writeBack.fieldByName(u"VC_USED"_s).setValue(RamT->fieldByName(usedname).value());
        writeBack.fieldByName(u"VC_ATTR"_s).setValue(RamT->fieldByName(AttrFldName).value());
        writeBack.fieldByName(u"VC_CODE"_s).setValue(RamT->fieldByName(u"VC_CODE"_s).value());
    };
    for (const TPendingRow &row : pending) {
        // Besides testing for the row, locate makes it current, and copyValues reads from the
        // current working row.
        if (!RamT->locate(IDFldName, row.ID))
            continue;
        if (row.status == RamNew) {
            writeBack.append();
            writeBack.fieldByName(u"VC_ID"_s).setValue(row.storedID);
            writeBack.fieldByName(u"VC_CATEG"_s).setValue(SubCategID);
            copyValues();
            writeBack.fieldByName(u"VC_WHEN_INS"_s).setValue(now);
            writeBack.fieldByName(u"VC_WHEN_UPD"_s).setValue(now);
            writeBack.post();
        } else if (writeBack.locate(u"VC_ID"_s, row.ID)) {
            if (row.status == RamDeleted) {
                writeBack.deleteRecord();
            } else {
                writeBack.edit();
                copyValues();
                writeBack.post();
            }
        }
    }
    try {
        // A plain false and a server error both end the recording in UpdateLExecute, but only the
        // error brings up a message here.
        return dm->SmartResolve({&writeBack});
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mkWarning, {u"Ά&κυρο"_s}, 1);
        return false;
    }
}

void TVell_CatVarF::applyRecordedChanges(const QList<TPendingRow> &pending)
{
    RamT->setFiltered(false);
    const auto refilter = qScopeGuard([this] { ShowFilteredRows(); });
    const QDateTime now = QDateTime::currentDateTime();
    for (const TPendingRow &row : pending) {
        if (!RamT->locate(IDFldName, row.ID))
            continue;
        if (row.status == RamDeleted) {
            // For a deletion the cache needs only the ID, so the order of these two calls is free
            // of the working row's values.
            applyToCache(row);
            RamT->deleteRecord();
            continue;
        }
        RamT->edit();
        if (row.status == RamNew) {
            RamT->fieldByName(IDFldName).setValue(row.storedID);
            RamT->fieldByName(wins_name).setValue(now);
        }
        RamT->fieldByName(wupd_name).setValue(now);
        RamT->fieldByName(RamStatusField).setValue(int(RamLoaded));
        RamT->post();
        // The working row already carries its stored ID, but the tree still shows the old one, so
        // the node has to be looked up by row.ID.
        if (QTreeWidgetItem *node = row.storedID != row.ID ? FindNodeByID(row.ID) : nullptr)
            node->setText(IDCol, QString::number(row.storedID));
        applyToCache(row);
    }
}

// The working row is current; the cache follows it under its own names.
void TVell_CatVarF::applyToCache(const TPendingRow &row)
{
    TOxalGlobF *globals = Oxal_GlobalsForm();
    if (!globals || !globals->VCategT->isActive())
        return;
    TOxalDataSet &cache = *globals->VCategT;
    const bool found = cache.locate(u"VC_ID"_s, row.ID);
    if (row.status == RamDeleted) {
        if (found)
            cache.deleteRecord();
        return;
    }
    // A changed row that the cache does not hold is appended like a new one; its storedID equals
    // its ID, so the key is right in both cases.
    if (row.status == RamNew || !found) {
        cache.append();
        cache.fieldByName(u"VC_ID"_s).setValue(row.storedID);
        cache.fieldByName(u"VC_CATEG"_s).setValue(SubCategID);
    } else {
        cache.edit();
    }
    const QDateTime now = QDateTime::currentDateTime();
    // The cache says VC_Descr and VC_TreeCode for what the write-back query calls VC_PERIG and
    // VC_KOD. A field added to one list of assignments needs its counterpart in the other.
    cache.fieldByName(u"VC_USED"_s).setValue(RamT->fieldByName(usedname).value());
    cache.fieldByName(u"VC_Descr"_s).setValue(RamT->fieldByName(DescrFldName).value());
    cache.fieldByName(u"VC_TreeCode"_s).setValue(RamT->fieldByName(TreeCodeFldName).value());
    cache.fieldByName(u"VC_ATTR"_s).setValue(RamT->fieldByName(AttrFldName).value());
    cache.fieldByName(u"VC_CODE"_s).setValue(RamT->fieldByName(u"VC_CODE"_s).value());
    cache.fieldByName(u"VC_WHEN_INS"_s).setValue(RamT->fieldByName(wins_name).value());
    cache.fieldByName(u"VC_WHEN_UPD"_s).setValue(now);
    cache.post();
}
