/*
 * Window that prints and exports a chosen set of cases, with or without their moves, and prints
 * case labels. Vell_ShowPrExCases finds or creates the window and hands it the set through
 * Apply_Set, which also takes over the reason filter of the window that asked. The constructor
 * builds the pages, fills the sort list and only then restores the saved settings, because those
 * refer to list positions. Choices made on the pages end up in members such as Sort_Case_SQL and
 * WantDispEnerg, and closing the window writes them back to the local ini file.
 */
#include "Vell_PrExCases.h"

#include "Vell_PrExWidgets.h"

#include <Ek_RTF.h>
#include <Ek_ReportVariable.h>
#include <Ek_Scans.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_FormF.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MemTable.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Report.h>
#include <Oxal_Strings.h>
#include <Oxal_WindLib.h>
#include <Vell_BaseAllYp.h>
#include <Vell_ApplInfo.h>
#include <Vell_DeptAccess.h>
#include <Vell_Fields.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_GetYpothF.h>
#include <Vell_Lookups.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString CasesSection = u"PREXP_CASES"_s;
const QString CasesEnergSection = u"PR_ENERG_THROUGH_CASES"_s;
// Start of the numbered ini keys for the move types: ENTYPE_0, ENTYPE_1 and so on, below
// StoredEnergKinds.
const QString EnTypeKey = u"ENTYPE_"_s;
const QString NoMoreTypesText = u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s;
const QString ClearTypesText = u"Είσθε Σίγουροι για την Εκκαθάριση της Λίστας <br>"
                               "Ειδών Ενεργειών που πρέπει να υπάρχουν;</br>"_s;
const QString MemoHint = u"Αν έχετε συμπληρωμένα κάποια από τα αναφερόμενα πεδία memo,<br>αλλά δεν τα χρησιμοπείτε "
                         "στην αναφορα που θέλετε να κάνετε,<br>μπορείτε να τα ξετσεκάρετε ώστε να επιταχύνετε την "
                         "ανάκτηση των δεδομένων απο την βάση..."_s;
// Window kinds of the two callers whose reason filter Apply_Set copies. Each must match the class
// used in the cast there, or the copy is silently skipped.
constexpr int CaseListKind = 166;
constexpr int CaseSearchKind = 165;
constexpr int UserFieldGroupCases = 10000;
constexpr int CustCategField = 1302;

QToolButton *listButton(QWidget *parent, const QString &name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    return button;
}

// The reason data of the callers that hold it.
template <class Caller>
bool takeReasons(TOxalFormF *caller, QStringList &codes, QDate &from, QDate &to)
{
    // A caller of another class gives a null pointer, and the three outputs stay as they were.
    // Apply_Set therefore empties them before it calls here.
    auto *source = qobject_cast<Caller *>(caller);
    if (!source)
        return false;
    codes = source->EnreasonH;
    from = source->En_Pr_ReasonDate1;
    to = source->En_Pr_ReasonDate2;
    return true;
}

} // namespace

void Vell_ShowPrExCases(int setId, TOxalFormF *caller)
{
    TOxalFormF *open = nullptr;
    // A window in the middle of an output is only brought forward: pointing
    // it at another set would change the rows under the run.
    if (ShowOpenWindow(TprYpothF::WindowKind, 0, open)) {
        // The new set is dropped in this case: the window keeps the set it is working on, and the
        // user has to ask again once the output has ended.
        if (TOxalLongRun::Holds(open))
            return;
    } else {
        open = TOxalFormF::CreateMDI<TprYpothF>(TprYpothF::WindowKind, 0, true, false);
    }
    if (auto *window = qobject_cast<TprYpothF *>(open))
        window->Apply_Set(setId, caller);
}

