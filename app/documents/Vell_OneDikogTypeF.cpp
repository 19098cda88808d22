/*
 * Edits one record of T_AUTODOC_TYPES: its naming fields in a panel and, on request, its
 * definition sheet and script in tabs below. Prepare_Read sets the query, Fill_Form copies the row
 * into the controls and Fill_KBMRec copies them back into RQ, the record query these steps share.
 * The date the row was inserted fixes its generation, which decides how the sheet is laid out and
 * whether the script takes part. The definitions are loaded only by EditDefsLExecute, and
 * m_definitionsShown then lets a save write them. Stores and deletions post a reload message to
 * the list of types.
 */
#include "Vell_OneDikogTypeF.h"

#include "Vell_AllAutoDocTypesF.h"
#include "Vell_AutoDocDefinition.h"
#include "Vell_AutoDocSheet.h"
#include "Vell_FocusAfterShow.h"
#include "Vell_OpenRelatedFile.h"
#include "Vell_WindowAction.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplMessages.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateTime.h>
#include <Oxal_Edit.h>
#include <Oxal_Field.h>
#include <Oxal_FileDirEdit.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_EditorFrame.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_PickerButtons.h>

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Longest input, in characters, for the name, for the indication and code, and for the template's
// file name.
constexpr int typeNameMax = 40;
constexpr int typeShortMax = 20;
constexpr int typeFileMax = 255;
const QString typesTable = u"T_AUTODOC_TYPES"_s;

QLineEdit *typeEdit(QWidget *parent, const QString &name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

QAction *typeAction(QObject *parent, const QString &name, const QString &caption)
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(name);
    action->setToolTip(caption);
    return action;
}

} // namespace

// FieldPanel and DefPages must exist before the layout takes them, and connectEdits comes last
// because it connects signals of controls made by both build steps.
TOneDikogTypeF::TOneDikogTypeF(QWidget *parent) : TVell_OneRecF(parent)
{
    table_id = TypesTableID;
    PhysTable_prefix = u"ADT_"_s;
    buildFields();
    buildDefinitionPages();
    buildActions();
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addWidget(FieldPanel);
    layout->addWidget(DefPages, 1);
    connectEdits();
    SetClientSize(760, 560);
}

TOneDikogTypeF::~TOneDikogTypeF() = default;

void TOneDikogTypeF::buildFields()
{
    FieldPanel = new QWidget(ClientArea());
    FieldPanel->setObjectName(u"FieldPanel"_s);
    NameEd = typeEdit(FieldPanel, u"NameEd"_s, typeNameMax);
    FNameEd = new TOxalFilenameEdit(FieldPanel);
    FNameEd->setObjectName(u"FNameEd"_s);
    FNameEd->Edit()->setMaxLength(typeFileMax);
    TOxalFileDialog &dialog = FNameEd->Dialog();
    dialog.Filter = u"Πρότυπα Αρχεία RTF (*.rtf)|*.rtf"_s;
    dialog.DefaultExt = u"rtf"_s;
    IndicationEd = typeEdit(FieldPanel, u"IndicationEd"_s, typeShortMax);
    CodeEd = typeEdit(FieldPanel, u"CodeEd"_s, typeShortMax);
    EnCategB = new TOxalBitBtn(FieldPanel);
    EnCategB->setObjectName(u"EnCategB"_s);
    ActiveCh = new QCheckBox(u"Ενεργό"_s, FieldPanel);
    ActiveCh->setObjectName(u"ActiveCh"_s);
    auto *fields = new QFormLayout(FieldPanel);
    fields->addRow(u"Περιγραφή:"_s, NameEd);
    fields->addRow(u"Πρότυπο:"_s, FNameEd);
    fields->addRow(u"Διακριτικό:"_s, IndicationEd);
    fields->addRow(u"Κωδικός:"_s, CodeEd);
    fields->addRow(u"Είδος Ενέργειας:"_s, EnCategB);
    fields->addRow(QString(), ActiveCh);
}

// Sheet and ScriptEd are made without a parent because addTab hands them to DefPages, which then
// owns them. The order of the tabs matters: EditDefsLExecute addresses the sheet as page 0 and the
// script as page 1.
void TOneDikogTypeF::buildDefinitionPages()
{
    DefPages = new QTabWidget(ClientArea());
    DefPages->setObjectName(u"DefPages"_s);
    Sheet = new TVell_AutoDocSheet;
    Sheet->setObjectName(u"Sheet"_s);
    ScriptEd = new TEditorFrame;
    ScriptEd->setObjectName(u"ScriptEd"_s);
    DefPages->addTab(Sheet, u"Ορισμός Πεδίων Εγγράφου"_s);
    DefPages->addTab(ScriptEd, u"Script"_s);
    DefPages->setVisible(false);
}

