/*
 * Builds and runs the window that checks which actions of chosen types were made on the cases of a
 * saved set within a period. The types to search for stand in LB1 and their order of importance in
 * LB2; both lists and the period are kept in a settings file between sessions. A set arrives
 * through ApplySet, from the picker or from the opening function, and DisplayLExecute then loads
 * the cases into GYQ and the actions into GAllEnQ and ranks them. GYQ is the master: moving in it
 * refilters the actions while MasterDetailL is checked. init_form must run before the first
 * display, because it creates the search object.
 */
#include "Vell_CollCaseSpecMovesF.h"

#include "Vell_CollCaseList.h"
#include "Vell_CollGrids.h"

#include <Oxal_Field.h>
#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_WindLib.h>
#include <OxalStrHlder.h>
#include <Vell_ActionRowOpen.h>
#include <Vell_CaseSetPick.h>
#include <Vell_Fields.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_GetEnergClass.h>
#include <Vell_Lookups.h>
#include <Vell_PersonCards.h>
#include <Vell_RecSetTexts.h>
#include <Vell_Routes.h>
#include <Vell_ToolActions.h>
#include <Oxal_WrappingToolBar.h>

#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

const QString SpecMovesSection = u"COLL_CASES_SPECIFIC_MOVES"_s;
const QString MainParams = u"MAIN_PARAMS"_s;
// Serves as both section and key for the types of LB1, as SortIDs does for LB2.
const QString TypeIDs = u"EN_TYPE_IDS"_s;
const QString SortIDs = u"SORT_IDS"_s;

// The settings file lies in the user's private path; without application information the bare file
// name is used.
QString settingsFileName()
{
    return (Appl_Info ? Appl_Info->FilesInfo->Private_Path : QString()) + u"Coll_Cases_SpecMoves.ini"_s;
}

} // namespace

// Builds the widgets and actions without reading data or settings, which init_form does later. The
// two views are made before the pages, since the page builders connect to their tables and pass
// them to the tool actions.
TCollCaseSpecMovesF::TCollCaseSpecMovesF(QWidget *parent)
    : TVell_FormF(parent)
    , GYQ(new TOxalKbmClientQuery(this))
    , GAllEnQ(new TOxalKbmClientQuery(this))
    , LB1(new TOxalListBox(this))
    , LB2(new TOxalListBox(this))
    , DateEd(new TOxalDateFromTo(this))
    , DateKindCB(new QComboBox(this))
    , CaseGrid(Vell_CollGrid(this, u"CaseGrid"_s))
    , EnGrid(Vell_CollGrid(this, u"EnGrid"_s))
{
    GYQ->setObjectName(u"GYQ"_s);
    GAllEnQ->setObjectName(u"GAllEnQ"_s);
    LB1->setObjectName(u"LB1"_s);
    LB2->setObjectName(u"LB2"_s);
    DateEd->setObjectName(u"DateEd"_s);
    DateKindCB->setObjectName(u"DateKindCB"_s);
    DateKindCB->addItems({u"Εισαγωγή Κίνησης"_s, u"Τελ.Τροποπ/ση Κίνησης"_s, u"Εισαγωγή ή Τελ.Τροποπ/ση Κίνησης"_s});
    CaseView = Vell_ReadOnlyView(CaseGrid, u"CaseView"_s, GYQ);
    EnView = Vell_ReadOnlyView(EnGrid, u"EnView"_s, GAllEnQ);
    // Keeps the actions of the current case only. With the case list closed or empty there is no
    // case to compare with, so all rows pass.
    GAllEnQ->setFilter([this](const TOxalDataSet &row) {
        return !GYQ->isActive() || GYQ->isEmpty()
               || row.fieldByName(u"EN_YPOTH"_s).asInteger() == GYQ->fieldByName(u"YP_ID"_s).asInteger();
    });
    // MasterFilling is set while DisplayLExecute works, because the ranking moves through the
    // cases and would otherwise refilter the actions at each step.
    GYQ->afterScroll = [this](TOxalDataSet &) {
        if (!MasterFilling && MasterDetailL->isChecked())
            GAllEnQ->refreshFilter();
    };
    Pages = new QTabWidget(this);
    Pages->setObjectName(u"Pages"_s);
    Pages->addTab(buildGridPage(), u"Υποθέσεις"_s);
    SettingsPage = buildSettingsPage();
    Pages->addTab(SettingsPage, u"Παράμετροι"_s);
    DisplayL = new QAction(u"Εμφάνιση"_s, this);
    DisplayL->setObjectName(u"DisplayL"_s);
    DisplayL->setEnabled(false);
    connect(DisplayL, &QAction::triggered, this, [this] { DisplayLExecute(); });
    auto *displayB = new QPushButton(DisplayL->text(), this);
    displayB->setObjectName(u"DisplayB"_s);
    connect(displayB, &QPushButton::clicked, DisplayL, &QAction::trigger);
    // The button copies the state of the action at each change. This connection comes after the
    // action was disabled, so the button's own first state is set separately below.
    connect(DisplayL, &QAction::changed, displayB, [this, displayB] { displayB->setEnabled(DisplayL->isEnabled()); });
    displayB->setEnabled(false);
    auto *top = new QHBoxLayout;
    top->addWidget(buildSetPanel(), 1);
    top->addWidget(DateEd);
    top->addWidget(DateKindCB);
    top->addWidget(displayB);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    layout->addWidget(Pages, 1);
    // No toolbar is given, as the settings page has its own buttons for this; the action is there
    // to carry the shortcut.
    MoveUpL = Vell_AddToolAction(this, nullptr, u"MoveUpL"_s, u"Μετακίνηση Επάνω\n(Ctrl+Πάνω Βέλος)"_s,
                                 [this] { MoveImportance(-1); });
    MoveDownL = Vell_AddToolAction(this, nullptr, u"MoveDownL"_s, u"Μετακίνηση Κάτω\n(Ctrl+Κάτω Βέλος)"_s,
                                   [this] { MoveImportance(1); });
    MoveUpL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    MoveDownL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    DoExitL = Vell_AddToolAction(this, nullptr, u"DoExitL"_s, u"Έξοδος"_s, [this] { CloseWindow(); });
    DoExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    SetClientSize(1250, 660);
}

