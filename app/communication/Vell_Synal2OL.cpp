/*
 * Exports persons from a query to Outlook contacts, following a table of field pairs that the user
 * can edit as text. Two openers supply the persons: a record set, which the window queries itself
 * into SyQ, or another window's dataset; Q1 points to the one in use. The user connects, a
 * destination folder is found, and SendSynToOLExecute makes one contact per row. Each contact
 * carries Marker, by which DoDelprevLExecute later finds and removes earlier exports. The mapping
 * text lives in Memo1 and is parsed afresh at each export.
 */
#include "Vell_Synal2OL.h"

#include "Vell_ItemMarker.h"

#include <OxalGauge.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_ItemRestriction.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_OL_SelFolder.h>
#include <Oxal_WaitCursor.h>
#include <Oxal_WindLib.h>
#include <Oxal_WindowAction.h>
#include <Vell_Fields.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

// The link between exporting and removing: exportPerson writes it into BillingInformation and
// DoDelprevLExecute filters on it. After a change of its value, contacts exported before would no
// longer be found.
const QString TSYNTOF::Marker = Vell_ItemMarker;

namespace {

const QString SynSection = u"EXPORT_PERSONS_TO_OUTLOOK"_s;
const QString SynDestKey = u"Contacts_OL_DestFolder"_s;
// The shared mapping has this name for both openings; only the folder differs, as OpenFor decides.
const QString SynOfficeFile = u"VellCommon_Syn_2_Ol.txt"_s;
const QString SynDefaultCaption = u"Εξαγωγή Ατομικών Στοιχείων στο MsOutlook"_s;
const QString SynWrongPlace = u"Εσφαλμένη Θέση Εξαγωγής Δεδομένων!"_s;
const QString SynFilter = u"Αντιστοιχίες Contacts OutLook (*.Co_OL)|*.Co_OL|Όλα τα Αρχεία|*.*"_s;
// The index follows the order of the addTab calls in buildLayout: help 0, mapping 1, problems 2. A
// tab put in before the last one shifts it.
constexpr int SynProblemsPage = 2;

// The record types of a set and the field-dictionary group of their persons.
const QList<std::pair<int, QString>> SynFieldGroups{{2, u"CUST-"_s}, {3, u"ANTI-"_s}, {4, u"ADIK-"_s},
                                                    {5, u"EDIK-"_s}, {6, u"SYMB-"_s}, {9, u"CONT-"_s}};

// The caller picks the folder by a pointer to member, for example &TFiles_Info::Private_Path, so
// the test for missing file information stands in one place.
QString synFolder(QString TFiles_Info::*folder)
{
    return Appl_Info && Appl_Info->FilesInfo ? (*Appl_Info->FilesInfo).*folder : QString();
}

QStringList synHelpText()
{
    return {u"Γιά την συμπλήρωση των πεδίων των επαφών απαιτείται ο πίνακας αντιστοίχησης πεδίων."_s,
            u"<Br>Με τήν εμφάνιση της φόρμας η εφαρμογή δοκιμάζει πρώτα να φορτώσει - αν υπάρχει - το "
            "<b>Αρχείο Αντιστοιχήσεων Εφαρμογής(ΑΑΕ)</b>"_s,
            u"(<b>VellCommon_Syn_2_Ol.txt</b> στον κοινόχρηστο φάκελο "_s
                + OxalHTMLEscape(synFolder(&TFiles_Info::Report_path)) + u" )"_s,
            u"<br>Στην συνέχεια ελέγχει αν υπάρχει κάποιο διαφοροποιημένο αρχεία αντιστοιχήσεων σε επίπεδο "
            "χρήστη: το  το <b>Αρχείο Αντιστοιχήσεων Χρήστη(ΑΑΧ)</b>"_s,
            u"(<b>VellAUser_Syn_2_OL.txt</b> στον φάκελο "_s
                + OxalHTMLEscape(synFolder(&TFiles_Info::Private_Path)) + u" )"_s,
            u"Αν υπάρχει όντως το ΑΣΧ, υπερτερεί του ΑΑΕ και είναι αυτό ποτ τελικά φορτώνεται."_s,
            u"<br>Αν δεν υπάρχει κανένα απο τα παραπάνω αρχεία, χρησιμοποιούνται οι default αντιστοιχήσεις"_s,
            u"<br>Αν αλλάξετε τις default αντιστοιχήσεις μπορείτε να σώσετε τις (νέες) αντιστοιχήσεις είτε ως "
            "AAX (θα επηρεάζει μόνο εσάς) είτε ως AAE "_s,
            u"(θα γίνουν οι default ρυθμίσεις για όλους τους χειριστές εκτός φυσικά αν κάποιος έχει σώσει τις "
            "δικές του αντιστοιχήσεις ΑΑΧ)"_s};
}

bool synAsked(const QString &question)
{
    // The answer is the position of the button counted from 1, and "yes" comes first here.
    return OxalMessageDlg(question, mkQuestion, {u"^&Ναί"_s, u"Ά&κυρο"_s}, 2) == 1;
}

TSYNTOF *synWindow(TSYNTOF::TOpening opening, const QString &caption)
{
    TOxalFormF *open = nullptr;
    // An open window is used again; if there is none, or it is not a TSYNTOF, a new one is made. A
    // null result tells the openers to leave the persons as they are.
    auto *window = ShowOpenWindow(TSYNTOF::WindowKind, 0, open) ? qobject_cast<TSYNTOF *>(open) : nullptr;
    if (!window) {
        window = TOxalFormF::CreateMDI<TSYNTOF>(TSYNTOF::WindowKind, 0, false, false);
        if (!window)
            return nullptr;
        // The constructor disables connecting; only a newly made window gets it enabled here, so
        // one that is already connected keeps the action off.
        window->ConnectToL->setEnabled(true);
    }
    // A window in the middle of a run keeps its persons: it is only brought forward.
    if (TOxalLongRun::Holds(window))
        return nullptr;
    window->OpenFor(opening, caption);
    return window;
}

} // namespace