// The widgets and queries are created in the initializer list, so the build methods in the body
// only name, fill and arrange them. The order of the calls in the body matters: lists are filled
// before their saved positions are restored, and the report kinds are added before the first one
// is chosen.
TprYpothF::TprYpothF(QWidget *parent)
    : TVell_PrExF(parent)
    , Shape1(new QLabel(OptionsPanel))
    , PG(new QTabWidget(OptionsPanel))
    , CaseMemoOn(Vell_PrExOption(OptionsPanel, u"CaseMemoOn"_s, u"Σημειώσεις Υπόθεσης"_s))
    , CaseIntMemoOn(Vell_PrExOption(OptionsPanel, u"CaseIntMemoOn"_s, u"Εσωτερικές Σημειώσεις Υπόθεσης"_s))
    , CustMemoOn(Vell_PrExOption(OptionsPanel, u"CustMemoOn"_s, u"Σημειώσεις Πελατών"_s))
    , AntiMemoOn(Vell_PrExOption(OptionsPanel, u"AntiMemoOn"_s, u"Σημειώσεις Αντιδίκων"_s))
    , EnergSortPanel(new QGroupBox(u"Ταξινόμηση Ενεργειών ανά υπόθεση"_s, OptionsPanel))
    , CBEnergSort(new QComboBox(EnergSortPanel))
    , EnDateOn(Vell_PrExOption(OptionsPanel, u"EnDateOn"_s, u"Χρονικό Διάστημα:"_s))
    , EnDateED(new TOxalDateFromTo(OptionsPanel))
    , EnCategOn(Vell_PrExOption(OptionsPanel, u"EnCategOn"_s, u"Είδη Ενεργειών προς Εκτύπωση"_s))
    , EnergKindList(new QListWidget(OptionsPanel))
    , AddEnergB(listButton(OptionsPanel, u"AddEnergB"_s, u"+"_s, u"Προσθήκη Είδους Ενέργειας"_s))
    , RemEnergB(listButton(OptionsPanel, u"RemEnergB"_s, u"-"_s, u"Αφαίρεση του επιλεγμένου Είδους"_s))
    , RemAllEnergB(listButton(OptionsPanel, u"RemAllEnergB"_s, u"x"_s, u"Εκκαθάριση της Λίστας"_s))
    , EkkrOn(Vell_PrExOption(OptionsPanel, u"EkkrOn"_s, u"Χρήση του Εκκρεμεί /Δεν Εκκρεμεί :"_s))
    , EkkrCB(new QComboBox(OptionsPanel))
    , ThreadOn(Vell_PrExOption(OptionsPanel, u"ThreadOn"_s, u"Ανάκτηση και Αντιδίκων Νήματος"_s))
    , partialOn(Vell_PrExOption(OptionsPanel, u"partialOn"_s, u"Εξαγωγή σε τμήματα ανά αριθμό Εγγραφών:"_s))
    , PartSizeEd(new QSpinBox(OptionsPanel))
    , UseorgValueforSortOn(Vell_PrExOption(OptionsPanel, u"UseorgValueforSortOn"_s,
                                  u"Ταξινόμηση κατά την πρωτότυπη τιμή και όχι την Κεφαλαιοποιημένη/Ομογενοποιημένη"_s))
    , YpQ(Vell_PrExNamed<TOxalKbmClientQuery>(this, u"YpQ"_s))
    , CustQ(Vell_PrExNamed<TOxalKbmClientQuery>(this, u"CustQ"_s))
    , AntiQ(Vell_PrExNamed<TOxalKbmClientQuery>(this, u"AntiQ"_s))
    , RestCustQ(Vell_PrExNamed<TOxalKbmClientQuery>(this, u"RestCustQ"_s))
    , RestAntiQ(Vell_PrExNamed<TOxalKbmClientQuery>(this, u"RestAntiQ"_s))
    , UsersQ(Vell_PrExNamed<TOxalKbmClientQuery>(this, u"UsersQ"_s))
    , EnergQ(Vell_PrExNamed<TOxalKbmClientQuery>(this, u"EnergQ"_s))
    , CustomQ1(Vell_PrExNamed<TOxalKbmClientQuery>(this, u"CustomQ1"_s))
    , HelpQ1(Vell_PrExNamed<TOxalKbmClientQuery>(this, u"HelpQ1"_s))
    , HelpQ2(Vell_PrExNamed<TOxalKbmClientQuery>(this, u"HelpQ2"_s))
    , PartCaseQ(Vell_PrExNamed<TOxalMemTable>(this, u"PartCaseQ"_s))
    , LabPrinterCB(Vell_PrExNamed<QComboBox>(PageLab, u"LabPrinterCB"_s))
    , StartEd(Vell_PrExNamed<QSpinBox>(PageLab, u"StartEd"_s))
    , BarCodeAlsoOn(Vell_PrExOption(PageLab, u"BarCodeAlsoOn"_s, u"Εμφάνιση && BarCode"_s))
    , CurrentDataOn(new QRadioButton(u"Επιλεγμένες Υποθέσεις"_s, PageLab))
    , GivenIdOn(new QRadioButton(u"Παρακάτω IDs:"_s, PageLab))
    , IDEd(Vell_PrExNamed<QPlainTextEdit>(PageLab, u"IDEd"_s))
    , Arc1On(Vell_PrExOption(PageLab, u"Arc1On"_s, u"Εκτ.Κωδ.Φακ.Α"_s))
    , Arc2On(Vell_PrExOption(PageLab, u"Arc2On"_s, u"Εκτ.Κωδ.Φακ.B"_s))
    , labelLab(Vell_PrExNamed<QLabel>(PageLab, u"labelLab"_s))
    , PrintEtikB(new QPushButton(u"Εκτύπωση"_s, PageLab))
    , LabelEditB(new QPushButton(u"Προσαρμογή"_s, PageLab))
    , LoadLabelSettB(new QPushButton(u"Ανάκτηση"_s, PageLab))
    , m_labelReport(std::make_unique<TOxalReport>())
{
    buildOptions();
    buildLabelsPage();
    Hasreport = true;
    HasWReport = true;
    HasXReport = true;
    HasLabels = true;
    PrExSection = CasesSection;
    // Inside a constructor this runs the version of this class, not one of a class derived from
    // it.
    Init_Form();
    // Has to come before readSettings, which checks the saved sort position against the number of
    // entries in this list.
    Init_SortList();
    PrRecSet_KindS = u"34"_s;
    CaseIntMemoOn->setVisible(true);
    EnDateED->SQLField = u"EN_DATE"_s;
    EnDateED->SetPopupMenu(Oxal_MainPeriodMenu());
    fixed_sy_flds = Vell_MakeBaseFieldsSQL(u"T_SYNALL"_s, QString());
    usr_cust_flds = Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"CUST-"_s, nullptr, {}, {});
    usr_anti_flds = Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"ANTI-"_s, nullptr, {}, {});
    readSettings();
    readEnergKinds();
    // The number in brackets is the report kind; LBClick compares it, as 205, to decide whether
    // moves are wanted.
    LB->addItems({u"[0201] - Υποθέσεις "_s, u"[0205] - Υποθέσεις και επιλεγμένες κινήσεις τους"_s});
    SetBasCaption(u"Εκτύπωση & Εξαγωγή Υποθέσεων"_s);
    Create_WordVars();
    Create_ExcelVars();
    LB->setCurrentRow(0);
    // Called directly so that RepIKind, WantDispEnerg and the visibility of the move sorting match
    // the first row from the start.
    LBClick();
    Init_Labels_Use();
    // The variables the Word templates of cases find from the start.
    for (const QString &number : {u"VarNum1"_s, u"VarNum2"_s, u"VarNum3"_s, u"VarNum4"_s})
        wrep->OxalVarByName(number).SetAsInteger(0);
    for (const QString &text : {u"En_GrStatus"_s, u"VarStr1"_s, u"VarStr2"_s, u"VarStr3"_s})
        wrep->OxalVarByName(text).SetAsString(QString());
    wrep->OxalVarByName(u"PageBreak"_s).SetAsString(u"\r\f"_s);
    // Both hooks are attached at the end, so nothing the setup above does to the report or to YpQ
    // runs these handlers on a half-built window.
    wrep->OnScanRecord = [this](TEkScanInfo &info) { wrepScanRecord(info); };
    YpQ->afterScroll = [this](TOxalDataSet &) { YpQAfterScroll(); };
    SetClientSize(640, 640);
}

