/*
 * Builds and runs the window in which one T_AUTODOCS row of a case is edited, stored and deleted.
 * buildComposer lays out the pages, makes the actions and joins the signals; Open_Card then opens
 * the row, and readDocumentRow turns it into CaseID, ADocType, EnID and the two file names. Those
 * members, together with the lock flag, decide which commands updateActions offers and what
 * updateStatus shows. A store runs the other way: Fill_KBMRec copies the members and editors into
 * RQ, DoStoreRecLExecute sends the row, and the case's documents window is told to reload.
 */
#include "Vell_AutoDocComposerF.h"

#include "Vell_EltaCodeEdit.h"
#include "Vell_WindowAction.h"

#include <Ek_FieldRtf.h>
#include <Ek_RTF.h>
#include <Ek_RichText.h>
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ApplMessages.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FormattedEdit.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_KbmClientSP.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_OneEnClass.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

const QString documentsTable = u"T_AUTODOCS"_s;
const QString documentsPrefix = u"ADOC_"_s;
// Shown as the window's tooltip by updateStatus while the document row and its link action name
// different files.
const QString differingFilesHint =
    u"Προσοχή! Παραπομπές σε Διαφορετικά Αρχεία\rαπό Κάρτα Υποθέσεως και Κάρτα Δικογράφου!!!"_s;

// Makes an action owned by parent. Without a hint the caption serves as tooltip, while the status
// tip stays empty.
QAction *docAction(QObject *parent, const QString &name, const QString &caption, const QString &hint = {})
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(name);
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setStatusTip(hint);
    return action;
}

} // namespace

// The parameter CaseID hides the member of the same name: in the initializer the outer name is the
// member, the inner one the argument. Both case and type are starting values, since
// readDocumentRow replaces them by those of a stored row.
TVell_AutoDocComposerF::TVell_AutoDocComposerF(int CaseID, int TypeID, QWidget *parent)
    : TVell_OneRecF(parent), CaseID(CaseID), ADocType(TypeID)
{
    table_id = DocumentsTableID;
    PhysTable_prefix = documentsPrefix;
    DummyQ = new TOxalKbmClientQuery(this);
    DummyQ->setObjectName(u"DummyQ"_s);
    SP_EltaCodeQ = new TOxalKbmClientSP(this);
    SP_EltaCodeQ->setObjectName(u"SP_EltaCodeQ"_s);
    SP_EltaCodeQ->setProcedureName(u"ELTA_GETCODE"_s);
}

TVell_AutoDocComposerF::~TVell_AutoDocComposerF() = default;

// The three steps depend on their order: buildActions takes the remove button out of EltaCodeEd
// and connectEdits uses RtfEditor, both of which buildPages creates. The sheet is kept for
// Sheet(), which gets the focus after showing.
void TVell_AutoDocComposerF::buildComposer(QWidget *sheet)
{
    m_sheet = sheet;
    buildPages(sheet);
    buildActions();
    connectEdits();
}

