/*
 * Checks, numbers and writes a purchase with its lines, and deletes it. A store posts the open
 * line, runs CheckPurchase, lets the base class fill the rows through Fill_KBMRec, and then sends
 * RQ and LinesQ together in Store_Rec. Several steps walk LinesQ from first to last and so move
 * its current row. Amounts are added as whole cents and turned back into a decimal only for
 * ENSHDOC_TOTAL.
 */
#include "Vell_OneEnshDoc.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_Alert.h>
#include <Oxal_BitBtn.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>

#include <QLineEdit>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

constexpr int EnshDocNoticeDeleted = 4;

qint64 lineCents(const TOxalDataSet &lines)
{
    // Rounding matters because a decimal such as 22.05 is not exact in binary; cutting off instead
    // could lose a cent.
    return qRound64(lines.fieldByName(u"AMOUNT"_s).asFloat() * 100);
}

// A refusal of the store: shown, and nothing is written.
bool enshDocRefuse(const QString &text)
{
    OxalInfoMessage(text);
    return false;
}

} // namespace

qint64 TOneEnshDocF::totalCents()
{
    qint64 total = 0;
    for (LinesQ->first(); !LinesQ->eof(); LinesQ->next()) {
        // Only lines with another handler are edited, which spares needless posts and change
        // stamps. The walk ends behind the last line, so callers start their own from first().
        if (LinesQ->fieldByName(u"ENSHMOVE_USER"_s).asInteger() != UserB->IntValue) {
            LinesQ->edit();
            LinesQ->fieldByName(u"ENSHMOVE_USER"_s).setInteger(UserB->IntValue);
            LinesQ->post();
        }
        total += lineCents(*LinesQ);
    }
    return total;
}

bool TOneEnshDocF::CheckPurchase()
{
    // The total is taken before any check, so the lines carry the card's handler even if the
    // purchase is then refused.
    const qint64 total = totalCents();
    DateE->DoDate();
    if (DateE->Date() == 0 || !DateE->DateCorrect())
        return enshDocRefuse(u"Ασυμπλήρωτη Ημερομηνία!"_s);
    if (NumE->text().trimmed().isEmpty() || DescrE->text().trimmed().isEmpty())
        return enshDocRefuse(u"Συμπληρώστε τα πεδία Νο καί Περιγραφή!"_s);
    // Also catches a purchase without lines, whose total is 0.
    if (total == 0)
        return enshDocRefuse(u"Δεν είναι Αποδεκτή Αγορά Μηδενικής Αξίας!"_s);
    bool accepted = true;
    // A good total can hide an empty line: 5 pieces at 2.00 and 0 pieces at 3.00 make 10.00, and
    // the second line still has to be refused.
    for (LinesQ->first(); !LinesQ->eof(); LinesQ->next())
        if (LinesQ->fieldByName(u"ENSHMOVE_PIECES"_s).asInteger() == 0)
            accepted = enshDocRefuse(u"Μη αποδεκτή γραμμή: Έχει Νο τεμαχίων ΜΗΔΕΝ!!!"_s);
    return accepted;
}

void TOneEnshDocF::DoStoreRecLExecute()
{
    // Cleared first, so that leaving early cannot pass for the success of an earlier store.
    Update_res = 0;
    if (LinesQ->state() != TOxalDataSetState::Browse && !LinesQ->post())
        return;
    if (!CheckPurchase())
        return;
    TVell_OneRecF::DoStoreRecLExecute();
    if (Update_res != 1)
        return;
    // Columns are matched to their table by prefix. In LinesQ this keeps the joined ENSHTY_
    // columns and AMOUNT apart from the ENSHMOVE_ columns that belong to T_ENSH_MOVES.
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*RQ, u"T_ENSH_DOCS"_s, u"ENSHDOC_"_s);
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*LinesQ, u"T_ENSH_MOVES"_s, u"ENSHMOVE_"_s);
    if (!Store_Rec({RQ, LinesQ}, u"Αγορά Ενσήμων"_s, true))
        return;
    // The card is read again after the write, and the caption follows it because it is built from
    // the record's ID and number.
    Read_Data();
    bas_caption = storedCaption();
    Update_Caption();
}

