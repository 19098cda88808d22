/*
 * Lets a user with the right to send write one short message to ticked colleagues who are logged
 * in. Vell_ShowSendInstMsg opens the window and Init_Form fills it from T_LOGINS. Send_IMsg then
 * takes the ticked IDs, has writeMessage store a row in T_IMESSAGES and sends the other clients
 * only the new row's ID. The receivers' column and the message type are the contract with the
 * reading side, which selects by the first and chooses the way of showing by the second.
 */
#include "Vell_SendInstMsg.h"

#include <Ek_FieldRtf.h>
#include <Ek_RichText.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_FormattedEdit.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HeaderControl.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MCTextListBox.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <Oxal_WindowAction.h>
#include <Oxal_WrappingActionBar.h>
#include <OxalGlobals.h>
#include <VellGlobals.h>

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int SendInstMsgRight = 100019;
// The peer message's code of an instant message.
constexpr int InstMessagesCode = 55;
// Longer workstation names are cut to this many characters before they go into IMES_SENDER_PC.
constexpr int SenderPCLength = 40;
// The "distinct" gives a user with several logins one row, so each colleague is listed once.
// Logins of applications other than these two are left out.
const QString UsersSql =
    u"select distinct LG_USERID from T_LOGINS where LG_APPLICATION in ('VARESHv4_CLIENT','VERe4_DIROZI')"_s;

// The special users -1 and -2 are listed; no other ID below 1 is a user.
bool isListedUser(int id)
{
    return id > 0 || id == -1 || id == -2;
}

void sendRefusal(const QString &text)
{
    OxalMessageDlgNoEsc(text, mkWarning, {Oxal_MsgOKCaption()});
}

} // namespace

// With 7 users listed, choosing 5 and 12 gives ",5,12,"; choosing all 7 gives "ALL". "ALL" matches
// whoever reads the row, even a user who was not in the sender's list.
QString Vell_IMessReceivers(const QList<int> &chosen, int listed)
{
    // The empty test keeps nothing chosen out of nothing listed (0 == 0) from counting as
    // everyone.
    if (!chosen.isEmpty() && chosen.size() == listed)
        return u"ALL"_s;
    QString receivers = u","_s;
    for (int id : chosen)
        receivers += QString::number(id) + u',';
    return receivers;
}

// Builds the controls and their connections only. Queries get their connection, and the list its
// users, in Init_Form, so a window that is created must be given that call.
TSendMsgF::TSendMsgF(QWidget *parent)
    : TVell_FormF(parent)
    , HeaderLab(new QLabel(u"  Επιλέγξε σε ποιούς απο τους συνδεδεμένους χειριστές θέλετε να στείλετε μήνυμα..."_s,
                           this))
    , UserLB(new TOxalMCTextListBox(this))
    , Memo1(new TOxalFormattedEdit(this))
    , DorefreshL(Oxal_NewWindowAction(this, "DorefreshL", u"Ανανέωση Συνδεδεμένων Χειριστών"_s))
    , DoSelectAllL(Oxal_NewWindowAction(this, "DoSelectAllL", u"Επιλογή Όλων"_s))
    , DoUnSelectAllL(Oxal_NewWindowAction(this, "DoUnSelectAllL", u"ΑποΕπιλογή Όλων"_s))
    , DoSendAlert(Oxal_NewWindowAction(this, "DoSendAlert", u"Αποστολή Δεσμευτικού Μηνύματος"_s))
    , DoSendWind(Oxal_NewWindowAction(this, "DoSendWind", u"Αποστολή Μηνύματος σε Παράθυρο"_s))
    , ExitL(Oxal_NewWindowAction(this, "ExitL", u"Κλείσιμο"_s))
    , Timer1(new QTimer(this))
    , VQ(new TOxalKbmClientQuery(this))
    , IMessQ(new TOxalKbmClientQuery(this))
{
    HeaderLab->setObjectName(u"HeaderLab"_s);
    UserLB->setObjectName(u"UserLB"_s);
    Memo1->setObjectName(u"Memo1"_s);
    Timer1->setObjectName(u"Timer1"_s);
    VQ->setObjectName(u"VQ"_s);
    IMessQ->setObjectName(u"IMessQ"_s);
    // Only IMessQ is written back, by SmartResolve in writeMessage, so it needs a table and a key
    // field; VQ just reads the logins.
    IMessQ->setTableName(u"T_IMESSAGES"_s);
    IMessQ->setKeyFields(u"IMES_ID"_s);
    DoSendAlert->setToolTip(u"Αποστολή Δεσμευτικού Αναδυόμενου (PopUp) Μηνύματος"_s);
    Timer1->setInterval(WindowSendPauseMs);
    UserLB->SetHasCheckBox(true);
    // Get_Users joins each row's text from the name, DelimChar and the ID in this order of
    // columns; a new section needs a matching part there.
    UserLB->Header()->AddSection(u"Χειριστής"_s, 260);
    UserLB->Header()->AddSection(u"ID"_s, 60);
    if (TVellGlobF *globals = Vell_GlobalsForm())
        Memo1->SetImages(globals->EditIm);
    Memo1->FillFontNames();
    Memo1->Clear();
    buildLayout();
    connectActions();
    resize(640, 520);
}

