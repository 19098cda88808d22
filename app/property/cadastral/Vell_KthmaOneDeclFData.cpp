// The declaration card's reading, storing and deletion: both rows of the
// declaration in one request each way.
#include "Vell_KthmaOneDeclF.h"

#include "Vell_KthmaDeclBoxes.h"
#include "Vell_PropertyCardSupport.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FieldLib.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_SqlCursor.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Limits the surname alone in the lock description; the name after it is not cut.
constexpr int KthmaLockNameLength = 60;
// Both fees are whole numbers, so comparing them for equality with a truncated double is exact.
constexpr double KthmaFeeHigh = 35.0;
constexpr double KthmaFeeLow = 20.0;

// The order is the contract with the radio buttons: the position in the list is the button's id in
// the group. Moving an entry would tie a button to another column.
const QStringList KthmaCapacities{u"PLHREXOYSIOY"_s, u"NOMIMOY"_s, u"EKPROSOPOY"_s, u"ANTIKLHTOY"_s};
const QStringList KthmaCoOwnerKinds{u"KDE2_D_162_IDIOKTHTES"_s, u"KDE2_D_162_DIKAIOYXOI"_s, u"KDE2_D_162_LOIPOI"_s};

// Reads a stored row's columns, and nothing of a row that is not there yet.
class TKthmaRowReader
{
public:
    // Whether there is a row is settled once, here, so a reader must be made after the query has
    // been opened and not be kept across a reread.
    explicit TKthmaRowReader(TOxalKbmClientQuery &query) : m_query(query), m_stored(query.isActive() && !query.isEmpty()) {}

    QString text(const QString &column) const { return m_stored ? m_query.fieldByName(column).asString() : QString(); }
    // "+" alone counts as set; "-", "*", null and a missing row all read as not set.
    bool flag(const QString &column) const { return text(column) == u"+"_s; }
    double number(const QString &column) const { return m_stored ? m_query.fieldByName(column).asFloat() : 0; }
    TDateTime date(const QString &column) const
    {
        // 0 stands for no date, both for a missing row and for a null column; kthmaSetDate() uses
        // the same 0 on the way back.
        if (!m_stored || m_query.fieldByName(column).isNull())
            return 0;
        return Oxal_FromQDateTime(m_query.fieldByName(column).asDateTime());
    }

private:
    TOxalKbmClientQuery &m_query;
    bool m_stored;
};

void kthmaSetFlag(TOxalKbmClientQuery &query, const QString &column, bool on)
{
    // Passes 1 or 0 and nothing between, so a flag read as undetermined does not stay so through a
    // store.
    Oxal_SetFieldSignFlag(query.fieldByName(column), on ? 1 : 0);
}

void kthmaSetDate(TOxalKbmClientQuery &query, const QString &column, TOxalDateEdit &edit)
{
    // DoDate() comes before the date is tested and read. A date that is not correct is written as
    // null, not refused.
    edit.DoDate();
    Oxal_SetFieldDateOrNull(query.fieldByName(column), edit.DateCorrect() ? edit.Date() : 0);
}

// The one checked button of a group whose columns are flags; the button
// after the columns' stands for none.
void kthmaFillChoice(QButtonGroup &group, const TKthmaRowReader &row, const QStringList &columns)
{
    // Starts at the button for none. With four columns that is id 4; if the third alone holds "+",
    // checked becomes 2. If several are set, the first wins. The group must have buttons with ids
    // 0 up to the number of columns, or button() returns null.
    int checked = int(columns.size());
    for (int i = 0; i < columns.size(); ++i)
        if (row.flag(columns.at(i))) {
            checked = i;
            break;
        }
    group.button(checked)->setChecked(true);
}

void kthmaWriteChoice(const QButtonGroup &group, TOxalKbmClientQuery &query, const QStringList &columns)
{
    // Writes each column and not just the chosen one, so the earlier choice is cleared. The id
    // after the last column matches none and clears them all.
    for (int i = 0; i < columns.size(); ++i)
        kthmaSetFlag(query, columns.at(i), group.checkedId() == i);
}

