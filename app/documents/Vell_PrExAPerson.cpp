/*
 * Prepares and runs the Word reports about one person, a customer or an opponent: the person's
 * details, the cases alone, or the cases with their economic moves by case or by date. WordBClick
 * turns the report kind into two flags, Get_Data fetches what they ask for, and Run_WordReport
 * gets the matching data sets. The fetches build on each other: fetchCases stores a set of cases
 * whose id the links, totals and moves are then asked with. While the report walks Yp, each new
 * row sets m_case, which the link and move tables are filtered by. Open_Person must run before the
 * window is used, as it sets the person kind and the ini sections.
 */
#include "Vell_PrExAPerson.h"

#include "Vell_PrExAPersonSQL.h"
#include "Vell_PrExEnergSQL.h"

#include <Ek_RTF.h>
#include <Ek_ReportVariable.h>
#include <Ek_Scans.h>
#include <Ek_DataSet.h>
#include <Oxal_Field.h>
#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageHook.h>
#include <Oxal_RowsOfKey.h>
#include <Oxal_ServerError.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_StatusProgress.h>
#include <Oxal_TextListBox.h>
#include <Oxal_TextListBoxWBtn.h>
#include <Oxal_WindLib.h>
#include <Vell_DeptAccess.h>
#include <Vell_Fields.h>
#include <Vell_GetCasesClass.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_GetEnergClass.h>
#include <Vell_Lookups.h>
#include <Vell_PickerButtons.h>
#include <Vell_Routes.h>
#include <Vell_TreeCodes.h>

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

// These three are compared with CRY_KIND when fetchLinks splits the links; the first two are also
// the values of PersonKind.
constexpr int CustomerKind = 1;
constexpr int OpponentKind = 2;
constexpr int HandlerKind = 512;
constexpr int MoveDateCriterion = 1;
constexpr int CaseSetCriterion = 7;
// Printed in place of the fee and overall totals when the user lacks the right to see fees.
const QString NoFeeRight = u"@@@"_s;

struct TPersonKindInfo
{
    QString Section;
    QString EnTypesSection;
    QString CaptionWord;
    int HelpContext;
    QStringList Kinds;
};

// Needs four codes, in the order details, moves by case, moves by date, cases only. Their numbers
// must agree with the RepIKind values tested below: "0312" and "0342" here are 312 and 342 there.
QStringList kindEntries(const QStringList &codes)
{
    return {u"[%1] - Εκτύπωση Στοιχείων"_s.arg(codes[0]),
            u"[%1] - Οικον.Κινήσεις Επιλεγμένων Υποθέσεων & Ειδών  κατά Υπόθεση /Ημερ/νία"_s.arg(codes[1]),
            u"[%1] - Οικον.Κινήσεις Επιλεγμένων Υποθέσεων & Ειδών  κατά Ημερομηνία"_s.arg(codes[2]),
            u"[%1] - Εκτύπωση Υποθέσεων (μόνο)"_s.arg(codes[3])};
}

// Answers null for a person who is neither customer nor opponent, and the callers must test for
// it. The two records are static, so the pointer stays valid for the whole run of the program.
const TPersonKindInfo *kindInfo(int personKind)
{
    static const TPersonKindInfo customer{u"PREX_A_CUST"_s, u"EX_ONECUST_ENTYPES"_s, u"Πελάτου"_s, 316,
                                          kindEntries({u"0311"_s, u"0312"_s, u"0313"_s, u"0324"_s})};
    static const TPersonKindInfo opponent{u"PREX_A_ANTI"_s, u"EX_ONEANTI_ENTYPES"_s, u"Αντιδίκου"_s, 317,
                                          kindEntries({u"0341"_s, u"0342"_s, u"0343"_s, u"0354"_s})};
    if (personKind == CustomerKind)
        return &customer;
    if (personKind == OpponentKind)
        return &opponent;
    return nullptr;
}

// The object name is more than a label: the scan handler in wireRowEvents recognises the data set
// being walked by it.
TOxalKbmClientQuery *personQuery(QObject *parent, const QString &name)
{
    auto *query = new TOxalKbmClientQuery(parent);
    query->setObjectName(name);
    return query;
}

TOxalDataSet *personTable(QObject *parent, const QString &name)
{
    auto *table = new TOxalDataSet(parent);
    table->setObjectName(name);
    return table;
}

QCheckBox *criterionBox(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

TOxalDateFromTo *dateRange(QWidget *parent, const QString &name, const QString &field)
{
    auto *range = new TOxalDateFromTo(parent);
    range->setObjectName(name);
    range->SQLField = field;
    range->SetPopupMenu(Oxal_MainPeriodMenu());
    return range;
}

// The index of the name, made again when it exists.
void setIndex(TOxalDataSet &table, const QString &name, const QString &fields)
{
    // A second report from the same window comes here again with the same index name, so an
    // existing one is dropped before it is added.
    if (table.indexNames().contains(name))
        table.removeIndex(name);
    table.addIndex(name, fields);
    table.setIndexName(name);
}

const QString LinkCase = u"CRY_YP"_s;
const QString MoveCase = u"EN_YPOTH"_s;

// The rows of `source` that pass `filter`, copied with its structure into
// `target`; `source` is left unfiltered.
void copyPassing(TOxalDataSet &source, TOxalDataSet &target, TOxalDataSet::Filter filter)
{
    source.setFilter(std::move(filter));
    source.setFiltered(true);
    target.copyFrom(source);
    source.setFiltered(false);
}

int intOf(const TOxalDataSet &table, const QString &field)
{
    return table.fieldByName(field).asInteger();
}

double numberOf(const TOxalDataSet &table, const QString &field)
{
    return table.fieldByName(field).asFloat();
}

} // namespace

