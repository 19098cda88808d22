// Storing a creditor's codes and mappings: the codes' IDs from the
// creditor's range, the mappings' from their generator, every change in one
// write-back, then the globals form's caches and the window's rows, only
// after the database took the changes.

#include "Vell_CollCustEnTypes.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <VellGlobals.h>

#include <QScopeGuard>
#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

namespace {

const QString CustEnTypesStoreGenerator = u"GEN_CCCET_ID"_s;
const QString CustEnTypesStoreExhausted = u"Εξαντλήθηκαν οι διαθέσιμοι κωδικοί του Πελάτη!"_s;
const QString CustEnTypesStoreMissingCode = u"Ο κωδικός με ID %1 δεν βρέθηκε στη βάση"_s;
const QString CustEnTypesStoreMissingLink = u"Ο συσχετισμός με ID %1 δεν βρέθηκε στη βάση"_s;

// Translates between two sets of names: the working row's CCET_EXTCUST is the table's CCET_CATEG,
// and CCET_CUSTCODE is its CCET_CODE. The ID and the creditor are written only for a new row, so a
// change cannot move a stored code.
void custEnTypesWriteCode(const TOxalDataSet &from, TOxalDataSet &to, bool inserting)
{
    if (inserting) {
        to.fieldByName(u"CCET_ID"_s).setValue(from.fieldByName(u"CCET_ID"_s).value());
        to.fieldByName(u"CCET_CATEG"_s).setValue(from.fieldByName(u"CCET_EXTCUST"_s).value());
    }
    to.fieldByName(u"CCET_DESCR"_s).setValue(from.fieldByName(u"CCET_DESCR"_s).value());
    to.fieldByName(u"CCET_CODE"_s).setString(from.fieldByName(u"CCET_CUSTCODE"_s).asString());
    to.fieldByName(u"CCET_CUSTCODE2"_s).setString(from.fieldByName(u"CCET_CUSTCODE2"_s).asString());
    to.fieldByName(u"CCET_TREECODE"_s).setValue(from.fieldByName(u"CCET_TREECODE"_s).value());
    to.fieldByName(u"CCET_USED"_s).setValue(from.fieldByName(u"CCET_USED"_s).value());
    to.fieldByName(u"CCET_ATTR"_s).setValue(from.fieldByName(u"CCET_ATTR"_s).value());
}

// CCCET_ENCATEG, the office's action type, is CCCET_ET in the table. The inserting user is written
// once, so later changes keep the one who made the mapping.
void custEnTypesWriteLink(const TOxalDataSet &from, TOxalDataSet &to, bool inserting)
{
    if (inserting) {
        to.fieldByName(u"CCCET_ID"_s).setValue(from.fieldByName(u"CCCET_ID"_s).value());
        to.fieldByName(u"CCCET_USER_INS"_s).setValue(from.fieldByName(u"CCCET_USER_INS"_s).value());
    }
    to.fieldByName(u"CCCET_CATEG"_s).setValue(from.fieldByName(u"CCCET_EXTCUST"_s).value());
    to.fieldByName(u"CCCET_CCET"_s).setValue(from.fieldByName(u"CCCET_CCET"_s).value());
    to.fieldByName(u"CCCET_ET"_s).setValue(from.fieldByName(u"CCCET_ENCATEG"_s).value());
    to.fieldByName(u"CCCET_ACTIVE"_s).setValue(from.fieldByName(u"CCCET_ACTIVE"_s).value());
}

// The window's rows and the globals form's caches share their column names.
TVell_CategF::TRamTRowWriter custEnTypesCacheWriter(QStringList columns, QStringList insertedToo)
{
    // The lists are captured by value, because the returned writer is used after this function's
    // arguments are gone.
    return [columns, insertedToo](const TOxalDataSet &from, TOxalDataSet &to, bool inserting) {
        for (const QString &name : columns)
            to.fieldByName(name).setValue(from.fieldByName(name).value());
        if (inserting)
            for (const QString &name : insertedToo)
                to.fieldByName(name).setValue(from.fieldByName(name).value());
    };
}

// The new rows' temporary IDs, in the rows' order.
QList<int> custEnTypesTemporaryIDs(TOxalDataSet &rows, const QString &key)
{
    // The IDs are collected before any is replaced, so the callers do not change the key of rows
    // they are still walking through.
    QList<int> IDs;
    // Both conditions are needed. After a failed store the rows are still RamNew but already carry
    // real IDs; the test for an ID below 1 keeps the next attempt from numbering them again.
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.fieldByName(TVell_CategF::RamStatusField).asInteger() == TVell_CategF::RamNew
            && rows.fieldByName(key).asInteger() < 1)
            IDs.append(rows.fieldByName(key).asInteger());
    return IDs;
}

} // namespace

void TCollCustEnTypesF::SaveLExecute()
{
    UpdateLExecute();
}