TprYpothF::~TprYpothF()
{
    // Cleared here as well as in FormClose, so the shared holder is reset even when the window is
    // destroyed without being closed first.
    if (Vell_ApplInfo)
        Vell_ApplInfo->Holders_Info.GetCaseUsers_Holder = nullptr;
}

void TprYpothF::Init_Form()
{
    TVell_PrExF::Init_Form();
    // AllAntiQ is made on the first call and kept on later ones, so running Init_Form again does
    // not leave a second table behind.
    if (!AllAntiQ)
        AllAntiQ = Vell_PrExNamed<TOxalMemTable>(this, u"AllAntiQ"_s);
    // The queries listed here are handed to the data module in one go. A new server query of this
    // window has to be added to the list; memory tables such as AllAntiQ and PartCaseQ are left
    // out.
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({YpQ, RestCustQ, RestAntiQ, AntiQ, CustQ, EnergQ, UsersQ, CustomQ1, HelpQ1, HelpQ2});
}

void TprYpothF::buildOptions()
{
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setFixedWidth(6);
    Shape1->setStyleSheet(u"background: maroon"_s);
    Shape1->setToolTip(u"Κατά την επιλογή των εμφανιζόμενων υποθέσεων\nελήφθη επιπλέον υπόψη και το τμήμα που ανήκετε "
                       "τόσο εσείς\nόσο και κάθε υπόθεση.\nΕπίσης το αν έχετε πρόσβαση στις Κινήσεις Αμοιβών"_s);
    PG->setObjectName(u"PG"_s);
    // The general page stays first, since Apply_Set goes back to page 0 for each new set.
    PG->addTab(buildGeneralPage(), u"Γενικά"_s);
    PG->addTab(buildCriteriaPage(), u"Παράμετροι Εκτύπωσης"_s);
    PG->addTab(buildExportPage(), u"Εξαγωγή & Ταξινόμηση"_s);
    auto *layout = new QHBoxLayout(OptionsPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Shape1);
    layout->addWidget(PG, 1);
}