void TVell_AutoDocComposerF::buildPages(QWidget *sheet)
{
    HeadingLabel = new QLabel(ClientArea());
    HeadingLabel->setObjectName(u"HeadingLabel"_s);
    HeadingLabel->setTextFormat(Qt::RichText);
    EltaCodeEd = new TVell_EltaCodeEdit(ClientArea());
    EltaCodeEd->setObjectName(u"EltaCodeEd"_s);
    Pages = new QTabWidget(ClientArea());
    Pages->setObjectName(u"Pages"_s);
    // Created without a parent, as are VarsPage and the caller's sheet if it has none; addTab
    // below hands them to the tab widget, which then owns them.
    RtfEditor = new TOxalFormattedEdit;
    RtfEditor->setObjectName(u"RtfEditor"_s);
    VarsPage = new QWidget;
    VarsMemo = new QPlainTextEdit(VarsPage);
    VarsMemo->setObjectName(u"VarsMemo"_s);
    VarsMemo->setReadOnly(true);
    BackToCardB = new QPushButton(u"Επιστροφή στην Κάρτα"_s, VarsPage);
    BackToCardB->setObjectName(u"BackToCardB"_s);
    auto *varsLayout = new QVBoxLayout(VarsPage);
    varsLayout->addWidget(new QLabel(u"Μπορείτε να αντιγράψετε τα ονόματα των μεταβλητών για χρήση στο πρότυπο:"_s));
    varsLayout->addWidget(VarsMemo, 1);
    varsLayout->addWidget(BackToCardB, 0, Qt::AlignRight);
    // The order of the tabs is a rule for the rest of the class: showVariablesPage addresses them
    // as 0 for the sheet, 1 for the text and 2 for the variables.
    Pages->addTab(sheet, u"&1: Παράμετροι"_s);
    Pages->addTab(RtfEditor, u"2: Μορφοποιημένο Κείμενο"_s);
    Pages->addTab(VarsPage, u"3: Διαθέσιμες Μεταβλητές και Τιμές τους"_s);
    // The variables page stays hidden until showVariablesPage(true) swaps it with the other two.
    Pages->setTabVisible(2, false);
    SBar = new TOxalHTMLSBar(ClientArea());
    SBar->setObjectName(u"SBar"_s);
    // updateStatus finds these panels by position: 0 holds the time of issue, 1 the file name.
    SBar->Panels().Add()->SetWidth(220);
    SBar->Panels().Add()->SetWidth(600);
    auto *top = new QHBoxLayout;
    top->addWidget(HeadingLabel, 1);
    top->addWidget(new QLabel(u"Κωδ. ΕΛΤΑ:"_s, ClientArea()));
    top->addWidget(EltaCodeEd);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addLayout(top);
    layout->addWidget(Pages, 1);
    layout->addWidget(SBar);
}

void TVell_AutoDocComposerF::buildActions()
{
    // DoEnAndDocL and ToWordL carry the same caption because the user sees one command:
    // updateActions shows the first while the document has no link action and the second once it
    // has one.
    DoEnAndDocL = docAction(this, u"DoEnAndDocL"_s, u"Δημιουργία Εγγράφου"_s,
                            u"Δημιουργία Εγγράφου,\rΔημιουργία Σύνδεσης του με την Υπόθεση (για Νέo Δικόγραφo)\r"
                            "και άνοιγμα του με το MsWord"_s);
    ToWordL = docAction(this, u"ToWordL"_s, u"Δημιουργία Εγγράφου"_s,
                        u"Δημιουργία του Εγγράφου\rκαι Άνοιγμα του με το MsWord"_s);
    CalcvaluesL = docAction(this, u"CalcvaluesL"_s, u"Επανυπολογισμός"_s);
    SelectDikigL = docAction(this, u"SelectDikigL"_s, u"Δικηγόρος"_s, u"Επιλογή Δικηγόρου"_s);
    DisplayVarL = docAction(this, u"DisplayVarL"_s, u"Μεταβλητές"_s,
                            u"Εμφανίζει τις μεταβλητές (Ονόματα και Τιμές)\rπου (θα) είναι διαθέσιμες στό παραγόμενο "
                            "έγγραφο\rχωρίς όμως να το δημιουργεί!"_s);
    EditTemplL = docAction(this, u"EditTemplL"_s, u"Άνοιγμα Προτύπου"_s, u"Εμφάνιση/Μεταβολή Προτύπου Εγγράφου"_s);
    OpenExistingDocL = docAction(this, u"OpenExistingDocL"_s, u"Άνοιγμα Παραχθέντος Δικογράφου"_s);
    CaseCardL = docAction(this, u"CaseCardL"_s, u"Κάρτα Υπόθεσης"_s);
    EnCardL = docAction(this, u"EnCardL"_s, u"Κάρτα Σύνδεσης"_s, u"Κάρτα Σύνδεσης Εγγράφου\rμε την Υπόθεση"_s);
    GetEltaCodeL = docAction(this, u"GetEltaCodeL"_s, u"Κωδ. ΕΛΤΑ"_s,
                             u"Αναθέτει Κωδικό ΕΛΤΑ στο Έγγραφο (από τους Διαθέσιμους στήν Βάση)"_s);
    // This action belongs to the postal code editor and so is not added to the toolbar; it is kept
    // here so that LockFields can disable it with the others.
    ClearEltaCodeL = EltaCodeEd->RemoveButton();
    DoPrintL->setVisible(false);
    RecToolBar->addActions({DoEnAndDocL, ToWordL, CalcvaluesL, SelectDikigL, DisplayVarL, EditTemplL,
                            OpenExistingDocL, CaseCardL, EnCardL, GetEltaCodeL});
    Vell_ConnectGuarded(DoEnterEditL, this, &TVell_AutoDocComposerF::DoEnterEditLExecute);
    Vell_ConnectGuarded(DoEnAndDocL, this, &TVell_AutoDocComposerF::DoEnAndDocLExecute);
    Vell_ConnectGuarded(ToWordL, this, &TVell_AutoDocComposerF::ToWordLExecute);
    Vell_ConnectGuarded(EditTemplL, this, &TVell_AutoDocComposerF::EditTemplLExecute);
    Vell_ConnectGuarded(OpenExistingDocL, this, &TVell_AutoDocComposerF::OpenExistingDocLExecute);
    Vell_ConnectGuarded(CaseCardL, this, &TVell_AutoDocComposerF::CaseCardLExecute);
    Vell_ConnectGuarded(EnCardL, this, &TVell_AutoDocComposerF::EnCardLExecute);
    Vell_ConnectGuarded(GetEltaCodeL, this, &TVell_AutoDocComposerF::GetEltaCodeLExecute);
    connect(DoSaveLoved, &QAction::triggered, this, [this] { SaveLovedRec(table_id, rec_id.toInt()); });
}

