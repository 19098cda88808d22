/*
 * Runs the window that prints lists of persons, either for a whole person kind chosen on its tabs
 * or for one record set. Vell_ShowPrExPersons finds or creates the window and hands kind and set
 * to Apply_KindAndSet, which chooses between the two modes through ByStart. PGChange then refills
 * the report list, and in the tab mode Make_WhoPersSQL derives the person kind from the page and
 * entry chosen. KindRows links kinds, pages, captions and list entries, so its order and indexes
 * must agree with the controls. Settings are read at the end of construction and written back when
 * the window closes.
 */
#include "Vell_PrExPersons.h"

#include <Ek_RTF.h>
#include <Ek_ReportVariable.h>
#include <Ek_Scans.h>
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_FormF.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Report.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_FeatureKinds.h>
#include <Vell_PickerButtons.h>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Serves both as PrExSection and IniSection and as the section of this window's own settings, so a
// new name would leave saved settings unread.
const QString PersonsSection = u"PREXP_PERSONS"_s;
const QString CustomersReport = u"[0501] Κατάλογος Πελατών"_s;
const QString OpponentsReport = u"[0511] Κατάλογος Αντιδίκων"_s;
const QString DebtorsReport = u"[0581] Κατάλογος Οφειλετών"_s;
const QString OthersReport = u"[0521] Κατάλογος Λοιπών Καταχωρημένων"_s;
// Must equal the index at which buildPersonPages adds the third tab. Pages below it have a case
// status filter; this one has none.
constexpr int OthersPage = 2;

// One person kind of the print: the page that lists its report kinds, its
// plural name, the caption in set mode, the record-set kinds its set picker
// offers and its entry in the list of other persons.
struct TPersonKindRow
{
    int kind;
    // The index of the kind's tab in PG, in the order in which buildPersonPages adds the tabs.
    int page;
    const char16_t *plural;
    const char16_t *caption;
    // A comma-separated list of set kinds, handed to PrRecSet_KindS when the window opens on a
    // set.
    const char16_t *setKinds;
    // The row of LSPList that stands for this kind, or -1 for customers and opponents, which have
    // a page of their own.
    int otherEntry;
};

// The order of the rows matters beyond the lookups: kindRow falls back to the first row and
// otherEntryRow to the third.
constexpr TPersonKindRow KindRows[] = {
    {PrExCustomers, 0, u"Πελάτες", u"Εκτύπωση Πελατών", u"1,2", -1},
    {PrExOpponents, 1, u"Αντίδικοι", u"Εκτύπωση Αντιδίκων", u"3", -1},
    {PrExBailiffs, OthersPage, u"Δικ/κοί Επιμελητές", u"Εκτύπωση Δικαστικών Επιμελητών", u"7", 0},
    {PrExOpponentLawyers, OthersPage, u"Δικηγόροι Αντιδίκων", u"Εκτύπωση Δικηγόρων Αντιδίκων", u"4", 1},
    {PrExExternalLawyers, OthersPage, u"Εξωτερικοί Δικηγόροι", u"Εκτύπωση Εξωτ.Δικηγόρων", u"5", 2},
    {PrExNotaries, OthersPage, u"Συμβολαιογράφοι", u"Εκτύπωση Συμβολαιογράφων", u"6", 3},
    {PrExContacts, OthersPage, u"Επαφές", u"Εκτύπωση Επαφών", u"9", 4},
};

// An unknown kind yields the customers' row, so callers get a usable row without checking.
const TPersonKindRow &kindRow(int kind)
{
    for (const TPersonKindRow &row : KindRows)
        if (row.kind == kind)
            return row;
    return KindRows[0];
}

// Turns a row of LSPList into its person kind: entry 3 gives the notaries. An entry without a
// match gives the bailiffs, who are also entry 0.
const TPersonKindRow &otherEntryRow(int entry)
{
    for (const TPersonKindRow &row : KindRows)
        if (row.otherEntry == entry)
            return row;
    return KindRows[2];
}

QListWidget *statusList(QWidget *parent, const QString &name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setMinimumHeight(50);
    return list;
}

