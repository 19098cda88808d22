/*
 * Lets a user write, save, send, read and delete an internal message with main and copy
 * recipients. RQ holds the message and RDQ a row per recipient; both are read in one trip, shown
 * by Fill_Form, and written back together by writeBack. Saving and sending share that path and
 * differ by Update_Kind, which has to be set before it runs. A saved message stays open under its
 * stored ID, while a sent one is announced to its receivers and its card closes. What the user may
 * do follows from three facts: stored, sent, and own.
 */
#include "Vell_OneIEmail.h"

#include "Vell_GetUser4IEmail.h"

#include <Ek_RichText.h>
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FormattedEdit.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_TextSplit.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_Registry.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int ListColumnWidth = 150;
constexpr int ListMinHeight = 21;
constexpr int ListMaxHeight = 86;
constexpr int RightMargin = 15;
// Size of the array that SetRecipients parses the picked IDs into.
constexpr int MaxPickedUsers = 200;
const QString NewCaption = u"Δημιουργία Νέου Μηνύματος"_s;

QTextCharFormat tahoma10()
{
    QTextCharFormat format;
    format.setFontFamilies({u"Tahoma"_s});
    format.setFontPointSize(10);
    return format;
}

// The local clock shifted by DeltaTime; the plain local time when Appl_Info is absent.
TDateTime serverNow()
{
    return Oxal_Now() + (Appl_Info ? Appl_Info->DeltaTime : 0);
}

// 0 stands for no user information.
int currentUser()
{
    return User_Info ? User_Info->User_id : 0;
}

// Entries run down and wrap into further columns, and are laid out again when the width changes.
// ArrangeLists relies on this when it works out the height.
TOxalListBox *recipientList(QWidget *parent, const QString &name)
{
    auto *list = new TOxalListBox(parent);
    list->setObjectName(name);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setUniformItemSizes(true);
    return list;
}

TOxalBitBtn *recipientButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new TOxalBitBtn(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setFixedWidth(80);
    return button;
}

} // namespace

// Rounds the rows up: 7 entries in 3 columns of 18 pixel items give (7 + 2) / 3 = 3 rows, so 3 *
// 18 + 2 = 56. An empty list gets the minimum of 21, and 6 such rows (110) are cut to 86. A column
// count below 1 is taken as 1, which also avoids dividing by zero.
int Vell_IEmailListHeight(int entries, int columns, int itemHeight)
{
    const int rows = (entries + std::max(columns, 1) - 1) / std::max(columns, 1);
    return std::clamp(rows * itemHeight + 2, ListMinHeight, ListMaxHeight);
}

// A width of 500 holds 3 columns of 150; anything narrower than 300 gives 1.
int Vell_IEmailListColumns(int width)
{
    return std::max(1, width / ListColumnWidth);
}

TIEmailF::TIEmailF(QWidget *parent)
    : TOneFMemoRecF(parent)
    , FromHM(new TOxalHTMLabel(ClientArea()))
    , OxalBitBtn1(recipientButton(ClientArea(), u"OxalBitBtn1"_s, u"Πρός:"_s))
    , ProsLB(recipientList(ClientArea(), u"ProsLB"_s))
    , RecPanel2(new QWidget(ClientArea()))
    , OxalBitBtn2(recipientButton(RecPanel2, u"OxalBitBtn2"_s, u"Κοιν/ση:"_s))
    , CCLB(recipientList(RecPanel2, u"CCLB"_s))
    , DescrLab(new QLabel(u"Θέμα:"_s, ClientArea()))
    , DescrEd(new QLineEdit(ClientArea()))
    , DoSendL(new TOxalAction(u"Αποστολή"_s, this))
    , DoSaveL(new TOxalAction(u"Αποθήκευση"_s, this))
    , DoReplyL(new TOxalAction(u"Απάντηση"_s, this))
    , RDQ(new TOxalKbmClientQuery(this))
    , HelpQ(new TOxalKbmClientQuery(this))
{
    FromHM->setObjectName(u"FromHM"_s);
    RecPanel2->setObjectName(u"RecPanel2"_s);
    DescrEd->setObjectName(u"DescrEd"_s);
    RDQ->setObjectName(u"RDQ"_s);
    HelpQ->setObjectName(u"HelpQ"_s);
    RQ->setTableName(u"T_INTERNAL_EMAILS"_s);
    RQ->setKeyFields(u"IEMAIL_ID"_s);
    RDQ->setTableName(u"T_INTEMAILS_DET"_s);
    RDQ->setKeyFields(u"IEMAILDET_ID"_s);
    table_id = TableID;
    PhysTable_prefix = u"IEMAIL_"_s;
    buildParts();
    buildToolBar();
    connectParts();
    Init_Form_Edit();
    resize(720, 560);
}