void TVell_AutoDocComposerF::connectEdits()
{
    // These signals also fire when code changes the text, not only on typing. A fill that must not
    // count as an edit has to block them, as readDocumentRow does for the postal code.
    connect(RtfEditor->rve, &QTextEdit::textChanged, this, [this] { Field_Edited(RtfEditor); });
    connect(EltaCodeEd, &QLineEdit::textChanged, this, [this] { Field_Edited(EltaCodeEd); });
    // The removal starts from a signal of the editor and not from one of the actions joined by
    // Vell_ConnectGuarded, so it is wrapped in a guarded run here, under the tooltip of its
    // button.
    connect(EltaCodeEd, &TVell_EltaCodeEdit::RemoveAsked, this,
            [this] { Oxal_GuardedRun(ClearEltaCodeL->toolTip(), [this] { ClearEltaCodeLExecute(); }); });
    connect(BackToCardB, &QPushButton::clicked, this, &TVell_AutoDocComposerF::BackToCardExecute);
}

void TVell_AutoDocComposerF::prepareReport(TEkRTF &doc)
{
    doc.SetTrueValue(u"True"_s);
    doc.SetFalseValue(u"False"_s);
    doc.SetOptions(eoGraphicsBinary | eoDotAsColon);
    // The template functions live in the globals form. If that form is of another class or absent,
    // the cast gives null and the report keeps its list of functions as it was.
    if (auto *globals = qobject_cast<TVellGlobF *>(Oxal_GlobalsForm()))
        doc.SetUDFList(&globals->RTF_LIB);
}

QString TVell_AutoDocComposerF::storedCaption() const
{
    return u"Στοιχεία Σύνταξης Δικογράφου [ID Υπόθεσης: %1]"_s.arg(CaseID);
}

// Sets the rights and a first caption before the base opens the card, because the case shown there
// may still be the one passed to the constructor. If opening ends in an error, the method leaves
// before the heading and caption are renewed, and Vell_ShowAutoDocComposer closes the window.
void TVell_AutoDocComposerF::Open_Card()
{
    Perm_GetRights(DocumentsTableID, CanQuery, CanInsert, CanUpdate, CanDelete);
    bas_caption = open_mode == ModeNew ? u"Στοιχεία Σύνταξης Νέου Δικογράφου [ID Υπόθεσης: %1]"_s.arg(CaseID)
                                       : storedCaption();
    TVell_OneRecF::Open_Card();
    if (Exit_because_ofError)
        return;
    // A stored document names its case only once read.
    if (open_mode != ModeNew)
        bas_caption = storedCaption();
    // Set after the base call because reading the row may have changed ADocType. The label shows
    // rich text, so the type's name is escaped: a name with < or & would otherwise be taken as
    // markup.
    HeadingLabel->setText(u"Πρότυπο: %1  <b>%2</b>"_s.arg(ADocType).arg(typeName().toHtmlEscaped()));
    Pages->setCurrentIndex(0);
    Update_Caption();
}

