/*
 * Sends one composed message to the persons of a stored record set, either directly over a mail
 * connection or as items made in Outlook. The commands set the test flag and call Send_Emails with
 * the way, 1 for direct and 2 for Outlook; it opens the persons, prepares the shared EmailInfo job
 * and walks the rows. Persons get a message of their own or are gathered into groups, and both
 * paths end in sendMessage. The job lives as long as the window, so lists and flags left from one
 * message or run have to be reset before the next. Addresses reached and persons without one are
 * collected on the way and reported when the run ends, even by an error.
 */
#include "Vell_EmailMassSend.h"

#include "Vell_ItemMarker.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DInput.h>
#include <Oxal_EmailLib.h>
#include <Oxal_Field.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLColor.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_TextListBoxWBtn.h>

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QToolBar>

#include <utility>

using namespace Qt::StringLiterals;

const QString TSepsSendEmailsF::SettingsSection = u"SendEmails"_s;
// Names the section of the mail settings in the application's settings file, while SettingsSection
// is the one used for the window's local settings.
const QString TSepsSendEmailsF::JobSection = u"EMAIL"_s;

namespace {

const QString MassCaption = u"Μαζική Αποστολή Email"_s;

// Gives an empty name when the application's information is not there yet, rather than
// dereferencing a null pointer.
QString applicationSettingsFile()
{
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->IniFName : QString();
}

// An empty memo gives a list of one empty line, not an empty list.
QStringList memoLines(const QPlainTextEdit *memo)
{
    return memo->toPlainText().split(u'\n');
}

} // namespace

// The query is a child of the window and is freed with it. EmailInfo stays null until Init_Form
// creates it.
TSepsSendEmailsF::TSepsSendEmailsF(QWidget *parent) : TOxalSendEmailF(parent), MasterQ(new TOxalKbmClientQuery(this))
{
    MasterQ->setObjectName(u"MasterQ"_s);
    connectActions();
}

TSepsSendEmailsF::~TSepsSendEmailsF() = default;

void TSepsSendEmailsF::connectActions()
{
    // Runs a handler inside Oxal_GuardedRun under the action's own text. Send_Emails rethrows its
    // errors and relies on this wrapper to receive them.
    const auto guarded = [this](QAction *action, void (TSepsSendEmailsF::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, action, handler] { Oxal_GuardedRun(action->text(), [this, handler] { (this->*handler)(); }); });
    };
    guarded(DoSend2OL, &TSepsSendEmailsF::DoSend2OLExecute);
    guarded(DoSendDirectL, &TSepsSendEmailsF::DoSendDirectLExecute);
    guarded(DoTestL, &TSepsSendEmailsF::DoTestLExecute);
    guarded(DoSettingsL, &TSepsSendEmailsF::DoSettingsLExecute);
    guarded(DoSaveL, &TSepsSendEmailsF::DoSaveLExecute);
    connect(DoBreakL, &QAction::triggered, this, &TSepsSendEmailsF::DoBreakLExecute);
}

void TSepsSendEmailsF::Init_Form()
{
    // A window that is already open is only pointed at another set, so its text, attachments and
    // settings must not be loaded over what the user has entered.
    if (!JustCreated)
        return;
    EmailInfo = std::make_unique<TOxalEmailInfo>();
    IniSection = SettingsSection;
    bool_LocalIni = true;
    SetBasCaption(MassCaption);
    // The local settings are opened after the section and the local flag are set, and stay open
    // over the base set-up and LoadFromLocalIni.
    MakeSureRightIniIsOpened(0x01);
    ToolBar->addActions({DoSaveL, DoSettingsL, DoSelectHTML, DoSend2OL, DoSendDirectL, DoBreakL, DoTestL, DoExitL});
    TOxalSendEmailF::Init_Form();
    DoSend2OL->setEnabled(true);
    LoadFromLocalIni();
    TextCBChange();
    MakeSureRightIniIsClosed();
    HTMLProgressBar_Finish(SBar, ProgressInfoPanel, ProgressPanel);
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({MasterQ});
    Update_Caption();
    TOxalIniFile settings(applicationSettingsFile());
    EmailInfo->ReadSettingsFromIni(settings, JobSection, 0);
    show();
    SubjectEd->setFocus();
}

