/*
 * Lists stored record sets under a choice of filters, hands a picked one to the caller and carries
 * the commands that change sets. The constructor builds the queries, actions, panels and grid;
 * Init_Form, Apply_Restrictions and ReadFilterSettings then fill, narrow and restore the filters,
 * in that order, since each relies on the owner entries left by the one before. A search turns the
 * filters into SQL in setListSql, opens GYQ through openList and ends in Enable_ByRow, which sets
 * the commands for the current row. Changed filters switch the window from reload back to search.
 * A double click puts the row into Appl_Info->Inp_Arr and closes the window.
 */
#include "Vell_BaseSetSelect.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplImages.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_WaitCursor.h>
#include <Oxal_cxColumnLook.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Menus.h>
#include <Oxal_SearchPatterns.h>
#include <Oxal_ServerError.h>
#include <Oxal_SqlQuote.h>
#include <Oxal_TextClean.h>
#include <Vell_ApplInfo.h>
#include <Vell_DeptAccess.h>
#include <Vell_Lookups.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString baseSetOwnerInfo =
    u"<b><u>ΑΛΛΑΓΗ Κατόχου Set Εγγραφών</b></u><br>Με την επιλογή αυτή ο Τρέχων Κάτοχος ή ο Δημιουργός ενός Set μπορεί "
    "να ορίσει τον Νέο Κάτοχο του. <br>(Χειριστές με περιορισμένη πρόσβαση βάσει τμημάτων μπορούν να βλέπουν μόνο όσα "
    "Set κατέχουν ή έχουν δημιουργήσει οι ίδιοι)"_s;
const QString baseSetCategInfo = u"<b><u>ΑΛΛΑΓΗ Κατηγορίας του Set Εγγραφών</b></u>"_s;

// The list's columns, the check-box and the names' field aside.
struct TBaseSetColumn
{
    // Must match a column selected in Make_SQL, because the grid column finds its value by this
    // name. It also forms the column's object name, as in ColRST_ID.
    const char16_t *field;
    const char16_t *caption;
    // Item that buildGrid passes to Oxal_cxUseItem. An empty one skips that call, as for the ID,
    // the description and the two record counts.
    const char16_t *item;
};
// The grid's columns are created in the order of these rows, so moving a row moves its column.
const TBaseSetColumn baseSetColumns[] = {
    {u"RST_ID", u"ID", u""},
    {u"RST_DESCR", u"Περιγραφή", u""},
    {u"RST_NUMOFRECS", u"Εγγραφές", u""},
    {u"RST_NUMOFRECS_ACT", u"Ενεργές", u""},
    {u"RST_RECTYPE", u"Είδος", u"RecSetTypeEd"},
    {u"RST_CATEG", u"Κατηγορία", u"TreeVarCategEd"},
    {u"RST_DEPT", u"Τμήμα", u"TreeVarCategEd"},
    {u"RST_USER", u"Κάτοχος", u"UserNameEd"},
    {u"RST_USER_INS", u"Δημιουργός", u"UserNameEd"},
    {u"RST_WHEN", u"Δημιουργήθηκε", u"WhenEd"},
    {u"RST_USER_UPD", u"Μεταβλήθηκε από", u"UserNameEd"},
    {u"RST_WHEN_UPD", u"Μεταβλήθηκε", u"WhenEd"},
    {u"RST_WHEN_LUPD", u"Τελ. Αλλαγή Στοιχείων", u"WhenEd"},
};

// Gives 0 while no user is known, so callers can compare and build SQL without testing User_Info
// themselves.
int baseSetUserID()
{
    return User_Info ? User_Info->User_id : 0;
}

// The name becomes the object name, by which the action can be looked up; without a hint the
// caption doubles as the tooltip.
QAction *baseSetAction(QObject *parent, const QString &name, const QString &caption, const QString &hint = {})
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(name);
    action->setToolTip(hint.isEmpty() ? caption : hint);
    return action;
}

TOxalBitBtn *baseSetButton(QWidget *parent, const QString &name, const QString &caption = {})
{
    auto *button = new TOxalBitBtn(parent);
    button->setObjectName(name);
    button->setText(caption);
    return button;
}

} // namespace