// Loads the members from RQ. An empty RQ means two things: with a positive rec_id the row is
// missing and the result is false after a box; otherwise the document is new, its link and file
// names are reset, and the constructor's case and type remain.
bool TVell_AutoDocComposerF::readDocumentRow()
{
    if (RQ->isEmpty()) {
        if (rec_id.toInt() > 0) {
            OxalMessageDlg(u"Δεν υπάρχει εγγραφή με ID: %1!!!"_s.arg(rec_id.toInt()), mkStop, {u"Ά&κυρο"_s}, 1);
            return false;
        }
        EnID = -1;
        Adoc_Fname.clear();
        En_FName.clear();
        return true;
    }
    ADocType = RQ->fieldByName(u"ADOC_TYPE"_s).asInteger();
    {
        // Without the blocker setText would emit textChanged and run Field_Edited, as if the user
        // had typed the code. Signals return at the end of this block.
        const QSignalBlocker quiet(EltaCodeEd);
        EltaCodeEd->setText(RQ->fieldByName(u"ADOC_ELTA_CODE"_s).asString().trimmed());
    }
    const TOxalField &lastIssue = RQ->fieldByName(u"ADOC_WHEN_LASTISSUE"_s);
    // Zero stands for a document never issued: updateStatus then says so, and Fill_KBMRec leaves
    // the date field alone.
    ADOC_When_LastIssue = lastIssue.isNull() ? 0 : Oxal_FromQDateTime(lastIssue.asDateTime());
    EnID = RQ->fieldByName(u"ADOC_EN_ID"_s).asInteger();
    // The stored link counts only if RQ also brings its related-file row. With ADOC_EN_ID 812 and
    // a null EN_ID, EnID becomes -1, so the next production appends a new action and does not look
    // for number 812.
    if (EnID < 1 || RQ->fieldByName(u"EN_ID"_s).isNull())
        EnID = -1;
    int foundCase = 0;
    if (EnID < 1) {
        // Without a link action there is no EN_YPOTH to read, so the case is taken from the
        // document's own ADOC_YPOTH. The joins are inner ones: if the case or the type is gone, no
        // row comes back and foundCase is 0.
        DummyQ->setSQL(u"select ADT_EN_CATEG, YP_ID from T_AUTODOCS join T_YPOTHES on YP_ID=ADOC_YPOTH "
                       "join T_AUTODOC_TYPES on ADT_ID=ADOC_TYPE where ADOC_ID=?"_s);
        DummyQ->setParams({rec_id.toInt()});
        DummyQ->OxalOpen();
        foundCase = DummyQ->isEmpty() ? 0 : DummyQ->fieldByName(u"YP_ID"_s).asInteger();
        En_FName.clear();
    } else {
        En_FName = RQ->fieldByName(u"EN_FNAME"_s).asString();
        // For a linked document the case of the link action is used, not the one in the document's
        // row.
        foundCase = RQ->fieldByName(u"EN_YPOTH"_s).asInteger();
    }
    Adoc_Fname = RQ->fieldByName(u"ADOC_FNAME"_s).asString();
    // A case not found leaves CaseID as it was, so a 0 never replaces the number given to the
    // constructor.
    if (foundCase > 0)
        CaseID = foundCase;
    return true;
}

// Clears the editor first, so that a new document or an empty field leaves no text of an earlier
// row. A field without RTF is not parsed; a text that cannot be read is reported with its reason,
// escaped because the message is HTML.
void TVell_AutoDocComposerF::fillRtf()
{
    RtfEditor->Clear();
    if (RQ->isEmpty())
        return;
    const QByteArray rtf = Ek_FieldRtf(RQ->fieldByName(u"ADOC_RTF"_s));
    QString refusal;
    if (!rtf.isEmpty() && !Ek_RtfToDocument(rtf, *RtfEditor->rve->document(), &refusal))
        OxalMessageDlg(u"Το μορφοποιημένο κείμενο δεν διαβάστηκε:<br>%1"_s.arg(refusal.toHtmlEscaped()), mkWarning,
                       {Oxal_MsgOKCaption()}, 1);
    RtfEditor->FollowCaret();
}