void TOneDikogTypeF::buildActions()
{
    EditDefsL = typeAction(this, u"EditDefsL"_s, u"Επεξεργασία Ορισμών"_s);
    ImportXlsL = typeAction(this, u"ImportXlsL"_s, u"Εισαγωγή από Excel"_s);
    ExportXlsL = typeAction(this, u"ExportXlsL"_s, u"Εξαγωγή σε Excel"_s);
    OpenTemplL = typeAction(this, u"OpenTemplL"_s, u"Άνοιγμα Προτύπου"_s);
    // Import and export act on the sheet, so they stay hidden until EditDefsLExecute has laid it
    // out and filled it.
    ImportXlsL->setVisible(false);
    ExportXlsL->setVisible(false);
    RecToolBar->addActions({EditDefsL, ImportXlsL, ExportXlsL, OpenTemplL});
    DoPrintL->setVisible(false);
    Vell_ConnectGuarded(DoEnterEditL, this, &TOneDikogTypeF::DoEnterEditLExecute);
    Vell_ConnectGuarded(EditDefsL, this, &TOneDikogTypeF::EditDefsLExecute);
    Vell_ConnectGuarded(ImportXlsL, this, &TOneDikogTypeF::ImportXlsLExecute);
    Vell_ConnectGuarded(ExportXlsL, this, &TOneDikogTypeF::ExportXlsLExecute);
    Vell_ConnectGuarded(OpenTemplL, this, &TOneDikogTypeF::OpenTemplLExecute);
    // The ID is read when the action fires, not when it is connected, so a card that got its ID
    // later passes the right one.
    connect(DoSaveLoved, &QAction::triggered, this, [this] { SaveLovedRec(table_id, rec_id.toInt()); });
}

// Routes each user change to Field_Edited with the control concerned. The category button has no
// edit signal of its own: its click opens the picker, and CallBack reports the change.
void TOneDikogTypeF::connectEdits()
{
    // textEdited fires for typing only, so the setText calls in Fill_Form do not count as edits.
    for (QLineEdit *edit : {NameEd, IndicationEd, CodeEd})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { Field_Edited(edit); });
    connect(FNameEd, &TOxalButEdit::OnChange, this, [this] { Field_Edited(FNameEd); });
    connect(ActiveCh, &QCheckBox::toggled, this, [this] { Field_Edited(ActiveCh); });
    connect(EnCategB, &QPushButton::clicked, this, &TOneDikogTypeF::EnCategBClick);
    // Unlike textEdited, itemChanged and textChanged also fire when code fills the controls, which
    // is why EditDefsLExecute switches Trap_changes off while it works.
    connect(Sheet, &QTableWidget::itemChanged, this, [this] { Field_Edited(Sheet); });
    connect(ScriptEd, &QPlainTextEdit::textChanged, this, [this] { Field_Edited(ScriptEd); });
}

QString TOneDikogTypeF::StoredCaption() const
{
    return u"Τύπος Παραγομένου Δικογράφου: [%1]"_s.arg(rec_id.toInt());
}

void TOneDikogTypeF::Open_Card()
{
    Perm_GetRights(TypesTableID, CanQuery, CanInsert, CanUpdate, CanDelete);
    FNameEd->Dialog().InitialDir = Vell_ApplInfo ? Vell_ApplInfo->Dikogr_Info.Dikogr_Templates_Path : QString();
    bas_caption = open_mode == ModeNew ? u"Νέος Τύπος Παραγομένου Δικογράφου"_s : StoredCaption();
    // A new type starts active. Fill_Form leaves the check box alone when there is no row, so this
    // default survives the filling.
    if (open_mode == ModeNew) {
        ActiveCh->setChecked(true);
        ScriptEd->clear();
    }
    TVell_OneRecF::Open_Card();
}

// The sheet and script are made read-only instead of disabled, so a locked card can still be
// scrolled and its text selected. Import follows the lock because it changes the sheet; export
// does not.
void TOneDikogTypeF::LockFields(bool Lock)
{
    FieldPanel->setEnabled(!Lock);
    Sheet->setEditTriggers(Lock ? QAbstractItemView::NoEditTriggers : QAbstractItemView::AllEditTriggers);
    ScriptEd->SetReadOnly(Lock);
    ImportXlsL->setEnabled(!Lock);
}

