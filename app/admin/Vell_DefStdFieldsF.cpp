/*
 * Lets a user with the right tick which standard case and customer fields are under detailed
 * control, and keeps the ticks as text lines in one settings section. Opening loads the section
 * through IniQ into the in-memory RamT, whose filter shows one tree node's rows at a time. The
 * first edit takes the settings lock, and posting it marks the row and brings up the save action.
 * Saving writes the rows of both nodes, reloads IniQ and clears the marks. While Trap_changes is
 * false, the RamT hooks neither ask for the lock nor mark a row.
 */
#include "Vell_DefStdFieldsF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WaitCursor.h>
#include <Oxal_WindLib.h>
#include <Oxal_cxColumnLook.h>
#include <VellGlobals.h>
#include <Vell_ControlsPause.h>
#include <Vell_DbIniCache.h>
#include <Vell_DbIniSave.h>
#include <Vell_FieldRestrictions.h>
#include <Vell_GroupTree.h>
#include <Vell_UserRights.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString stdFieldsSection = u"STD_FLD_RESTRICT_LIST"_s;
const QString stdFieldsStatus = u"ramstatus"_s;
const QString stdFieldsSaveError = u"Σφάλμα κατά την καταχώρηση των μεταβολών!"_s;
// Item data role that holds a node's table code, kept apart from the Greek caption the user sees.
constexpr int stdFieldsTableRole = Qt::UserRole;

} // namespace

TDefStdFieldsCtlF::TDefStdFieldsCtlF(QWidget *parent)
    : TVell_FormF(parent)
    , RamT(new TOxalDataSet(this))
    , IniQ(new TOxalKbmClientQuery(this))
{
    IniQ->setObjectName(u"IniQ"_s);
    buildWidgets();
    defineRamT();
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({IniQ});
    IniSection = u"STD_FIELDS_RESTRICT"_s;
    TheGridIniName = Appl_Info ? Appl_Info->FilesInfo->Private_Path + u"Std_Fields_Restrict_Grid.dat"_s : QString();
    SetBasCaption(u"Έλεγχος Πρόσβασης Σταθερών Πεδίων"_s);
    can_be_maxed = true;
}

TDefStdFieldsCtlF::~TDefStdFieldsCtlF() = default;