// An empty editor is stored as no bytes at all and not as an RTF shell, which is the case fillRtf
// skips when reading.
void TVell_AutoDocComposerF::writeRtf()
{
    const QTextDocument &text = *RtfEditor->rve->document();
    Ek_SetFieldRtf(RQ->fieldByName(u"ADOC_RTF"_s), text.isEmpty() ? QByteArray() : Ek_DocumentToRtf(text));
}

void TVell_AutoDocComposerF::LockFields(bool Lock)
{
    // Must be set before updateActions, which asks editing() and so reads this flag.
    m_fieldsLocked = Lock;
    RtfEditor->rve->setReadOnly(Lock);
    RtfEditor->EditCtlPanel->setEnabled(!Lock);
    for (QAction *action : {CalcvaluesL, GetEltaCodeL, ClearEltaCodeL, SelectDikigL})
        action->setEnabled(!Lock);
    updateActions();
}

void TVell_AutoDocComposerF::DoEnterEditLExecute()
{
    EnterEditMode();
}

void TVell_AutoDocComposerF::Update_Caption()
{
    TVell_OneRecF::Update_Caption();
    updateStatus();
    updateActions();
}

// Fills both panels from the members alone, so it can run after any change of them. The panels
// take HTML, hence the escaped file name.
void TVell_AutoDocComposerF::updateStatus()
{
    TOxalHTMLStatusPanel *issued = SBar->Panels().Items(0);
    TOxalHTMLStatusPanel *file = SBar->Panels().Items(1);
    issued->SetText(ADOC_When_LastIssue > 0
                        ? u" Έκδ: "_s + Oxal_FormatDateTime(u"ddd, dd.mm.yy hh:nn"_s, ADOC_When_LastIssue)
                        : u" Δεν έχει Εκδοθεί"_s);
    // Upper and lower case are treated alike: Out/A.doc and out/a.doc are the same file here. Two
    // empty names are equal as well, so a new document shows no warning.
    const bool differ = Adoc_Fname.compare(En_FName, Qt::CaseInsensitive) != 0;
    const QString name = Adoc_Fname.toHtmlEscaped();
    file->SetText(differ ? u"<b><FONT color=\"#FFFF00\">%1</FONT></b>"_s.arg(name) : u" <b>%1</b>"_s.arg(name));
    file->SetColor(differ ? clOxalRed : OxalSystemColor(scBtnFace));
    setToolTip(differ ? differingFilesHint : QString());
}

// Derives the commands from EnID, CaseID, Adoc_Fname and the lock. With CaseID 57 and EnID -1 only
// DoEnAndDocL is visible; after a production has set EnID to 900, ToWordL takes its place. With no
// case neither is shown. Both can be pressed only while editing.
void TVell_AutoDocComposerF::updateActions()
{
    const bool linked = EnID > 0;
    EnCardL->setEnabled(linked);
    CaseCardL->setEnabled(CaseID > 0);
    OpenExistingDocL->setEnabled(!Adoc_Fname.isEmpty());
    SelectDikigL->setEnabled(editing());
    DoEnAndDocL->setVisible(!linked && CaseID > 0);
    ToWordL->setVisible(linked && CaseID > 0);
    DoEnAndDocL->setEnabled(editing());
    ToWordL->setEnabled(editing());
}

// Swaps the card for the variables page or back. The toolbar and the postal code are hidden too,
// so BackToCardB is the way back to the card while the variables are shown.
void TVell_AutoDocComposerF::showVariablesPage(bool shown)
{
    Pages->setTabVisible(0, !shown);
    Pages->setTabVisible(1, !shown);
    Pages->setTabVisible(2, shown);
    RecToolBar->setVisible(!shown);
    EltaCodeEd->setVisible(!shown);
    Pages->setCurrentIndex(shown ? 2 : 0);
}

void TVell_AutoDocComposerF::BackToCardExecute()
{
    showVariablesPage(false);
}

void TVell_AutoDocComposerF::CaseCardLExecute()
{
    if (CaseID > 0)
        Vell_Routes().Cases.Vell_ShowCaseCard.Run(CaseCardL->text(), CaseID);
}