// Defaulted in this file because the unique_ptr to the search object needs the complete
// TGet_ZephEnerg_Info to delete it.
TCollCaseSpecMovesF::~TCollCaseSpecMovesF() = default;

// Makes the read-only field that names the chosen set and the button that opens the picker.
QWidget *TCollCaseSpecMovesF::buildSetPanel()
{
    SetPanel = new QWidget(this);
    SetPanel->setObjectName(u"SetPanel"_s);
    SetEdit = new QLineEdit(SetPanel);
    SetEdit->setObjectName(u"SetEdit"_s);
    SetEdit->setReadOnly(true);
    SetEditButton = new QToolButton(SetPanel);
    SetEditButton->setObjectName(u"SetEditButton"_s);
    SetEditButton->setText(u"..."_s);
    connect(SetEditButton, &QToolButton::clicked, this, [this] {
        // The picker works on a copy, so SelectedSet stays as it is when nothing is picked.
        TRecSet_InfoType picked = SelectedSet;
        if (Vell_PickCaseSet(u"(Υποθέσεις)"_s, picked))
            ApplySet(picked);
    });
    auto *row = new QHBoxLayout(SetPanel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(u"Set:"_s, SetPanel));
    row->addWidget(SetEdit, 1);
    row->addWidget(SetEditButton);
    return SetPanel;
}

