// Recording the editor's changes: the new IDs in one request, every change
// of the working rows in one resolve, then the cached types, the working
// rows and the notice to the other clients, in that order and only after
// the database took the changes.

#include "Vell_EnTypesF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <VellGlobals.h>

#include <QDateTime>
#include <QScopeGuard>
#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

namespace {

const QString EnTypesGenerator = u"GEN_ET_ID"_s;
const QString EnTypesMissing = u"Το είδος ενέργειας με ID %1 δεν βρέθηκε στη βάση"_s;

// Gives an invalid QVariant for an empty text, so that the optional columns ET_CODE and
// ET_DI_SUBJECT are handed over as null and not as an empty string.
QVariant enTypesTextOrNull(const TOxalDataSet &rows, const QString &name)
{
    const QString text = rows.fieldByName(name).asString();
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The columns of a stored type from its working row; insertion adds the
// key and the attribute.
void enTypesWriteStored(const TOxalDataSet &from, TOxalDataSet &to, bool inserting)
{
    // The key is set once, on insertion; a change leaves it alone.
    if (inserting)
        to.fieldByName(u"ET_ID"_s).setValue(from.fieldByName(u"ET_ID"_s).value());
    to.fieldByName(u"ET_HASSTATUS"_s).setValue(from.fieldByName(u"ET_HASSTATUS"_s).value());
    // The stored columns have other names than the working ones: ET_DESCR goes to ET_LEKT and
    // ET_TREECODE to ET_KODID. A new column must be mapped here by hand.
    to.fieldByName(u"ET_LEKT"_s).setValue(from.fieldByName(u"ET_DESCR"_s).value());
    to.fieldByName(u"ET_KODID"_s).setValue(from.fieldByName(u"ET_TREECODE"_s).value());
    to.fieldByName(u"ET_USED"_s).setString(u"-"_s);
    to.fieldByName(u"ET_CAT"_s).setInteger(1);
    to.fieldByName(u"ET_VATID"_s).setInteger(0);
    if (inserting)
        to.fieldByName(u"ET_ATTR"_s).setValue(from.fieldByName(u"ET_ATTR"_s).value());
    to.fieldByName(u"ET_NEWATTR"_s).setValue(from.fieldByName(u"ET_NEWATTR"_s).value());
    to.fieldByName(u"ET_DI_SUBJECT"_s).setValue(enTypesTextOrNull(from, u"ET_DI_SUBJECT"_s));
    to.fieldByName(u"ET_DISP"_s).setValue(from.fieldByName(u"ET_DISP"_s).value());
    to.fieldByName(u"ET_DI_STATE"_s).setValue(from.fieldByName(u"ET_DI_STATE"_s).value());
    to.fieldByName(u"ET_COLOR"_s).setValue(from.fieldByName(u"ET_COLOR"_s).value());
    to.fieldByName(u"ET_CODE"_s).setValue(enTypesTextOrNull(from, u"ET_CODE"_s));
}

// The cached types use the same field names as the working rows, so a list of names is enough,
// unlike in enTypesWriteStored. The ID, the category and the insertion time are copied only for a
// new type, so a change keeps the cached ones.
void enTypesWriteCached(const TOxalDataSet &from, TOxalDataSet &to, bool inserting)
{
    QStringList names = {u"ET_WHEN_UPD"_s, u"ET_DESCR"_s, u"ET_TREECODE"_s, u"ET_HASSTATUS"_s, u"ET_ATTR"_s,
                         u"ET_NEWATTR"_s, u"ET_DI_SUBJECT"_s, u"ET_DISP"_s, u"ET_DI_STATE"_s, u"ET_COLOR"_s,
                         u"ET_CODE"_s};
    if (inserting)
        names << u"ET_ID"_s << u"ET_CATEG"_s << u"ET_WHEN_INS"_s;
    for (const QString &name : names)
        to.fieldByName(name).setValue(from.fieldByName(name).value());
    to.fieldByName(u"ET_VATID"_s).setInteger(0);
}

} // namespace

void TEnTypesF::SaveLExecute()
{
    UpdateLExecute();
}

bool TEnTypesF::UpdateLExecute()
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return false;
    // A row still being edited or inserted is posted first, so that its values take part in the
    // recording.
    if (RamT->state() != TOxalDataSetState::Browse)
        RamT->post();
    // Rows hidden by the filter may carry changes too. The guard on the next line brings the
    // filter back on every exit, failed or not.
    RamT->setFiltered(false);
    const auto refilter = qScopeGuard([this] { ShowFilteredRows(); });
    // Comes before the changes are applied, because enTypesWriteStored copies ET_ID into each new
    // stored row.
    if (!DrawNewRamTIDs(EnTypesGenerator))
        return false;
    try {
        Fill_CacheTable();
        ApplyRamTChanges(*VQ, u"ET_ID"_s, enTypesWriteStored, EnTypesMissing);
        // A refusal here, or either exception below, returns before SettleRamT and before
        // is_changed is cleared, so the working rows remain marked and the user can try again.
        if (!dm->SmartResolve({VQ}))
            return false;
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mkWarning, {u"Ά&κυρο"_s}, 1);
        return false;
    } catch (const TOxalDataSetError &error) {
        OxalMessageDlg(QString::fromUtf8(error.what()), mkWarning, {u"Ά&κυρο"_s}, 1);
        return false;
    }
    // The cache is brought up to date from the same working rows, and only when it is open. This
    // must come before SettleRamT, while the rows still show what was changed.
    if (TVellGlobF *globals = Vell_GlobalsForm(); globals && globals->ETypesT->isActive())
        ApplyRamTChanges(*globals->ETypesT, u"ET_ID"_s, enTypesWriteCached);
    SettleRamT();
    is_changed = false;
    Update_Caption();
    SaveL->setVisible(false);
    dm->Publish_NeedUpdMsg_ATable(EnTypesTable);
    return true;
}
