/*
 * Links files and mail messages dropped on a case's window to the case as new actions. An event
 * filter on the window accepts the drop at once and queues the work with copies of what was
 * dropped. Messages are first saved under numbered names in the mail folder and linked from there,
 * while plain files are linked where they lie. Both ways refill the one action the window holds
 * for drops and send it to the form, so items are handled strictly one after another.
 */
#include "Vell_YpEnDrop.h"

#include "Vell_OneEnClass.h"
#include "Vell_YpEnF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateTime.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_MailDrop.h>
#include <Oxal_MessageHook.h>
#include <Vell_ApplInfo.h>
#include <Vell_DeclaredPaths.h>

#include <QDateTime>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <cmath>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

constexpr int DDMessageType = 77;
const QString DDMsgGenerator = u"GEN_DDMSG_ID"_s;

// The fixed related-document types of the catalogue, by extension; 0 for an
// extension of two characters or fewer, which is not linked.
int ddFileType(const QString &extension)
{
    // The comparison is case-sensitive, so the extension must come in lower case. "docx" gives 72;
    // "zip" is not listed and gives the general type 75.
    static const std::pair<const char *, int> types[] = {
        {"doc", 72}, {"odt", 72}, {"docx", 72}, {"xls", 73}, {"ods", 73}, {"xlsx", 73},
        {"txt", 74}, {"to2", 76}, {"msg", 77}, {"eml", 77},  {"pdf", 78}};
    if (extension.size() <= 2)
        return 0;
    for (const auto &[name, type] : types)
        if (extension == QLatin1String(name))
            return type;
    return 75;
}

int ddUser()
{
    return User_Info ? User_Info->User_id : 0;
}

QStringList ddLocalFiles(const QMimeData &data)
{
    // Addresses that are not local files are passed over, so a drop of web links alone counts as
    // carrying nothing.
    QStringList files;
    for (const QUrl &url : data.urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}

bool ddCarriesSomething(const QMimeData &data)
{
    return TOxalMailDrop::Carries(data) || !ddLocalFiles(data).isEmpty();
}

// A copy or a link, whichever the source offers.
void ddAcceptAsLink(QDropEvent &event)
{
    // A proposed move is not taken: the source might then remove the file that the new action
    // points to. A link is preferred to a copy when the source allows both.
    const Qt::DropAction proposed = event.proposedAction();
    if (proposed == Qt::LinkAction || proposed == Qt::CopyAction) {
        event.acceptProposedAction();
        return;
    }
    for (const Qt::DropAction action : {Qt::LinkAction, Qt::CopyAction})
        if (event.possibleActions() & action) {
            event.setDropAction(action);
            event.accept();
            return;
        }
}

TDateTime ddLocal(const QDateTime &moment)
{
    return Oxal_FromQDateTime(moment.toLocalTime());
}

QString ddTrace(int index, const QString &fileName, const QStringList &steps)
{
    return u"Idx: %1<br> Variant Assigned<br>%2"_s.arg(index).arg(OxalHTMLEscape(fileName)) + steps.join(QString());
}

} // namespace

// The folder must already end with a slash. For "/m/", number 42 and a received message the name
// starts "/m/0000042_RCVD_", followed by day, month and two-digit year. Longer numbers are not
// cut.
QString Vell_DDMsgFileName(const QString &Folder, int Number, int Direction, TDateTime Day)
{
    const QString mark = Direction == DDMsgReceived ? u"_RCVD_"_s : Direction == DDMsgSent ? u"_SENT_"_s : u"__"_s;
    return Folder + u"%1"_s.arg(Number, 7, 10, QLatin1Char('0')) + mark + Oxal_ToQDate(Day).toString(u"dd_MM_yy"_s)
        + u".eml"_s;
}

TYpEnDrop::TYpEnDrop(TYpEnF &window) : QObject(&window), m_window(window), m_clock(Oxal_Now)
{
    setObjectName(u"DDDrop"_s);
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    // Children that accept drops would get the event before the window does, so they are filtered
    // too. Only children present now are covered.
    for (QWidget *child : window.findChildren<QWidget *>())
        if (child->acceptDrops())
            child->installEventFilter(this);
}

void TYpEnDrop::SetClock(std::function<TDateTime()> clock)
{
    m_clock = std::move(clock);
}

// The drop is taken at once and handled once the drag has ended, so that
// the messages it may show do not hold the program it came from.
bool TYpEnDrop::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto &drag = static_cast<QDropEvent &>(*event);
        // Answering false passes the event on to the widget it was meant for, so its own handling
        // of other drags keeps working.
        if (!drag.mimeData() || !ddCarriesSomething(*drag.mimeData()))
            return false;
        ddAcceptAsLink(drag);
        return true;
    }
    case QEvent::Drop: {
        auto &drop = static_cast<QDropEvent &>(*event);
        if (!drop.mimeData() || !ddCarriesSomething(*drop.mimeData()))
            return false;
        takeDrop(drop);
        return true;
    }
    default: return QObject::eventFilter(watched, event);
    }
}