// A captioned control under its name, as the settings and the tests find it.
template <class Control>
Control *named(QWidget *parent, const QString &name, const QString &caption)
{
    auto *control = new Control(caption, parent);
    control->setObjectName(name);
    return control;
}

// The object name doubles as the settings key of the line, so renaming it loses the saved text.
QLineEdit *edit(QWidget *parent, const QString &name)
{
    auto *line = new QLineEdit(parent);
    line->setObjectName(name);
    return line;
}

TOxalKbmClientQuery *query(QObject *parent, const QString &name)
{
    auto *result = new TOxalKbmClientQuery(parent);
    result->setObjectName(name);
    return result;
}

// The case statuses, each ticked, with its ID.
void fillStatuses(QListWidget &list)
{
    TVell_TextIdList statuses;
    Vell_FillCaseStatusList(statuses);
    // The list is refilled each time the window is applied without a set, so the old entries must
    // go first or the statuses would double.
    list.clear();
    for (const auto &[text, id] : std::as_const(statuses)) {
        // Given the list as its parent, the item adds itself to the list, which then owns it.
        auto *item = new QListWidgetItem(text, &list);
        // Make_CaseStatus_SQL reads the ID back from this role; the visible text is never used to
        // find the status.
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Entries start unticked, so each filling also discards earlier ticks.
        item->setCheckState(Qt::Unchecked);
    }
}

// Adding the radio buttons to the page's layout moves them under the page, so they exclude each
// other there and do not affect the pair on the other page.
QWidget *statusPage(QWidget *parent, QRadioButton *all, QRadioButton *some, QListWidget *list)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(all);
    layout->addWidget(some);
    layout->addWidget(list);
    all->setChecked(true);
    QObject::connect(some, &QRadioButton::toggled, list, &QWidget::setEnabled);
    // The connection reports only later changes, so the list's first state is set by hand to match
    // the ticked "all" button.
    list->setEnabled(false);
    return page;
}

} // namespace

// Reuses the open window if there is one, so a second call changes the kind and set of that window
// instead of opening another.
void Vell_ShowPrExPersons(int personKind, int setId)
{
    TOxalFormF *open = nullptr;
    // A window in the middle of an output is only brought forward: pointing
    // it at another set would change the rows under the run.
    if (ShowOpenWindow(TPEPersF::WindowKind, 0, open)) {
        if (TOxalLongRun::Holds(open))
            return;
    } else {
        open = TOxalFormF::CreateMDI<TPEPersF>(TPEPersF::WindowKind, 0, true, false);
    }
    // The cast also yields null for a null pointer, so nothing is applied when no window of this
    // type came out.
    if (auto *window = qobject_cast<TPEPersF *>(open))
        window->Apply_KindAndSet(personKind, setId);
}

