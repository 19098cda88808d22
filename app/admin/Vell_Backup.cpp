/*
 * Asks the application server for a database backup and reports its answer. Init_Backup fills the
 * window from the server's information and the stored settings, and the automatic name is composed
 * again whenever the base name or a choice changes. StartBClick sends the request, keeps its ID in
 * m_pendingId and waits in a loop; Receive_ASyncReply sets that ID back to 0 and shows success or
 * failure. The window is registered with the reply module from its constructor until it closes.
 */
#include "Vell_Backup.h"

#include <Oxal_ApplLib.h>
#include <Oxal_WireForms.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Durations.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_WindLib.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int Succeeded = 0;

// The text is HTML, so the description is escaped before it takes the place of %1.
const QString failureText = u"<b>Η Λήψη Αντιγράφου ΑΠΕΤΥΧΕ!        </b><br>Ακολουθεί Μήνυμα Λάθους:<br>%1"_s;
const QString successText =
    u"Η Λήψη Αντιγράφου Aσφαλείας φαίνεται να ολοκληρώθηκε κανονικά!<br>Το Αντίγραφο δημιουργήθηκε στον "
    "<b>Server</b><br>στη θέση: <b>%1</b><br>με Όνομα:<b>%2</b><br>(Διάρκεια: <b>%3</b>)."_s;
const QString unknownReplyText = u"Μη αναγνωρίσιμη απάντηση του εξυπηρετητή"_s;

QLineEdit *lineEdit(QWidget *parent, const QString &name, bool readOnly)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    return edit;
}

template <class Button> Button *namedButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new Button(caption, parent);
    button->setObjectName(name);
    return button;
}

const TApplSrvInfo_Rec &serverInfo()
{
    // Static, so that the reference returned stays valid when there is no Appl_Info to take the
    // record from.
    static const TApplSrvInfo_Rec none;
    return Appl_Info ? Appl_Info->A_S_Info : none;
}

// The host and port of the database server as far as the application server
// knows them: a database it opens itself has neither.
QStringList databaseServerLines(const TApplSrvInfo_Rec &server)
{
    QStringList known;
    if (!server.AS_SQLHost.isEmpty())
        known << OxalHTMLEscape(server.AS_SQLHost);
    if (server.AS_SQLPort > 0)
        known << QString::number(server.AS_SQLPort);
    // Host dbhost with port 3050 reads "dbhost / 3050". If only one of them is known it stands
    // alone without the slash, and with neither the whole line is left out.
    if (known.isEmpty())
        return {};
    return {u"SQLServer/Θύρα: <b><IND x=\"120\">%1</b>"_s.arg(known.join(u" / "_s))};
}

} // namespace

TbackupF::TbackupF(QWidget *parent)
    : TVell_FormF(parent)
    , InfoL(new TOxalHTMLabel(this))
    , AutoBckNameRB(namedButton<QRadioButton>(this, u"AutoBckNameRB"_s, u"Χρήση Ονοματοδοσίας βάσει Παραμέτρων"_s))
    , FreeNameRB(namedButton<QRadioButton>(this, u"FreeNameRB"_s, u"Χρήση Ελεύθερα Οριζόμενου Ονόματος:"_s))
    , PosEd(lineEdit(this, u"PosEd"_s, true))
    , BaseNameEd(lineEdit(this, u"BaseNameEd"_s, false))
    , DateCB(namedButton<QCheckBox>(this, u"DateCB"_s, u"Ημερομηνίας"_s))
    , TimeCB(namedButton<QCheckBox>(this, u"TimeCB"_s, u"Ώρας"_s))
    , AutoNameEd(lineEdit(this, u"AutoNameEd"_s, true))
    , FreeNameEd(lineEdit(this, u"FreeNameEd"_s, false))
    , StartB(namedButton<QPushButton>(this, u"StartB"_s, u"Έναρξη"_s))
    , ExitB(namedButton<QPushButton>(this, u"ExitB"_s, u"Έξοδος"_s))
{
    IniSection = u"DATABASE_BACKUP"_s;
    buildWindow();
    connectControls();
    // The cast gives null when the data module is absent or of another class. The window still
    // opens then, but StartBClick returns before sending anything.
    m_replyModule = Appl_Info ? qobject_cast<TOxal_ClientKbm_DM *>(Appl_Info->Appl_DataModule) : nullptr;
    if (m_replyModule)
        m_replyModule->AddAsyncReceiver(this);
}

TbackupF::~TbackupF()
{
    // Covers a window destroyed without FormClose. After FormClose the pointer is already null,
    // and it also becomes null when the module is destroyed first.
    if (m_replyModule)
        m_replyModule->RemoveAsyncReceiver(this);
}