// The order of the build steps matters. buildGrid binds the view to GYQ, so the queries come
// first; buildCategoryPanel connects SetCategB, which buildFilterPanel creates; the layout needs
// the tool bar from buildActions. The filters are connected last, so that setting up the widgets
// does not count as a change by the user.
TVell_BaseSetSelectF::TVell_BaseSetSelectF(QWidget *parent)
    : TVell_FormF(parent)
{
    buildQueries();
    buildActions();
    buildFilterPanel();
    buildOwnerPanel();
    buildCategoryPanel();
    buildGrid();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addWidget(LimPanel);
    layout->addWidget(Userpanel);
    layout->addWidget(CategPanel);
    layout->addWidget(PG, 1);
    layout->addWidget(AutoOn);
    connectFilters();
    resize(820, 520);
}

TVell_BaseSetSelectF::~TVell_BaseSetSelectF() = default;

void TVell_BaseSetSelectF::buildQueries()
{
    GYQ = new TOxalKbmClientQuery(this);
    UpSetQ = new TOxalKbmClientQuery(this);
    ChangeUserQ = new TOxalKbmClientQuery(this);
    ChangecategQ = new TOxalKbmClientQuery(this);
    UpdSetQ = new TOxalKbmClientQuery(this);
    ChangeSetInfoQ = new TOxalKbmClientQuery(this);
    // Without a data module the queries are still created, but stay unassigned to it.
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({GYQ, UpSetQ, ChangeUserQ, ChangecategQ, UpdSetQ, ChangeSetInfoQ});
    // The commands depend on the current row, so they are worked out again both when the cursor
    // moves and when the rows are replaced. The handler touches actions that buildActions makes,
    // so the query must not be opened before that has run.
    connect(GYQ, &TOxalDataSet::currentChanged, this, &TVell_BaseSetSelectF::Enable_ByRow);
    connect(GYQ, &TOxalDataSet::rowsReset, this, &TVell_BaseSetSelectF::Enable_ByRow);
}

void TVell_BaseSetSelectF::buildActions()
{
    FindL = baseSetAction(this, u"FindL"_s, u"Αναζήτηση"_s);
    DoReloadL = baseSetAction(this, u"DoReloadL"_s, u"Ανανέωση απο τη Βάση"_s);
    DeDelL = baseSetAction(this, u"DeDelL"_s, u"Διαγραφή Σετ"_s);
    RenameL = baseSetAction(this, u"RenameL"_s, u"Αλλαγή Περιγραφής"_s);
    DoChangeuserL = baseSetAction(this, u"DoChangeuserL"_s, u"Κάτοχος"_s,
                                  u"Μεταβολή του Χειριστή (Κατόχου) του επιλεγμένου  Set Εγγραφών"_s);
    DoChangeCategL = baseSetAction(this, u"DoChangeCategL"_s, u"Κατηγορία"_s, u"Αλλαγή Κατηγορίας"_s);
    ChangeSetInfoL = baseSetAction(this, u"ChangeSetInfoL"_s, u"Στοιχεία"_s, u"Αλλαγή Στοιχείων Set"_s);
    DoInactiveRecsL = baseSetAction(this, u"DoInactiveRecsL"_s, u"Αφαιρεθείσες"_s,
                                    u"Επαναφορά Αφαιρεθεισών Εγγραφών<br>ή Διαγραφή τους απο το Set"_s);
    ExpandL = baseSetAction(this, u"ExpandL"_s, u"Ανάπτυξη Όλων [Ctrl+]"_s);
    CollapseL = baseSetAction(this, u"CollapseL"_s, u"Σύμπτυξη Όλων (Ctrl -)"_s);
    DoFlatL = baseSetAction(this, u"DoFlatL"_s, u"Κατάργηση Ομαδοποιήσεων"_s);
    BestWidthL = baseSetAction(this, u"BestWidthL"_s, u"Άριστο Πλάτος Στηλών"_s);
    ExitL = baseSetAction(this, u"ExitL"_s, u"Έξοδος"_s);
    ExpandL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus));
    CollapseL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    // Stays hidden and disabled until Init_Form finds that the window shows case sets with
    // department and category.
    ChangeSetInfoL->setVisible(false);
    ChangeSetInfoL->setEnabled(false);
    // Reloading repeats the last SQL, and there is none before the first search.
    DoReloadL->setEnabled(false);
    ToolBar = new TOxalWrappingToolBar(this);
    // DisplayCheckFunctionsL and RemoveNotedL must already exist when this runs, as they go on the
    // bar with the actions created above. The list's order is the order of the buttons.
    ToolBar->addActions({FindL, DoReloadL, DisplayCheckFunctionsL, DeDelL, RemoveNotedL, RenameL, DoChangeuserL, DoChangeCategL,
                         ChangeSetInfoL, DoInactiveRecsL, ExpandL, CollapseL, DoFlatL, BestWidthL, ExitL});
    // Pairs each action with its member function, so that a new command needs one row here and a
    // place on the tool bar.
    const QList<std::pair<QAction *, void (TVell_BaseSetSelectF::*)()>> handlers = {
        {FindL, &TVell_BaseSetSelectF::FindLExecute},
        {DoReloadL, &TVell_BaseSetSelectF::DoReloadLExecute},
        {DeDelL, &TVell_BaseSetSelectF::DeDelLExecute},
        {RemoveNotedL, &TVell_BaseSetSelectF::RemoveNotedLExecute},
        {RenameL, &TVell_BaseSetSelectF::RenameLExecute},
        {DoChangeuserL, &TVell_BaseSetSelectF::DoChangeuserLExecute},
        {DoChangeCategL, &TVell_BaseSetSelectF::DoChangeCategLExecute},
        {ChangeSetInfoL, &TVell_BaseSetSelectF::ChangeSetInfoLExecute},
        {DoInactiveRecsL, &TVell_BaseSetSelectF::DoInactiveRecsLExecute},
        {ExitL, &TVell_BaseSetSelectF::ExitLExecute},
    };
    for (const auto &[action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);
    // View1 is created later, in buildGrid. These handlers read the member only when triggered, so
    // connecting them this early works.
    connect(ExpandL, &QAction::triggered, this, [this] { View1->fullExpand(); });
    connect(CollapseL, &QAction::triggered, this, [this] { View1->fullCollapse(); });
    connect(DoFlatL, &QAction::triggered, this, [this] { Oxal_MakeView_Flat(View1); });
    connect(BestWidthL, &QAction::triggered, this, [this] {
        for (int column = 0; column < View1->columnCount(); ++column)
            View1->applyBestFit(column);
    });
}

