/*
 * Takes the card through its edit cycle: entering edit mode, checking, storing, refreshing and
 * locking again. A store passes Control_data, the base class's store and Do_DbUpdate in turn, and
 * Update_res must be 1 before afterStore brings the card in line with the stored record. The flags
 * is_changed, Trap_changes and open_mode carry the state between these steps, so their order
 * matters. Pickers are told when editing starts and when a store is done. Converting a person to
 * the other layout and proposing the next serial number are handled here too.
 */
#include "Vell_PersonF.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplMessages.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_TaxNumber.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

constexpr int PersonMsgEditing = 33180;
constexpr int PersonMsgStored = 33181;
constexpr int PersonLockDescrLength = 80;
constexpr int PersonMinCustTaxLength = 3;
constexpr int PersonStoreInserted = 1;
constexpr int PersonStoreUpdated = 8;

// Always returns false, so that Control_data can show the reason and refuse in one statement.
bool personInfo(const QString &text)
{
    OxalMessageDlg(text, mkWarning, {OxalCap_Ok}, 1);
    return false;
}

} // namespace

// True means the user chose the first button and accepts the duplicate.
bool TVellPersonF::askDuplicate(const QString &Question)
{
    return OxalMessageDlg(Question, mkWarning, {u"&Ναί"_s, u"Ά&κυρο"_s}, 2) == 1;
}

// Checks the card before a store. Faults that forbid storing come first and duplicates, which the
// user may accept, come last, so nobody is asked about a duplicate on a card that would be refused
// anyway.
bool TVellPersonF::Control_data()
{
    const TPersonLayout &layout = Layout();
    const QString afm = layout.edit(u"SY_AFM"_s)->text().trimmed();
    // Applies to customers only, and only if the setting demands it. It tests just the length:
    // "12" is refused, while "123" passes on to Oxal_CheckAFM below.
    if (Vell_ApplInfo && Vell_ApplInfo->Required.CustTaxID && Personkind == KindCustomer
        && afm.size() < PersonMinCustTaxLength)
        return personInfo(u"Δεν έχετε συμπληρώσει το ΑΦΜ Πελάτου!"_s);
    // Text that is not a whole number also becomes 0: "12a" gives 0, just like an empty field.
    const int serial = UseSpecialAA ? layout.CodeAA->text().trimmed().toInt() : 0;
    if (layout.edit(u"SY_LNAME"_s)->text().trimmed().isEmpty())
        return personInfo(u"Λείπει Επώνυμο!"_s);
    // Only a negative result refuses the number. The message is shown as HTML, so the typed text
    // is escaped to keep its characters from being read as tags.
    if (Oxal_CheckAFM(afm, true) < 0)
        return personInfo(u"Το ΑΦΜ <b>"_s + OxalHTMLEscape(afm)
                          + u"</b> δεν είναι αποδεκτό!<br>(Αν το ΑΦΜ αφορά ξένη χώρα,πρέπει να έχει στην αρχή του,<br>2 "
                            "λατινικούς χαρ/ρες,που αποτελούν την συντομογραφία της π.χ. IT0123456789)"_s);
    QString name;
    // The result is the ID of the other person, 0 if there is none, and name is filled for use in
    // the question.
    if (const int other = Exist_Same_Afm(afm, name);
        other != 0
        && !askDuplicate(u"Υπάρχει ήδη άλλο πρόσωπο με ΑΦΜ <b>"_s + OxalHTMLEscape(afm) + u"</b><br>("_s
                         + OxalHTMLEscape(name) + u"[ ID: "_s + QString::number(other) + u"] <br>"_s
                         + u"Θέλετε να συνεχίσετε την καταχώρηση;"_s))
        return false;
    if (const int other = Exist_Same_SerialID(serial, name);
        other != 0
        && !askDuplicate(u"Υπάρχει ήδη άλλο πρόσωπο με ίδιο Συνεχόμενο ΑΑ: <b>%1</b><br>(%2 [ID: %3])<br>Θέλετε να "
                         "συνεχίσετε την καταχώρηση;"_s.arg(serial)
                             .arg(OxalHTMLEscape(name))
                             .arg(other)))
        return false;
    return true;
}

