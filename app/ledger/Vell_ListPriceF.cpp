/*
 * Shows the prices of one price list or of one activity type and lets a user with the update right
 * change them under a lock. Prepare restores the last choice and reads the rights. Choosing a list
 * or type, or rereading, runs Get_Data, which opens ListQ and rebuilds the columns if the display
 * kind has changed. EditLExecute takes the lock, posted rows mark the window changed, and
 * StoreLExecute sends them to the database. FormClose saves the choice, releases the lock and,
 * after a successful store, notifies the other clients and reloads the price lists.
 */
#include "Vell_ListPriceF.h"

#include "Vell_SelectPriceListF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WaitCursor.h>
#include <Oxal_WindLib.h>
#include <Oxal_cxColumnLook.h>
#include <VellGlobals.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_PickerButtons.h>
#include <Vell_Routes.h>
#include <Vell_ToolActions.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString priceCaption = u"Διαχείριση Τιμοκαταλόγων"_s;
const QString priceCancel = u"Ά&κυρο"_s;
const QString priceRereadQuestion =
    u"Έχετε προβεί σε αλλαγές στην Βάση οι οποίες παραμένουν ακαταχώρητες!<br>Ζητήσατε την επαναανάγνωση από την "
    u"βάση. <br>Αν συνεχίσετε, οι αλλαγές θα χαθούν..."_s;
const QString priceShowPickerCaption = u"Επιλογή Τιμοκ/γου γιά Εμφάνιση/Επεξεργασία"_s;
const QString priceValueField = u"PRILIDET_VALUE"_s;
// These columns are left out for both display kinds; buildColumns adds the ones that only one kind
// leaves out.
const QStringList priceNeverShown = {u"PRILIDET_WHEN_INS"_s, u"PRILIDET_USER_INS"_s, u"PRILIDET_KIND"_s,
                                     u"PRILIDET_ID"_s};
const QList<std::pair<QString, QString>> priceKeyCaptions = {{u"PRILIDET_ENTYPE"_s, u"Κωδ.Ενέργειας"_s},
                                                             {u"PRILIDET_PRICELIST"_s, u"Κωδ.Τιμοκ/γου"_s}};
constexpr int pricePickerOffset = 20;

// The number the settings keep for a display kind; anything else is by list.
int priceKindOf(int value)
{
    return value == TVell_ListPriceF::ByType ? TVell_ListPriceF::ByType : TVell_ListPriceF::ByList;
}

} // namespace

// A selected row in the active window is drawn inverted: white on black if priced, white on gray
// if not. In an inactive window it keeps its ink on light gray. An invalid background means that
// the cell keeps its own.
TVell_PriceRowLook Vell_PriceRowLook(bool priced, bool selected, bool windowActive)
{
    const QColor ink = priced ? QColor(Qt::black) : QColor(Qt::gray);
    if (!selected)
        return {ink, QColor()};
    if (!windowActive)
        return {ink, QColor(226, 226, 226)};
    return {Qt::white, ink};
}

