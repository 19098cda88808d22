/*
 * Runs the complex case search window, from building its controls to keeping its criteria when it
 * closes. Vell_ShowCaseSearch brings an open window forward or creates one, then Base_Init and
 * Rest_Init prepare it and load the criteria of the last opening. Pickers answer through CallBack,
 * which uses the name or list remembered from the click to decide where the answer goes. Clearing,
 * unticking and loading all end in Display_Activated, which recounts the status bar. FormClose
 * stores the criteria in memory, where the next opening finds them.
 */
#include "Vell_GetYpothF.h"

#include "Vell_GetYpothSimpleF.h"

#include <OxalCrGrid.h>
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <Oxal_WrappingActionBar.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>
#include <Vell_PickerButtons.h>
#include <Vell_GetEnTypeF.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int ypothPartToUsersRight = 100020;
constexpr int ypothSpecialMovesRight = 100021;
// Display_Activated writes to panels 0 to 4, so with a smaller number here its size check would
// pass and the last index would run past the list.
constexpr int ypothStatusPanels = 5;
constexpr int ypothMdiStatusBusy = 1;
constexpr int ypothMdiStatusDone = 24;
const QString ypothNoMoreTypesText = u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s;
const QString ypothCountPanelFormat = u" %1: <FONT color=\"clred\"><b>%2</b></FONT>"_s;

QAction *ypothSearchAction(QWidget *owner, const QString &caption, const QList<QKeySequence> &keys = {})
{
    auto *action = new QAction(caption, owner);
    action->setShortcuts(keys);
    // Other windows of the program may use the same keys, so F5 or Escape acts only while the
    // focus is in this window. The action must belong to the widget through addAction for the
    // shortcut to work there.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    owner->addAction(action);
    return action;
}

QPushButton *ypothListButton(const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    return button;
}


// The MDI area stops redrawing while one search window gives way to another.
class TCaseSearchRedrawPause
{
public:
    // The two calls belong together: the destructor ends the pause on every way out of the block,
    // also on an early return or an exception. It sets a fixed status and not the one found at the
    // start, so an inner pause would end the outer one too.
    TCaseSearchRedrawPause()
    {
        if (Appl_Info)
            Appl_Info->Set_MDIStatus(ypothMdiStatusBusy);
    }
    ~TCaseSearchRedrawPause()
    {
        if (Appl_Info)
            Appl_Info->Set_MDIStatus(ypothMdiStatusDone);
    }
    TCaseSearchRedrawPause(const TCaseSearchRedrawPause &) = delete;
    TCaseSearchRedrawPause &operator=(const TCaseSearchRedrawPause &) = delete;
};

// The open search, which the main window's refresh of the search windows reaches.
QPointer<TVell_GetYpothF> &openCaseSearch()
{
    // QPointer turns null by itself when the window is destroyed, so no caller gets a dangling
    // address even if FormClose never ran.
    static QPointer<TVell_GetYpothF> open;
    return open;
}

} // namespace

// Null when no search is open or when the open one hasn't finished its first restore; the caller
// doesn't own the window.
TVell_GetYpothF *Vell_OpenCaseSearch()
{
    return openCaseSearch();
}

// The first window registered keeps its place; a second one doesn't push it out.
void TVell_GetYpothF::RegisterAsOpen()
{
    if (!openCaseSearch())
        openCaseSearch() = this;
}

TVell_GetYpothF::TVell_GetYpothF(QWidget *parent)
    : TVell_BaseGetYpothF(parent)
    , EnergPage(new QWidget)
    , CollPage(new QWidget)
    , VQ(new TOxalKbmClientQuery(this))
{
    // Order matters: the toolbar below takes the actions by pointer, so they must exist by then,
    // and the two pages pass into the ownership of PG through addTab.
    buildActions();
    buildEnergPage();
    buildCollPage();
    PG->addTab(EnergPage, u"Ενεργειών"_s);
    PG->addTab(CollPage, u"Collection"_s);
    auto *layout = new QVBoxLayout(this);
    auto *tools = new TOxalWrappingActionBar(this);
    tools->addActions({ClearL, DoUncheckL, LoadL, SaveL, DoPrintL, DoCreateSetL, DoFindL, FindCollL,
                       collcasespecmovesL, DoPartCases2UsersL, GoSimpleL, DoExitL});
    auto *top = new QHBoxLayout;
    top->addWidget(tools, 1);
    top->addWidget(Shape1);
    layout->addLayout(top);
    layout->addWidget(PG, 1);
    // Needs the window's layout, which it reaches through layout(), so it stays after the layout
    // is built.
    buildStatusBar();
}