QStringList kthmaCapacityColumns(const QString &section)
{
    // Section "A31" yields KDE_A31_PLHREXOYSIOY and so on, in the order of KthmaCapacities, which
    // the fill and the write both depend on.
    QStringList columns;
    for (const QString &capacity : KthmaCapacities)
        columns.append(u"KDE_%1_%2"_s.arg(section, capacity));
    return columns;
}

} // namespace

// Prepares both queries and the rights. The keys must be known before the first read or store, so
// Open_Card() calls this first.
void TKthmaOneDeclF::Init_Form()
{
    RQ->setTableName(u"T_KTHMA_DECL"_s);
    RQ->setKeyFields(u"KDE_ID"_s);
    RQ2->setTableName(u"T_KTHMA_DECL2"_s);
    RQ2->setKeyFields(u"KDE2_ID"_s);
    if (DataModule())
        DataModule()->Assign_Queries({RQ2});
    Perm_GetRights(RightsTable, CanQuery, CanInsert, CanUpdate, CanDelete);
    // Unlocking has a right of its own, apart from the right to update. Fill_Form() decides
    // whether the action is visible at all.
    DoUnLockL->setEnabled(Perm_Allowed(UnlockRight));
}

void TKthmaOneDeclF::Open_Card()
{
    // Rights, caption and window size are set before the base class opens the card.
    Init_Form();
    bas_caption = open_mode == ModeNew ? u"Νέα Δήλωση Κτηματολογίου (Υπόθεση: %1)"_s.arg(m_case.caseId)
                                       : StoredCaption(rec_id.toInt());
    ReadPosSize_FromIni();
    TVell_OneRecF::Open_Card();
    ShowPage(0);
}

QString TKthmaOneDeclF::StoredCaption(int id) const
{
    return u"Δήλωση Κτηματολογίου [%1] (Υπόθεση: %2)"_s.arg(id).arg(m_case.caseId);
}

void TKthmaOneDeclF::Prepare_Read()
{
    // The two rows share one id: KDE2_ID equals KDE_ID.
    const int id = rec_id.toInt();
    RQ->setSQL(u"select * from T_KTHMA_DECL where KDE_ID=%1"_s.arg(id));
    RQ2->setSQL(u"select * from T_KTHMA_DECL2 where KDE2_ID=%1"_s.arg(id));
}

void TKthmaOneDeclF::Open_Record()
{
    // A reread, as after an unlock, finds RQ2 still holding its earlier row, so it is closed
    // before both queries are fetched in one request.
    RQ2->close();
    DataModule()->GetMulti({RQ, RQ2});
    // A declaration is filled in gradually; with no field required, empty boxes do not hold up the
    // post.
    for (TOxalKbmClientQuery *query : {RQ, RQ2})
        query->SetAllFieldsAsNoRequired();
}

bool TKthmaOneDeclF::IsFinallyIssued() const
{
    // Judges by the row as loaded, not by the tick box. A new declaration has no row and so counts
    // as not issued.
    return TKthmaRowReader(*RQ).flag(u"KDE_IS_FINAL_ISSUED"_s);
}

void TKthmaOneDeclF::Fill_Form()
{
    fillFollowUp();
    // A finally issued declaration is not edited until it is unlocked.
    const bool issued = IsFinallyIssued();
    // Disables only; DoUnLockLExecute() enables editing again after an unlock.
    if (issued)
        DoEnterEditL->setEnabled(false);
    DoUnLockL->setVisible(issued);
    fillBoxes();
    Set_InfoLine();
    const TKthmaRowReader second(*RQ2);
    PARAT_ED->setPlainText(second.text(u"KDE2_PARAT"_s));
    kthmaFillChoice(*D_162_Kind, second, KthmaCoOwnerKinds);
    D_171_ED->SetValue(second.number(u"KDE2_D_171"_s));
    D_172_ED->setPlainText(second.text(u"KDE2_D_172"_s));
    // Must follow fillBoxes(), since the description is read from the boxes and not from the row.
    LockRec_Descr = lockDescription();
}