// Puts a list under its title with its add and remove buttons. The number of the list is appended
// to the button names, so that the two copies on the settings page can be told apart.
QWidget *TCollCaseSpecMovesF::buildTypeList(TOxalListBox *list, TTypeList which, const QString &title)
{
    auto *box = new QWidget(this);
    auto *buttons = new QHBoxLayout;
    const auto button = [box, buttons](const QString &name, const QString &text, std::function<void()> work) {
        auto *b = new QPushButton(text, box);
        b->setObjectName(name);
        // The box is the context of the connection, so the work goes away together with the
        // buttons.
        QObject::connect(b, &QPushButton::clicked, box, std::move(work));
        buttons->addWidget(b);
    };
    const QString suffix = QString::number(int(which));
    button(u"AddB"_s + suffix, u"Προσθήκη"_s, [this, which] { AddType(which); });
    button(u"RemoveB"_s + suffix, u"Αφαίρεση"_s, [this, which] { RemoveType(which); });
    button(u"RemoveAllB"_s + suffix, u"Αφαίρεση Όλων"_s, [this, which] { RemoveAllTypes(which); });
    auto *column = new QVBoxLayout(box);
    column->addWidget(new QLabel(title, box));
    column->addWidget(list, 1);
    column->addLayout(buttons);
    return box;
}

// Sets the two type lists side by side and gives only the importance list the move buttons, since
// the order of the search list does not affect the ranking.
QWidget *TCollCaseSpecMovesF::buildSettingsPage()
{
    auto *page = new QWidget(this);
    auto *importance = buildTypeList(LB2, ImportanceList, u"Σειρά Σημαντικότητας"_s);
    auto *moves = new QHBoxLayout;
    for (const auto &[name, text, step] : {std::tuple{u"MoveUpB"_s, u"Μετακίνηση Επάνω\n(Ctrl+Πάνω Βέλος)"_s, -1},
                                          std::tuple{u"MoveDownB"_s, u"Μετακίνηση Κάτω\n(Ctrl+Κάτω Βέλος)"_s, 1}}) {
        auto *b = new QPushButton(text, importance);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, [this, step] { MoveImportance(step); });
        moves->addWidget(b);
    }
    // The cast holds as long as buildTypeList gives its box a QVBoxLayout.
    static_cast<QVBoxLayout *>(importance->layout())->addLayout(moves);
    auto *row = new QHBoxLayout(page);
    row->addWidget(buildTypeList(LB1, LookForList, u"Είδη Ενεργειών προς Αναζήτηση"_s));
    row->addWidget(importance);
    return page;
}

// Puts the case list above the action list in a splitter, each with its own toolbar. DetPanel has
// to exist before buildActionActions, which connects ShowDetL to its visibility.
QWidget *TCollCaseSpecMovesF::buildGridPage()
{
    auto *page = new QWidget(this);
    auto *caseTools = new TOxalWrappingToolBar(page);
    caseTools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buildCaseActions(caseTools);
    auto *casePart = new QWidget(page);
    auto *caseColumn = new QVBoxLayout(casePart);
    caseColumn->setContentsMargins(0, 0, 0, 0);
    caseColumn->addWidget(caseTools);
    caseColumn->addWidget(CaseGrid, 1);
    DetPanel = new QWidget(page);
    DetPanel->setObjectName(u"DetPanel"_s);
    auto *enTools = new TOxalWrappingToolBar(DetPanel);
    enTools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buildActionActions(enTools);
    auto *enColumn = new QVBoxLayout(DetPanel);
    enColumn->setContentsMargins(0, 0, 0, 0);
    enColumn->addWidget(enTools);
    enColumn->addWidget(EnGrid, 1);
    // Starts hidden to match the unchecked ShowDetL. When the stored setting is false, setChecked
    // in init_form changes nothing and sends no signal, so nothing else would hide the panel.
    DetPanel->setVisible(false);
    auto *split = new QSplitter(Qt::Vertical, page);
    split->addWidget(casePart);
    split->addWidget(DetPanel);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);
    return page;
}

// Adds the same view tools for either grid. The grid's name goes in front of the action names,
// which keeps the two sets distinct.
void TCollCaseSpecMovesF::addGridTools(QToolBar *tools, TOxalGrid *grid, TOxalGridDBTableView *view)
{
    const QString name = grid->objectName();
    Vell_AddToolAction(this, tools, name + u"ExpandL"_s, u"Ανάπτυξη"_s, [this, view] { FullExpand_cxView(view); });
    Vell_AddToolAction(this, tools, name + u"CollapseL"_s, u"Σύμπτυξη"_s, [this, view] { FullCollapse_cxView(view); });
    Vell_AddToolAction(this, tools, name + u"FlatL"_s, u"Κατάργηση Ομαδοποίησης"_s, [this, view] { DoFlat_cxView(view); });
    Vell_AddToolAction(this, tools, name + u"ExportL"_s, u"Εξαγωγή"_s, [this, grid] {
        // The export menu is shared by the grids, so the grid it is to act on is noted before the
        // menu opens.
        ToExportGrid = grid;
        ExpPopup->popup(QCursor::pos());
    });
}