TSYNTOF::TSYNTOF(QWidget *parent)
    : TVell_FormF(parent)
    , SyQ(new TOxalKbmClientQuery(this))
    , OL1(new TOutlookConnect(this))
    , ConnectToL(Oxal_NewWindowAction(this, "ConnectToL", u"Σύνδεση με OutLook"_s))
    , SendSynToOL(Oxal_NewWindowAction(this, "SendSynToOL", u"Μεταφορά"_s))
    , BreakL(Oxal_NewWindowAction(this, "BreakL", u"Διακοπή Εξαγωγής"_s))
    , DoDelprevL(Oxal_NewWindowAction(this, "DoDelprevL", u"Διαγραφή"_s))
    , OpenL(Oxal_NewWindowAction(this, "OpenL", u"Φόρτωση Αντιστοιχιών"_s))
    , SaveL(Oxal_NewWindowAction(this, "SaveL", u"Καταγραφή Αντιστοιχιών"_s))
    , ToDefaultL(Oxal_NewWindowAction(this, "ToDefaultL", u"Αρχικές Ρυθμίσεις"_s))
    , ExitL(Oxal_NewWindowAction(this, "ExitL", u"Κλείσιμο Παραθύρου"_s))
    , LatinikaOn(new QCheckBox(u"Χρήση Λατινικών Χαρακτήρων"_s, this))
    , AdvanceOn(new QCheckBox(u"Για Προχωρημένους"_s, this))
    , ContactsHTM(new TOxalHTMLabel(this))
    , DoDefContactsL(new QPushButton(u"ΟΡΙΣΜΟΣ"_s, this))
    , PageControl1(new QTabWidget(this))
    , HTMLV(new QTextBrowser(PageControl1))
    , Memo1(new QPlainTextEdit(PageControl1))
    , Memo2(new QPlainTextEdit(PageControl1))
    , Gauge(new TOxalGauge(this))
{
    SyQ->setObjectName(u"SyQ"_s);
    LatinikaOn->setObjectName(u"LatinikaOn"_s);
    AdvanceOn->setObjectName(u"AdvanceOn"_s);
    ContactsHTM->setObjectName(u"ContactsHTM"_s);
    DoDefContactsL->setObjectName(u"DoDefContactsL"_s);
    PageControl1->setObjectName(u"PageControl1"_s);
    Memo1->setObjectName(u"Memo1"_s);
    Memo2->setObjectName(u"Memo2"_s);
    Gauge->setObjectName(u"Gauge"_s);
    IniSection = SynSection;
    buildLayout();
    connectActions();
    // This text is the fallback: the mapping files read in OpenFor replace it when they exist.
    setMappingText(Vell_BuiltInContactMapping());
    for (QAction *action : {ConnectToL, SendSynToOL, DoDelprevL})
        action->setEnabled(false);
    BreakL->setVisible(false);
    // Called by hand because the check box signals only a change, and the mapping actions and
    // pages must start out hidden.
    AdvanceOnClick();
    resize(760, 560);
}