bool TCollCustEnTypesF::UpdateLExecute()
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return false;
    // A record still being edited is posted first, so that its values are part of the store.
    if (RamT->state() != TOxalDataSetState::Browse)
        RamT->post();
    // The filters are lifted so that the walks and lookups below reach every row, including
    // mappings of codes other than the focused one. The guard puts them back on each way out,
    // failures included.
    RamT->setFiltered(false);
    CrossT->setFiltered(false);
    const auto refilter = qScopeGuard([this] {
        ShowFilteredRows();
        CrossT->setFiltered(true);
        CrossT->refreshFilter();
        CrossT->first();
    });
    // The codes go first: when their range is exhausted, no numbers are drawn from the mappings'
    // generator.
    if (!giveNewCodeIDs() || !giveNewMappingIDs())
        return false;
    try {
        Fill_CacheTable();
        ApplyRowChanges(*RamT, IDFldName, *CodesQ, u"CCET_ID"_s, custEnTypesWriteCode, CustEnTypesStoreMissingCode);
        ApplyRowChanges(*CrossT, u"CCCET_ID"_s, *CrossQ, u"CCCET_ID"_s, custEnTypesWriteLink,
                        CustEnTypesStoreMissingLink);
        // The two ApplyRowChanges calls only prepare the changes in the queries; this call sends
        // both together. On failure the rows keep their states and the window stays marked as
        // changed.
        if (!dm->SmartResolve({CodesQ, CrossQ}))
            return false;
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mkWarning, {u"Ά&κυρο"_s}, 1);
        return false;
    } catch (const TOxalDataSetError &error) {
        OxalMessageDlg(QString::fromUtf8(error.what()), mkWarning, {u"Ά&κυρο"_s}, 1);
        return false;
    }
    // The caches are brought level from the same row states that the store used, so this comes
    // before the rows are settled. LookT is copied last and so receives the settled rows.
    updateCaches();
    SettleRamT();
    SettleRows(*CrossT, u"CCCET_ID"_s);
    LookT->copyFrom(*RamT);
    is_changed = false;
    Update_Caption();
    SaveL->setVisible(false);
    DataStored = true;
    return true;
}

// The creditor's range ends where the next creditor's begins: a store that
// would pass it writes nothing.
bool TCollCustEnTypesF::giveNewCodeIDs()
{
    const QList<int> temporary = custEnTypesTemporaryIDs(*RamT, IDFldName);
    if (temporary.isEmpty())
        return true;
    // Checked for the whole batch before the first ID is given. With MaxUsedID 1998 and lastID
    // 2000, two new codes fit (2000), while three would reach 2001 and are refused.
    if (qsizetype(MaxUsedID) + temporary.size() > m_range.lastID) {
        OxalMessageDlg(CustEnTypesStoreExhausted, mkStop, {u"&ΟΚ"_s}, 1);
        return false;
    }
    for (int oldID : temporary) {
        if (!RamT->locate(IDFldName, oldID))
            continue;
        // MaxUsedID keeps its advance even if the store fails later, since the rows keep the IDs
        // they got here.
        const int ID = ++MaxUsedID;
        RamT->edit();
        RamT->fieldByName(IDFldName).setInteger(ID);
        RamT->fieldByName(u"CCET_EXTCUST"_s).setInteger(m_range.code);
        RamT->post();
        // The tree node and Current_CCET_ID still hold the temporary ID. Both must follow, or the
        // node would no longer match its row and DoAddLExecute would go on treating the code as
        // unstored.
        if (QTreeWidgetItem *node = FindNodeByID(oldID))
            node->setText(IDCol, QString::number(ID));
        if (Current_CCET_ID == oldID)
            Current_CCET_ID = ID;
    }
    return true;
}

bool TCollCustEnTypesF::giveNewMappingIDs()
{
    const QList<int> temporary = custEnTypesTemporaryIDs(*CrossT, u"CCCET_ID"_s);
    if (temporary.isEmpty())
        return true;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    // One call reserves a run of consecutive IDs and returns the first: for three mappings and a
    // first of 501, the rows get 501, 502 and 503. A negative result, also used when there is no
    // data module, stops the store.
    const int first = dm ? dm->Get_NewRec_ID(CustEnTypesStoreGenerator, int(temporary.size())) : -1;
    if (first < 0)
        return false;
    for (int k = 0; k < temporary.size(); ++k) {
        if (!CrossT->locate(u"CCCET_ID"_s, temporary.at(k)))
            continue;
        CrossT->edit();
        CrossT->fieldByName(u"CCCET_ID"_s).setInteger(first + k);
        // Without a logged user the field is set to null.
        CrossT->fieldByName(u"CCCET_USER_INS"_s).setValue(User_Info ? QVariant(User_Info->User_id) : QVariant());
        CrossT->post();
    }
    return true;
}

void TCollCustEnTypesF::updateCaches()
{
    TVellGlobF *globals = Vell_GlobalsForm();
    if (!globals || !globals->CCET->isActive())
        return;
    // The possible results are copied only into new cache rows, because this window does not
    // change them for existing codes.
    ApplyRowChanges(*RamT, IDFldName, *globals->CCET, u"CCET_ID"_s,
                    custEnTypesCacheWriter({u"CCET_TREECODE"_s, u"CCET_DESCR"_s, u"CCET_ATTR"_s, u"CCET_CUSTCODE"_s,
                                            u"CCET_CUSTCODE2"_s, u"CCET_USED"_s},
                                           {u"CCET_ID"_s, u"CCET_EXTCUST"_s, u"CCET_POSSRES"_s, u"CCET_STR1"_s}));
    // The filtered view is detached while the mapping rows change, and must be attached again
    // afterwards; a return added between the two calls would leave it detached.
    globals->DetachFltCrossCCET();
    ApplyRowChanges(*CrossT, u"CCCET_ID"_s, *globals->CrossCCET, u"CCCET_ID"_s,
                    custEnTypesCacheWriter({u"CCCET_EXTCUST"_s, u"CCCET_ENCATEG"_s, u"CCCET_CCET"_s,
                                            u"CCCET_ACTIVE"_s},
                                           {u"CCCET_ID"_s, u"CCCET_USER_INS"_s}));
    globals->AttachFltCrossCCET();
}