TVell_ListPriceF::TVell_ListPriceF(QWidget *parent)
    : TVell_FormF(parent)
    , KindCB(new QComboBox(this))
    , ChoiceB(new TOxalBitBtn(this))
    , Tools(new TOxalWrappingToolBar(this))
    , Grid(new TOxalGrid(this))
    , View1(new TOxalGridDBTableView)
    , ListQ(new TOxalKbmClientQuery(this))
    , ExecQ(new TOxalKbmClientQuery(this))
{
    IniSection = u"PRICELISTS"_s;
    can_be_maxed = true;
    if (TOxal_ClientKbm_DM *dm = dataModule()) {
        // ListQ is assigned with origins because StoreLExecute writes its changes back, although
        // its select joins three tables.
        dm->Assign_Queries_WOrigin({ListQ});
        dm->Assign_Queries({ExecQ});
    }
    ListQ->setTableName(u"T_PRICELISTS_DET"_s);
    ListQ->setKeyFields(u"PRILIDET_ID"_s);
    SetBasCaption(priceCaption);
    buildTools();
    KindCB->setObjectName(u"KindCB"_s);
    KindCB->addItem(u"Τιμοκατάλογος:"_s, int(ByList));
    KindCB->addItem(u"Είδος Ενέργειας:"_s, int(ByType));
    ChoiceB->setObjectName(u"ChoiceB"_s);
    ChoiceB->setMinimumWidth(360);
    Grid->setObjectName(u"Grid"_s);
    View1->setObjectName(u"View1"_s);
    Grid->addView(View1);
    View1->setDataSet(ListQ);
    // The grid starts read-only. applyEditing later opens editing for the price column, while
    // adding and deleting rows stay off.
    View1->setEditing(false);
    View1->setAppending(false);
    View1->setInserting(false);
    View1->setDeleting(false);
    ToExportGrid = Grid;
    auto *choice = new QHBoxLayout;
    choice->addWidget(KindCB);
    choice->addWidget(ChoiceB, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Tools);
    layout->addLayout(choice);
    layout->addWidget(Grid, 1);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // ApplyDispKind can set the box without starting this handler again.
    connect(KindCB, &QComboBox::activated, this, [this] {
        ApplyDispKind(KindCB->currentData().toInt());
        ShowChoiceOnButton();
    });
    connect(ChoiceB, &QPushButton::clicked, this, [this] { Oxal_GuardedRun(ChoiceB->text(), [this] { ChoiceBClick(); }); });
    // The stamp must be in the row before it is posted, so that it belongs to the same change as
    // the price.
    ListQ->beforePost = [this](TOxalDataSet &) {
        stampEditedRow();
        return true;
    };
    // A post outside edit mode does not mark the window changed.
    ListQ->afterPost = [this](TOxalDataSet &) {
        if (IsInEdit)
            markChanged(true);
    };
    resize(900, 560);
}

TVell_ListPriceF::~TVell_ListPriceF() = default;

TOxal_ClientKbm_DM *TVell_ListPriceF::dataModule() const
{
    return Oxal_ApplDataModule();
}

QAction *TVell_ListPriceF::addTool(const QString &name, const QString &caption, void (TVell_ListPriceF::*step)())
{
    // A null step gives an empty handler; buildTools passes one for the actions it connects itself
    // further down.
    return Vell_AddToolAction(this, Tools, name, caption, step ? std::function<void()>([this, step] { (this->*step)(); })
                                                              : std::function<void()>());
}

void TVell_ListPriceF::buildTools()
{
    using F = TVell_ListPriceF;
    Tools->setObjectName(u"Tools"_s);
    Tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ReadL = addTool(u"ReadL"_s, u"Ανάγνωση Δεδομένων"_s, &F::ReadLExecute);
    ReadL->setShortcut(QKeySequence(Qt::Key_F5));
    DeleteListL = addTool(u"DeleteListL"_s, u"Διαγραφή Τιμοκαταλόγου"_s, &F::DeleteListLExecute);
    NewListL = addTool(u"NewListL"_s, u"Δημιουργία Νέου Τιμοκαταλόγου"_s, &F::NewListLExecute);
    RenameListL = addTool(u"RenameListL"_s, u"Μεταβολή Ονόματος Τιμοκαταλόγου"_s, &F::RenameListLExecute);
    CopyPricesL = addTool(u"CopyPricesL"_s, u"Αντιγραφή των τιμών από Άλλο Τιμοκατάλογο"_s, &F::CopyPricesLExecute);
    EditL = addTool(u"EditL"_s, u"Μεταβολή"_s, &F::EditLExecute);
    StoreL = addTool(u"StoreL"_s, u"Καταχώρηση στην Βάση"_s, &F::StoreLExecute);
    StoreL->setShortcut(QKeySequence(Qt::Key_F12));
    // The button appears only when markChanged reports unsaved changes.
    StoreL->setVisible(false);
    FlatL = addTool(u"FlatL"_s, u"Κατάργηση Ομαδοποιήσεων"_s, nullptr);
    // The Greek layout's key on J is Ξ.
    FlatL->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_J), QKeySequence(Qt::ALT | Qt::Key(0x039E))});
    ExpandL = addTool(u"ExpandL"_s, u"Ανάπτυξη Όλων"_s, nullptr);
    ExpandL->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Plus));
    CollapseL = addTool(u"CollapseL"_s, u"Σύμπτυξη Όλων"_s, nullptr);
    CollapseL->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Minus));
    Tools->addAction(DoExportViewL);
    ExitL = addTool(u"ExitL"_s, u"Έξοδος"_s, nullptr);
    ExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(FlatL, &QAction::triggered, this, [this] { Oxal_MakeView_Flat(View1); });
    connect(ExpandL, &QAction::triggered, View1, &TOxalGridTableView::fullExpand);
    connect(CollapseL, &QAction::triggered, View1, &TOxalGridTableView::fullCollapse);
    connect(ExitL, &QAction::triggered, this, [this] { CloseWindow(); });
}