void TSYNTOF::buildLayout()
{
    auto *tools = new TOxalWrappingToolBar(this);
    tools->addActions({ConnectToL, SendSynToOL, BreakL, DoDelprevL, OpenL, SaveL, ToDefaultL, ExitL});
    auto *place = new QGroupBox(u"Θέση Εξαγωγής Εγγραφών Ατομικών Στοιχείων"_s, this);
    auto *placeRow = new QHBoxLayout(place);
    placeRow->addWidget(ContactsHTM, 1);
    placeRow->addWidget(DoDefContactsL);
    auto *options = new QHBoxLayout;
    options->addWidget(LatinikaOn);
    options->addWidget(AdvanceOn);
    options->addStretch(1);
    PageControl1->addTab(HTMLV, u"Σχετικά"_s);
    PageControl1->addTab(Memo1, u"ΑΝΤΙΣΤΟΙΧΙΕΣ ΠΕΔΙΩΝ"_s);
    PageControl1->addTab(Memo2, u"Μηνύματα τυχόν Προβλημάτων"_s);
    Memo2->setReadOnly(true);
    Gauge->SetShowText(true);
    Gauge->SetShowPercentSymbol(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(place);
    layout->addLayout(options);
    layout->addWidget(PageControl1, 1);
    layout->addStretch(0);
    layout->addWidget(Gauge);
}

void TSYNTOF::connectActions()
{
    // Each handler runs inside Oxal_GuardedRun under its action's text. This matters for saving,
    // where saveMappingFile reports a failure by throwing.
    const auto guarded = [this](QAction *action, void (TSYNTOF::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, action, handler] { Oxal_GuardedRun(action->text(), [this, handler] { (this->*handler)(); }); });
    };
    guarded(ConnectToL, &TSYNTOF::ConnectToLExecute);
    guarded(SendSynToOL, &TSYNTOF::SendSynToOLExecute);
    guarded(BreakL, &TSYNTOF::BreakLExecute);
    guarded(DoDelprevL, &TSYNTOF::DoDelprevLExecute);
    guarded(OpenL, &TSYNTOF::OpenLExecute);
    guarded(SaveL, &TSYNTOF::SaveLExecute);
    guarded(ToDefaultL, &TSYNTOF::ToDefaultLExecute);
    ExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(ExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    connect(DoDefContactsL, &QPushButton::clicked, this,
            [this] { Oxal_GuardedRun(DoDefContactsL->text(), [this] { DoDefContactsLExecute(); }); });
    connect(AdvanceOn, &QCheckBox::toggled, this, &TSYNTOF::AdvanceOnClick);
}

// Prepares a new or reused window, but does not touch Q1: the openers set the persons after this
// call.
void TSYNTOF::OpenFor(TOpening opening, const QString &caption)
{
    SetBasCaption(caption.isEmpty() ? SynDefaultCaption : caption);
    ReadPosSize_FromIni();
    ContactsFolderPath = IniReadString(SynDestKey, QString());
    // The folder found earlier is dropped, since the path has just been read again from the
    // settings. OL_Destination_Is_Ok looks it up before anything is exported or deleted.
    ContactsDest = nullptr;
    ContactsFolderFound = false;
    if (ContactsFolderPath.isEmpty())
        ContactsHTM->SetHTMLText({u"Θέση Επαφών: <b> Μή ορισθείσα</b>"_s});
    else
        ContactsHTM->SetHTMLText({u"Θέση Επαφών: <b>"_s + OxalHTMLEscape(ContactsFolderPath) + u"</b>"_s});
    HTMLV->setHtml(synHelpText().join(u' '));
    // The opening decides where the mappings are: a record set takes the shared file from
    // Appl_Path and the user's "VellAUser_2_OL.txt", a query takes it from Report_path and
    // "VellAUser_Syn_2_OL.txt". SaveLExecute writes back to these same two names.
    const bool bySet = opening == TOpening::RecordSet;
    Common_FieldsRelations_FN =
        synFolder(bySet ? &TFiles_Info::Appl_Path : &TFiles_Info::Report_path) + SynOfficeFile;
    AUser_FieldsRelations_FN =
        synFolder(&TFiles_Info::Private_Path) + (bySet ? u"VellAUser_2_OL.txt"_s : u"VellAUser_Syn_2_OL.txt"_s);
    show();
    loadMappingFiles();
    LatinikaOn->setFocus();
}

void TSYNTOF::OpenRecordSet(int SetID)
{
    SynallSetID = SetID;
    // Cleared first, so that if one of the queries below fails by throwing, an export finds no
    // persons instead of those of the previous set.
    Q1 = nullptr;
    TOxalWaitCursor wait;
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({SyQ});
    SyQ->close();
    SyQ->setSQL(u"select RST_RECTYPE from T_RECSETS where RST_ID=?"_s);
    SyQ->setParams({SetID});
    SyQ->OxalOpen();
    // A set that is not found gives type 0, which matches no field group; the select then has the
    // fixed columns alone.
    const int recType = SyQ->isEmpty() ? 0 : SyQ->fieldByName(u"RST_RECTYPE"_s).asInteger();
    SyQ->close();
    SyQ->setSQL(Vell_PersonsToOutlookSQL(recType));
    SyQ->setParams({SetID});
    SyQ->OxalOpen();
    // Assigned last, when SyQ is open with the persons of the set.
    Q1 = SyQ;
}

void TSYNTOF::loadMappingFiles()
{
    // The user's file is read second and replaces the whole text of the shared one; the two are
    // not merged line by line. A missing file changes nothing, so with neither present Memo1 keeps
    // what it had.
    loadMappingFile(Common_FieldsRelations_FN);
    loadMappingFile(AUser_FieldsRelations_FN);
}

bool TSYNTOF::loadMappingFile(const QString &fileName)
{
    QFile file(fileName);
    // The files are optional, so one that cannot be opened gives false and no message.
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    setMappingText(QString::fromUtf8(file.readAll()).split(u'\n'));
    return true;
}

void TSYNTOF::saveMappingFile(const QString &fileName)
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed save leaves
    // the previous mapping file whole.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw EOutlookError(file.errorString());
    file.write(Memo1->toPlainText().toUtf8() + '\n');
    if (!file.commit())
        throw EOutlookError(file.errorString());
}

