/*
 * Builds and runs the diary window: a scheduler with a date navigator and a summary grid, a
 * detailed task grid, and two tabs for options and for the action types to show. The constructor
 * makes the controls, lays them out, connects them and last registers for asynchronous replies. A
 * change of handler kind, of checked handlers or of the active-only box first updates the
 * selection and then asks for data through LoadForShownHandlers. Vell_ShowDiary keeps one window
 * open and, for a new one, reads the settings before applying them.
 */
#include "Vell_Diary.h"

#include "Vell_PrExDiary.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateNavigator.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_LongRun.h>
#include <Oxal_SchedulerResources.h>
#include <Oxal_SchedulerStorage.h>
#include <Oxal_SchedulerView.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_TextListBox.h>
#include <Oxal_TextListBoxWBtn.h>
#include <Oxal_WindLib.h>
#include <Vell_DataMod.h>
#include <Vell_DeptAccess.h>
#include <Vell_GetEnergClass.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The open diary, or null. The QPointer also clears itself if the window is destroyed without
// passing through FormClose.
QPointer<TNewDiaryF> openDiary;

// The %1 is filled in buildTypesPage, once for the diary list and once for the task list.
const QString filterListText =
    u"Πρόσθετο Φίλτρο για τις απεικονιζόμενες ενέργειες %1\r\nΑν η Λίστα είναι κενή, επιστρέφονται ενέργειες όλες οι "
    "ενέργειες που στά Είδη Ενεργειών έχουν την σχετική επιλογή τσεκαρισμένη"_s;

TOxalHTMLCheckBox *optionBox(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new TOxalHTMLCheckBox(parent);
    box->setObjectName(name);
    box->SetCaption(caption);
    return box;
}

TOxalComboBox *optionCombo(QWidget *parent, const QString &name)
{
    auto *combo = new TOxalComboBox(parent);
    combo->setObjectName(name);
    return combo;
}

} // namespace

// Null when no diary is open, and already null once FormClose has finished even if the window
// object still exists, so callers must test the result.
TNewDiaryF *NewDiaryF()
{
    return openDiary.data();
}