void TVell_BaseSetSelectF::buildFilterPanel()
{
    LimPanel = new QWidget(this);
    LimPanel->setObjectName(u"LimPanel"_s);
    auto *grid = new QGridLayout(LimPanel);
    CB1 = new QComboBox(LimPanel);
    CB1->setObjectName(u"CB1"_s);
    NameKeyEd = new QLineEdit(LimPanel);
    NameKeyEd->setObjectName(u"NameKeyEd"_s);
    NameKeyEd->setToolTip(u"Συμπληρώστε την περιγραφή του Set που ψάχνετε (ή ένα μέρος της)<br>ή το ID του"_s);
    DescrOn = new QCheckBox(u"Φίλτρο Περιγραφής/ID:"_s, LimPanel);
    DescrOn->setObjectName(u"DescrOn"_s);
    lastOn = new QCheckBox(u"Τελευταίων  Ημερών"_s, LimPanel);
    lastOn->setObjectName(u"lastOn"_s);
    DaysEd = new QSpinBox(LimPanel);
    DaysEd->setObjectName(u"DaysEd"_s);
    // The spin box clamps to this range, so a stored value of -5 would be shown as 0. Without it
    // Qt's default maximum of 99 would cut longer periods.
    DaysEd->setRange(0, 99999);
    SetcategOn = new QCheckBox(u"Φίλτρο Κατηγορίας:"_s, LimPanel);
    SetcategOn->setObjectName(u"SetcategOn"_s);
    SetCategB = baseSetButton(LimPanel, u"SetCategB"_s);
    Oxal_GiveMainImage(*SetCategB, OxalImages::Kind);
    grid->addWidget(new QLabel(u"Φίλτρο Δημιουργού /Κατόχου:"_s, LimPanel), 0, 0);
    grid->addWidget(CB1, 0, 1);
    grid->addWidget(lastOn, 0, 2);
    grid->addWidget(DaysEd, 0, 3);
    grid->addWidget(DescrOn, 1, 0);
    grid->addWidget(NameKeyEd, 1, 1);
    grid->addWidget(SetcategOn, 1, 2);
    grid->addWidget(SetCategB, 1, 3);
    // Belongs to the window and not to LimPanel, because the constructor lays it out below the
    // results.
    AutoOn = new QCheckBox(u"Αναζήτηση με το άνοιγμα του Παραθύρου"_s, this);
    AutoOn->setObjectName(u"AutoOn"_s);
}