void TSYNTOF::setMappingText(const QStringList &lines)
{
    QStringList kept = lines;
    // Removes blank lines at the end only; those between entries stay. Saving adds a line break,
    // so "a" and "b" come back from the split as "a", "b" and an empty string, which goes here.
    // Without this the text would grow by a line with each save and load.
    while (!kept.isEmpty() && kept.last().trimmed().isEmpty())
        kept.removeLast();
    for (QString &line : kept)
        line.remove(u'\r');
    Memo1->setPlainText(kept.join(u'\n'));
}

void TSYNTOF::showLabel(const QString &path, bool found)
{
    // Green means that the folder was found, red that it was not.
    const QString colour = found ? u"#005B2E"_s : u"clRed"_s;
    ContactsHTM->SetHTMLText(
        {u"<FONT color=\"%1\">Θέση Επαφών: <b>%2</b></FONT>"_s.arg(colour, OxalHTMLEscape(path))});
}

bool TSYNTOF::OL_Destination_Is_Ok()
{
    // DoDelprevLExecute and exportPerson dereference ContactsDest, so both the export and the
    // removal pass this check before they start.
    ContactsFolderFound = Oxal_OL_FindOrDefaultFolder(*OL1, ContactsFolderPath, 10, ContactsDest);
    showLabel(ContactsFolderPath, ContactsFolderFound);
    return ContactsFolderFound;
}

void TSYNTOF::ConnectToLExecute()
{
    if (!OL1->Connected())
        OL1->ConnectOutlook(true);
    // From here on the window counts as connected: connecting is switched off, transfer and
    // removal are switched on. The folder check at the end only colours the label; a folder that
    // is not found does not undo the connection.
    ConnectToL->setEnabled(false);
    SendSynToOL->setEnabled(true);
    DoDelprevL->setEnabled(true);
    OL_Destination_Is_Ok();
}