void Vell_ShowPrExAPerson(int personId)
{
    TOxalFormF *open = nullptr;
    // The person id is part of the window's identity, so each person has a window of their own and
    // asking again for the same person does not make a second one.
    if (ShowOpenWindow(TVellPrExAPersonF::WindowKind, personId, open))
        return;
    auto *window = TOxalFormF::CreateMDI<TVellPrExAPersonF>(TVellPrExAPersonF::WindowKind, personId, true, false);
    if (!window)
        return;
    window->Open_Person(personId);
    window->show();
    window->BringToFront();
}

// Members are initialised in the order of their declaration, so CriteriaPage must stay declared
// above the boxes, ranges and lists that take it as parent.
TVellPrExAPersonF::TVellPrExAPersonF(QWidget *parent)
    : TVell_PrExF(parent)
    , CriteriaPage(new QGroupBox(u"Κριτήρια Εκτύπωσης"_s, OptionsPanel))
    , OnlyBasicOn(criterionBox(CriteriaPage, u"OnlyBasicOn"_s, u"Μόνο σε Όσες είναι ο <b>βασικός</b> Πελάτης"_s))
    , CaseStatOn(criterionBox(CriteriaPage, u"CaseStatOn"_s, u"Χρήση Κατ/σης Υπόθ."_s))
    , CaseStatusCB(new TOxalCheckedComboBox(CriteriaPage))
    , CaseDateOn(criterionBox(CriteriaPage, u"CaseDateOn"_s, u"Χρήση Ημερ.Έναρξης"_s))
    , CaseBegDate(dateRange(CriteriaPage, u"CaseBegDate"_s, u"YP_BEGDATE"_s))
    , EnergDateOn(criterionBox(CriteriaPage, u"EnergDateOn"_s, u"Χρήση Ημερ.Ενέργειας:"_s))
    , EnergDate(dateRange(CriteriaPage, u"EnergDate"_s, u"EN_DATE"_s))
    , EnTypesOn(criterionBox(CriteriaPage, u"EnTypesOn"_s,
                             u"Να τυπωθούν μόνο τα εξής Είδη Οικονομικών Κινήσεων"_s))
    , EnergKindList(new TOxalTextListBoxWBtn(CriteriaPage))
    , Shape1(new QFrame(OptionsPanel))
    , MPersonQ(personQuery(this, u"MPersonQ"_s))
    , Yp(personQuery(this, u"Yp"_s))
    , SynallQ(personQuery(this, u"SynallQ"_s))
    , AllCrossQ(personQuery(this, u"AllCrossQ"_s))
    , Eco(personQuery(this, u"Eco"_s))
    , EcoTotalsQ(personQuery(this, u"EcoTotalsQ"_s))
    , Users(personTable(this, u"Users"_s))
    , Cust(personTable(this, u"Cust"_s))
    , Anti(personTable(this, u"Anti"_s))
    , EcoEx(personTable(this, u"EcoEx"_s))
    , EcoAm(personTable(this, u"EcoAm"_s))
{
    CriteriaPage->setObjectName(u"CriteriaPage"_s);
    CaseStatusCB->setObjectName(u"CaseStatusCB"_s);
    EnergKindList->setObjectName(u"EnergKindList"_s);
    // With sorting on, an item's index follows its caption and not the order of adding. Caption
    // and id must therefore be read at the same index, as fetchMoves does.
    EnergKindList->ListBox()->setSortingEnabled(true);
    EnergKindList->OnListBoxButtonClicked = [this](QObject *, int, int button) {
        EnergKindListListBoxButtonClicked(button);
    };
    EnergKindList->SetBtnAllAutoClick();
    Shape1->setObjectName(u"Shape1"_s);
    // The narrow coloured bar tells the user that the cases are restricted by department;
    // Init_Form shows it just in that case.
    Shape1->setFixedWidth(6);
    Shape1->setStyleSheet(u"background: maroon"_s);
    buildCriteriaPage();
    wireRowEvents();
}

TVellPrExAPersonF::~TVellPrExAPersonF() = default;

void TVellPrExAPersonF::buildCriteriaPage()
{
    auto *grid = new QGridLayout(CriteriaPage);
    grid->addWidget(OnlyBasicOn, 0, 0, 1, 2);
    grid->addWidget(CaseStatOn, 1, 0);
    grid->addWidget(CaseStatusCB, 1, 1);
    grid->addWidget(CaseDateOn, 2, 0);
    grid->addWidget(CaseBegDate, 2, 1);
    grid->addWidget(EnergDateOn, 3, 0);
    grid->addWidget(EnergDate, 3, 1);
    // The type list beside the other criteria keeps the window low enough
    // for a small screen.
    grid->addWidget(EnTypesOn, 0, 2);
    // Spans rows 1 to 3, beside the status and the two date criteria.
    grid->addWidget(EnergKindList, 1, 2, 3, 1);
    grid->setColumnStretch(2, 1);
    EnergKindList->setMinimumHeight(80);
    auto *layout = new QHBoxLayout(OptionsPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Shape1);
    layout->addWidget(CriteriaPage, 1);
}