TVell_GetYpothF::~TVell_GetYpothF() = default;

void TVell_GetYpothF::buildActions()
{
    ClearL = ypothSearchAction(this, u"Εκκαθάριση"_s, {QKeySequence(Qt::CTRL | Qt::Key_Home)});
    ClearL->setToolTip(u"Εκκαθάριση Όλων των Επιλογών"_s);
    DoUncheckL = ypothSearchAction(this, u"Αποενεργοποίηση Όλων των Κριτηρίων"_s);
    LoadL = ypothSearchAction(this, u"Ανάκτηση Κριτηρίων Επιλογής"_s);
    SaveL = ypothSearchAction(this, u"Καταγραφή Κριτηρίων Επιλογής"_s);
    DoPrintL = ypothSearchAction(this, u"Εκτύπωση"_s);
    DoCreateSetL = ypothSearchAction(this, u"Δημιουργία Set"_s);
    DoCreateSetL->setToolTip(u"Πραγματοποίηση της Αναζήτησης,\rαλλά με δυνατότητα να καταγραφεί το αποτέλεσμά της\r"
                             "απευθείας ως Set Εγγραφών χωρίς την προηγούμενη εμφάνιση των εγγραφών\r(Χρήσιμο όταν "
                             "υπάρχει η πιθανότητα επιστροφής ΠΟΛΥ ΜΕΓΑΛΟΥ αριθμού εγγραφών)"_s);
    DoFindL = ypothSearchAction(this, u"Αναζήτηση"_s, {QKeySequence(Qt::Key_F5)});
    FindCollL = ypothSearchAction(this, u"Κατάλογος Υποθέσεων Collection (Set)"_s);
    collcasespecmovesL = ypothSearchAction(this, u"Έλεγχος Κινήσεων Υποθέσεων Collection"_s);
    DoPartCases2UsersL = ypothSearchAction(this, u"Ανάθεση Υποθέσεων σε Χειριστές"_s);
    // Qt reports the minus of the number pad with an extra modifier, so Alt+minus needs two
    // sequences to work on both keys.
    GoSimpleL = ypothSearchAction(this, u"Απλή Φόρμα Αναζήτησης (Alt+-)"_s,
                             {QKeySequence(Qt::ALT | Qt::Key_Minus), QKeySequence(Qt::ALT | Qt::KeypadModifier | Qt::Key_Minus)});
    DoExitL = ypothSearchAction(this, u"Έξοδος"_s, {QKeySequence(Qt::Key_Escape)});
    connect(ClearL, &QAction::triggered, this, &TVell_GetYpothF::ClearLExecute);
    connect(DoUncheckL, &QAction::triggered, this, &TVell_GetYpothF::DoUncheckLExecute);
    connect(LoadL, &QAction::triggered, this, &TVell_GetYpothF::LoadLExecute);
    connect(SaveL, &QAction::triggered, this, &TVell_GetYpothF::SaveLExecute);
    connect(DoPrintL, &QAction::triggered, this, &TVell_GetYpothF::DoPrintLExecute);
    // The five searches differ only in the TFindWhat they hand to DoFindLExecute. A new one needs
    // an action and a pair here. The lambda copies the value, since the loop variable is gone when
    // the click comes.
    const QList<QPair<QAction *, TFindWhat>> finds{{DoFindL, FindList}, {DoCreateSetL, FindCreateSet},
                                                    {FindCollL, FindColl}, {collcasespecmovesL, FindSpecMoves},
                                                    {DoPartCases2UsersL, FindPartToUsers}};
    for (const auto &[action, what] : finds)
        connect(action, &QAction::triggered, this, [this, what] { DoFindLExecute(what); });
    connect(GoSimpleL, &QAction::triggered, this, &TVell_GetYpothF::GoSimpleLExecute);
    connect(DoExitL, &QAction::triggered, this, [this] { CloseWindow(); });
}

