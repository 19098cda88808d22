/*
 * Lists the actions of a period by date, deadline, handler, department and type, in a manual and
 * an automatic form of one window class. currEnergCreate() builds the window, picks the INI
 * sections of the form and restores the criteria both forms have. Each entry function then sets
 * the dates its own way, and currEnergStart() shows the window; the automatic form also calls the
 * search. FormClose() writes the criteria back to the form's own sections, while the choice of
 * columns is common to both.
 */
#include "Vell_AllEnergCurr.h"

#include "Vell_GetEnergClass.h"

#include <OxalGlobals.h>
#include <Oxal_MainFormF.h>
#include <Oxal_ApplLib.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_Strings.h>
#include <Oxal_TextListBox.h>
#include <Oxal_TextListBoxWBtn.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_CategButton.h>
#include <Vell_Routes.h>
#include <Oxal_WrappingToolBar.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString manualSection = u"CURRENT_EN_CATALOG"_s;
const QString autoSection = u"AUTO_CURRENT_EN_CATALOG"_s;
const QString fieldsSection = u"CURR_EN_FIELDS"_s;
constexpr int typeIDsPerLine = 20;

TOxalHTMLCheckBox *currEnergBox(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new TOxalHTMLCheckBox(parent);
    box->setObjectName(name);
    box->SetCaption(caption);
    return box;
}

// SQLField ties a range to its column: EN_DATE for ADate and EN_LIMDATE for ALimDate. Both ranges
// use the main form's period menu.
TOxalDateFromTo *currEnergRange(QWidget *parent, const QString &name, const QString &field)
{
    auto *range = new TOxalDateFromTo(parent);
    range->setObjectName(name);
    range->SQLField = field;
    range->SetPopupMenu(Oxal_MainPeriodMenu());
    return range;
}

} // namespace