// Answers 0 when Yp is closed or has no rows, so callers need no test of their own.
int TVellPrExAPersonF::currentCase() const
{
    return Yp->isActive() && !Yp->isEmpty() ? intOf(*Yp, u"YP_ID"_s) : 0;
}

// The filter reads m_case at each test and does not keep a copy, so one filter serves every case.
// The price is an order to keep: m_case must be set before the rows are shown again.
TOxalDataSet::Filter TVellPrExAPersonF::ofCurrentCase(const QString &field) const
{
    // Walked within the case's range of the rows: the case is read once per move of Yp.
    return [this, field](const TOxalDataSet &rows) { return intOf(rows, field) == m_case; };
}

// The kinds that list moves by date, 313 for a customer and 343 for an opponent. In these the
// moves are not bound to the current case.
bool TVellPrExAPersonF::byDate() const { return RepIKind == 313 || RepIKind == 343; }

void TVellPrExAPersonF::wireRowEvents()
{
    // The links keep this filter for good, since fetchLinks just switches it off and on. Eco,
    // EcoEx and EcoAm get theirs in splitMoves, because splitting puts other filters on Eco.
    for (TOxalDataSet *links : {Users, Cust, Anti})
        links->setFilter(ofCurrentCase(LinkCase));
    Yp->afterScroll = [this](TOxalDataSet &) {
        // Must come first: the tables shown again below are filtered by m_case and would otherwise
        // still show the rows of the case just left.
        m_case = currentCase();
        Cnt2 = 0;
        // Moves of Yp during fetching are counted here as well, which is why WordBClick sets the
        // counter back to 0 before the report starts.
        ++YpCnt;
        Upd_StatusProgress(YpCnt, Yp->recordCount());
        for (TOxalDataSet *links : {Users, Cust, Anti})
            Oxal_ShowRowsOfKey(*links, LinkCase, m_case);
        for (TOxalDataSet *moves : {static_cast<TOxalDataSet *>(Eco), EcoEx, EcoAm})
            Oxal_ShowRowsOfKey(*moves, MoveCase, m_case);
    };
    Eco->afterScroll = [this](TOxalDataSet &) {
        // In the other kinds the moves are walked inside each case, and the progress already
        // follows the cases through Yp.
        if (!byDate())
            return;
        ++EcoCnt;
        Upd_StatusProgress(EcoCnt, Eco->recordCount());
    };
    // The engine's walk, not the datasets' moves: a scan that starts on the
    // row already current moves nothing.
    wrep->OnScanRecord = [this](TEkScanInfo &info) {
        if (!info.DataSet)
            return;
        const QString scanned = info.DataSet->name();
        if (scanned == Yp->objectName()) {
            // Counts the cases as the report walks them and publishes the number to the template
            // as the variable cnt.
            ++cnt;
            wrep->OxalVarByName(u"cnt"_s).SetAsInteger(cnt);
        } else if ((scanned == Cust->objectName() || scanned == Anti->objectName())) {
            // The SY_ variables are shared by customers and opponents, so they are filled anew for
            // each link row walked, from the person that row names.
            TOxalDataSet &links = scanned == Cust->objectName() ? *Cust : *Anti;
            if (!links.isEmpty())
                Set_Sy_Vars(intOf(links, u"CRY_PERSON"_s));
        }
    };
}

void TVellPrExAPersonF::Open_Person(int personId)
{
    PersonID = personId;
    PersonName = Get_SY_Descr(personId);
    // The kind is taken from the shared Var_Arr straight after Get_SY_Descr. Keep the two lines
    // together, as that array serves other exchanges too; CallBack reads a picked type from its
    // slot 0.
    PersonKind = Appl_Info->Var_Arr[2].toInt();
    // Must come before the ini is read: it sets PrExSection and EnTypesSection, under which the
    // settings are stored, and fills the status list that Restore_Settings_ByKind ticks.
    Init_Form();
    TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
    ini.ReadWinPosSize(PrExSection, u"wrect"_s, this);
    IniRead_Defaultprinter();
    prevOn->setChecked(ini.ReadBool(PrExSection, u"prevOn"_s, true));
    ShowZerosOn->setChecked(ini.ReadBool(PrExSection, u"ShowZerosOn"_s, false));
    TitleEd->setText(ini.ReadString(PrExSection, u"Title"_s, QString()));
    Restore_Settings_ByKind(ini);
    Create_WordVars();
    Create_ExcelVars();
    LBClick();
    IniRead_DefPage();
    PGType->setCurrentWidget(PageDoc);
    OnlyBasicOn->setFocus();
}