// Builds the panel for handing a set to another owner: the current owner's button above, the new
// one's below with the confirm and undo buttons. It starts hidden, so it takes no room in the
// window's layout until it is shown.
void TVell_BaseSetSelectF::buildOwnerPanel()
{
    Userpanel = new QWidget(this);
    Userpanel->setObjectName(u"Userpanel"_s);
    auto *grid = new QGridLayout(Userpanel);
    InfoHTM = new TOxalHTMLabel(Userpanel);
    InfoHTM->SetHTMLText({baseSetOwnerInfo});
    SetHTM = new TOxalHTMLabel(Userpanel);
    SetHTM->setObjectName(u"SetHTM"_s);
    OlduserB = baseSetButton(Userpanel, u"OlduserB"_s);
    NewUserB = baseSetButton(Userpanel, u"NewUserB"_s);
    ChangeB = baseSetButton(Userpanel, u"ChangeB"_s, u"Μεταβολή"_s);
    UndoB = baseSetButton(Userpanel, u"UndoB"_s, u"Άκυρο"_s);
    grid->addWidget(InfoHTM, 0, 0, 1, 4);
    grid->addWidget(SetHTM, 1, 0, 1, 4);
    grid->addWidget(new QLabel(u"Τρέχων Χειριστής (Κάτοχος):"_s, Userpanel), 2, 0);
    grid->addWidget(OlduserB, 2, 1);
    grid->addWidget(new QLabel(u"Νέος Χειριστής (Κάτοχος):"_s, Userpanel), 3, 0);
    grid->addWidget(NewUserB, 3, 1);
    grid->addWidget(ChangeB, 3, 2);
    grid->addWidget(UndoB, 3, 3);
    Userpanel->hide();
    connect(NewUserB, &QPushButton::clicked, this, &TVell_BaseSetSelectF::NewUserBClick);
    connect(ChangeB, &QPushButton::clicked, this, &TVell_BaseSetSelectF::ChangeBClick);
    connect(UndoB, &QPushButton::clicked, this, &TVell_BaseSetSelectF::UndoBClick);
}

void TVell_BaseSetSelectF::buildCategoryPanel()
{
    CategPanel = new QWidget(this);
    CategPanel->setObjectName(u"CategPanel"_s);
    auto *grid = new QGridLayout(CategPanel);
    InfoCategHTM = new TOxalHTMLabel(CategPanel);
    InfoCategHTM->SetHTMLText({baseSetCategInfo});
    SetCategHTM = new TOxalHTMLabel(CategPanel);
    SetCategHTM->setObjectName(u"SetCategHTM"_s);
    OldCategB = baseSetButton(CategPanel, u"OldCategB"_s);
    NewcategB = baseSetButton(CategPanel, u"NewcategB"_s);
    ChangeCategB = baseSetButton(CategPanel, u"ChangeCategB"_s, u"Μεταβολή"_s);
    UndoCategB = baseSetButton(CategPanel, u"UndoCategB"_s, u"Άκυρο"_s);
    grid->addWidget(InfoCategHTM, 0, 0, 1, 4);
    grid->addWidget(SetCategHTM, 1, 0, 1, 4);
    grid->addWidget(new QLabel(u"Τρέχουσα Κατηγορία:"_s, CategPanel), 2, 0);
    grid->addWidget(OldCategB, 2, 1);
    grid->addWidget(new QLabel(u"Νέα Κατηγορία:"_s, CategPanel), 3, 0);
    grid->addWidget(NewcategB, 3, 1);
    grid->addWidget(ChangeCategB, 3, 2);
    grid->addWidget(UndoCategB, 3, 3);
    CategPanel->hide();
    connect(NewcategB, &QPushButton::clicked, this, &TVell_BaseSetSelectF::NewcategBClick);
    connect(ChangeCategB, &QPushButton::clicked, this, &TVell_BaseSetSelectF::ChangeCategBClick);
    connect(UndoCategB, &QPushButton::clicked, this, &TVell_BaseSetSelectF::UndoCategBClick);
    // SetCategB sits in the filter panel but is connected here, with the other category buttons,
    // so buildFilterPanel must have run.
    connect(SetCategB, &QPushButton::clicked, this, &TVell_BaseSetSelectF::SetCategBClick);
}

