/*
 * Shows the collection settings and lets them be changed under a lock. Vell_ShowCollSettings
 * creates the window, then calls Init_Form, which prepares queries, columns and combos, and then
 * Read_Settings, before showing it. CCAQ holds the groups and MemT the action types of the groups,
 * filtered to the current row of CCAQ, so moving in the one grid changes the other. IsInEdit,
 * Trap_changes and is_changed decide together what can be edited and whether saving is offered.
 * Pickers do not return a value: their choice arrives later in CallBack.
 */
#include "Vell_CollSettF.h"

#include "Vell_CollGrids.h"
#include "Vell_CollGroups.h"
#include "Vell_CollSettEdF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_DbIniCache.h>
#include <Vell_Fields.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_Lookups.h>
#include <Vell_PickerButtons.h>
#include <Vell_Routes.h>
#include <Vell_ToolActions.h>
#include <Oxal_WrappingToolBar.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// CallBack compares its What with this kind to tell a picked customer from a picked action type.
constexpr int CustomerPickerKind = 150;
constexpr int CustomerPickerFlags = 1 | 2 | 512;
// The top of the economic moves in the action-type tree.
const QString EconomicBranch = u"04"_s;

} // namespace

TCollSettF::TCollSettF(QWidget *parent)
    : TVell_FormF(parent)
    , IniQ(new TOxalKbmClientQuery(this))
    , RQ1(new TOxalKbmClientQuery(this))
    , CCAQ(new TOxalKbmClientQuery(this))
    , MemT(new TOxalDataSet(this))
    , Grid1(new TOxalGrid(this))
    , Grid2(new TOxalGrid(this))
    , Pages(new QTabWidget(this))
{
    IniQ->setObjectName(u"IniQ"_s);
    RQ1->setObjectName(u"RQ1"_s);
    CCAQ->setObjectName(u"CCAQ"_s);
    CCAQ->setTableName(u"T_COLL_CASEAGGR"_s);
    CCAQ->setKeyFields(u"CCA_ID"_s);
    MemT->setObjectName(u"MemT"_s);
    MemT->addFields({{u"ENTYPE_ID"_s, TOxalFieldType::Integer},
                     {u"ENTYPE_CATEG"_s, TOxalFieldType::Integer},
                     {u"PK"_s, TOxalFieldType::Integer}});
    MemT->open();
    // The filter asks for the current group each time it is evaluated and stores none. After the
    // current row of CCAQ changes, MemT therefore has to be refiltered, which Select_Categ does.
    MemT->setFilter([this](const TOxalDataSet &row) {
        return row.fieldByName(u"ENTYPE_CATEG"_s).asInteger() == CurrentGroup();
    });
    Grid1->setObjectName(u"Grid1"_s);
    Grid2->setObjectName(u"Grid2"_s);
    View1 = Vell_ReadOnlyView(Grid1, u"View1"_s, MemT);
    View2 = Vell_ReadOnlyView(Grid2, u"View2"_s, CCAQ);
    Pages->setObjectName(u"Pages"_s);
    Pages->addTab(buildGroupsPage(), u"Σύνολα Κινήσεων"_s);
    Pages->addTab(buildOtherPage(), u"Λοιπές Ρυθμίσεις"_s);
    auto *tools = new TOxalWrappingToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buildActions(tools);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(tools);
    layout->addWidget(Pages, 1);
    // Moving to another group refreshes its list of action types and the add and remove actions.
    // While m_reading is set, cursor moves are ignored here.
    CCAQ->afterScroll = [this](TOxalDataSet &) {
        if (!m_reading)
            Select_Categ();
    };
    connect(View2->table(), &QAbstractItemView::doubleClicked, this, [this] { EditGroup(); });
    connect(View2->table(), &QAbstractItemView::activated, this, [this] { EditGroup(); });
    SetClientSize(1000, 600);
}