// Runs before the window is shown. It reads no prices: the grid stays empty until the user picks a
// list or type or asks for a reread.
void TVell_ListPriceF::Prepare()
{
    ReadPosSize_FromIni();
    m_priceList = IniReadInteger(u"APRICELIST"_s, 0);
    m_enType = IniReadInteger(u"AENTYPE"_s, 0);
    // The list and type numbers are read first because ApplyDispKind sets the list actions by
    // m_priceList.
    ApplyDispKind(priceKindOf(IniReadInteger(u"DISPKIND"_s, ByList)));
    ShowChoiceOnButton();
    Perm_GetRights(LogicTable, Can_Query, Can_Insert, Can_Update, Can_Delete);
    EditL->setEnabled(Can_Update);
    // ApplyDispKind has already made this call, but before the rights were read, so the actions
    // are set again.
    updateListActions();
}

// Deleting, copying and renaming need a chosen list, that is, display by list and a number above
// 0; creating a list needs only the display. This must run again after a change of kind, list,
// rights or edit mode.
void TVell_ListPriceF::updateListActions()
{
    const bool listShown = m_dispKind == ByList && m_priceList > 0;
    DeleteListL->setEnabled(listShown && Can_Delete);
    // Edit mode opens copying even to a user without the delete right, which is why enterEditMode
    // refreshes the actions.
    CopyPricesL->setEnabled(listShown && (Can_Delete || IsInEdit));
    RenameListL->setEnabled(listShown && Can_Update);
    NewListL->setEnabled(m_dispKind == ByList && Can_Insert);
}

void TVell_ListPriceF::ApplyDispKind(int kind)
{
    // The layout belongs to the kind being left, so it is stored before m_dispKind and the grid's
    // ini name change. A kind of 0 means that none has been applied yet.
    if (m_dispKind != 0 && ListQ->isActive()) {
        Custom_Store_Views();
        ListQ->close();
    }
    m_dispKind = priceKindOf(kind);
    KindCB->setCurrentIndex(KindCB->findData(m_dispKind));
    // The kind's number is part of the name, so each kind keeps its own column layout.
    Set_GridIniName(u"PriceLists_%1"_s.arg(m_dispKind));
    SetViewArray({View1});
    SetViewNameArray({u"View1"_s});
    // The columns cannot be built while the query is closed, so the work is left to the next
    // Get_Data.
    m_rebuildColumns = true;
    updateListActions();
}

void TVell_ListPriceF::ShowChoiceOnButton()
{
    if (m_dispKind == ByList)
        Vell_BtnShowPriceList(ChoiceB, m_priceList, true);
    else
        Vell_BtnShowEnTypeFull(ChoiceB, m_enType, true);
}