void TVell_BaseSetSelectF::buildGrid()
{
    PG = new QTabWidget(this);
    PG->setObjectName(u"PG"_s);
    // Created without a parent; addTab hands it over to the tab widget.
    RESPAGE = new QWidget;
    RESPAGE->setObjectName(u"RESPAGE"_s);
    PG->addTab(RESPAGE, u"Αποτελέσματα"_s);
    Gr1 = new TOxalGrid(RESPAGE);
    Gr1->setObjectName(u"Gr1"_s);
    View1 = new TOxalGridDBTableView;
    View1->setObjectName(u"View1"_s);
    Gr1->addView(View1);
    auto *layout = new QVBoxLayout(RESPAGE);
    layout->addWidget(Gr1);
    for (const TBaseSetColumn &def : baseSetColumns) {
        TOxalGridColumn *column = View1->createColumn(u"Col"_s + QString::fromUtf16(def.field));
        column->fieldName = QString::fromUtf16(def.field);
        column->caption = QString::fromUtf16(def.caption);
        column->editing = false;
        // Tests the first character: an empty literal starts with the terminating zero and so
        // names no item.
        if (*def.item)
            Oxal_cxUseItem(*column, QString::fromUtf16(def.item));
    }
    Init_CxGrids({Gr1}, false);
    View1->setDataSet(GYQ);
    // The list is for reading only, which leaves the double click free to pick a row. Changes to a
    // set go through the commands.
    View1->setEditing(false);
    QTableView *table = View1->table();
    connect(table, &QAbstractItemView::doubleClicked, this, [this] { SelectARow(); });
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    // A table reports the menu position in its viewport's coordinates, so the viewport does the
    // mapping; mapping from the table itself would be off by the header's size. The popup is read
    // at the time of the click, not now.
    connect(table, &QWidget::customContextMenuRequested, this,
            [this, table](const QPoint &at) { NoteRecsPopup->popup(table->viewport()->mapToGlobal(at)); });
}

void TVell_BaseSetSelectF::connectFilters()
{
    connect(CB1, &QComboBox::currentIndexChanged, this, &TVell_BaseSetSelectF::MarkFiltersChanged);
    for (QCheckBox *box : {lastOn, DescrOn, SetcategOn})
        connect(box, &QCheckBox::toggled, this, &TVell_BaseSetSelectF::MarkFiltersChanged);
    connect(DaysEd, &QSpinBox::valueChanged, this, &TVell_BaseSetSelectF::MarkFiltersChanged);
    connect(NameKeyEd, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The check-box follows the text: typing a key turns the filter on, and clearing it or
        // leaving only blanks turns it off.
        DescrOn->setChecked(!text.trimmed().isEmpty());
        // Needed besides the check-box's own signal, which fires only when its state changes.
        // Going from "ab" to "abc" leaves the box on, yet the search must be offered again.
        MarkFiltersChanged();
    });
}

void TVell_BaseSetSelectF::Init_Language()
{
    TVell_FormF::Init_Language();
}

void TVell_BaseSetSelectF::Init_Form()
{
    // Each entry carries its filter number as item data, and the rest of the class goes by that
    // number. Positions shift, since the first entry may be removed and the department entry is
    // optional.
    CB1->clear();
    CB1->addItem(u"Όλα"_s, int(AllSets));
    CB1->addItem(u"Μόνο όσα Set είμαι ο Δημιουργός"_s, int(CreatedByMe));
    CB1->addItem(u"Μόνο όσα Set  είμαι ο Κάτοχος"_s, int(HeldByMe));
    CB1->addItem(u"Μόνο όσα Set είμαι Κάτοχος ή Δημιουργός"_s, int(HeldOrCreatedByMe));
    // Only the exact kind list "34" counts; a mixed list that includes 34 gets neither the
    // department filter nor the set information command.
    IsNewCase = TheSetKinds == u"34"_s && Vell_ApplInfo && Vell_ApplInfo->RecSets_WithDeptCateg;
    ChangeSetInfoL->setVisible(IsNewCase);
    ChangeSetInfoL->setEnabled(IsNewCase);
    if (IsNewCase)
        CB1->addItem(u"Μόνο όσα Set ανήκουν στό Τμήμα μου"_s, int(OfMyDepartment));
    // The view and its key field are set before Init_TempSelection, which prepares the marking of
    // rows.
    Temp_Selection_View = View1;
    Temp_Selection_PK = u"RST_ID"_s;
    Init_TempSelection();
    // The sets are marked for the commands that work on many at once.
    TempSel_CreateColumn(View1);
    ToExportGrid = Gr1;
    RemoveNotedL->setText(u"Διαγραφή Ολων των Τσεκαρισμένων Set"_s);
    RemoveNotedL->setToolTip(RemoveNotedL->text());
    // Zero makes setListSql take the sets with a positive attribute. A window that wants a
    // negative one must set it after this point.
    Special_Attr = 0;
}