void TVellPrExAPersonF::Init_Form()
{
    // The queries are handed to the data module before any of them is opened.
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({Yp, MPersonQ, EcoTotalsQ, AllCrossQ, SynallQ, Eco});
    // Only level 10 of the fees right shows the fee totals; with another level Get_EcoTotals
    // prints NoFeeRight in their place.
    See_Amoibes = Perm_QueryLevel(FeesRight) == 10;
    Criterio_Dept = Vell_IsDeptRestricted_Cases();
    TVell_TextIdList statuses;
    Vell_FillCaseStatusList(statuses);
    for (const auto &[caption, id] : std::as_const(statuses))
        CaseStatusCB->AddItem(caption, id);
    // Of these outputs only the Word report is offered. The flags are set before the base's
    // Init_Form runs below.
    Hasreport = false;
    HasXReport = false;
    HasWReport = true;
    HasLabels = false;
    Init_Form_ByKind();
    // Holds a pointer to m_types and not a copy, so the types that fetchMoves puts there before
    // each report reach it without another call.
    GetEnergInfo = std::make_unique<TGet_ZephEnerg_Info>(&m_types);
    PlusSQL.clear();
    Shape1->setVisible(Criterio_Dept);
    TVell_PrExF::Init_Form();
    RecSet_InitUse(false);
    SortPanel->setVisible(false);
}

void TVellPrExAPersonF::Init_Form_ByKind()
{
    LB->clear();
    const TPersonKindInfo *info = kindInfo(PersonKind);
    // An unknown kind leaves the report list empty and the ini sections unset; FormClose and
    // Get_Data make the same test and then store nothing and fetch no cases.
    if (!info) {
        // The %s of asprintf expects UTF-8, hence qUtf8Printable around the names.
        SetBasCaption(QString::asprintf("Εξαγωγή : [%d] %s", PersonID, qUtf8Printable(PersonName)));
        return;
    }
    PrExSection = info->Section;
    EnTypesSection = info->EnTypesSection;
    HelpContext = info->HelpContext;
    if (PersonKind == OpponentKind)
        OnlyBasicOn->setText(u"Μόνο σε Όσες είναι ο <b>βασικός</b> Αντίδικος"_s);
    LB->addItems(info->Kinds);
    SetBasCaption(QString::asprintf("Εξαγωγή %s: [%d] %s", qUtf8Printable(info->CaptionWord), PersonID,
                                    qUtf8Printable(PersonName)));
}

void TVellPrExAPersonF::Restore_Settings_ByKind(TOxalIniFile &ini)
{
    const TDateTime today = Oxal_FromQDate(QDate::currentDate());
    // The object names serve as ini keys, here and in Store_Settings_ByKind, so renaming a range
    // or a box loses its stored setting. A range that was not stored yet starts as today to today.
    for (TOxalDateFromTo *range : {CaseBegDate, EnergDate}) {
        TOxalDateRangeValues values;
        ini.ReadDateFromTo(PrExSection, range->objectName(), values, today, today, oxalptBetween);
        range->SetValues(values);
    }
    for (QCheckBox *box : {OnlyBasicOn, CaseStatOn, EnergDateOn, EnTypesOn})
        box->setChecked(ini.ReadBool(PrExSection, box->objectName(), false));
    // The start date is asked anew each time.
    CaseDateOn->setChecked(false);
    CaseStatusCB->SetChecked_ByIDStr(ini.ReadString(PrExSection, u"CaseStatuses"_s, QString()));
    TOxalIntegerArray types;
    ini.ReadIntArray(EnTypesSection, types);
    EnergKindList->ListBox()->clear();
    // Only ids above 0 are taken. The ini keeps ids alone, so each caption is looked up again and
    // follows a later change of the type's description.
    for (int type : std::as_const(types))
        if (type > 0)
            EnergKindList->ListBox()->AddItem(Get_ET_FullDescr(type), type);
}

void TVellPrExAPersonF::Store_Settings_ByKind(TOxalIniFile &ini)
{
    for (TOxalDateFromTo *range : {CaseBegDate, EnergDate})
        ini.WriteDateFromTo(PrExSection, range->objectName(), range->Values());
    for (QCheckBox *box : {OnlyBasicOn, CaseStatOn, EnergDateOn, EnTypesOn})
        ini.WriteBool(PrExSection, box->objectName(), box->isChecked());
    // The ticked statuses are kept as one text of ids: with 2 and 5 ticked it is "2,5", which
    // Restore_Settings_ByKind hands back to SetChecked_ByIDStr.
    QStringList ticked;
    for (int i = 0; i < CaseStatusCB->ItemCount(); ++i)
        if (CaseStatusCB->IsChecked(i))
            ticked << QString::number(CaseStatusCB->ItemID(i));
    ini.WriteString(PrExSection, u"CaseStatuses"_s, ticked.join(u','));
    ini.WriteIntArray(EnTypesSection, TypeIDs());
}

void TVellPrExAPersonF::FormClose(TOxalCloseAction &Action)
{
    // Without a known kind there is no section to write under, so nothing is stored.
    if (kindInfo(PersonKind)) {
        TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
        ini.WriteWinPosSize(PrExSection, u"wrect"_s, this);
        ini.WriteBool(PrExSection, u"prevOn"_s, prevOn->isChecked());
        ini.WriteBool(PrExSection, u"ShowZerosOn"_s, ShowZerosOn->isChecked());
        ini.WriteString(PrExSection, u"Title"_s, TitleEd->text());
        Store_Settings_ByKind(ini);
        IniWrite_Defaultprinter();
        IniWrite_DefPage();
    }
    // Released here, before the base closes the window, as it still points to m_types.
    GetEnergInfo.reset();
    PlusSQL.clear();
    TVell_PrExF::FormClose(Action);
}