// The base class is constructed first, which is why its panels and pages can already serve as
// parents in the list below. The object names given here are also the keys under which
// savedOptions are stored.
TPEPersF::TPEPersF(QWidget *parent)
    : TVell_PrExF(parent)
    , PG(new QTabWidget(OptionsPanel))
    , CustAllB(named<QRadioButton>(this, u"CustAllB"_s, u"Όλοι"_s))
    , CustSomeB(named<QRadioButton>(this, u"CustSomeB"_s,
                      u"Οι υποθέσεις τους ανήκουν τουλάχιστον σε μία απο τις εξής κατηγορίες:"_s))
    , CustLb(statusList(this, u"CustLb"_s))
    , AntiAllB(named<QRadioButton>(this, u"AntiAllB"_s, u"Όλοι"_s))
    , AntiSomeB(named<QRadioButton>(this, u"AntiSomeB"_s,
                      u"Οι υποθέσεις τους ανήκουν τουλάχιστον σε μία απο τις εξής κατηγορίες:"_s))
    , AntiLB(statusList(this, u"AntiLB"_s))
    , LSPList(statusList(this, u"LSPList"_s))
    , AlsoContactOn(named<QCheckBox>(OptionsPanel, u"AlsoContactOn"_s,
                           u"Στην εκτύπωση να συμπεριλαμάνονται και όσοι έχουν καταχωρηθεί στη σελίδα Επαφές των "
                           "εκτυπούμενων"_s))
    , RestrShape(new QLabel(u"\u25A0"_s, OptionsPanel))
    , NewpageOn(named<QCheckBox>(PagePr, u"NewpageOn"_s, u"Αλλαγή Σελίδας"_s))
    , PageOut(new QWidget(PGType))
    , OLB(named<QPushButton>(PageOut, u"OLB"_s, u"Εξαγωγή στο OutLook"_s))
    , CurrentSynallON(named<QRadioButton>(PageLab, u"CurrentSynallON"_s, u"Επιλεγμένα Άτομα"_s))
    , GivenIdOn(named<QRadioButton>(PageLab, u"GivenIdOn"_s, u"Παρακάτω IDs:"_s))
    , IDEd(new QPlainTextEdit(PageLab))
    , FillLabelOn(named<QCheckBox>(PageLab, u"FillLabelOn"_s,
                         u"Αν το πεδίο Ετικέτας είναι κενό νά γίνει χρήση τής Δ/νσης Οικίας/Έδρας"_s))
    , IDAlsoOn(named<QCheckBox>(PageLab, u"IDAlsoOn"_s, u"Εμφάνιση && του ID στην Ετικέτα"_s))
    , StartEd(new QSpinBox(PageLab))
    , LabPrinterCB(new QComboBox(PageLab))
    , PrintEtikB(named<QPushButton>(PageLab, u"PrintEtikB"_s, u"Εκτύπωση Ετικετών"_s))
    , LabelEditB(named<QPushButton>(PageLab, u"LabelEditB"_s, u"Προσαρμογή / Δοκιμή Ετικετών"_s))
    , LoadLabelSettB(named<QPushButton>(PageLab, u"LoadLabelSettB"_s, u"Ανάκτηση Εναλλακτικών Ρυθμίσεων"_s))
    , labelLab(new QLabel(PageLab))
    , PAGE_COLLPAR(new QWidget(PGType))
    , ThisTelOn(named<QCheckBox>(PAGE_COLLPAR, u"ThisTelOn"_s, u"Μόνο τα εξής τηλέφωνα:"_s))
    , TelKindEd(edit(PAGE_COLLPAR, u"TelKindEd"_s))
    , ThisAddrOn(named<QCheckBox>(PAGE_COLLPAR, u"ThisAddrOn"_s, u"Μόνο oi εξής Διευθύνσεις:"_s))
    , AddrKindEd(edit(PAGE_COLLPAR, u"AddrKindEd"_s))
    , SyQ(query(this, u"SyQ"_s))
    , TelQ(query(this, u"TelQ"_s))
    , AddrQ(query(this, u"AddrQ"_s))
    , m_labelReport(std::make_unique<TOxalReport>())
{
    // The label report walks PersLabel through these three callbacks, so labels come from the
    // current state of PersLabel and not from a query of the report's own.
    m_labelReport->AddUserDataSet(u"FrLabelSet"_s, {[this] { PersLabel.First_Label(); },
                                                   [this] { PersLabel.Next_Label(); },
                                                   [this] { return PersLabel.Eof_Label(); }});
    m_labelReport->OnGetValue = [this](const QString &name, QVariant &value) { value = labelValue(name); };
    // The Word template numbers its persons by "cnt".
    wrep->OnScanBefore = [this](TEkScanInfo &) { cnt = 0; };
    // Only records of the outermost scan count as persons; those of nested scans leave the number
    // alone. Since cnt is raised before it is written, the first person gets 1.
    wrep->OnScanRecord = [this](TEkScanInfo &info) {
        if (info.Level != 1)
            return;
        ++cnt;
        wrep->OxalVarByName(u"cnt"_s).SetAsInteger(cnt);
    };
    PG->setObjectName(u"PG"_s);
    RestrShape->setObjectName(u"RestrShape"_s);
    RestrShape->setToolTip(u"Υφίσταται Περιορισμός Πρόσβασης σε τουλάχιστον ένα είδος Συναλλασσομένων"_s);
    RestrShape->setStyleSheet(u"color: red"_s);
    buildPersonPages();
    buildLabelsPage();
    buildOutlookPage();
    buildDebtorsPage();
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({SyQ, TelQ, AddrQ});
    // Whenever the persons move, also while a report or document runs over
    // them, the phones and addresses follow.
    SyQ->afterScroll = [this](TOxalDataSet &) { followCurrentPerson(); };
    // The filter reads Current_Synall whenever it is evaluated, so the same filter serves each
    // person in turn and needs no resetting.
    TelQ->setFilter([this](const TOxalDataSet &rows) {
        return rows.fieldByName(u"CTE_SYNALL"_s).asInteger() == Current_Synall;
    });
    AddrQ->setFilter([this](const TOxalDataSet &rows) {
        return rows.fieldByName(u"SCO_SYNALL"_s).asInteger() == Current_Synall;
    });
    Hasreport = true;
    HasWReport = true;
    HasXReport = true;
    HasLabels = true;
    PrExSection = PersonsSection;
    IniSection = PersonsSection;
    Init_Form();
    PGType->addTab(PageOut, u"Εξαγωγή στο MsOutlook"_s);
    PGType->addTab(PAGE_COLLPAR, u"Coll: Παράμετροι Οφειλετών"_s);
    // The sorts must be in the box before the settings are read, because readSettings checks the
    // saved sort number against the number of entries.
    fillSorts();
    readSettings();
    SetClientSize(640, 620);
}