void TIEmailF::buildParts()
{
    auto *copyRow = new QHBoxLayout(RecPanel2);
    copyRow->setContentsMargins(0, 0, 0, 0);
    copyRow->addWidget(OxalBitBtn2, 0, Qt::AlignTop);
    copyRow->addWidget(CCLB, 1);
    auto *parts = new QGridLayout;
    parts->setContentsMargins(4, 4, RightMargin, 4);
    parts->addWidget(FromHM, 0, 0, 1, 2);
    parts->addWidget(OxalBitBtn1, 1, 0, Qt::AlignTop);
    parts->addWidget(ProsLB, 1, 1);
    parts->addWidget(RecPanel2, 2, 0, 1, 2);
    parts->addWidget(DescrLab, 3, 0);
    parts->addWidget(DescrEd, 3, 1);
    // The base constructor gives the client area a QVBoxLayout, and this step depends on that
    // type. Index 0 puts the address rows above the editor.
    auto *layout = qobject_cast<QVBoxLayout *>(ClientArea()->layout());
    layout->insertLayout(0, parts);
    FromHM->hide();
    // Replaces the base's focus proxy, the text editor, so that focus given to the card goes to
    // the subject.
    setFocusProxy(DescrEd);
}

// The base card's own store stays hidden: saving and sending store.
void TIEmailF::buildToolBar()
{
    DoSendL->setObjectName(u"DoSendL"_s);
    DoSendL->setToolTip(u"Αποστολή"_s);
    DoSendL->setShortcut(QKeySequence(Qt::Key_F12));
    DoSaveL->setObjectName(u"DoSaveL"_s);
    DoSaveL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    DoReplyL->setObjectName(u"DoReplyL"_s);
    for (TOxalAction *action : {DoSendL, DoSaveL, DoReplyL}) {
        // The shortcut works while the focus is inside this card, so several open messages can
        // share the same keys. The context needs the action added to the card itself, besides the
        // tool bar.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    DoStoreRecL->setShortcut(QKeySequence());
    DoStoreRecL->setVisible(false);
    RecToolBar->clear();
    RecToolBar->setObjectName(u"Toolbar1"_s);
    RecToolBar->addActions({DorecInfoL, DoDeleteL});
    RecToolBar->addSeparator();
    RecToolBar->addActions({DoEnterEditL, DoSendL, DoSaveL, DoReplyL});
    RecToolBar->addSeparator();
    RecToolBar->addAction(DoExitL);
}

void TIEmailF::connectParts()
{
    // Each handler runs inside Oxal_GuardedRun, with the action's caption passed along.
    const auto guarded = [this](QAction *action, void (TIEmailF::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, action, handler] { Oxal_GuardedRun(action->text(), [this, handler] { (this->*handler)(); }); });
    };
    guarded(DoSendL, &TIEmailF::DoSendLExecute);
    guarded(DoSaveL, &TIEmailF::DoSaveLExecute);
    guarded(DoEnterEditL, &TIEmailF::DoEnterEditLExecute);
    connect(OxalBitBtn1, &QPushButton::clicked, this,
            [this] { Oxal_GuardedRun(OxalBitBtn1->text(), [this] { ChooseRecipients(true); }); });
    connect(OxalBitBtn2, &QPushButton::clicked, this,
            [this] { Oxal_GuardedRun(OxalBitBtn2->text(), [this] { ChooseRecipients(false); }); });
    // textEdited comes from the user's typing and not from setText, so filling the subject in
    // Fill_Form does not count as an edit.
    connect(DescrEd, &QLineEdit::textEdited, this, [this] { Field_Edited(DescrEd); });
    // textChanged comes from changes made by code too, so Fill_Form raises Ignore_Memo_Changes
    // while it loads the text.
    connect(rve, &QTextEdit::textChanged, this, [this] {
        if (!Ignore_Memo_Changes)
            Field_Edited(rve);
    });
}

