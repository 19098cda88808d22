/*
 * Edits the labels and settings of the user-defined fields in a grid, one field group at a time,
 * as chosen in a tree. The rows come from the globals' cache UsrLekT into two tables: RamT, which
 * the grid edits, and VQ, which holds the same rows for writing to the server. A changed row is
 * marked in RamT's ramstatus field; saving copies the marked rows to VQ, sends them, and then
 * copies them to the cache. Trap_changes tells edits that count from the code's own loading and
 * resetting. Opening needs CustomizeByLevel, Init_Tables and FinishOpening in that order.
 */
#include "Vell_UsrDefF.h"
#include "Vell_FieldGroups.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WaitCursor.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ControlsPause.h>
#include <Vell_FieldRestrictions.h>
#include <Vell_GroupTree.h>

#include <QAction>
#include <QTableView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString usrDefStatus = u"ramstatus"_s;
const QString usrDefSaveError = u"Σφάλμα κατά την καταχώρηση των μεταβολών!"_s;
constexpr int usrDefBaseRole = Qt::UserRole;

// Display language 2 selects the English captions; any other value, or a null Appl_Info, gives the
// Greek ones.
bool usrDefEnglish()
{
    return Appl_Info && Appl_Info->Appl_DisplayLang == 2;
}

// Empty for a base that belongs to no field group.
QString usrDefGroupCaption(int base)
{
    const TVell_FieldGroup *group = Vell_FieldGroupOfBase(base);
    return group ? (usrDefEnglish() ? group->english : group->name) : QString();
}

// Copies just the values that can change here. The ID and name identify the row and stay as they
// are, and the status mark belongs to RamT alone.
void usrDefCopyValues(const TOxalDataSet &from, TOxalDataSet &to)
{
    for (const QString &name : {u"UL_DESCR"_s, u"UL_EDESCR"_s, u"UL_USED"_s, u"UL_RESTRICTED"_s})
        to.fieldByName(name).setValue(from.fieldByName(name).value());
}

} // namespace

TUsrDefF::TUsrDefF(QWidget *parent)
    : TVell_FormF(parent)
    , RamT(new TOxalDataSet(this))
    , VQ(new TOxalKbmClientQuery(this))
{
    buildWidgets();
    defineRamT();
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({VQ});
    IniSection = u"USER_DEF_FIELDS"_s;
    can_be_maxed = true;
}

TUsrDefF::~TUsrDefF() = default;

void TUsrDefF::buildWidgets()
{
    KataxL = new QAction(this);
    KataxL->setObjectName(u"KataxL"_s);
    KataxL->setShortcut(QKeySequence(Qt::Key_F12));
    // Limits F12 and Escape to the window that holds the focus, so that other open windows do not
    // react to them.
    KataxL->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(KataxL);
    connect(KataxL, &QAction::triggered, this, &TUsrDefF::KataxLExecute);
    DoExitL = new QAction(this);
    DoExitL->setObjectName(u"DoExitL"_s);
    DoExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    DoExitL->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(DoExitL);
    connect(DoExitL, &QAction::triggered, this, [this] { CloseWindow(); });

    DoItB = new QToolButton(this);
    DoItB->setObjectName(u"DoItB"_s);
    DoItB->setDefaultAction(KataxL);
    Tr1 = new QTreeWidget(this);
    Tr1->setObjectName(u"Tr1"_s);
    Tr1->setColumnCount(2);
    Vell_StyleGroupTree(*Tr1);
    Tr1->hideColumn(1);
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

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(DoItB);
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
    layout->addLayout(body, 1);
    resize(900, 560);
}

void TUsrDefF::defineRamT()
{
    using T = TOxalFieldType;
    RamT->addFields({{u"UL_ID"_s, T::Integer, 0, true},
                     {u"UL_NAME"_s, T::WideString, 20},
                     {u"UL_USED"_s, T::String, 1},
                     {u"UL_DESCR"_s, T::WideString, 25},
                     {u"UL_RESTRICTED"_s, T::Integer},
                     {u"UL_EDESCR"_s, T::WideString, 25},
                     {usrDefStatus, T::Integer}});
    RamT->addIndex(u"UL_ID_IDX"_s, u"UL_ID"_s, TOxalIndexOption::Unique);
    RamT->open();
    RamT->setIndexName(u"UL_ID_IDX"_s);
    // Shows the rows of the chosen group only: base 1000 lets through IDs 1001 to 1998. The base
    // is read at each test, so a change of m_groupBase needs refreshFilter, as in applyGroup.
    RamT->setFilter([this](const TOxalDataSet &rows) {
        const int id = rows.fieldByName(u"UL_ID"_s).asInteger();
        return id >= m_groupBase + 1 && id < m_groupBase + 999;
    });
    // While Trap_changes is off, a post goes through without filling in the description or marking
    // the row as changed.
    RamT->beforePost = [this](TOxalDataSet &) { return !Trap_changes || RamTBeforePost(); };
    RamT->onFieldChange = [this](TOxalField &) {
        if (Trap_changes && RamT->state() == TOxalDataSetState::Edit)
            View1EditChanged();
    };
}