// Defined here, where TOxalReport is a complete type, as the unique_ptr that holds the label
// report needs in order to delete it.
TPEPersF::~TPEPersF() = default;

void TPEPersF::buildPersonPages()
{
    PG->addTab(statusPage(PG, CustAllB, CustSomeB, CustLb), u"Πελάτες"_s);
    PG->addTab(statusPage(PG, AntiAllB, AntiSomeB, AntiLB), u"Αντίδικοι"_s);
    // The order of these entries is the otherEntry numbering of KindRows, 0 for bailiffs to 4 for
    // contacts. Moving one here without changing the table would print another kind of person.
    LSPList->addItems({u"Δικαστικοί Επιμελητές"_s, u"Δικηγόροι Αντιδίκων"_s, u"Εξωτερικοί Δικηγόροι (Συνεργάτες)"_s,
                       u"Συμβολαιογράφοι"_s, u"Λοιπές Επαφές"_s});
    auto *others = new QWidget(PG);
    (new QVBoxLayout(others))->addWidget(LSPList);
    PG->addTab(others, u"Λοιποί Καταχωρημένοι"_s);
    auto *layout = new QVBoxLayout(OptionsPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PG);
    auto *contacts = new QHBoxLayout;
    contacts->addWidget(AlsoContactOn, 1);
    contacts->addWidget(RestrShape);
    layout->addLayout(contacts);
    // Beside the preview option, in the print page's row of buttons.
    QLayout *printPage = PagePr->layout();
    // If the last item of the print page is not a box layout, the cast gives null and the option
    // is simply not placed in the row.
    if (auto *buttons = qobject_cast<QBoxLayout *>(printPage->itemAt(printPage->count() - 1)->layout()))
        buttons->insertWidget(2, NewpageOn);
    // Connected only after the tabs are added, because adding the first tab already changes the
    // current page and would run PGChange during construction.
    connect(PG, &QTabWidget::currentChanged, this, [this] { PGChange(); });
    // With a set in use the signal has no effect, since Make_WhoPersSQL returns at once unless
    // ByStart holds.
    connect(LSPList, &QListWidget::currentRowChanged, this, [this] { Make_WhoPersSQL(); });
}