void TCollSettF::buildActions(QWidget *bar)
{
    // The cast is unchecked, so the caller must pass a QToolBar or a class derived from it, as the
    // constructor does.
    auto *tools = static_cast<QToolBar *>(bar);
    RefreshL = Vell_AddToolAction(this, tools, u"RefreshL"_s, u"Ανανέωση απο την Βάση"_s, [this] { RefreshLExecute(); });
    EditL = Vell_AddToolAction(this, tools, u"EditL"_s, u"Έναρξη Μεταβολής"_s, [this] { EditLExecute(); });
    AddL = Vell_AddToolAction(this, tools, u"AddL"_s, u"Πρόσθεση Ενέργειας"_s, [this] { AddLExecute(); });
    RemoveL = Vell_AddToolAction(this, tools, u"RemoveL"_s, u"Αφαίρεση Επιλεγμένης Ενέργειας"_s,
                                 [this] { RemoveLExecute(); });
    SaveL = Vell_AddToolAction(this, tools, u"SaveL"_s, u"Καταγραφή Ρυθμίσεων"_s, [this] { SaveLExecute(); });
    ExitL = Vell_AddToolAction(this, tools, u"ExitL"_s, u"Κλείσιμο Παραθύρου"_s, [this] { CloseWindow(); });
    RefreshL->setShortcut(QKeySequence(Qt::Key_F5));
    EditL->setShortcut(QKeySequence(Qt::Key_F4));
    AddL->setShortcut(QKeySequence(Qt::Key_Insert));
    RemoveL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    SaveL->setShortcut(QKeySequence(Qt::Key_F12));
    ExitL->setShortcut(QKeySequence(Qt::Key_Escape));
}

QWidget *TCollSettF::buildGroupsPage()
{
    auto *page = new QWidget(this);
    DerivedLab = new QLabel(page);
    DerivedLab->setObjectName(u"DerivedLab"_s);
    DerivedLab->setVisible(false);
    auto *right = new QWidget(page);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(DerivedLab);
    rightLayout->addWidget(Grid1, 1);
    auto *split = new QSplitter(Qt::Horizontal, page);
    split->addWidget(Grid2);
    split->addWidget(right);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(split);
    return page;
}

QWidget *TCollSettF::buildOtherPage()
{
    OtherPage = new QWidget(this);
    OtherPage->setObjectName(u"OtherPage"_s);
    OfeilhOn = new QCheckBox(u"Η Αρχική Οφειλή λαμβάνεται και από το πεδίο Υποθέσεων:"_s, OtherPage);
    OfeilhOn->setObjectName(u"OfeilhOn"_s);
    OfeilhCB = new QComboBox(OtherPage);
    OfeilhCB->setObjectName(u"OfeilhCB"_s);
    NoCallOn = new QCheckBox(u"Μη όχληση Οφειλέτη έως την ημερομηνία του πεδίου:"_s, OtherPage);
    NoCallOn->setObjectName(u"NoCallOn"_s);
    NoCallCB = new QComboBox(OtherPage);
    NoCallCB->setObjectName(u"NoCallCB"_s);
    auto *fields = new QFormLayout;
    fields->addRow(OfeilhOn, OfeilhCB);
    fields->addRow(NoCallOn, NoCallCB);
    auto *creditors = new QGroupBox(u"Πελάτες των Πιστωτών"_s, OtherPage);
    auto *grid = new QGridLayout(creditors);
    buildCreditorButtons(creditors, grid);
    auto *layout = new QVBoxLayout(OtherPage);
    layout->addLayout(fields);
    layout->addWidget(creditors);
    layout->addStretch(1);
    // Both clicked and activated fire on user action only, not when code sets a check or an index,
    // so loading values into these controls does not mark the window changed.
    for (QCheckBox *box : {OfeilhOn, NoCallOn})
        connect(box, &QCheckBox::clicked, this, [this] { MarkChanged(); });
    for (QComboBox *combo : {OfeilhCB, NoCallCB})
        connect(combo, &QComboBox::activated, this, [this] { MarkChanged(); });
    return OtherPage;
}

void TCollSettF::buildCreditorButtons(QWidget *page, QGridLayout *grid)
{
    int row = 0;
    // The code is captured by value for each button, and the same code is its key in CreditorBtns.
    // CallBack uses that key to find the button that a picked customer belongs to.
    for (int code : Vell_CollCustCreditorCodes()) {
        auto *button = new TOxalBitBtn(page);
        button->setObjectName(u"CreditorB%1"_s.arg(code));
        button->setStyleSheet(u"text-align: left"_s);
        CreditorBtns.insert(code, button);
        grid->addWidget(new QLabel(Get_CollCreditor_Descr(code), page), row, 0);
        grid->addWidget(button, row, 1);
        ++row;
        connect(button, &QPushButton::clicked, this, [this, code] { pickCreditor(code); });
    }
    grid->setColumnStretch(1, 1);
}