// Decides whether department control limits this user for the kinds of set shown, and if so takes
// away the filter that lists all sets. It needs the owner entries from Init_Form.
void TVell_BaseSetSelectF::Apply_Restrictions()
{
    if (!Vell_ApplInfo || Vell_ApplInfo->Vell_DeptAccessSettings.CTL_ACCESS_DEPT != 1)
        return;
    const TVell_DeptAccessSettings &s = Vell_ApplInfo->Vell_DeptAccessSettings;
    if (TheSetKinds == u"2"_s || TheSetKinds == u"1,2"_s)
        Need_Restrict = Vell_IsDeptRestricted_Persons(s.Customers);
    else if (TheSetKinds == u"3"_s)
        Need_Restrict = Vell_IsDeptRestricted_Persons(s.Opponents);
    else if (TheSetKinds == u"9"_s)
        Need_Restrict = Vell_IsDeptRestricted_Persons(s.Contacts);
    else if (TheSetKinds == u"34"_s)
        Need_Restrict = Vell_IsDeptRestricted_Cases();
    else if (TheSetKinds.size() > 3)
        Need_Restrict = !Vell_NotDeptRestricted_MixedSets();
    if (!Need_Restrict)
        return;
    // With this entry gone, each remaining choice adds an owner condition to the SQL.
    const int all = CB1->findData(int(AllSets));
    if (all >= 0)
        CB1->removeItem(all);
}

void TVell_BaseSetSelectF::ReadFilterSettings()
{
    AutoOn->setChecked(IniReadDefBool(u"AutoLoad"_s, true));
    lastOn->setChecked(IniReadDefBool(u"LastOn"_s, true));
    DaysEd->setValue(IniReadDefInteger(u"DaysPrev"_s, 7));
    // The text comes before the check-box, because setting it makes the textChanged handler switch
    // DescrOn. In the other order a stored "off" would be lost whenever a key text was stored with
    // it.
    NameKeyEd->setText(IniReadDefString(u"KeyText"_s, QString()));
    DescrOn->setChecked(IniReadDefBool(u"NameFilter"_s, false));
    // The stored filter may no longer be offered, for instance after the entry for all sets was
    // removed. The first entry left is taken then.
    if (!SelectOwnerFilter(IniReadDefInteger(u"Which"_s, 0)))
        CB1->setCurrentIndex(0);
}

void TVell_BaseSetSelectF::WriteFilterSettings()
{
    iniWriteBool(u"AutoLoad"_s, AutoOn->isChecked());
    iniWriteBool(u"LastOn"_s, lastOn->isChecked());
    IniWriteInteger(u"DaysPrev"_s, DaysEd->value());
    IniWriteString(u"KeyText"_s, NameKeyEd->text());
    iniWriteBool(u"NameFilter"_s, DescrOn->isChecked());
    // Stores the filter's number instead of its position, so it still finds the same filter when
    // the list of entries differs.
    IniWriteInteger(u"Which"_s, OwnerFilterObject());
}

// Returns false and leaves the selection alone when the filter is not among the entries, so the
// caller can choose a fallback.
bool TVell_BaseSetSelectF::SelectOwnerFilter(int object)
{
    const int index = CB1->findData(object);
    if (index < 0)
        return false;
    CB1->setCurrentIndex(index);
    return true;
}

int TVell_BaseSetSelectF::OwnerFilterObject() const
{
    return CB1->currentData().toInt();
}

// Pattern for sets that have PUBLIC anywhere in RST_UDESCR. OwnerCondition adds it to each of its
// conditions, so such sets show up whoever owns them.
QString TVell_BaseSetSelectF::publicPattern() const
{
    return Oxal_SqlDoubleQuotes(Uni_UpperCase(u"%PUBLIC%"));
}

// Supplies just the select list; setListSql adds the tables, conditions and order. TEMP_SEL is a
// constant 0, so freshly fetched rows start unmarked.
void TVell_BaseSetSelectF::Make_SQL()
{
    QStringList select;
    select << u"select 0 TEMP_SEL,RST_ID,%1,RST_USER, RST_USER_INS,RST_RECTYPE "_s.arg(u"RST_WHEN"_s);
    select << u",RST_USER_UPD, RST_DEPT"_s;
    select << u",%1, %2, RST_DESCR, RST_CATEG,RST_WHEN_UPD, RST_WHEN_LUPD"_s.arg(u"RST_NUMOFRECS"_s, u"RST_NUMOFRECS_ACT"_s);
    setListSql(select);
}