// A negative ID opens a new message: the number stays the window's key, while the record ID
// becomes NewRecordID. Returns null when no window was created.
TIEmailF *TIEmailF::Create_IEmail(int ID)
{
    auto *card = CreateMDI<TIEmailF>(WindowKind, ID, true, false);
    if (!card)
        return nullptr;
    card->Init_RecCard(ID < 0 ? NewRecordID : ID);
    card->Confirm_DelRec = u"Είσθε σίγουροι για την διαγραφή του επιλεγμένου email;"_s;
    // Open_Record and the later reads and writes pass these queries to the data module, so they
    // are assigned before the card opens.
    if (TOxal_ClientKbm_DM *dm = card->DataModule())
        dm->Assign_Queries({card->RDQ, card->HelpQ});
    // A new message has no ID to name yet; becomeStored sets this text after the first save.
    if (ID > 0)
        card->LockRec_Descr = u"Εσωτερικό Email με ID: %1"_s.arg(ID);
    card->Open_Card_Guarded();
    card->show();
    return card;
}

void TIEmailF::Open_Card()
{
    CanQuery = CanInsert = true;
    CanUpdate = CanDelete = true;
    SetBasCaption(open_mode == ModeNew ? NewCaption : Get_BasCaptionFmt());
    TOneFMemoRecF::Open_Card();
    // A new message is open for editing from the start. IsInEdit has to be set before
    // Apply_Actions, which reads it.
    if (open_mode == ModeNew) {
        Editor->SetBaseFormat(u"Tahoma"_s, 10);
        rve->setCurrentCharFormat(tahoma10());
        IsInEdit = true;
    }
    Apply_Actions();
    // The sender and the sent mark come from RQ, so the caption is set again after the base
    // opening.
    SetBasCaption(Get_BasCaptionFmt());
    Inited = true;
}

void TIEmailF::Field_Edited(QObject *Sender)
{
    TOneFMemoRecF::Field_Edited(Sender);
    // The base step comes first, so that the store action ends up hidden after each edit.
    DoStoreRecL->setVisible(false);
}

void TIEmailF::Prepare_Read()
{
    // The ID goes into both statements as an integer; text that is not a number becomes 0.
    const int id = rec_id.toInt();
    RQ->setSQL(u"select * from T_INTERNAL_EMAILS where IEMAIL_ID=%1"_s.arg(id));
    RDQ->setSQL(u"select * from T_INTEMAILS_DET where IEMAILDET_IEMAIL=%1"_s.arg(id));
}

// The e-mail and its recipients in one trip.
void TIEmailF::Open_Record()
{
    DataModule()->GetMulti({RQ, RDQ});
}

int TIEmailF::StoredID() const
{
    return rec_id.toInt();
}

// Without a row the message counts as not sent.
bool TIEmailF::IsSent() const
{
    return !RQ->isEmpty() && RQ->fieldByName(u"IEMAIL_SENT"_s).asInteger() == 1;
}

// Without a row the logged-in user is the sender, so a new message counts as own.
int TIEmailF::Sender() const
{
    return RQ->isEmpty() ? currentUser() : RQ->fieldByName(u"IEMAIL_SENDER"_s).asInteger();
}