void TVellPrExAPersonF::Create_WordVars()
{
    TVell_PrExF::Create_WordVars();
    // The totals begin as a blank and get their figures in Get_EcoTotals, which runs just for the
    // kinds with moves.
    for (const QString &name : {u"Ex_Credit"_s, u"Ex_Debit"_s, u"Am_Credit"_s, u"Am_Debit"_s, u"Rest_Credit"_s,
                                u"Rest_Debit"_s, u"Tot_Credit"_s, u"Tot_Debit"_s, u"Total"_s, u"Rest"_s, u"Amoibes"_s,
                                u"Exoda"_s})
        wrep->OxalVarByName(name).SetAsString(u" "_s);
    for (const QString &name :
         {u"CASE_CRITERIA"_s, u"SY_ID"_s, u"SY_NAME"_s, u"SY_ISFP"_s, u"SY_ADDR1"_s, u"SY_ADDR2"_s, u"SY_CITY1"_s,
          u"SY_CITY2"_s, u"SY_ZIP1"_s, u"SY_ZIP2"_s, u"SY_TEL1"_s, u"SY_TEL2"_s, u"SY_MOBILE"_s, u"SY_FAX"_s,
          u"SY_EMAIL"_s, u"SY_CONTACT"_s, u"SY_TAYT"_s, u"SY_DOY"_s, u"SY_AFM"_s, u"SY_COUNTRY"_s, u"SY_EPAGLEKT"_s,
          u"SY_EPAGID"_s})
        wrep->OxalVarByName(name).SetAsString(QString());
}

QString TVellPrExAPersonF::VarText(const QString &name) const
{
    return wrep->OxalVarByName(name).AsString();
}

// Hands the report the data sets that Get_Data has filled for the same flags, so a change in one
// needs the same change in the other. AskforEco is tested first because it implies the cases too.
QList<TOxalDataSet *> TVellPrExAPersonF::WordDataSets() const
{
    if (AskforEco)
        return {MPersonQ, Yp, Users, Cust, Anti, Eco, EcoEx, EcoAm};
    if (AskforYpothes)
        return {MPersonQ, Yp, Users, Cust, Anti};
    return {MPersonQ};
}

bool TVellPrExAPersonF::WordBClick()
{
    if (!TVell_PrExF::WordBClick())
        return false;
    wrep->OxalVarByName(u"Time_Period"_s).SetAsString(EnergDateOn->isChecked() ? EnergDate->Description() : QString());
    cnt = 0;
    is_wordrep = true;
    // Kinds 312, 313, 342 and 343 need moves and therefore cases; 324 and 354 need cases alone;
    // with the remaining kinds, such as 311 and 341, both flags stay false and just the person is
    // fetched.
    const bool moves = RepIKind == 312 || RepIKind == 313 || RepIKind == 342 || RepIKind == 343;
    AskforEco = moves;
    AskforYpothes = moves || RepIKind == 324 || RepIKind == 354;
    // A failure in any of the fetches ends here: the progress text is cleared, the user is told
    // and no report is made from half the data.
    try {
        if (!Get_Data())
            return false;
    } catch (const std::exception &error) {
        setProgressText(QString());
        Vell_ShowFetchFailure(error.what());
        return false;
    }
    // Fetching has moved Yp and Eco and so raised these counters; without the reset the progress
    // would start part of the way along.
    YpCnt = 0;
    EcoCnt = 0;
    cnt = 0;
    Upd_StatusProgress(0, 1);
    setProgressText(Oxal_Texts.common.prepareRtf);
    const bool made = Run_WordReport(WordDataSets());
    Upd_StatusProgress(0, 1);
    setProgressText(QString());
    return made;
}

void TVellPrExAPersonF::setProgressText(const QString &text)
{
    // The text goes to the second panel, so a status bar with fewer than two is left alone.
    if (SB->Panels().Count() > 1)
        SB->Panels().Items(1)->SetText(text);
}

// Answers whether a report can be made. Details alone need no cases, so found stays true for them;
// when cases are wanted, an empty set or an unknown person kind gives false, and neither links nor
// moves are fetched.
bool TVellPrExAPersonF::Get_Data()
{
    const TOxalSqlCursor cursor;
    setProgressText(u"Ανάκτηση Ατομικών Στοιχείων"_s);
    Vell_OpenSqlText(*MPersonQ, Vell_PrExAPersonPersonSQL(PersonID));
    bool found = true;
    if ((AskforYpothes || AskforEco) && kindInfo(PersonKind)) {
        fetchCases();
        found = CasesSet_Recs > 0;
        if (!found)
            OxalInfoMessage(u"Δεν βρέθηκε καμμία υπόθεση!"_s);
        else
            fetchLinks();
        if (found && AskforEco)
            fetchMoves();
    } else if (AskforYpothes || AskforEco) {
        found = false;
    }
    setProgressText(QString());
    // Comes after fetchCases, which may untick the status criterion; the text then names what was
    // really applied.
    setCaseCriteriaText();
    cnt = 0;
    return found;
}