void TbackupF::buildWindow()
{
    InfoL->setObjectName(u"InfoL"_s);
    InfoL->setMinimumHeight(60);
    auto *note = new QLabel(u"Το αντίγραφο το γράφει ο εξυπηρετητής εφαρμογής στους δικούς του δίσκους, μέσα στον "
                            "φάκελο αντιγράφων του· το όνομα που δίνεται είναι απλό όνομα αρχείου, χωρίς διαδρομή."_s,
                            this);
    note->setWordWrap(true);
    StartB->setToolTip(u"Έναρξη Διαδικασίας Λήψης Αντιγράφων"_s);
    StartB->setDefault(true);
    auto *parts = new QHBoxLayout;
    parts->addWidget(new QLabel(u"Ενσωμάτωση:"_s, this));
    parts->addWidget(DateCB);
    parts->addWidget(TimeCB);
    parts->addStretch(1);
    auto *naming = new QFormLayout;
    naming->addRow(u"Θέση BackUp:"_s, PosEd);
    naming->addRow(u"Βασικό Όνομα:"_s, BaseNameEd);
    naming->addRow(parts);
    naming->addRow(u"Όνομα:"_s, AutoNameEd);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(StartB);
    buttons->addWidget(ExitB);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(InfoL);
    layout->addWidget(note);
    // Both radio buttons have this window as parent, so Qt lets only one of them be checked at a
    // time without a button group.
    layout->addWidget(AutoBckNameRB);
    layout->addLayout(naming);
    layout->addWidget(FreeNameRB);
    layout->addWidget(FreeNameEd);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(520, 380);
}

void TbackupF::connectControls()
{
    // textEdited comes from typing only, not from setText. Calc_AutoBackname writes the trimmed
    // name back into this same field, and with textChanged that could call it again from within
    // itself.
    connect(BaseNameEd, &QLineEdit::textEdited, this, [this] { Calc_AutoBackname(); });
    // toggled also fires on setChecked, so readSettings may already cause calculations while the
    // settings are only partly loaded.
    for (QAbstractButton *choice : std::initializer_list<QAbstractButton *>{DateCB, TimeCB, AutoBckNameRB, FreeNameRB})
        connect(choice, &QAbstractButton::toggled, this, [this] { Calc_AutoBackname(); });
    connect(StartB, &QPushButton::clicked, this, &TbackupF::StartBClick);
    connect(ExitB, &QPushButton::clicked, this, [this] { CloseWindow(); });
}

QString TbackupF::BaseNameOfLevel(int level)
{
    // Both ends belong to the range: 600 gives Ruq_backup, 601 to 899 give an empty name, and 900
    // gives Varesh_backup.
    if (level >= 200 && level <= 600)
        return u"Ruq_backup"_s;
    if (level >= 900 && level <= 1200)
        return u"Varesh_backup"_s;
    return {};
}

void TbackupF::Init_Backup()
{
    const TApplSrvInfo_Rec &server = serverInfo();
    InfoL->SetHTMLText(QStringList{u"<u>Χρησιμοποιούμενη Βάση & SQLServer:</u><br><br>"_s}
                       + databaseServerLines(server)
                       + QStringList{u"<br>Βάση: <b><IND x=\"120\">%1</b>"_s.arg(OxalHTMLEscape(server.AS_SQLFile))});
    PosEd->setText(server.AS_BackupFolder);
    readSettings();
    // Needed although the boxes are connected: if the stored settings change no box, no signal
    // comes and AutoNameEd would stay empty.
    Calc_AutoBackname();
    SetBasCaption(u"Λήψη Αντιγράφων Ασφαλείας"_s);
    Update_Caption();
    BaseNameEd->setFocus();
}

void TbackupF::readSettings()
{
    // The name for the level is only the default for values not stored yet. Without Appl_Info the
    // level counts as 0, which gives an empty base name and ".fbk" as the free name.
    const QString baseName = BaseNameOfLevel(Appl_Info ? Appl_Info->Appl_Level : 0);
    BaseNameEd->setText(IniReadString(u"BaseNameEd"_s, baseName));
    FreeNameEd->setText(IniReadString(u"BackUpFile"_s, baseName + u".fbk"_s));
    DateCB->setChecked(IniReadBool(u"DateOn"_s, true));
    TimeCB->setChecked(IniReadBool(u"TimeOn"_s, true));
    // A stored free-name choice wins over a stored AutoBckNameOn. With nothing stored, the
    // automatic name is chosen.
    const bool freeName = IniReadBool(u"FreeNameOn"_s, false);
    FreeNameRB->setChecked(freeName);
    AutoBckNameRB->setChecked(!freeName && IniReadBool(u"AutoBckNameOn"_s, true));
}

void TbackupF::writeSettings()
{
    IniWriteString(u"BaseNameEd"_s, BaseNameEd->text());
    IniWriteString(u"BackUpFile"_s, FreeNameEd->text());
    iniWriteBool(u"DateOn"_s, DateCB->isChecked());
    iniWriteBool(u"TimeOn"_s, TimeCB->isChecked());
    iniWriteBool(u"FreeNameOn"_s, FreeNameRB->isChecked());
    iniWriteBool(u"AutoBckNameOn"_s, AutoBckNameRB->isChecked());
}

