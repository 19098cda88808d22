#include "Vell_AllYpCollBaseF.h"

#include "Vell_CollDetailTabs.h"
#include "Vell_CollFieldLists.h"
#include "Vell_CollGrids.h"
#include "Vell_CollKeptPhones.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_ClientParamByName.h>
#include <Oxal_ControlColors.h>
#include <Oxal_cxColumnLook.h>
#include <Oxal_DInput.h>
#include <Oxal_Durations.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_KbmClientSP.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DeptAccess.h>
#include <Vell_HandCall.h>
#include <Vell_Routes.h>
#include <Vell_TelInfo.h>
#include <Oxal_WrappingToolBar.h>

#include <QApplication>
#include <QClipboard>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString WorkbenchSection = u"CASES_GRID_COLL"_s;
const QString WorkbenchLayoutFile = u"CasesList_Coll_Grid"_s;
const QString CasesDefaultFilter = u"CaseColl_Cases_Default.flt"_s;
const QString TelDefaultFilter = u"CaseColl_Tel_Default.flt"_s;
const QString CasesFilterInfo = u"Κατάλογο Υποθέσεων"_s;
const QString TelFilterInfo = u"Κατάλογο Τηλεφώνων"_s;

struct TStoredBox {
    const char *key;
    bool byDefault;
};

// The check boxes kept by "Καταγραφή", in the order of storedControls().
constexpr TStoredBox StoredBoxes[] = {
    {"HideOn", false},          {"AutoNewTelOn", true},      {"HiddenCaseRefreshOn", true}, {"PreferCityOn", true},
    {"PreferMobOn", false},     {"MultiSort1On", true},      {"MultiSort2On", false},       {"SkipMobOn", false},
    {"SkipZeroOn", true},       {"CustOn", false},           {"CopyAbleCellsOn", false},    {"CaseAgeOn", false},
    {"LastEnergOn", false},     {"OnlyForTheseCustOn", false}, {"UserAnathOn", false},      {"DispCurrTelOn", false},
    {"AlsoRelFilesOn", false},  {"OnlyCCCUSEROn", false},    {"OtherPersonsOnlyMainOn", false}, {"AddCnt_3_6_On", false},
};

struct TStoredNumber {
    const char *key;
    int byDefault;
    int minimum;
    int maximum;
    const char16_t *label;
};

constexpr TStoredNumber StoredNumbers[] = {
    {"Day_Diff_ED", 15, 1, 999, u"Νέα Τηλέφωνα εντός Ημερών:"},
    {"MultiSecEd", 20, 5, 60, u"Κουδούνισμα Σταθερών (δευτ.):"},
    {"MobMultiSecEd", 25, 10, 60, u"Κουδούνισμα Κινητών (δευτ.):"},
    {"MultiTimeDiffEd", 2, 10, 60, u"Επανάκληση ίδιου Τηλεφώνου μετά από (λεπτά):"}};

QCheckBox *workbenchBox(QWidget *parent, const char *key, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1StringView(key));
    return box;
}

QSpinBox *workbenchNumber(QWidget *parent, const TStoredNumber &number)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1StringView(number.key));
    spin->setRange(number.minimum, number.maximum);
    return spin;
}

QString numberLabel(const QSpinBox *spin)
{
    for (const TStoredNumber &number : StoredNumbers)
        if (spin->objectName() == QLatin1StringView(number.key))
            return QString::fromUtf16(number.label);
    return {};
}

// A number box with its label before it, as one cell of the settings' grid.
QWidget *labelledNumber(QSpinBox *spin, const QString &caption)
{
    auto *cell = new QWidget(spin->parentWidget());
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(caption, cell);
    label->setObjectName(spin->objectName() + u"Lab"_s);
    label->setBuddy(spin);
    row->addWidget(label);
    row->addWidget(spin);
    row->addStretch(1);
    return cell;
}

// A stored number is shown as it is kept, even a default that lies below the
// range the user may type in.
void showStoredNumber(QSpinBox *spin, const TStoredNumber &number, int value)
{
    spin->setMinimum(std::min(number.minimum, value));
    spin->setValue(value);
}


// The captions, editors and widths of the case columns by their field
// names; the editors are the main window's shared ones.
struct TCaseColumnLook {
    const char16_t *name;
    bool whole;
    const char16_t *caption;
    const char16_t *editor;
    int width;
};

constexpr TCaseColumnLook CaseColumnLooks[] = {
    {u"AA", true, u"AA", nullptr, 0},
    {u"LAST_CALL_WHEN", true, u"~Ημερ.Τελ.Κλήσης", u"DateEd", 0},
    {u"ANTI_ID", false, u"ID Αντιδίκου", u"IntNumEd", 0},
    {u"CURRENT_OFEILH", false, u"~Τρέχουσα Οφειλή", u"PosoEd", 0},
    {u"CRY_MAIN", false, u"Βασικός Οφειλέτης", u"LogicalEd", 20},
    {u"USERS", false, u"~# Χειριστών", nullptr, 30},
    {u"NEW_TEL", false, u"Νέα Τηλέφωνα", u"IntLogicalEd", 30},
    {u"AGE_CASE", false, u"Age", u"IntNumEd", 0},
    {u"CNT_3_PLUS_6", false, u"~# Απόπ.Επικ/νίας", u"IntNumEd", 35},
    {u"LAST_DATE", true, u"~Τελ.Ημερ.", u"DateEd", 0},
    {u"LAST_EN_CATEG", true, u"~Τελ.Ενέργεια", u"EnTypeEd", 0},
};

} // namespace

// The hint may break its lines with <br> or a line end, which a tip shows and
// a menu or a tool button would print: there the lines run on.
QAction *TVell_AllYpCollBaseF::WorkbenchAction(const QString &name, const QString &hint, const QKeySequence &key)
{
    auto *action = new QAction(QString(hint).replace(u"<br>"_s, u" "_s).replace(u" \r\n"_s, u" "_s), this);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    return action;
}

TVell_AllYpCollBaseF::TVell_AllYpCollBaseF(QWidget *parent)
    : TVell_BaseAllYpF(parent)
{
    IniSection = WorkbenchSection;
    View1 = YpView;
    m_keptPhones = std::make_unique<TVell_CollKeptPhones>();
    m_clock.start();
    PhonesClock = [this] { return m_clock.elapsed(); };
    buildDetailQueries();
    buildWorkbenchActions();
    buildSettingsPanel();
    buildDetails();
    buildFilterMenu();
    LockWindL->setCheckable(true);
    MassAmendL->setVisible(false);
    connect(GYQ, &TOxalDataSet::currentChanged, this, &TVell_AllYpCollBaseF::GYQAfterScroll);
    connect(DisplayTheSetL, &QAction::triggered, this, &TVell_AllYpCollBaseF::DisplayTheSetLExecute);
    connect(MasterL, &QAction::triggered, this, &TVell_AllYpCollBaseF::MasterLExecute);
    connect(GoToYpEnL, &QAction::triggered, this, &TVell_AllYpCollBaseF::GoToYpEnLExecute);
    connect(YpView->table(), &QAbstractItemView::doubleClicked, this, &TVell_AllYpCollBaseF::MasterLExecute);
}

TVell_AllYpCollBaseF::~TVell_AllYpCollBaseF() = default;

void TVell_AllYpCollBaseF::buildDetailQueries()
{
    const auto query = [this](const QString &name) {
        auto *made = new TOxalKbmClientQuery(this);
        made->setObjectName(name);
        return made;
    };
    ACaseQ = query(u"ACaseQ"_s);
    TelQ = query(u"TelQ"_s);
    TelPageQ = query(u"TelPageQ"_s);
    YpoQ = query(u"YpoQ"_s);
    PayQ = query(u"PayQ"_s);
    EpiQ = query(u"EpiQ"_s);
    TryQ = query(u"TryQ"_s);
    AlmostAllQ = query(u"AlmostAllQ"_s);
    RestCasesQ = query(u"RestCasesQ"_s);
    RestPersonQ = query(u"RestPersonQ"_s);
    UpdCTEQ = query(u"UpdCTEQ"_s);
    UpdACaseTelQ = query(u"UpdACaseTelQ"_s);
    SingleCteUpdQ = query(u"SingleCteUpdQ"_s);
    KeepFiguresSP = new TOxalKbmClientSP(this);
}