// A write the server refused keeps the purchase's row and the keys drawn:
// storing again writes them, it draws no others.
int TOneEnshDocF::Fill_KBMRec()
{
    const int user = DataModule()->LoggedInUserID();
    const TRecordRow row = Edit_RecordRow(u"GEN_ENSHDOC_ID"_s, u"ENSHDOC_ID"_s);
    // Without a key nothing has been filled in yet, and 0 reports the failure.
    if (row == TRecordRow::NoID)
        return 0;
    // The inserting user is set only when the row is first appended; later stores change just the
    // ENSHDOC_USER_UPD side.
    if (row == TRecordRow::Appended)
        RQ->fieldByName(u"ENSHDOC_USER_INS"_s).setInteger(user);
    // A new purchase is locked under its own key once stored.
    LockRec_Descr = lockDescription(NewWritten_ID.toInt());
    RQ->fieldByName(u"ENSHDOC_DATE"_s).setDate(Oxal_ToQDate(DateE->Date()));
    RQ->fieldByName(u"ENSHDOC_NUM"_s).setString(NumE->text().trimmed());
    RQ->fieldByName(u"ENSHDOC_DESCR"_s).setString(DescrE->text().trimmed());
    RQ->fieldByName(u"ENSHDOC_TOTAL"_s).setFloat(double(totalCents()) / 100);
    RQ->fieldByName(u"ENSHDOC_USER_UPD"_s).setInteger(user);
    RQ->fieldByName(u"ENSHDOC_WHEN_LUPD"_s).setDateTime(Oxal_ToQDateTime(Oxal_Now()));
    RQ->fieldByName(u"ENSHDOC_USER"_s).setInteger(UserB->IntValue);
    if (!RQ->post()) {
        OxalMessageDlg(RQ->lastError(), mkWarning, {OxalCap_Ok}, 1);
        RQ->cancel();
        return 0;
    }
    return assignLineIDs(NewWritten_ID.toInt()) ? 1 : 0;
}

// The new lines' keys come in one block; every line is a purchase line of
// the document, coming into the stock.
bool TOneEnshDocF::assignLineIDs(int documentID)
{
    // Counted beforehand so that one request draws all keys. With line keys -3, 15 and -4, two are
    // drawn; if the block starts at 40, the lines become 40, 15 and 41.
    int fresh = 0;
    for (LinesQ->first(); !LinesQ->eof(); LinesQ->next())
        if (LinesQ->fieldByName(u"ENSHMOVE_ID"_s).asInteger() < 0)
            ++fresh;
    int next = fresh > 0 ? DataModule()->Get_NewRec_ID(u"GEN_ENSHMOVE_ID"_s, fresh) : 0;
    // A result below 1 means no keys were given, and no line has been touched at that point.
    if (fresh > 0 && next < 1)
        return false;
    for (LinesQ->first(); !LinesQ->eof(); LinesQ->next()) {
        LinesQ->edit();
        TOxalField &id = LinesQ->fieldByName(u"ENSHMOVE_ID"_s);
        if (id.asInteger() < 0)
            id.setInteger(next++);
        LinesQ->fieldByName(u"ENSHMOVE_DOC"_s).setInteger(documentID);
        LinesQ->fieldByName(u"ENSHMOVE_INOUT"_s).setInteger(1);
        LinesQ->fieldByName(u"ENSHMOVE_ENID"_s).setInteger(0);
        LinesQ->fieldByName(u"ENSHMOVE_ENTABLE"_s).setInteger(0);
        // Lines already posted keep their positive keys when a later one fails, so the next
        // attempt counts and draws only for the rest.
        if (!LinesQ->post()) {
            OxalMessageDlg(LinesQ->lastError(), mkWarning, {OxalCap_Ok}, 1);
            LinesQ->cancel();
            return false;
        }
    }
    return true;
}

// The database takes the purchase's lines with it.
int TOneEnshDocF::TryDeletion()
{
    const int id = rec_id.toInt();
    try {
        TOxalKbmClientQuery deletion;
        DataModule()->Assign_Queries({&deletion});
        deletion.setSQL(u"delete from T_ENSH_DOCS where ENSHDOC_id=%1"_s.arg(id));
        deletion.ExecSQL();
    } catch (const std::exception &error) {
        // A refused deletion returns before Deleted is set and before the notice goes out, so
        // other windows are not told of a change that did not happen.
        OxalInfoMessage(Vell_DeletionRefusedText(Oxal_Texts.common.deleteFailed, error));
        return 0;
    }
    Deleted = true;
    OxalInfoMessage(Oxal_Texts.common.deleteSucceeded);
    DataModule()->Publish_NeedUpdMsg_ARec(table_id, id, EnshDocNoticeDeleted);
    return 1;
}