void TYpEnDrop::takeDrop(QDropEvent &event)
{
    ddAcceptAsLink(event);
    const QStringList files = ddLocalFiles(*event.mimeData());
    const TOxalMailDrop mails(*event.mimeData());
    // The mime data belongs to the event and is gone when the handler returns, so the call carries
    // copies. Having this object as its context, the queued call is dropped if the window closes
    // first.
    QMetaObject::invokeMethod(this, [this, files, mails] { EMptyDDDrop(files, mails); }, Qt::QueuedConnection);
}

// A mail program may offer the messages as files too; they are taken as
// messages then.
void TYpEnDrop::EMptyDDDrop(const QStringList &Files, const TOxalMailDrop &Mails)
{
    if (!m_window.OneEn4DDInsert)
        return;
    if (Mails.Count() > 0) {
        if (emailFolder().isEmpty()) {
            OxalMessageDlg(u"Δεν έχει ορισθεί ο κατάλογος καταγραφής των νεοσυσχετιζομένων emails!<br>Ορίστε τον (Μενού "
                           "<b>Διαχείριση</b>/Επιλογή <b>Κεντρικές Ρυθμίσεις</b>/Σελ: <b>Παράμετροι Εγγράφων 2</b>)<br>και "
                           "ξαναδοκιμάστε!"_s,
                           mkWarning, {u"Ά&κυρο"_s}, 1);
            return;
        }
        Save_Emails(Mails);
        return;
    }
    DDFiles = Files;
    // An answer of 0 ends the whole drop. If the second of three files lies outside the declared
    // paths, the first stays linked and the third is not tried.
    for (const QString &file : std::as_const(DDFiles))
        if (Add_Dragged_File(file) == 0)
            break;
}

// Answers 0 only for a file outside the declared paths. A file whose type is not linked or not
// permitted is skipped with 1, so the remaining files still get their turn.
int TYpEnDrop::Add_Dragged_File(const QString &FileName)
{
    if (!Vell_IsInDeclaredPaths(FileName)) {
        OxalInfoMessage(u"To Αρχείο:\r"_s + OxalHTMLEscape(FileName)
                        + u"\rδεν βρίσκεται σε αποδεκτό κατάλογο και δεν μπορεί να συσχετισθεί\rΗ διαδικασία θα διακοπεί"_s);
        return 0;
    }
    const QFileInfo file(Vell_ExpandFileName(FileName));
    const QString extension = file.suffix().toLower();
    TOneEnClass &action = *m_window.OneEn4DDInsert;
    // The same action object serves each file, so the values of the previous one must be cleared
    // first.
    action.InitNewEmpty();
    action.NewInsertedRec = true;
    const int type = ddFileType(extension);
    if (type == 0 || !prepareNewAction(type))
        return 1;
    action.EData.En_User = ddUser();
    action.EData.En_Date = std::floor(m_clock());
    action.EData.En_Time = 0;
    action.EData.En_FName = file.filePath();
    // The extension is what follows the last dot: "offer.v2.pdf" is linked as type 78 with the
    // memo "offer.v2 (pdf)".
    action.EData.En_Memo = file.completeBaseName() + u" ("_s + extension + u")"_s;
    action.Get_Disp_Info();
    action.Send_EnClass_2_OneCaseEnerg_Form(&m_window);
    return 1;
}

// As a new action of the window's own tools: the type and its insert right,
// then the case's values and the handler by the workstation's rule.
bool TYpEnDrop::prepareNewAction(int EnCateg)
{
    TOneEnClass &action = *m_window.OneEn4DDInsert;
    // The type has to be accepted before the case's values are filled in; on false the caller
    // sends nothing to the form.
    if (!action.Init_OneEnClass_ByEnCateg(EnCateg))
        return false;
    action.AddNew_FromBaseForm(&m_window, m_window.AllEnT);
    return true;
}