void TPEPersF::buildLabelsPage()
{
    IDEd->setObjectName(u"IDEd"_s);
    StartEd->setObjectName(u"StartEd"_s);
    StartEd->setRange(1, 50);
    LabPrinterCB->setObjectName(u"LabPrinterCB"_s);
    labelLab->setObjectName(u"labelLab"_s);
    labelLab->setTextFormat(Qt::RichText);
    labelLab->setWordWrap(true);
    // Two columns: whom to label, and how; the buttons under both.
    auto *whom = new QVBoxLayout;
    whom->addWidget(CurrentSynallON);
    whom->addWidget(GivenIdOn);
    whom->addWidget(IDEd);
    auto *how = new QFormLayout;
    how->addRow(FillLabelOn);
    how->addRow(IDAlsoOn);
    how->addRow(u"Έναρξη από Ετικέτα"_s, StartEd);
    how->addRow(u"Εκτυπωτής"_s, LabPrinterCB);
    how->addRow(labelLab);
    auto *columns = new QHBoxLayout;
    columns->addLayout(whom, 1);
    columns->addLayout(how, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LabelEditB);
    buttons->addWidget(LoadLabelSettB);
    buttons->addStretch();
    buttons->addWidget(PrintEtikB);
    auto *layout = new QVBoxLayout(PageLab);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    IDEd->setMinimumHeight(40);
    // Reading a saved tick in readSettings fires this as well, so Init_Labels_Report must be able
    // to run while the window is still being constructed.
    connect(IDAlsoOn, &QCheckBox::toggled, this, [this] { Init_Labels_Report(); });
    connect(PrintEtikB, &QPushButton::clicked, this, [this] {
        // The run lasts as long as this object, that is until the click is handled. Meanwhile
        // Vell_ShowPrExPersons sees that the window is held and does not point it at another set.
        const TOxalLongRun run(this);
        PrintEtikBClick();
    });
    connect(LabelEditB, &QPushButton::clicked, this, [this] { LabelEditBClick(); });
    connect(LoadLabelSettB, &QPushButton::clicked, this, [this] { LoadLabelSettBClick(); });
}

void TPEPersF::buildOutlookPage()
{
    auto *layout = new QVBoxLayout(PageOut);
    layout->addStretch();
    layout->addWidget(OLB, 0, Qt::AlignCenter);
    layout->addStretch();
    connect(OLB, &QPushButton::clicked, this, [this] {
        // Held for the whole export, for the same reason as in the printing of labels.
        const TOxalLongRun run(this);
        OLBClick();
    });
}

void TPEPersF::buildDebtorsPage()
{
    auto *note = new QLabel(u"Τα παρακάτω κριτήρια αφορούν μόνο την εκτύπωση Οφειλετών (Εκτυπώσεις 0581) για το Module "
                            "Collection "_s,
                            PAGE_COLLPAR);
    note->setWordWrap(true);
    auto *layout = new QFormLayout(PAGE_COLLPAR);
    layout->addRow(note);
    layout->addRow(ThisTelOn, TelKindEd);
    layout->addRow(ThisAddrOn, AddrKindEd);
}

// The sort constants, the places in SortRecs and the rows of the box are one numbering, and the
// saved SortKind is such a row. Reordering the sorts would change what a saved number means.
void TPEPersF::fillSorts()
{
    Oxal_SetExpSortRec(SortRecs, SortByID, u"Βάσει ID"_s, u"order by SY_ID"_s, {});
    Oxal_SetExpSortRec(SortRecs, SortByName, u"Βάσει Ονοματεπωνύμου / Επωνυμίας"_s, u"order by SY_SNAME"_s, {});
    Oxal_SetExpSortRec(SortRecs, SortByHomeZip, u"Βάσει ΤΚ Οικίας/Έδρας"_s, u"order by SY_ZIP1"_s, {});
    Oxal_SetExpSortRec(SortRecs, SortByWorkZip, u"Βάσει ΤΚ Εργασίας/Επαφής"_s, u"order by SY_ZIP2"_s, {});
    CBSort->clear();
    for (const TOxalExpSortRec &sort : std::as_const(SortRecs))
        CBSort->addItem(sort.Descr);
}

void TPEPersF::readSettings()
{
    TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
    ini.ReadWinPosSize(PersonsSection, u"Pos"_s, this);
    IniRead_Defaultprinter();
    // The label printers are copied from PrinterCB, so that box must be filled before this point.
    LabPrinterCB->clear();
    for (int i = 0; i < PrinterCB->count(); ++i)
        LabPrinterCB->addItem(PrinterCB->itemText(i));
    // A saved printer that is no longer installed is not found, and the index of -1 leaves the box
    // without a choice.
    LabPrinterCB->setCurrentIndex(
        LabPrinterCB->findText(ini.ReadString(PersonsSection, u"LabelPrinter"_s, QPrinterInfo::defaultPrinterName())));
    // A number outside the list, such as -1 saved while nothing was chosen, falls back to the sort
    // by ID.
    const int sort = ini.ReadInteger(PersonsSection, u"SortKind"_s, SortByID);
    CBSort->setCurrentIndex(sort >= 0 && sort < CBSort->count() ? sort : SortByID);
    for (const auto &[option, tickedAtFirst] : savedOptions())
        option->setChecked(ini.ReadBool(PersonsSection, option->objectName(), tickedAtFirst));
    for (QLineEdit *kinds : {AddrKindEd, TelKindEd})
        kinds->setText(ini.ReadString(PersonsSection, kinds->objectName(), QString()));
    // The IDs are kept on one line of the settings file with a caret for each line break: "12^34"
    // is shown as 12 and 34 on two lines. A caret typed by the user therefore comes back as a line
    // break.
    IDEd->setPlainText(ini.ReadString(PersonsSection, u"IDS"_s, QString()).split(u'^').join(u'\n'));
}