// Makes one of the two like panels and returns it. The controls come back through the reference
// parameters, so the caller's own members point to them; the panel owns them as their parent.
QWidget *TVell_GetYpothF::buildEnergPanel(const QString &caption, QComboBox *&dateKind, TOxalDateFromTo *&range,
                                          QCheckBox *&use, QListWidget *&list, QComboBox *&how)
{
    auto *panel = new QGroupBox(caption);
    dateKind = new QComboBox(panel);
    range = new TOxalDateFromTo(panel);
    use = new QCheckBox(u"Χρήση των Ειδών Ενεργειών για επιλογή Υποθέσεων"_s, panel);
    list = new QListWidget(panel);
    how = new QComboBox(panel);
    QListWidget *target = list;
    QPushButton *add = ypothListButton(u"+"_s, panel);
    QPushButton *remove = ypothListButton(u"-"_s, panel);
    QPushButton *removeAll = ypothListButton(u"x"_s, panel);
    add->setObjectName(u"AddB"_s);
    remove->setObjectName(u"RemB"_s);
    removeAll->setObjectName(u"RemAllB"_s);
    connect(add, &QPushButton::clicked, this, [this, target] { AddEnCateg(target); });
    connect(remove, &QPushButton::clicked, this, [this, target] { RemOneEnCateg(target); });
    connect(removeAll, &QPushButton::clicked, this, [this, target] { RemAllEnCateg(target); });
    auto *grid = new QGridLayout(panel);
    grid->addWidget(dateKind, 0, 0);
    grid->addWidget(range, 0, 1, 1, 2);
    grid->addWidget(use, 1, 0, 1, 3);
    grid->addWidget(list, 2, 0, 3, 2);
    grid->addWidget(add, 2, 2);
    grid->addWidget(remove, 3, 2);
    grid->addWidget(removeAll, 4, 2);
    grid->addWidget(how, 5, 0, 1, 3);
    return panel;
}

void TVell_GetYpothF::buildEnergPage()
{
    QWidget *upper = buildEnergPanel(u"  Απαιτείται η ΥΠΑΡΞΗ ενεργειών τού παρακάτω είδους σε συγκ/νο χρονικό διάστημα"_s,
                                     ExistCB, ExistDateEd, YFFindOn, YFindL, HowHandleExistCB);
    En2Panel = buildEnergPanel(u"  Απαιτείται η ΜΗ ΥΠΑΡΞΗ ενεργειών τού παρακάτω είδους  σε συγκ/νο χρονικό διάστημα"_s,
                               NoExistCB, NoExistDateEd, YNoFFindOn, YNoFindL, HowHandleNoExistCB);
    auto *warning = new QLabel(u"ΠΡΟΣΟΧΗ: Η ενεργοποίηση οποιασδήποτε των 2 παραπάνω επιλογών επιβαρύνει σημαντικά τον "
                               "χρόνο αναζήτησης. Χρησιμοποιείστε τις με φειδώ!..."_s);
    warning->setWordWrap(true);
    auto *layout = new QVBoxLayout(EnergPage);
    layout->addWidget(upper);
    layout->addWidget(En2Panel);
    layout->addWidget(warning);
    // Connected after both panels are made, because Refresh_EnPanels reads En2Panel. Filling
    // HowHandleExistCB in fillCombos also sets it off.
    connect(YFFindOn, &QCheckBox::toggled, this, &TVell_GetYpothF::Refresh_EnPanels);
    connect(HowHandleExistCB, &QComboBox::currentIndexChanged, this, &TVell_GetYpothF::Refresh_EnPanels);
}