QString TYpEnDrop::emailFolder() const
{
    const QString folder =
        Vell_ApplInfo && Vell_ApplInfo->ZephFilesInfo ? Vell_ApplInfo->ZephFilesInfo->New_DDEmail_Path.trimmed() : QString();
    // An empty folder stays empty instead of becoming "/", which EMptyDDDrop would no longer
    // recognise as unset.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

// The messages' numbers are drawn in one block; a message that fails keeps
// its number, which is not given again.
void TYpEnDrop::Save_Emails(const TOxalMailDrop &Mails)
{
    const QString folder = emailFolder();
    if (!QFileInfo(folder).isDir()) {
        OxalMessageDlg(u"Ο προκαθορισμένος κατάλογος<br><b>"_s + OxalHTMLEscape(folder)
                           + u"</b><br>δεν υπάρχει!. <br>Ο συσχετισμός δεν μπορεί να γίνει!"_s,
                       mkWarning, {u"Ά&κυρο"_s}, 1);
        return;
    }
    // A type the user may not insert saves nothing that no action would point to.
    if (Mails.Count() == 0 || !m_window.OneEn4DDInsert->Init_OneEnClass_ByEnCateg(DDMessageType))
        return;
    // Settled once from the first message's folder and used for all messages of the drop.
    const int direction = askDirection(Mails.Messages().first().Folder());
    // The answer is used as the first number of the block: 41 for three messages names the files
    // 41, 42 and 43. A negative answer saves nothing.
    int number = Vell_Get_NewDDMsgID(Mails.Count());
    if (number < 0)
        return;
    const TDateTime day = std::floor(m_clock());
    for (int i = 0; i < Mails.Count(); ++i, ++number)
        saveEmail(Mails.Messages().at(i), i + 1, Vell_DDMsgFileName(folder, number, direction, day), direction);
}

int TYpEnDrop::askDirection(const QString &Folder)
{
    // Upper-casing keeps the Greek accents, which is why the names compared here carry them. A
    // folder named in capitals without accents is not recognised, and the user is asked.
    const QString name = Folder.toUpper();
    if (name == u"ΕΙΣΕΡΧΌΜΕΝΑ"_s || name == u"INBOX"_s)
        return DDMsgReceived;
    if (name == u"ΑΠΕΣΤΑΛΜΈΝΑ"_s || name == u"SENT"_s)
        return DDMsgSent;
    switch (OxalMessageDlg(u"Τα μηνύματα που συσχετίζετε είναι Εισερχόμενα ή Εξερχόμενα;<br>(Ανάλογα θα χρησιμοποιηθεί "
                           "στον συσχετισμό η ημερομηνία κ ώρα Παραλαβής ή Αποστολής)"_s,
                           mkQuestion, {u"Εισερχόμενα"_s, u"Εξερχόμενα"_s, u"Άλλο"_s}, 3)) {
    case 1: return DDMsgReceived;
    case 2: return DDMsgSent;
    default: return DDMsgOther;
    }
}

void TYpEnDrop::saveEmail(const TOxalMailMessage &Message, int Index, const QString &FileName, int Direction)
{
    QStringList steps;
    // The steps are captured by reference, so the message lists those completed at the moment of
    // failure.
    const auto report = [&](const QString &reason) {
        OxalMessageDlg(u"Το EMAIL δεν συνδέθηκε!<br>"_s + ddTrace(Index, FileName, steps) + u"("_s + OxalHTMLEscape(reason)
                           + u")"_s,
                       mkStop, {u"&ΟΚ"_s}, 1);
    };
    // Caught for each message separately, so that one failure is reported and the loop in
    // Save_Emails goes on with the next.
    try {
        QString error;
        if (!Message.SaveAs(FileName, &error)) {
            report(error);
            return;
        }
        steps << u"<br>Msg Saved"_s;
        if (!QFileInfo::exists(FileName)) {
            OxalMessageDlg(u"Msg not connected!"_s, mkStop, {u"&ΟΚ"_s}, 1);
            return;
        }
        steps << u"<br>Msg Saved Found!"_s;
        Add_Dragged_Message(Message, FileName, Direction);
    } catch (const std::exception &failure) {
        report(QString::fromUtf8(failure.what()));
    }
}

// A message that does not say when it was received or sent is dated by the
// other of its times, or by the drop.
int TYpEnDrop::Add_Dragged_Message(const TOxalMailMessage &Message, const QString &FileName, int Direction)
{
    TOneEnClass &action = *m_window.OneEn4DDInsert;
    if (!prepareNewAction(DDMessageType))
        return -1;
    // Stays invalid when the direction is neither received nor sent, and the clock's time is then
    // used.
    QDateTime moment;
    if (Direction == DDMsgReceived)
        moment = Message.ReceivedTime().isValid() ? Message.ReceivedTime() : Message.SentTime();
    else if (Direction == DDMsgSent)
        moment = Message.SentTime().isValid() ? Message.SentTime() : Message.ReceivedTime();
    const TDateTime when = moment.isValid() ? ddLocal(moment) : m_clock();
    action.EData.En_Date = std::floor(when);
    // The whole part of the moment is the day and the fraction the time: 45000.75 gives day 45000
    // and time 0.75, six in the evening.
    action.EData.En_Time = when - std::floor(when);
    action.EData.En_FName = Vell_ExpandFileName(FileName);
    action.EData.En_Int2 = Direction;
    action.EData.En_Memo = Message.Subject();
    return action.Send_EnClass_2_OneCaseEnerg_Form(&m_window);
}

int TYpEnDrop::Vell_Get_NewDDMsgID(int Count)
{
    TOxal_ClientKbm_DM *dm = m_window.DataModule();
    // Without a data module the answer is -1, which Save_Emails takes as the sign to stop before
    // saving.
    return dm ? dm->Get_NewRec_ID(DDMsgGenerator, Count) : -1;
}