void TKthmaOneDeclF::fillFollowUp()
{
    const TKthmaRowReader row(*RQ);
    NOMOS_ED->setText(row.text(u"KDE_NOMOS"_s));
    OTA_ED->setText(row.text(u"KDE_DHMOS"_s));
    OTA_CODE_ED->setText(row.text(u"KDE_OTA_CODE"_s));
    KOINO_ED->setText(row.text(u"KDE_KOINOTHTA"_s));
    DEPT_ED->setText(row.text(u"KDE_TOPIKODIAMER"_s));
    // Cents are dropped before the comparison: 35.50 becomes 35 and ticks the first box. An amount
    // that is neither 35 nor 20 ticks neither, and the next store then writes 0.
    const double fee = std::trunc(row.number(u"KDE_ENTYPO_VALUE"_s));
    Pay35On->setChecked(fee == KthmaFeeHigh);
    Pay20On->setChecked(fee == KthmaFeeLow);
    EntPlhrDate->SetDate(row.date(u"KDE_ENTYPO_DATE"_s));
    ReadyOn->setChecked(row.flag(u"KDE_ISREADY"_s));
    // Shown for information: writeFollowUp() writes neither the issued flag nor the issue date, so
    // storing the card cannot issue or unlock a declaration.
    FinalOn->setChecked(row.flag(u"KDE_IS_FINAL_ISSUED"_s));
    IssueDateE->SetDate(row.date(u"KDE_ISSUE_DATE"_s));
    RECDATE_ED->SetDate(row.date(u"KDE_RECEIVE_DATE"_s));
    // The boxes offer ticked and cleared only: "*", undetermined, reads cleared.
    PISTOPON->setChecked(row.flag(u"KDE_EKKR_PISTOP"_s));
    PERILON->setChecked(row.flag(u"KDE_EKKR_PERIL"_s));
    kthmaFillChoice(*A31_Capacity, row, kthmaCapacityColumns(u"A31"_s));
    kthmaFillChoice(*A32_Capacity, row, kthmaCapacityColumns(u"A32"_s));
    A_59_ED->setChecked(row.flag(u"KDE_A_59"_s));
    A_60_ED->SetValue(row.number(u"KDE_A_60"_s));
    A_61_ED->SetValue(row.number(u"KDE_A_61"_s));
    B_66_ED->setChecked(row.flag(u"KDE_B_66"_s));
    B_67_ED->setChecked(row.flag(u"KDE_B_67"_s));
    B_68_ED->SetValue(row.number(u"KDE_B_68"_s));
}

// Visits each numbered box. The section decides which of the two rows holds it, and the box's
// place gives both the column name and the control. writeBoxes() makes the same walk, so a value
// goes back to the column it came from.
void TKthmaOneDeclF::fillBoxes()
{
    const TKthmaRowReader first(*RQ);
    const TKthmaRowReader second(*RQ2);
    Vell_KthmaWalkBoxes([&](const TKthmaBoxPlace &place) {
        const TKthmaRowReader &row = Vell_KthmaInSecondRow(place.section) ? second : first;
        const QString column = Vell_KthmaBoxColumn(place);
        QWidget *control = BoxControl(place);
        // The date editor is tested first, so a date box is filled as a date even should it also
        // pass for a line edit.
        if (auto *date = qobject_cast<TOxalDateEdit *>(control)) {
            date->SetDate(row.date(column));
        } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            edit->setText(row.text(column));
            // The tip repeats what the box really holds, which is shorter than the column if the
            // box limits its length.
            edit->setToolTip(edit->text());
        }
    });
}

void TKthmaOneDeclF::Set_InfoLine()
{
    // The line is rich text, so the names are escaped. The four texts go into one arg() call,
    // which fills their places in a single pass; a "%3" inside a name is therefore not taken for a
    // place.
    InfoL->setText(u"Αφορά Υπόθεση: <b>%1</b> με Οφειλέτη: <b>%2 %3 (ΑΦΜ: %4)</b> από Κατ/μα: <b>%5</b>"_s.arg(m_case.caseId)
                       .arg(m_case.debtorSurname.toHtmlEscaped(), m_case.debtorName.toHtmlEscaped(),
                            m_case.debtorTaxNumber.toHtmlEscaped(), m_case.branchName.toHtmlEscaped()));
}