void TVell_GetYpothF::buildCollPage()
{
    AnathesiOn = new QGroupBox(u"Χρήση στην Αναζήτηση της Ανάθεσης σε Χειριστή"_s);
    AnathesiOn->setCheckable(true);
    AnathesiOn->setChecked(false);
    AnathesiuserB = new TOxalBitBtn(AnathesiOn);
    CrCollTargetDateOn = new QRadioButton(u"Μέ βάση Ημερομηνία Στόχο:"_s, AnathesiOn);
    CrCollTargetDateOn->setChecked(true);
    AnathesitargetDateEd = new TOxalDateEdit(AnathesiOn);
    CrCollDatesOn = new QRadioButton(u"Μέ βάση Ημερομηνίες Ανάθεσης (Έναρξη ΚΑΙ/Η Λήξη Ανάθεσης):"_s, AnathesiOn);
    AnathesiDate1On = new QCheckBox(u"Χρήση Έναρξης:"_s, AnathesiOn);
    AnathesiDate1Ed = new TOxalDateFromTo(AnathesiOn);
    AnathesiDate2On = new QCheckBox(u"Χρήση Λήξης:"_s, AnathesiOn);
    AnathesiDate2Ed = new TOxalDateFromTo(AnathesiOn);
    auto *assign = new QGridLayout(AnathesiOn);
    assign->addWidget(new QLabel(u"Χ/στής Δικηγόρος:"_s), 0, 0);
    assign->addWidget(AnathesiuserB, 0, 1);
    assign->addWidget(CrCollTargetDateOn, 1, 0);
    assign->addWidget(AnathesitargetDateEd, 1, 1);
    assign->addWidget(CrCollDatesOn, 2, 0, 1, 2);
    assign->addWidget(AnathesiDate1On, 3, 0);
    assign->addWidget(AnathesiDate1Ed, 3, 1);
    assign->addWidget(AnathesiDate2On, 4, 0);
    assign->addWidget(AnathesiDate2Ed, 4, 1);

    CaseRateOn = new QGroupBox(u"Χρήση Αξιολόγησης Υποθέσεων"_s);
    CaseRateOn->setCheckable(true);
    CaseRateOn->setChecked(false);
    RateCodesEd = new QLineEdit(CaseRateOn);
    CaseRateWayCB = new QComboBox(CaseRateOn);
    // The position of the chosen item is what gets stored, as these items have no code. New ways
    // therefore belong at the end, or saved criteria would mean another one.
    CaseRateWayCB->addItems({u"Ανεξάρτητα Αξιολογητή"_s, u"Αναθέτη"_s, u"(παρακάτω) επιλεγμένο Χειριστή"_s});
    RateUserB = new TOxalBitBtn(CaseRateOn);
    auto *rate = new QGridLayout(CaseRateOn);
    rate->addWidget(new QLabel(u"Συμπληρώστε τους Κωδικούς Αξιολόγησης μέσα σε | χωρισμένους με ,"_s), 0, 0, 1, 2);
    rate->addWidget(RateCodesEd, 1, 0, 1, 2);
    rate->addWidget(new QLabel(u"Αξιολόγηση από:"_s), 2, 0);
    rate->addWidget(CaseRateWayCB, 2, 1);
    rate->addWidget(new QLabel(u"Χειριστής:"_s), 3, 0);
    rate->addWidget(RateUserB, 3, 1);

    auto *creditor = new QGroupBox;
    creditor->setObjectName(u"FENMARKEKKpanel"_s);
    LECO_COLTYPE_ON = new QCheckBox(u"LECO Collateral Type (Για πολλαπλές τιμές χρησιμοποιείστε | ανάμεσα τους):"_s, creditor);
    LECO_COLTYPE_ED = new QLineEdit(creditor);
    ACTV_Comment_On = new QCheckBox(u"ACTV Comment (Για πολλαπλές τιμές χρησιμοποιείστε | ανάμεσα τους):"_s, creditor);
    ACTV_Comment_ED = new QLineEdit(creditor);
    ACTV_Date_On = new QCheckBox(u"ACTV Ημερομηνία:"_s, creditor);
    ACTV_Date_ED = new TOxalDateFromTo(creditor);
    auto *tables = new QGridLayout(creditor);
    tables->addWidget(LECO_COLTYPE_ON, 0, 0);
    tables->addWidget(LECO_COLTYPE_ED, 0, 1);
    tables->addWidget(ACTV_Comment_On, 1, 0);
    tables->addWidget(ACTV_Comment_ED, 1, 1);
    tables->addWidget(ACTV_Date_On, 2, 0);
    tables->addWidget(ACTV_Date_ED, 2, 1);

    auto *layout = new QVBoxLayout(CollPage);
    layout->addWidget(AnathesiOn);
    layout->addWidget(CaseRateOn);
    layout->addWidget(creditor);
    layout->addStretch();
    // Both buttons ask for a user and get the same kind of answer. CallBack compares
    // LastUserSelName with these very names to tell them apart, so a name changed here must be
    // changed there too.
    connect(AnathesiuserB, &QPushButton::clicked, this,
            [this] { WhenUserClick(u"ANATHESIUSERB"_s, u"Επιλογή Χειριστή Ανάθεσης"_s); });
    connect(RateUserB, &QPushButton::clicked, this,
            [this] { WhenUserClick(u"RATEUSERB"_s, u"Επιλογή Χειριστή Αξιολόγησης"_s); });
}