// Adds the four actions that open the card and moves of a case and the cards of its two persons,
// reading the IDs from the current row when triggered. The array is returned in the order card,
// moves, customer, opponent, and the callers unpack it by position.
std::array<QAction *, 4> TCollCaseSpecMovesF::addCaseOpeners(QToolBar *tools, const TCaseOpeners &openers)
{
    const QString &prefix = openers.prefix;
    TOxalKbmClientQuery *rows = openers.rows;
    // Gives 0 when there is no current row, and each action below ignores IDs that are not above
    // 0.
    const auto value = [rows](const QString &field) {
        return rows->isActive() && !rows->isEmpty() ? rows->fieldByName(field).asInteger() : 0;
    };
    QAction *card = Vell_AddToolAction(this, tools, prefix + u"CaseCardL"_s, openers.cardCaption, {});
    // The field name is copied into the lambda because openers is a temporary of the caller and is
    // gone by the time the action is triggered. The work is connected after creation since it
    // needs the action's own caption.
    connect(card, &QAction::triggered, this, [card, value, field = openers.caseField] {
        if (const int caseID = value(field); caseID > 0)
            Vell_Routes().Cases.Vell_ShowCaseCard.Run(card->text(), caseID);
    });
    QAction *moves = Vell_AddToolAction(this, tools, prefix + u"CaseMovesL"_s, openers.movesCaption, {});
    connect(moves, &QAction::triggered, this, [moves, value, field = openers.caseField] {
        if (const int caseID = value(field); caseID > 0)
            Vell_Routes().Cases.Vell_ShowCaseActions.Run(moves->text(), caseID, false);
    });
    const auto personCard = [this, tools, value](const QString &name, const QString &caption, const QString &field) {
        return Vell_AddToolAction(this, tools, name, caption, [value, field] {
            if (const int person = value(field); person > 0)
                Vell_OpenPersonCard(person);
        });
    };
    return {card, moves, personCard(prefix + u"CustCardL"_s, u"=> Κάρτα Πελάτη"_s, u"YP_CUST"_s),
            personCard(prefix + u"AntiCardL"_s, u"=> Κάρτα Αντιδίκου"_s, u"YP_ANTI"_s)};
}

// The empty prefix leaves the plain action names to the case list. tuple_cat turns the returned
// array into a tuple that can be assigned to the four members.
void TCollCaseSpecMovesF::buildCaseActions(QToolBar *tools)
{
    std::tie(CaseCardL, CaseMovesL, CaseCustCardL, CaseAntiCardL) =
        std::tuple_cat(addCaseOpeners(tools, {QString(), u"Άνοιγμα της Κάρτας"_s, u"Κατάλογος Κινήσεων "_s, u"YP_ID"_s, GYQ}));
    addGridTools(tools, CaseGrid, CaseView);
    connect(CaseView->table(), &QAbstractItemView::doubleClicked, CaseCardL, &QAction::trigger);
}