// Both kinds share one select and differ only in the last condition. With list 7 shown it ends in
// "and (PRILIDET_PRICELIST=7)".
QString TVell_ListPriceF::DataSQL() const
{
    const QString condition = m_dispKind == ByList ? u"and (PRILIDET_PRICELIST=%1)"_s.arg(m_priceList)
                                                   : u"and (PRILIDET_ENTYPE=%1)"_s.arg(m_enType);
    // HAS_PRLIST is 2 or 0, one bit of ET_NEWATTR. LEV2CATEG keeps five characters of the code and
    // adds seven zeros: 123456789012 becomes 123450000000. ENTYPEFULLDESCR repeats the type's
    // number so that a second column can show it as a description.
    return u"select PRILIDET_ENTYPE ID, bin_and(ET_NEWATTR,2) HAS_PRLIST, "
           u"cast(substring(ET_KODID from 1 for 5) || '0000000' as varchar(12)) LEV2CATEG, "
           u"PRILIDET_ENTYPE ENTYPEFULLDESCR, T_PRICELISTS_DET.* "
           u"from T_PRICELISTS join T_PRICELISTS_DET on PRILIDET_PRICELIST=PRILI_ID "
           u"join T_ENTYPES on ET_ID=PRILIDET_ENTYPE "
           u"where PRILI_ID>0 "_s
        + condition;
}

void TVell_ListPriceF::Get_Data()
{
    const QString sql = DataSQL();
    if (Appl_Info)
        Appl_Info->SQLDInfo->Add_SQL(sql);
    ListQ->close();
    ListQ->setSQL(sql);
    {
        // The block ends the wait cursor as soon as the query is open.
        TOxalWaitCursor waiting;
        ListQ->OxalOpen();
    }
    ListQ->SetAllFieldsAsNoRequired();
    // A plain reread keeps the present columns; only a change of display kind makes them anew.
    if (m_rebuildColumns) {
        buildColumns();
        m_rebuildColumns = false;
    }
    // The editing flags sit on the columns, so they are set again after a possible rebuild. A
    // reread during editing leaves the price open for change.
    applyEditing();
    markChanged(false);
}