void TDefStdFieldsCtlF::buildWidgets()
{
    KataxL = new QAction(u"Ενημέρωση Βάσης"_s, this);
    KataxL->setObjectName(u"KataxL"_s);
    KataxL->setShortcut(QKeySequence(Qt::Key_F12));
    connect(KataxL, &QAction::triggered, this, &TDefStdFieldsCtlF::KataxLExecute);
    DoExitL = new QAction(u"Έξοδος"_s, this);
    DoExitL->setObjectName(u"DoExitL"_s);
    DoExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(DoExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    // The shortcuts answer only while the focus is in this window or its children, so F12 and
    // Escape stay free for other windows. addAction ties the actions to the window; without it the
    // shortcut context would have no widget to refer to.
    for (QAction *action : {KataxL, DoExitL}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    KataxB = new QToolButton(this);
    KataxB->setObjectName(u"KataxB"_s);
    KataxB->setDefaultAction(KataxL);
    KataxB->setToolButtonStyle(Qt::ToolButtonTextOnly);
    TopL = new QLabel(this);
    TopL->setObjectName(u"TopL"_s);
    TopL->setTextFormat(Qt::RichText);
    TopL->setWordWrap(true);
    TopL->setText(u"Γιά τα παρακάτω πεδία παρέχεται η δυνατότητα προσδιορισμού της πρόσβασης σε αυτά και μεταβολής "
                  "τους βάσει Ρόλου και Κάρτας Χειριστή εφόσον τσεκαριστεί το «Αναλυτικός Έλεγχος»"_s);
    Tr1 = new QTreeWidget(this);
    Tr1->setObjectName(u"Tr1"_s);
    Vell_StyleGroupTree(*Tr1);
    connect(Tr1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *node) { Tr1FocusedNodeChanged(node); });
    BandL = new QLabel(this);
    BandL->setObjectName(u"BandL"_s);
    Vell_StyleGroupBand(*BandL);
    Grid = new TOxalGrid(this);
    Grid->setObjectName(u"Grid"_s);
    View1 = new TOxalGridDBTableView;
    View1->setObjectName(u"View1"_s);
    Grid->addView(View1);
    View1->onEditing = [this](int, int) { return View1Editing(); };
    buildTree();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(KataxB);
    buttons->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(BandL);
    right->addWidget(Grid, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(Tr1, 1);
    body->addLayout(right, 3);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(buttons);
    layout->addWidget(TopL);
    layout->addLayout(body, 1);
    resize(760, 480);
}

// The codes must equal the table part of the stored lines, since the filter compares them exactly.
// A line with another code still gets a RamT row and is written back on saving, but neither node
// shows it.
void TDefStdFieldsCtlF::buildTree()
{
    for (const auto &[caption, table] : {std::pair{u"Υποθέσεις"_s, u"CASE"_s}, std::pair{u"Πελάτες"_s, u"CUST"_s}}) {
        auto *item = new QTreeWidgetItem(Tr1);
        item->setText(0, caption);
        item->setData(0, stdFieldsTableRole, table);
    }
}

void TDefStdFieldsCtlF::defineRamT()
{
    using T = TOxalFieldType;
    RamT->addFields({{stdFieldsStatus, T::Integer},
                     {u"FLD_TABLE"_s, T::String, 10},
                     {u"FLD_NAME"_s, T::String, 60},
                     {u"FLD_RESTRICTED"_s, T::String, 1},
                     {u"FLD_DESCR"_s, T::WideString, 100}});
    RamT->open();
    // The filter reads m_table at the moment it runs, so a change of node needs a refreshFilter
    // and not a new filter.
    RamT->setFilter([this](const TOxalDataSet &rows) { return rows.fieldByName(u"FLD_TABLE"_s).asString() == m_table; });
    // A check-box cell changes the row without opening an editor: the lock
    // is asked here as well.
    RamT->beforeEdit = [this](TOxalDataSet &) { return !Trap_changes || View1Editing(); };
    // A row posted by the user becomes RamChanged and the window shows itself as changed. Posts
    // made by loading or by markAllStored run with Trap_changes false and keep the status they
    // set. The result is true either way, so no post is refused here.
    RamT->beforePost = [this](TOxalDataSet &rows) {
        if (Trap_changes) {
            rows.fieldByName(stdFieldsStatus).setInteger(RamChanged);
            showChanged(true);
        }
        return true;
    };
}

void TDefStdFieldsCtlF::Init_Tables()
{
    // Loading appends and posts rows, which must not count as edits. The guard puts the previous
    // value back on every way out, an exception included.
    const bool trapping = std::exchange(Trap_changes, false);
    const auto restore = qScopeGuard([this, trapping] { Trap_changes = trapping; });
    IniQ->close();
    // IniQ has to be open before it is handed to Vell_DbIni_OpenSections with the settings copy
    // DbIniT, and both steps must come before readLines, which takes the section out of IniQ.
    IniQ->setSQL(u"select * from T_DBINI where INI_ID=-1"_s);
    IniQ->OxalOpen();
    if (TVellGlobF *globals = Vell_GlobalsForm())
        Vell_DbIni_OpenSections(*globals->DbIniT, *IniQ);
    readLines();
    setupColumns();
    Allow_Change = Perm_Allowed(DefineRight);
    View1->setEditing(Allow_Change);
    View1->setCellSelection(Allow_Change);
}

void TDefStdFieldsCtlF::readLines()
{
    const TVell_ControlsPause pause(*RamT);
    QStringList lines;
    DbReadStrings(*IniQ, stdFieldsSection, lines);
    // Emptying first keeps a second load from doubling the rows.
    RamT->emptyTable();
    for (const QString &raw : lines) {
        if (raw.trimmed().isEmpty())
            continue;
        const TVell_StdFieldLine line = Vell_ReadStdFieldLine(raw);
        RamT->append();
        RamT->fieldByName(stdFieldsStatus).setInteger(RamStored);
        RamT->fieldByName(u"FLD_TABLE"_s).setString(line.table);
        RamT->fieldByName(u"FLD_NAME"_s).setString(line.field);
        RamT->fieldByName(u"FLD_RESTRICTED"_s).setString(line.restricted);
        // The description is looked up at each load and is not part of the stored line, so
        // storeLines leaves it out.
        RamT->fieldByName(u"FLD_DESCR"_s).setString(Vell_GetStdFieldDescr(line.table, line.field));
        RamT->post();
    }
}

void TDefStdFieldsCtlF::setupColumns()
{
    // These three fields get no column, yet they stay in RamT: the filter, the change mark and the
    // stored line depend on them.
    const QStringList unwanted = {stdFieldsStatus, u"FLD_TABLE"_s, u"FLD_NAME"_s};
    View1->setDataSet(RamT);
    Create_cxView_Fields(View1, &unwanted, {}, true);
    if (TOxalGridColumn *descr = View1->columnByFieldName(u"FLD_DESCR"_s)) {
        descr->caption = u"Είδος Πληροφορίας"_s;
        descr->editing = false;
        descr->width = 320;
    }
    if (TOxalGridColumn *restricted = View1->columnByFieldName(u"FLD_RESTRICTED"_s)) {
        Oxal_cxUseItem(*restricted, u"LogicalEd"_s);
        restricted->caption = u"Αναλυτικός Έλεγχος"_s;
        restricted->width = 120;
    }
    // The grid can neither add nor remove rows; the set of fields comes from the stored list and
    // only the tick can change.
    View1->setAppending(false);
    View1->setInserting(false);
    View1->setDeleting(false);
    SetViewArray({View1});
    SetViewNameArray({u"View1"_s});
    // Runs after the columns exist and the view and its name are registered, so that the stored
    // layout has something to apply to.
    Custom_ReStore_Views();
}

void TDefStdFieldsCtlF::FinishOpening()
{
    ReadPosSize_FromIni();
    Tr1->expandAll();
    QTreeWidgetItem *first = Tr1->topLevelItem(0);
    {
        // The signal is held back because the handler is called directly below; otherwise
        // selecting the first node, the cases, would apply it twice.
        const QSignalBlocker quiet(Tr1);
        Tr1->setCurrentItem(first);
    }
    Tr1FocusedNodeChanged(first);
    showChanged(false);
    // From here on edits are the user's own. It comes after the loading and after
    // showChanged(false), so the window opens unchanged.
    Trap_changes = true;
    show();
    BringToFront();
    View1->table()->setFocus();
}

void TDefStdFieldsCtlF::Tr1FocusedNodeChanged(QTreeWidgetItem *node)
{
    if (!node)
        return;
    m_node = node;
    applyNode();
}

// Turns the filter on as well as refreshing it, because saving switches it off. m_table must be
// set before refreshFilter, or the rows of the previous node would be shown.
void TDefStdFieldsCtlF::applyNode()
{
    if (!m_node)
        return;
    m_table = m_node->data(0, stdFieldsTableRole).toString();
    RamT->setFiltered(true);
    RamT->refreshFilter();
    BandL->setText(Vell_GroupBandText(*m_node));
}

bool TDefStdFieldsCtlF::View1Editing()
{
    // Without the right the answer is false and no lock is asked for; once the lock is held the
    // answer is true without asking again.
    if (LockWritten || !Allow_Change)
        return Allow_Change;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    // Any result but 1 refuses the edit and leaves LockWritten false, so the next attempt asks for
    // the lock again.
    if (!dm || dm->Lock_OneRec(SettingsLockTable, SettingsLockRecord, windowTitle().trimmed()) != 1)
        return false;
    LockWritten = true;
    return true;
}

// The caption is rebuilt only when the state really changes, while the save action is set each
// time, which also hides it at opening.
void TDefStdFieldsCtlF::showChanged(bool changed)
{
    if (is_changed != changed) {
        is_changed = changed;
        Update_Caption();
    }
    KataxL->setVisible(changed);
    KataxL->setEnabled(changed);
}

// The lines of every row, in table order, into the section; then the store,
// which tells the other clients, and the logged-in user's rights follow.
bool TDefStdFieldsCtlF::storeLines()
{
    QStringList lines;
    // Walks the rows that pass the current filter, so the caller must have switched it off;
    // otherwise the other table's fields would drop out of the section. Table CASE, field N and
    // mark M give the line "CASE|N|M".
    for (RamT->first(); !RamT->eof(); RamT->next()) {
        lines.append(RamT->fieldByName(u"FLD_TABLE"_s).asString() + u'|' + RamT->fieldByName(u"FLD_NAME"_s).asString() +
                     u'|' + RamT->fieldByName(u"FLD_RESTRICTED"_s).asString());
    }
    TVellGlobF *globals = Vell_GlobalsForm();
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!globals || !dm)
        return false;
    QString error;
    bool stored = false;
    try {
        // The lines go into IniQ first and are sent on only if that succeeded. An exception leaves
        // `stored` false, and its text is added to the message below.
        stored = DbWriteStrings(*IniQ, stdFieldsSection, lines) &&
                 Vell_DbIni_SaveSections(*globals, *dm, {stdFieldsSection}, *IniQ);
    } catch (const EOxalServerError &failure) {
        error = failure.message();
    } catch (const TOxalDataSetError &failure) {
        error = QString::fromUtf8(failure.what());
    }
    if (!stored) {
        // A refusal of the server has been shown with its rows already.
        OxalMessageDlg(error.isEmpty() ? stdFieldsSaveError : stdFieldsSaveError + u"<br>"_s + error, mkStop,
                       {u"&ΟΚ"_s}, 1);
        return false;
    }
    // The copy takes the rows as stored, so that a second store updates them.
    Vell_DbIni_OpenSections(*globals->DbIniT, *IniQ);
    Vell_Calc_CurrUser_StdFields(globals->CurrUserRights, User_Info ? User_Info->User_Role : 0, *globals->DbIniT);
    return true;
}

// Expects the filter off and Trap_changes false: with trapping on, each post would set the row
// back to RamChanged.
void TDefStdFieldsCtlF::markAllStored()
{
    for (RamT->first(); !RamT->eof(); RamT->next()) {
        RamT->edit();
        RamT->fieldByName(stdFieldsStatus).setInteger(RamStored);
        RamT->post();
    }
}

void TDefStdFieldsCtlF::KataxLExecute()
{
    // An edit still open is posted while trapping is on, so its row is marked and its new value is
    // among the stored lines.
    if (RamT->state() != TOxalDataSetState::Browse)
        RamT->post();
    {
        const TVell_ControlsPause pause(*RamT);
        const TOxalWaitCursor cursor;
        Trap_changes = false;
        const auto trapAgain = qScopeGuard([this] { Trap_changes = true; });
        RamT->setFiltered(false);
        // After a failed store the marks and the save action stay, so the user can try again.
        if (storeLines()) {
            markAllStored();
            showChanged(false);
        }
    }
    // The node's filter comes back whether or not the store succeeded.
    applyNode();
}

void TDefStdFieldsCtlF::FormClose(TOxalCloseAction &Action)
{
    // Only a lock this window took is released; a window opened just for reading leaves the record
    // alone.
    if (LockWritten) {
        if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
            dm->Release_OneLock(SettingsLockTable, SettingsLockRecord);
        LockWritten = false;
    }
    WritePosSize_ToIni();
    Custom_Store_Views();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowDefStdFields()
{
    if (TOxalFormF *open = Find_WindowForm(TDefStdFieldsCtlF::WindowKind, 0)) {
        open->BringToFront();
        return;
    }
    auto *form = TOxalFormF::CreateMDI<TDefStdFieldsCtlF>(TDefStdFieldsCtlF::WindowKind, 0, false, false);
    if (!form)
        return;
    // Init_Tables must come first: FinishOpening filters the loaded rows and starts trapping
    // changes.
    form->Init_Tables();
    form->FinishOpening();
}