void TSYNTOF::DoDefContactsLExecute()
{
    TOxal_OL_Lib_Info info;
    info.TheOL = OL1;
    info.DataKind = 2;
    info.WindCaption = u"Επιλογή Θέσης Εξαγωγής Ατομικών Στοιχείων Συναλλασομένων (Επαφές/Contacts)"_s;
    // A cancelled choice leaves the destination as it was.
    if (!Oxal_SelectOLFolder(info))
        return;
    ContactsDest = info.FolderVar;
    ContactsFolderPath = info.FullFolderName;
    // Choosing a folder also completes the connection, so the user need not press the connect
    // action first. The path is stored in the settings when the window closes.
    ConnectToLExecute();
}

void TSYNTOF::setRunning(bool running)
{
    // Called in a pair around an export. The break action is not handled here: it is given to
    // TOxalLongRun.
    Form_Is_Busy = running;
    SendSynToOL->setVisible(!running);
}

void TSYNTOF::showProblems(const QStringList &problems)
{
    if (problems.isEmpty())
        return;
    for (const QString &line : problems)
        Memo2->appendPlainText(line);
    // The pages are hidden unless the advanced box is ticked, so they are shown here or the
    // problems would go unseen.
    PageControl1->show();
    PageControl1->setCurrentIndex(SynProblemsPage);
}

void TSYNTOF::SendSynToOLExecute()
{
    // Parsed from the text on the screen, so changes take effect without being saved.
    const QList<TMoveRec> moves = Vell_ParseContactMapping(Memo1->toPlainText().split(u'\n'));
    FNUm = int(moves.size());
    cont = true;
    Memo2->clear();
    // Covers a window that got no persons and a dataset that has since been closed.
    if (!Q1 || !Q1->isActive()) {
        OxalInfoMessage(u"Δεν έχετε επιλέξει κάποιους Συναλλασσόμενους<br>προκειμένου να τους εξάγετε!..."_s);
        return;
    }
    const int total = Q1->recordCount();
    // At least 1, so that an empty dataset does not give the gauge a range of zero.
    Gauge->SetMaxValue(std::max(total, 1));
    if (!OL_Destination_Is_Ok()) {
        OxalInfoMessage(SynWrongPlace);
        return;
    }
    TOxalLongRun run(this, BreakL);
    run.SetCloseRefusal(mess_FormCantBeClosed);
    // The persons may be another window's: the run ends before it reads them once they are gone.
    run.Watch(Q1);
    setRunning(true);
    int count = 0;
    // Runs however the export ends: finished, stopped or by an exception. Setting the gauge back
    // to 0 is essential, because FormCloseQuery refuses to close while its progress is above 0.
    // The caption keeps the number of contacts exported.
    const auto cleanUp = qScopeGuard([this, &count] {
        Gauge->SetProgress(0);
        Gauge->SetCaption(u"Επαφές που εξήχθησαν: %1"_s.arg(count));
        setRunning(false);
    });
    bool moveEach = false;
    // Step comes first in the condition, so that once the watched dataset is gone the loop ends
    // before asking it for eof. A stop through cont takes effect between two persons, so the
    // current contact is completed.
    for (Q1->first(); run.Step() && cont && !Q1->eof(); Q1->next()) {
        exportPerson(moves, moveEach, count == 0);
        ++count;
        // For example, 3 persons of 8 give 37.5, shown as 38. The division cannot be by zero in
        // practice, since a row has just been exported.
        const int percent = int(std::lround(count * 100.0 / total));
        Gauge->SetCaption(u" # %1      ( %2% )"_s.arg(count).arg(percent));
        Gauge->SetProgress(count);
    }
}