// The scheduler, the navigator and the two grids start without a parent; buildWindow puts them
// into a splitter, a layout or a tab, and Qt owns them from then on.
TNewDiaryF::TNewDiaryF(QWidget *parent)
    : TVell_FormF(parent)
    , Pages(new QTabWidget(this))
    , KindCB(optionCombo(this, u"KindCB"_s))
    , UserCB(new TOxalCheckedComboBox(this))
    , OnlyActOn(optionBox(this, u"OnlyActOn"_s,
                          u"Επιλογή μόνο μεταξύ <B>«Ενεργών»</B> Χειριστών στη λίστα επιλογής"_s))
    , CaseDeptB(new TOxalBitBtn(this))
    , RedStrip(new QLabel(this))
    , Scheduler(new TOxalSchedulerView)
    , Storage(new TOxalSchedulerStorage(this))
    , Resources(new TOxalSchedulerResources(this))
    , DateNavigator(new TOxalDateNavigator)
    , SummaryGrid(new TOxalGrid)
    , View1(new TOxalGridDBTableView)
    , TasksGrid(new TOxalGrid)
    , View2(new TOxalGridDBTableView)
    , StatusBar(new TOxalHTMLSBar(this))
    , RefreshL(new QAction(u"Ανανέωση"_s, this))
    , RefreshCB(optionCombo(this, u"RefreshCB"_s))
    , PendingTasksCB(optionCombo(this, u"PendingTasksCB"_s))
    , DurLimitCB(optionCombo(this, u"DurLimitCB"_s))
    , ShowAlwaysUndefUserOn(optionBox(this, u"ShowAlwaysUndefUserOn"_s,
                                      u"Να εμφανίζονται πάντα και οι ενέργειες που δεν έχουν χρεωθεί σε συγκεκριμένο χειριστή"_s))
    , AlsoNoCaseMovesOn(optionBox(this, u"AlsoNoCaseMovesOn"_s,
                                  u"Εμφάνιση Και των Συμβάντων / Εργασιών που δεν αφορούν Υποθέσεις"_s))
    , OnlyVisibleUsersTasksOn(optionBox(
          this, u"OnlyVisibleUsersTasksOn"_s,
          u"Να εμφανίζονται οι εργασίες μόνο των κάθε φορά ορατών - στο ημερολόγιο - χειριστών"_s))
    , ShowVerticalSpiral(optionBox(this, u"ShowVerticalSpiral"_s, u"Εμφάνιση Κάθετου Διαχωριστικού Σπυράλ"_s))
    , AutoLoadOnDisplayOn(optionBox(
          this, u"AutoLoadOnDisplayOn"_s,
          u"Αυτόματη Ανάκτηση Δεδομένων με το άνοιγμα του παραθύρου βάσει τρέχουσας Ημερομηνίας"_s))
    , AutoLoadAfterChangeOn(optionBox(this, u"AutoLoadAfterChangeOn"_s,
                                      u"Αυτόματη Ανανέωση Δεδομένων \r\nμε την αλλαγή χρονικού διαστήματος"_s))
    , NogroupOn(optionBox(this, u"NogroupOn"_s,
                          u"Αρχική Εμφάνιση του Παραθύρου χωρίς Ομαδοποίηση Συμβάντων ανά Χειριστή"_s))
    , DisplayThreadInfoOn(optionBox(this, u"DisplayThreadInfoOn"_s, u"Εμφάνιση Στοιχείων Νήματος στο Hint"_s))
    , EventTypesLB(new TOxalTextListBoxWBtn(this))
    , TaskTypesLB(new TOxalTextListBoxWBtn(this))
    , EventsMT(new TOxalDataSet(this))
    , TasksMT(new TOxalDataSet(this))
    , TasksFT(new TOxalDataSet(this))
    , UsersMT(new TOxalDataSet(this))
    , AllUsersMT(new TOxalDataSet(this))
{
    // Set before the window is built, so that anything called during the building already finds
    // this diary through NewDiaryF.
    openDiary = this;
    IniSection = u"DIARY"_s;
    buildWindow();
    connectControls();
    // Registered after the controls exist and are connected, so that no reply meets a half-built
    // window. The module is remembered because the destructor must sign off from the same one.
    m_replyModule = Vell_DM();
    if (m_replyModule)
        m_replyModule->AddAsyncReceiver(this);
}

TNewDiaryF::~TNewDiaryF()
{
    // The receiver list must not keep a pointer to a window that is going away.
    if (m_replyModule)
        m_replyModule->RemoveAsyncReceiver(this);
    if (m_waiting)
        unsetCursor();
}

void TNewDiaryF::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    RedStrip->setObjectName(u"RedStrip"_s);
    RedStrip->setFixedHeight(4);
    RedStrip->setStyleSheet(u"background-color: red;"_s);
    RedStrip->setToolTip(u"Κατά την επιλογή των εμφανιζόμενων ενεργειών\r\nελήφθη επιπλέον υπόψη και το τμήμα που "
                         "ανήκετε τόσο εσείς\r\nόσο και η υπόθεση κάθε ενέργειας."_s);
    // Hidden until Vell_ShowDiary has asked whether cases are restricted by department.
    RedStrip->hide();
    layout->addWidget(RedStrip);
    layout->addWidget(buildTopBar());
    auto *middle = new QHBoxLayout;
    Pages->setObjectName(u"Pages"_s);
    Pages->addTab(buildSchedulerPage(), u"Ημερολόγιο Συμβάντων (και συνοπτική εμφάνιση Εργασιών)"_s);
    Pages->addTab(buildTasksPage(), u"Αναλυτικά οι Εργασίες"_s);
    Pages->addTab(buildOptionsPage(), u"Ρυθμίσεις"_s);
    Pages->addTab(buildTypesPage(), u"Είδη Ενεργειών"_s);
    middle->addWidget(Pages, 1);
    auto *tools = new QWidget(this);
    buildToolBar(tools);
    middle->addWidget(tools);
    layout->addLayout(middle, 1);
    buildStatusBar();
    layout->addWidget(StatusBar);
    SetBasCaption(u"Ημερολόγιο"_s);
    resize(1100, 700);
}