void TCollSettF::Init_Form()
{
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({IniQ, RQ1, CCAQ});
    // IniQ is opened here with the columns of T_DBINI and is passed to Vell_DbIni_OpenSections
    // further down, so it must stay ahead of that call.
    IniQ->setSQL(u"select * from T_DBINI where INI_ID=-1"_s);
    IniQ->OxalOpen();
    IniSection = u"COLLECTIONS_SETTINGS"_s;
    ReadPosSize_FromIni();
    Set_GridIniName(u"CollSettings"_s);
    SetViewArray({View1, View2});
    SetViewNameArray({u"View1"_s, u"View2"_s});
    Init_CxGrids({Grid1, Grid2}, false);
    Create_cxView_Fields(View1, nullptr, {}, true);
    SetHidden_cxView_Fields(View1, {u"ENTYPE_CATEG"_s, u"PK"_s}, true);
    SetCaption_byFieldName(View1, {u"ENTYPE_ID"_s}, {u"Είδος Ενέργειας"_s});
    makeGroupColumns();
    Custom_ReStore_Views();
    if (TVellGlobF *globals = Vell_GlobalsForm())
        Vell_DbIni_OpenSections(*globals->DbIniT, *IniQ);
    Vell_FillUsrFieldCombo(*OfeilhCB, 10200, Vell_NotSetText(), true, false);
    Vell_FillUsrFieldCombo(*NoCallCB, 2400, Vell_NotSetText(), true, false);
    // Without the right the action stays disabled, and EditLExecute checks that state again before
    // it asks for the lock.
    EditL->setEnabled(Perm_Allowed(SettingsRight));
    setEditing(false);
}

void TCollSettF::setEditing(bool editing)
{
    // The flags are set before Select_Categ runs, because it reads IsInEdit to decide whether
    // action types can be added or removed. Trap_changes follows the same value, so MarkChanged
    // does nothing while the window is read-only. The save action needs both editing and an actual
    // change.
    IsInEdit = editing;
    Trap_changes = editing;
    OtherPage->setEnabled(editing);
    EditL->setVisible(!editing);
    SaveL->setVisible(editing && is_changed);
    Select_Categ();
}

int TCollSettF::CurrentGroup() const
{
    // 0 stands for no current group, either because CCAQ is closed or because it is empty.
    // AddLExecute, EditGroup and CallBack all stop on it.
    return CCAQ->isActive() && !CCAQ->isEmpty() ? CCAQ->fieldByName(u"CCA_ID"_s).asInteger() : 0;
}

bool TCollSettF::LocateGroup(int group)
{
    return CCAQ->isActive() && CCAQ->locate(u"CCA_ID"_s, group);
}

void TCollSettF::Select_Categ()
{
    const int group = CurrentGroup();
    MemT->setFiltered(true);
    MemT->refreshFilter();
    // The types of a derived group are not edited by hand, so its list stays fixed even in editing
    // mode and DerivedLab shows an explanation instead. The two actions are disabled as well as
    // hidden, since AddLExecute and RemoveLExecute test isEnabled.
    const bool listEditable = IsInEdit && group != 0 && !Vell_CollGroupIsDerived(group);
    for (QAction *action : {AddL, RemoveL}) {
        action->setEnabled(listEditable);
        action->setVisible(listEditable);
    }
    DerivedLab->setText(Vell_CollDerivedInfo(group));
    DerivedLab->setVisible(Vell_CollGroupIsDerived(group));
}

void TCollSettF::MarkChanged()
{
    // Changes count only while editing, so callers may call this without checking the mode
    // themselves.
    if (!Trap_changes)
        return;
    is_changed = true;
    SaveL->setVisible(true);
    Update_Caption();
}

void TCollSettF::EditLExecute()
{
    if (!EditL->isEnabled())
        return;
    // The lock is taken once and kept until FormClose, so starting to edit again does not ask for
    // it twice. Any result other than 1 leaves the window read-only and LockTaken false, so a
    // later attempt asks again.
    if (!LockTaken) {
        TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
        if (!dm || dm->Lock_OneRec(LockTable, LockRecord, u"Παράμετροι Collection"_s) != 1)
            return;
        LockTaken = true;
    }
    setEditing(true);
}

void TCollSettF::AddLExecute()
{
    const int group = CurrentGroup();
    if (!AddL->isEnabled() || group == 0)
        return;
    TGetEnTypeParams params;
    // An economic group passes the branch "04" to the picker; other groups pass an empty list.
    // LastEnType hands over the previous pick. The choice comes back through CallBack, not from
    // Run.
    const QStringList branches = Vell_CollGroupIsEconomic(group) ? QStringList{EconomicBranch} : QStringList{};
    Vell_Set_GetEnTypeParams(params, branches, 0, this, u"Επιλογή Είδους Ενέργειας"_s, LastEnType);
    Vell_Routes().Cases.Vell_ShowEnTypePicker.Run(AddL->text(), params);
}