void TVellPrExAPersonF::fetchCases()
{
    setProgressText(u"Εύρεση Υποθέσεων"_s);
    // The builder is a shared object, so what an earlier search left in it is cleared before the
    // criteria of this one are added.
    TGet_ZephCases_Class &builder = Vell_ZephCases();
    builder.ZeroAll();
    builder.CAEN_Info = TGet_ZephCases_ByEnerg();
    builder.CACOLL_Info = TGet_ZephCases_ByColl();
    // The builder's person kinds: 0 only where the person is the main one, 2 any.
    builder.Add_Crit(PersonKind == CustomerKind ? u"CUST__CRY_PERSON"_s : u"ANTI__CRY_PERSON"_s, PersonID,
                     OnlyBasicOn->isChecked() ? 0 : 2, QVariant());
    const QString statuses = CaseStatusCB->GetChecked_IDStr();
    // A ticked box with no status chosen is unticked, so that the search is not made with an empty
    // list of statuses.
    if (statuses.isEmpty())
        CaseStatOn->setChecked(false);
    if (CaseStatOn->isChecked())
        builder.Add_Crit(u"YP_STATUS"_s, statuses, 0, QVariant());
    if (CaseDateOn->isChecked())
        builder.Add_Crit(u"YP_BEGDATE"_s, CaseBegDate->DateFrom(), 0, CaseBegDate->DateTo());
    builder.Make_Query();
    // Set to 0 first: without a data module no set is made, and Get_Data then reads 0 records and
    // reports that no case was found.
    CasesSet_ID = 0;
    CasesSet_Recs = 0;
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->RecSet_make(CaseSetKind, 0, u"-"_s, builder.QueryText(), CasesSet_ID, CasesSet_Recs);
}

void TVellPrExAPersonF::fetchLinks()
{
    Get_Cases(*Yp, CasesSet_ID);
    setProgressText(u" Εύρεση/Ανάκτηση Εμπλεκομένων"_s);
    // The persons of all the cases are fetched once and indexed by SY_ID, so that Set_Sy_Vars can
    // look each one up during the report without asking the server again.
    Vell_OpenSqlText(*SynallQ, Vell_PrExAPersonPersonsSQL(CasesSet_ID));
    setIndex(*SynallQ, u"SYNALLIDX"_s, u"SY_ID"_s);
    Vell_OpenSqlText(*AllCrossQ, Vell_PrExAPersonLinksSQL(CasesSet_ID));
    // The links of all kinds come in one query and are split here in memory: a row with CRY_KIND
    // 512 goes to Users, 1 to Cust and 2 to Anti.
    const QList<std::tuple<TOxalDataSet *, int, QString>> splits = {
        {Users, HandlerKind, u" Διαχωρισμός Χειριστών"_s},
        {Cust, CustomerKind, u" Διαχωρισμός Πελατών"_s},
        {Anti, OpponentKind, u" Διαχωρισμός Αντιδίκων"_s},
    };
    for (const auto &[links, kind, text] : splits) {
        setProgressText(text);
        // A plain copy for the lambda, since capturing a structured binding itself is not allowed
        // before C++20.
        const int wanted = kind;
        // The filter by current case stays off while the table is filled with the links of all
        // cases, and is switched on again below.
        links->setFiltered(false);
        copyPassing(*AllCrossQ, *links,
                    [wanted](const TOxalDataSet &row) { return intOf(row, u"CRY_KIND"_s) == wanted; });
    }
    AllCrossQ->close();
    // Read again here because filling the links does not move Yp, so its scroll handler does not
    // run for them.
    m_case = currentCase();
    for (TOxalDataSet *links : {Users, Cust, Anti}) {
        links->setFiltered(true);
        Oxal_ShowRowsOfKey(*links, LinkCase, m_case);
    }
}

void TVellPrExAPersonF::fetchMoves()
{
    // The totals are asked with the case set alone; the date and type criteria set further down
    // are not passed to them.
    Get_EcoTotals(*EcoTotalsQ, CasesSet_ID);
    setProgressText(u" Εύρεση κινήσεων"_s);
    // As with the statuses, an empty list unticks its box, so the moves are not limited to no type
    // at all.
    if (EnergKindList->ListBox()->count() == 0)
        EnTypesOn->setChecked(false);
    m_types.Clear();
    for (int i = 0; i < EnergKindList->ListBox()->count(); ++i)
        m_types.AddObject(EnergKindList->ListBox()->item(i)->text(), EnergKindList->ListBox()->ItemObject(i));
    GetEnergInfo->FUseCriteria[0].Crit_Act = EnTypesOn->isChecked();
    EXCriteria.clear();
    if (EnergDateOn->isChecked())
        EXCriteria.append({MoveDateCriterion, QString(), EnergDate->DateFrom(), EnergDate->DateTo(), {}, {}, {}, true});
    // Added in every run, whatever the user has ticked, so that the moves stay within the cases
    // just found. The date criterion above joins it only when its box is ticked.
    EXCriteria.append({CaseSetCriterion, QString(), CasesSet_ID, {}, {}, {}, {}, true});
    // Keeps the search to types whose code begins with the first level of the economic group's
    // code, also when the user has chosen no types.
    PlusSQL = {u"and (%1 starting with '%2')"_s.arg(u"ET_KODID"_s,
                                                    Get_FirstTreeCodePart_ByLevel(Vell_EconomicGroupCode, 1))};
    GetEnergInfo->Additional_CaseWhere = PlusSQL;
    GetEnergInfo->Apply_External_Criteria(EXCriteria);
    EnergSet_ID = GetEnergInfo->Get_ResultSet(EnergSet_Recs);
    // A negative answer from the search is turned into set 0 before it goes into the query.
    Get_Moves(*Eco, std::max(EnergSet_ID, 0));
    splitMoves();
}