// Here the case is read from EN_YPOTH of the current action, and the prefix "En" keeps the names
// apart from those of the case list.
void TCollCaseSpecMovesF::buildActionActions(QToolBar *tools)
{
    std::tie(EnCaseCardL, EnCaseMovesL, EnCustCardL, EnAntiCardL) = std::tuple_cat(
        addCaseOpeners(tools, {u"En"_s, u"Κάρτα Υπόθεσης"_s, u"Κινήσεις Υπόθεσης"_s, u"EN_YPOTH"_s, GAllEnQ}));
    OpenEnergL = Vell_AddToolAction(this, tools, u"OpenEnergL"_s, u"Άνοιγμα Κάρτας Ενέργειας"_s,
                                    [this] { Vell_OpenActionCardOf(*GAllEnQ); });
    // Perm_OpenProtected is read at the click, which matters because init_form sets it only after
    // these actions are built.
    OpenEggrL = Vell_AddToolAction(this, tools, u"OpenEggrL"_s, u"Άνοιγμα Εγγράφου"_s, [this] {
        Vell_OpenActionDocument(Vell_ActionFileOf(*GAllEnQ), Perm_OpenProtected, OpenEggrL->text());
    });
    OpenFolderL = Vell_AddToolAction(this, tools, u"OpenFolderL"_s, u"Άνοιγμα Φακέλου"_s,
                                     [this] { Vell_OpenActionFolder(Vell_ActionFileOf(*GAllEnQ), Perm_OpenProtected); });
    MasterDetailL = Vell_AddToolAction(this, tools, u"MasterDetailL"_s,
                                       u"Εμφάνιση ΜΟΝΟ των κινήσεων\nτης επιλεγμένης υπόθεσης"_s);
    MasterDetailL->setCheckable(true);
    connect(MasterDetailL, &QAction::toggled, this, [this] { ApplyMasterDetail(); });
    ShowDetL = Vell_AddToolAction(this, tools, u"ShowDetL"_s, u"Εμφάνιση Αναλυτικών Κινήσεων"_s);
    ShowDetL->setCheckable(true);
    // Checking the button is the way the action list is shown, both for the user and when
    // init_form restores the setting.
    connect(ShowDetL, &QAction::toggled, DetPanel, &QWidget::setVisible);
    addGridTools(tools, EnGrid, EnView);
    // A double click on an action opens the card of its case; the card of the action itself has
    // its own button.
    connect(EnView->table(), &QAbstractItemView::doubleClicked, EnCaseCardL, &QAction::trigger);
}

// Completes a newly created window: it ties the queries to the data module, restores the settings
// and creates the search object. IniSection is set first, because the values read further down
// come from that section.
void TCollCaseSpecMovesF::init_form()
{
    IniSection = SpecMovesSection;
    LastEnType = -1;
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({GYQ, GAllEnQ});
    DateEd->SetPopupMenu(Oxal_MainPeriodMenu());
    SetBasCaption(u"Έλεγχος Κινήσεων Υποθέσεων Collection"_s);
    Update_Caption();
    ReadPosSize_FromIni();
    ShowDetL->setChecked(IniReadBool(u"Show_Det"_s, false));
    MasterDetailL->setChecked(IniReadBool(u"Master_Detail"_s, false));
    // The stored index is kept within the three entries, so a stored 7 becomes 2 and a negative
    // one becomes 0.
    DateKindCB->setCurrentIndex(qBound(0, IniReadInteger(u"DateKindCB"_s, EitherDate), 2));
    Read_Settings(settingsFileName());
    Set_GridIniName(u"Coll_Cases_SpecMoves_Grid"_s);
    Init_CxGrids({CaseGrid, EnGrid}, false);
    // The places in this array are the numbers passed to Custom_ReStore_AView, 0 for the actions
    // and 1 for the cases. The names in the next call must follow the same order.
    SetViewArray({EnView, CaseView});
    SetViewNameArray({u"CaseMoves"_s, u"Cases"_s});
    // Made once here and added by make_Energ_SQL to the select of each action table.
    Yp_UsrDefSQL = Vell_MakeFieldsSQL(u"T_YPOTHES"_s, QString(), nullptr, {}, {});
    Perm_OpenProtected = Perm_Allowed(ProtectedFileRight);
    // The search object gets the address of m_types, which Get_Energ fills anew before each
    // search.
    The_GetEnergClass = std::make_unique<TGet_ZephEnerg_Info>(&m_types);
}

