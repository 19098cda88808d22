// The property card's store and deletion: the property, its encumbrances,
// a new property's real estate and the procedure that carries the building
// to it, in one write-back.
#include "Vell_APropertyF.h"

#include "Vell_BuildingFields.h"
#include "Vell_PropertyCardSupport.h"

#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// A refusal of the store: shown, and nothing is written.
int propertyRefuse(const QString &text)
{
    // The -1 marks a refusal whose reason has been shown, apart from the 0 that Fill_KBMRec
    // returns when keys or a post fail.
    OxalInfoMessage(text);
    return -1;
}

} // namespace

void TVell_APropertyF::DoStoreRecLExecute()
{
    // Zeroed before the first return, so that a 1 left by an earlier store cannot be taken for
    // this one's result.
    Update_res = 0;
    if (!postPendingEncumbrance())
        return;
    TVell_OneRecF::DoStoreRecLExecute();
    if (Update_res != 1)
        return;
    // Taken before the write-back, since the same answer decides both whether the real estate's
    // row is written and whether the card is read again afterwards.
    const bool inserted = open_mode == ModeNew;
    RQ->SetOrigins_ByPrefix(u"T_PROPERTIES"_s, PhysTable_prefix);
    BarhQ->SetOrigins_ByPrefix(u"T_PROP_BARH"_s, u"PROPBA_"_s);
    QList<TOxalKbmClientQuery *> writes{RQ, BarhQ};
    if (inserted) {
        ReasQ->SetOrigins_ByPrefix(u"T_REAL_ESTATE"_s, u"REAS_"_s);
        writes.append(ReasQ);
    }
    // Last in the list, after the property and any new real estate's row, because the procedure
    // works on both.
    writes.append(StatementQ);
    m_realEstate = RQ->fieldByName(u"PROP_REAS"_s).asInteger();
    const QString realEstate = m_realEstate > 0 ? QString::number(m_realEstate) : u"Κανένα"_s;
    const QString caption = u"[%1] Περιουσιακό Στοιχείο (%2 %3) (Ακίνητο: %4)"_s.arg(NewWritten_ID.toInt())
                                .arg(m_owner)
                                .arg(m_ownerName, realEstate);
    // On failure the card stays marked as changed with its store action in view, so the user can
    // try again.
    if (!Store_Rec(writes, caption, true))
        return;
    ReasQ->close();
    if (inserted)
        Read_Data();
    is_changed = false;
    DoStoreRecL->setVisible(false);
    updateCaptions();
}

// Every check comes before any key is drawn.
int TVell_APropertyF::Fill_KBMRec()
{
    DateE->DoDate();
    if (DateE->Date() == 0 || !DateE->DateCorrect())
        return propertyRefuse(u"Ασυμπλήρωτη Ημερομηνία!"_s);
    if (Building->Kind() == 0)
        return propertyRefuse(u"Ασυμπλήρωτο Είδος Περιουσιακού Στοιχείου!"_s);
    const int user = DataModule()->LoggedInUserID();
    if (RQ->isEmpty()) {
        // A new property gets a real estate of its own, so both keys are drawn in one request.
        // Anything but two numbers ends the store before a row is appended.
        const QList<int> ids = DataModule()->Get_NewRec_IDs({{u"GEN_PROP_ID"_s, 1}, {u"GEN_REAS_ID"_s, 1}});
        if (ids.size() != 2)
            return 0;
        RQ->append();
        RQ->fieldByName(u"PROP_ID"_s).setInteger(ids.at(0));
        RQ->fieldByName(u"PROP_USER_INS"_s).setInteger(user);
        RQ->fieldByName(u"PROP_REAS"_s).setInteger(ids.at(1));
        m_newRealEstate = ids.at(1);
    } else {
        RQ->first();
        RQ->edit();
    }
    const int id = RQ->fieldByName(u"PROP_ID"_s).asInteger();
    NewWritten_ID = id;
    writeOwnership();
    RQ->fieldByName(u"PROP_USER_UPD"_s).setInteger(user);
    RQ->fieldByName(u"PROP_WHEN_LUPD"_s).setDateTime(Vell_PropertyEmptyDate());
    // After a refused post, cancel() drops the appended row or the edits. A new property's RQ is
    // then empty again, and the next try draws fresh keys.
    if (!RQ->post()) {
        OxalMessageDlg(RQ->lastError(), mkWarning, {Oxal_MsgOKCaption()}, 1);
        RQ->cancel();
        return 0;
    }
    if (!assignEncumbranceIDs(id))
        return 0;
    // The last argument tells what the ID names: 1 goes with a property's ID here, while the real
    // estate card passes 2 with its own.
    Vell_PrepareKeepInStep(*StatementQ, id, 1);
    if (open_mode == ModeNew)
        appendNewRealEstate(m_newRealEstate);
    return 1;
}

