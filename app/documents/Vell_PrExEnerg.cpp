/*
 * Prints and exports a record set of actions as a report, a Word document or a workbook. Each
 * output starts in its own click method, which first runs the base class's step and then has
 * Get_Data close the old rows, build the statement from the window's options and fill the datasets
 * again. VQ holds the actions and leads the rest: its moves set the history in VQ2 to the same
 * case, and in a Word run LocateCase picks the persons and handlers of one case out of rows
 * fetched for the whole set. The hooks in Vell_ApplInfo are shared by the application and point
 * into this window, so they are cleared after a Word run and when the window goes.
 */
#include "Vell_PrExEnerg.h"

#include "Vell_PrExWidgets.h"

#include <Ek_RTF.h>
#include <Ek_ReportVariable.h>
#include <Ek_Scans.h>
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FormF.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Report.h>
#include <Oxal_RowsOfKey.h>
#include <Oxal_Script.h>
#include <Oxal_SheetReport.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_WindLib.h>
#include <Vell_AllEnerg.h>
#include <Vell_ApplInfo.h>
#include <Vell_BaseYpRec.h>
#include <Vell_DeptAccess.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_Fields.h>
#include <Vell_Lookups.h>
#include <Vell_ReportFunctions.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

const QString EnergSection = u"PREXP_ENERG"_s;
const QString GroupBand = u"GROUP_HEADER"_s;
const QString NotFoundDebtor = u"ΔΕΝ ΒΡΕΘΗΚΕ ο ΟΦΕΙΛΕΤΗΣ!!!"_s;
constexpr int TemplateEditRight = 100005;

// The rows of `source` whose key on its active index is `key`, as the only
// rows of `target`, whose fields stay: the Word engine holds them through the
// run.
void copyRange(TOxalDataSet &source, TOxalDataSet &target, const QVariantList &key)
{
    // The rows must be copied before the range is cancelled, and the range must be cancelled so
    // that the next search in the source sees all its rows again. A key without rows leaves the
    // target open and empty.
    source.setRange(key, key);
    target.emptyTable();
    target.appendRowsFrom(source);
    source.cancelRange();
    target.first();
}

} // namespace

void Vell_ShowPrExEnerg(int setId, bool threadInfo)
{
    TOxalFormF *open = nullptr;
    // A window in the middle of an output is only brought forward: pointing
    // it at another set would change the rows under the run.
    if (ShowOpenWindow(TPrExEnergF::WindowKind, 0, open)) {
        if (TOxalLongRun::Holds(open))
            return;
    } else {
        open = TOxalFormF::CreateMDI<TPrExEnergF>(TPrExEnergF::WindowKind, 0, true, false, threadInfo);
    }
    // A new window and one found open both get their set here, so the constructor itself fetches
    // nothing for a set.
    if (auto *window = qobject_cast<TPrExEnergF *>(open))
        window->Apply_Set(setId);
}