QWidget *TNewDiaryF::buildTopBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    UserCB->setObjectName(u"UserCB"_s);
    UserCB->SetColumns(3);
    UserCB->SetDropCaption(u"Εμφάνιση Κινήσεων για τους Δικηγόρους..."_s);
    UserCB->SetCapSelectAll(u"Επιλογή Όλων"_s);
    UserCB->SetCapDeSelectAll(u"Απο-Επιλογή Όλων"_s);
    UserCB->SetCapSelectBetw(u"Επιλογή Ενδιάμεσων"_s);
    UserCB->setMinimumWidth(260);
    CaseDeptB->setObjectName(u"CaseDeptB"_s);
    CaseDeptB->setText(u"M.O."_s);
    // Stays hidden unless Vell_ShowDiary finds a high enough application level. It has the same
    // stretch as UserCB, so the two share the spare width when both are visible.
    CaseDeptB->hide();
    row->addWidget(KindCB);
    row->addWidget(UserCB, 1);
    row->addWidget(OnlyActOn);
    row->addWidget(CaseDeptB, 1);
    return bar;
}

QWidget *TNewDiaryF::buildSchedulerPage()
{
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    Scheduler->setObjectName(u"Scheduler"_s);
    // The names carry no labels, so what each field stands for rests on its place in the list;
    // replace one in place rather than inserting or sorting.
    Storage->setFieldMap({u"DI_SUBJECT"_s, u"DI_TYPE"_s, u"DI_FINISH"_s, u"DI_ID"_s, u"DI_COLOR"_s, u"EN_MEMO"_s,
                          u"DI_OPTIONS"_s, u"EN_USER"_s, u"DI_START"_s});
    // Further fields carried with each event beside the mapped ones. DI_COLOR is in both lists.
    Storage->setCustomFields({u"Cust_Name"_s, u"Anti_Name"_s, u"Di_DispImIdx"_s, u"EN_YPOTH"_s, u"EN_ID"_s,
                              u"EN_CATEG"_s, u"EN_DIKAST"_s, u"RSD_RECTYPE"_s, u"DI_COLOR"_s, u"THREADANTI_NAME"_s,
                              u"EN_LANDREG"_s, u"THR_ANTI"_s, u"YP_ANTI"_s});
    Scheduler->setStorage(Storage);
    Scheduler->setResources(Resources);
    splitter->addWidget(Scheduler);
    auto *box = new QWidget(splitter);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    DateNavigator->setObjectName(u"DateNavigator"_s);
    // The fixed vertical policy keeps the navigator at its own height, and the summary grid, with
    // stretch 1, takes the rest of the column.
    DateNavigator->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(DateNavigator);
    SummaryGrid->setObjectName(u"SummaryGrid"_s);
    View1->setObjectName(u"View1"_s);
    SummaryGrid->addView(View1);
    View1->setEditing(false);
    column->addWidget(SummaryGrid, 1);
    splitter->addWidget(box);
    // Extra width is shared about three to one: of 400 more pixels the scheduler gets roughly 300
    // and the side column 100.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    return splitter;
}

QWidget *TNewDiaryF::buildTasksPage()
{
    TasksGrid->setObjectName(u"TasksGrid"_s);
    View2->setObjectName(u"View2"_s);
    TasksGrid->addView(View2);
    View2->setEditing(false);
    return TasksGrid;
}