void TVellPrExAPersonF::splitMoves()
{
    // Reads ecofltstr at each row and not when the lambda is made, so one test serves both groups
    // as long as ecofltstr is set before each copy.
    const auto underGroup = [this](const TOxalDataSet &row) {
        return row.fieldByName(u"ET_TREECODE"_s).asString().startsWith(ecofltstr);
    };
    Upd_StatusProgress(0, 1);
    setProgressText(u" Διαχωρισμός Εξόδων"_s);
    // The first five characters name the group, so types lower in the tree pass as well. Rows of
    // neither group are copied to neither table and stay in Eco, which keeps all the moves.
    ecofltstr = Vell_ExpensesGroupCode.left(5);
    copyPassing(*Eco, *EcoEx, underGroup);
    Upd_StatusProgress(0, 1);
    setProgressText(u" Διαχωρισμός "_s);
    ecofltstr = Vell_FeesGroupCode.left(5);
    copyPassing(*Eco, *EcoAm, underGroup);
    setProgressText(u" Διαχωρισμός Αμοιβών"_s);
    // The expenses and fees follow the current case as the moves do.
    const bool perCase = !byDate();
    m_case = currentCase();
    for (TOxalDataSet *moves : {static_cast<TOxalDataSet *>(Eco), EcoEx, EcoAm}) {
        // Set anew on all three, because copyPassing has left Eco with the filter of the last
        // group.
        moves->setFilter(ofCurrentCase(MoveCase));
        // By date the moves go in the statement's order, not a case's range.
        if (!perCase)
            moves->setIndexName(QString());
        // For 312 and 342 the filter is on and each case shows its own moves; for 313 and 343 it
        // is off and the statement runs over the moves of all cases.
        moves->setFiltered(perCase);
        Oxal_ShowRowsOfKey(*moves, MoveCase, m_case);
    }
    Upd_StatusProgress(0, 1);
}

void TVellPrExAPersonF::Get_Cases(TOxalKbmClientQuery &query, int setId)
{
    const QString userColumns = Vell_MakeFieldsSQL(u"T_YPOTHES"_s, QString(), nullptr, {}, {});
    // The comma goes in front only when there are user columns, so that the column list does not
    // end in a stray one.
    Vell_OpenSqlText(query, Vell_PrExAPersonCasesSQL(setId, userColumns.isEmpty() ? QString() : u","_s + userColumns));
}

void TVellPrExAPersonF::Get_Moves(TOxalKbmClientQuery &query, int setId)
{
    setProgressText(u" Ανάκτηση Κινήσεων"_s);
    TVell_PrExEnergAsk ask;
    ask.SetID = setId;
    ask.ThreadInfo = true;
    const QString caseColumns = Vell_MakeFieldsSQL(u"T_YPOTHES"_s, QString(), nullptr, {}, {});
    // The two dates are added in any case, so this text always begins with a comma: without user
    // columns it is ",yp_begDate,yp_enddate".
    ask.CaseColumns = (caseColumns.isEmpty() ? QString() : u","_s + caseColumns) + u",yp_begDate,yp_enddate"_s;
    // The numbers are positions in the select list. Adding or moving columns in Vell_PrExEnergSQL
    // changes the sorting unless they are adjusted here as well.
    if (RepIKind == 312 || RepIKind == 342)
        ask.OrderBy = u"order by 16,1"_s;
    else if (byDate())
        ask.OrderBy = u"order by 1"_s;
    Vell_OpenSqlText(query, Vell_PrExEnergSQL(ask));
}

void TVellPrExAPersonF::setTotalVariable(const QString &name, double value)
{
    wrep->OxalVarByName(name).SetAsFloat(value);
}