// All columns are selected because Fill_KBMRec later writes its values through the same query.
void TOneDikogTypeF::Prepare_Read()
{
    RQ->setSQL(u"select * from T_AUTODOC_TYPES where ADT_ID=?"_s);
    RQ->setParams({rec_id.toInt()});
    RQ->setTableName(typesTable);
    RQ->setKeyFields(u"ADT_ID"_s);
}

// With no row the texts become empty and the category 0.
void TOneDikogTypeF::Fill_Form()
{
    const bool row = !RQ->isEmpty();
    const auto text = [this, row](const QString &field) { return row ? RQ->fieldByName(field).asString() : QString(); };
    NameEd->setText(text(u"ADT_NAME"_s));
    FNameEd->SetText(text(u"ADT_FNAME"_s));
    IndicationEd->setText(text(u"ADT_INDICATION"_s));
    CodeEd->setText(text(u"ADT_CODE"_s));
    Vell_BtnShowEnTypeFull(EnCategB, row ? RQ->fieldByName(u"ADT_EN_CATEG"_s).asInteger() : 0, true);
    if (row)
        ActiveCh->setChecked(text(u"ADT_ACTIVE"_s) == u"+"_s);
    // A row inserted before the start date of the fourth generation keeps its older layout however
    // late it is edited. A type not yet stored is judged by the present moment, as Fill_KBMRec
    // will stamp it with the time of saving.
    const TDateTime inserted = row ? Oxal_FromQDateTime(RQ->fieldByName(u"ADT_WHEN_INS"_s).asDateTime()) : Oxal_Now();
    m_generation = Vell_AutoDocGeneration(inserted, Vell_AutoDocV4StartDate());
    // Once the definitions have been opened, every refill of the card refreshes them too, so they
    // match the row just read.
    if (m_definitionsShown)
        EditDefsLExecute();
    LockRec_Descr = NameEd->text();
}

// Loads the definitions from RQ and reveals their pages. The sheet is laid out for the generation
// before it is filled.
void TOneDikogTypeF::EditDefsLExecute()
{
    // The former value is put back at the end, not simply true, because Fill_Form may call this
    // while trapping is already off.
    const bool trapping = Trap_changes;
    Trap_changes = false;
    Sheet->Lay_Out(m_generation);
    Sheet->Fill(RQ->isEmpty() ? QString() : RQ->fieldByName(u"ADT_DEFINITION"_s).asString());
    const bool v4 = m_generation == TVell_AutoDocGeneration::Fourth;
    // For other generations the editor is emptied and its tab hidden; writeDefinitions then leaves
    // the stored script as it is.
    ScriptEd->setPlainText(v4 && !RQ->isEmpty() ? RQ->fieldByName(u"ADT_SCRIPT"_s).asString() : QString());
    DefPages->setTabVisible(1, v4);
    DefPages->setVisible(true);
    DefPages->setCurrentIndex(0);
    ImportXlsL->setVisible(true);
    ExportXlsL->setVisible(true);
    m_definitionsShown = true;
    Trap_changes = trapping;
}

// The template's name without any double quotes, so "C:\Forms\a.rtf" typed with its quotes gives
// C:\Forms\a.rtf. Spaces are kept; callers trim only to test for emptiness.
QString TOneDikogTypeF::templateFileName() const
{
    return FNameEd->Text().remove(u'"');
}