// Reads the set afresh at the start of a run, so a TheRecSetID changed meanwhile takes effect with
// the next send. Only members with a positive RSD_ATTR are taken.
void TSepsSendEmailsF::openPersons()
{
    MasterQ->close();
    QStringList sql{u"select "_s};
    // A test with TestRecs at 3 reads "select first 3 ...", which by the order below means the
    // three lowest SY_ID of the set.
    if (EmailInfo->IsTestEmail)
        sql << u"first %1"_s.arg(TestRecs);
    sql << u"SY_ID,SY_LNAME,SY_FNAME,SY_PNAME,SY_MNAME,SY_EMAIL from T_SYNALL"_s
        << u"join T_RECSET_DET on SY_ID=RSD_REC"_s << u"where (RSD_RECSET=?) and (RSD_ATTR>0)"_s << u"order by SY_ID"_s;
    MasterQ->setSQL(sql);
    MasterQ->setParams({TheRecSetID});
    MasterQ->OxalOpen();
}

// Brings the job from the state of the last run to that of this one. The lists are emptied first
// because the job object is reused, and attachments would otherwise pile up from run to run.
void TSepsSendEmailsF::prepareJob(int way)
{
    TOxalEmailInfo &job = *EmailInfo;
    job.BlockKind = BlockKindCB->ObjSelectedAsInt();
    job.Receivers.clear();
    job.CCReceivers.clear();
    job.BCCReceivers.clear();
    job.Subject = SubjectEd->text();
    job.FileList.clear();
    for (int i = 0; i < LB->ListBox()->count(); ++i)
        job.FileList.append(LB->ListBox()->item(i)->text());
    if (way == 1) {
        job.Indy_Create();
        job.UseEmailLib = 1;
        job.Indy_CommonInit_Once();
        job.Connect();
        return;
    }
    job.OL_Create();
    job.UseEmailLib = 2;
    // The marker is set before OL_RemovePrevious, and the connection and the folder are made ready
    // before it as well.
    job.OLKeyVal = Vell_ItemMarker;
    job.AskConfirmForPreviousDelete = true;
    job.Connect();
    job.OL_SetFolder_4NewEmail();
    job.OL_RemovePrevious();
}

// Called after a message has gone out, while LastRefusedReceivers still speaks of that message. Of
// two persons with one refused, the refusal is noted and the other address counts as reached. Case
// is ignored in the comparison.
void TSepsSendEmailsF::noteReached(const QStringList &persons)
{
    QStringList refused;
    for (const TOxalSmtpRefusal &refusal : std::as_const(EmailInfo->LastRefusedReceivers)) {
        AddSendNote(refusal.receiver + u": "_s + refusal.reply);
        refused << refusal.receiver;
    }
    for (const QString &address : persons)
        if (!refused.contains(address, Qt::CaseInsensitive))
            m_reached << address;
}

// Called from the clean-up of Send_Emails, so it also reports runs that were broken off or failed,
// with the numbers gathered up to then.
void TSepsSendEmailsF::noteOutcome(int way)
{
    const QString done = way == 1 ? u"Στάλθηκε email σε %1 παραλήπτες"_s : u"Δημιουργήθηκαν email για %1 παραλήπτες"_s;
    QStringList status{m_reached.isEmpty() ? u"Δεν στάλθηκε κανένα email"_s : done.arg(m_reached.size())};
    // The status line tells; the notes keep the names without turning the
    // page the user left the window on.
    ErrMemo->appendPlainText(m_reached.isEmpty() ? status.first() + u'.'
                                                 : status.first() + u": "_s + m_reached.join(u", "_s));
    if (!m_withoutAddress.isEmpty()) {
        status << u"%1 χωρίς διεύθυνση email"_s.arg(m_withoutAddress.size());
        ErrMemo->appendPlainText(u"Χωρίς διεύθυνση email, δεν στάλθηκε σε: "_s + m_withoutAddress.join(u", "_s));
    }
    SBar->Panels().Items(ProgressInfoPanel)->SetText(status.join(u", "_s));
}