// The options kept between openings, each with whether it is ticked at first.
QList<std::pair<QAbstractButton *, bool>> TPEPersF::savedOptions() const
{
    // Both readSettings and writeSettings go through this list, so an option added here is saved
    // and restored without further code, provided it has an object name of its own.
    return {{prevOn, true},          {NewpageOn, true},  {IDAlsoOn, false},      {FillLabelOn, false},
            {CurrentSynallON, true}, {GivenIdOn, false}, {AlsoContactOn, true}, {ThisTelOn, false},
            {ThisAddrOn, false}};
}

void TPEPersF::writeSettings()
{
    TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
    ini.WriteWinPosSize(PersonsSection, u"Pos"_s, this);
    ini.WriteInteger(PersonsSection, u"SortKind"_s, CBSort->currentIndex());
    for (const auto &[option, tickedAtFirst] : savedOptions())
        ini.WriteBool(PersonsSection, option->objectName(), option->isChecked());
    for (QLineEdit *kinds : {AddrKindEd, TelKindEd})
        ini.WriteString(PersonsSection, kinds->objectName(), kinds->text());
    // The reverse of the splitting in readSettings; both must use the same separator.
    ini.WriteString(PersonsSection, u"IDS"_s, IDEd->toPlainText().split(u'\n').join(u'^'));
    ini.WriteString(PersonsSection, u"LabelPrinter"_s, LabPrinterCB->currentText());
}

bool TPEPersF::personRestricted() const
{
    const TVell_PersonAccess access = Vell_CurrentPersonAccess();
    // One restricted kind is enough: 0+1+0 gives true. When the restriction is not in force the
    // numbers do not matter.
    return access.InForce && access.Customers + access.Opponents + access.Contacts >= 1;
}

// Brings the window into one of two modes, and may be called again on an open window. A set ID
// below 1 means no set: the tabs are shown and personKind is ignored. Otherwise the tabs are
// hidden, the set panel appears and the kind fixes the captions, the set picker's kinds and the
// page.
void TPEPersF::Apply_KindAndSet(int personKind, int setId)
{
    RestrShape->setVisible(personRestricted());
    RecSet_InitUse(true);
    Apply_Coming_SetID(setId);
    ByStart = setId < 1;
    PG->setVisible(ByStart);
    SetPanel->setVisible(!ByStart);
    if (ByStart) {
        SetBasCaption(u"Εκτύπωση Προσώπων / Εταιρειών"_s);
        fillStatuses(*CustLb);
        fillStatuses(*AntiLB);
        LSPList->setCurrentRow(kindRow(PrExOpponentLawyers).otherEntry);
        // Silences the tabs while the page is set, so that PGChange does not run here and then
        // again below.
        const QSignalBlocker quiet(PG);
        PG->setCurrentIndex(0);
    } else {
        const TPersonKindRow &row = kindRow(personKind);
        PersonKind = row.kind;
        PersonKindStr = QString::fromUtf16(row.plural);
        SetBasCaption(QString::fromUtf16(row.caption));
        // Limits the set picker to sets that fit the kind, "1,2" for customers for example.
        PrRecSet_KindS = QString::fromUtf16(row.setKinds);
        AlsoContactOn->setEnabled(PersonKind != PrExContacts);
        const QSignalBlocker quiet(PG);
        PG->setCurrentIndex(row.page);
        // Selecting the entry fires Make_WhoPersSQL, which leaves PersonKind as set above because
        // ByStart is already false.
        if (row.otherEntry >= 0)
            LSPList->setCurrentRow(row.otherEntry);
    }
    // Called directly because the signal was blocked, and because setting the page that is already
    // current would send none.
    PGChange();
    Create_WordVars();
    Create_ExcelVars();
    Init_Labels_Report();
    IniRead_DefPage();
    if (isVisible())
        LB->setFocus();
}