// The names given to the datasets are more than labels: sheetFieldValue finds a dataset by the
// name a workbook function passes, so renaming one breaks the workbooks that use it.
TPrExEnergF::TPrExEnergF(bool threadInfo, QWidget *parent)
    : TVell_PrExF(parent)
    , WeWant_ThreadInfo(threadInfo)
    , PagebrOn(Vell_PrExOption(OptionsPanel, u"PagebrOn"_s, u"με αλλαγή σελίδας "_s))
    , CasesAlsoOn(Vell_PrExOption(OptionsPanel, u"CasesAlsoOn"_s, u"Και τα Στοιχεία των Υποθέσεων"_s))
    , OnlyLastOn(Vell_PrExOption(OptionsPanel, u"OnlyLastOn"_s, u"Μόνο η τελευταία Ενέργεια κάθε Υπόθεσης"_s))
    , MoreOn(Vell_PrExOption(OptionsPanel, u"MoreOn"_s, u"Και το Ιστορικό "_s))
    , Shape1(new QLabel(OptionsPanel))
    , VQ(Vell_PrExNamed<TOxalKbmClientQuery>(this, u"VQ"_s))
    , VQ2(Vell_PrExNamed<TOxalKbmClientQuery>(this, u"VQ2"_s))
    , CasesQ(Vell_PrExNamed<TOxalKbmClientQuery>(this, u"CasesQ"_s))
    , PersonsQ(Vell_PrExNamed<TOxalKbmClientQuery>(this, u"PersonsQ"_s))
    , UsersQ(Vell_PrExNamed<TOxalKbmClientQuery>(this, u"UsersQ"_s))
    , HelpQ1(Vell_PrExNamed<TOxalKbmClientQuery>(this, u"HelpQ1"_s))
    , HelpQ2(Vell_PrExNamed<TOxalKbmClientQuery>(this, u"HelpQ2"_s))
    , AllPersonsMT(Vell_PrExNamed<TOxalDataSet>(this, u"AllPersonsMT"_s))
    , CustT(Vell_PrExNamed<TOxalDataSet>(this, u"CustT"_s))
    , AntiT(Vell_PrExNamed<TOxalDataSet>(this, u"AntiT"_s))
    , MT(Vell_PrExNamed<TOxalDataSet>(this, u"MT"_s))
    , MT2(Vell_PrExNamed<TOxalDataSet>(this, u"MT2"_s))
    , MTLoan(Vell_PrExNamed<TOxalDataSet>(this, u"MTLoan"_s))
    , MTBranch(Vell_PrExNamed<TOxalDataSet>(this, u"MTBranch"_s))
    , PrintFS(std::make_unique<TOxalScript>())
    , CustomParamsL(Vell_PrExNamed<QAction>(this, u"CustomParamsL"_s))
    , CustomParamsB(Vell_PrExNamed<QToolButton>(PageEx, u"CustomParamsB"_s))
{
    buildOptions();
    buildInvoiceParts();
    Hasreport = true;
    HasWReport = true;
    HasXReport = true;
    HasLabels = false;
    PrExSection = EnergSection;
    Init_Form();
    PrRecSet_KindS = u"1024,2048,4096,3072,6144,7168,5120"_s;
    RecSet_InitUse(true);
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({HelpQ1, HelpQ2, UsersQ, VQ2, VQ, CasesQ, PersonsQ});
    // The history follows the action the outputs are at: its case's other
    // progress actions.
    VQ2->setFilter([this](const TOxalDataSet &rows) {
        // Both numbers are read from VQ at the moment of the test. With VQ at action 12 of case 5,
        // the other rows of case 5 pass and action 12 itself does not. The filter only works once
        // fetchHistory has switched it on.
        return rows.fieldByName(u"EN_YPOTH"_s).asInteger() == VQ->fieldByName(u"EN_YPOTH"_s).asInteger()
               && rows.fieldByName(u"EN_ID"_s).asInteger() != VQ->fieldByName(u"EN_ID"_s).asInteger();
    });
    VQ->afterScroll = [this](TOxalDataSet &) { historyFollowsCurrentAction(); };
    // The entries stand in the order of the list of sorts, because currentSort uses the chosen
    // index directly in that list. They must be there before readSettings, which checks the stored
    // index against their count.
    for (const TVell_PrExEnergSort &sort : Vell_PrExEnergSorts())
        CBSort->addItem(sort.Descr);
    CBSort->setMaxVisibleItems(int(Vell_PrExEnergSorts().size()));
    readSettings();
    SetBasCaption(u"Εκτύπωση & Εξαγωγή Ενεργειών Εξέλιξης κ Λοιπών"_s);
    const QStringList roles = {u"REST"_s, u"ECONOM"_s, u"RELFILES"_s};
    for (int i = 0; i < 3; ++i) {
        const QString columns = Vell_MakeFieldsSQL(u"T_YPENERG"_s, roles.at(i), nullptr, {}, {});
        // The leading comma lets the columns be joined straight onto a select list: "A,B" becomes
        // ",A,B". Without columns the text stays empty, so that no stray comma gets into the
        // statement.
        UserColumns[std::size_t(i)] = columns.isEmpty() ? QString() : u","_s + columns;
    }
    LB->addItems({u"[0401] - Τυπική Εκτύπωση Ενεργειών (Εξέλιξης & Λοιπών)"_s, u"[0402] - Εκτύπ. Ενεργειών (με ποσά)"_s,
                  u"[0403] - Εκτύπ. Ενεργειών (με έγγραφα) "_s, u"[0409] - Εκτύπωση Ενεργειών"_s});
    TemplEditB->setVisible(Perm_Allowed(TemplateEditRight));
    Create_WordVars();
    Create_ExcelVars();
    LB->setCurrentRow(0);
    LBClick();
    IniRead_DefPage();
    registerSheetFunctions();
    registerInvoiceFunctions();
    // The counter and the status mark follow every scanned record, the
    // history's too; the creditor's values belong to the actions alone.
    wrep->OnScanRecord = [this](TEkScanInfo &info) {
        // Counting comes before the value is handed over, so the first record of a run is number 1
        // after WordBClick has set the counter to 0.
        ++cnt;
        wrep->OxalVarByName(u"cnt"_s).SetAsInteger(cnt);
        // The status is read from VQ even while a history record is scanned, so the mark is that
        // of the action the run stands at. A status other than plus or minus gives a blank.
        const QString status = VQ->fieldByName(u"EN_DISPSTATUS"_s).asString();
        wrep->OxalVarByName(u"En_GrStatus"_s)
            .SetAsString(status == u"+"_s ? u"ό"_s : status == u"-"_s ? u"L"_s : u" "_s);
        // For the creditors' templates, a call at a history record would find the case already in
        // AHelpList and set VarNum2 to VarNum4 back to 0 while its first action is still being
        // written.
        if (info.Level == 1)
            SpecialCustom_WRepScanRecord();
    };
    SetClientSize(600, 620);
}