QWidget *TNewDiaryF::buildOptionsPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    form->addRow(u"Αυτόματη Ανανέωση:"_s, RefreshCB);
    auto *refreshWarning = new QLabel(u"ΠΡΟΣΟΧΗ! Η συχνή ανανέωση μπορεί να είναι ιδιαίτερα χρονοβόρα ειδικά αν ό όγκος των "
                                      "εμφανιζόμενων δεδομένων είναι μεγάλος. Χρησιμοποιείστε την με φειδώ..."_s,
                                      page);
    refreshWarning->setObjectName(u"RefreshWarning"_s);
    refreshWarning->setWordWrap(true);
    form->addRow(refreshWarning);
    form->addRow(u"Παλαιότερες Εκκρεμείς Εργασίες:"_s, PendingTasksCB);
    form->addRow(u"Όριο Λεπτών Μονογραμμικού Κειμένου:"_s, DurLimitCB);
    for (TOxalHTMLCheckBox *box : {ShowAlwaysUndefUserOn, AlsoNoCaseMovesOn, OnlyVisibleUsersTasksOn, ShowVerticalSpiral,
                                   AutoLoadOnDisplayOn, AutoLoadAfterChangeOn, NogroupOn, DisplayThreadInfoOn}) {
        box->setMinimumHeight(22);
        form->addRow(box);
    }
    return page;
}

QWidget *TNewDiaryF::buildTypesPage()
{
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    const std::pair<TOxalTextListBoxWBtn *, QString> lists[] = {
        {EventTypesLB, filterListText.arg(u"στο Ημερολόγιο"_s)}, {TaskTypesLB, filterListText.arg(u"στις Εργασίες"_s)}};
    // Both lists get the same treatment; sorting keeps the items in text order, so the order in
    // which types are added does not show.
    for (const auto &[list, text] : lists) {
        auto *label = new QLabel(text, page);
        label->setWordWrap(true);
        column->addWidget(label);
        list->ListBox()->setSortingEnabled(true);
        list->setMinimumHeight(120);
        column->addWidget(list, 1);
    }
    EventTypesLB->setObjectName(u"EventTypesLB"_s);
    TaskTypesLB->setObjectName(u"TaskTypesLB"_s);
    return page;
}

void TNewDiaryF::buildToolBar(QWidget *host)
{
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new TOxalWrappingToolBar(host);
    bar->setObjectName(u"DiaryTools"_s);
    bar->setOrientation(Qt::Vertical);
    RefreshL->setObjectName(u"RefreshL"_s);
    bar->addAction(RefreshL);
    // The print action hands over this window itself, so printing works from the diary as it
    // stands.
    QAction *print = bar->addAction(u"Εκτύπωση"_s, this, [this] { Vell_ShowDiaryPrint(this); });
    print->setObjectName(u"PrintL"_s);
    buildViewActions(bar);
    buildRelatedMenus();
    layout->addWidget(bar);
}

void TNewDiaryF::buildStatusBar()
{
    StatusBar->setObjectName(u"StatusBar"_s);
    for (int width : {220, 180, 180, 180})
        StatusBar->Panels().Add()->SetWidth(width);
}

void TNewDiaryF::connectControls()
{
    // The activated signal comes only from a user's choice, also when the same entry is picked
    // again. Setting the index in code does not fire it, which is why Vell_ShowDiary calls
    // KindCBChange itself.
    connect(KindCB, &QComboBox::activated, this, [this] {
        KindCBChange();
        LoadForShownHandlers();
    });
    connect(UserCB, &TOxalCheckedComboBox::OnChange, this, [this] {
        // While the list is being filled by code, each change would otherwise rebuild the
        // resources and start a load of its own.
        if (m_fillingUsers)
            return;
        // The resources are set from the new choice before the data for the shown handlers is
        // asked for.
        Set_Diary_Resources();
        LoadForShownHandlers();
    });
    connect(OnlyActOn, &TOxalHTMLCheckBox::OnClick, this, [this] {
        // The old list is cleared before KindCBChange runs under the new setting, and the load
        // comes last so that it sees the final selection.
        UserCB->Clear();
        KindCBChange();
        LoadForShownHandlers();
    });
    connect(CaseDeptB, &QPushButton::clicked, this, [this] { DeptBClick(); });
    connect(RefreshL, &QAction::triggered, this, [this] { RefreshLExecute(); });
    for (TOxalTextListBoxWBtn *list : {EventTypesLB, TaskTypesLB}) {
        // Buttons are told apart by number: 1 adds a type, 2 removes the selected ones, 3 removes
        // all; other numbers do nothing. The list is captured by value because the loop variable
        // is gone by the time a button is clicked.
        list->OnListBoxButtonClicked = [this, list](QObject *, int, int button) {
            if (button == 1)
                AddFilterType(list->ListBox());
            else if (button == 2)
                list->RemSelected({});
            else if (button == 3)
                RemoveAllFilterTypes(list->ListBox());
        };
        list->SetBtnAllAutoClick();
    }
}