void TVell_AutoDocComposerF::EnCardLExecute()
{
    if (EnID < 1 || !DataModule())
        return;
    // The record is read anew from the database, and its ownership passes to the route with the
    // move. When the load fails, no card opens and the pointer frees the record.
    auto record = std::make_unique<TOneEnClass>(*DataModule());
    if (record->LoadDirectly_FromDb(RelFilesSubTable, EnID))
        Vell_Routes().Cases.Vell_ShowEnCard.Run(EnCardL->text(), std::move(record));
}

// Copies the card into RQ and returns 1 once the row is posted, 0 when anything stops it. The
// sheet's values are fetched before the row is touched, so a sheet that cannot be read leaves RQ
// unchanged.
int TVell_AutoDocComposerF::Fill_KBMRec()
{
    // Comes first, so that the sheet's editor is closed before storedValues reads the sheet.
    closeSheetEditor();
    QString data;
    if (!storedValues(data))
        return 0;
    const int user = DataModule()->LoggedInUserID();
    const TRecordRow row = Edit_RecordRow(u"GEN_ADOC_ID"_s, u"ADOC_ID"_s);
    if (row == TRecordRow::NoID)
        return 0;
    // Creator, case and type are written only for an appended row; later stores leave them as they
    // were and change just ADOC_USER_UPD.
    if (row == TRecordRow::Appended) {
        RQ->fieldByName(u"ADOC_USER_INS"_s).setInteger(user);
        RQ->fieldByName(u"ADOC_YPOTH"_s).setInteger(CaseID);
        RQ->fieldByName(u"ADOC_TYPE"_s).setInteger(ADocType);
    }
    RQ->fieldByName(u"ADOC_DATA"_s).setString(data);
    if (ADOC_When_LastIssue > 0)
        RQ->fieldByName(u"ADOC_WHEN_LASTISSUE"_s).setDateTime(Oxal_ToQDateTime(ADOC_When_LastIssue));
    RQ->fieldByName(u"ADOC_FNAME"_s).setString(Adoc_Fname);
    // For a document without a link this writes -1, which readDocumentRow again takes as no link.
    RQ->fieldByName(u"ADOC_EN_ID"_s).setInteger(EnID);
    RQ->fieldByName(u"ADOC_USER_UPD"_s).setInteger(user);
    RQ->fieldByName(u"ADOC_ELTA_CODE"_s).setString(EltaCodeEd->Code());
    writeRtf();
    return RQ->post() ? 1 : 0;
}

// A refused read-back of the sheet ends the store here, the card changed.
void TVell_AutoDocComposerF::DoStoreRecLExecute()
{
    TVell_OneRecF::DoStoreRecLExecute();
    if (Update_res < 1)
        return;
    // RQ also carries EN_ fields of the related-file row; the prefix picks out those that belong
    // to T_AUTODOCS before the row is sent.
    RQ->SetOrigins_ByPrefix(documentsTable, documentsPrefix);
    if (!Store_Rec({RQ}, storedCaption(), true))
        return;
    // Runs only after Store_Rec has succeeded, so neither the sheet nor the documents window hears
    // of a store that failed.
    sheetStored();
    postReloadToCaseDocuments();
}

void TVell_AutoDocComposerF::postReloadToCaseDocuments() const
{
    Oxal_PostApplMessage(VellKind_CaseAutoDocs, CaseID, ReloadMessage);
}

// Deletes the row by its own statement and returns 1 or 0. Deleted is set and the notices go out
// only after ExecSQL has passed; an exception is shown to the user and leaves the card as it was.
// The statement names T_AUTODOCS alone, not the link action or the produced file.
int TVell_AutoDocComposerF::TryDeletion()
{
    TOxalKbmClientQuery query;
    DataModule()->Assign_Queries({&query});
    query.setSQL(u"delete from T_AUTODOCS where ADOC_ID=?"_s);
    query.setParams({rec_id.toInt()});
    try {
        query.ExecSQL();
    } catch (const std::exception &error) {
        OxalInfoMessage(Vell_DeletionRefusedText(u"Η διαγραφή της Εγγραφής απέτυχε!"_s, error));
        return 0;
    }
    Deleted = true;
    DataModule()->Publish_NeedUpdMsg_ARec(table_id, rec_id.toInt(), NoticeDeleted);
    postReloadToCaseDocuments();
    OxalInfoMessage(u"Η διαγραφή της Εγγραφής ολοκληρώθηκε με επιτυχία!"_s);
    return 1;
}
