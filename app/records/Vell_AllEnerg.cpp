/*
 * Shows the actions of one record set in a grid, with side tabs that narrow the rows through the
 * query's filter. Vell_ShowEnergListOfSet() drives the window: it finds or creates it, assigns the
 * current grid and view, runs Init_Form() once, and then either displays the set or leaves the
 * chooser open. DispSet holds the set on display, while SelectedSet holds the user's pick until
 * DisplayTheSetLExecute() copies it over. Settings and column layouts are read on the first
 * opening and written back in FormClose().
 */
#include "Vell_AllEnerg.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_Routes.h>
#include <Oxal_WrappingToolBar.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

const std::array<TVell_AllEnergF::TTabPattern, 5> &TVell_AllEnergF::TabPatterns()
{
    // The order here is the order of the tabs, since buildWindow() adds one per entry. The four
    // flags are hideInt2, hideFName, hideDebit and hideCredit. They follow the columns that each
    // table can fill: the 2048 tab shows the amounts and hides the file name, the 4096 tab does
    // the reverse. Two tabs share sub-table 1024 and differ by code prefix, "01" against "10".
    static const std::array<TTabPattern, 5> patterns = {{
        {u"Από Κοινού"_s, 0, QString(), u"ALL_TOGETHER"_s, false, false, false, false},
        {u"Εξέλιξης"_s, 1024, u"01"_s, u"MAIN"_s, true, true, true, true},
        {u"Οικονομικές"_s, 2048, u"04"_s, u"ECONOMICS"_s, true, true, false, false},
        {u"Έγγραφα"_s, 4096, u"08"_s, u"DOCS"_s, false, false, true, true},
        {u"Λοιπές"_s, 1024, u"10"_s, u"REST"_s, true, true, true, true},
    }};
    return patterns;
}

TVell_AllEnergF::TVell_AllEnergF(QWidget *parent)
    : TVell_BaseAllEnergF(parent)
{
    // The order matters: buildToolBar() fills ToolBar1, which buildWindow() creates, and puts into
    // the tools menu the actions that buildToolsActions() creates.
    buildWindow();
    buildToolsActions();
    buildToolBar();
    CurrViewName = TabPatterns()[0].viewName;
    GAllEnQ->setFilter([this](const TOxalDataSet &) { return GAllEnQFilterRecord(); });
    // Connected only now because adding the first tab to an empty QTabBar already changes the
    // current index; an earlier connection would run TBChange() in the middle of construction.
    connect(TB, &QTabBar::currentChanged, this, &TVell_AllEnergF::TBChange);
    connect(PrintL, &QAction::triggered, this, [this] {
        Vell_Routes().Documents.Vell_ShowPrExEnerg.Run(PrintL->text(), DispSet.SetID, DisplayThreadsL->isChecked());
    });
    // The set ID is read when the command is triggered, so it is that of the set on display at
    // that moment.
    connect(MassAmendL, &QAction::triggered, this,
            [this] { Vell_Routes().Records.Vell_ShowMassEnChange.Run(MassAmendL->text(), DispSet.SetID); });
    resize(1000, 600);
}