TPrExEnergF::~TPrExEnergF()
{
    // The hook of a Word run holds this window and the persons table belongs to it, so neither may
    // stay behind in Vell_ApplInfo once the window is destroyed.
    clearCaseHooks();
}

void TPrExEnergF::buildOptions()
{
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setFixedWidth(6);
    Shape1->setStyleSheet(u"background: maroon"_s);
    Shape1->setToolTip(u"Κατά την επιλογή των εμφανιζόμενων υποθέσεων\nελήφθη επιπλέον υπόψη και το τμήμα που ανήκετε "
                       "τόσο εσείς\nόσο και κάθε υπόθεση.\nΕπίσης το αν έχετε πρόσβαση στις Κινήσεις Αμοιβών"_s);
    auto *boxes = new QVBoxLayout;
    for (QCheckBox *box : {OnlyLastOn, CasesAlsoOn, MoreOn, PagebrOn})
        boxes->addWidget(box);
    auto *layout = new QHBoxLayout(OptionsPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Shape1);
    layout->addLayout(boxes, 1);
    // The history and the case data are two different Word datasets.
    connect(MoreOn, &QCheckBox::toggled, this, [this](bool on) {
        // Unchecking the other box fires its own signal with "off", which is ignored there, so the
        // two handlers do not call each other in a circle.
        if (on)
            CasesAlsoOn->setChecked(false);
    });
    connect(CasesAlsoOn, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            MoreOn->setChecked(false);
    });
}

void TPrExEnergF::readSettings()
{
    TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
    ini.ReadWinPosSize(EnergSection, u"Pos"_s, this);
    IniRead_Defaultprinter();
    Shape1->setVisible(Vell_IsDeptRestricted_Cases());
    prevOn->setChecked(ini.ReadBool(EnergSection, prevOn->objectName(), true));
    // The boxes are already connected, so the order counts: if both were stored as checked,
    // setting CasesAlsoOn after MoreOn unchecks MoreOn.
    for (QCheckBox *box : {MoreOn, PagebrOn, CasesAlsoOn, OnlyLastOn, ShowZerosOn})
        box->setChecked(ini.ReadBool(EnergSection, box->objectName(), false));
    const int sort = ini.ReadInteger(EnergSection, u"SortKind"_s, 0);
    // A stored index that no longer fits, such as 12 in a list of 10 or the -1 of an empty choice,
    // falls back to the first sort.
    CBSort->setCurrentIndex(sort >= 0 && sort < CBSort->count() ? sort : 0);
}

void TPrExEnergF::writeSettings()
{
    TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
    ini.WriteWinPosSize(EnergSection, u"Pos"_s, this);
    ini.WriteInteger(EnergSection, u"SortKind"_s, CBSort->currentIndex());
    // The object names are the keys of the settings, and readSettings uses the same ones. A box
    // that gets another name loses its stored value and starts from the default.
    for (QCheckBox *box : {prevOn, MoreOn, PagebrOn, CasesAlsoOn, OnlyLastOn, ShowZerosOn})
        ini.WriteBool(EnergSection, box->objectName(), box->isChecked());
}

void TPrExEnergF::Apply_Set(int setId)
{
    RecSet_InitUse(true);
    Apply_Coming_SetID(setId);
    if (isVisible())
        LB->setFocus();
}