// Restores the period and both type lists. A file that is missing or cannot be opened leaves the
// holder empty, so the defaults given here serve instead.
void TCollCaseSpecMovesF::Read_Settings(const QString &fileName)
{
    TOxalStrHolder settings;
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        settings.SetStrings(QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts));
    settings.Section = MainParams;
    // floor drops the time of day, so the default period runs between whole days: from a moment of
    // 45000.6 it becomes 44970 to 45000.
    const TDateTime today = std::floor(Oxal_Today());
    TOxalDateRangeValues period{today - 30, today, oxalptBetween};
    settings.SHReadDateFromTo(u"DatePeriod"_s, period, oxalptBetween, today, today - 30);
    DateEd->SetValues(period);
    for (const auto &[section, list] : {std::pair{TypeIDs, LookForList}, std::pair{SortIDs, ImportanceList}}) {
        settings.Section = section;
        TOxalIntegerArray ids;
        settings.SHReadIntArray(section, ids);
        // Emptied before filling, so reading again replaces the types and does not double them.
        listOf(list)->clear();
        for (qint32 id : ids)
            if (id > 0)
                listOf(list)->AddItem(Get_ET_FullDescr(id), id);
    }
}

// Writes the same sections and keys that Read_Settings looks for, so the two must change together.
// The order of the IDs is kept, which for LB2 is the order of importance.
void TCollCaseSpecMovesF::write_Settings(const QString &fileName) const
{
    TOxalStrHolder settings;
    settings.Section = MainParams;
    settings.SHWriteDateFromTo(u"DatePeriod"_s, DateEd->Values());
    for (const auto &[section, list] : {std::pair{TypeIDs, LookForList}, std::pair{SortIDs, ImportanceList}}) {
        settings.Section = section;
        TOxalIntegerArray ids;
        for (int i = 0; i < listOf(list)->count(); ++i)
            ids << listOf(list)->ItemObject(i);
        settings.SHWriteIntArray(section, ids);
    }
    // QSaveFile replaces the old file only at commit, so an interrupted write leaves the earlier
    // settings in place.
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        file.write(settings.Strings().join(u'\n').toUtf8());
        file.commit();
    }
}

TOxalListBox *TCollCaseSpecMovesF::listOf(TTypeList list) const
{
    return list == LookForList ? LB1 : LB2;
}

void TCollCaseSpecMovesF::ShowSetPanel()
{
    SetPanel->setVisible(true);
    SetEdit->clear();
    SetEdit->setToolTip(QString());
}

// Makes the set the selection and allows the display. Nothing is loaded yet; Get_Data_Both copies
// SelectedSet when the display runs.
void TCollCaseSpecMovesF::ApplySet(const TRecSet_InfoType &set)
{
    SelectedSet = set;
    DisplayL->setEnabled(true);
    SetEdit->setText(Vell_RecSetEditText(set));
    SetEdit->setToolTip(Vell_RecSetEditHint(set));
}

// Loads and ranks under the wait cursor. The filter is applied once at the end, because
// refiltering was held back by MasterFilling and the current case may have changed.
void TCollCaseSpecMovesF::DisplayLExecute()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    MasterFilling = true;
    Get_Data_Both();
    MasterFilling = false;
    QGuiApplication::restoreOverrideCursor();
    ApplyMasterDetail();
}

// Opens the type picker for one list. The choice comes back later through CallBack, which does not
// say for which list it was made, so AddingTo remembers it.
void TCollCaseSpecMovesF::AddType(TTypeList list)
{
    if (listOf(list)->count() >= MaxTypes) {
        OxalMessageDlg(u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s, mkWarning, {u"Ά&κυρο"_s}, 1);
        return;
    }
    AddingTo = list;
    TGetEnTypeParams params;
    Vell_Set_GetEnTypeParams(params, {}, 0, this,
                             list == LookForList ? u"Επιλογή Είδους Ενέργειας"_s
                                                 : u"Επιλογή Είδους Ενέργειας (Σειρά Σημαντικότητας)"_s,
                             LastEnType);
    Vell_Routes().Cases.Vell_ShowEnTypePicker.Run(u"Επιλογή Είδους Ενέργειας"_s, params);
}

// Checks the limit again, as the picker answers some time after AddType looked, and ignores IDs
// that are not above 0. A type already in the list is added again; for the ranking its upper row
// counts.
void TCollCaseSpecMovesF::AddTypeToList(TTypeList list, int typeID)
{
    if (typeID > 0 && listOf(list)->count() < MaxTypes)
        listOf(list)->AddItem(Get_ET_FullDescr(typeID), typeID);
}