QString TKthmaOneDeclF::lockDescription() const
{
    const QLineEdit *surname = TextBox(u"A_31_ED"_s);
    const QLineEdit *name = TextBox(u"A_32_ED"_s);
    // A surname of 70 characters gives its first 60, a blank, and then the whole name.
    return surname->text().left(KthmaLockNameLength) + u' ' + name->text();
}

bool TKthmaOneDeclF::EnterEditMode()
{
    // Set before the base class enters edit mode, so that the lock it takes carries the present
    // name.
    LockRec_Descr = lockDescription();
    if (!TVell_OneRecF::EnterEditMode())
        return false;
    // One box for each tab, in the order of the tabs: on the third tab, index 2, the focus goes to
    // B_62_ED.
    static const QStringList firstBoxes{u"OTA_ED"_s, u"A_15_ED"_s, u"B_62_ED"_s, u"C_118_ED"_s, u"D_163_1_ED"_s};
    if (QWidget *first = Pages->findChild<QWidget *>(firstBoxes.value(Pages->currentIndex())))
        first->setFocus();
    return true;
}

// A declaration stored before its second row existed gets one now.
int TKthmaOneDeclF::Fill_KBMRec()
{
    // Fills and posts both rows from the card: 1 when both were posted, 0 otherwise. The first row
    // comes first, because it settles the id that the second one takes over.
    const int user = DataModule()->LoggedInUserID();
    const TRecordRow row = Edit_RecordRow(u"GEN_KDE_ID"_s, u"KDE_ID"_s);
    if (row == TRecordRow::NoID)
        return 0;
    // The inserting user and the case are set once, on a new row; later stores leave them as they
    // are.
    if (row == TRecordRow::Appended) {
        RQ->fieldByName(u"KDE_USER_INS"_s).setInteger(user);
        RQ->fieldByName(u"KDE_CASE"_s).setInteger(m_case.caseId);
    }
    const int id = NewWritten_ID.toInt();
    if (RQ2->isEmpty()) {
        RQ2->append();
        RQ2->fieldByName(u"KDE2_ID"_s).setInteger(id);
    } else {
        // The stored second row already has its id and is only put into edit mode.
        RQ2->first();
        RQ2->edit();
    }
    RQ->fieldByName(u"KDE_USER_UPD"_s).setInteger(user);
    writeFollowUp();
    writeBoxes();
    RQ2->fieldByName(u"KDE2_PARAT"_s).setString(Uni_UpperCase(PARAT_ED->toPlainText()));
    kthmaWriteChoice(*D_162_Kind, *RQ2, KthmaCoOwnerKinds);
    RQ2->fieldByName(u"KDE2_D_171"_s).setInteger(int(D_171_ED->AsInteger()));
    RQ2->fieldByName(u"KDE2_D_172"_s).setString(Uni_UpperCase(D_172_ED->toPlainText()));
    // The first refused post ends the store: its error is shown, both queries are cancelled, and 0
    // tells the caller to go no further.
    for (TOxalKbmClientQuery *query : {RQ, RQ2})
        if (!query->post()) {
            OxalMessageDlg(query->lastError(), mkWarning, {Oxal_MsgOKCaption()}, 1);
            RQ->cancel();
            RQ2->cancel();
            return 0;
        }
    return 1;
}