const TVell_PrExEnergSort &TPrExEnergF::currentSort() const
{
    const QList<TVell_PrExEnergSort> &sorts = Vell_PrExEnergSorts();
    // With nothing chosen the index is -1 and the first sort is taken. The list must have at least
    // one entry, as the result is a reference into it.
    return sorts.at(std::clamp(CBSort->currentIndex(), 0, int(sorts.size()) - 1));
}

bool TPrExEnergF::Get_Data()
{
    // Everything is closed first because the later steps open only what the options ask for.
    // LocateCase and the persons' look-up take a closed dataset as "not asked", so rows left from
    // an earlier fetch would mislead them.
    for (TOxalDataSet *data : {static_cast<TOxalDataSet *>(VQ), static_cast<TOxalDataSet *>(VQ2),
                               static_cast<TOxalDataSet *>(CasesQ), AllPersonsMT,
                               static_cast<TOxalDataSet *>(PersonsQ), static_cast<TOxalDataSet *>(UsersQ), MT})
        data->close();
    const bool invoice = InvoiceRowsWanted();
    if (invoice)
        loadInvoiceScript();
    Internal_Case_DataSet = CasesQ;
    // Only fetchCases sets the table again, so an output without case data does not leave the
    // persons of the previous one in place.
    Vell_ApplInfo->Holders_Info.Vell_RepPersonsTable = nullptr;
    WeWant_LastByCase = OnlyLastOn->isChecked();
    const int setId = SetArr[2].SetID;
    TVell_PrExEnergAsk ask;
    ask.SetID = setId;
    ask.ThreadInfo = WeWant_ThreadInfo;
    ask.UserColumns = UserColumns;
    const QStringList caseColumns = Vell_ShownCaseUserColumns();
    ask.CaseColumns = caseColumns.isEmpty() ? QString() : u","_s + caseColumns.join(u',');
    ask.InvoiceColumns = invoice;
    // When only the last action of each case is wanted, the chosen order is left out of the
    // statement and applied in memory after the other rows have been dropped.
    if (!WeWant_LastByCase)
        ask.OrderBy = currentSort().OrderBy;
    const TVell_SqlText sql = Vell_PrExEnergSQL(ask);
    // Kept before the statement is run, so LastSQL also gives the text of one that failed.
    m_lastSQL = sql.Text;
    try {
        // Lives until the end of the try block, so on an error it is gone before the failure is
        // shown.
        const TOxalSqlCursor hourglass;
        if (Appl_Info->SQLDInfo)
            Appl_Info->SQLDInfo->Add_SQL(sql.Text);
        Vell_OpenSqlText(*VQ, sql);
        if (invoice)
            buildInvoiceRows();
        if (CasesAlsoOn->isChecked())
            fetchCases(setId);
        // The history is needed with the case data too, since WordBClick hands over VQ2 for either
        // box.
        if (MoreOn->isChecked() || CasesAlsoOn->isChecked())
            fetchHistory(setId);
        if (WeWant_LastByCase) {
            Vell_KeepLastEnergPerCase(*VQ);
            VQ->sortOn(currentSort().MemoryFields);
        }
        VQ->first();
        // Set here directly, so that the history fits the first action without relying on first()
        // to fire afterScroll.
        historyFollowsCurrentAction();
    } catch (const std::exception &error) {
        Vell_ShowFetchFailure(error.what());
        return false;
    }
    return true;
}

void TPrExEnergF::fetchCases(int setId)
{
    Vell_OpenSqlText(*CasesQ, Vell_PrExEnergCasesSQL(setId));
    Vell_OpenSqlText(*PersonsQ, Vell_PrExEnergPersonsSQL(setId));
    Vell_OpenSqlText(*UsersQ, Vell_PrExEnergUsersSQL(setId));
    // Copied before the sort below, so this table keeps the order of the statement. As a separate
    // table it is also not narrowed by the ranges LocateCase sets on PersonsQ.
    AllPersonsMT->copyFrom(*PersonsQ);
    // The templates' person datasets have their fields before a case is
    // located.
    for (TOxalDataSet *persons : {CustT, AntiT}) {
        // Closed first, as an earlier fetch may have left them open with its fields. They then
        // stay open, because copyRange only empties and refills them.
        persons->close();
        persons->copyStructureFrom(*PersonsQ);
        persons->open();
    }
    // A case's persons and handlers are ranges of these (stable: each keeps
    // the statement's order), not a pass over the whole set per case.
    PersonsQ->sortOn(u"CRY_YP;CRY_KIND"_s);
    UsersQ->sortOn(u"CRY_YP"_s);
    Vell_ApplInfo->Holders_Info.Vell_RepPersonsTable = AllPersonsMT;
}