QWidget *TprYpothF::buildGeneralPage()
{
    auto *page = new QWidget(PG);
    auto *memos = new QGroupBox(u"Πεδία Μemo που θέλετε να ανακτηθούν από την Βάση"_s, page);
    memos->setToolTip(MemoHint);
    auto *memoGrid = new QGridLayout(memos);
    memoGrid->setVerticalSpacing(0);
    memoGrid->addWidget(CaseMemoOn, 0, 0);
    memoGrid->addWidget(CaseIntMemoOn, 0, 1);
    memoGrid->addWidget(CustMemoOn, 1, 0);
    memoGrid->addWidget(AntiMemoOn, 1, 1);
    CBEnergSort->setObjectName(u"CBEnergSort"_s);
    CBEnergSort->addItems({u"Ημερομηνία Αύξουσα "_s, u"Ημερομηνία Φθίνουσα"_s});
    EnergSortPanel->setObjectName(u"EnergSortPanel"_s);
    (new QHBoxLayout(EnergSortPanel))->addWidget(CBEnergSort);
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(memos, 1);
    row->addWidget(EnergSortPanel);
    // Connected before Init_SortList fills the list, so filling it already runs SortByBChange as
    // soon as the first entry becomes current.
    connect(CBSort, &QComboBox::currentIndexChanged, this, [this] { SortByBChange(); });
    return page;
}

QWidget *TprYpothF::buildExportPage()
{
    auto *page = new QWidget(PG);
    auto *parts = new QGroupBox(u"Τμηματική Εξαγωγή (αφορά μόνο MsWord)"_s, page);
    PartSizeEd->setObjectName(u"PartSizeEd"_s);
    // A spin box stops at 99 unless told otherwise and cuts larger values, so the range must be
    // set before readSettings puts in the saved size or its default of 2100.
    PartSizeEd->setRange(0, 1000000);
    auto *partRow = new QHBoxLayout(parts);
    partRow->addWidget(partialOn);
    partRow->addWidget(PartSizeEd);
    auto *userSort = new QGroupBox(u"Ταξινόμηση βάσει UserDefined Πεδίων"_s, page);
    (new QHBoxLayout(userSort))->addWidget(UseorgValueforSortOn);
    auto *column = new QHBoxLayout(page);
    column->setContentsMargins(4, 2, 4, 2);
    column->addWidget(parts);
    column->addWidget(userSort);
    return page;
}