void TSendMsgF::buildLayout()
{
    // Both ways of sending stay in sight in the window's width.
    auto *tools = new TOxalWrappingActionBar(this);
    tools->addActions({DorefreshL, DoSelectAllL, DoUnSelectAllL, DoSendAlert, DoSendWind, ExitL});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(HeaderLab);
    layout->addWidget(UserLB, 1);
    layout->addWidget(tools);
    layout->addWidget(Memo1, 2);
    setTabOrder(UserLB, Memo1->rve);
}

void TSendMsgF::connectActions()
{
    // The action and its work are copied into the inner lambda, because it runs long after this
    // method and its local variables are gone.
    const auto guarded = [this](QAction *action, const std::function<void()> &work) {
        connect(action, &QAction::triggered, this, [action, work] { Oxal_GuardedRun(action->text(), work); });
    };
    guarded(DorefreshL, [this] { Get_Users(); });
    guarded(DoSelectAllL, [this] { UserLB->CheckAll(cbChecked, false, true, 0, 0); });
    guarded(DoUnSelectAllL, [this] { UserLB->CheckAll(cbUnchecked, false, true, 0, 0); });
    guarded(DoSendAlert, [this] { Send_IMsg(AlertType); });
    guarded(DoSendWind, [this] { Send_IMsg(WindowType); });
    ExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(ExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    connect(Timer1, &QTimer::timeout, this, &TSendMsgF::Timer1Timer);
}

// IniSection must be set before the position is read, and the queries assigned before Get_Users
// opens VQ. The window is shown before the users are read, so it is already in sight during that
// query.
void TSendMsgF::Init_Form()
{
    IniSection = u"SEND_INST_MSG"_s;
    SetBasCaption(u"Αποστολή Άμεσου Μηνύματος"_s);
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({VQ, IMessQ});
    ReadPosSize_FromIni();
    show();
    Oxal_GuardedRun(DorefreshL->text(), [this] { Get_Users(); });
    UserLB->ListBox()->setFocus();
}

void TSendMsgF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void TSendMsgF::Get_Users()
{
    // A refresh builds the list anew, so ticks set earlier have to be set again.
    UserLB->ClearList();
    VQ->setSQL(UsersSql);
    Oxal_ApplDataModule()->GetMulti({VQ});
    for (VQ->first(); !VQ->eof(); VQ->next()) {
        // The ID is added as the row's object, and CheckedUsers reads it back from there; the ID
        // in the second column is only for the eye.
        const int id = VQ->field(0)->asInteger();
        if (isListedUser(id))
            UserLB->AddObject(Get_UserName(id) + UserLB->DelimChar + QString::number(id), id, 0);
    }
    VQ->close();
    UserLB->Check_AttrArraySize();
}

QList<int> TSendMsgF::CheckedUsers() const
{
    QList<int> ids;
    for (int row = 0; row < UserLB->Count(); ++row)
        if (UserLB->State(row) == cbChecked)
            ids.append(UserLB->ListBox()->ItemObject(row));
    return ids;
}

// The order matters: the checks come first so that a refused message uses up no ID, and the row is
// written before the peer message goes out, because the receiving clients read it from the table
// by that ID.
bool TSendMsgF::Send_IMsg(int type)
{
    // Trimming makes a text of spaces and blank lines count as empty.
    if (Ek_DocumentPlainText(*Memo1->rve->document()).trimmed().isEmpty()) {
        sendRefusal(u"Κενό Κείμενο<br>Δεν εστάλη Μήνυμα!"_s);
        return false;
    }
    const QList<int> chosen = CheckedUsers();
    if (chosen.isEmpty()) {
        sendRefusal(u"Δεν έχετε επιλέξει κανέναν αποδέκτη!"_s);
        return false;
    }
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    const int id = dm->Get_NewRec_ID(u"GEN_IMES_ID"_s, 1);
    // An ID of -1 means that none was obtained, and the "||" then skips the write. Passing
    // UserLB->Count() lets a full set of ticks become "ALL".
    if (id == -1 || !writeMessage(id, type, Vell_IMessReceivers(chosen, UserLB->Count())))
        return false;
    dm->Send_Peer2Peer_Msg(InstMessagesCode, id);
    // Either kind of send rests the window action until Timer1 fires; the alert action stays
    // enabled. The text stays in the editor, so it can be sent again, but it no longer counts as
    // an unsaved change.
    DoSendWind->setEnabled(false);
    Timer1->start();
    is_changed = false;
    Update_Caption();
    return true;
}

// The row, written back alone; a refusal has been shown when it fails.
bool TSendMsgF::writeMessage(int id, int type, const QString &receivers)
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    // The select is there to give the dataset its columns, not rows: Send_IMsg stops at an ID of
    // -1, so writeMessage never stores one under it.
    IMessQ->setSQL(u"select * from T_IMESSAGES where IMES_ID=-1"_s);
    dm->GetMulti({IMessQ});
    IMessQ->append();
    IMessQ->fieldByName(u"IMES_ID"_s).setInteger(id);
    IMessQ->fieldByName(u"IMES_TYPE"_s).setInteger(type);
    IMessQ->fieldByName(u"IMES_SENDER_USER"_s).setInteger(User_Info->User_id);
    IMessQ->fieldByName(u"IMES_USER_INS"_s).setInteger(User_Info->User_id);
    IMessQ->fieldByName(u"IMES_SENDER_PC"_s).setString(Appl_Info->PCName.left(SenderPCLength));
    IMessQ->fieldByName(u"IMES_RECEIVERS"_s).setString(receivers);
    const QTextDocument &document = *Memo1->rve->document();
    TOxalField &data = IMessQ->fieldByName(u"IMES_DATA"_s);
    // The format follows the way of showing: the alert box prints the characters as typed, while
    // TAnRTF parses each type but 1 as RTF. A new plain-text type would need changes on both
    // sides.
    if (type == AlertType)
        data.setString(Ek_DocumentPlainText(document));
    else
        Ek_SetFieldRtf(data, Ek_DocumentToRtf(document));
    IMessQ->post();
    // The result is kept in a variable so that the query is closed after a refused write as well.
    const bool written = dm->SmartResolve({IMessQ});
    IMessQ->close();
    return written;
}

void TSendMsgF::Timer1Timer()
{
    // A QTimer repeats unless told otherwise; stopping it here makes one pause of each start.
    DoSendWind->setEnabled(true);
    Timer1->stop();
}

void Vell_ShowSendInstMsg()
{
    // The right is checked before looking for an open window, so a user without it gets the
    // refusal in either case.
    if (!Perm_QueryAllowed(SendInstMsgRight)) {
        sendRefusal(u"Δεν έχετε πρόσβαση στην Αποστολή Άμεσου Μηνύματος!"_s);
        return;
    }
    TOxalFormF *open = nullptr;
    // The key is always 0, so there is one sending window at a time. One that is already open
    // comes back without Init_Form, with its text and ticks untouched.
    if (ShowOpenWindow(TSendMsgF::WindowKind, 0, open))
        return;
    if (auto *form = TOxalFormF::CreateMDI<TSendMsgF>(TSendMsgF::WindowKind, 0, false, false))
        form->Init_Form();
}