void TCollCaseSpecMovesF::RemoveType(TTypeList list)
{
    // Deleting a QListWidgetItem also takes it out of its list, and with no current item the
    // delete of a null pointer does nothing.
    delete listOf(list)->currentItem();
}

void TCollCaseSpecMovesF::RemoveAllTypes(TTypeList list)
{
    listOf(list)->clear();
}

// Moves the current type one row up for -1 or down for 1, and does nothing at either end of the
// list. The page is checked because the shortcuts can also arrive while the case page is showing.
void TCollCaseSpecMovesF::MoveImportance(int step)
{
    if (Pages->currentWidget() != SettingsPage || LB2->count() < 2)
        return;
    const int from = LB2->currentRow();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= LB2->count())
        return;
    // takeItem hands the item over and insertItem gives it back to the list. The target row is
    // right in both directions: moving A down in A, B, C leaves B, C, and inserting at 1 gives B,
    // A, C.
    QListWidgetItem *item = LB2->takeItem(from);
    LB2->insertItem(to, item);
    // Keeps the moved type current, so that pressing again moves the same one further.
    LB2->setCurrentRow(to);
}

// Receives the answer of the type picker, which leaves the chosen ID in the first shared variable.
// Calls from other kinds of window go no further than the base class.
void TCollCaseSpecMovesF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_FormF::CallBack(W, What, P);
    if (What != TGetEnTypeF::WindowKind || !Appl_Info)
        return;
    const int typeID = Appl_Info->Var_Arr[0].toInt();
    AddTypeToList(AddingTo, typeID);
    if (W)
        W->CloseWindow();
    // Handed to the picker by the next AddType as the last type chosen.
    LastEnType = typeID;
}

// Saves the switches, period, type lists and grid layouts while the widgets still hold them. The
// search object is released first, so no display may run from here on.
void TCollCaseSpecMovesF::FormClose(TOxalCloseAction &Action)
{
    The_GetEnergClass.reset();
    WritePosSize_ToIni();
    iniWriteBool(u"Show_Det"_s, ShowDetL->isChecked());
    iniWriteBool(u"Master_Detail"_s, MasterDetailL->isChecked());
    IniWriteInteger(u"DateKindCB"_s, DateKindCB->currentIndex());
    write_Settings(settingsFileName());
    Custom_Store_Views();
    TVell_FormF::FormClose(Action);
}

// Uses the open window if there is one and otherwise creates and prepares a new one. With -1 the
// user picks the set in the panel; another ID is looked up and displayed at once, and nothing is
// loaded when no such set is found.
void Vell_ShowCollCasesSpecMoves(int SetID)
{
    TOxalFormF *open = nullptr;
    auto *window = ShowOpenWindow(TCollCaseSpecMovesF::WindowKind, 0, open)
                       ? qobject_cast<TCollCaseSpecMovesF *>(open)
                       : nullptr;
    if (!window && Oxal_ApplDataModule()) {
        window = TOxalFormF::CreateMDI<TCollCaseSpecMovesF>(TCollCaseSpecMovesF::WindowKind, 0, true, true);
        if (!window)
            return;
        window->JustCreated = true;
        window->init_form();
        window->show();
    }
    if (!window)
        return;
    if (SetID == -1) {
        window->ShowSetPanel();
    } else {
        TRecSet_InfoType set;
        // The header is read through the window's own case query, which is free for this because
        // Get_Cases closes it and gives it a new statement.
        if (Vell_ReadCaseSetHeader(*window->GYQ, SetID, set)) {
            // Must come before DisplayLExecute, which works on the selection made here.
            window->ApplySet(set);
            window->SetPanel->setVisible(false);
            window->DisplayLExecute();
        }
    }
    // The focus is set once control is back in the event loop. With the window as context, the
    // call is dropped if the window is destroyed before that.
    QTimer::singleShot(0, window, [window] { window->SetEditButton->setFocus(); });
}