void TSYNTOF::exportPerson(const QList<TMoveRec> &moves, bool &moveEach, bool first)
{
    // Fields that cause problems are reported, but the contact is saved all the same, so one bad
    // mapping line does not stop the export.
    auto contact = OL1->CreateContact();
    contact->BillingInformation = Marker;
    QStringList problems;
    Vell_FillContact(*contact, *Q1, moves, LatinikaOn->isChecked(), problems);
    showProblems(problems);
    contact->Save();
    // The contact must be saved before its folder is read. The first one shows where new contacts
    // land; if that is not the chosen folder, it and all later ones are moved. The caller keeps
    // moveEach between calls, so the paths, compared without regard to case, are compared once per
    // export.
    if (first)
        moveEach = contact->Folder()->FolderPath().toUpper() != ContactsFolderPath.toUpper();
    if (moveEach)
        contact->Move(*ContactsDest);
}

void TSYNTOF::BreakLExecute()
{
    // Only lowers the flag; the loop in SendSynToOLExecute ends at its next test. Contacts already
    // exported stay in Outlook.
    if (synAsked(u"Είσθε σίγουροι για τη διακοπή της Εξαγωγής στο Outlook;"_s))
        cont = false;
}

void TSYNTOF::DoDelprevLExecute()
{
    if (!OL_Destination_Is_Ok()) {
        OxalInfoMessage(SynWrongPlace);
        return;
    }
    // Here "yes" is the second button, so the answer that goes on is 2, unlike in synAsked.
    if (OxalMessageDlg(u"Θέλετε να αφαιρέσετε από τις Επαφές του OutLook<br>τις εγγραφές που έχετε τυχόν εξάγει "
                       "προηγουμένως από τον Εφαρμογή;"_s,
                       mkQuestion, {u"Ά&κυρο"_s, u"^&Ναί"_s}, 1)
        != 2)
        return;
    TOxalLongRun run(this);
    try {
        // Only contacts that carry Marker are deleted, and only in the current destination folder;
        // exports made to another folder remain there.
        const QString filter = u"[BillingInformation]='%1'"_s.arg(Marker);
        // The filter is applied again after each deletion and the first match taken, so no index
        // has to be kept right while the collection shrinks. With 3 marked contacts it is applied
        // 4 times, and the last result, being empty, ends the loop.
        for (auto found = std::make_unique<TOxalItemRestriction>(*ContactsDest, filter);
             run.Step() && found->Count() > 0; found = std::make_unique<TOxalItemRestriction>(*ContactsDest, filter))
            found->Item(0).Delete();
    } catch (const std::exception &) {
        // A removal that fails ends quietly: what is left stays for the next one.
    }
}

void TSYNTOF::AdvanceOnClick()
{
    // Without the tick the user can neither change nor see the mapping, but the export still uses
    // it.
    const bool advanced = AdvanceOn->isChecked();
    for (QAction *action : {OpenL, SaveL, ToDefaultL})
        action->setVisible(advanced);
    Memo1->setReadOnly(!advanced);
    PageControl1->setVisible(advanced);
}

void TSYNTOF::OpenLExecute()
{
    TOxalFileDialog dialog;
    dialog.Kind = dkOpen;
    dialog.Filter = SynFilter;
    dialog.Options = ofHideReadOnly | ofFileMustExist;
    if (Oxal_RunFileDialog(dialog, this))
        loadMappingFile(dialog.FileName);
}

void TSYNTOF::SaveLExecute()
{
    const int answer =
        OxalMessageDlg(u"Επιλέγξτε ως τι θέλετε να καταγραφούν οι αντιστοιχήσεις<br>των πεδίων της Εφαρμογής και του "
                       "MsOutlook<br>1: Κοινές Αντιστοιχήσεις για όλους τους σταθμούς εργασίας<br>2: Default "
                       "Αντιστοιχήσεις για τον Σταθμό Εργασίας και Χειριστή<br>3: Απλή Καταγραφή Αντιστοιχήσεων σε "
                       "Αρχείο"_s,
                       mkQuestion, {u"1"_s, u"2"_s, u"3"_s, u"Ά&κυρο"_s}, 4);
    // Answers 1 and 2 write to the files that OpenFor named and that are read at the next opening.
    // Answer 3 writes to a file of the user's choice, which comes back only through OpenLExecute.
    // The fourth button saves nothing.
    if (answer == 1)
        saveMappingFile(Common_FieldsRelations_FN);
    else if (answer == 2)
        saveMappingFile(AUser_FieldsRelations_FN);
    else if (answer == 3) {
        TOxalFileDialog dialog;
        dialog.Kind = dkSave;
        dialog.Filter = SynFilter;
        dialog.DefaultExt = u"Co_OL"_s;
        dialog.Options = ofHideReadOnly | ofOverwritePrompt;
        if (Oxal_RunFileDialog(dialog, this))
            saveMappingFile(dialog.FileName);
    }
}

