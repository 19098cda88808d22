/*
 * Reads the instant messages of an ID list from T_IMESSAGES, keeps those addressed to the current
 * user and shows them one after another. Vell_ShowInstMessages runs the query and passes the
 * dataset, standing on one row, to showOne, which looks at IMES_TYPE and opens either an
 * information box or a TAnRTF window. Both routes read their fields from the dataset's current
 * row, so the cursor must not move until they return. TAnRTF takes everything it shows from
 * ShowMessage; its constructor only builds an empty window.
 */
#include "Vell_OneMessRTF.h"

#include "Vell_IdList.h"

#include <Ek_FieldRtf.h>
#include <Ek_RichText.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindowAction.h>
#include <OxalGlobals.h>

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Matches the type TSendMsgF stores for an alert, so both must change together. A row with any
// other type, such as 1 or 3, goes to a window.
constexpr int AlertType = 2;
const QString ShowStep = u"Άμεσα Μηνύματα"_s;

struct TIMessSender
{
    QString name;
    QString workstation;
};

// The alert's box: who sent it, from where, and the text as typed.
void showAlert(const TIMessSender &sender, const QString &text)
{
    // Each part is escaped because the box reads its text as HTML: a typed "a<b" would otherwise
    // be taken for markup. The three values go into one arg call, so a "%2" typed inside one of
    // them stays as it is.
    OxalInfoMessage(u"<FONT color=\"clMaroon\">Μήνυμα από: <b>%1</b> %2</FONT><br><br>%3"_s.arg(
        OxalHTMLEscape(sender.name), OxalHTMLEscape(u"("_s + sender.workstation + u")"_s), OxalHTMLEscape(text)));
}

// A message window is worth the user's eyes: a minimised main window comes
// back in front.
void bringMainWindowForward()
{
    QWidget *main = Appl_Info ? Appl_Info->MainForm : nullptr;
    if (!main || !main->isMinimized())
        return;
    main->showNormal();
    main->raise();
    main->activateWindow();
}

void showWindow(const TOxalDataSet &message, const TIMessSender &sender)
{
    bringMainWindowForward();
    // The message's ID is the window's key beside the shared WindowKind, which tells the windows
    // of several messages apart.
    const int id = message.fieldByName(u"IMES_ID"_s).asInteger();
    if (auto *window = TOxalFormF::CreateMDI<TAnRTF>(TAnRTF::WindowKind, id, false, false))
        window->ShowMessage(message, sender.name);
}

void showOne(const TOxalDataSet &message)
{
    // The row keeps the sender as a user ID, so the name is looked up here, while the workstation
    // is stored as text.
    const TIMessSender sender{Get_UserName(message.fieldByName(u"IMES_SENDER_USER"_s).asInteger()),
                              message.fieldByName(u"IMES_SENDER_PC"_s).asString()};
    if (message.fieldByName(u"IMES_TYPE"_s).asInteger() == AlertType)
        showAlert(sender, message.fieldByName(u"IMES_DATA"_s).asString());
    else
        showWindow(message, sender);
}

} // namespace

TAnRTF::TAnRTF(QWidget *parent)
    : TVell_FormF(parent), Label1(new QLabel(this)), Memo1(new QTextEdit(this))
{
    Label1->setObjectName(u"Label1"_s);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setStyleSheet(u"QLabel { background-color: red; color: yellow; padding: 3px; }"_s);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setReadOnly(true);
    QAction *close = Oxal_NewWindowAction(this, "ExitL", u"Κλείσιμο"_s);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QAction::triggered, this, [this] { CloseWindow(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Label1);
    layout->addWidget(Memo1, 1);
    setFocusProxy(Memo1);
    resize(520, 360);
}

void TAnRTF::ShowMessage(const TOxalDataSet &message, const QString &sender)
{
    const int id = message.fieldByName(u"IMES_ID"_s).asInteger();
    const TOxalField &data = message.fieldByName(u"IMES_DATA"_s);
    loadText(message.fieldByName(u"IMES_TYPE"_s).asInteger(), data.asString(), Ek_FieldRtf(data));
    SetBasCaption(u"Μήνυμα! [%1]"_s.arg(id));
    // The time is taken from Oxal_Now when the message is shown; it is not a sending time read
    // from the row.
    Label1->setText(u"Αποστολέας: [%1]  %2  (Σταθμός Εργασίας: %3)"_s.arg(
        sender, Oxal_FormatDateTime(u"ddd, dd.mm.yyyy : hh:mm:ss"_s, Oxal_Now()),
        message.fieldByName(u"IMES_SENDER_PC"_s).asString()));
    // Nothing to minimise or stretch: the title bar keeps its system menu.
    QWidget *frame = MdiFrame() ? static_cast<QWidget *>(MdiFrame()) : this;
    // CustomizeWindowHint turns off the default title bar hints, so the wanted ones are named
    // again. This stands before show() because changing the flags of a visible widget hides it.
    frame->setWindowFlags((frame->windowFlags() & ~(Qt::WindowMinMaxButtonsHint)) | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    show();
    BringToFront();
    Memo1->setFocus();
}

void TAnRTF::loadText(int type, const QString &text, const QByteArray &rtf)
{
    // Type 1 alone is read as plain text; every other type is parsed as RTF. If the parsing fails,
    // the reason appears in place of the text, so the user still learns that a message came.
    if (type == PlainTextType) {
        Memo1->setPlainText(text);
        return;
    }
    QString refusal;
    if (!Ek_RtfToDocument(rtf, *Memo1->document(), &refusal))
        Memo1->setPlainText(u"Το κείμενο του μηνύματος δεν διαβάστηκε: "_s + refusal);
}

void Vell_ShowInstMessages(const QString &list)
{
    // The IDs become part of the SQL text, so the list goes through Vell_IntegerIdList first. An
    // empty result ends the call, since "in ()" is not a valid condition.
    const QString ids = Vell_IntegerIdList(list);
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (ids.isEmpty() || !dm || !User_Info)
        return;
    Oxal_GuardedRun(ShowStep, [dm, &ids] {
        TOxalKbmClientQuery query;
        dm->Assign_Queries({&query});
        query.setSQL({u"select * from T_IMESSAGES  where IMES_ID in "_s, ids + u" and "_s,
                      u"( (IMES_RECEIVERS='ALL') or (IMES_RECEIVERS like ?))"_s});
        // The pattern relies on the commas written by Vell_IMessReceivers: user 12 looks for
        // "%,12,%" and is found in ",5,12," through the comma after the last ID.
        query.setParams({u"%,"_s + QString::number(User_Info->User_id) + u",%"_s});
        query.OxalOpen();
        for (query.first(); !query.eof(); query.next())
            showOne(query);
        query.close();
    });
    Oxal_GuardedRun(ShowStep, [dm] { dm->Check_for_New_IEmails(); });
}