// Checks the card and moves it into RQ. Returns 1 when the row was posted, and 0 when the name or
// template is blank, no ID was obtained or the post failed.
int TOneDikogTypeF::Fill_KBMRec()
{
    // The unquoted name goes back into the edit first, so the user sees exactly what will be
    // stored.
    FNameEd->SetText(templateFileName());
    if (NameEd->text().trimmed().isEmpty()) {
        OxalInfoMessage(u"Κενή Περιγραφή!"_s);
        return 0;
    }
    if (templateFileName().trimmed().isEmpty()) {
        OxalInfoMessage(u"Μη Ορισθέν Πρότυπο!"_s);
        return 0;
    }
    const int user = DataModule()->LoggedInUserID();
    const TRecordRow row = Edit_RecordRow(u"GEN_ADT_ID"_s, u"ADT_ID"_s);
    if (row == TRecordRow::NoID)
        return 0;
    // The inserting user and time are written for an appended row only. Later edits must not touch
    // the time, since it decides the generation.
    if (row == TRecordRow::Appended) {
        RQ->fieldByName(u"ADT_USER_INS"_s).setInteger(user);
        RQ->fieldByName(u"ADT_WHEN_INS"_s).setDateTime(Oxal_ToQDateTime(Oxal_Now()));
    }
    RQ->fieldByName(u"ADT_NAME"_s).setString(NameEd->text().trimmed());
    RQ->fieldByName(u"ADT_FNAME"_s).setString(templateFileName());
    RQ->fieldByName(u"ADT_INDICATION"_s).setString(IndicationEd->text().trimmed());
    RQ->fieldByName(u"ADT_CODE"_s).setString(CodeEd->text().trimmed());
    RQ->fieldByName(u"ADT_EN_CATEG"_s).setInteger(EnCategB->IntValue);
    RQ->fieldByName(u"ADT_USER_UPD"_s).setInteger(user);
    RQ->fieldByName(u"ADT_ACTIVE"_s).setString(ActiveCh->isChecked() ? u"+"_s : u"-"_s);
    writeDefinitions();
    // Must follow writeDefinitions, which sets this user itself when the definitions were shown.
    // Otherwise a null or 0, as in a new type saved without opening them, becomes the current
    // user, and an existing user is kept.
    TOxalField &definer = RQ->fieldByName(u"ADT_DEF_USER_UPD"_s);
    if (definer.isNull() || definer.asInteger() == 0)
        definer.setInteger(user);
    return RQ->post() ? 1 : 0;
}

// The sheet and the script go back only when this card showed them.
void TOneDikogTypeF::writeDefinitions()
{
    // A sheet that was never filled would overwrite the stored definition with nothing of the
    // record's own.
    if (!m_definitionsShown)
        return;
    RQ->fieldByName(u"ADT_DEFINITION"_s).setString(Sheet->Definition());
    if (m_generation == TVell_AutoDocGeneration::Fourth)
        RQ->fieldByName(u"ADT_SCRIPT"_s).setString(ScriptEd->toPlainText());
    RQ->fieldByName(u"ADT_DEF_WHEN_UPD"_s).setDateTime(Oxal_ToQDateTime(Oxal_Now()));
    RQ->fieldByName(u"ADT_DEF_USER_UPD"_s).setInteger(DataModule()->LoggedInUserID());
}

// The base class runs first and leaves its outcome in Update_res; below 1 nothing is sent to the
// store. The list is told to reload only when Store_Rec succeeds.
void TOneDikogTypeF::DoStoreRecLExecute()
{
    TVell_OneRecF::DoStoreRecLExecute();
    if (Update_res < 1)
        return;
    RQ->SetOrigins_ByPrefix(typesTable, PhysTable_prefix);
    // In a new card the ID for the description comes from NewWritten_ID, otherwise from rec_id.
    const int id = open_mode == ModeNew ? NewWritten_ID.toInt() : rec_id.toInt();
    if (Store_Rec({RQ}, u"Τύπος Παραγομένου Δικογράφου: [%1]"_s.arg(id), true))
        postReloadToList();
}

void TOneDikogTypeF::postReloadToList() const
{
    Oxal_PostApplMessage(TAllAutoDocTypesF::ListKind, rec_id.toInt(), TAllAutoDocTypesF::ReloadMessage);
}

void TOneDikogTypeF::DoEnterEditLExecute()
{
    if (!EnterEditMode())
        return;
    NameEd->setFocus();
}

// Opens the picker with the button's present type; the choice comes back through CallBack.
void TOneDikogTypeF::EnCategBClick()
{
    TGetEnTypeParams params;
    Vell_Set_GetEnTypeParams(params, {}, 0, this, u"Επιλογή Ενεργειών"_s, EnCategB->IntValue);
    Vell_ShowEnTypePicker(params);
}

// Only the picker's own window kind is handled here, after the base class has had its turn. The
// chosen type is taken from Var_Arr[0] before the picker is closed, and the edit is reported by
// hand because setting the button raises no signal that connectEdits listens to.
void TOneDikogTypeF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_OneRecF::CallBack(W, What, P);
    if (What != TGetEnTypeF::WindowKind || !Appl_Info)
        return;
    Vell_BtnShowEnTypeFull(EnCategB, Appl_Info->Var_Arr[0].toInt(), true);
    if (W)
        W->CloseWindow();
    Field_Edited(EnCategB);
}