// The order matters: IsInBox is settled before showAuthor and markRead, which depend on it, and
// the lists are filled before showAuthor looks at the copies and ArrangeLists counts the entries.
void TIEmailF::Fill_Form()
{
    DescrEd->setText(RQ->isEmpty() ? QString() : RQ->fieldByName(u"IEMAIL_DESCR"_s).asString());
    // Clearing and loading change the text, and without this flag the card would be marked as
    // edited just by being opened.
    Ignore_Memo_Changes = true;
    New_RV();
    if (!RQ->isEmpty())
        Get_Rtf_From_BlobField(*RQ, u"IEMAIL_DOC"_s);
    Ignore_Memo_Changes = false;
    // True for a sent, stored message that has a recipient row for the logged-in user, which
    // includes a sender who wrote to himself.
    IsInBox = IsSent() && StoredID() > 0 && RDQ->locate(u"IEMAILDET_USER"_s, currentUser());
    fillLists();
    showAuthor();
    ArrangeLists();
    markRead();
}

void TIEmailF::fillLists()
{
    ProsLB->clear();
    CCLB->clear();
    // The walk leaves RDQ past its last row, so later steps locate the row they need.
    for (RDQ->first(); !RDQ->eof(); RDQ->next()) {
        const int user = RDQ->fieldByName(u"IEMAILDET_USER"_s).asInteger();
        // An attribute other than MainRecipient puts the user among the copies.
        TOxalListBox *list =
            RDQ->fieldByName(u"IEMAILDET_USER_ATTR"_s).asInteger() == MainRecipient ? ProsLB : CCLB;
        list->AddItem(Get_UserName(user), user);
    }
}

void TIEmailF::showAuthor()
{
    FromHM->setVisible(IsInBox);
    if (IsInBox) {
        // The label takes markup, so the name is escaped.
        FromHM->SetHTMLText({u"  Από:<IND x=\"75\"><b>"_s + OxalHTMLEscape(Get_UserName(Sender())) + u"</b>"_s});
        // A reader sees the copy row when it has entries; a writer needs it even when empty, for
        // its button.
        RecPanel2->setVisible(CCLB->count() > 0);
    } else {
        RecPanel2->setVisible(true);
    }
}

// A recipient's first opening: the time goes back at once and the unread
// count follows.
void TIEmailF::markRead()
{
    // The locate has to stand before the field test, since it brings the user's own row under the
    // cursor. A time already stored is kept, so the first reading counts.
    if (!IsInBox || !RDQ->locate(u"IEMAILDET_USER"_s, currentUser())
        || !RDQ->fieldByName(u"IEMAILDET_WHEN_READEN"_s).isNull())
        return;
    RDQ->edit();
    RDQ->fieldByName(u"IEMAILDET_WHEN_READEN"_s).setDateTime(Oxal_ToQDateTime(serverNow()));
    RDQ->post();
    // Just the recipient rows are written here, and the unread check follows only a successful
    // write.
    if (DataModule()->SmartResolve({RDQ}))
        DataModule()->Check_for_New_IEmails();
}

void TIEmailF::LockFields(bool Lock)
{
    DescrEd->setReadOnly(Lock);
    rve->setReadOnly(Lock);
    Editor->EditCtlPanel->setEnabled(!Lock);
    OxalBitBtn1->setEnabled(!Lock);
    OxalBitBtn2->setEnabled(!Lock);
}

// A message not yet stored can be saved and sent. The user's own draft can also be edited and
// deleted, his own sent message only deleted, and one received from another user only answered. It
// has to run again whenever the ID, the sent mark or IsInEdit changes.
void TIEmailF::Apply_Actions()
{
    const bool stored = StoredID() > 0;
    const bool sent = IsSent();
    const bool own = Sender() == currentUser();
    CanDelete = stored && own;
    CanSave = CanSend = !stored || !sent;
    CanEdit = stored && !sent;
    CanReply = stored && sent && !own;
    DoDeleteL->setVisible(CanDelete);
    DoDeleteL->setEnabled(CanDelete);
    DoSaveL->setVisible(CanSave);
    DoSendL->setVisible(CanSend);
    DoEnterEditL->setVisible(CanEdit && !IsInEdit);
    DoEnterEditL->setEnabled(CanEdit && !IsInEdit);
    DoReplyL->setVisible(CanReply);
}

