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

TOxal_ClientKbm_DM *enTypesSaveDataModule()
{
    return Appl_Info ? qobject_cast<TOxal_ClientKbm_DM *>(Appl_Info->Appl_DataModule) : nullptr;
}

int enTypesStatus(const TOxalDataSet &rows)
{
    return rows.fieldByName(TVell_CategF::RamStatusField).asInteger();
}

QVariant enTypesTextOrNull(const TOxalDataSet &rows, const QString &name)
{
    const QString text = rows.fieldByName(name).asString();
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The columns of a stored type from its working row; insertion adds the
// attribute.
void enTypesWriteStored(const TOxalDataSet &from, TOxalDataSet &to, bool inserting)
{
    to.fieldByName(u"ET_HASSTATUS"_s).setValue(from.fieldByName(u"ET_HASSTATUS"_s).value());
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

void enTypesCheck(bool done, const TOxalDataSet &rows)
{
    if (!done)
        throw TOxalDataSetError(rows.lastError());
}

} // namespace

void TEnTypesF::SaveLExecute()
{
    UpdateLExecute();
}

bool TEnTypesF::UpdateLExecute()
{
    TOxal_ClientKbm_DM *dm = enTypesSaveDataModule();
    if (!dm)
        return false;
    if (RamT->state() != TOxalDataSetState::Browse)
        RamT->post();
    RamT->setFiltered(false);
    const auto refilter = qScopeGuard([this] { showFilteredRows(); });
    if (!drawNewIDs())
        return false;
    try {
        Fill_CacheTable();
        buildWriteBack();
        if (!dm->SmartResolve({VQ}))
            return false;
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mkWarning, {u"Ά&κυρο"_s}, 1);
        return false;
    } catch (const TOxalDataSetError &error) {
        OxalMessageDlg(QString::fromUtf8(error.what()), mkWarning, {u"Ά&κυρο"_s}, 1);
        return false;
    }
    applyToCache();
    settleWorkingRows();
    is_changed = false;
    Update_Caption();
    SaveL->setVisible(false);
    dm->Publish_NeedUpdMsg_ATable(EnTypesTable);
    return true;
}

// The new types take consecutive IDs of one request, in tree-code order;
// their nodes show them at once. Rows left with an ID by a recording that
// failed keep it.
bool TEnTypesF::drawNewIDs()
{
    QList<int> temporary;
    for (RamT->first(); !RamT->eof(); RamT->next())
        if (enTypesStatus(*RamT) == RamNew && RamT->fieldByName(IDFldName).asInteger() < 0)
            temporary.append(RamT->fieldByName(IDFldName).asInteger());
    const QDateTime now = QDateTime::currentDateTime();
    if (!temporary.isEmpty()) {
        TOxal_ClientKbm_DM *dm = enTypesSaveDataModule();
        const int first = dm->Get_NewRec_ID(EnTypesGenerator, int(temporary.size()));
        if (first < 0)
            return false;
        for (int k = 0; k < temporary.size(); ++k) {
            if (!RamT->locate(IDFldName, temporary.at(k)))
                continue;
            RamT->edit();
            RamT->fieldByName(IDFldName).setInteger(first + k);
            RamT->fieldByName(wins_name).setValue(now);
            RamT->fieldByName(wupd_name).setValue(now);
            RamT->post();
            if (QTreeWidgetItem *node = FindNodeByID(temporary.at(k)))
                node->setText(IDCol, QString::number(first + k));
        }
    }
    for (RamT->first(); !RamT->eof(); RamT->next()) {
        if (enTypesStatus(*RamT) != RamChanged)
            continue;
        RamT->edit();
        RamT->fieldByName(wupd_name).setValue(now);
        RamT->post();
    }
    return true;
}

void TEnTypesF::buildWriteBack()
{
    for (RamT->first(); !RamT->eof(); RamT->next()) {
        const int status = enTypesStatus(*RamT);
        const int ID = RamT->fieldByName(IDFldName).asInteger();
        if (status == RamNew) {
            enTypesCheck(VQ->append(), *VQ);
            VQ->fieldByName(u"ET_ID"_s).setInteger(ID);
            enTypesWriteStored(*RamT, *VQ, true);
            enTypesCheck(VQ->post(), *VQ);
        } else if (status == RamDeleted || status == RamChanged) {
            if (!VQ->locate(u"ET_ID"_s, ID))
                throw TOxalDataSetError(u"Το είδος ενέργειας με ID %1 δεν βρέθηκε στη βάση"_s.arg(ID));
            if (status == RamDeleted) {
                enTypesCheck(VQ->deleteRecord(), *VQ);
                continue;
            }
            enTypesCheck(VQ->edit(), *VQ);
            enTypesWriteStored(*RamT, *VQ, false);
            enTypesCheck(VQ->post(), *VQ);
        }
    }
}

void TEnTypesF::applyToCache()
{
    TVellGlobF *globals = Vell_GlobalsForm();
    if (!globals || !globals->ETypesT->isActive())
        return;
    TOxalDataSet &cache = *globals->ETypesT;
    for (RamT->first(); !RamT->eof(); RamT->next()) {
        const int status = enTypesStatus(*RamT);
        const int ID = RamT->fieldByName(IDFldName).asInteger();
        if (status == RamNew) {
            cache.append();
            enTypesWriteCached(*RamT, cache, true);
            cache.post();
        } else if ((status == RamDeleted || status == RamChanged) && cache.locate(u"ET_ID"_s, ID)) {
            if (status == RamDeleted) {
                cache.deleteRecord();
                continue;
            }
            cache.edit();
            enTypesWriteCached(*RamT, cache, false);
            cache.post();
        }
    }
}

void TEnTypesF::settleWorkingRows()
{
    QList<int> deleted;
    for (RamT->first(); !RamT->eof(); RamT->next()) {
        const int status = enTypesStatus(*RamT);
        if (status == RamDeleted) {
            deleted.append(RamT->fieldByName(IDFldName).asInteger());
        } else if (status == RamNew || status == RamChanged) {
            RamT->edit();
            RamT->fieldByName(RamStatusField).setInteger(RamLoaded);
            RamT->post();
        }
    }
    for (int ID : deleted)
        if (RamT->locate(IDFldName, ID))
            RamT->deleteRecord();
}