void TVell_ListPriceF::buildColumns()
{
    QStringList unwanted = priceNeverShown;
    // By list, the list number is the same in every row; by type, the type's ID, description and
    // category are. Such columns would tell the user nothing.
    if (m_dispKind == ByList)
        unwanted << u"PRILIDET_PRICELIST"_s;
    else
        unwanted << u"ENTYPEFULLDESCR"_s << u"LEV2CATEG"_s << u"ID"_s;
    const QString counted = m_dispKind == ByList ? u"PRILIDET_ENTYPE"_s : u"PRILIDET_PRICELIST"_s;
    Create_cxView_Fields(View1, &unwanted, {counted}, true);
    // The column is hidden and not left out, because drawRowsByPrice reads its value.
    SetHidden_cxView_Fields(View1, {u"HAS_PRLIST"_s}, true);
    // A field without a column is skipped. By type this is the case for both fields looked up
    // below, since they are among the unwanted ones.
    const auto lookUp = [this](const QString &field, const QString &editor, const QString &caption) {
        if (TOxalGridColumn *column = View1->columnByFieldName(field)) {
            Oxal_cxUseItem(*column, editor);
            Init_AcxViewCol_ApplLevel(column);
            column->caption = caption;
            // The cells hold a number or a code but show a text, so sorting goes by what the user
            // sees.
            column->sortByDisplayText = true;
            column->headerAlignment = column->footerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
    };
    lookUp(u"ENTYPEFULLDESCR"_s, u"EnTypeFullDescrEd"_s, u"Πλήρης Περιγραφή"_s);
    lookUp(u"LEV2CATEG"_s, u"TreeKod2ndLevelEd"_s, u"Κατηγορία"_s);
    // The field dictionary names neither key of a price row.
    for (const auto &[field, caption] : priceKeyCaptions)
        if (TOxalGridColumn *column = View1->columnByFieldName(field))
            column->caption = caption;
    // A stored layout can only be applied to columns that exist, so it follows their creation.
    Custom_ReStore_Views();
    drawRowsByPrice();
    View1->columnsChanged();
}

void TVell_ListPriceF::drawRowsByPrice()
{
    TOxalGridColumn *priced = View1->columnByFieldName(u"HAS_PRLIST"_s);
    // Without the HAS_PRLIST column no handler is set and rows keep their usual colours. The
    // handlers hold a pointer to that column, so buildColumns must attach new ones whenever it
    // makes the columns anew.
    for (int i = 0; priced && i < View1->columnCount(); ++i)
        View1->column(i)->onCustomDrawCell = [this, priced](const TOxalGridColumn &, TOxalGridCellDraw &cell) {
            // The column's index is looked up at drawing time and not captured, so it stays right
            // if the order changes.
            const bool hasPrices = View1->value(cell.row, View1->indexOfColumn(priced)).toInt() != 0;
            const TVell_PriceRowLook look = Vell_PriceRowLook(hasPrices, cell.selected, isActiveWindow());
            cell.textColor = look.text;
            if (look.background.isValid())
                cell.background = look.background;
            return false;
        };
}

// While editing only the price may change.
void TVell_ListPriceF::applyEditing()
{
    View1->setEditing(IsInEdit);
    for (int i = 0; i < View1->columnCount(); ++i)
        View1->column(i)->editing = View1->column(i)->fieldName == priceValueField;
}

void TVell_ListPriceF::markChanged(bool changed)
{
    // The caption is refreshed only when the state flips, so posting a second changed row does not
    // touch it.
    if (is_changed != changed) {
        is_changed = changed;
        Update_Caption();
    }
    StoreL->setVisible(changed);
}

void TVell_ListPriceF::stampEditedRow()
{
    if (!IsInEdit)
        return;
    ListQ->fieldByName(u"PRILIDET_WHEN_LUPD"_s).setValue(Oxal_ToQDateTime(MagicDate));
    // Without User_Info the row is stamped with user 0.
    ListQ->fieldByName(u"PRILIDET_USER_UPD"_s).setInteger(User_Info ? User_Info->User_id : 0);
}

// Once the lock is held, further calls succeed without asking the server again. LockWritten is set
// only after the answer 1, so FormClose releases only a lock that this window took.
bool TVell_ListPriceF::TakeLock()
{
    if (LockWritten)
        return true;
    TOxal_ClientKbm_DM *dm = dataModule();
    if (!dm || dm->Lock_OneLogicTable(LogicTable) != 1)
        return false;
    LockWritten = true;
    return true;
}

void TVell_ListPriceF::ReadLExecute()
{
    // Answer 2 is the second button, the one that gives up the changes; any other answer keeps
    // them and skips the reread.
    if (is_changed && OxalMessageDlg(priceRereadQuestion, mkWarning,
                                     {priceCancel, u"Ναι, Θέλω την ακύρωση των αλλαγών!"_s}, 1) != 2)
        return;
    Get_Data();
}

// Changes only the choice, the button and the actions; the caller must run Get_Data to bring the
// rows of the new list.
void TVell_ListPriceF::ShowList(int id)
{
    m_priceList = id;
    ShowChoiceOnButton();
    updateListActions();
}

void TVell_ListPriceF::ChoiceBClick()
{
    // The type picker answers later through CallBack, so nothing is read here, whereas the price
    // list picker returns its result at once.
    if (m_dispKind == ByType) {
        TGetEnTypeParams params;
        Vell_Set_GetEnTypeParams(params, {}, 0, this, QString(), 0);
        Vell_Routes().Cases.Vell_ShowEnTypePicker.Run(ChoiceB->text(), params);
        return;
    }
    const int chosen = Vell_PickPriceList(ChoiceB->mapToGlobal(QPoint(pricePickerOffset, pricePickerOffset)), 0,
                                          priceShowPickerCaption);
    // A negative result keeps the present list. Zero is accepted, and updateListActions then
    // disables the actions that need a chosen list.
    if (chosen < 0)
        return;
    ShowList(chosen);
    Get_Data();
}

void TVell_ListPriceF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_FormF::CallBack(W, What, P);
    // The user may have switched to display by list while the type picker was open; its answer is
    // then ignored. The chosen type arrives in Var_Arr[0].
    if (What != TGetEnTypeF::WindowKind || m_dispKind != ByType || !Appl_Info)
        return;
    m_enType = Appl_Info->Var_Arr[0].toInt();
    ShowChoiceOnButton();
    if (W)
        W->CloseWindow();
    Get_Data();
}