// Draft 42 of the user's own gives the unsent caption with "[42]"; an ID of 0 or below gives the
// caption of a new message.
QString TIEmailF::Get_BasCaptionFmt() const
{
    if (StoredID() <= 0)
        return NewCaption;
    if (Sender() != currentUser())
        return u"[%1] Εισερχόμενο Μήνυμα"_s.arg(StoredID());
    return (IsSent() ? u"[%1] Αποσταλέν Μήνυμα"_s : u"[%1] Μήνυμα στά Πρόχειρα"_s).arg(StoredID());
}

void TIEmailF::ArrangeLists()
{
    // Both lists use the column count of one width, the copy list's if it is visible, otherwise
    // the main list's.
    const int columns = Vell_IEmailListColumns(CCLB->isVisible() ? CCLB->width() : ProsLB->width());
    for (TOxalListBox *list : {ProsLB, CCLB}) {
        // An empty list has no first row to measure, so the font height plus 2 serves as the least
        // item height.
        const int itemHeight = std::max(list->sizeHintForRow(0), list->fontMetrics().height() + 2);
        list->setGridSize(QSize(ListColumnWidth, itemHeight));
        list->setFixedHeight(Vell_IEmailListHeight(list->count(), columns, itemHeight));
    }
}

void TIEmailF::resizeEvent(QResizeEvent *event)
{
    TOneFMemoRecF::resizeEvent(event);
    ArrangeLists();
}

// AddItem stored the user's ID with each entry, and it is read back here in list order.
QList<int> TIEmailF::Recipients(const TOxalListBox &list) const
{
    QList<int> ids;
    for (int row = 0; row < list.count(); ++row)
        ids.append(list.ItemObject(row));
    return ids;
}

// Outside editing the click does nothing. The dialog starts from the list's present IDs, and its
// picks are taken from Var_Arr[10] when it returns 1.
void TIEmailF::ChooseRecipients(bool main)
{
    if (!IsInEdit)
        return;
    TOxalListBox &list = main ? *ProsLB : *CCLB;
    if (Vell_GetUsers4IEmail(main ? u"για Αποστολή Μηνύματος"_s : u"για Κοιν/ση Μηνύματος"_s,
                             list.Get_Objects_IDS(), this)
        == 1)
        SetRecipients(list, Appl_Info->Var_Arr[10].toString());
}

void TIEmailF::SetRecipients(TOxalListBox &list, const QString &ids)
{
    // The array starts as zeros, and zeros are skipped below: "5,9" fills two places and adds two
    // entries. An empty pick therefore empties the list.
    std::array<qint32, MaxPickedUsers> users{};
    Oxal_DelimStrToIntArray(ids, u","_s, users);
    list.clear();
    for (qint32 user : users)
        if (user != 0)
            list.AddItem(Get_UserName(user), user);
    ArrangeLists();
    // The list was changed by code, so the edit is reported here by hand.
    Field_Edited(&list);
}