void TVellPrExAPersonF::Get_EcoTotals(TOxalKbmClientQuery &query, int setId)
{
    setProgressText(u" Ανάκτηση Συνόλων"_s);
    const QString sql = Vell_PrExAPersonTotalsSQL(setId);
    if (Appl_Info && Appl_Info->SQLDInfo)
        Appl_Info->SQLDInfo->Add_SQL(sql);
    Vell_OpenSqlText(query, {sql, {}});
    const auto value = [&query](const QString &field) { return numberOf(query, field); };
    setTotalVariable(u"Ex_Credit"_s, value(u"ExodaCredit"_s));
    setTotalVariable(u"Ex_Debit"_s, value(u"ExodaDebit"_s));
    // The net figures are credit less debit: a credit of 100 and a debit of 30 give 70, and the
    // other way round gives -70.
    setTotalVariable(u"Exoda"_s, value(u"ExodaCredit"_s) - value(u"ExodaDebit"_s));
    setTotalVariable(u"Rest_Credit"_s, value(u"RestCredit"_s));
    setTotalVariable(u"Rest_Debit"_s, value(u"RestDebit"_s));
    setTotalVariable(u"Rest"_s, value(u"RestCredit"_s) - value(u"RestDebit"_s));
    // The overall totals are held back together with the fees, while expenses and the rest are
    // shown to everyone.
    if (See_Amoibes) {
        setTotalVariable(u"Am_Credit"_s, value(u"AmoibesCredit"_s));
        setTotalVariable(u"Am_Debit"_s, value(u"AmoibesDebit"_s));
        setTotalVariable(u"Tot_Credit"_s, value(u"TotalCredit"_s));
        setTotalVariable(u"Tot_Debit"_s, value(u"TotalDebit"_s));
        setTotalVariable(u"Amoibes"_s, value(u"AmoibesCredit"_s) - value(u"AmoibesDebit"_s));
        setTotalVariable(u"Total"_s, value(u"TotalCredit"_s) - value(u"TotalDebit"_s));
    } else {
        for (const QString &name : {u"Am_Credit"_s, u"Am_Debit"_s, u"Tot_Credit"_s, u"Tot_Debit"_s, u"Amoibes"_s,
                                    u"Total"_s})
            wrep->OxalVarByName(name).SetAsString(NoFeeRight);
    }
    // The figures now stand in the report's variables, so the query is no longer needed.
    query.close();
}

void TVellPrExAPersonF::setCaseCriteriaText()
{
    QString text = CaseStatOn->isChecked() ? CaseStatusCB->GetText() : QString();
    if (CaseDateOn->isChecked())
        text += u"  Με Έναρξη: "_s + CaseBegDate->Description();
    // With neither statuses nor a start date applied the report says that all cases were taken.
    wrep->OxalVarByName(u"CASE_CRITERIA"_s).SetAsString(text.isEmpty() ? u"Όλες"_s : text);
}

void TVellPrExAPersonF::Set_Sy_Vars(int personId)
{
    if (!SynallQ->isActive())
        return;
    // Each name below is both a field of SynallQ and a variable of the report. A person who is not
    // found gives 0 and empty texts, so the details of the person before do not stay in the
    // report.
    const bool found = SynallQ->locate(u"SY_ID"_s, personId);
    for (const QString &name : {u"SY_ID"_s, u"SY_EpagID"_s, u"SY_DOY"_s, u"SY_COUNTRY"_s})
        wrep->OxalVarByName(name).SetAsInteger(found ? intOf(*SynallQ, name) : 0);
    for (const QString &name : {u"SY_NAME"_s, u"SY_ADDR1"_s, u"SY_ADDR2"_s, u"SY_CITY1"_s, u"SY_CITY2"_s, u"SY_ZIP1"_s,
                                u"SY_ZIP2"_s, u"SY_TEL1"_s, u"SY_TEL2"_s, u"SY_MOBILE"_s, u"SY_FAX"_s, u"SY_EMAIL"_s,
                                u"SY_CONTACT"_s, u"SY_AFM"_s, u"SY_EPAGLEKT"_s})
        wrep->OxalVarByName(name).SetAsString(found ? SynallQ->fieldByName(name).asString() : QString());
}

TOxalIntegerArray TVellPrExAPersonF::TypeIDs() const
{
    TOxalIntegerArray ids;
    const TOxalTextListBox *box = EnergKindList->ListBox();
    for (int i = 0; i < box->count(); ++i)
        ids << box->ItemObject(i);
    return ids;
}

void TVellPrExAPersonF::EnergKindListListBoxButtonClicked(int button)
{
    switch (button) {
    case 1: {
        // The limit is tested before the picker opens, so the user does not choose a type that
        // could not be added.
        if (EnergKindList->ListBox()->count() >= MaxTypes) {
            OxalMessageDlg(u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s, mtaWarning, {u"Ά&κυρο"_s}, 1);
            return;
        }
        TGetEnTypeParams params;
        // The window passes itself along, and the chosen type comes back later through CallBack.
        // LastEncateg hands the picker the type chosen last.
        Vell_Set_GetEnTypeParams(params, {Vell_EconomicGroupCode}, 0, this, u"Επιλογή Είδους Ενέργειας"_s,
                                 LastEncateg);
        Vell_Routes().Cases.Vell_ShowEnTypePicker.Run(params.AMess, params);
        return;
    }
    case 2: EnergKindList->RemSelected(QString()); return;
    case 3: EnergKindList->RemAll(u"Είσθε σίγουροι για την εκκαθάριση της Λίστας;"_s); return;
    default: return;
    }
}

void TVellPrExAPersonF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_PrExF::CallBack(W, What, P);
    if (What != TGetEnTypeF::WindowKind)
        return;
    // An id of 0 or less means that nothing was chosen; the list is left as it is and the picker
    // is closed all the same.
    if (const int id = Appl_Info->Var_Arr[0].toInt(); id > 0) {
        LastEncateg = id;
        EnergKindList->ListBox()->AddItem(Get_ET_FullDescr(id), id);
    }
    if (W)
        W->close();
}