void TUsrDefF::CustomizeByLevel()
{
    // The query serves to open VQ with the table's fields; the rows to edit are appended from the
    // cache in Init_Tables. Table name and key field are set for the later write.
    VQ->setSQL(u"select * from T_USRLEKT where UL_ID=-1 order by UL_ID"_s);
    VQ->setTableName(u"T_USRLEKT"_s);
    VQ->setKeyFields(u"UL_ID"_s);
    TheGridIniName = Appl_Info ? Appl_Info->FilesInfo->Private_Path + u"UsrDefGrid_Restr.ini"_s : QString();
}

void TUsrDefF::Init_Language()
{
    TVell_FormF::Init_Language();
    const bool english = usrDefEnglish();
    KataxL->setText(english ? u"Update DataBase"_s : u"Ενημέρωση Βάσης"_s);
    KataxL->setToolTip(KataxL->text());
    DoExitL->setText(english ? u"Exit"_s : u"Έξοδος"_s);
    SetBasCaption(english ? u"User Defined Fields"_s : u"Οριζόμενα Πεδία"_s);
    buildTree();
}

void TUsrDefF::buildTree()
{
    // Clearing and refilling the tree would otherwise report current-item changes while items are
    // being deleted.
    const QSignalBlocker quiet(Tr1);
    Tr1->clear();
    // The old item is deleted by clear(), so the pointer must not outlive it; applyGroup does
    // nothing until a new node is chosen.
    lastNode = nullptr;
    const auto node = [this](QTreeWidgetItem *parent, const QString &caption, int base) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tr1);
        item->setText(0, caption);
        item->setText(1, QString::number(base));
        item->setData(0, usrDefBaseRole, base);
        return item;
    };
    const bool english = usrDefEnglish();
    node(nullptr, usrDefGroupCaption(10000), 10000);
    QTreeWidgetItem *persons = node(nullptr, english ? u"Persons"_s : u"Συναλλασσόμενοι"_s, 0);
    for (int base : {1000, 2000, 3000, 4000, 6000, 5000, 7000})
        node(persons, usrDefGroupCaption(base), base);
    // The heading takes its caption from group 20000 but carries base 0, which
    // Tr1FocusedNodeChanged takes as "no group". The rows above 20000 are thus not reachable in
    // the grid; Update_Hidden_CaseMovesAll maintains some of them.
    QTreeWidgetItem *actions = node(nullptr, usrDefGroupCaption(20000), 0);
    for (int base : {21000, 22000, 23000})
        node(actions, usrDefGroupCaption(base), base);
    node(nullptr, usrDefGroupCaption(11000), 11000);
}

void TUsrDefF::Init_Tables()
{
    TVellGlobF *globals = Vell_GlobalsForm();
    const TVell_ControlsPause pause(*RamT);
    // Loading posts every row, and with trapping on each would be marked as changed. The guard
    // puts the former value back on every way out.
    const bool trapping = std::exchange(Trap_changes, false);
    const auto restore = qScopeGuard([this, trapping] { Trap_changes = trapping; });
    VQ->close();
    VQ->OxalOpen();
    RamT->emptyTable();
    if (globals && globals->UsrLekT->isActive()) {
        TOxalDataSet &cache = *globals->UsrLekT;
        for (cache.first(); !cache.eof(); cache.next()) {
            RamT->append();
            // VQ gets the same rows as RamT, because copyChangedRows later locates each changed
            // row there by UL_ID and fails if it is absent.
            VQ->append();
            for (const QString &name :
                 {u"UL_ID"_s, u"UL_NAME"_s, u"UL_RESTRICTED"_s, u"UL_USED"_s, u"UL_DESCR"_s, u"UL_EDESCR"_s}) {
                RamT->fieldByName(name).setValue(cache.fieldByName(name).value());
                VQ->fieldByName(name).setValue(cache.fieldByName(name).value());
            }
            RamT->fieldByName(usrDefStatus).setInteger(RamStored);
            RamT->post();
            VQ->post();
        }
    }
    // The appended rows already exist on the server, so their log entries are dropped; only later
    // edits are left to be sent.
    VQ->clearChangeLog();
    const QStringList unwanted = {usrDefStatus};
    View1->setDataSet(RamT);
    Create_cxView_Fields(View1, &unwanted, {}, true);
    SetViewArray({View1});
    SetViewNameArray({u"View1"_s});
    Custom_ReStore_Views();
    Allow_Change = Perm_QueryAllowed(DefineRight);
    View1->setEditing(Allow_Change);
    View1->setCellSelection(Allow_Change);
    View1->setAppending(false);
    View1->setInserting(false);
    View1->setDeleting(false);
    // The ID and name are fixed per field, so these columns stay closed even for a user who may
    // edit the rest.
    for (const QString &fixed : {u"UL_ID"_s, u"UL_NAME"_s}) {
        if (TOxalGridColumn *column = View1->columnByFieldName(fixed))
            column->editing = false;
    }
}