void TVell_AllEnergF::buildWindow()
{
    TB = new QTabBar(this);
    TB->setObjectName(u"TB"_s);
    TB->setShape(QTabBar::RoundedWest);
    for (const TTabPattern &pattern : TabPatterns())
        TB->addTab(pattern.caption);
    Gr1 = new TOxalGrid(this);
    Gr1->setObjectName(u"Gr1"_s);
    View1 = new TOxalGridDBTableView;
    View1->setObjectName(u"View1"_s);
    Gr1->addView(View1);
    View1->setDataSet(GAllEnQ);
    // The double click goes through the action, and a disabled QAction ignores trigger(), so
    // disabling OpenEnergL blocks this way in as well.
    connect(View1->table(), &QAbstractItemView::doubleClicked, OpenEnergL, &QAction::trigger);
    auto *body = new QHBoxLayout;
    body->addWidget(Shape1);
    body->addWidget(TB, 0, Qt::AlignTop);
    body->addWidget(Gr1, 1);
    // The settings stand beside the grid at its full height: above it they
    // had only the few pixels the grid left them.
    body->addWidget(SettPanel);
    ToolBar1 = new TOxalWrappingToolBar(this);
    ToolBar1->setObjectName(u"ToolBar1"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    layout->addWidget(SetPanel);
    layout->addLayout(body, 1);
}

void TVell_AllEnergF::buildToolBar()
{
    const QList<QList<QAction *>> groups = {
        {DoReloadL},
        {DoFindL},
        {MultiSelectL, DisplayCheckFunctionsL, FindRelRecsL},
        {DoFlatL, ExpandL, CollapseL},
        {DoExportViewL, DoSaveSetL, PrintL, SendToOutLookL},
        {MasterL, GoToYpEnL},
        {OpenEnergL, OpenEggrL, OpenFolderL, OpenLGDocL},
        {CustCardL, AntiCardL, ThrAntiCardL},
        {DisplayToolsL},
        {DoExitL},
    };
    Oxal_AddActionGroups(ToolBar1, groups);
    EnToolsPM->addActions({ShowSumL, BestWidthL, DispSettingsL, DisplayThreadsL});
    EnToolsPM->addSeparator();
    EnToolsPM->addAction(keepOnlyLastEnL);
    EnToolsPM->addSeparator();
    EnToolsPM->addActions({CheckRelFilesL, PrintAttachedL});
    EnToolsPM->addSeparator();
    // The menu names the mass change in words of its own.
    MassAmendL->setText(u"Μαζική Μεταβολή Εγγραφών"_s);
    EnToolsPM->addAction(MassAmendL);
    EnToolsPM->addSeparator();
    EnToolsPM->addAction(DoMassDelL);
    // Enter in the grid opens the action's card as a double click does.
    OpenEnergL->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
}

void TVell_AllEnergF::buildToolsActions()
{
    keepOnlyLastEnL = new QAction(u"Κράτημα μόνο τελευταίας ενέργειας κάθε υπόθεσης"_s, this);
    keepOnlyLastEnL->setObjectName(u"keepOnlyLastEnL"_s);
    PrintAttachedL = new QAction(u"Εκτύπωση Συνδεδεμένων Εγγράφων"_s, this);
    PrintAttachedL->setObjectName(u"PrintAttachedL"_s);
    // Only the tools menu shows it, in its longer words.
    CheckRelFilesL = new QAction(u"Έλεγχος Ονόματος/Θέσης Συνδεδεμένων Αρχείων"_s, this);
    CheckRelFilesL->setObjectName(u"CheckRelFilesL"_s);
    CheckRelFilesL->setToolTip(u"Έλεγχος Ονόματος/Θέσης Συσχ/νων Αρχείων"_s);
    DoMassDelL = new QAction(u"Μαζική ΟΡΙΣΤΙΚΗ ΔΙΑΓΡΑΦΗ "_s, this);
    DoMassDelL->setObjectName(u"DoMassDelL"_s);
    addActions({keepOnlyLastEnL, PrintAttachedL, CheckRelFilesL, DoMassDelL});
    connect(keepOnlyLastEnL, &QAction::triggered, this, &TVell_AllEnergF::keepOnlyLastEnLExecute);
    connect(PrintAttachedL, &QAction::triggered, this, [this] { LinkedFilesL(true); });
    connect(CheckRelFilesL, &QAction::triggered, this, [this] { LinkedFilesL(false); });
    connect(DoMassDelL, &QAction::triggered, this, &TVell_AllEnergF::DoMassDelLExecute);
}

void TVell_AllEnergF::Init_Form()
{
    // Without its right a mass command disappears altogether, whereas printing and sending to
    // Outlook hang on one shared right and are only disabled.
    MassAmendL->setEnabled(Perm_Allowed(MassAmendRight));
    MassAmendL->setVisible(MassAmendL->isEnabled());
    PrintL->setEnabled(Perm_Allowed(PrintRight));
    SendToOutLookL->setEnabled(PrintL->isEnabled());
    DoMassDelL->setEnabled(Perm_QueryAllowed(MassDeleteRight));
    DoMassDelL->setVisible(DoMassDelL->isEnabled());
    Temp_Selection_View = View1;
    Common_Init();
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({GAllEnQ, GQ1});
    Init_CxGrids({Gr1}, false);
    ToExportGrid = Gr1;
    // The reads below name just a key, so the section has to be set before them.
    IniSection = u"ALL_EN_CATALOG"_s;
    ShowSumL->setChecked(IniReadBool(u"ShowSubTotals"_s, true));
    View1->setGroupFooters(ShowSumL->isChecked());
    DisplayThreadsL->setChecked(IniReadBool(u"DisplayThreadInfo"_s, false));
    ReadPosSize_FromIni();
    Read_AskedFlds_FromIni();
    Prepare_DynamicFields_SQL(AskedFlds());
    // Turned on last, when the stored settings have already been put into the controls.
    Trap_changes = true;
}

void TVell_AllEnergF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    iniWriteBool(u"ShowSubTotals"_s, ShowSumL->isChecked());
    iniWriteBool(u"DisplayThreadInfo"_s, DisplayThreadsL->isChecked());
    Write_AskedFlds_ToIni();
    // If no columns were ever built there is no layout to keep. Otherwise the layout is stored
    // under the view name of the current tab.
    if (columnsBuilt) {
        SetViewNameArray({CurrViewName});
        Custom_Store_Views();
    }
    TVell_BaseAllEnergF::FormClose(Action);
}