// The common path for single persons and groups. The callback adds the receivers after the body
// and before ApplyReceivers, which puts them into the message. noteReached comes last, so a
// message whose sending throws is not counted as reached.
void TSepsSendEmailsF::sendMessage(int way, const QStringList &persons, const std::function<void()> &addReceivers)
{
    TOxalEmailInfo &job = *EmailInfo;
    if (way == 2)
        job.OL_NewEmail();
    job.AMsg_CommonInit();
    if (TextCB->ObjSelectedAsInt() == 2) {
        const QStringList plain = memoLines(Textmemo);
        job.ApplyMsgBody(nullptr, &plain);
    } else {
        const QStringList html = memoLines(HTMLMemo);
        job.ApplyMsgBody(&html, nullptr);
    }
    addReceivers();
    job.ApplyReceivers();
    job.ApplyAttach();
    job.SendSave();
    noteReached(persons);
}

void TSepsSendEmailsF::sendGroup(int way, const QStringList &persons)
{
    TOxalEmailInfo &job = *EmailInfo;
    sendMessage(way, persons, [&job] {
        // The office's own address in To keeps the persons in Cc or Bcc.
        if (job.BlockKind == 2 || job.BlockKind == 3)
            job.AddReceiver(job.OurReplyEmail, job.OurReplyName, 1);
    });
    // sendToPersons measures these same lists to see whether a group is full, so without the
    // clearing the next group would start full and include the earlier persons.
    job.Receivers.clear();
    job.CCReceivers.clear();
    job.BCCReceivers.clear();
}

void TSepsSendEmailsF::sendToPersons(TOxalLongRun &run, int way)
{
    TOxalEmailInfo &job = *EmailInfo;
    const bool grouping = BlockCB->ObjSelectedAsInt() == 2;
    // A reference, not a copy: its size follows as AddReceiver fills the list that BlockKind
    // selects.
    const QList<TOxalEmailReceiverRec> &group =
        job.BlockKind == 2 ? job.CCReceivers : job.BlockKind == 3 ? job.BCCReceivers : job.Receivers;
    // With a block size of 0 a group would count as full before it held anybody.
    const int blockSize = qMax(job.BlockSize, 1);
    HTMLProgressBar_Init(SBar, ProgressInfoPanel, clOxalBlack, true, u"Αποστολή/Δημιουργία email..."_s,
                         MasterQ->recordCount(), ProgressPanel);
    int done = 0;
    QStringList grouped;
    for (MasterQ->first(); run.Step() && proc_continue && !MasterQ->eof(); MasterQ->next()) {
        const QString address = MasterQ->fieldByName(u"SY_EMAIL"_s).asString().trimmed();
        const QString name =
            MasterQ->fieldByName(u"SY_LNAME"_s).asString() + u" "_s + MasterQ->fieldByName(u"SY_FNAME"_s).asString();
        if (address.isEmpty())
            m_withoutAddress << name.simplified();
        if (grouping) {
            // The full group goes out before the present person is added. With a size of 2 and
            // persons A, B and C, A and B are sent when C is reached. The exchange hands the
            // addresses over and leaves the list empty for the next group.
            if (group.size() >= blockSize)
                sendGroup(way, std::exchange(grouped, {}));
            job.AddReceiver(address, name, job.BlockKind);
            if (!address.isEmpty())
                grouped << address;
        } else {
            // Emptied for each person, since sendMessage doesn't do it and the message would
            // otherwise also go to those before.
            job.Receivers.clear();
            if (!address.isEmpty())
                sendMessage(way, {address}, [&job, &address, &name] { job.AddReceiver(address, name, 1); });
        }
        HTMLProgressBar_Upd(SBar, ProgressPanel, ++done);
    }
    // The loop sends a group only when a further person follows, so the last one is still waiting
    // here. With 120 addresses and a size of 50, two groups go out in the loop and the remaining
    // 20 here.
    if (grouping && !group.isEmpty())
        sendGroup(way, grouped);
}

// The way is 1 for sending directly and 2 for creating items in Outlook. The collected results are
// cleared before the clean-up is armed, so noteOutcome never reports those of an earlier run.
void TSepsSendEmailsF::Send_Emails(int way)
{
    TOxalLongRun run(this, DoBreakL);
    run.SetCloseRefusal(mess_FormCantBeClosed);
    openPersons();
    proc_continue = true;
    ErrMemo->clear();
    m_reached.clear();
    m_withoutAddress.clear();
    Form_Is_Busy = true;
    // Stands outside the try block, so it runs after the error has been noted, and the outcome
    // follows the error. It is also destroyed before the run object, while the run still holds the
    // window.
    const auto cleanUp = qScopeGuard([this, way] {
        EmailInfo->Disconnect();
        Form_Is_Busy = false;
        HTMLProgressBar_Finish(SBar, ProgressInfoPanel, ProgressPanel);
        noteOutcome(way);
    });
    try {
        prepareJob(way);
        sendToPersons(run, way);
    } catch (const std::exception &error) {
        // The error goes on to the general reporting; the notes keep it.
        AddSendNote(QString::fromUtf8(error.what()));
        throw;
    }
}