bool TPrExEnergF::PrintBClick()
{
    TVell_PrExF::PrintBClick();
    QList<TOxalDataSet *> dataSets;
    // The chain stops at the first failure: without a chosen report nothing is fetched, and
    // without data no report is run.
    return !FR4_Array.isEmpty() && Gather_ReportData(dataSets) && Run_Report(dataSets);
}

bool TPrExEnergF::Gather_ReportData(QList<TOxalDataSet *> &dataSets)
{
    if (!Get_Data())
        return false;
    dataSets = {VQ};
    return true;
}

TVell_ReportDataSets TPrExEnergF::Named_DataSets() const
{
    // The name is part of the contract with the templates, and Prepare_LoadedReport writes the
    // same name into the group condition. Both must change together.
    return {{u"FrEnerg"_s, VQ}};
}

void TPrExEnergF::Prepare_LoadedReport(TOxalReport &report)
{
    const QString field = Vell_PrExEnergGroupField(currentSort().Group);
    // A sort without a group field, or a template without the band, leaves the template as it was
    // loaded. For a group field EN_USER the condition becomes FrEnerg."EN_USER".
    if (!field.isEmpty() && report.FindBand(GroupBand))
        report.SetGroupCondition(GroupBand, u"FrEnerg.\""_s + field + u'"');
}

QVariant TPrExEnergF::FRepGetValue(const QString &name)
{
    const TVell_PrExEnergGroup group = currentSort().Group;
    QVariant value;
    // The value the rows are grouped by comes back empty, so it is not repeated on every line; the
    // group's heading gets it through GROUPDESCR.
    if (Vell_GetEnergDisplayValue(*VQ, 1, name, value))
        return name.compare(Vell_PrExEnergGroupDisplayValue(group), Qt::CaseInsensitive) == 0 ? QVariant(QString())
                                                                                                : value;
    if (name == u"REP_TITLE"_s)
        return TitleEd->text();
    if (name == u"REP_INFO"_s)
        return u"[ "_s + RepKind + u" -"_s + (FR4Rep ? FR4Rep->Name() : QString()) + u" ] "_s;
    if (name == u"GROUPDESCR"_s && group != TVell_PrExEnergGroup::None)
        return groupCaption();
    return {};
}

QString TPrExEnergF::groupCaption() const
{
    // Both helpers read the row VQ stands at, so the caption is right only while the report is at
    // a row of the group concerned.
    const auto text = [this](const QString &field) { return VQ->fieldByName(field).asString(); };
    const auto number = [this](const QString &field) { return VQ->fieldByName(field).asInteger(); };
    switch (currentSort().Group) {
    case TVell_PrExEnergGroup::Date:
        return Oxal_FormatDateTime(u"ddd, dd.mm.yyyy"_s, Oxal_FromQDateTime(VQ->fieldByName(u"EN_DATE"_s).asDateTime()));
    case TVell_PrExEnergGroup::User: return Get_UserName(number(u"EN_USER"_s));
    case TVell_PrExEnergGroup::Type: return Get_ET_FullDescr(number(u"EN_CATEG"_s));
    // Code and name are shown together, so customer 12 named "Alpha" becomes "[12] Alpha" and two
    // customers of the same name can be told apart.
    case TVell_PrExEnergGroup::Customer: return u"["_s + text(u"YP_CUST"_s) + u"] "_s + text(u"CUST_NAME"_s);
    case TVell_PrExEnergGroup::Opponent: return u"["_s + text(u"YP_ANTI"_s) + u"] "_s + text(u"ANTI_NAME"_s);
    case TVell_PrExEnergGroup::Court: return Get_MPL_Descr(number(u"EN_DIKAST"_s));
    case TVell_PrExEnergGroup::ExtLawyer: return text(u"EDIK_NAME"_s);
    case TVell_PrExEnergGroup::Bailiff: return text(u"DEP_NAME"_s);
    case TVell_PrExEnergGroup::FileCodeA: return text(u"YP_ARC1"_s);
    case TVell_PrExEnergGroup::FileCodeB: return text(u"YP_ARC2"_s);
    case TVell_PrExEnergGroup::None: break;
    }
    return {};
}