QWidget *TprYpothF::buildCriteriaPage()
{
    auto *page = new QWidget(PG);
    EnDateED->setObjectName(u"EnDateED"_s);
    EnergKindList->setObjectName(u"EnergKindList"_s);
    // The list orders itself by description, so EnergKinds and the saved keys follow that order
    // and not the order in which the types were added.
    EnergKindList->setSortingEnabled(true);
    EkkrCB->setObjectName(u"EkkrCB"_s);
    EkkrCB->addItems(Vell_PrExCasesPendingChoices());
    auto *buttons = new QVBoxLayout;
    for (QToolButton *button : {AddEnergB, RemEnergB, RemAllEnergB})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);
    grid->addWidget(EnDateOn, 0, 0);
    grid->addWidget(EnDateED, 0, 1);
    grid->addWidget(EkkrOn, 1, 0);
    grid->addWidget(EkkrCB, 1, 1);
    grid->addWidget(ThreadOn, 2, 0, 1, 2);
    grid->addWidget(EnCategOn, 0, 2, 1, 2);
    grid->addWidget(EnergKindList, 1, 2, 2, 1);
    grid->addLayout(buttons, 1, 3, 2, 1);
    grid->setColumnStretch(2, 1);
    EnergKindList->setMaximumHeight(48);
    for (QToolButton *button : {AddEnergB, RemEnergB, RemAllEnergB})
        button->setFixedHeight(16);
    connect(AddEnergB, &QToolButton::clicked, this, [this] { Add_Energ(); });
    connect(RemEnergB, &QToolButton::clicked, this, [this] { RemSingle_Energ(); });
    connect(RemAllEnergB, &QToolButton::clicked, this, [this] { RemAll_Energ(); });
    return page;
}

// Each entry carries a code as its data, and SortByBChange works from that code rather than from
// the position. Fixed sorts use their own index, the customer category has one code of its own,
// and user fields count up from PrExCasesUserFieldSorts.
void TprYpothF::Init_SortList()
{
    CBSort->clear();
    for (int i = 0; i < Vell_PrExCasesFixedSorts().size(); ++i)
        CBSort->addItem(Vell_PrExCasesFixedSorts().at(i).Descr, i);
    bool used = false;
    bool visible = false;
    Vell_UsrFieldUsedVisible(CustCategField, used, visible);
    // The entry is offered when the user-defined field is in use, so the number of entries can
    // differ between installations.
    if (used)
        CBSort->addItem(Get_UserDefName(CustCategField) + u",Πελάτης(Ονομ/μο)"_s, PrExCasesCustCategSort);
    TOxalStrings fields;
    Vell_FillUsrFieldList(fields, UserFieldGroupCases, QString(), true, true);
    // Runs parallel to the user field entries: the third one has code PrExCasesUserFieldSorts+2
    // and its field number stands at index 2. Both must be filled in the same loop to stay in
    // step.
    m_userSortFields.clear();
    for (qsizetype i = 0; i < fields.Count(); ++i) {
        CBSort->addItem(fields.Strings(i), PrExCasesUserFieldSorts + int(i));
        m_userSortFields << int(fields.Objects(i));
    }
    CBSort->setMaxVisibleItems(std::min(CBSort->count(), 20));
}

// Turns the chosen entry into the "order by" text in Sort_Case_SQL. If no field number belongs to
// the code, the previous text stays.
void TprYpothF::SortByBChange()
{
    // Emptying the list leaves no current entry and also fires the signal; the last sort is then
    // kept.
    if (CBSort->currentIndex() < 0)
        return;
    const int code = CBSort->currentData().toInt();
    // Codes below this bound index the fixed sorts directly, so that list must not grow past
    // PrExCasesCustCategSort entries.
    if (code < PrExCasesCustCategSort)
        Sort_Case_SQL = Vell_PrExCasesFixedSorts().at(code).OrderBy;
    else if (code == PrExCasesCustCategSort)
        Sort_Case_SQL = QString::fromUtf16(PrExCasesCustCategOrder);
    else if (const int field = m_userSortFields.value(code - PrExCasesUserFieldSorts); field > 0)
        Sort_Case_SQL = u"order by "_s
                        + (UseorgValueforSortOn->isChecked() ? Vell_UsrFieldName(field, 0) : Vell_UsrFieldUName(field, 0));
}

void TprYpothF::LBClick()
{
    TVell_PrExF::LBClick();
    // RepIKind is read after the base handler has run for the newly chosen row; testing it earlier
    // could use the kind of the row before.
    WantDispEnerg = RepIKind == 205;
    EnergSortPanel->setVisible(WantDispEnerg);
}

void TprYpothF::Create_WordVars()
{
    TVell_PrExF::Create_WordVars();
    wrep->OxalVarByName(u"BasicEn"_s).SetAsBoolean(false);
}