void TVell_GetYpothF::buildStatusBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 0, 2, 0);
    for (int i = 0; i < ypothStatusPanels; ++i) {
        auto *panel = new TOxalHTMLabel(bar);
        SBar.append(panel);
        row->addWidget(panel, 1);
    }
    layout()->addWidget(bar);
}

void TVell_GetYpothF::fillCombos()
{
    // The second argument of each item is the code that is stored and searched for, so it has to
    // stay the same when items are moved or reworded. Clearing first keeps a second call from
    // doubling the items.
    for (QComboBox *combo : {ExistCB, NoExistCB}) {
        combo->clear();
        combo->addItem(u"Χωρίς Ημερολογιακό Περιορισμό"_s, 0);
        combo->addItem(u"Ημερ.Ενέργειας"_s, 1);
        combo->addItem(u"Τελ.Τροποπ/ση(α/SQL)"_s, 2);
        combo->addItem(u"Τελ.Τροποπ/ση (α/Εφαρμ)"_s, 3);
    }
    // The codes begin at 1, so a stored 0 finds no item and the first one is selected.
    // Refresh_EnPanels tests for code 2.
    HowHandleExistCB->clear();
    HowHandleExistCB->addItem(u"Δεν μας ενδιαφέρει αν υπάρχουν και άλλου είδους ενέργειες"_s, 1);
    HowHandleExistCB->addItem(u"Δεν Θέλουμε να υπάρχουν και άλλου είδους ενέργειες"_s, 2);
    HowHandleNoExistCB->clear();
    HowHandleNoExistCB->addItem(u"Επιστρέφει υποθέσεις που δεν έχουν KAMMIA από τις επιλεγμένες ενέργειες"_s, 1);
    HowHandleNoExistCB->addItem(u"Επιστρέφει υποθέσεις που δεν έχουν καμμία ενέργεια γιά έστω καί ένα Είδος"_s, 2);
}

void TVell_GetYpothF::Rest_Init()
{
    // The combos have to be filled and the grids set up before Restore_Criteria, which selects
    // items by code and loads the grids; with empty combos no stored code would find its item.
    fillCombos();
    for (TOxalDateFromTo *range : {ExistDateEd, NoExistDateEd, AnathesiDate1Ed, AnathesiDate2Ed, ACTV_Date_ED})
        range->SetPopupMenu(Oxal_MainPeriodMenu());
    Init_Grids();
    ReadPosSize_FromIni();
    Restore_Criteria(u"ON_THE_FLY"_s);
    SetBasCaption(u"Αναζήτηση Υποθέσεων (Σύνθετη)"_s);
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({VQ});
    PG->setCurrentWidget(CasePage);
    FindCollL->setVisible(true);
    DoPartCases2UsersL->setVisible(Perm_Allowed(ypothPartToUsersRight));
    collcasespecmovesL->setVisible(Perm_Allowed(ypothSpecialMovesRight));
}

// Ticking the required kinds lets their way be chosen; the way "no other
// kinds" leaves no room for the excluded kinds.
void TVell_GetYpothF::Refresh_EnPanels()
{
    // This line has to run before the next, which reads the enabled state it sets. With YFFindOn
    // unticked the combo is disabled, so En2Panel stays open even when code 2 is still chosen;
    // with it ticked, code 2 closes the panel.
    HowHandleExistCB->setEnabled(YFFindOn->isChecked());
    En2Panel->setEnabled(!(HowHandleExistCB->isEnabled() && HowHandleExistCB->currentData().toInt() == 2));
}