void TPrExEnergF::Init_Wordvars()
{
    TVell_PrExF::Init_Wordvars();
    // The amounts start from 0 because the creditors' method fills VarNum1 to VarNum4 only for its
    // own templates and returns at once for the others.
    for (const QString &amount : {u"Total_Debit"_s, u"Total_Credit"_s, u"Total_Rest"_s, u"VarNum1"_s, u"VarNum2"_s,
                                  u"VarNum3"_s, u"VarNum4"_s})
        wrep->OxalVarByName(amount).SetAsFloat(0);
    wrep->OxalVarByName(u"En_GrStatus"_s).SetAsString(QString());
    wrep->OxalVarByName(u"VarStr1"_s).SetAsString(QString());
    wrep->OxalVarByName(u"LastDate"_s).SetAsDateTime(QDateTime(QDate(1991, 1, 1), QTime()));
    // The variable holds the break itself, a carriage return and a form feed, so a template needs
    // no condition of its own. Without the option it is a single blank.
    wrep->OxalVarByName(u"PageBreak"_s).SetAsString(PagebrOn->isChecked() ? u"\r\f"_s : u" "_s);
}

bool TPrExEnergF::WordBClick()
{
    // The creditor's question comes before the fetch, so cancelling it costs no query and leaves
    // the rows as they were.
    if (!TVell_PrExF::WordBClick() || !SpecialCustom_WordBClick())
        return false;
    cnt = 0;
    if (!Get_Data())
        return false;
    QList<TOxalDataSet *> dataSets{VQ};
    if (MoreOn->isChecked())
        dataSets << VQ2;
    // The handlers in buildOptions keep this box and MoreOn from being checked together, so VQ2 is
    // put into the list only once.
    if (CasesAlsoOn->isChecked())
        dataSets << VQ2 << CasesQ << CustT << AntiT << UsersQ;
    Vell_ApplInfo->Holders_Info.LocateCase_ByID_Holder = [this](qint32 caseId) { return LocateCase(caseId); };
    // The result is kept rather than returned at once, so that the hooks are cleared after a
    // failed run as well.
    const bool made = Run_WordReport(dataSets);
    // Template functions outside a run find no case and no persons.
    clearCaseHooks();
    return made;
}

void TPrExEnergF::fetchHistory(int setId)
{
    // One statement brings the history for the whole set. Moving from action to action then only
    // changes which of these rows are visible, without another query.
    Vell_OpenSqlText(*VQ2, Vell_PrExEnergHistorySQL(setId));
    VQ2->setFiltered(true);
}

void TPrExEnergF::historyFollowsCurrentAction()
{
    // The key brings VQ2 to the rows of the current case; the filter set in the constructor then
    // drops the current action, which the case number alone cannot do.
    Oxal_ShowRowsOfKey(*VQ2, u"EN_YPOTH"_s, VQ->fieldByName(u"EN_YPOTH"_s).asInteger());
}

bool TPrExEnergF::LocateCase(int caseId)
{
    // On false nothing has been touched: CustT, AntiT and the range of UsersQ still show the case
    // located before, so the caller must look at the result.
    if (!CasesQ->isActive() || !CasesQ->locate(u"YP_ID"_s, caseId))
        return false;
    // The second part of the key is the kind of person, 2 for opponents and 1 for customers. For
    // case 57 the opponents are the rows with the key 57, 2.
    copyRange(*PersonsQ, *AntiT, {caseId, 2});
    copyRange(*PersonsQ, *CustT, {caseId, 1});
    // The handlers are not copied: UsersQ is itself in the list of the Word run and keeps this
    // range until the next case replaces it.
    UsersQ->setRange({caseId}, {caseId});
    return true;
}

bool TPrExEnergF::ExcelBClick()
{
    if (!TVell_PrExF::ExcelBClick() || !Get_Data())
        return false;
    // An output file that cannot be removed, for example because another program holds it open,
    // ends the export with a message before the workbook is made.
    if (QFile::exists(ExOutFile) && !QFile::remove(ExOutFile)) {
        OxalInfoMessage(u"Δεν είναι δυνατή η διαγραφή του αρχείου %1"_s.arg(ExOutFile));
        return false;
    }
    QList<TOxalDataSet *> dataSets{VQ};
    if (InvoiceRowsWanted())
        dataSets << MT << MT2 << MTLoan << MTBranch;
    // CasesQ is passed even when the case data was not asked for; Get_Data has then left it
    // closed.
    return Run_ExcelReport(dataSets, CasesQ);
}