void TVell_BaseSetSelectF::setListSql(const QStringList &selectLines)
{
    ChangeSetInfoQ->setSQL(u"select * from T_RECSETS where RST_ID=?"_s);
    ChangeSetInfoQ->setTableName(u"T_RECSETS"_s);
    ChangeSetInfoQ->setKeyFields(u"RST_ID"_s);
    // Read once, since the join here and the condition further down must agree: the department
    // condition uses the alias V_DEPTS, which exists only if this join was added.
    const int owner = OwnerFilterObject();
    QStringList sql = selectLines;
    sql << u"from T_RECSETS "_s;
    if (owner == OfMyDepartment)
        sql << u"join T_VARCATEG V_DEPTS on V_DEPTS.VC_ID=RST_DEPT "_s;
    // Both joins can be present at once on the same table, so each has its own alias and VC_KOD is
    // qualified wherever it is used.
    if (SetcategOn->isChecked())
        sql << u"join T_VARCATEG V_CATEG on RST_CATEG=V_CATEG.VC_ID"_s;
    // A Special_Attr of -2 selects exactly the sets with attribute -2; zero or more selects all
    // positive attributes.
    sql << (Special_Attr < 0 ? u"where RST_ATTR=%1"_s.arg(Special_Attr) : u"where RST_ATTR>0"_s);
    // The kinds come from the program, never from the user; only digits and commas pass.
    static const QRegularExpression kindList(u"^\\d+(,\\d+)*$"_s);
    if (!TheSetKinds.isEmpty() && kindList.match(TheSetKinds).hasMatch())
        sql << u"and RST_RECTYPE in (%1)"_s.arg(TheSetKinds);
    // Counts whole calendar days: with 7, a search on the 20th reaches back to sets created on the
    // 13th, and with 0 it keeps those of today.
    if (lastOn->isChecked())
        sql << u"and (CURRENT_DATE - CAST(%1 as DATE) <= %2)"_s.arg(u"RST_WHEN"_s).arg(DaysEd->value());
    const QString key = NameKeyEd->text().trimmed();
    // A whole number is taken as an ID, so the key 125 finds set 125 and not the sets with 125 in
    // their description. Other keys are matched against RST_UDESCR.
    if (DescrOn->isChecked() && Oxal_IsInteger(key))
        sql << u"and (RST_ID = %1)"_s.arg(key.toLongLong());
    else if (DescrOn->isChecked())
        sql << u"and (RST_UDESCR like  '%1')"_s.arg(Oxal_LikePatternUpper(key));
    if (SetcategOn->isChecked())
        sql << u"and V_CATEG.%1 starting with '%2'"_s.arg(
            u"VC_KOD"_s, Oxal_SqlDoubleQuotes(Get_VC_RootSQLTreeCodeByID(SetCategB->IntValue)));
    const QString ownerCondition = OwnerCondition(owner);
    if (!ownerCondition.isEmpty())
        sql << u"and "_s + ownerCondition;
    sql << u"Order By RST_WHEN desc"_s;
    GYQ->setSQL(sql);
}

// Returns the condition in its own brackets, because it mixes alternatives with "or" and is joined
// to the others by "and". An empty text means no limit by owner.
QString TVell_BaseSetSelectF::OwnerCondition(int owner) const
{
    const int me = baseSetUserID();
    const QString open = publicPattern();
    switch (owner) {
    case CreatedByMe:
        return u"((RST_USER_INS = %1) or (RST_UDESCR like '%2'))"_s.arg(me).arg(open);
    case HeldByMe:
        return u"((RST_USER = %1) or (RST_UDESCR like '%2'))"_s.arg(me).arg(open);
    case HeldOrCreatedByMe:
        // The marker %1 occurs twice and a single arg call fills both, so the pattern remains the
        // second argument.
        return u"((RST_USER = %1) or (RST_USER_INS = %1) or (RST_UDESCR like '%2'))"_s.arg(me).arg(open);
    case OfMyDepartment:
        return u"((V_DEPTS.%1 starting with '%2') or (RST_UDESCR like '%3'))"_s.arg(
            u"VC_KOD"_s, Oxal_SqlDoubleQuotes(Get_VC_RootSQLTreeCodeByID(User_Info ? User_Info->User_DeptID : 0)),
            open);
    default:
        return {};
    }
}

// Opens GYQ with the SQL it already holds. The view's updates are held back while the rows arrive,
// and both the normal and the failing path must release them again. ListOpened runs only after a
// successful opening.
void TVell_BaseSetSelectF::openList()
{
    const TOxalWaitCursor cursor;
    View1->beginUpdate();
    try {
        GYQ->OxalOpen();
    } catch (const EOxalServerError &error) {
        View1->endUpdate();
        OxalMessageDlg(error.message(), mtaError, {u"Ά&κυρο"_s}, 1);
        return;
    }
    View1->endUpdate();
    Enable_ByRow();
    ListOpened();
}

void TVell_BaseSetSelectF::FindLExecute()
{
    // The query is closed before its SQL is replaced.
    GYQ->close();
    Make_SQL();
    openList();
    FindL->setEnabled(false);
    DoReloadL->setEnabled(true);
}