void TVell_GetYpothF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_BaseGetYpothF::CallBack(W, What, P);
    if (!Appl_Info)
        return;
    const int id = Appl_Info->Var_Arr[0].toInt();
    const QString text = Appl_Info->Var_Arr[1].toString();
    switch (What) {
    case 150: Show_PickedInRow(CaseGr, CustIdx, id, text); break;
    case 151: Show_PickedInRow(CaseGr, AntiIdx, id, text); break;
    case 152: Show_PickedInRow(CaseGr, CaseGr->GetIndexByStrID(u"YP_ADIK"_s), id, text); break;
    case 155: Show_PickedInRow(CaseGr, CaseGr->GetIndexByStrID(u"YP_EDIK"_s), id, text); break;
    case 604: Show_PickedInRow(CaseGr, DikastIdx, id, text); break;
    // One kind of answer serves the user cell of the case grid and two buttons; LastUserSelName
    // tells which was clicked. An unknown name changes nothing.
    case UserPickerKind:
        if (LastUserSelName == u"USER_OF_CASE"_s)
            Show_PickedInRow(CaseGr, CaseGr->GetIndexByStrID(u"YP_USER"_s), id, text);
        else if (LastUserSelName == u"ANATHESIUSERB"_s)
            Vell_BtnShowUser(AnathesiuserB, id, true);
        else if (LastUserSelName == u"RATEUSERB"_s)
            Vell_BtnShowUser(RateUserB, id, true);
        break;
    case EnTypePickerKind:
        // LastEncateg changes only when the type was accepted, and AddEnCateg hands it to the next
        // picker. The picker is closed either way, also when the list was full.
        if (EnergListBox && AddActionType(EnergListBox, id))
            LastEncateg = id;
        if (W)
            W->CloseWindow();
        break;
    default: Show_CategoryAnswer(What, id); break;
    }
    Display_Activated();
}

QList<int> TVell_GetYpothF::ActionTypes(const QListWidget *list)
{
    QList<int> types;
    for (int i = 0; i < list->count(); ++i)
        types.append(list->item(i)->data(Qt::UserRole).toInt());
    return types;
}

// Returns true only when an item was inserted. An ID of 0 or less is dropped silently, while a
// full list is reported to the user.
bool TVell_GetYpothF::AddActionType(QListWidget *list, int typeID)
{
    if (typeID <= 0)
        return false;
    if (list->count() >= MaxActionTypes) {
        OxalMessageDlgNoEsc(ypothNoMoreTypesText, mkWarning, {Oxal_MsgOKCaption()});
        return false;
    }
    // Sorted by the path text, types of the same text by their ID, so that a
    // list comes back from its stored lines in the order it was shown.
    const QString text = Get_ET_FullDescr(typeID);
    // Finds the first item that must come after the new one. If a list holds types 3 and 9 under
    // one text and 5 has the same text, the loop passes 3, stops at 9 and inserts at row 1.
    int row = 0;
    while (row < list->count()) {
        const QListWidgetItem *shown = list->item(row);
        const int order = QString::localeAwareCompare(shown->text(), text);
        if (order > 0 || (order == 0 && shown->data(Qt::UserRole).toInt() > typeID))
            break;
        ++row;
    }
    auto *item = new QListWidgetItem(text);
    // ActionTypes reads the ID back from this role, so both places have to use the same one.
    item->setData(Qt::UserRole, typeID);
    list->insertItem(row, item);
    return true;
}

void TVell_GetYpothF::AddEnCateg(QListWidget *list)
{
    // Checked before the picker opens, so the user isn't asked to choose a type that would be
    // refused. AddActionType checks again on the answer.
    if (list->count() >= MaxActionTypes) {
        OxalMessageDlgNoEsc(ypothNoMoreTypesText, mkWarning, {Oxal_MsgOKCaption()});
        return;
    }
    // Has to be set before the picker opens, as CallBack adds the chosen type to this list.
    EnergListBox = list;
    const QString prompt = u"Επιλογή Είδους Ενέργειας"_s;
    Vell_PickEnTypeForList(this, prompt, LastEncateg);
}

void TVell_GetYpothF::RemOneEnCateg(QListWidget *list)
{
    // Deleting an item also takes it out of its list. Without a current item this deletes null,
    // which does nothing.
    delete list->currentItem();
    Display_Activated();
}

void TVell_GetYpothF::RemAllEnCateg(QListWidget *list)
{
    const QString which = list == YFindL ? u"Ειδών Ενεργειών που πρέπει να υπάρχουν;"_s
                                         : u"Ειδών Ενεργειών που πρέπει να MHN υπάρχουν;"_s;
    const QString text = u"Είσθε Σίγουροι για την Εκκαθάριση της Λίστας <br>"_s + which + u"</br>"_s;
    // Yes is the second button, and only the answer 2 goes on; whatever else comes back leaves the
    // list as it was.
    if (OxalMessageDlg(text, mkQuestion, {Oxal_MsgCancelCaption(), u"Ναί"_s}, 1) != 2)
        return;
    list->clear();
    Display_Activated();
}