// Points the window at a set, whether it was just created or was already open. Everything left
// from the previous caller has to be replaced here, because the same window serves one set after
// another.
void TprYpothF::Apply_Set(int setId, TOxalFormF *caller)
{
    RecSet_InitUse(true);
    Apply_Coming_SetID(setId);
    PrRecSet_KindS = u"34"_s;
    // Emptied first, since a caller of any other kind, or none, brings no reasons and those of the
    // last set would otherwise still filter this one.
    EnreasonH.clear();
    EnReasonDate1 = {};
    EnReasonDate2 = {};
    // Without a caller the kind is 0, which matches neither of the two below.
    const int callerKind = caller ? caller->internWindKind : 0;
    if (callerKind == CaseListKind)
        takeReasons<TVell_BaseAllYpF>(caller, EnreasonH, EnReasonDate1, EnReasonDate2);
    else if (callerKind == CaseSearchKind)
        takeReasons<TVell_GetYpothF>(caller, EnreasonH, EnReasonDate1, EnReasonDate2);
    PG->setCurrentIndex(0);
    // A window that is not yet shown is left alone; focus is moved just for one already on screen.
    if (isVisible())
        LB->setFocus();
}

// Restores the window from the local ini file, with a default for every value that is absent. The
// lists must already be filled, because the two sort choices are stored as positions.
void TprYpothF::readSettings()
{
    TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
    ini.ReadWinPosSize(CasesSection, u"wrect"_s, this);
    IniRead_Defaultprinter();
    prevOn->setChecked(ini.ReadBool(CasesSection, prevOn->objectName(), true));
    for (const auto &[box, ticked] : savedOptions())
        box->setChecked(ini.ReadBool(CasesSection, box->objectName(), ticked));
    PartSizeEd->setValue(ini.ReadInteger(CasesSection, PartSizeEd->objectName(), 2100));
    const int energSort = ini.ReadInteger(CasesSection, u"SORT_CASE_MOVES_BY"_s, 0);
    // A stored position outside the list falls back to the first entry. The same test guards the
    // case sort below: a saved 12 in a list of 9 entries becomes 0.
    CBEnergSort->setCurrentIndex(energSort >= 0 && energSort < CBEnergSort->count() ? energSort : 0);
    const int sort = ini.ReadInteger(CasesSection, u"SortKind"_s, 0);
    CBSort->setCurrentIndex(sort >= 0 && sort < CBSort->count() ? sort : 0);
    // Setting an index that is already current fires no signal, so the sort is worked out
    // explicitly. By now UseorgValueforSortOn is restored too, and it decides which column a user
    // field sorts by.
    SortByBChange();
    readLabelSettings(ini);
    Criterio_Dept = Vell_IsDeptRestricted_Cases();
    // The coloured strip, whose hint explains the department restriction, shows just when that
    // restriction applies to the cases.
    Shape1->setVisible(Criterio_Dept);
    IniRead_DefPage();
    EnDateOn->setChecked(ini.ReadBool(CasesEnergSection, u"USE_EN_DATE"_s, false));
    EnCategOn->setChecked(ini.ReadBool(CasesEnergSection, u"USE_EN_CATEG"_s, false));
    TOxalDateRangeValues range;
    ini.ReadDateFromTo(CasesEnergSection, u"EN_DATE"_s, range, 0, 0, oxalptBetween);
    EnDateED->SetValues(range);
}

// Pairs each box with the state it has when nothing is saved. Reading and writing both walk this
// list and use the object name as the key, so a box added here is saved and restored at once, but
// renaming one loses its saved state.
QList<std::pair<QAbstractButton *, bool>> TprYpothF::savedOptions() const
{
    return {{CaseMemoOn, true},     {CaseIntMemoOn, true}, {CustMemoOn, false},    {AntiMemoOn, false},
            {ThreadOn, false},      {partialOn, false},    {UseorgValueforSortOn, false}, {BarCodeAlsoOn, false},
            {CurrentDataOn, false}, {GivenIdOn, true},     {Arc1On, false},        {Arc2On, false}};
}

// Reads the keys by number and skips those that are 0 or absent, so gaps do no harm.
void TprYpothF::readEnergKinds()
{
    TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
    for (int i = 0; i < StoredEnergKinds; ++i)
        if (const int id = ini.ReadInteger(CasesEnergSection, EnTypeKey + QString::number(i), 0); id > 0)
            AddEnergKind(id);
}