// Runs the last search again without reading the filters. MarkFiltersChanged disables this
// command, so it is offered only while the list's SQL still fits them.
void TVell_BaseSetSelectF::DoReloadLExecute()
{
    GYQ->close();
    openList();
}

void TVell_BaseSetSelectF::MarkFiltersChanged()
{
    DoReloadL->setEnabled(false);
    FindL->setEnabled(true);
}

// Also true while the query is closed, which lets the row functions below be called before the
// first search.
bool TVell_BaseSetSelectF::listEmpty() const
{
    return !GYQ->isActive() || GYQ->isEmpty();
}

// Gives 0 when there is no row, so a caller that must tell this from a stored 0 has to ask
// listEmpty as well.
int TVell_BaseSetSelectF::rowInt(const QString &field) const
{
    return listEmpty() ? 0 : GYQ->fieldByName(field).asInteger();
}

QString TVell_BaseSetSelectF::rowString(const QString &field) const
{
    return listEmpty() ? QString() : GYQ->fieldByName(field).asString();
}

// Changes the value in the opened list only, without running a statement, so the row can show a
// change without a new search. The change log is cleared afterwards so that this edit does not
// remain as a pending one.
void TVell_BaseSetSelectF::setRowValue(const QString &field, const QVariant &value)
{
    if (listEmpty() || !GYQ->edit())
        return;
    GYQ->fieldByName(field).setValue(value);
    GYQ->post();
    GYQ->clearChangeLog();
}

// Works out which commands the current row allows. The creator may do everything here, while
// holding the set opens only the change of owner and category. Renaming and deleting otherwise
// need the matching permission, and a role of 0 or 1 may change owner and category on any row.
void TVell_BaseSetSelectF::Enable_ByRow()
{
    const bool rows = !listEmpty();
    const int me = baseSetUserID();
    const bool creator = rows && rowInt(u"RST_USER_INS"_s) == me;
    const bool holder = rows && rowInt(u"RST_USER"_s) == me;
    const bool mayChangeOwner = rows && (creator || holder || (User_Info && User_Info->User_Role <= 1));
    RenameL->setEnabled(rows && (Has_Permition_To_Rename || creator));
    DeDelL->setEnabled(rows && (Has_Permition_To_Delete || creator));
    // Copies the state of the delete command, so it must come after that has been set.
    DoInactiveRecsL->setEnabled(DeDelL->isEnabled());
    DoChangeuserL->setEnabled(mayChangeOwner);
    DoChangeCategL->setEnabled(mayChangeOwner);
}

// Runs one statement with its parameters and reports a server error to the user. Callers should go
// on to update the list only when it returns true; exceptions of other types pass through.
bool TVell_BaseSetSelectF::runStatement(TOxalKbmClientQuery &query, const QString &sql, const QVariantList &params)
{
    query.setSQL(sql);
    query.setParams(params);
    try {
        query.ExecSQL();
        return true;
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mtaError, {u"Ά&κυρο"_s}, 1);
        return false;
    }
}

void TVell_BaseSetSelectF::ExitLExecute()
{
    // A modal caller gets 2 for leaving without a choice, as against the 1 that SelectARow sets.
    if (is_modal)
        ModalResult = 2;
    CloseWindow();
}

void TVell_BaseSetSelectF::SelectARow()
{
    if (listEmpty() || !Appl_Info)
        return;
    // The caller reads these slots by number, so their positions and types are a contract. Slot 5
    // holds the creator's ID but slot 6 the owner's name, and the total and active record counts
    // are apart, in 3 and 8.
    TVarArr_Type &handOver = Appl_Info->Inp_Arr;
    handOver[1] = rowInt(u"RST_ID"_s);
    handOver[2] = rowString(u"RST_DESCR"_s);
    handOver[3] = rowInt(u"RST_NUMOFRECS"_s);
    handOver[4] = GYQ->fieldByName(u"RST_WHEN"_s).asDateTime();
    handOver[5] = rowInt(u"RST_USER_INS"_s);
    handOver[6] = Get_UserName(rowInt(u"RST_USER"_s));
    handOver[7] = rowInt(u"RST_RECTYPE"_s);
    handOver[8] = rowInt(u"RST_NUMOFRECS_ACT"_s);
    handOver[9] = rowInt(u"RST_CATEG"_s);
    // Set once the slots are filled and before closing, so a caller that sees 1 finds the complete
    // row.
    ModalResult = 1;
    CloseWindow();
}