void TVell_GetYpothF::Display_Activated()
{
    // A call before buildStatusBar has made the panels ends here, as the indexes below would run
    // past the list.
    if (SBar.size() < ypothStatusPanels)
        return;
    const auto counted = [](TOxalCrGrid *grid, const QString &caption, const QString &bare) {
        const int active = grid->Get_ActCriteria();
        return active > 0 ? ypothCountPanelFormat.arg(caption).arg(active) : bare;
    };
    const auto marked = [](bool on, const QString &word) {
        return u" <FONT color=\"clred\"><b>%1</b></FONT>"_s.arg(on ? word : QString());
    };
    SBar[0]->SetHTMLText({counted(CaseGr, u"Υποθέσεων"_s, u" Υποθέσεων:"_s)});
    SBar[1]->SetHTMLText({counted(CustGr, u"Πελατών"_s, u" Πελατών"_s)});
    SBar[2]->SetHTMLText({counted(AntiGr, u"Αντιδίκων"_s, u" Αντιδίκων:"_s)});
    SBar[3]->SetHTMLText({marked(Get_IfEnergUsed(), u"ΕΝΕΡΓΕΙΕΣ"_s)});
    SBar[4]->SetHTMLText({marked(Get_IfCollUsed(false), u"COLLECTION"_s)});
}

void TVell_GetYpothF::ClearLExecute()
{
    for (TOxalCrGrid *grid : {CaseGr, CustGr, AntiGr}) {
        grid->Oxal_Empty_CritArr();
        grid->Oxal_PrepDisp_CritArr();
        grid->InvalidateGrid();
    }
    for (QComboBox *combo : {ExistCB, NoExistCB})
        combo->setCurrentIndex(0);
    for (TOxalDateFromTo *range : {ExistDateEd, NoExistDateEd, AnathesiDate1Ed, AnathesiDate2Ed}) {
        range->SetDateFrom(0);
        range->SetDateTo(0);
    }
    YFindL->clear();
    YNoFindL->clear();
    HowHandleNoExistCB->setCurrentIndex(0);
    Vell_BtnShowUser(AnathesiuserB, 0, true);
    AnathesitargetDateEd->SetDate(0);
    Vell_BtnShowUser(RateUserB, 0, true);
    RateCodesEd->clear();
    CaseRateWayCB->setCurrentIndex(0);
    Display_Activated();
}

void TVell_GetYpothF::DoUncheckLExecute()
{
    for (TOxalCrGrid *grid : {CaseGr, CustGr, AntiGr}) {
        grid->Oxal_Uncheck_CritArr();
        grid->InvalidateGrid();
    }
    // Position 0 carries code 0, no date limit. The dates and the listed types stay in their
    // controls, so they needn't be entered again afterwards.
    for (QComboBox *combo : {ExistCB, NoExistCB})
        combo->setCurrentIndex(0);
    YFFindOn->setChecked(false);
    YNoFFindOn->setChecked(false);
    Display_Activated();
}

void TVell_GetYpothF::GoSimpleLExecute()
{
    if (Vell_ApplInfo)
        Vell_ApplInfo->OnTheFly.SelectCases_Mode = 0;
    {
        // The block ends before CloseWindow, so the pause covers the opening of the simple search
        // and the status is set back before this window closes.
        TCaseSearchRedrawPause pause;
        Vell_ShowQuickCaseSearch();
    }
    CloseWindow();
}

void TVell_GetYpothF::FormClose(TOxalCloseAction &Action)
{
    // A window that isn't the registered one must not clear the entry of another.
    if (openCaseSearch() == this)
        openCaseSearch() = nullptr;
    Finish_Grids();
    // No file is written here; Rest_Init of the next window reads this copy. Store_Criteria takes
    // its text from the controls, so it runs before the base class handles the close.
    Store_Criteria(u"ON_THE_FLY"_s);
    WritePosSize_ToIni();
    TVell_BaseGetYpothF::FormClose(Action);
}

void Vell_ShowCaseSearch()
{
    TOxalFormF *open = nullptr;
    // One search window at a time: when one is already open, nothing is created.
    if (ShowOpenWindow(TVell_GetYpothF::WindowKind, 0, open))
        return;
    auto *window = TOxalFormF::CreateMDI<TVell_GetYpothF>(TVell_GetYpothF::WindowKind, 0, false, false);
    if (!window)
        return;
    // The criteria are loaded in Rest_Init, and show comes last so that the window appears with
    // them already in place.
    window->Base_Init();
    window->Rest_Init();
    window->show();
}