void TVell_AllYpCollBaseF::buildWorkbenchActions()
{
    DoRefreshOnlyARecL = WorkbenchAction(u"DoRefreshOnlyARecL"_s,
                                         u"Ανανέωση από την Βάση μόνο της τρέχουσας Εγγραφής"_s, QKeySequence(Qt::Key_F6));
    DispSettingsL = WorkbenchAction(u"DispSettingsL"_s, u"Εμφάνιση Ρυθμίσεων"_s, QKeySequence(Qt::ALT | Qt::Key_M));
    DisplayPlusL = WorkbenchAction(u"DisplayPlusL"_s, u"Εμφάνιση Πρόσθετων Στοιχείων"_s);
    DispOtherCasesL = WorkbenchAction(u"DispOtherCasesL"_s, u"Λοιπές Υποθέσεις Οφειλέτη"_s);
    DispOtherPersonCasesL = WorkbenchAction(u"DispOtherPersonCasesL"_s, u"Σχετιζόμενοι Οφειλέτες"_s);
    SaveGlobSettL = WorkbenchAction(u"SaveGlobSettL"_s, u"Καταγραφή"_s);
    CopyTel2ClipL = WorkbenchAction(u"CopyTel2ClipL"_s, u"Αντιγραφή Τηλεφώνου \r\nστο ClipBoard"_s);
    SethandValueL = WorkbenchAction(u"SethandValueL"_s, u"Μεταβολή Χειρόγραφης Αξίας<br>και Παρατηρήσεων Νουμερου"_s);
    InsertACallByHandL = WorkbenchAction(u"InsertACallByHandL"_s,
        u"Προσθήκη Κλήσης σε τρέχον Τηλ<br> (Όταν για οποιοδήποτε λόγο δεν έχει καταγραφεί αυτόματα)"_s);
    connect(SethandValueL, &QAction::triggered, this, &TVell_AllYpCollBaseF::SethandValueLExecute);
    connect(CopyTel2ClipL, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(bigPhoneText().remove(u' ')); });
    connect(InsertACallByHandL, &QAction::triggered, this, &TVell_AllYpCollBaseF::InsertACallByHandLExecute);
    for (QAction *action : {DisplayPlusL, DispOtherCasesL, DispOtherPersonCasesL, DispSettingsL})
        action->setCheckable(true);
    ToolBar->insertActions(ExitL, {DoRefreshOnlyARecL, DisplayPlusL, DispOtherCasesL, DispOtherPersonCasesL,
                                   DispSettingsL, SaveGlobSettL, LockWindL});
    connect(DoRefreshOnlyARecL, &QAction::triggered, this, &TVell_AllYpCollBaseF::DoRefreshOnlyARecLExecute);
    connect(SaveGlobSettL, &QAction::triggered, this, &TVell_AllYpCollBaseF::StoreSettings);
    connect(DispSettingsL, &QAction::toggled, this, [this](bool on) {
        SettScroll->setVisible(on);
        if (on && !FieldLists->Filled() && Vell_ApplInfo) {
            FieldLists->Fill();
            FieldLists->Apply(Vell_ApplInfo->OnTheFly.CaseColl_AskedFlds);
        }
    });
    connect(DisplayPlusL, &QAction::toggled, this, [this](bool on) {
        showDetails(on);
        if (!on)
            return;
        Update_TabCaptions();
        Fill_Current_Detail();
    });
    connect(DispOtherCasesL, &QAction::toggled, this, [this](bool on) {
        OtherCasesPanel->setVisible(on);
        if (on)
            Fill_OtherCases();
    });
    connect(DispOtherPersonCasesL, &QAction::toggled, this, [this](bool on) {
        OtherPersonsPanel->setVisible(on);
        if (on)
            Fill_OtherPersons();
    });
}

void TVell_AllYpCollBaseF::buildFilterMenu()
{
    FiltersPM = new QMenu(u"Φίλτρα"_s, this);
    FiltersPM->setObjectName(u"FiltersPM"_s);
    const auto entry = [this](QMenu *menu, const QString &name, const QString &caption,
                              const std::function<void()> &run) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    const auto pickAndLoad = [this](TOxalGridDBTableView *view, const QString &mask, const QString &info) {
        TOxalFileDialog dialog;
        SelectForLoad_Filter_Criteria(view, dialog, mask, info, {});
    };
    QMenu *store = FiltersPM->addMenu(u"Καταγραφή Τρέχοντος Φίλτρου ως Default"_s);
    StoreCaseFilterL = entry(store, u"StoreCaseFilterL"_s, u"Καταλόγου Υποθέσεων"_s,
                             [this] { Save_Filter_Criteria(View1, CasesDefaultFilter, CasesFilterInfo); });
    StoreTelFilterL = entry(store, u"StoreTelFilterL"_s, u"Καταλόγου Τηλεφώνων"_s,
                            [this] { Save_Filter_Criteria(ViewTel, TelDefaultFilter, TelFilterInfo); });
    QMenu *load = FiltersPM->addMenu(u"Ανάκτηση Φίλτρου από Δίσκο"_s);
    LoadCaseFilterL = entry(load, u"LoadCaseFilterL"_s, u"Καταλόγου Υποθέσεων"_s,
                            [this, pickAndLoad] { pickAndLoad(View1, u"CaseColl_Cases*.flt"_s, CasesFilterInfo); });
    LoadTelFilterL = entry(load, u"LoadTelFilterL"_s, u"Καταλόγου Τηλεφώνων"_s,
                           [this, pickAndLoad] { pickAndLoad(ViewTel, u"CaseColl_Tel*.flt"_s, TelFilterInfo); });
    QMenu *remove = FiltersPM->addMenu(u"Διαγραφή Default Φίλτρου στο Δίσκο"_s);
    DeleteCaseFilterL = entry(remove, u"DeleteCaseFilterL"_s, u"Καταλόγου Υποθέσεων"_s,
                              [this] { Delete_Filter_Criteria(View1, CasesDefaultFilter, CasesFilterInfo); });
    DeleteTelFilterL = entry(remove, u"DeleteTelFilterL"_s, u"Καταλόγου Τηλεφώνων"_s,
                             [this] { Delete_Filter_Criteria(ViewTel, TelDefaultFilter, TelFilterInfo); });
    ToolBar->insertAction(ExitL, FiltersPM->menuAction());
}