QString TbackupF::Calc_AutoBackname()
{
    // The blanks are cut in the field itself, so that the field, the composed name and the value
    // stored at closing agree.
    BaseNameEd->setText(BaseNameEd->text().trimmed());
    // The clock is read once, so the date and the time belong to the same moment even around
    // midnight. With only the time ticked, Ruq_backup at 14:07 becomes Ruq_backup__14_07.fbk; two
    // calculations within one minute give the same name.
    const QDateTime now = Clock ? Clock() : QDateTime::currentDateTime();
    QString name = BaseNameEd->text();
    if (DateCB->isChecked())
        name += u"__"_s + now.toString(u"yyyy_MM_dd"_s);
    if (TimeCB->isChecked())
        name += u"__"_s + now.toString(u"HH_mm"_s);
    name += u".fbk"_s;
    AutoNameEd->setText(name);
    return name;
}

void TbackupF::StartBClick()
{
    // Composed again at the start, so the name carries the time of the request and not that of the
    // last change in the window.
    const QString generated = Calc_AutoBackname();
    m_askedName = (AutoBckNameRB->isChecked() ? generated : FreeNameEd->text()).trimmed();
    if (!m_replyModule)
        return;
    // The backup may take minutes. The window waits on its reply as a run,
    // so that a second start cannot ask for a second backup meanwhile; the
    // other windows stay usable, and closing breaks the wait off.
    m_pendingId = m_replyModule->Get_BackUp(m_askedName, QString(), QString(), QString());
    TOxalLongRun run(this);
    // The body is empty because the waiting happens in StepWaiting. The loop ends when the reply
    // or FormClose sets m_pendingId to 0, or when StepWaiting returns false; a request ID of 0 or
    // below never enters it.
    while (m_pendingId > 0 && run.StepWaiting()) {
    }
}

bool TbackupF::WaitsFor(qint64 requestId) const
{
    // The test above 0 matters because m_pendingId rests at 0: without it, a reply with ID 0 would
    // match while nothing is awaited.
    return requestId > 0 && requestId == m_pendingId;
}

void TbackupF::Receive_ASyncReply(const TOxalReply &reply)
{
    // Cleared before a message is shown, so that WaitsFor refuses the same ID while the dialog is
    // open and the loop in StartBClick can end afterwards.
    m_pendingId = 0;
    if (reply.isError()) {
        showFailure(reply.error);
        return;
    }
    const QString lines = reply.value.toString();
    const std::optional<qint64> result = Oxal_LineInteger(lines, u"RES_INT"_s);
    const std::optional<qint64> seconds = Oxal_LineInteger(lines, u"DURATION"_s);
    // Both numbers must be present before the result is looked at: a reply with a RES_INT of 5 but
    // no DURATION is shown as unrecognised, not with its RES_DESCR.
    if (!result || !seconds)
        showFailure(unknownReplyText);
    else if (*result != Succeeded)
        showFailure(Oxal_LineValue(lines, u"RES_DESCR"_s).value_or(QString()));
    else
        // A Firebird server writes a name of its own beside the one asked for.
        showSuccess(Oxal_LineValue(lines, u"RES_FILE"_s).value_or(m_askedName), *seconds);
}

void TbackupF::showFailure(const QString &description)
{
    OxalMessageDlgNoEsc(failureText.arg(OxalHTMLEscape(description)), mkStop, {u"&ΟΚ"_s});
}

void TbackupF::showSuccess(const QString &fileName, qint64 seconds)
{
    // One arg call fills all three places in a single pass, so a "%2" inside the folder name stays
    // as it is; chained calls would take it for a placeholder.
    OxalMessageDlgNoEsc(successText.arg(OxalHTMLEscape(PosEd->text()), OxalHTMLEscape(fileName),
                                        Oxal_SecondsToDuration(seconds)),
                        mkInformation, {u"&ΟΚ"_s});
}

// A reply that comes after the window closed finds no one waiting for it.
void TbackupF::FormClose(TOxalCloseAction &Action)
{
    writeSettings();
    WritePosSize_ToIni();
    if (m_replyModule)
        m_replyModule->RemoveAsyncReceiver(this);
    // With the pointer cleared, the destructor does not remove the receiver a second time.
    m_replyModule = nullptr;
    m_pendingId = 0;
    TVell_FormF::FormClose(Action);
}

void Vell_ShowBackup()
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TbackupF::WindowKind, 0, open))
        return;
    auto *form = TOxalFormF::CreateMDI<TbackupF>(TbackupF::WindowKind, 0, false, false);
    if (!form)
        return;
    // Place and settings are read before show, so the window appears complete and does not move
    // afterwards.
    form->ReadPosSize_FromIni();
    form->Init_Backup();
    form->show();
    form->BringToFront();
}