void TVell_APropertyF::writeOwnership()
{
    const auto column = [this](const char16_t *name) -> TOxalField & {
        return RQ->fieldByName(QString::fromUtf16(name));
    };
    // The building's columns bear the same names under each table's prefix, so the caller supplies
    // the prefix; the real estate card passes its own.
    Building->Write(*RQ, PhysTable_prefix);
    column(u"PROP_DATE").setDateTime(Oxal_ToQDateTime(DateE->Date()));
    column(u"PROP_KTHMANO").setString(KthmaNoE->text().trimmed());
    column(u"PROP_OWNTYPE").setInteger(OwnTypeB->IntValue);
    column(u"PROP_OWNPC").setFloat(OwnPcE->Value());
    column(u"PROP_LANDPC").setFloat(LandPcE->Value());
    column(u"PROP_LANDREGSTR").setString(LandRegStrE->text().trimmed());
    column(u"PROP_LANDREG").setInteger(LandRegB->IntValue);
    column(u"PROP_DESCR").setString(DescrM->toPlainText());
    column(u"PROP_FULLDESCR").setString(FullDescrM->toPlainText());
    column(u"PROP_EXTCODE1").setString(ExtCode1E->text().trimmed());
    column(u"PROP_SYNALL").setInteger(m_owner);
    column(u"PROP_EXTACTIONCODE").setString(ExtActionE->text().trimmed());
    column(u"PROP_NOTES").setString(NotesM->toPlainText());
    column(u"PROP_NOTES2").setString(Notes2M->toPlainText());
    // Cut after trimming, so outer spaces do not use up the length: a text of 12 characters loses
    // its last two here.
    column(u"PROP_TRANSFERRED").setString(TransferredE->text().trimmed().left(10));
    column(u"PROP_STATUS").setString(StatusE->text().trimmed().left(50));
    column(u"PROP_KATHETOY_M2").setFloat(KathetoyE->Value());
}

// The new encumbrances' keys come in one block; every row that is new or of
// another property becomes this property's.
bool TVell_APropertyF::assignEncumbranceIDs(int propertyId)
{
    // Rows added on the card carry negative IDs until they are stored. With three of them and a
    // block starting at 501, the walk below hands out 501, 502 and 503.
    int fresh = 0;
    for (BarhQ->first(); !BarhQ->eof(); BarhQ->next())
        if (BarhQ->fieldByName(u"PROPBA_ID"_s).asInteger() < 0)
            ++fresh;
    int next = fresh > 0 ? DataModule()->Get_NewRec_ID(u"GEN_PROPBA_ID"_s, fresh) : 0;
    // Leaves before any row is touched, so the new rows keep their negative IDs for another try.
    if (fresh > 0 && next < 1)
        return false;
    const bool trapping = Trap_changes;
    Trap_changes = false; // the audit values stay as the user's edits left them
    for (BarhQ->first(); !BarhQ->eof(); BarhQ->next()) {
        TOxalField &id = BarhQ->fieldByName(u"PROPBA_ID"_s);
        // A stored row that already belongs to this property is passed over, which keeps it from
        // being posted as a change.
        if (id.asInteger() >= 0 && BarhQ->fieldByName(u"PROPBA_PROPERTY"_s).asInteger() == propertyId)
            continue;
        BarhQ->edit();
        if (id.asInteger() < 0)
            id.setInteger(next++);
        BarhQ->fieldByName(u"PROPBA_PROPERTY"_s).setInteger(propertyId);
        BarhQ->post();
    }
    Trap_changes = trapping;
    return true;
}

void TVell_APropertyF::appendNewRealEstate(int realEstateId)
{
    // No row is expected for -1: the query is opened for its columns, and the one row is then
    // appended.
    ReasQ->setSQL(u"select * from T_REAL_ESTATE where REAS_ID=-1"_s);
    ReasQ->setTableName(u"T_REAL_ESTATE"_s);
    ReasQ->setKeyFields(u"REAS_ID"_s);
    ReasQ->OxalOpen();
    ReasQ->SetAllFieldsAsNoRequired();
    ReasQ->append();
    ReasQ->fieldByName(u"REAS_ID"_s).setInteger(realEstateId);
    // Kind and users start at 0; the procedure in StatementQ, written after this row, brings the
    // building's fields.
    ReasQ->fieldByName(u"REAS_TYPE"_s).setInteger(0);
    ReasQ->fieldByName(u"REAS_USER_INS"_s).setInteger(0);
    ReasQ->fieldByName(u"REAS_USER_UPD"_s).setInteger(0);
    ReasQ->post();
}

int TVell_APropertyF::TryDeletion()
{
    const int result =
        Vell_DeletePropertyRow(*DataModule(), u"delete from T_PROPERTIES where PROP_id=%1"_s.arg(rec_id.toInt()));
    // Only a result of 1 counts as deleted; the caller still receives the result as it came.
    Deleted = result == 1;
    return result;
}