void TVell_ListPriceF::enterEditMode()
{
    // This comes first because applyEditing and updateListActions both read it.
    IsInEdit = true;
    EditL->setEnabled(false);
    applyEditing();
    updateListActions();
}

void TVell_ListPriceF::EditLExecute()
{
    // The lock is tried last, so it is not taken when editing is disabled or already on.
    if (!EditL->isEnabled() || IsInEdit || !TakeLock())
        return;
    enterEditMode();
}

void TVell_ListPriceF::StoreLExecute()
{
    TOxal_ClientKbm_DM *dm = dataModule();
    if (!dm || !ListQ->isActive())
        return;
    // A row still being edited must be posted first, or its price would be missing from the
    // resolve. If the post fails, nothing is sent.
    if (ListQ->state() == TOxalDataSetState::Edit && !ListQ->post())
        return;
    // The select joins several tables; the prefix ties the PRILIDET_ fields to the one table that
    // is written.
    ListQ->SetOrigins_ByPrefix(u"T_PRICELISTS_DET"_s, u"PRILIDET_"_s);
    bool stored = false;
    {
        TOxalWaitCursor waiting;
        stored = dm->SmartResolve_WOrigin({ListQ});
    }
    // After a failure the window stays marked as changed and the store button visible, so the user
    // can try again.
    if (!stored)
        return;
    // Edit mode and the lock remain, so more prices can be changed and stored.
    markChanged(false);
    ChangesStored = true;
}

void TVell_ListPriceF::FormClose(TOxalCloseAction &Action)
{
    IniWriteInteger(u"DISPKIND"_s, m_dispKind);
    IniWriteInteger(u"APRICELIST"_s, m_priceList);
    IniWriteInteger(u"AENTYPE"_s, m_enType);
    WritePosSize_ToIni();
    TOxal_ClientKbm_DM *dm = dataModule();
    if (LockWritten && dm)
        dm->Release_OneLogicTable(LogicTable);
    LockWritten = false;
    // The layout is stored while the query is still open, before the base class handles the close.
    if (ListQ->isActive())
        Custom_Store_Views();
    // The notice and the reload wait until closing, so several stores in one window cause them
    // only once.
    if (ChangesStored && dm) {
        dm->Publish_NeedUpdMsg_ATable(LogicTable, u"VELL_CLUSTER"_s);
        if (auto *globals = qobject_cast<TVellGlobF *>(Appl_Info->Appl_GlobalsForm))
            Vell_ReLoad_PriceLists(*globals, *dm);
    }
    TVell_FormF::FormClose(Action);
}

void Vell_ShowListPrices()
{
    if (TOxalFormF *open = Find_WindowForm(TVell_ListPriceF::WindowKind, 1)) {
        open->BringToFront();
        return;
    }
    auto *form = TOxalFormF::CreateMDI<TVell_ListPriceF>(TVell_ListPriceF::WindowKind, 1, false, false);
    if (!form)
        return;
    // The window is prepared before it is shown, so it appears with its stored size, choice and
    // rights in place.
    form->Prepare();
    form->AcceptMessages = true;
    form->show();
    form->BringToFront();
    form->KindCB->setFocus();
}