void TUsrDefF::Tr1FocusedNodeChanged(QTreeWidgetItem *node)
{
    // A heading has base 0 and leaves the group shown before in place.
    if (!node || node->data(0, usrDefBaseRole).toInt() == 0)
        return;
    lastNode = node;
    applyGroup();
}

void TUsrDefF::applyGroup()
{
    if (!lastNode)
        return;
    m_groupBase = lastNode->data(0, usrDefBaseRole).toInt();
    RamT->setFiltered(true);
    RamT->refreshFilter();
    BandL->setText(Vell_GroupBandText(*lastNode));
}

// Asks for the lock on the labels table at the first edit rather than on opening, so that merely
// looking does not block others. Once taken, it is kept across saves until FormClose. Without the
// right to change, the answer is false and no lock is tried.
bool TUsrDefF::View1Editing()
{
    if (LockWritten || !Allow_Change)
        return Allow_Change;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm || dm->Lock_OneLogicTable(LabelsTable) != 1)
        return false;
    LockWritten = true;
    return true;
}

void TUsrDefF::View1EditChanged()
{
    showChanged(true);
}

bool TUsrDefF::RamTBeforePost()
{
    TOxalField &descr = RamT->fieldByName(u"UL_DESCR"_s);
    // An empty or single-space description falls back to the field's name, so no label is left
    // blank.
    if (descr.asString() <= u" "_s)
        descr.setValue(RamT->fieldByName(u"UL_NAME"_s).value());
    RamT->fieldByName(usrDefStatus).setInteger(RamChanged);
    showChanged(true);
    return true;
}

void TUsrDefF::showChanged(bool changed)
{
    // The caption is refreshed only when the state turns, but the save action is set on each call,
    // so that the first call with false hides it even if is_changed was already false.
    if (is_changed != changed) {
        is_changed = changed;
        Update_Caption();
    }
    KataxL->setVisible(changed);
}

// Derives the rows 20201-20299 and 20401-20499 from their counterparts under 21000, 22000 and
// 23000. If 21205 and 22205 are in use as "Fee" and 23205 is not in use, 20205 becomes "Fee" with
// "+". If 22205 were "Cost", the labels would conflict and it would become "Numeric 5", still with
// "+"; with none in use it is "Numeric 5" with "-". RamT must be unfiltered, as the rows belong to
// different groups.
void TUsrDefF::Update_Hidden_CaseMovesAll()
{
    const auto rowOf = [this](int id) { return RamT->locate(u"UL_ID"_s, id); };
    const auto text = [this](const QString &name) { return RamT->fieldByName(name).asString(); };
    for (int type : {200, 400}) {
        for (int n = 1; n <= 99; ++n) {
            QString label;
            bool used = false;
            for (int kind : {21000, 22000, 23000}) {
                if (!rowOf(kind + type + n) || text(u"UL_USED"_s) != u"+")
                    continue;
                used = true;
                const QString own = text(u"UL_DESCR"_s);
                if (label.isEmpty())
                    label = own;
                else if (own != label)
                    label = u"*"_s;
            }
            if (!used || label == u"*")
                label = u"Numeric "_s + QString::number(n);
            const QString flag = used ? u"+"_s : u"-"_s;
            // Rows already right are left alone, because posting one would mark it as changed and
            // send it to the server.
            if (!rowOf(20000 + type + n) || (text(u"UL_DESCR"_s) == label && text(u"UL_USED"_s) == flag))
                continue;
            RamT->edit();
            RamT->fieldByName(u"UL_DESCR"_s).setString(label);
            RamT->fieldByName(u"UL_USED"_s).setString(flag);
            RamT->post();
        }
    }
}

void TUsrDefF::copyChangedRows(TOxalDataSet &target)
{
    // Walks RamT from first to last, so the group filter must be off, or changes in the other
    // groups would be passed over. A marked row that cannot be found, edited or posted in the
    // target ends the copy with an exception, which writeChanges turns into false.
    for (RamT->first(); !RamT->eof(); RamT->next()) {
        if (RamT->fieldByName(usrDefStatus).asInteger() == RamStored)
            continue;
        if (!target.locate(u"UL_ID"_s, RamT->fieldByName(u"UL_ID"_s).value()) || !target.edit())
            throw TOxalDataSetError(target.lastError());
        usrDefCopyValues(*RamT, target);
        if (!target.post())
            throw TOxalDataSetError(target.lastError());
    }
}