void TCollSettF::RemoveLExecute()
{
    if (!RemoveL->isEnabled() || MemT->isEmpty())
        return;
    // This deletes the current row of MemT, which the filter keeps within the current group. The
    // group's own row in CCAQ is untouched.
    MemT->deleteRecord();
    MarkChanged();
}

void TCollSettF::EditGroup()
{
    // Derived groups are not excluded here, unlike in the add and remove actions: their row can
    // still be opened, and the editor itself decides which of its controls are enabled.
    const int group = CurrentGroup();
    if (IsInEdit && group != 0)
        Vell_ShowCollSettEd(this, group);
}

void TCollSettF::pickCreditor(int code)
{
    if (!IsInEdit)
        return;
    // CallBack is not told which button started the pick, so the creditor's code is remembered
    // here until the answer arrives.
    m_pickingCreditor = code;
    Vell_Routes().Persons.Vell_ShowCustPicker.Run(u"Ορισμός ID Πελάτου..."_s, u"Ορισμός ID Πελάτου..."_s,
                                                   CustomerPickerFlags, this);
}

void TCollSettF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_FormF::CallBack(W, What, P);
    // Both pickers leave their result in Appl_Info, so without it, or for any other kind of
    // window, there is nothing to take over.
    if (!Appl_Info || (What != TGetEnTypeF::WindowKind && What != CustomerPickerKind))
        return;
    // The picked ID is read before the picker closes. For a customer, the next element holds the
    // name shown on the button.
    const int picked = Appl_Info->Var_Arr[0].toInt();
    if (W)
        W->CloseWindow();
    if (What == CustomerPickerKind) {
        // value() gives null for a code that has no button, and an ID of 0 or less is no choice;
        // in both cases the button and the changed state stay as they were.
        if (TOxalBitBtn *button = CreditorBtns.value(m_pickingCreditor); button && picked > 0) {
            showCreditor(button, picked, Appl_Info->Var_Arr[1].toString());
            MarkChanged();
        }
        return;
    }
    // The pick is remembered even when it is not added, so the next picker receives it as well.
    LastEnType = picked;
    const int group = CurrentGroup();
    // A type is added once per group. If groupTypes gives 12 and 37, picking 37 changes nothing,
    // while picking 40 appends it and marks the window changed. The group is the one current now,
    // on arrival of the answer.
    if (picked <= 0 || group == 0 || groupTypes(group).contains(picked))
        return;
    appendType(picked, group);
    MarkChanged();
}

void TCollSettF::RefreshLExecute()
{
    // Reading again replaces unsaved changes, so the changed mark is cleared and the save action
    // hidden afterwards. Editing mode and the lock are left as they are. The explicit Select_Categ
    // refreshes the list without depending on first() to move the cursor.
    Read_Settings();
    is_changed = false;
    SaveL->setVisible(false);
    Update_Caption();
    CCAQ->first();
    Select_Categ();
}

void TCollSettF::FormClose(TOxalCloseAction &Action)
{
    // Only a window that took the lock releases it; one that stayed read-only must not touch a
    // lock that someone else may hold. Position and views are stored before the base class handles
    // the close.
    if (LockTaken)
        if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
            dm->Release_OneLock(LockTable, LockRecord);
    LockTaken = false;
    WritePosSize_ToIni();
    Custom_Store_Views();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowCollSettings()
{
    TOxalFormF *open = nullptr;
    // An open settings window is reused as it stands, without reading again. Without a data module
    // there would be nothing to bind the queries to in Init_Form, so no window is created.
    if (ShowOpenWindow(TCollSettF::WindowKind, 0, open) || !Oxal_ApplDataModule())
        return;
    auto *window = TOxalFormF::CreateMDI<TCollSettF>(TCollSettF::WindowKind, 0, true, false);
    if (!window)
        return;
    window->Init_Form();
    window->Read_Settings();
    window->SetBasCaption(u"Παράμετροι Collection"_s);
    window->Update_Caption();
    window->show();
    // The zero timer sets the focus once control is back in the event loop, after show() has
    // returned. The table is the timer's context object, so if it is destroyed first, the call is
    // dropped and the captured window pointer is not used.
    QTimer::singleShot(0, window->View2->table(), [window] { window->View2->table()->setFocus(); });
}