void TNewDiaryF::Update_Caption()
{
    QString who;
    // The text in the brackets follows whom the diary concerns; without User_Info the user's own
    // name is left blank.
    switch (WhoConcern()) {
    case OnlyMe: who = u" %1 "_s.arg(User_Info ? User_Info->User_Name : QString()); break;
    case Everyone: who = u"Όλων"_s; break;
    case Chosen: {
        const int checked = int(CheckedHandlers().size());
        // Up to four checked handlers are shown with the combo's own display text, and from five
        // on only their number: 4 gives the text, 5 gives "5 Επιλεγμένοι Χειριστές". This keeps
        // the caption short.
        who = checked < 5 ? UserCB->GetDisplaytext() : u"%1 Επιλεγμένοι Χειριστές"_s.arg(checked);
        break;
    }
    case ByCaseDept: who = u"Τμήματος: "_s + CaseDeptB->text(); break;
    }
    // The base class is called after bas_caption is set, since it works out the window's title
    // from there.
    bas_caption = u"Ημερολόγιο: ("_s + who + u")"_s;
    TVell_FormF::Update_Caption();
}

// The drop-down is closed first, then the views and the settings are stored while the controls
// still hold their values, and only then does the base class close the form.
void TNewDiaryF::FormClose(TOxalCloseAction &Action)
{
    UserCB->Close_IfIsOpen();
    Custom_Store_Views();
    WriteSettings();
    TVell_FormF::FormClose(Action);
    openDiary = nullptr;
}

// An open diary is only brought forward, with its department restriction looked up afresh; its
// settings are not read again and no load is started here. A new one goes through the full
// sequence below, whose order matters.
void Vell_ShowDiary()
{
    if (TOxalFormF *open = Find_WindowForm(TNewDiaryF::WindowKind, 0)) {
        if (auto *diary = qobject_cast<TNewDiaryF *>(open)) {
            diary->Criterio_Dept = Vell_IsDeptRestricted_Cases();
            diary->RedStrip->setVisible(diary->Criterio_Dept);
        }
        open->BringToFront();
        return;
    }
    auto *diary = TOxalFormF::CreateMDI<TNewDiaryF>(TNewDiaryF::WindowKind, 0, false, false);
    if (!diary)
        return;
    // The restriction is stored before anything below can load data, and the red strip shows the
    // user that it applies.
    diary->Criterio_Dept = Vell_IsDeptRestricted_Cases();
    diary->RedStrip->setVisible(diary->Criterio_Dept);
    diary->Init_DiaryForm();
    diary->CaseDeptB->setVisible(Appl_Info && Appl_Info->Appl_Level >= 900);
    // Must come before the checks of NogroupOn and AutoLoadOnDisplayOn below, which would
    // otherwise see the boxes' initial state instead of the stored one.
    diary->ReadSettings();
    if (diary->NogroupOn->Checked())
        diary->SetGrouping(TOxalSchedulerGrouping::None);
    // The grouping just switched is painted before the handlers are applied.
    TOxalLongRun::PaintPending();
    // The stored handlers are checked only after KindCBChange has run for the current kind; the
    // other way round, its update of the selection could undo them.
    diary->KindCBChange();
    diary->CheckHandlers(diary->StoredHandlers);
    // Turned on only when the selection is complete, just before the window is shown.
    diary->AcceptMessages = true;
    diary->show();
    diary->BringToFront();
    if (diary->AutoLoadOnDisplayOn->Checked())
        diary->RefreshLExecute();
}