TCurrEnergF::TCurrEnergF(QWidget *parent)
    : TVell_BaseAllEnergF(parent)
    , EnTypes(std::make_unique<TOxalStrings>())
{
    // The build steps come before the layout, which places the widgets they create, and
    // connectControls() comes last because it needs the controls of all the panels.
    buildTopPanel();
    buildTypesPage();
    buildGrid();
    buildToolBar();
    auto *body = new QHBoxLayout;
    body->addWidget(Shape1);
    body->addWidget(Gr1, 1);
    body->addWidget(SettPanel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    layout->addWidget(TopPanel);
    layout->addLayout(body, 1);
    connectControls();
    resize(1100, 650);
}

// Defined here, where the types held by the unique_ptr members are complete; deleting the objects
// they own requires that.
TCurrEnergF::~TCurrEnergF() = default;

void TCurrEnergF::buildTopPanel()
{
    TopPanel = new QWidget(this);
    TopPanel->setObjectName(u"TopPanel"_s);
    ADate = currEnergRange(TopPanel, u"ADate"_s, u"EN_DATE"_s);
    ADate->SetTextFrom(u"Χρονικό &Διάστημα:"_s);
    LimUseOn = currEnergBox(TopPanel, u"LimUseOn"_s, u"Χρήση && της Λήξης Προθεσμίας:"_s);
    ALimDate = currEnergRange(TopPanel, u"ALimDate"_s, u"EN_LIMDATE"_s);
    KindCB = new TOxalComboBox(TopPanel);
    KindCB->setObjectName(u"KindCB"_s);
    UserCB = new TOxalCheckedComboBox(TopPanel);
    UserCB->setObjectName(u"UserCB"_s);
    UserCB->SetDropCaption(u"Επιλέξιμοι Χειριστές"_s);
    UserCB->SetCapSelectAll(u"Επιλογή Όλων"_s);
    UserCB->SetCapDeSelectAll(u"Απο-Επιλογή Όλων"_s);
    UserCB->SetCapSelectBetw(u"Επιλογή Ενδιάμεσων"_s);
    CaseDeptB = new TVell_CategButton(DeptCategory, QString(), TopPanel);
    CaseDeptB->setObjectName(u"CaseDeptB"_s);
    CaseDeptB->setText(u"M.O."_s);
    EkkrOn = currEnergBox(TopPanel, u"EkkrOn"_s, u"και όσες Ενέργειες είναι εκτός χρον.ορίων αλλά εκκρεμούν"_s);
    EnLimDateOrOn = currEnergBox(TopPanel, u"EnLimDateOrOn"_s,
                                 u"Χρήση του OR (καί όχι του AND πού είναι το Default) εφόσον το κριτήριο Λήξη "
                                 "Προθεσμίας είναι ενεργοποιημένο"_s);
    auto *grid = new QGridLayout(TopPanel);
    grid->addWidget(ADate, 0, 0);
    grid->addWidget(LimUseOn, 0, 1);
    grid->addWidget(ALimDate, 0, 2);
    grid->addWidget(KindCB, 1, 0);
    grid->addWidget(UserCB, 1, 1, 1, 2);
    grid->addWidget(CaseDeptB, 1, 3);
    // The long caption takes a line of its own under the deadline's range
    // it qualifies, rather than a column squeezed beside it.
    grid->addWidget(EnLimDateOrOn, 2, 0, 1, 4);
    grid->addWidget(EkkrOn, 3, 0, 1, 4);
    grid->setColumnStretch(3, 1);
}

void TCurrEnergF::buildTypesPage()
{
    auto *page = new QWidget;
    auto *note = new QLabel(u"Επιθυμητά Είδη Ενεργειών. \r\nΑν η Λίστα είναι κενή, επιστρέφονται ενέργειες όλων των "
                            "ειδών"_s,
                            page);
    note->setWordWrap(true);
    EnListL = new TOxalTextListBoxWBtn(page);
    EnListL->setObjectName(u"EnListL"_s);
    EnListL->ListBox()->setSortingEnabled(true);
    OnlyActOn = currEnergBox(page, u"OnlyActOn"_s, u"Επιλογή μόνο μεταξύ <B>«Ενεργών»</B> Χειριστών"_s);
    // Ticked before connectControls() attaches the click handler, so the starting value cannot set
    // off OnlyActOnClick().
    OnlyActOn->SetChecked(true);
    auto *column = new QVBoxLayout(page);
    column->addWidget(note);
    column->addWidget(EnListL, 1);
    column->addWidget(OnlyActOn);
    // The window's own page comes first, the column chooser after it.
    SettPages->insertTab(0, page, u"Εμφανιζόμενες Ενέργειες"_s);
    // Inserting a page ahead of the current one leaves the old page selected under a higher index,
    // so the new page has to be selected explicitly.
    SettPages->setCurrentIndex(0);
    // The type list fills the panel down to 10 pixels above its bottom.
    SettPanel->layout()->setContentsMargins(0, 0, 0, 10);
}

void TCurrEnergF::buildGrid()
{
    Gr1 = new TOxalGrid(this);
    Gr1->setObjectName(u"Gr1"_s);
    View1 = new TOxalGridDBTableView;
    View1->setObjectName(u"View1"_s);
    Gr1->addView(View1);
    View1->setDataSet(GAllEnQ);
    connect(View1->table(), &QAbstractItemView::doubleClicked, OpenEnergL, &QAction::trigger);
}

void TCurrEnergF::buildToolBar()
{
    ToolBar1 = new TOxalWrappingToolBar(this);
    ToolBar1->setObjectName(u"ToolBar1"_s);
    DoFindL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    const QList<QList<QAction *>> groups = {
        {DoReloadL, DoFindL},
        {MultiSelectL, DisplayCheckFunctionsL},
        {DoFlatL, ExpandL, CollapseL},
        {DoExportViewL, DoSaveSetL, PrintL, SendToOutLookL},
        {MasterL, GoToYpEnL},
        {OpenEnergL, OpenEggrL, OpenFolderL},
        {CustCardL, AntiCardL, ThrAntiCardL},
        {DispSettingsL, DisplayToolsL},
        {DoExitL},
    };
    Oxal_AddActionGroups(ToolBar1, groups);
    EnToolsPM->addActions({ShowSumL, BestWidthL, DispSettingsL, DisplayThreadsL});
    OpenEnergL->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
}

void TCurrEnergF::connectControls()
{
    // QComboBox emits activated for a choice made by the user, not for an index set from code.
    // That is why Restore_CommonSettings() calls KindCBChange() itself after selecting the stored
    // entry.
    connect(KindCB, &QComboBox::activated, this, [this] { KindCBChange(); });
    connect(OnlyActOn, &TOxalHTMLCheckBox::OnClick, this, [this] { OnlyActOnClick(); });
    connect(CaseDeptB, &QPushButton::clicked, this, [this] { CaseDeptBClick(); });
    connect(EkkrOn, &TOxalHTMLCheckBox::OnClick, this, [this] { EkkrOnClick(); });
    for (TOxalDateFromTo *range : {ADate, ALimDate}) {
        connect(range, &TOxalDateFromTo::OnChangeFrom, this, [this] { Date_Edited(); });
        connect(range, &TOxalDateFromTo::OnChangeTo, this, [this] { Date_Edited(); });
    }
    EnListL->OnListBoxButtonClicked = [this](QObject *, int, int button) { EnListLListBoxButtonClicked(button); };
    EnListL->SetBtnAllAutoClick();
    connect(PrintL, &QAction::triggered, this, [this] {
        Vell_Routes().Documents.Vell_ShowPrExEnerg.Run(PrintL->text(), DispSet.SetID, DisplayThreadsL->isChecked());
    });
}

void TCurrEnergF::resizeEvent(QResizeEvent *event)
{
    // The base class handles the event first, then the drop-down of users is fitted to the new
    // width.
    TVell_BaseAllEnergF::resizeEvent(event);
    TopPanelResize();
}

void TCurrEnergF::TopPanelResize()
{
    // The width of the box picks the number of columns: none up to 250 pixels, 2 up to 400, 3 up
    // to 700 and 4 beyond that. A width of 0 also takes 4.
    const int width = UserCB->width();
    const int columns = width == 0 ? 4 : width <= 250 ? 0 : width <= 400 ? 2 : width <= 700 ? 3 : 4;
    UserCB->SetColumns(columns);
    const int items = UserCB->ItemCount();
    // The division rounds up so that a last, partly filled row still gets its line: 10 users in 3
    // columns need (10 + 2) / 3 = 4 lines. With no columns each user takes a line, and the
    // separate case also keeps the division away from zero.
    UserCB->SetDropDownLines(columns == 0 ? items : (items + columns - 1) / columns);
}

// Must run before Restore_CommonSettings(), because it fills KindCB with the entries among which
// the stored choice is then selected.
void TCurrEnergF::Init_Form_Once()
{
    Temp_Selection_View = View1;
    CurrGr = Gr1;
    CurrView = View1;
    Common_Init();
    Init_CxGrids({Gr1}, false);
    ToExportGrid = Gr1;
    // Each entry carries a code, and the stored choice is looked up by that code and not by
    // position. Reordering the entries is harmless, but changing a code alters the meaning of
    // settings already stored.
    KindCB->AddItem(u"Μόνο του Συνδεδεμένου Χειριστή"_s, OnlyMe);
    KindCB->AddItem(u"Όλων"_s, Everyone);
    KindCB->AddItem(u"Μόνο των Επιλεγμένων Χειριστών"_s, ChosenUsers);
    if (Appl_Info && Appl_Info->Appl_Level > DeptChoiceLevel)
        KindCB->AddItem(u"Βάσει του Τμήματος Υπόθεσης"_s, CaseDept);
    RecSetID = -1;
    PLusSQL.clear();
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({GAllEnQ, GQ1});
    Set_GridIniName(u"Current_Energ"_s);
    can_be_maxed = true;
    // EnTypes remains the owner of the type list; the helper receives only a raw pointer to it.
    The_GetEnergClass = std::make_unique<TGet_ZephEnerg_Info>(EnTypes.get());
    NoWantedFld << u"RSD_RECTYPE"_s;
}

void TCurrEnergF::Restore_CommonSettings()
{
    KindCB->SelectByObjAsInt(IniReadInteger(u"Who_Concern"_s, OnlyMe), true);
    OnlyActOn->SetChecked(IniReadBool(u"OnlyActive"_s, true));
    // Read before KindCBChange() runs and held as text, since the list of users may still be empty
    // at this point. FormClose() falls back on this text.
    RestoredIDs = IniReadString(u"SomeUsersID"_s, QString());
    // The department first: the caption of a department's list names it.
    CaseDeptB->SetCategory(IniReadInteger(u"DeptID"_s, 0));
    // With the value 0, which is also the default when nothing is stored, the button gets back the
    // caption it was built with.
    if (CaseDeptB->Value() == 0)
        CaseDeptB->setText(u"M.O."_s);
    KindCBChange();
    LimUseOn->SetChecked(IniReadBool(u"UseLimitDate"_s, false));
    EnLimDateOrOn->SetChecked(IniReadBool(u"EnLimDateOrOn"_s, false));
    OpenEggrL->setEnabled(true);
    restoreEnTypes();
    inFieldsSection([this] { Read_AskedFlds_FromIni(); });
    Prepare_DynamicFields_SQL(AskedFlds());
}

void TCurrEnergF::restoreEnTypes()
{
    QStringList lines;
    IniReadSection(EnTypesIniSection, lines);
    EnListL->ListBox()->clear();
    // Blank pieces are dropped, and so is whatever is not a whole number above 0: the line "12,
    // 0,abc,7" adds the types 12 and 7.
    for (const QString &line : std::as_const(lines))
        for (const QString &piece : line.split(u',', Qt::SkipEmptyParts))
            if (bool ok = false; piece.trimmed().toInt(&ok) > 0 && ok)
                addEnType(piece.trimmed().toInt());
    // EnTypes is brought into step once, after the whole list box has been filled.
    syncEnTypes();
}

void TCurrEnergF::storeEnTypes()
{
    QStringList lines;
    // The IDs may be spread over several lines, which restoreEnTypes() accepts because it goes
    // through every line of the section.
    EnListL->ListBox()->Get_Objects_IDs_Strings(&lines, typeIDsPerLine);
    IniWriteSection(EnTypesIniSection, lines);
}

void TCurrEnergF::inFieldsSection(const std::function<void()> &step)
{
    // Both forms keep one column choice, apart from their own sections.
    const QString ownSection = IniSection;
    // The INI calls take their section from the IniSection member, so it is exchanged just around
    // the step. The step must therefore do its reading or writing at once and not put it off.
    IniSection = fieldsSection;
    step();
    IniSection = ownSection;
}

void TCurrEnergF::FormClose(TOxalCloseAction &Action)
{
    // The drop-down is closed before the ticks are collected below.
    UserCB->Close_IfIsOpen();
    WritePosSize_ToIni();
    IniWriteInteger(u"Who_Concern"_s, WhoConcern());
    iniWriteBool(u"OnlyActive"_s, OnlyActOn->Checked());
    // A list never filled keeps the ticks it was given.
    IniWriteString(u"SomeUsersID"_s, UserCB->ItemCount() > 0 ? checkedUserIDs() : RestoredIDs);
    IniWriteInteger(u"DeptID"_s, CaseDeptB->Value());
    iniWriteBool(u"DisplayThreadInfo"_s, DisplayThreadsL->isChecked());
    iniWriteBool(u"UseLimitDate"_s, LimUseOn->Checked());
    iniWriteBool(u"EnLimDateOrOn"_s, EnLimDateOrOn->Checked());
    // The automatic form sets both periods and this tick from the timer settings each time it
    // opens, so storing them would serve nothing.
    if (!IsAutoMode) {
        IniWriteDateFromTo(u"DatePeriod"_s, *ADate);
        IniWriteDateFromTo(u"LimitPeriod"_s, *ALimDate);
        iniWriteBool(u"AlsoOpened"_s, EkkrOn->Checked());
    }
    storeEnTypes();
    inFieldsSection([this] { Write_AskedFlds_ToIni(); });
    // The layout is stored only when columns were built, and before the base class closes the
    // form.
    if (columnsBuilt)
        Custom_Store_Views();
    TVell_BaseAllEnergF::FormClose(Action);
}

namespace {

// The steps both forms share, up to the dates that tell them apart.
TCurrEnergF *currEnergCreate(bool autoMode)
{
    TOxalFormF *open = nullptr;
    // Both forms use the same window kind, so an open list of either one ends the creation here,
    // as does an application that is shutting down. The callers take the null as a sign to leave
    // everything as it is.
    if (ShowOpenWindow(TCurrEnergF::WindowKind, 0, open) || (Appl_Info && Appl_Info->Terminate_Immediately))
        return nullptr;
    auto *list = TOxalFormF::CreateMDI<TCurrEnergF>(TCurrEnergF::WindowKind, 0, false, false);
    if (!list)
        return nullptr;
    list->IsAutoMode = autoMode;
    list->CurrDataSet = list->GAllEnQ;
    list->bas_bas_caption = autoMode ? u"[Αυτόματη] Εμφάνιση Καταλόγου Ενεργειών Περιόδου "_s
                                     : u"Κατάλογος Ενεργειών Περιόδου "_s;
    list->Init_Form_Once();
    // Set ahead of the reads that follow, because they name only a key and depend on this section.
    list->IniSection = autoMode ? autoSection : manualSection;
    list->ReadPosSize_FromIni();
    // Has to be known before Restore_CommonSettings(), which loads the type list from it.
    list->EnTypesIniSection = autoMode ? u"AUTO_CURRENT_ENTYPES"_s : u"CURRENT_ENTYPES"_s;
    list->DisplayThreadsL->setChecked(list->IniReadBool(u"DisplayThreadInfo"_s, false));
    list->Restore_CommonSettings();
    // Changed criteria mark the window, yet it closes without asking.
    list->immed_exit = true;
    list->MassAmendL->setVisible(false);
    return list;
}

void currEnergStart(TCurrEnergF &list)
{
    // Called once by hand after both ranges are filled, and before Trap_changes goes on, so that
    // preparing the window comes ahead of the tracking of changes.
    list.Date_Edited();
    list.Trap_changes = true;
    list.show();
    list.AcceptMessages = true;
}

} // namespace

void Vell_ShowCurrEnerg()
{
    TCurrEnergF *list = currEnergCreate(false);
    if (!list)
        return;
    const TDateTime today = Oxal_Today();
    // The dates given here serve when nothing is stored: a list first opened on the 1st covers
    // actions from the 1st to the 8th and deadlines from the 1st to the 15th.
    list->IniReadDateFromTo(u"DatePeriod"_s, *list->ADate, today, today + 7, oxalptBetween);
    list->IniReadDateFromTo(u"LimitPeriod"_s, *list->ALimDate, today, today + 14, oxalptBetween);
    list->EkkrOn->SetChecked(list->IniReadBool(u"AlsoOpened"_s, false));
    currEnergStart(*list);
}

void Vell_AutoShowCurrEnerg()
{
    TCurrEnergF *list = currEnergCreate(true);
    if (!list)
        return;
    // The timer settings hold distances in days, the first of each pair counted back from today
    // and the second forward. With EnDate1 = 3 and EnDate2 = 10, a list opened on the 15th runs
    // from the 12th to the 25th.
    const TAutoTimerInfo &display = Vell_ApplInfo->AutoTimer_Info;
    const TDateTime today = Oxal_Today();
    list->EkkrOn->SetChecked(display.AutoDispEkkr);
    list->ADate->SetHowUseRange(oxalptBetween);
    list->ADate->SetDateFrom(today - display.EnDate1);
    list->ADate->SetDateTo(today + display.EnDate2);
    list->ALimDate->SetHowUseRange(oxalptBetween);
    list->ALimDate->SetDateFrom(today - display.LimDate1);
    list->ALimDate->SetDateTo(today + display.LimDate2);
    currEnergStart(*list);
    // The search comes last because it needs the dates set above and the window already started.
    list->DoFindLExecute();
}