void TVellPersonF::DoStoreRecLExecute()
{
    if (!Control_data())
        return;
    MakeLabeLLExecute(false);
    TVellbasePersonF::DoStoreRecLExecute();
    if (Update_res == 1)
        Do_DbUpdate();
    // Tested again because Do_DbUpdate comes in between; a failure it leaves in Update_res must
    // keep afterStore from treating the card as stored.
    if (Update_res == 1)
        afterStore();
}

// The stored person: a new one takes its ID; either ends its edit, so the
// card reads as stored and frees its lock for the user's other windows.
void TVellPersonF::afterStore()
{
    is_changed = false;
    // Remembered now, because open_mode changes to ModeExisting further down while the published
    // message still has to tell an insert from an update.
    const bool inserted = open_mode == ModeNew;
    if (inserted) {
        // The new ID must be in place before the steps below, since the published change and the
        // picker message both send rec_id.
        rec_id = RQ->fieldByName(u"SY_ID"_s).asInteger();
        SetRecID_InWindArray(rec_id);
        // The label routine's result is what was just stored: no change to mark.
        Trap_changes = false;
        // The label was first made before the store, when a new person had no ID yet; this run has
        // rec_id set.
        MakeLabeLLExecute(false);
        Trap_changes = true;
    }
    Read_ServerSetColumns();
    bas_caption = storedCaption();
    Update_Caption();
    if (inserted) {
        open_mode = ModeExisting;
        ReadPrepared = false;
        Was_an_New_person = false;
        TurnprosopoL->setVisible(true);
        DoRefreshL->setVisible(true);
    }
    LeaveEditMode();
    // is_changed was cleared at the start, so the store action disappears unless a step in between
    // marked a new change.
    DoStoreRecL->setVisible(is_changed);
    // FormClose reads this mark to decide whether the closing entry in the last-opened log is due.
    DoStoreRecL->setProperty("tag", 1);
    if (DataModule())
        DataModule()->Publish_NeedUpdMsg_ARec(table_id, rec_id.toInt(), inserted ? PersonStoreInserted : PersonStoreUpdated);
    postPickerMessage(PersonMsgStored);
}

void TVellPersonF::postPickerMessage(int Message)
{
    Oxal_PostMessage(PickerWindowKind(Personkind), rec_id.toInt(), Message);
}

QString TVellPersonF::lockDescription() const
{
    const QString firstName = idiot ? Natural.edit(u"SY_FNAME"_s)->text().trimmed() : QString();
    // Built from the fields on screen and cut to 80 characters, so a last name of 100 characters
    // leaves no room for the first name.
    return (Layout().edit(u"SY_LNAME"_s)->text().trimmed() + firstName).left(PersonLockDescrLength);
}

void TVellPersonF::DoEnterEditLExecute()
{
    // Set before EnterEditMode, so that the description is ready when the lock is taken.
    LockRec_Descr = lockDescription();
    if (!EnterEditMode())
        return;
    // Comes before setFocus, because Qt gives no focus to a disabled widget. If edit mode was
    // refused, this is not reached and the fields stay locked.
    LockFields(false);
    if (PG->currentWidget() == ParPage)
        Memo1->setFocus();
    else
        Layout().edit(u"SY_LNAME"_s)->setFocus();
    Trap_changes = true;
    postPickerMessage(PersonMsgEditing);
}

void TVellPersonF::DorefreshLExecute()
{
    // A failed reload leaves is_changed alone, so changes not yet stored are still marked as such.
    if (!Reload_Rec())
        return;
    if (IsInEdit)
        Trap_changes = true;
    is_changed = false;
    Update_Caption();
}

void TVellPersonF::LockFields(bool Lock)
{
    IPage->setEnabled(!Lock);
    NPage->setEnabled(!Lock);
    PublicOn->setEnabled(!Lock);
    EtiketOn->setEnabled(!Lock);
    SortZipB->setReadOnly(Lock);
    MakeLabeLB->setEnabled(!Lock);
    // The memos are made read-only instead of disabled, so their text can still be scrolled,
    // selected and copied while the card is locked.
    for (QPlainTextEdit *memo : {Memo1, InternMemo, dxMemo1})
        memo->setReadOnly(Lock);
    for (QPushButton *button : {ContAddB, ContRemB, ContCopylabelB})
        button->setEnabled(!Lock);
    lockDetailGrids(Lock);
    LockFields_UserDef(Lock);
}