// A type is deletable only while no document uses it. With 3 rows in T_AUTODOCS of this type the
// user is told the number 3 and the answer is false.
bool TOneDikogTypeF::IsDeletionPermitted()
{
    TOxalKbmClientQuery query;
    DataModule()->Assign_Queries({&query});
    query.setSQL(u"select count(ADOC_ID) from T_AUTODOCS where ADOC_TYPE=?"_s);
    query.setParams({rec_id.toInt()});
    query.OxalOpen();
    const int documents = query.isEmpty() ? 0 : query.field(0)->asInteger();
    if (documents == 0)
        return true;
    OxalMessageDlg(u"Μη αποδεκτή απόπειρα διαγραφής!\rΟ Τύπος Δικογράφου συνδέεται με %1  παραχθέντα δικόγραφα"_s.arg(
                       documents),
                   mkWarning, {u"Ά&κυρο"_s}, 1);
    return false;
}

// Returns 1 after a deletion and 0 when the server refuses it, for instance over a reference to
// the row. Deleted is set and the notice published only once ExecSQL has returned without an
// exception. The list is asked to reload in both cases.
int TOneDikogTypeF::TryDeletion()
{
    int result = 0;
    try {
        TOxalKbmClientQuery query;
        DataModule()->Assign_Queries({&query});
        query.setSQL(u"delete from T_AUTODOC_TYPES where ADT_ID=?"_s);
        query.setParams({rec_id.toInt()});
        query.ExecSQL();
        Deleted = true;
        DataModule()->Publish_NeedUpdMsg_ARec(table_id, rec_id.toInt(), NoticeDeleted);
        OxalInfoMessage(u"Η διαγραφή της Εγγραφής ολοκληρώθηκε με επιτυχία!"_s);
        result = 1;
    } catch (const EOxalServerError &error) {
        OxalInfoMessage(Vell_DeletionRefusedText(u"Η διαγραφή της Εγγραφής απέτυχε!"_s, error));
    }
    postReloadToList();
    return result;
}

// The .xls dialogs of the sheet: the file the user chose, or empty.
QString TOneDikogTypeF::askXlsFile(TFileDialogKind kind, const QString &title)
{
    TOxalFileDialog dialog;
    dialog.Kind = kind;
    dialog.Title = title;
    dialog.Filter = u"Αρχεία xls (*.xls)|*.xls"_s;
    dialog.DefaultExt = u"xls"_s;
    // Opening demands an existing file, while saving asks before replacing one.
    dialog.Options = ofHideReadOnly | (kind == dkOpen ? ofFileMustExist : ofOverwritePrompt);
    return Oxal_RunFileDialog(dialog, this) ? dialog.FileName : QString();
}

// Shows the error of a failed load or save and passes the result through, so callers can chain on
// it. The text is escaped because the message dialog renders HTML, and a file name or message may
// hold characters such as < or &.
bool TOneDikogTypeF::sheetFileDone(bool done, const QString &error)
{
    if (!done)
        OxalMessageDlg(OxalHTMLEscape(error), mkWarning, {u"Ά&κυρο"_s}, 1);
    return done;
}

// False when the user cancels or the load fails; a cancel shows no message, as the empty name ends
// the test first.
bool TOneDikogTypeF::ImportXlsLExecute()
{
    const QString file = askXlsFile(dkOpen, u"Εισαγωγή Παραμέτρων του συγκεκριμένου Είδους Δικογράφου"_s);
    QString error;
    if (file.isEmpty() || !sheetFileDone(Sheet->LoadXls(file, error), error))
        return false;
    // Marks the card as edited for the import as a whole, so the new definition is not left out of
    // a save.
    Field_Edited(Sheet);
    return true;
}

bool TOneDikogTypeF::ExportXlsLExecute()
{
    const QString file = askXlsFile(dkSave, u"Εξαγωγή Παραμέτρων του συγκεκριμένου Είδους Δικογράφου"_s);
    QString error;
    return !file.isEmpty() && sheetFileDone(Sheet->SaveXls(file, error), error);
}

void TOneDikogTypeF::OpenTemplLExecute()
{
    const QString file = templateFileName();
    if (!file.trimmed().isEmpty())
        Vell_OpenRelatedFile(file, u".RTF"_s);
}

// A type already open in a card gets that card back instead of a second one. Otherwise a new card
// is made, shown and given focus on its name; the result is null when no card could be created.
TOneDikogTypeF *Vell_ShowAutoDocTypeCard(int TypeID)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TOneDikogTypeF::WindowKind, TypeID, open))
        return qobject_cast<TOneDikogTypeF *>(open);
    auto *card = TVell_OneRecF::CreateMDIRec<TOneDikogTypeF>(TOneDikogTypeF::WindowKind, TypeID);
    if (card) {
        card->show();
        Vell_FocusAfterShow(card->NameEd);
    }
    return card;
}