// The counterpart of fillFollowUp(), except for the values that are only shown there. Texts are
// trimmed and put in upper case.
void TKthmaOneDeclF::writeFollowUp()
{
    TOxalKbmClientQuery &row = *RQ;
    const auto upper = [&row](const QString &column, const QLineEdit *edit) {
        row.fieldByName(column).setString(Uni_UpperCase(edit->text().trimmed()));
    };
    upper(u"KDE_NOMOS"_s, NOMOS_ED);
    upper(u"KDE_DHMOS"_s, OTA_ED);
    upper(u"KDE_OTA_CODE"_s, OTA_CODE_ED);
    upper(u"KDE_KOINOTHTA"_s, KOINO_ED);
    upper(u"KDE_TOPIKODIAMER"_s, DEPT_ED);
    kthmaSetFlag(row, u"KDE_ISREADY"_s, ReadyOn->isChecked());
    kthmaSetDate(row, u"KDE_RECEIVE_DATE"_s, *RECDATE_ED);
    kthmaSetFlag(row, u"KDE_EKKR_PISTOP"_s, PISTOPON->isChecked());
    kthmaSetFlag(row, u"KDE_EKKR_PERIL"_s, PERILON->isChecked());
    // The fee is stored as an amount, not as two flags. 35 takes precedence if both boxes are
    // ticked, and 0 means that neither is.
    row.fieldByName(u"KDE_ENTYPO_VALUE"_s)
        .setFloat(Pay35On->isChecked() ? KthmaFeeHigh : (Pay20On->isChecked() ? KthmaFeeLow : 0.0));
    kthmaWriteChoice(*A31_Capacity, row, kthmaCapacityColumns(u"A31"_s));
    kthmaWriteChoice(*A32_Capacity, row, kthmaCapacityColumns(u"A32"_s));
    kthmaSetFlag(row, u"KDE_A_59"_s, A_59_ED->isChecked());
    // Fractions are cut off and not rounded: 12.9 is stored as 12. B_68 further down keeps its
    // fraction.
    row.fieldByName(u"KDE_A_60"_s).setInteger(int(std::trunc(A_60_ED->Value())));
    row.fieldByName(u"KDE_A_61"_s).setInteger(int(std::trunc(A_61_ED->Value())));
    kthmaSetFlag(row, u"KDE_B_66"_s, B_66_ED->isChecked());
    kthmaSetFlag(row, u"KDE_B_67"_s, B_67_ED->isChecked());
    row.fieldByName(u"KDE_B_68"_s).setFloat(B_68_ED->Value());
}

void TKthmaOneDeclF::writeBoxes()
{
    Vell_KthmaWalkBoxes([this](const TKthmaBoxPlace &place) {
        // The same section test as in fillBoxes(); the two must agree, or a box would be read from
        // one row and written to the other.
        TOxalKbmClientQuery &row = Vell_KthmaInSecondRow(place.section) ? *RQ2 : *RQ;
        TOxalField &field = row.fieldByName(Vell_KthmaBoxColumn(place));
        QWidget *control = BoxControl(place);
        if (auto *date = qobject_cast<TOxalDateEdit *>(control))
            kthmaSetDate(row, field.name(), *date);
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            field.setString(Vell_KthmaStoredText(place.box.kind, edit->text()));
    });
}

void TKthmaOneDeclF::DoStoreRecLExecute()
{
    // The base class prepares the store; Update_res is 1 only if that succeeded, and nothing is
    // sent to the server otherwise.
    TVell_OneRecF::DoStoreRecLExecute();
    if (Update_res != 1)
        return;
    // Noted before Store_Rec(), because the decision to reread depends on how the card was opened.
    const bool inserted = open_mode == ModeNew;
    LockRec_Descr = lockDescription();
    if (!Store_Rec({RQ, RQ2}, StoredCaption(NewWritten_ID.toInt())))
        return;
    // A declaration stored for the first time is read back, so the card goes on with the row as
    // the server has it.
    if (inserted)
        Read_Data();
    DoStoreRecL->setVisible(is_changed);
}

void TKthmaOneDeclF::DoDeleteLExecute()
{
    // Refuses with a message before the base class starts the deletion; IsDeletionPermitted()
    // gives the base class the same answer.
    if (IsFinallyIssued()) {
        OxalMessageDlg(u"Δεν επιτρέπεται η Διαγραφή Οριστικοποιημένης Δήλωσης"_s, mkWarning, {OxalCap_Cancel}, 1);
        return;
    }
    TVell_OneRecF::DoDeleteLExecute();
}

bool TKthmaOneDeclF::IsDeletionPermitted()
{
    return !IsFinallyIssued();
}

// The second row goes with the first: its key cascades.
int TKthmaOneDeclF::TryDeletion()
{
    const int result =
        Vell_DeletePropertyRow(*DataModule(), u"delete from T_KTHMA_DECL where KDE_ID=%1"_s.arg(rec_id.toInt()));
    // The card counts as deleted for result 1 alone; any other result is passed on unchanged.
    Deleted = result == 1;
    return result;
}