// Rebuilds the list of reports for the current page; only the opponents' page offers the debtors'
// report too. It runs for a change of tab and from Apply_KindAndSet, so it must work in both
// modes.
void TPEPersF::PGChange()
{
    const int page = PG->currentIndex();
    LB->clear();
    if (page == 0)
        LB->addItem(CustomersReport);
    else if (page == 1)
        LB->addItems({OpponentsReport, DebtorsReport});
    else
        LB->addItem(OthersReport);
    // With a set, the kind came from the caller and must not be replaced by one derived from the
    // page.
    if (ByStart)
        Make_WhoPersSQL();
    LB->setCurrentRow(0);
    LBClick();
}

void TPEPersF::Make_WhoPersSQL()
{
    if (!ByStart)
        return;
    const int page = PG->currentIndex();
    // With nothing selected the current row is -1, which is raised to 0 and so means the bailiffs.
    // On the third page with row 3 selected the result is the notaries.
    const TPersonKindRow &row = page == 0 ? kindRow(PrExCustomers)
        : page == 1                       ? kindRow(PrExOpponents)
                                          : otherEntryRow(std::max(0, LSPList->currentRow()));
    PersonKind = row.kind;
    PersonKindStr = QString::fromUtf16(row.plural);
    // Contacts have no contacts of their own to add.
    AlsoContactOn->setEnabled(PersonKind != PrExContacts);
}

// Fills CaseStatusAsk from the current page. FilterStatuses becomes true only at the very end, so
// whenever it is set the list holds at least one status; every early return leaves the persons
// unfiltered.
void TPEPersF::Make_CaseStatus_SQL()
{
    // Cleared first, so that the choice of an earlier run does not carry over when this one
    // returns early.
    CaseStatusAsk.FilterStatuses = false;
    CaseStatusAsk.CaseStatuses.clear();
    const int page = PG->currentIndex();
    if (page >= OthersPage)
        return;
    // From here the page is 0 or 1, so the two tests choose between the customers' controls and
    // the opponents'.
    QRadioButton *some = page == 0 ? CustSomeB : AntiSomeB;
    QListWidget *list = page == 0 ? CustLb : AntiLB;
    if (!some->isChecked())
        return;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            CaseStatusAsk.CaseStatuses << list->item(i)->data(Qt::UserRole).toInt();
    // Restricting without a ticked status would ask for nobody. The user is warned instead and the
    // print goes on with all statuses.
    if (CaseStatusAsk.CaseStatuses.isEmpty()) {
        OxalMessageDlgNoEsc(u"Δεν έχετε επιλέξει καμμία κατάσταση υπόθεσης!!!\rΘα επιλεγούν όλοι ανεξαιρέτως..."_s,
                            mkWarning, {u"OK"_s});
        return;
    }
    CaseStatusAsk.FilterStatuses = true;
}

// Refuses to close while the window of the transfer to Outlook is open, without asking the base
// class. Otherwise the base class decides.
void TPEPersF::FormCloseQuery(bool &CanClose)
{
    if (Find_WindowForm(VellKind_PersonsToOutlook, 0) == nullptr) {
        TVell_PrExF::FormCloseQuery(CanClose);
        return;
    }
    OxalInfoMessage(u"Δεν μπορείτε να κλείσετε το παράθυρο αυτό\rενόσω έχετε ανοικτό το παράθυρο μεταφοράς στο "
                    "OutLook!"_s);
    CanClose = false;
}

// The settings are written before the base class handles the closing, while the controls and the
// window's position can still be read.
void TPEPersF::FormClose(TOxalCloseAction &Action)
{
    writeSettings();
    IniWrite_Defaultprinter();
    IniWrite_DefPage();
    TVell_PrExF::FormClose(Action);
}