void TVellPersonF::TurnprosopoLExecute()
{
    const QString question = idiot ? u"Μετατροπή Φυσικού Προσώπου σε Νομικό:\rΠληροφορίες που δεν ταιριάζουν<br>στον νέο "
                                     "τύπο θα απωλεσθούν!<br>Θα συνεχίσετε;"_s
                                   : u"Μετατροπή Νομικού Προσώπου σε Φυσικό:\rΠληροφορίες που δεν ταιριάζουν<br>στον νέο "
                                     "τύπο θα απωλεσθούν!<br>Θα συνεχίσετε;"_s;
    if (OxalMessageDlg(question, mkQuestion, {OxalCap_Yes, OxalCap_Cancel}, 2) != 1)
        return;
    // Writes the opposite type at once, without going through Control_data or the normal store.
    // With any result but 1 the card stays open.
    Update_res = Write_Idiot(!idiot);
    if (Update_res != 1)
        return;
    // The card of the other layout is opened afresh by the user.
    is_changed = false;
    immed_exit = true;
    CloseWindow();
}

// The holder of the highest serial number of the kind, other than this person.
void TVellPersonF::CodeAA1PropertiesButtonClick()
{
    VQ->close();
    // The inner query finds the highest number of the kind without this person, the join finds who
    // holds it. The kind is tested twice because another kind may use the same number. With no
    // other person of the kind the maximum is null, the join matches nothing and last becomes 0,
    // so 1 is proposed. The parameters are bound by position.
    VQ->setSQL(u"select SY_ID,SY_SERIALID,SY_LNAME,SY_FNAME from T_SYNALL OOO join (SELECT max(sy_serialID) LASTID "
               "FROM t_synall III where SY_KIND=? and SY_ID<>?) on OOO.SY_SERIALID=LASTID and SY_KIND=?"_s);
    VQ->setParams({Personkind, rec_id.toInt(), Personkind});
    VQ->OxalOpen();
    const bool holder = !VQ->isEmpty();
    const int last = holder ? VQ->fieldByName(u"SY_SERIALID"_s).asInteger() : 0;
    const QString name = holder ? OxalHTMLEscape(VQ->fieldByName(u"SY_LNAME"_s).asString() + u' '
                                                 + VQ->fieldByName(u"SY_FNAME"_s).asString())
                                : QString();
    const int holderID = holder ? VQ->fieldByName(u"SY_ID"_s).asInteger() : 0;
    const QString kind = Vell_Get_SynallKindDescr(Personkind, 5);
    QLineEdit *edit = Layout().CodeAA;
    // A stored card that already has a number is only told about the last one; the next number is
    // offered to a new card or one without a number.
    if (open_mode == ModeNew || edit->text().trimmed().toInt() == 0) {
        const QString question
            = holder ? u"Τελευταίος Χρησιμοποιημένος Συνεχής ΑΑ για %1 (εξαιρουμένης της παρούσης εγγαρφής) είναι ο « "
                       "<b>%2</B> ».<br>(%3 με ID: %4)<br>Θέλετε να ανατεθεί στην κάρτα ο επόμενος;"_s.arg(kind)
                           .arg(last)
                           .arg(name)
                           .arg(holderID)
                     : u"Τελευταίος Χρησιμοποιημένος Συνεχής ΑΑ για %1 (εξαιρουμένης της παρούσης εγγραφής) είναι ο « "
                       "<b>%2</B> ».<br>(Δεν έχει αποδοθεί σε κανέναν Συνεχόμενος Α/Α)<br>Θέλετε να ανατεθεί στην κάρτα "
                       "ο επόμενος;"_s.arg(kind)
                           .arg(last);
        // The buttons are in reverse order here compared with the other questions, so 2 is the
        // consent.
        if (OxalMessageDlg(question, mkQuestion, {u"Ά&κυρο"_s, u"^&Ναί"_s}, 1) == 2) {
            edit->setText(QString::number(last + 1));
            // setText does not send textEdited, so the change is reported by hand. With 41 as the
            // last number the field now shows 42, which is not written until the card is stored.
            Field_Edited(edit);
        }
        return;
    }
    OxalMessageDlg(u"Τελευταίος Χρησιμοποιημένος Συνεχής ΑΑ για %1 ο « <b>%2</B> »!<br>(%3 με ID: %4)"_s.arg(kind)
                       .arg(last)
                       .arg(name)
                       .arg(holderID),
                   mkInformation, {u"&ΟΚ"_s}, 1);
}
