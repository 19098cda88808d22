// Storing the editor's changes: the new IDs, every change of the working
// rows in one resolve, then the globals' copy, the working rows and the
// notice to the other clients, in that order and only after the database
// took the changes. A failure anywhere stops the store with the window still
// changed, so that a second store finishes the job without duplicates.

#include "Vell_LgAccountsF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>

#include <QAction>
#include <QScopeGuard>
#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

namespace {

const QString LgStoreGenerator = u"GEN_LG_ID"_s;
const QString LgStoreMissing = u"Ο λογαριασμός με ID %1 δεν βρέθηκε στη βάση"_s;

// The stored columns of an account from its working row; a change leaves
// the insertion time as it was.
void lgStoreWriteStored(const TOxalDataSet &from, TOxalDataSet &to, bool inserting)
{
    to.fieldByName(u"LG_ID"_s).setValue(from.fieldByName(u"LG_ID"_s).value());
    to.fieldByName(u"LG_MOVE_TOT"_s).setValue(from.fieldByName(u"LG_BALANCE_TRANSFER"_s).value());
    to.fieldByName(u"LG_TREEKOD"_s).setValue(from.fieldByName(u"LG_TREECODE"_s).value());
    to.fieldByName(u"LG_CAT"_s).setValue(from.fieldByName(u"LG_CATEG"_s).value());
    to.fieldByName(u"LG_DESCR"_s).setValue(from.fieldByName(u"LG_DESCR"_s).value());
    to.fieldByName(u"LG_WHEN_UPD"_s).setValue(from.fieldByName(u"LG_WHEN_UPD"_s).value());
    to.fieldByName(u"LG_ATTR"_s).setValue(from.fieldByName(u"LG_ATTR"_s).value());
    if (!inserting)
        return;
    to.fieldByName(u"LG_CAT"_s).setInteger(1);
    to.fieldByName(u"LG_WHEN_INS"_s).setValue(from.fieldByName(u"LG_WHEN_INS"_s).value());
    to.fieldByName(u"LG_USED"_s).setString(TLgAccountTreeF::NoFlag);
}

void lgStoreWriteCached(const TOxalDataSet &from, TOxalDataSet &to, bool inserting)
{
    QStringList names = {u"LG_DESCR"_s, u"LG_TREECODE"_s, u"LG_ATTR"_s,  u"LG_CATEG"_s,
                         u"LG_BALANCE_TRANSFER"_s, u"LG_CODE"_s, u"LG_WHEN_UPD"_s};
    if (inserting)
        names << u"LG_ID"_s << u"LG_WHEN_INS"_s;
    for (const QString &name : names)
        to.fieldByName(name).setValue(from.fieldByName(name).value());
}

} // namespace

bool TLgAccountsF::UpdateLExecute()
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm || OpenModeValue() != EditCacheMode)
        return false;
    if (RamT->state() != TOxalDataSetState::Browse)
        RamT->post();
    RamT->setFiltered(false);
    const auto refilter = qScopeGuard([this] { ShowFilteredRows(); });
    if (!DrawNewRamTIDs(LgStoreGenerator))
        return false;
    try {
        Fill_CacheTable();
        ApplyRamTChanges(*VQ, u"LG_ID"_s, lgStoreWriteStored, LgStoreMissing);
        TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*VQ, u"T_LGACCOUNTS"_s, u"LG_"_s);
        if (!dm->SmartResolve_WOrigin({VQ}))
            return false;
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mkWarning, {u"Ά&κυρο"_s}, 1);
        return false;
    } catch (const TOxalDataSetError &error) {
        OxalMessageDlg(QString::fromUtf8(error.what()), mkWarning, {u"Ά&κυρο"_s}, 1);
        return false;
    }
    if (TOxalDataSet *accounts = Accounts())
        ApplyRamTChanges(*accounts, u"LG_ID"_s, lgStoreWriteCached);
    SettleRamT();
    is_changed = false;
    Update_Caption();
    SaveL->setVisible(false);
    dm->Publish_NeedUpdMsg_ATable(AccountsTable);
    return true;
}