QString TVell_AllEnergF::Make_SQL()
{
    Get_Need_MoreJoins(AskedFlds());
    return Union_SQL({true, Vell_ApplInfo->MaxRR.MaxYpEnergGen});
}

void TVell_AllEnergF::DisplayTheSetLExecute()
{
    // An ID of 0 or below counts as no choice. DispSet is assigned only after this test, so a
    // refused request leaves the displayed set as it was.
    if (SelectedSet.SetID <= 0) {
        OxalMessageDlgNoEsc(u"Δεν έχετε επιλέξει ακόμη Set!"_s, mtaInformation, {u"&ΟΚ"_s});
        return;
    }
    DispSet = SelectedSet;
    Display_A_Set();
}

void TVell_AllEnergF::Force_Reset_And_ReLoad()
{
    // The existing columns belong to the previous choice of fields, so they are marked as not
    // built and the field SQL is prepared anew before the set is displayed again.
    columnsBuilt = false;
    Get_DynamicFields_Changes(AskedFlds());
    Prepare_DynamicFields_SQL(AskedFlds());
    Display_A_Set();
}

void Vell_ShowEnergListOfSet(int SetID)
{
    TOxalFormF *open = nullptr;
    // The list stays null both when no window is open and when the open one is of another class;
    // either case leads to the creation below.
    auto *list = ShowOpenWindow(TVell_AllEnergF::WindowKind, 0, open) ? qobject_cast<TVell_AllEnergF *>(open) : nullptr;
    // A list in the middle of its reading keeps the set it reads.
    if (TOxalLongRun::Holds(list))
        return;
    if (!list) {
        list = TOxalFormF::CreateMDI<TVell_AllEnergF>(TVell_AllEnergF::WindowKind, 0, false, false);
        if (!list)
            return;
        list->IsJustEntered = true;
        list->Set_GridIniName(u"AllEnerg_Grids"_s);
        list->CurrDataSet = list->GAllEnQ;
    }
    const bool setPanelMode = SetID < 0;
    list->SetPanel->setVisible(setPanelMode);
    list->CurrGr = list->Gr1;
    list->CurrView = list->View1;
    // Only a new window is initialised. One brought forward keeps its settings, and running this
    // again would overwrite them with the stored ones.
    if (list->IsJustEntered) {
        list->Init_Form();
        list->IsJustEntered = false;
    }
    // A window being reused may still hold an earlier set, so the pick is cleared, the query
    // closed and saving withdrawn until another set is chosen.
    if (setPanelMode) {
        list->DisplayTheSetL->setEnabled(false);
        list->SetEdit->clear();
        list->SetEdit->setToolTip(QString());
        list->SetBasCaption(u"Εμφάνιση Set Ενεργειών"_s);
        list->GAllEnQ->close();
        list->DoSaveSetL->setVisible(false);
        list->DoSaveSetL->setEnabled(false);
    } else {
        list->DoSaveSetL->setVisible(true);
        list->DoSaveSetL->setEnabled(true);
        list->DispSet.SetID = SetID;
        list->SetBasCaption(u"Κατάλογος Ενεργειών"_s);
    }
    list->show();
    list->AcceptMessages = true;
    // The reading starts after show(), so the window is already up when the set is fetched.
    if (!setPanelMode)
        list->Display_A_Set();
}