bool TPrExEnergF::Call_Excel_Function(const QString &field, QVariant &value)
{
    if (TVell_PrExF::Call_Excel_Function(field, value))
        return true;
    const QString upper = field.toUpper();
    // The mark must have at least one character before it: "X##EN_COST_DEBIT" is found at 1 and
    // accepted, while the mark at the very start gives 0 and is refused, like a missing one with
    // -1. The value itself is not set here.
    return upper.indexOf(u"##EN_COST_DEBIT"_s) >= 1 || upper.indexOf(u"##EN_FEES_DEBIT"_s) >= 1;
}

// A dataset of the workbook's functions is named by its component name,
// its fields by theirs.
QVariant TPrExEnergF::sheetFieldValue(const QVariant &dataSet, const QVariant &field) const
{
    // A table of the workbook goes before a dataset of the window with the same name. An unknown
    // dataset, one without rows or an unknown field gives an empty value and no error.
    if (Ex->hasTable(dataSet.toString()))
        return Ex->currentValue(dataSet.toString(), field.toString());
    const auto *source = findChild<TOxalDataSet *>(dataSet.toString());
    const TOxalField *found = source && !source->isEmpty() ? source->findField(field.toString()) : nullptr;
    return found ? found->value() : QVariant();
}

// The workbook's functions over the window's datasets.
void TPrExEnergF::registerSheetFunctions()
{
    const auto valueOf = [this](const QVariant &dataSet, const QVariant &field) {
        return sheetFieldValue(dataSet, field);
    };
    // The helpers are captured by copy because the functions are called long after this method has
    // returned; a reference to a local would then be dead.
    const auto byGroup = [valueOf](bool (*inGroup)(const QString &)) {
        return [valueOf, inGroup](const QVariantList &p) -> QVariant {
            // The parameters are the dataset, the field wanted and the field with the group. A
            // wrong count or a row of another group gives an empty value, so a sum over the column
            // skips it.
            if (p.size() != 3 || !inGroup(valueOf(p[0], p[2]).toString()))
                return {};
            return valueOf(p[0], p[1]);
        };
    };
    Ex->setFunction(u"XGet_Exoda"_s, byGroup(&Is_Eco_Exoda));
    Ex->setFunction(u"XGet_Amoibes"_s, byGroup(&Is_Eco_Amoibes));
    const auto personField = [this, valueOf](const QVariant &dataSet, const QVariant &idField,
                                             const QString &field) -> QVariant {
        // PersonsQ is open only when the case data was asked for; without it each person's field
        // comes back empty.
        if (!PersonsQ->isActive())
            return {};
        return PersonsQ->lookup(u"SY_ID"_s, {valueOf(dataSet, idField).toInt()}, field);
    };
    Ex->setFunction(u"XGet_TaxID"_s, [personField](const QVariantList &p) -> QVariant {
        if (p.size() != 2)
            return {};
        // The ID is looked up first to tell a missing person from one whose SY_AFM is empty. The
        // first gives the message, the second an empty cell. With PersonsQ closed every person
        // counts as missing.
        if (personField(p[0], p[1], u"SY_ID"_s).isNull())
            return NotFoundDebtor;
        return personField(p[0], p[1], u"SY_AFM"_s);
    });
    Ex->setFunction(u"XGet_PersonFld"_s, [personField](const QVariantList &p) -> QVariant {
        return p.size() == 3 ? personField(p[0], p[1], p[2].toString()) : QVariant();
    });
}

void TPrExEnergF::clearCaseHooks()
{
    if (!Vell_ApplInfo)
        return;
    Vell_ApplInfo->Holders_Info.Vell_RepPersonsTable = nullptr;
    Vell_ApplInfo->Holders_Info.LocateCase_ByID_Holder = nullptr;
}

void TPrExEnergF::FormClose(TOxalCloseAction &Action)
{
    // The settings are written before the base class closes the window, while its position and its
    // boxes can still be read.
    writeSettings();
    IniWrite_Defaultprinter();
    IniWrite_DefPage();
    AllPersonsMT->close();
    clearCaseHooks();
    TVell_PrExF::FormClose(Action);
}