// Moves the controls into RQ and RDQ without writing to the server; 1 when filled, 0 when stopped.
// Subject and main recipients are checked first, so a refusal leaves both queries untouched.
int TIEmailF::Fill_KBMRec()
{
    const QString subject = DescrEd->text().trimmed();
    if (subject.isEmpty()) {
        OxalInfoMessage(u"Δεν έχετε συμπληρώσει την περιγραφή!"_s);
        return 0;
    }
    if (ProsLB->count() == 0) {
        OxalInfoMessage(u"Δεν έχετε έχετε ορίσει παραλήπτες!"_s);
        return 0;
    }
    const int user = currentUser();
    const TRecordRow row = Edit_RecordRow(u"GEN_IEMAIL_ID"_s, u"IEMAIL_ID"_s);
    if (row == TRecordRow::NoID)
        return 0;
    // These fields are set once, when the row is new; a later save keeps the sender.
    if (row == TRecordRow::Appended) {
        RQ->fieldByName(u"IEMAIL_USER_INS"_s).setInteger(user);
        RQ->fieldByName(u"IEMAIL_SENDER"_s).setInteger(user);
        RQ->fieldByName(u"IEMAIL_CATEG"_s).setInteger(0);
        RQ->fieldByName(u"IEMAIL_HIDDEN"_s).setInteger(0);
        RQ->fieldByName(u"IEMAIL_WHEN_LUPD"_s).setDateTime(QDateTime(QDate(1900, 10, 1), QTime(0, 0)));
    }
    RQ->fieldByName(u"IEMAIL_DESCR"_s).setString(subject);
    // The kind set by the calling action decides here between a sent message with its time and a
    // draft.
    if (Update_Kind == SendKind) {
        RQ->fieldByName(u"IEMAIL_WHEN_SENT"_s).setDateTime(Oxal_ToQDateTime(serverNow()));
        RQ->fieldByName(u"IEMAIL_SENT"_s).setInteger(1);
    } else {
        RQ->fieldByName(u"IEMAIL_SENT"_s).setInteger(0);
    }
    RQ->fieldByName(u"IEMAIL_ATTR"_s).setInteger(0);
    RQ->fieldByName(u"IEMAIL_USER_UPD"_s).setInteger(user);
    // The text is stored twice, as RTF for showing it again and as plain text.
    Set_RTF_To_BlobField(*RQ, u"IEMAIL_DOC"_s);
    RQ->fieldByName(u"IEMAIL_TEXT"_s).setString(Ek_DocumentPlainText(*rve->document()));
    RQ->post();
    // With 5 as main, 5 and 9 as copies, and stored rows for 5 and 7: row 5 is kept as main, 9 is
    // appended as a copy and 7 is deleted.
    const QList<int> main = Recipients(*ProsLB);
    const QList<int> copies = Recipients(*CCLB);
    for (int recipient : main)
        storeRecipient(recipient, MainRecipient);
    // A user in both lists stays a main recipient.
    for (int recipient : copies)
        if (!main.contains(recipient))
            storeRecipient(recipient, CopyRecipient);
    deleteOtherRecipients(main + copies);
    is_changed = false;
    return 1;
}

// A row that exists is edited, so it keeps its ID and its reading time; the attribute may change.
void TIEmailF::storeRecipient(int user, int attribute)
{
    if (RDQ->locate(u"IEMAILDET_USER"_s, user)) {
        RDQ->edit();
    } else {
        RDQ->append();
        RDQ->fieldByName(u"IEMAILDET_ID"_s).setInteger(Get_NextNegRecID_ByForm());
        RDQ->fieldByName(u"IEMAILDET_USER"_s).setInteger(user);
        RDQ->fieldByName(u"IEMAILDET_HIDDEN"_s).setInteger(0);
    }
    // The link is read from RQ, so the message row must have its ID before recipients are stored.
    RDQ->fieldByName(u"IEMAILDET_IEMAIL"_s).setInteger(RQ->fieldByName(u"IEMAIL_ID"_s).asInteger());
    RDQ->fieldByName(u"IEMAILDET_USER_ATTR"_s).setInteger(attribute);
    RDQ->post();
}

// After a deletion the following row is under the cursor, so the loop steps on only past rows it
// keeps.
void TIEmailF::deleteOtherRecipients(const QList<int> &kept)
{
    RDQ->first();
    while (!RDQ->eof()) {
        if (kept.contains(RDQ->fieldByName(u"IEMAILDET_USER"_s).asInteger()))
            RDQ->next();
        else
            RDQ->deleteRecord();
    }
}

// If Fill_KBMRec stops, nothing is sent to the server. Message and recipients go in one call.
bool TIEmailF::writeBack()
{
    Update_res = Fill_KBMRec();
    return Update_res == 1 && DataModule()->SmartResolve({RQ, RDQ});
}

// The e-mail as written from now on: a new one is keyed by its ID and keeps
// its lock while it stays open for editing.
void TIEmailF::becomeStored()
{
    if (open_mode == ModeNew) {
        rec_id = NewWritten_ID;
        // The window list has to know the new ID, so that opening this message again finds this
        // card.
        SetRecID_InWindArray(rec_id);
        open_mode = ModeExisting;
        LockRec_Descr = u"Εσωτερικό Email με ID: %1"_s.arg(StoredID());
        LockWritten = Vell_LockCardRecord(DataModule(), table_id, StoredID(), LockRec_Descr);
    }
    // The statements carry the ID they were prepared with, so they have to be built again before
    // the next read.
    ReadPrepared = false;
}