// The changed rows into the write query and one request; then into the
// cache, and every row counts as stored again. False when either failed.
bool TUsrDefF::writeChanges()
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    TVellGlobF *globals = Vell_GlobalsForm();
    if (!dm || !globals)
        return false;
    try {
        copyChangedRows(*VQ);
        // Must be off before the rows are reset to RamStored below, or RamTBeforePost would mark
        // each one as changed again. KataxLExecute turns it back on whether or not the save
        // succeeds.
        Trap_changes = false;
        if (!dm->SmartResolve({VQ}))
            return false;
        // The cache follows only after the server has accepted the rows, so a refused write does
        // not leave unsaved labels in it.
        copyChangedRows(*globals->UsrLekT);
    } catch (const EOxalServerError &) {
        return false;
    } catch (const TOxalDataSetError &) {
        return false;
    }
    for (RamT->first(); !RamT->eof(); RamT->next()) {
        RamT->edit();
        RamT->fieldByName(usrDefStatus).setInteger(RamStored);
        RamT->post();
    }
    return true;
}

void TUsrDefF::KataxLExecute()
{
    // A row still being edited has not passed RamTBeforePost; posting it first gives it its mark,
    // without which it would be left out of the save.
    if (RamT->state() != TOxalDataSetState::Browse)
        RamT->post();
    bool saved = false;
    {
        const TVell_ControlsPause pause(*RamT);
        // Lifted so that the derived rows and the changes of all groups can be reached; applyGroup
        // sets the filter again after the save.
        RamT->setFiltered(false);
        Update_Hidden_CaseMovesAll();
        const TOxalWaitCursor cursor;
        saved = writeChanges();
        Trap_changes = true;
    }
    // A failed save keeps the window changed, so that closing asks and the
    // next save writes the rows still marked.
    showChanged(!saved);
    applyGroup();
    if (!saved) {
        OxalMessageDlg(usrDefSaveError, mkWarning, {OxalCap_Ok}, 1);
        return;
    }
    // Reached only after a successful save, when the cache already holds the new values.
    if (TVellGlobF *globals = Vell_GlobalsForm())
        Vell_Apply_UsrLektRestrictions(*globals, globals->CurrUserRights.Role_Restriction_ForUsrDefFields,
                                       globals->CurrUserRights.User_Restriction_ForUsrDefFields);
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Publish_NeedUpdMsg_ATable(LabelsTable);
}

void TUsrDefF::FormClose(TOxalCloseAction &Action)
{
    Custom_Store_Views();
    WritePosSize_ToIni();
    // The lock exists only if an edit was begun, so a window used just for viewing has nothing to
    // release.
    if (LockWritten) {
        if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
            dm->Release_OneLogicTable(LabelsTable);
        LockWritten = false;
    }
    TVell_FormF::FormClose(Action);
}

void TUsrDefF::DoAcceptMsg(int wParam, int lParam, bool &handled)
{
    // The base class handles the message first; a message of this window's own kind then counts as
    // handled whatever the base decided.
    TVell_FormF::DoAcceptMsg(wParam, lParam, handled);
    if (wParam == WindowKind)
        handled = true;
}

void Vell_ShowUsrDefine()
{
    // One window serves the whole table, hence the fixed ID 0; a second call brings the open one
    // forward with its unsaved edits intact.
    if (TOxalFormF *open = Find_WindowForm(TUsrDefF::WindowKind, 0)) {
        open->BringToFront();
        return;
    }
    auto *form = TOxalFormF::CreateMDI<TUsrDefF>(TUsrDefF::WindowKind, 0, false, false);
    if (!form)
        return;
    form->CustomizeByLevel();
    form->Init_Tables();
    form->FinishOpening();
}

void TUsrDefF::FinishOpening()
{
    LockWritten = false;
    ReadPosSize_FromIni();
    Tr1->expandAll();
    QTreeWidgetItem *top = Tr1->topLevelItem(0);
    {
        // The signal is held back and the handler called directly below, so the first group is
        // applied exactly once, even if the top node was already current.
        const QSignalBlocker quiet(Tr1);
        Tr1->setCurrentItem(top);
    }
    Tr1FocusedNodeChanged(top);
    AcceptMessages = true;
    showChanged(false);
    // Trapping starts only once the rows are loaded and the window is marked unchanged, so that
    // opening does not itself count as an edit.
    Trap_changes = true;
    show();
    BringToFront();
}