void TVell_AllYpCollBaseF::buildSettingsPanel()
{
    auto *grid = new QGridLayout(SettPanel);
    AutoCaseOn = workbenchBox(SettPanel, "AutoCaseOn", u"Αυτόματη Εμφάνιση Ενεργειών"_s);
    HideOn = workbenchBox(SettPanel, "HideOn", u"Κλήση με Απόκρυψη"_s);
    AutoNewTelOn = workbenchBox(SettPanel, "AutoNewTelOn",
                                u"Με κάθε άνοιγμα Set να ελέγχεται και η ύπαρξη Νέων τηλεφώνων"_s);
    HiddenCaseRefreshOn = workbenchBox(SettPanel, "HiddenCaseRefreshOn", u"Ανανέωση Τελ.Κλήσης Υπόθεσης"_s);
    PreferCityOn = workbenchBox(SettPanel, "PreferCityOn", u"Προτίμηση Σταθερών"_s);
    PreferMobOn = workbenchBox(SettPanel, "PreferMobOn", u"Προτίμηση Κινητών"_s);
    MultiSort1On = workbenchBox(SettPanel, "MultiSort1On", u"Αξία Τηλεφώνου - Πλησιέστερη Χρονικά Συνομιλία"_s);
    MultiSort2On = workbenchBox(SettPanel, "MultiSort2On", u"Πλησιέστερη Χρονικά Συνομιλία - Αξία Τηλεφώνου"_s);
    SkipMobOn = workbenchBox(SettPanel, "SkipMobOn", u"Αγνόηση Κινητών"_s);
    SkipZeroOn = workbenchBox(SettPanel, "SkipZeroOn",
                              u"Να συμπεριλαμβάνονται και τα τηλέφωνα με Αξία (Χειρόγραφη) 1 που δεν έχουν Παρατηρήσεις"_s);
    CustOn = workbenchBox(SettPanel, "CustOn", u"Εμφάνιση καί του Πελάτου"_s);
    CopyAbleCellsOn = workbenchBox(SettPanel, "CopyAbleCellsOn", u"Επιλέξιμα Κελλιά"_s);
    CaseAgeOn = workbenchBox(SettPanel, "CaseAgeOn", u"Εμφάνιση Ημερών από Ανάθεση"_s);
    LastEnergOn = workbenchBox(SettPanel, "LastEnergOn", u"Τελ.Ενέργεια κ Ημερομηνία της Υπόθεσης κατά:"_s);
    LastEnergCB = new QComboBox(SettPanel);
    LastEnergCB->setObjectName(u"LastEnergCB"_s);
    OnlyForTheseCustOn = workbenchBox(SettPanel, "OnlyForTheseCustOn", u"Μόνο των Πελατών:"_s);
    UserAnathOn = workbenchBox(SettPanel, "UserAnathOn", u"Εμφάνιση Τρέχοντος Χειριστή Ανάθεσης"_s);
    DispCurrTelOn = workbenchBox(SettPanel, "DispCurrTelOn", u"Εμφάνιση του τρέχοντος τηλεφώνου με μεγάλους χαρ/ρες"_s);
    AlsoRelFilesOn = workbenchBox(SettPanel, "AlsoRelFilesOn", u"Συνυπολογισμός καί των Συσχετισμών Εγγράφων"_s);
    OnlyCCCUSEROn = workbenchBox(
        SettPanel, "OnlyCCCUSEROn",
        u"Εμφάνιση Μόνο των υποθέσεων που έχουν Χειριστή Ανάθεσης τον Συνδεδεμένο Χειριστή"_s);
    OtherPersonsOnlyMainOn = workbenchBox(
        SettPanel, "OtherPersonsOnlyMainOn",
        u"Στή Λίστα Σχετιζόμενων Οφειλετών να εμφανίζονται μόνο οι συμμετέχοντες σε άλλες ως Προωτοφειλέτες"_s);
    AddCnt_3_6_On = workbenchBox(SettPanel, "AddCnt_3_6_On",
                                 u"Άθροιση # των Ενεργειών 3 και 6 ως ~Απόπειρες Επικοινωνίας"_s);
    Day_Diff_ED = workbenchNumber(SettPanel, StoredNumbers[0]);
    MultiSecEd = workbenchNumber(SettPanel, StoredNumbers[1]);
    MobMultiSecEd = workbenchNumber(SettPanel, StoredNumbers[2]);
    MultiTimeDiffEd = workbenchNumber(SettPanel, StoredNumbers[3]);
    FieldLists = new TVell_CollFieldLists(SettPanel);
    FieldLists->setObjectName(u"FieldLists"_s);
    FieldLists->OnTouched = [this] { m_caseViewBuilt = false; };
    FieldLists->OnApplyNow = [this] { Force_Reset_And_ReLoad(); };
    buildCustomerList(SettPanel);
    int row = 0;
    for (QWidget *control : storedControls()) {
        if (auto *spin = qobject_cast<QSpinBox *>(control))
            control = labelledNumber(spin, numberLabel(spin));
        grid->addWidget(control, row / 3, row % 3), ++row;
    }
    grid->addWidget(AutoCaseOn, row / 3, row % 3), ++row;
    grid->addWidget(LastEnergCB, row / 3, row % 3), ++row;
    auto *customers = new QHBoxLayout;
    customers->addWidget(CustList, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(AddCustB);
    buttons->addWidget(RemCustB);
    buttons->addWidget(RemAllCustB);
    customers->addLayout(buttons);
    grid->addLayout(customers, row / 3 + 1, 0, 1, 3);
    grid->addWidget(FieldLists, row / 3 + 2, 0, 1, 3);
    // The options that change the case columns take effect at the next display.
    for (QCheckBox *box : {CustOn, CaseAgeOn, LastEnergOn, UserAnathOn, OnlyCCCUSEROn, AlsoRelFilesOn})
        connect(box, &QCheckBox::clicked, this, [this] { m_caseViewBuilt = false; });
    for (QCheckBox *box : {OtherPersonsOnlyMainOn, AddCnt_3_6_On, OnlyForTheseCustOn})
        connect(box, &QCheckBox::clicked, this, [this] {
            switchesFromControls();
            Sql.SmallSQL_Make_OtherCases();
            Sql.SmallSQL_Make_OtherPersons();
            m_builtViews.remove(OView);
            m_builtViews.remove(OPView);
        });
}

void TVell_AllYpCollBaseF::buildCustomerList(QWidget *parent)
{
    CustList = new QListWidget(parent);
    CustList->setObjectName(u"CustList"_s);
    AddCustB = new QPushButton(u"+"_s, parent);
    AddCustB->setObjectName(u"AddCustB"_s);
    RemCustB = new QPushButton(u"-"_s, parent);
    RemCustB->setObjectName(u"RemCustB"_s);
    RemAllCustB = new QPushButton(u"Χ"_s, parent);
    RemAllCustB->setObjectName(u"RemAllCustB"_s);
    connect(AddCustB, &QPushButton::clicked, this, [this] {
        Vell_Routes().Persons.Vell_ShowCustPicker.Run(u"Επιλογή Πελάτη..."_s, u"Επιλογή Πελάτη..."_s, 1 | 2 | 512, this);
    });
    connect(RemCustB, &QPushButton::clicked, this, [this] {
        delete CustList->currentItem();
        customersChanged();
    });
    connect(RemAllCustB, &QPushButton::clicked, this, &TVell_AllYpCollBaseF::RemoveAllCustomersExecute);
}

void TVell_AllYpCollBaseF::AddCustomer(int id, const QString &name)
{
    if (id <= 0)
        return;
    for (int i = 0; i < CustList->count(); ++i)
        if (CustList->item(i)->data(Qt::UserRole).toInt() == id)
            return;
    auto *item = new QListWidgetItem(name, CustList);
    item->setData(Qt::UserRole, id);
    customersChanged();
}

void TVell_AllYpCollBaseF::RemoveAllCustomersExecute()
{
    if (CustList->count() > 1
        && OxalMessageDlg(u"Είσθε σίγουροι για την Εκκαθάριση της Λίστας Πελατών;"_s, mkQuestion,
                          {u"Ά&κυρο"_s, u"&Ναί"_s}, 1)
               != 2)
        return;
    CustList->clear();
    customersChanged();
}

// The filter's IDs follow the list; an empty list turns the filter off.
void TVell_AllYpCollBaseF::customersChanged()
{
    QStringList ids;
    for (int i = 0; i < CustList->count(); ++i)
        ids << QString::number(CustList->item(i)->data(Qt::UserRole).toInt());
    Sql.OnlyTheseCustIDs = ids.join(u',');
    if (ids.isEmpty())
        OnlyForTheseCustOn->setChecked(false);
    switchesFromControls();
    Sql.SmallSQL_Make_OtherCases();
    Sql.SmallSQL_Make_OtherPersons();
}

void TVell_AllYpCollBaseF::restoreCustomers(const QString &stored)
{
    CustList->clear();
    QStringList ids;
    for (const QString &part : stored.split(u',', Qt::SkipEmptyParts))
        if (const int id = part.trimmed().toInt(); id > 0)
            ids << QString::number(id);
    if (!ids.isEmpty() && GQ1->Client()) {
        try {
            Vell_AllYpColl_Open(*GQ1, u"select SY_ID,SY_LNAME||' '||SY_FNAME SY_NAME from T_SYNALL where SY_ID in ("_s
                                          + ids.join(u',') + u")"_s,
                                {});
            for (GQ1->first(); !GQ1->eof(); GQ1->next()) {
                auto *item = new QListWidgetItem(GQ1->fieldByName(u"SY_NAME"_s).asString(), CustList);
                item->setData(Qt::UserRole, GQ1->fieldByName(u"SY_ID"_s).asInteger());
            }
            GQ1->close();
        } catch (const EOxalServerError &error) {
            OxalMessageDlgNoEsc(error.message(), mkStop, {Oxal_MsgOKCaption()});
        }
    }
    customersChanged();
}

QList<QWidget *> TVell_AllYpCollBaseF::storedControls() const
{
    return {HideOn,      AutoNewTelOn,       HiddenCaseRefreshOn, PreferCityOn,  PreferMobOn,   MultiSort1On,
            MultiSort2On, SkipMobOn,         SkipZeroOn,          CustOn,        CopyAbleCellsOn, CaseAgeOn,
            LastEnergOn, OnlyForTheseCustOn, UserAnathOn,         DispCurrTelOn, AlsoRelFilesOn, OnlyCCCUSEROn,
            OtherPersonsOnlyMainOn, AddCnt_3_6_On, Day_Diff_ED,   MultiSecEd,    MobMultiSecEd, MultiTimeDiffEd};
}

void TVell_AllYpCollBaseF::buildDetails()
{
    DetPanel = new QWidget(this);
    DetPanel->setObjectName(u"DetPanel"_s);
    auto *detLayout = new QVBoxLayout(DetPanel);
    detLayout->setContentsMargins(0, 0, 0, 0);
    DetTabs = new TVell_CollDetailTabs(DetPanel);
    DetTabs->setObjectName(u"DetTabs"_s);
    DetTabs->setStyleSheet(u"QTabBar::tab:selected { background: %1; }"_s.arg(Oxal_ToQColor(ActiveTabColour).name()));
    const auto tab = [this](const QString &name, const QString &caption, TOxalKbmClientQuery *data) {
        TOxalGrid *grid = Vell_CollGrid(DetTabs, name + u"Gr"_s);
        DetTabs->addTab(grid, caption);
        return Vell_ReadOnlyView(grid, name, data);
    };
    ViewTel = tab(u"ViewTel"_s, u"Τηλέφωνα"_s, TelQ);
    ViewYpo = tab(u"ViewYpo"_s, u"Υποσχέσεις"_s, YpoQ);
    ViewPay = tab(u"ViewPay"_s, u"Καταβολές"_s, PayQ);
    ViewEpi = tab(u"ViewEpi"_s, u"Επικοινωνίες"_s, EpiQ);
    ViewTry = tab(u"ViewTry"_s, u"Προσπάθειες"_s, TryQ);
    ViewAAll = tab(u"ViewAAll"_s, u"Όλες οι Ενέργειες"_s, AlmostAllQ);
    BigTelLabel = new QLabel(DetPanel);
    BigTelLabel->setObjectName(u"BigTelLabel"_s);
    QFont big = BigTelLabel->font();
    big.setPointSize(big.pointSize() * 2);
    BigTelLabel->setFont(big);
    BigTelLabel->setVisible(false);
    ElapsedLabel = new QLabel(DetPanel);
    ElapsedLabel->setObjectName(u"ElapsedLabel"_s);
    // A click on the time runs the refresh of the last call report by hand.
    connect(ElapsedLabel, &QLabel::linkActivated, this, [this] {
        const TTelephony_Info *tel = Vell_ApplInfo ? Vell_ApplInfo->Tel_Info.get() : nullptr;
        Update_Single_CTE_AndOr_Case(tel ? tel->TCD_Rec.RE_CTE_ID : 0);
    });
    TelBar = new TOxalWrappingToolBar(DetPanel);
    TelBar->setObjectName(u"TelBar"_s);
    TelBar->addActions({CopyTel2ClipL, SethandValueL, InsertACallByHandL});
    detLayout->addWidget(TelBar);
    detLayout->addWidget(DetTabs, 1);
    detLayout->addWidget(BigTelLabel);
    detLayout->addWidget(ElapsedLabel);
    connect(DetTabs, &QTabWidget::currentChanged, this, [this] {
        Update_TabCaptions();
        Fill_Current_Detail();
    });
    // The big number follows the phones only while it is shown.
    connect(TelQ, &TOxalDataSet::currentChanged, this, [this] {
        if (BigTelLabel->isVisibleTo(DetPanel))
            BigTelLabel->setText(bigPhoneText());
    });
    connect(DispCurrTelOn, &QCheckBox::toggled, this, [this](bool on) {
        BigTelLabel->setText(on ? bigPhoneText() : QString());
        BigTelLabel->setVisible(on);
    });

    // Each side list has its buttons above it, acting on its own current row
    // while it is open and has rows.
    const auto side = [this](const QString &name, TOxalKbmClientQuery *data, TOxalGridDBTableView *&view) {
        auto *panel = new QWidget(this);
        panel->setObjectName(name + u"Panel"_s);
        auto *bar = new TOxalWrappingToolBar(panel);
        bar->setObjectName(name + u"Bar"_s);
        TOxalGrid *grid = Vell_CollGrid(panel, name + u"Gr"_s);
        view = Vell_ReadOnlyView(grid, name, data);
        auto *column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(bar);
        column->addWidget(grid, 1);
        panel->setVisible(false);
        return panel;
    };
    OtherCasesPanel = side(u"OView"_s, RestCasesQ, OView);
    OtherPersonsPanel = side(u"OPView"_s, RestPersonQ, OPView);
    const auto sideButton = [this](QWidget *panel, TOxalKbmClientQuery *data, const QString &hint,
                                   const std::function<void(int)> &open, const QString &field) {
        QAction *action = panel->findChild<QToolBar *>()->addAction(hint);
        action->setObjectName(hint);
        connect(action, &QAction::triggered, this, [data, open, field] {
            if (data->isActive() && !data->isEmpty() && data->fieldByName(field).asInteger() > 0)
                open(data->fieldByName(field).asInteger());
        });
    };
    const auto caseCard = [](int caseId) { Vell_Routes().Cases.Vell_ShowCaseCard.Run(u"Κάρτα Υπόθεσης"_s, caseId); };
    const auto caseActions = [](int caseId) {
        Vell_Routes().Cases.Vell_ShowCaseActions.Run(u"Ενέργειες Υπόθεσης"_s, caseId, false);
    };
    sideButton(OtherCasesPanel, RestCasesQ, u"Κάρτα Υπόθεσης"_s, caseCard, u"YP_ID"_s);
    sideButton(OtherCasesPanel, RestCasesQ, u"Κινήσεις Υπόθεσης"_s, caseActions, u"YP_ID"_s);
    sideButton(OtherPersonsPanel, RestPersonQ, u"Κάρτα Υπόθεσης"_s, caseCard, u"YP_ID"_s);
    sideButton(OtherPersonsPanel, RestPersonQ, u"Ενέργειες Υπόθεσης"_s, caseActions, u"YP_ID"_s);
    sideButton(OtherPersonsPanel, RestPersonQ, u"Κάρτα Οφειλέτη"_s,
               [](int person) { Vell_Routes().Persons.Vell_OpenPersonCard.Run(u"Κάρτα Οφειλέτη"_s, person); },
               u"ANTI_ID"_s);
    arrangePanels();
}

// The settings scroll inside a band of their own and the details share the
// list's height through a splitter: a maximised window on a small screen
// keeps its list and its details in view whatever is shown.
void TVell_AllYpCollBaseF::arrangePanels()
{
    auto *main = static_cast<QVBoxLayout *>(layout());
    SettScroll = new QScrollArea(this);
    SettScroll->setObjectName(u"SettScroll"_s);
    SettScroll->setFrameShape(QFrame::NoFrame);
    SettScroll->setWidgetResizable(true);
    SettScroll->setMaximumHeight(SettingsBandHeight);
    // The layout hands back the settings' old place, which is ours to delete.
    delete main->replaceWidget(SettPanel, SettScroll);
    SettScroll->setWidget(SettPanel);
    SettPanel->setVisible(true);
    SettScroll->setVisible(false);
    auto *top = new QWidget(this);
    top->setObjectName(u"ListPanel"_s);
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    main->removeWidget(YpGr);
    row->addWidget(YpGr, 1);
    row->addWidget(OtherCasesPanel);
    row->addWidget(OtherPersonsPanel);
    DetSplitter = new QSplitter(Qt::Vertical, this);
    DetSplitter->setObjectName(u"DetSplitter"_s);
    DetSplitter->setChildrenCollapsible(false);
    DetSplitter->addWidget(top);
    DetSplitter->addWidget(DetPanel);
    DetSplitter->setStretchFactor(0, 1);
    DetSplitter->setStretchFactor(1, 0);
    DetPanel->setMinimumHeight(DetailsLeastHeight);
    // The height the user gives the details is the one kept.
    connect(DetSplitter, &QSplitter::splitterMoved, this, [this] { m_detHeight = DetPanel->height(); });
    main->addWidget(DetSplitter, 1);
    DetPanel->setVisible(false);
}

void TVell_AllYpCollBaseF::showDetails(bool on)
{
    DetPanel->setVisible(on);
    if (!on)
        return;
    // Before the window is laid out the list gets all the rest later, the
    // details keeping their height.
    const int whole = qMax(DetSplitter->height(), m_detHeight + DetailsLeastHeight);
    const int details = qBound(DetailsLeastHeight, m_detHeight, whole - DetailsLeastHeight);
    DetSplitter->setSizes({whole - details, details});
}

void TVell_AllYpCollBaseF::bindQueries()
{
    if (auto *dm = Oxal_ApplDataModule()) {
        dm->Assign_Queries({ACaseQ, TelQ, TelPageQ, YpoQ, PayQ, EpiQ, TryQ, AlmostAllQ, RestCasesQ, RestPersonQ, UpdCTEQ,
                            UpdACaseTelQ, SingleCteUpdQ});
        dm->Assign_SP({KeepFiguresSP});
    }
}

void TVell_AllYpCollBaseF::Init_Once_Form()
{
    if (!m_commonDone)
        Init_Form_Common();
    m_commonDone = true;
    if (LastEnergCB->count() == 0)
        LastEnergCB->addItems({u"Ημερ.Ενέργειας"_s, u"Ημερ.Καταχώρησης"_s, u"Χρόν.Καταχώρησης"_s});
    const QString noCall = Vell_ApplInfo ? Vell_ApplInfo->Coll_Info.AntiNoCallFldname.trimmed() : QString();
    NOCall_FldName = noCall.isEmpty() ? QString() : u"ANTI__"_s + noCall;
    DbIniSection = u"COLL_SETTINGS"_s;
    Set_GridIniName(WorkbenchLayoutFile);
    can_be_maxed = true;
    Temp_Selection_PK = u"YP_ID;ANTI_ID"_s;
    bindQueries();
    RestoreSettings();
    SetViewArray({View1, ViewTel, ViewYpo, ViewPay, ViewEpi, ViewTry, ViewAAll, OView, OPView});
    SetViewNameArray({u"CasesGrid_V2"_s, u"ViewTel_Coll_V2"_s, u"ViewYpo"_s, u"ViewPay"_s, u"ViewEpi"_s, u"ViewTry"_s,
                      u"ViewAlmostAll"_s, u"OtherCases"_s, u"OtherPersons"_s});
    Sql.SetCaseSQLNeedrecalc = true;
    Shape1->setToolTip(u"Κατά την επιλογή των εμφανιζόμενων υποθέσεων\r\nελήφθη επιπλέον υπόψη και το τμήμα που "
                       "ανήκετε τόσο εσείς\r\nόσο και κάθε υπόθεση."_s);
    Shape1->setVisible(Vell_IsDeptRestricted_Cases());
    if (TVellGlobF *globals = Vell_GlobalsForm())
        Sql.ReadFromMemIni(*globals->DbIniT, *globals->CollCaseAggrT,
                           Vell_ApplInfo ? Vell_ApplInfo->Coll_Info.AntiNoCallFldID : 0);
    MakeAndAssign_Detail_SQL();
}

void TVell_AllYpCollBaseF::RestoreSettings()
{
    for (const TStoredBox &box : StoredBoxes)
        findChild<QCheckBox *>(QLatin1StringView(box.key))->setChecked(IniReadDefBool(QLatin1StringView(box.key), box.byDefault));
    for (const TStoredNumber &number : StoredNumbers)
        showStoredNumber(findChild<QSpinBox *>(QLatin1StringView(number.key)), number,
                         IniReadDefInteger(QLatin1StringView(number.key), number.byDefault));
    LastEnergCB->setCurrentIndex(qBound(0, IniReadDefInteger(u"LastEnergCB"_s, 0), 2));
    AutoCaseOn->setChecked(IniReadDefBool(u"AutoCaseOn"_s, false));
    ShowSumL->setChecked(IniReadDefBool(u"ShowSubTotals"_s, true));
    m_detHeight = IniReadDefInteger(u"Det_Height"_s, 180);
    DisplayPlusL->setChecked(IniReadDefBool(u"DisplayDetails"_s, false));
    DispOtherCasesL->setChecked(IniReadDefBool(u"DisplayOtherCases"_s, false));
    DispOtherPersonCasesL->setChecked(IniReadDefBool(u"DisplayOtherPersons"_s, false));
    OtherCasesPanel->setFixedWidth(IniReadDefInteger(u"OthersCases_Width"_s, 250));
    restoreCustomers(IniReadDefString(u"CustIds"_s, {}));
    Alt_UserDef_DescrSet_ID = IniReadDefInteger(u"UDInfo_SetID"_s, 0);
    Prepare_Alt_UserDef_Descr_Caption();
    if (Vell_ApplInfo) {
        TVell_OnTheFly &run = Vell_ApplInfo->OnTheFly;
        if (!run.CaseColl_AskedFlds_Loaded) {
            run.CaseColl_AskedFlds.Case_UDF_IDs = IniReadDefString(u"CASE_UDF_IDS"_s, u"DEFAULT"_s);
            run.CaseColl_AskedFlds.Anti_UDF_IDs = IniReadDefString(u"ANTI_UDF_IDS"_s, u"DEFAULT"_s);
            run.CaseColl_AskedFlds_Loaded = true;
        }
        Sql.Case_UDF_IDs = run.CaseColl_AskedFlds.Case_UDF_IDs;
        Sql.Anti_UDF_IDs = run.CaseColl_AskedFlds.Anti_UDF_IDs;
    }
    ReadPosSize_FromIni();
}

void TVell_AllYpCollBaseF::StoreSettings()
{
    for (const TStoredBox &box : StoredBoxes)
        iniWriteBool(QLatin1StringView(box.key), findChild<QCheckBox *>(QLatin1StringView(box.key))->isChecked());
    for (const TStoredNumber &number : StoredNumbers)
        IniWriteInteger(QLatin1StringView(number.key), findChild<QSpinBox *>(QLatin1StringView(number.key))->value());
    IniWriteInteger(u"LastEnergCB"_s, LastEnergCB->currentIndex());
    IniWriteString(u"CustIds"_s, Sql.OnlyTheseCustIDs);
    if (FieldLists->AnyTouched() && Vell_ApplInfo) {
        TVell_OnTheFly_AskedCollFlds &asked = Vell_ApplInfo->OnTheFly.CaseColl_AskedFlds;
        FieldLists->ReadChanges(asked);
        IniWriteString(u"CASE_UDF_IDS"_s, asked.Case_UDF_IDs);
        IniWriteString(u"ANTI_UDF_IDS"_s, asked.Anti_UDF_IDs);
    }
    WritePosSize_ToIni();
}

void TVell_AllYpCollBaseF::storeClosingSettings()
{
    iniWriteBool(u"ShowSubTotals"_s, ShowSumL->isChecked());
    iniWriteBool(u"AutoCaseOn"_s, AutoCaseOn->isChecked());
    iniWriteBool(u"DisplayDetails"_s, DisplayPlusL->isChecked());
    iniWriteBool(u"DisplayOtherCases"_s, DispOtherCasesL->isChecked());
    iniWriteBool(u"DisplayOtherPersons"_s, DispOtherPersonCasesL->isChecked());
    IniWriteInteger(u"Det_Height"_s, m_detHeight);
    IniWriteInteger(u"OthersCases_Width"_s, OtherCasesPanel->width());
    WritePosSize_ToIni();
}

void TVell_AllYpCollBaseF::switchesFromControls()
{
    TVell_AllYpCollSwitches &s = Sql.Switches;
    s.CaseAgeOn = CaseAgeOn->isChecked();
    s.LastEnergOn = LastEnergOn->isChecked();
    s.CustOn = CustOn->isChecked();
    s.AddCnt_3_6_On = AddCnt_3_6_On->isChecked();
    s.UserAnathOn = UserAnathOn->isChecked();
    s.OnlyCCCUSEROn = OnlyCCCUSEROn->isChecked();
    s.AlsoRelFilesOn = AlsoRelFilesOn->isChecked();
    s.AutoNewTelOn = AutoNewTelOn->isChecked();
    s.OnlyForTheseCustOn = OnlyForTheseCustOn->isChecked();
    s.OtherPersonsOnlyMainOn = OtherPersonsOnlyMainOn->isChecked();
    s.LastEnergCB = LastEnergCB->currentIndex();
    s.Day_Diff_ED = Day_Diff_ED->value();
    Sql.Show_OtherInfos = Vell_ApplInfo && Vell_ApplInfo->Show_OtherInfos;
    if (User_Info) {
        Sql.RunUserName = User_Info->User_Name;
        Sql.RunUserId = User_Info->User_id;
    }
}

bool TVell_AllYpCollBaseF::MakeAndAssign_Case_SQL()
{
    switchesFromControls();
    QString refusal;
    if (!Sql.Make_Case_SQL(refusal)) {
        OxalMessageDlgNoEsc(refusal, mkWarning, {Oxal_MsgCancelCaption()});
        return false;
    }
    Sql.SetCaseSQLNeedrecalc = false;
    return true;
}

void TVell_AllYpCollBaseF::MakeAndAssign_Detail_SQL()
{
    switchesFromControls();
    Sql.Make_Detail_SQL();
    m_keptPhones->clear();
}

void TVell_AllYpCollBaseF::Display_A_Set()
{
    m_keptPhones->clear();
    if (!MakeAndAssign_Case_SQL()) {
        GYQ->close();
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    FillingMainList = true;
    YpView->beginUpdate();
    QElapsedTimer timer;
    timer.start();
    bool opened = false;
    {
        const auto restore = qScopeGuard([this] {
            YpView->endUpdate();
            FillingMainList = false;
            QGuiApplication::restoreOverrideCursor();
        });
        try {
            Vell_AllYpColl_KeepFigures(*KeepFiguresSP, Sql);
            Vell_AllYpColl_Open(*GYQ, Sql.FSetCaseSQL, {{u"ARECSET"_s, DispSet.SetID}});
            opened = true;
        } catch (const EOxalServerError &error) {
            OxalMessageDlgNoEsc(error.message(), mkStop, {Oxal_MsgOKCaption()});
        }
        if (opened) {
            if (!m_caseViewBuilt) {
                Make_CaseColumns({u"YP_ID"_s}, false, [this] {
                    Customise_Fields();
                    Load_Filter_Criteria(View1, CasesDefaultFilter, CasesFilterInfo);
                    Custom_ReStore_Views();
                });
                m_caseViewBuilt = true;
            }
            // The row refreshes write the server's figures into the rows.
            GYQ->SetAllFieldsAsNoRequired();
            for (int i = 0; i < GYQ->fieldCount(); ++i)
                GYQ->field(i)->setReadOnly(false);
        }
    }
    if (!opened)
        return;
    if (SetPanel->isVisible()) {
        const qint64 seconds = timer.elapsed() / 1000;
        SetBasCaption(SetsCaption + u" [Χρόνος Ανάκτησης: %1:%2]"_s.arg(seconds / 60, 2, 10, QChar(u'0'))
                                        .arg(seconds % 60, 2, 10, QChar(u'0')));
    }
    DoReloadL->setEnabled(true);
    AfterListRead();
    GYQAfterScroll();
}

void TVell_AllYpCollBaseF::DisplayTheSetLExecute()
{
    if (SelectedSet.SetID <= 0 && DispSet.SetID <= 0) {
        OxalMessageDlgNoEsc(u"Δεν έχετε επιλέξει ακόμη Set!"_s, mkInformation, {Oxal_MsgOKCaption()});
        return;
    }
    if (SelectedSet.SetID > 0)
        DispSet = SelectedSet;
    Display_A_Set();
    DoReloadL->setEnabled(true);
}

TVell_AllYpCollBaseF::TAggrColumn TVell_AllYpCollBaseF::aggrColumn(const QString &column) const
{
    for (const TCollAggrInfo &aggr : Sql.Aggr) {
        if (!aggr.HasStatement())
            continue;
        if (column == aggr.Name1)
            return {aggr.Group, aggr.Kind1, aggr.Caption1};
        if (column == aggr.Name2)
            return {aggr.Group, aggr.Kind2, aggr.Caption2};
    }
    return {};
}

TVell_AllYpCollBaseF::TGroupStyle TVell_AllYpCollBaseF::groupStyle(const TAggrColumn &aggr)
{
    // The counts of contacts green, of failures red, of promises blue; the
    // sums of groups 3 and 6 and the promises in bold.
    if (aggr.kind != Vell_CollAggrCount)
        return {};
    switch (aggr.group) {
    case 1:
    case 2: return {QColor(Qt::darkGreen), false};
    case 3: return {QColor(Qt::darkGreen), true};
    case 4:
    case 5: return {QColor(Qt::red), false};
    case 6: return {QColor(Qt::red), true};
    case 9: return {QColor(Qt::blue), true};
    default: return {};
    }
}

QColor TVell_AllYpCollBaseF::PhoneRowColour(int row, bool selected) const
{
    const TTelephony_Info *tel = Vell_ApplInfo ? Vell_ApplInfo->Tel_Info.get() : nullptr;
    TOxalGridColumn *passed = ViewTel->columnByFieldName(u"IS_PASSED_FORCALL"_s);
    if (!tel || !tel->Multi_Rec.InMultiCall || !passed || ViewTel->value(row, ViewTel->indexOfColumn(passed)).toInt() != 1)
        return {};
    return selected ? QColor(Qt::green) : Oxal_ToQColor(DialledPhoneBackground);
}

// Runs right after the columns are made, which clears the summaries: the
// count of cases stays and each number column adds its sums.
void TVell_AllYpCollBaseF::Customise_Fields()
{
    for (int i = 0; i < View1->columnCount(); ++i)
        customiseCaseColumn(i);
    // The shared editors bring their texts and alignments.
    Init_cxViewColumns(View1);
    for (int i = 0; i < View1->columnCount(); ++i) {
        const TGroupStyle style = groupStyle(aggrColumn(View1->column(i)->fieldName.toUpper()));
        View1->column(i)->onCustomDrawCell = [this, style](const TOxalGridColumn &, TOxalGridCellDraw &cell) {
            QColor background, text;
            RowColours(cell.row, cell.selected, background, text);
            if (background.isValid())
                cell.background = background;
            if (text.isValid())
                cell.textColor = text;
            else if (style.text.isValid())
                cell.textColor = style.text;
            cell.font.setBold(cell.font.bold() || style.bold);
            return false;
        };
    }
    View1->summariesChanged();
}

void TVell_AllYpCollBaseF::customiseCaseColumn(int index)
{
    TOxalGridColumn *column = View1->column(index);
    const QString name = column->fieldName.toUpper();
    column->focusing = true;
    column->editing = false;
    for (const TCaseColumnLook &look : CaseColumnLooks) {
        const QString key = QString::fromUtf16(look.name);
        if (!(look.whole ? name == key : name.contains(key)))
            continue;
        column->caption = QString::fromUtf16(look.caption);
        if (look.editor)
            Oxal_cxUseItem(*column, QString::fromUtf16(look.editor));
        if (look.width > 0)
            column->width = look.width;
    }
    if (name.contains(u"CURRENT_OFEILH"_s))
        Vell_CollGrid_SetNumFooter(*View1, index, true);
    else if (name.contains(u"ANTI_ID"_s) || name.contains(u"NEW_TEL"_s))
        Vell_CollGrid_SetNumFooter(*View1, index, false);
    else if (name.contains(u"AGE_CASE"_s)) {
        Vell_CollGrid_SetNumFooter(*View1, index, false);
        Oxal_cxUseContentStyle(*column, u"BlueTextStyle"_s);
    }
    if (!name.startsWith(u"XX_"_s))
        return;
    const TAggrColumn aggr = aggrColumn(name);
    if (!aggr.caption.isEmpty())
        column->caption = aggr.caption;
    switch (aggr.kind) {
    case Vell_CollAggrCount:
        Vell_CollGrid_SetNumFooter(*View1, index, false);
        column->width = 30;
        break;
    case Vell_CollAggrLastDate:
    case Vell_CollAggrFirstDate:
        Oxal_cxUseItem(*column, u"DateEd"_s);
        Oxal_cxUseContentStyle(*column, u"Date1Style"_s);
        break;
    case Vell_CollAggrValue:
        Oxal_cxUseItem(*column, u"PosoEd"_s);
        Vell_CollGrid_SetNumFooter(*View1, index, true);
        if (aggr.group == Vell_CollAggrStartDebts || aggr.group == Vell_CollAggrAddedCharges)
            Oxal_cxUseContentStyle(*column, u"DebitStyle"_s);
        else if (aggr.group == Vell_CollAggrPayments)
            Oxal_cxUseContentStyle(*column, u"CreditStyle"_s);
        break;
    default:
        break;
    }
}

void TVell_AllYpCollBaseF::RowColours(int row, bool selected, QColor &background, QColor &text) const
{
    background = QColor();
    text = QColor();
    const auto value = [this, row](const QString &field) {
        TOxalGridColumn *column = View1->columnByFieldName(field);
        return column ? View1->value(row, View1->indexOfColumn(column)) : QVariant();
    };
    if (!NOCall_FldName.isEmpty()) {
        const QVariant noCall = value(NOCall_FldName);
        if (!noCall.isNull() && noCall.toDate().isValid() && noCall.toDate() >= QDate::currentDate()) {
            background = Oxal_ToQColor(NoCallBackground);
            text = Oxal_ToQColor(selected ? NoCallSelectedText : NoCallText);
            return;
        }
    }
    if (value(u"NEW_TEL"_s).toInt() == 1)
        background = Oxal_ToQColor(selected ? NewTelSelectedBackground : NewTelBackground);
}

int TVell_AllYpCollBaseF::rowInteger(const QString &field) const
{
    if (!GYQ->isActive() || GYQ->isEmpty())
        return 0;
    const TOxalField *found = GYQ->findField(field);
    return found ? found->asInteger() : 0;
}

bool TVell_AllYpCollBaseF::openDetail(TOxalKbmClientQuery &query, const QString &sql, const QVariantMap &values,
                                      TOxalGridDBTableView &view, const QString &footer,
                                      const std::function<void()> &setUp)
{
    return showDetail(query, view, footer, setUp, [&] {
        if (sql.isEmpty())
            return false;
        Vell_AllYpColl_Open(query, sql, positionalDetail(sql), values);
        return true;
    });
}

const TOxalFbNamedSql &TVell_AllYpCollBaseF::positionalDetail(const QString &sql)
{
    auto positional = m_positionalDetails.constFind(sql);
    if (positional == m_positionalDetails.cend())
        positional = m_positionalDetails.insert(sql, Oxal_FbNamedParams(sql));
    return *positional;
}

bool TVell_AllYpCollBaseF::showDetail(TOxalKbmClientQuery &query, TOxalGridDBTableView &view, const QString &footer,
                                      const std::function<void()> &setUp, const std::function<bool()> &load)
{
    // The view lays its rows out once, for the new rows, rather than at each
    // step of closing the query and loading it again.
    view.beginUpdate();
    bool opened = false;
    {
        const auto done = qScopeGuard([&view] { view.endUpdate(); });
        query.close();
        try {
            opened = load();
        } catch (const EOxalServerError &error) {
            OxalMessageDlgNoEsc(error.message(), mkStop, {Oxal_MsgOKCaption()});
        }
    }
    if (!opened)
        return false;
    // The view's bracket puts back the row it had focused: the new rows start at their first.
    query.first();
    if (!m_builtViews.contains(&view)) {
        Create_cxView_Fields(&view, nullptr, {footer}, true);
        if (setUp)
            setUp();
        // The user's layout over the view's defaults.
        Custom_ReStore_AView(int(ViewArr.indexOf(&view)));
        m_builtViews.insert(&view);
    }
    return true;
}

// The debtor's phones as kept from a recent request for the rows around,
// or read with those of the rows the user is likely to move to next.
void TVell_AllYpCollBaseF::Fill_Tels()
{
    const int debtor = rowInteger(u"ANTI_ID"_s);
    showDetail(*TelQ, *ViewTel, u"CTE_TEL"_s, [this] { setUpPhoneView(); }, [&] {
        const TOxalTableImage *kept = m_keptPhones->phonesOf(debtor, PhonesClock());
        if (!kept) {
            readPhonePage(debtor);
            kept = m_keptPhones->phonesOf(debtor, PhonesClock());
        }
        if (!kept)
            return false;
        // The list stays the debtor's own query, as if read by itself.
        TelQ->setSQL(positionalDetail(Sql.TelSQL).sql);
        TelQ->setParams({debtor});
        TelQ->LoadImage(*kept, 0);
        return true;
    });
}

void TVell_AllYpCollBaseF::readPhonePage(int debtor)
{
    const QList<int> debtors = phonePageDebtors(debtor);
    QVariantMap values;
    for (int i = 0; i < Vell_CollPhonePageDebtors; ++i)
        values.insert(u"SYNALL%1"_s.arg(i + 1), debtors.value(i, debtor));
    Vell_AllYpColl_Open(*TelPageQ, Sql.TelPageSQL, positionalDetail(Sql.TelPageSQL), values);
    m_keptPhones->keep(*TelPageQ, u"CTE_SYNALL"_s, debtors, PhonesClock());
    TelPageQ->close();
}

// The debtor, then those of the rows below as the case list shows them,
// then of a few rows above: where a collector moves next.
QList<int> TVell_AllYpCollBaseF::phonePageDebtors(int debtor) const
{
    constexpr int RowsAbove = 3;
    QList<int> debtors{debtor};
    const auto add = [&debtors](const QVariant &value) {
        const int id = value.toInt();
        if (id > 0 && !debtors.contains(id) && debtors.size() < Vell_CollPhonePageDebtors)
            debtors.append(id);
    };
    // The rows below first, then a few above, of whichever list holds them.
    const auto around = [&](int current, int count, const std::function<QVariant(int)> &valueAt) {
        for (int row = current + 1; row < count && debtors.size() < Vell_CollPhonePageDebtors - RowsAbove; ++row)
            add(valueAt(row));
        for (int row = current - 1; row >= 0 && row >= current - RowsAbove; --row)
            add(valueAt(row));
        return debtors;
    };
    const TOxalGridColumn *debtorColumn = View1->columnByFieldName(u"ANTI_ID"_s);
    const TOxalGridColumn *caseColumn = View1->columnByFieldName(u"YP_ID"_s);
    const int debtorIndex = View1->indexOfColumn(debtorColumn);
    const int caseIndex = View1->indexOfColumn(caseColumn);
    const int focused = View1->focusedRow();
    const bool viewFollows = debtorColumn && caseColumn && focused >= 0 && focused < View1->rowCount()
                             && View1->value(focused, debtorIndex).toInt() == debtor
                             && View1->value(focused, caseIndex).toInt() == rowInteger(u"YP_ID"_s);
    if (viewFollows)
        return around(focused, View1->rowCount(), [&](int row) { return View1->value(row, debtorIndex); });
    // Before the view has the rows, their order in the list.
    const int field = GYQ->fieldIndex(u"ANTI_ID"_s);
    const int current = GYQ->position();
    if (field < 0 || current < 0)
        return debtors;
    return around(current, GYQ->recordCount(), [&](int position) { return GYQ->valueAt(position, field); });
}

void TVell_AllYpCollBaseF::ForgetShownPhones()
{
    m_keptPhones->forget(rowInteger(u"ANTI_ID"_s));
}

void TVell_AllYpCollBaseF::setUpPhoneView()
{
    struct TPhoneColumn {
        const char16_t *field;
        const char16_t *caption;
        bool shown;
    };
    static constexpr TPhoneColumn columns[] = {
        {u"CTE_TYPESTR", u"Είδος", true},          {u"CTE_TEL", u"Τηλέφωνο", true},
        {u"CTE_VALUE", u"Αυτόματη Αξία", true},    {u"CTE_HAND_VALUE", u"Αξία", true},
        {u"CTE_DESCR", u"Περιγραφή", true},        {u"CTE_NOTES", u"Παρατηρήσεις", true},
        {u"CTE_CALLS", u"Κλήσεις", true},          {u"CTE_REPLIES", u"Απαντήσεις", true},
        {u"CTE_WHEN_LASTCALL", u"Τελ.Κλήση", true}, {u"CTE_WHEN_LASTREPLY", u"Τελ.Απάντηση", true},
        {u"CTE_USER_INS", u"Εισήχθη από", false},  {u"CTE_USER_UPD", u"Ενημερώθηκε από", false},
        {u"CTE_WHEN_INS", u"Εισαγωγή", false},     {u"CTE_WHEN_UPD", u"Τροποποίηση", false},
        {u"CTE_ID", u"ID", false},                  {u"IS_PASSED_FORCALL", u"Κλήθηκε", false},
    };
    for (const TPhoneColumn &wanted : columns)
        if (TOxalGridColumn *column = ViewTel->columnByFieldName(QString::fromUtf16(wanted.field))) {
            column->caption = QString::fromUtf16(wanted.caption);
            column->visible = wanted.shown;
        }
    for (int i = 0; i < ViewTel->columnCount(); ++i)
        ViewTel->column(i)->onCustomDrawCell = [this](const TOxalGridColumn &, TOxalGridCellDraw &cell) {
            if (const QColor colour = PhoneRowColour(cell.row, cell.selected); colour.isValid())
                cell.background = colour;
            return false;
        };
    // A number of ten digits reads whole before the user widens anything.
    if (TOxalGridColumn *number = ViewTel->columnByFieldName(u"CTE_TEL"_s))
        number->width = std::max(number->width, ViewTel->table()->fontMetrics().horizontalAdvance(u"0000000000"_s) + 16);
    if (TOxalGridColumn *kind = ViewTel->columnByFieldName(u"CTE_TYPESTR"_s)) {
        const bool others = Vell_ApplInfo && Vell_ApplInfo->Show_OtherInfos;
        kind->visible = others;
        kind->visibleForCustomization = others;
    }
    ViewTel->columnsChanged();
    Load_Filter_Criteria(ViewTel, TelDefaultFilter, TelFilterInfo);
}

void TVell_AllYpCollBaseF::Fill_Ypo()
{
    openDetail(*YpoQ, Sql.YpoSQL, {{u"CASE_ID"_s, rowInteger(u"YP_ID"_s)}}, *ViewYpo, u"EN_DATE"_s);
}

void TVell_AllYpCollBaseF::Fill_Pay()
{
    openDetail(*PayQ, Sql.PaySQL, {{u"CASE_ID"_s, rowInteger(u"YP_ID"_s)}}, *ViewPay, u"EN_DATE"_s);
}

void TVell_AllYpCollBaseF::Fill_Epi()
{
    openDetail(*EpiQ, Sql.EpiSQL, {{u"CASE_ID"_s, rowInteger(u"YP_ID"_s)}}, *ViewEpi, u"EN_DATE"_s);
}

void TVell_AllYpCollBaseF::Fill_try()
{
    openDetail(*TryQ, Sql.TrySQL, {{u"CASE_ID"_s, rowInteger(u"YP_ID"_s)}}, *ViewTry, u"EN_DATE"_s);
}

// All actions but the failed attempts: with no attempt types the list has no
// meaning of its own and stays closed.
void TVell_AllYpCollBaseF::Fill_AlmostAll()
{
    const QString sql = Sql.Aggr[Vell_CollAggrFailed].Types.isEmpty() ? QString() : Sql.AlmostAllSQL;
    openDetail(*AlmostAllQ, sql, {{u"CASE_ID"_s, rowInteger(u"YP_ID"_s)}}, *ViewAAll, u"EN_DATE"_s, [this] {
        if (TOxalGridColumn *kind = ViewAAll->columnByFieldName(u"ET_KODID"_s))
            kind->caption = u"Κατηγορία"_s;
    });
}

void TVell_AllYpCollBaseF::Fill_Current_Detail()
{
    if (!DetPanel->isVisible() || !GYQ->isActive() || GYQ->isEmpty())
        return;
    const int tab = DetTabs->currentIndex();
    if (tab < 0 || tab >= DetailTabs || DetailFilled[std::size_t(tab)])
        return;
    DetailFilled[std::size_t(tab)] = true;
    switch (tab) {
    case TelTab: Fill_Tels(); break;
    case YpoTab: Fill_Ypo(); break;
    case PayTab: Fill_Pay(); break;
    case EpiTab: Fill_Epi(); break;
    case TryTab: Fill_try(); break;
    default: Fill_AlmostAll(); break;
    }
}

void TVell_AllYpCollBaseF::Update_TabCaptions()
{
    struct TTabFigure {
        int tab;
        const char16_t *field;
        bool money;
        const char16_t *caption;
    };
    static constexpr TTabFigure figures[] = {{YpoTab, u"XX_YPOSXESEIS_1", false, u"Υποσχέσεις: "},
                                             {PayTab, u"XX_PAYMENT_1", true, u"Καταβολές: "},
                                             {EpiTab, u"XX_COMM_SUCCESS_1", false, u"Επικοινωνίες: "},
                                             {TryTab, u"XX_COMM_FAILED_1", false, u"Προσπάθειες: "}};
    const QLocale greek(QLocale::Greek, QLocale::Greece);
    for (const TTabFigure &figure : figures) {
        const TOxalField *field =
            GYQ->isActive() && !GYQ->isEmpty() ? GYQ->findField(QString::fromUtf16(figure.field)) : nullptr;
        if (!field)
            break;
        const double value = field->asFloat();
        const QString caption = QString::fromUtf16(figure.caption)
                                + (figure.money ? greek.toString(value, 'f', 2) : QString::number(qRound64(value)));
        // A new caption lays the tab bar out again: only when it changed.
        if (DetTabs->tabText(figure.tab) != caption)
            DetTabs->setTabText(figure.tab, caption);
        if (DetTabs->TabBold(figure.tab) != (value > 0))
            DetTabs->SetTabBold(figure.tab, value > 0);
    }
}

void TVell_AllYpCollBaseF::Fill_OtherCases()
{
    if (!OtherCasesPanel->isVisible())
        return;
    openDetail(*RestCasesQ, Sql.RestCasesSQL,
               {{u"PERSON"_s, rowInteger(u"ANTI_ID"_s)}, {u"SELECTED_CASE"_s, rowInteger(u"YP_ID"_s)}}, *OView, u"YP_ID"_s);
}

void TVell_AllYpCollBaseF::Fill_OtherPersons()
{
    if (!OtherPersonsPanel->isVisible())
        return;
    openDetail(*RestPersonQ, Sql.RestPersonSQL,
               {{u"PERSON"_s, rowInteger(u"ANTI_ID"_s)}, {u"SELECTED_CASE"_s, rowInteger(u"YP_ID"_s)}}, *OPView,
               u"ANTI_ID"_s);
}

void TVell_AllYpCollBaseF::GYQAfterScroll()
{
    if (FillingMainList)
        return;
    MultiCall_Stop();
    if (HiddenCaseRefresh)
        return;
    DetailFilled.fill(false);
    if (DetPanel->isVisible())
        Update_TabCaptions();
    Fill_Current_Detail();
    Fill_OtherCases();
    Fill_OtherPersons();
}

void TVell_AllYpCollBaseF::DoRefreshOnlyARecLExecute()
{
    if (!GYQ->isActive() || GYQ->isEmpty() || Sql.FOneCaseSQL.isEmpty())
        return;
    const int caseId = rowInteger(u"YP_ID"_s);
    const int debtorId = rowInteger(u"ANTI_ID"_s);
    try {
        Vell_AllYpColl_Open(*ACaseQ, Sql.FOneCaseSQL,
                            {{u"ARECSET"_s, DispSet.SetID}, {u"THIS_CASE"_s, caseId}, {u"THIS_ANTI"_s, debtorId}});
    } catch (const EOxalServerError &error) {
        OxalMessageDlgNoEsc(error.message(), mkStop, {Oxal_MsgOKCaption()});
        return;
    }
    if (ACaseQ->isEmpty())
        return;
    HiddenCaseRefresh = true;
    const auto done = qScopeGuard([this] { HiddenCaseRefresh = false; });
    if (!GYQ->locate(u"YP_ID;ANTI_ID"_s, QVariantList{caseId, debtorId}))
        return;
    GYQ->edit();
    for (int i = 0; i < ACaseQ->fieldCount(); ++i) {
        const TOxalField *source = ACaseQ->field(i);
        const QString name = source->name().toUpper();
        TOxalField *target = GYQ->findField(name);
        if (!target || name == u"AA" || name == u"TEMP_SEL")
            continue;
        if (!target->setValue(source->value()))
            OxalMessageDlgNoEsc(GYQ->lastError(), mkStop, {Oxal_MsgOKCaption()});
    }
    GYQ->post();
    Update_TabCaptions();
    // The phones shown are no older than the row they belong to.
    if (DetailFilled[TelTab]) {
        ForgetShownPhones();
        DetailFilled[TelTab] = false;
        Fill_Current_Detail();
    }
}

void TVell_AllYpCollBaseF::Update_Single_CTE_AndOr_Case(int phoneId)
{
    if (!GYQ->isActive() || GYQ->isEmpty() || !TelQ->isActive() || TelQ->isEmpty())
        return;
    const QString plain = bas_caption;
    SetBasCaption(plain + u" U"_s);
    const auto restore = qScopeGuard([this, plain] { SetBasCaption(plain); });
    QElapsedTimer timer;
    timer.start();
    const int mode = (TelQ->fieldByName(u"CTE_ID"_s).asInteger() == phoneId ? 1 : 0)
                     + (HiddenCaseRefreshOn->isChecked() ? 2 : 0);
    if (mode == 0)
        return;
    const int caseId = rowInteger(u"YP_ID"_s);
    const int debtorId = rowInteger(u"ANTI_ID"_s);
    QList<TOxalKbmClientQuery *> wanted;
    if (mode & 1) {
        UpdCTEQ->close();
        UpdCTEQ->setSQL(Sql.UpdCTESQL(phoneId));
        UpdCTEQ->setParams({});
        wanted << UpdCTEQ;
    }
    if (mode & 2) {
        UpdACaseTelQ->close();
        UpdACaseTelQ->setSQL(Sql.UpdACaseTelSQL(DispSet.SetID, caseId, debtorId));
        UpdACaseTelQ->setParams({});
        wanted << UpdACaseTelQ;
    }
    try {
        for (TOxalKbmClientQuery *query : wanted)
            if (Appl_Info && Appl_Info->SQLDInfo)
                Appl_Info->SQLDInfo->Add_SQL(query->SqlText());
        if (wanted.size() > 1) {
            if (auto *dm = Oxal_ApplDataModule())
                dm->GetMulti(wanted);
        } else {
            wanted.first()->OxalOpen();
        }
    } catch (const EOxalServerError &error) {
        OxalMessageDlgNoEsc(error.message(), mkStop, {Oxal_MsgOKCaption()});
        return;
    }
    const auto copyRow = [](TOxalDataSet &from, TOxalDataSet &to, const QStringList &skipped) {
        if (!from.isActive() || from.isEmpty())
            return;
        to.edit();
        for (int i = 0; i < from.fieldCount(); ++i) {
            const QString name = from.field(i)->name().toUpper();
            TOxalField *target = to.findField(name);
            if (target && !skipped.contains(name) && !target->setValue(from.field(i)->value()))
                OxalMessageDlgNoEsc(to.lastError(), mkStop, {Oxal_MsgOKCaption()});
        }
        to.post();
    };
    HiddenCaseRefresh = true;
    const auto done = qScopeGuard([this] { HiddenCaseRefresh = false; });
    if (mode & 1) {
        ForgetShownPhones();
        copyRow(*UpdCTEQ, *TelQ, {u"YP_ID"_s});
    }
    if ((mode & 2) && GYQ->locate(u"YP_ID;ANTI_ID"_s, QVariantList{caseId, debtorId}))
        copyRow(*UpdACaseTelQ, *GYQ, {u"YP_ID"_s, u"YP_CUST"_s, u"ANTI_ID"_s});
    showElapsed(timer.elapsed());
}

void TVell_AllYpCollBaseF::showElapsed(qint64 ms)
{
    ElapsedLabel->setText(u"<a href=\"refresh\">%1</a>"_s.arg(Oxal_ChronoTextMs(double(ms) / 86400000.0)));
}

void TVell_AllYpCollBaseF::Apply_Fields_Selection()
{
    if (!Vell_ApplInfo)
        return;
    TVell_OnTheFly_AskedCollFlds &asked = Vell_ApplInfo->OnTheFly.CaseColl_AskedFlds;
    FieldLists->ReadChanges(asked);
    Sql.Case_UDF_IDs = asked.Case_UDF_IDs;
    Sql.Anti_UDF_IDs = asked.Anti_UDF_IDs;
    Sql.Prepare_UsrFldsSQL();
}

void TVell_AllYpCollBaseF::Force_Reset_And_ReLoad()
{
    m_caseViewBuilt = false;
    Apply_Fields_Selection();
    MakeAndAssign_Detail_SQL();
    if (DispSet.SetID > 0)
        Display_A_Set();
}

void TVell_AllYpCollBaseF::MasterLExecute()
{
    const int caseId = rowInteger(u"YP_ID"_s);
    if (caseId > 0)
        Vell_Routes().Cases.Vell_ShowCaseCard.Run(MasterL->text(), caseId);
}

void TVell_AllYpCollBaseF::GoToYpEnLExecute()
{
    const int caseId = rowInteger(u"YP_ID"_s);
    if (caseId > 0)
        Vell_Routes().Cases.Vell_ShowCaseActions.Run(GoToYpEnL->text(), caseId, false);
}

void TVell_AllYpCollBaseF::SethandValueLExecute()
{
    if (DetTabs->currentIndex() != TelTab || !TelQ->isActive() || TelQ->isEmpty() || !Appl_Info)
        return;
    // A "|" or a line break of the stored notes would end the descriptor.
    QString notes = TelQ->fieldByName(u"CTE_NOTES"_s).asString();
    notes.replace(u'|', u'/').replace(u'\r', u' ').replace(u'\n', u' ');
    const QString fields = u"INT|Αξία|%1||\rLSTR|Παρατηρήσεις|%2|60|"_s.arg(
        TelQ->fieldByName(u"CTE_HAND_VALUE"_s).asInteger()).arg(notes);
    const QString subtitle = u" (%1) %2"_s.arg(TelQ->fieldByName(u"CTE_TEL"_s).asString().trimmed(),
                                              GYQ->isEmpty() ? QString() : GYQ->fieldByName(u"ANTI_NAME"_s).asString());
    if (!OxalInputDlg(-1, -1, u"Μεταβολή Αξίας/Παρατηρήσεων Τηλεφώνου"_s, subtitle, fields))
        return;
    const int value = Appl_Info->Inp_Arr[1].toInt();
    const QString typed = Appl_Info->Inp_Arr[2].toString().left(60);
    const int phone = TelQ->fieldByName(u"CTE_ID"_s).asInteger();
    try {
        SingleCteUpdQ->close();
        SingleCteUpdQ->setSQL(QStringList{u"update T_COLL_TELS set CTE_HAND_VALUE=:HAND_VALUE, CTE_NOTES=:NOTES"_s,
                                          u"where CTE_ID=:ID"_s});
        SingleCteUpdQ->setParams({});
        Oxal_SetClientParamByName(*SingleCteUpdQ, u"HAND_VALUE"_s, value);
        Oxal_SetClientParamByName(*SingleCteUpdQ, u"NOTES"_s, typed);
        Oxal_SetClientParamByName(*SingleCteUpdQ, u"ID"_s, phone);
        if (Appl_Info->SQLDInfo)
            Appl_Info->SQLDInfo->Add_SQL(SingleCteUpdQ->SqlText());
        SingleCteUpdQ->ExecSQL();
    } catch (const EOxalServerError &error) {
        OxalMessageDlgNoEsc(error.message(), mkStop, {Oxal_MsgOKCaption()});
        return;
    }
    ForgetShownPhones();
    TelQ->edit();
    for (const auto &[name, given] : {std::pair{u"CTE_HAND_VALUE"_s, QVariant(value)}, std::pair{u"CTE_NOTES"_s, QVariant(typed)}}) {
        TelQ->fieldByName(name).setReadOnly(false);
        TelQ->fieldByName(name).setValue(given);
    }
    TelQ->post();
}

void TVell_AllYpCollBaseF::InsertACallByHandLExecute()
{
    const TVell_HandCall answer = Vell_AskHandCall();
    if (answer == TVell_HandCall::Cancelled)
        return;
    if (DetTabs->currentIndex() != TelTab || !TelQ->isActive() || TelQ->isEmpty())
        return;
    const int phone = TelQ->fieldByName(u"CTE_ID"_s).asInteger();
    try {
        Vell_InsertHandCall(*SingleCteUpdQ, phone, User_Info ? User_Info->User_id : 0,
                            answer == TVell_HandCall::Answered);
    } catch (const EOxalServerError &error) {
        OxalMessageDlgNoEsc(error.message(), mkStop, {Oxal_MsgOKCaption()});
        return;
    }
    ForgetShownPhones();
    DetailFilled[TelTab] = false;
    Fill_Current_Detail();
    TelQ->locate(u"CTE_ID"_s, phone);
}

QString TVell_AllYpCollBaseF::bigPhoneText() const
{
    const QString number =
        TelQ->isActive() && !TelQ->isEmpty() ? TelQ->fieldByName(u"CTE_TEL"_s).asString().trimmed() : QString();
    return number.isEmpty() ? QString() : u" %1 %2 %3 "_s.arg(number.left(3), number.mid(3, 4), number.mid(7));
}

bool TVell_AllYpCollBaseF::FormKeyDown(QKeyEvent *event)
{
    if (YpView->table()->hasFocus()) {
        if (event->matches(QKeySequence::Copy) && !DoExportViewL->isEnabled())
            return true;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            MasterLExecute();
            return true;
        }
    }
    return TVell_BaseAllYpF::FormKeyDown(event);
}

void TVell_AllYpCollBaseF::FormCloseQuery(bool &CanClose)
{
    TVell_BaseAllYpF::FormCloseQuery(CanClose);
    if (!CanClose || !LockWindL->isChecked())
        return;
    CanClose = OxalMessageDlg(u"Θέλετε όντως να κλείσει ο Κατάλογος Υποθέσεων Collection;"_s, mtaConfirmation,
                              {u"&Ναί"_s, u"^"_s + Oxal_MsgCancelCaption()}, 2)
               == 1;
}

void TVell_AllYpCollBaseF::FormClose(TOxalCloseAction &Action)
{
    storeClosingSettings();
    Custom_Store_Views();
    GYQ->close();
    TVell_BaseAllYpF::FormClose(Action);
}