// Counterpart of readSettings and readEnergKinds: keys and sections must stay the same in all
// three, or a choice is lost at the next opening.
void TprYpothF::writeSettings()
{
    TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
    ini.WriteWinPosSize(CasesSection, u"wrect"_s, this);
    ini.WriteInteger(CasesSection, u"SortKind"_s, CBSort->currentIndex());
    ini.WriteBool(CasesSection, prevOn->objectName(), prevOn->isChecked());
    for (const auto &[box, ticked] : savedOptions())
        ini.WriteBool(CasesSection, box->objectName(), box->isChecked());
    ini.WriteInteger(CasesSection, PartSizeEd->objectName(), PartSizeEd->value());
    ini.WriteInteger(CasesSection, u"SORT_CASE_MOVES_BY"_s, CBEnergSort->currentIndex());
    ini.WriteBool(CasesEnergSection, u"USE_EN_DATE"_s, EnDateOn->isChecked());
    ini.WriteBool(CasesEnergSection, u"USE_EN_CATEG"_s, EnCategOn->isChecked());
    writeLabelSettings(ini);
    ini.WriteDateFromTo(CasesEnergSection, u"EN_DATE"_s, EnDateED->Values());
    const QList<int> kinds = EnergKinds();
    // Writes every key, also those past the end of the list, where value() gives 0. With two
    // types, ENTYPE_2 and up are set to 0, which wipes types left from a longer list. Types beyond
    // StoredEnergKinds are not saved.
    for (int i = 0; i < StoredEnergKinds; ++i)
        ini.WriteInteger(CasesEnergSection, EnTypeKey + QString::number(i), kinds.value(i));
}

QList<int> TprYpothF::EnergKinds() const
{
    QList<int> ids;
    for (int row = 0; row < EnergKindList->count(); ++row)
        ids << EnergKindList->item(row)->data(Qt::UserRole).toInt();
    return ids;
}

// Refuses IDs of 0 or less, which covers both an empty ini key and a picker that returned nothing.
// The ID travels in the item's user data, where EnergKinds reads it back; the text is for display.
bool TprYpothF::AddEnergKind(int typeId)
{
    if (typeId <= 0)
        return false;
    auto *item = new QListWidgetItem(Get_ET_FullDescr(typeId));
    item->setData(Qt::UserRole, typeId);
    EnergKindList->addItem(item);
    return true;
}

// Checks the limit and then opens the picker. Nothing is added here: the chosen type arrives later
// through CallBack.
void TprYpothF::Add_Energ()
{
    if (EnergKindList->count() >= MaxEnergKinds) {
        OxalMessageDlgNoEsc(NoMoreTypesText, mkWarning, {u"Ά&κυρο"_s});
        return;
    }
    Vell_PickEnTypeForList(this, u"Επιλογή Είδους Ενέργειας"_s, 0);
}

void TprYpothF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_PrExF::CallBack(W, What, P);
    // Messages of other kinds end here, after the base class has had its turn.
    if (What != EnTypePickerKind || !Appl_Info)
        return;
    // The picker leaves the chosen ID in the first slot of the shared array, so it is read before
    // the picker is closed. An ID that AddEnergKind refuses changes nothing, and the picker closes
    // all the same.
    AddEnergKind(Appl_Info->Var_Arr[0].toInt());
    if (W)
        W->CloseWindow();
}

void TprYpothF::RemSingle_Energ()
{
    if (EnergKindList->currentItem() == nullptr)
        return;
    // Deleting a list item also takes it out of the list widget, so no separate removal is needed.
    delete EnergKindList->currentItem();
    Control_Edited(EnergKindList);
}

void TprYpothF::RemAll_Energ()
{
    // Answer 1 leaves the list untouched, so the order of the two buttons and this test must be
    // changed together.
    if (OxalMessageDlg(ClearTypesText, mkQuestion, {u"Ά&κυρο"_s, u"&Ναί"_s}, 1) == 1)
        return;
    EnergKindList->clear();
}

void TprYpothF::FormClose(TOxalCloseAction &Action)
{
    // Settings are saved before the base class handles the close, while the widgets still hold the
    // user's choices.
    writeSettings();
    IniWrite_Defaultprinter();
    IniWrite_DefPage();
    if (Vell_ApplInfo)
        Vell_ApplInfo->Holders_Info.GetCaseUsers_Holder = nullptr;
    TVell_PrExF::FormClose(Action);
}