// becomeStored comes before Read_Data, because the reading uses the stored ID. The actions and
// caption are then refreshed from the row just read.
void TIEmailF::DoSaveLExecute()
{
    Update_Kind = SaveKind;
    if (!writeBack())
        return;
    becomeStored();
    Read_Data();
    Apply_Actions();
    SetBasCaption(Get_BasCaptionFmt());
    refreshFolder(UnsentFolder);
}

void TIEmailF::DoSendLExecute()
{
    Update_Kind = SendKind;
    if (!writeBack())
        return;
    // Inform_Receivers passes StoredID, so a new message takes its written ID first.
    if (open_mode == ModeNew)
        rec_id = NewWritten_ID;
    Inform_Receivers();
    refreshFolder(SentFolder);
    immed_exit = true;
    CloseWindow();
}

void TIEmailF::Inform_Receivers()
{
    DataModule()->Send_Peer2Peer_IEmail(TableID, StoredID());
}

// If edit mode is refused the card stays as it was. Otherwise the actions are set again, which
// hides the edit action.
void TIEmailF::DoEnterEditLExecute()
{
    if (!EnterEditMode())
        return;
    Apply_Actions();
    DescrEd->setFocus();
}

// A single recipient's reading time is enough to block the deletion. The count returns one row
// even when nobody has read the message, so its field can be read directly.
bool TIEmailF::IsDeletionPermitted()
{
    HelpQ->setSQL(u"select count(IEMAILDET_ID) from T_INTEMAILS_DET where IEMAILDET_IEMAIL=%1 and "
                  "IEMAILDET_WHEN_READEN is not null"_s.arg(StoredID()));
    DataModule()->GetMulti({HelpQ});
    const int readers = HelpQ->field(0)->asInteger();
    HelpQ->close();
    if (readers < 1)
        return true;
    OxalMessageDlgNoEsc(u"Δεν μπορεί να διαγραφεί το μήνυμα αυτό<br>μιας και έχει ήδη αναγνωστεί από <b>%1</b> "
                        "χειριστή/ές..."_s.arg(readers),
                        mkInformation, {Oxal_MsgOKCaption()});
    return false;
}

// 1 when deleted, 0 when not. The sent mark is taken first because it is read from the row about
// to go, and it tells which folder to refresh.
int TIEmailF::TryDeletion()
{
    const bool sent = IsSent();
    try {
        RQ->deleteRecord();
        m_deletionFailed = !DataModule()->SmartResolve({RQ});
    } catch (const EOxalServerError &error) {
        OxalInfoMessage(Oxal_Texts.common.deleteFailed + u"<br>"_s + OxalHTMLEscape(error.message()));
        m_deletionFailed = true;
    }
    if (m_deletionFailed) {
        // The row has already left the local query, so the record is read again for the card that
        // stays open.
        Read_Data();
        return 0;
    }
    refreshFolder(sent ? SentFolder : UnsentFolder);
    return 1;
}

// A failed deletion refuses one closing. The exchange clears the mark at once, so the next attempt
// follows the base card's rules.
void TIEmailF::FormCloseQuery(bool &CanClose)
{
    if (std::exchange(m_deletionFailed, false)) {
        CanClose = false;
        return;
    }
    TOneFMemoRecF::FormCloseQuery(CanClose);
}

// Does nothing while the registry is not there.
void TIEmailF::refreshFolder(int folder) const
{
    if (Vell_ApplInfo && Vell_ApplInfo->Registry)
        Vell_ApplInfo->Registry->ShowWindow(VellShow_RefreshIEmailsFolder, folder);
}

// Each call with a negative ID asks for a fresh key, so several new messages can be open side by
// side. Another ID is its own key, so a message already open is shown instead of opened twice.
void Vell_ShowIEmail(int ID)
{
    const int key = ID < 0 && Appl_Info ? Appl_Info->Appl_NextNeg_ID() : ID;
    TOxalFormF *open = nullptr;
    if (!ShowOpenWindow(TIEmailF::WindowKind, key, open))
        TIEmailF::Create_IEmail(key);
}