void TSYNTOF::ToDefaultLExecute()
{
    // Replaces only the text in the window; the mapping files stay as they are until the user
    // saves.
    if (synAsked(u"Είσθε σίγουροι για την επαναφορά των αρχικών τιμών;\rΑν έχετε προβεί σε άλλαγές και δεν τις "
                 "έχετε καταγράψει, θα χαθούν!"_s))
        setMappingText(Vell_InitialContactMapping());
}

void TSYNTOF::FormCloseQuery(bool &CanClose)
{
    TVell_FormF::FormCloseQuery(CanClose);
    // Progress above 0 means that an export has begun and its clean-up has not yet run.
    if (CanClose && Gauge->Progress() > 0)
        CanClose = false;
}

void TSYNTOF::FormClose(TOxalCloseAction &Action)
{
    // The position and the destination are stored first, then Outlook is disconnected, and the
    // base class closes last.
    WritePosSize_ToIni();
    IniWriteString(SynDestKey, ContactsFolderPath);
    OL1->ConnectOutlook(false);
    TVell_FormF::FormClose(Action);
}

QStringList Vell_PersonsToOutlookSQL(int RecType)
{
    // Every part of the column list ends with a comma, since SY_GENOS is appended after the
    // optional fields to close it. The single parameter is the record set's ID.
    QStringList sql{
        u"select "_s,
        u"SY_WHEN_INS, SY_PARAT, SY_ID, SY_SYSXID, SY_KIND, SY_DEPT, SY_SNAME, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, "
        "SY_EPAGID,"_s,
        u"SY_TAYT, SY_EPAGLEKT, SY_DOY, SY_AFM, SY_ADDR1, SY_ADDR2, SY_CITY1, SY_CITY2, SY_COUNTRY, SY_ZIP1, SY_ZIP2,"_s,
        u"SY_TEL1, SY_TEL2, SY_MOBILE, SY_FAX, SY_USER_INS, SY_USER_UPD, SY_WHEN_UPD, SY_PRIVATE, SY_EMAIL, "
        "SY_COMPTYPEID,"_s,
        u"SY_ISFP, SY_CONTACT, SY_ARM1, SY_POST, SY_POST_ZIP, SY_POST_ON, SY_LOGIST, SY_FINALDATE, SY_HNAME,"_s,
        u"SY_SEX, SY_IDENT_ISSUE, SY_LGACC, SY_UCONTACT, SY_SERIALID,"_s,
        u"SUBSTRING(SY_ZIP1 from 1 for 3) SY_PARTZIP1, SUBSTRING(SY_ZIP2 from 1 for 3) SY_PARTZIP2,"_s};
    // Adds the dictionary fields of the matching group: type 3, for instance, adds those of
    // "ANTI-". A type that is not in the table, or a group without fields, adds nothing and the
    // statement stays complete.
    for (const auto &[recType, group] : SynFieldGroups) {
        if (recType != RecType)
            continue;
        const QString fields = Vell_MakeFieldsSQL(u"T_SYNALL"_s, group, nullptr, QString(), QString());
        if (!fields.isEmpty())
            sql << fields + u","_s;
    }
    sql << u"SY_GENOS"_s << u"from T_SYNALL"_s << u"join T_RECSET_DET on RSD_REC=SY_ID "_s << u"where RSD_RECSET=?"_s
        << u"order by SY_ID"_s;
    return sql;
}

void Vell_ShowPersonsToOutlook(const QString &Caption, int SetID)
{
    if (auto *window = synWindow(TSYNTOF::TOpening::RecordSet, Caption))
        window->OpenRecordSet(SetID);
}

void Vell_ShowPersonsToOutlookQ(const QString &Caption, TOxalDataSet *Query)
{
    // The dataset is borrowed: the window reads it but neither opens nor closes it, and the export
    // watches it in case its owner goes away first. Moving through the rows moves the caller's own
    // cursor.
    if (auto *window = synWindow(TSYNTOF::TOpening::Query, Caption))
        window->Q1 = Query;
}