void TSepsSendEmailsF::DoSend2OLExecute()
{
    // The flag stays in the job after a test and would limit this run to the test's few persons.
    EmailInfo->IsTestEmail = false;
    Send_Emails(2);
}

void TSepsSendEmailsF::DoSendDirectLExecute()
{
    EmailInfo->IsTestEmail = false;
    Send_Emails(1);
}

void TSepsSendEmailsF::DoTestLExecute()
{
    const QString fields = u"COMBO|Τρόπος Αποστολής|2||\rINT|Μέγιστος Αριθμός Email|3|1|10"_s;
    const TOxalInputItems ways{{u"Δημιουργία στό MsOutlook"_s, 2}, {u"Απευθείας Αποστολή"_s, 1}};
    if (!OxalInputDlgExt(-1, -1, u"Δημιουργία/Αποστολή Δοκιμαστικού/ών Email"_s, u"Παράμετροι"_s, fields, {ways},
                         nullptr, nullptr, this))
        return;
    // The answers lie in the order of the fields, from 1: first the way, whose value is the number
    // paired with the chosen text, then the number of emails. TestRecs has to be set before
    // Send_Emails, as openPersons builds it into the query.
    const int way = Appl_Info->Inp_Arr[1].toInt();
    TestRecs = Appl_Info->Inp_Arr[2].toInt();
    EmailInfo->IsTestEmail = true;
    Send_Emails(way);
}

// The edited settings live in the job only; they reach the settings file through DoSaveLExecute,
// which this makes available.
void TSepsSendEmailsF::DoSettingsLExecute()
{
    if (!Edit_EmailSettings(*EmailInfo, QString()))
        return;
    is_changed = true;
    DoSaveL->setVisible(true);
    DoSaveL->setEnabled(true);
    Update_Caption();
}

void TSepsSendEmailsF::DoSaveLExecute()
{
    TOxalIniFile settings(applicationSettingsFile());
    // When the writing doesn't succeed, the changed mark and the save action stay, so the user can
    // try again.
    if (!EmailInfo->WriteSettingsToIni(settings, JobSection, 0))
        return;
    is_changed = false;
    DoSaveL->setVisible(false);
    DoSaveL->setEnabled(false);
    Update_Caption();
}

// sendToPersons tests the flag before the next person, so a message already being sent is
// finished. Send_Emails raises it again for a new run.
void TSepsSendEmailsF::DoBreakLExecute()
{
    proc_continue = false;
    DoBreakL->setVisible(false);
}

// The window's local settings are saved while it is still whole; then the job is released, and the
// base closes last.
void TSepsSendEmailsF::FormClose(TOxalCloseAction &Action)
{
    MakeSureRightIniIsOpened(0x02);
    Save2LocalIni();
    MakeSureRightIniIsClosed();
    EmailInfo.reset();
    TOxalSendEmailF::FormClose(Action);
}

// Keeps to one window: an open one is reused and a new one is made only when there is none.
void Vell_ShowMassEmail(TOxalFormF *Caller, int SetID)
{
    TOxalFormF *open = nullptr;
    auto *window = ShowOpenWindow(TSepsSendEmailsF::WindowKind, 0, open) ? qobject_cast<TSepsSendEmailsF *>(open)
                                                                          : nullptr;
    if (window) {
        // A window in the middle of a run keeps its set: it is only brought forward.
        if (TOxalLongRun::Holds(window))
            return;
        // Makes Init_Form return at once, so for an open window the call changes just the set,
        // which the next send reads.
        window->JustCreated = false;
    } else {
        window = TOxalFormF::CreateMDI<TSepsSendEmailsF>(TSepsSendEmailsF::WindowKind, 0, false, false);
        if (!window)
            return;
        window->JustCreated = true;
        window->CallBackWind = Caller;
    }
    window->TheRecSetID = SetID;
    window->Init_Form();
}
