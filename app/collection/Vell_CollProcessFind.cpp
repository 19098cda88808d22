/*
 * Works out how payments came in for batches of cases that share a start date, and writes the
 * result to a workbook. DoFindL turns the form's criteria into SQL conditions, fills DatesM with
 * one row per batch, adds the initial debts to those rows, then walks them and fills MainMT with
 * facts and DetMT with payment days. The rows of the three tables are tied by AnaID, the batch's
 * running number. The amounts in DatesM must be complete before the walk, because the percentages
 * are taken from them. ExpToXLSL reads the same three tables, so it exports whatever the last
 * computation left there.
 */
#include "Vell_CollActionLists.h"
#include "Vell_CollProcess.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_Edit.h>
#include <Oxal_Field.h>
#include <Oxal_FileLib.h>
#include <Oxal_FormatFloat.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_HTMLRadioButton.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_SearchPatterns.h>
#include <Oxal_ServerError.h>
#include <Oxal_SheetReport.h>
#include <Oxal_SqlDateCondition.h>
#include <Oxal_SqlQuote.h>
#include <Oxal_Types.h>
#include <VellGlobals.h>
#include <Vell_DbIniCache.h>
#include <Vell_Routes.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QTabWidget>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Joins the set's rows to the cases, so that the set's conditions on RSD_RECSET and RSD_ATTR can
// be used. It is added only when the cases are chosen by set; those columns are not in the query
// otherwise.
const QString progressSetJoin = u"left join T_RECSET_DET on RSD_REC=YP_ID"_s;
const QString progressNoSubject = u"(Ανεξάρτητα)"_s;
// The action type compared without its index, so that the engine reaches the
// actions through the batch's cases instead of walking every action of the type.
const QString progressActionType = u"EN_CATEG+0"_s;

// Dates go into the SQL text as Firebird literals, since the queries are built as plain text.
QString progressDate(TDateTime date)
{
    return Oxal_SQLDateLiteral(diFirebird, date);
}

// An empty list gives an empty string rather than a bare "where", so the result can be appended to
// any statement.
QString progressWhere(const QStringList &conditions)
{
    return conditions.isEmpty() ? QString() : u"where "_s + conditions.join(u" and "_s);
}

// Reduces a field's value to its calendar day. A value that does not convert directly to a date is
// tried as a date with time and loses its time part.
TDateTime progressDateOf(const QVariant &value)
{
    return Oxal_FromQDate(value.toDate().isValid() ? value.toDate() : value.toDateTime().date());
}

// The fact's value as the facts grid shows it.
QString progressFactText(const QVariant &value)
{
    // Whole numbers show no decimals and doubles show two, so the type the caller passes decides
    // the look: 1500 as an int has no decimals, 1500.0 has two. Text passes through unchanged.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return Oxal_FormatFloat(u"###,##0"_s, value.toDouble(), TOxalNumberSeparators());
    case QMetaType::Double:
        return Oxal_FormatFloat(u"###,##0.00"_s, value.toDouble(), TOxalNumberSeparators());
    case QMetaType::QDate:
        return value.toDate().toString(u"dd.MM.yyyy"_s);
    default:
        return value.toString();
    }
}

// A batch with a zero or negative amount gives 0 instead of a division by zero. For example, 50
// paid of 200 gives 25.
double progressPercent(double part, double whole)
{
    return whole > 0 ? part * 100 / whole : 0;
}

} // namespace

// The criteria as read once from the form, so that all the queries of one computation use the same
// ones. The two lists differ on purpose: the cases' list also holds the start date range and the
// subject, while the payments' list leaves these out because each payment query is tied to one
// batch's date and adds the subject itself.
struct TVellCollProcessF::TConditions
{
    bool bySet = false;
    bool grouping = false;
    QStringList cases;    // the cases' own conditions
    QStringList payments; // the payments' selection, department and category
    QString subjectPattern;
    // Days before the start date from which a payment still counts for the batch, and days after
    // it up to which payment days are listed.
    int daysBefore = 0;
    int daysAfter = 0;
};

// Fills the conditions from the form and returns false, after a message, when the typed customer
// IDs cannot be read. When no choice of customer, IDs or set is on, no selection condition is
// added and the cases of all customers take part.
bool TVellCollProcessF::buildConditions(TConditions &conditions)
{
    QStringList selection;
    if (CustOn->Checked()) {
        selection << u"(YP_CUST=%1)"_s.arg(CustB->IntValue);
    } else if (CustIDOn->Checked()) {
        try {
            selection << Vell_InListCondition(u"YP_CUST"_s, Vell_CommaIntList(CustIDED->text()));
        } catch (const EOxalConvertError &error) {
            OxalMessageDlgNoEsc(error.message(), mkStop, {Oxal_MsgCancelCaption()});
            return false;
        }
    } else if (CaseSetOn->Checked()) {
        conditions.bySet = true;
        selection << u"(RSD_RECSET=%1 and RSD_ATTR=1)"_s.arg(CaseSetB->IntValue);
    }
    // A criterion that is switched on but has no value is switched off on the form itself, so the
    // screen shows the criteria that were really applied.
    if (DeptOn->Checked() && DeptB->IntValue <= 0)
        DeptOn->SetChecked(false);
    if (BasicCategOn->Checked() && BasicCategB->IntValue <= 0)
        BasicCategOn->SetChecked(false);
    if (ThemaOn->Checked() && ThemaEd->text().trimmed().isEmpty())
        ThemaOn->SetChecked(false);
    QStringList places;
    if (DeptOn->Checked())
        places << u"(YP_PLACE=%1)"_s.arg(DeptB->IntValue);
    if (BasicCategOn->Checked())
        places << u"(YP_CATEG=%1)"_s.arg(BasicCategB->IntValue);
    conditions.cases = selection;
    // A case without a start date belongs to no assignment.
    conditions.cases << u"(YP_BEGDATE is not null)"_s;
    if (DateOn->Checked()) {
        // A date criterion that yields no range adds nothing, because empty brackets would break
        // the SQL.
        const QString range = Date1->SQLScript().trimmed();
        if (!range.isEmpty())
            conditions.cases << u"("_s + range + u")"_s;
    }
    if (ThemaOn->Checked()) {
        // Kept apart as well as added to the cases, since paymentSqls needs the same pattern to
        // leave out cases of the same date with other subjects.
        conditions.subjectPattern = u"(YP_UTHEMA like '%1')"_s.arg(Oxal_LikePatternUpper(ThemaEd->text().trimmed()));
        conditions.cases << conditions.subjectPattern;
    }
    conditions.cases << places;
    conditions.payments = selection + places;
    conditions.grouping = GroupByThemaOn->Checked();
    conditions.daysBefore = int(PrevDaysEd->AsInteger());
    conditions.daysAfter = int(ProcDaysEd->AsInteger());
    return true;
}

// One row per start date, or per start date and subject when grouping. readAssignments takes the
// first three columns by position, so their order must stay date, subject, count. Without grouping
// a constant text fills the subject's place to keep those positions. The debt sum comes last and
// only when a debt column is set, which is why it is looked up by name.
QString TVellCollProcessF::assignmentsSql(const TConditions &conditions, const TVell_CollActionLists &lists) const
{
    QStringList sql;
    sql << (conditions.grouping ? u"select YP_BEGDATE,YP_UThema, count(YP_ID) TEM"_s
                                : u"select YP_BEGDATE,'%1' YP_UTHEMA,count(YP_ID) TEM"_s.arg(progressNoSubject));
    if (!lists.DebtColumn.isEmpty())
        sql << u",sum("_s + lists.DebtColumn + u") OFEILH_SUM"_s;
    if (conditions.bySet) {
        sql << u"from T_RECSET_DET left join T_YPOTHES on RSD_REC=YP_ID where RSD_ATTR>0"_s;
        for (const QString &condition : conditions.cases)
            sql << u"and "_s + condition;
    } else {
        sql << u"from T_YPOTHES"_s << progressWhere(conditions.cases);
    }
    sql << (conditions.grouping ? u"group by YP_BEGDATE,YP_UTHEMA order by 1,2"_s : u"group by YP_BEGDATE order by 1"_s);
    return sql.join(u'\n');
}

// Sums debit minus credit of the initial debt actions with the same case conditions and grouping
// as the batches, so its rows can be matched to them. Actions of 500 debit and 100 credit add 400.
// The inner join means that a batch without such actions gives no row.
QString TVellCollProcessF::initialDebtsSql(const TConditions &conditions, const TVell_CollActionLists &lists) const
{
    QStringList sql;
    sql << (conditions.grouping ? u"select YP_BEGDATE,YP_UTHEMA,sum(EN_DEBIT-EN_CREDIT) from T_ECONOM join T_YPOTHES on "
                                  "YP_ID=EN_YPOTH"_s
                                : u"select YP_BEGDATE,'Ανεξάρτητα' YP_UTHEMA, sum(EN_DEBIT-EN_CREDIT) from T_ECONOM "
                                  "join T_YPOTHES on YP_ID=EN_YPOTH"_s);
    if (conditions.bySet)
        sql << progressSetJoin;
    sql << progressWhere(conditions.cases + QStringList{Vell_InListCondition(progressActionType, lists.InitialDebts)});
    sql << (conditions.grouping ? u"group by YP_BEGDATE,YP_UTHEMA order by 1"_s : u"group by YP_BEGDATE order by 1"_s);
    return sql.join(u'\n');
}

// Returns three statements whose order processAssignment relies on: the total from the first
// counted day on, the total before that day, and the sums per day. Payments are credit minus
// debit, the opposite sign of the debts. With a start date of 10 March and 5 days before, a
// payment of 5 March is in the first total and one of 4 March in the second.
QStringList TVellCollProcessF::paymentSqls(const TConditions &conditions, const TVell_CollActionLists &lists,
                                          TDateTime date, const QString &subject) const
{
    const QString from = u"from T_YPOTHES left join T_ECONOM on EN_YPOTH=YP_ID"_s +
                         (conditions.bySet ? u" "_s + progressSetJoin : QString());
    const QString first = progressDate(date - conditions.daysBefore);
    QStringList common = conditions.payments;
    common << u"(YP_BEGDATE=%1)"_s.arg(progressDate(date));
    common << Vell_InListCondition(progressActionType, lists.Payments);
    QStringList own;
    if (!conditions.subjectPattern.isEmpty())
        own << conditions.subjectPattern;
    if (conditions.grouping)
        own << u"(YP_UTHEMA='%1')"_s.arg(Oxal_SqlDoubleQuotes(subject));
    QStringList steps = common;
    steps << u"(EN_DATE >= %1)"_s.arg(first);
    // Zero days after means no upper limit. With 30, a start date of 10 March lists payments up to
    // 9 April. The limit applies only to the daily steps, so the batch's total can be larger than
    // the last running total.
    if (conditions.daysAfter != 0)
        steps << u"(EN_DATE <= %1)"_s.arg(progressDate(date + conditions.daysAfter));
    steps << own;
    return {u"select sum(EN_CREDIT-EN_DEBIT) PAID "_s + from + u' ' +
                progressWhere(common + QStringList{u"(EN_DATE >= %1)"_s.arg(first)} + own),
            u"select sum(EN_CREDIT)-sum(EN_DEBIT) PAID "_s + from + u' ' +
                progressWhere(common + QStringList{u"(EN_DATE < %1)"_s.arg(first)} + own),
            u"select en_Date, sum(EN_CREDIT)-sum(EN_DEBIT) PAY, count(EN_ID) TEM "_s + from + u' ' +
                progressWhere(steps) + u" group by en_date order by en_date"_s};
}

// Numbers the batches from 1 in the order of the query, by date and then by subject when grouping.
// That number becomes the AnaID under which the facts and steps are stored.
bool TVellCollProcessF::readAssignments(const TConditions &conditions, const TVell_CollActionLists &lists)
{
    StatusPanel1->setText(u"Εύρεση Διακριτών Αναθέσεων"_s);
    GQ->setSQL(assignmentsSql(conditions, lists));
    GQ->setParams({});
    GQ->OxalOpen();
    int number = 0;
    for (GQ->first(); !GQ->eof(); GQ->next()) {
        DatesM->append();
        DatesM->fieldByName(u"AnaID"_s).setValue(++number);
        DatesM->fieldByName(u"ADATE"_s).setValue(GQ->field(0)->value());
        DatesM->fieldByName(u"ADATE_THEMA"_s).setValue(GQ->field(1)->asString());
        DatesM->fieldByName(u"ADATE_CNT"_s).setValue(GQ->field(2)->asInteger());
        // The column is missing when no debt column is set; the amount then starts at 0 and only
        // the initial debts add to it.
        const TOxalField *debt = GQ->findField(u"OFEILH_SUM"_s);
        DatesM->fieldByName(u"ADATE_OFEILES"_s).setValue(debt ? debt->asFloat() : 0.0);
        DatesM->post();
    }
    return true;
}

// Adds the initial debts to the amounts already in DatesM, so it must run after readAssignments. A
// batch with 1000 from the debt column and 250 of initial debts ends with 1250. It moves the
// table's current row.
bool TVellCollProcessF::addInitialDebts(const TConditions &conditions, const TVell_CollActionLists &lists)
{
    if (lists.InitialDebts.isEmpty())
        return true;
    StatusPanel1->setText(u"Εύρεση Κινήσεων Αρχικών Οφειλών"_s);
    GQ->setSQL(initialDebtsSql(conditions, lists));
    GQ->setParams({});
    GQ->OxalOpen();
    for (GQ->first(); !GQ->eof(); GQ->next()) {
        const QVariant date = GQ->field(0)->value();
        // Without grouping there is one row per date, so the date alone finds it. With grouping
        // several rows can share a date and the subject must match too.
        const bool found = conditions.grouping
                               ? DatesM->locate(u"ADATE;ADATE_THEMA"_s, {date, GQ->field(1)->asString()})
                               : DatesM->locate(u"ADATE"_s, date);
        // Debts that match no listed batch are left out, as there is no row to carry them.
        if (!found)
            continue;
        DatesM->edit();
        TOxalField &amount = DatesM->fieldByName(u"ADATE_OFEILES"_s);
        amount.setValue(amount.asFloat() + GQ->field(2)->asFloat());
        DatesM->post();
    }
    return true;
}

// Stores one line of the facts. The text form is always filled, while the typed columns take only
// dates and doubles, so an integer or a text is found only in StringV. The ID goes on counting
// across batches and keeps the facts in the order they were added.
void TVellCollProcessF::addFact(int assignment, const QString &descr, const QVariant &value)
{
    MainMT->append();
    MainMT->fieldByName(u"AnaID"_s).setValue(assignment);
    MainMT->fieldByName(u"ID"_s).setValue(++m_factCounter);
    MainMT->fieldByName(u"Descr"_s).setValue(descr);
    if (value.typeId() == QMetaType::QDate)
        MainMT->fieldByName(u"DateV"_s).setValue(value);
    else if (value.typeId() == QMetaType::Double)
        MainMT->fieldByName(u"FloatV"_s).setValue(value);
    MainMT->fieldByName(u"StringV"_s).setValue(progressFactText(value));
    MainMT->post();
}

// Works on the current row of DatesM, fetches the batch's three payment queries in one call and
// writes its facts and daily steps. It reads the amount from that row, so the debts must have been
// added before.
bool TVellCollProcessF::processAssignment(const TConditions &conditions, const TVell_CollActionLists &lists)
{
    const int assignment = DatesM->fieldByName(u"AnaID"_s).asInteger();
    const TDateTime date = progressDateOf(DatesM->fieldByName(u"ADATE"_s).value());
    const QString subject = DatesM->fieldByName(u"ADATE_THEMA"_s).asString();
    const double amount = DatesM->fieldByName(u"ADATE_OFEILES"_s).asFloat();
    StatusPanel1->setText(u"Ανάθεση: "_s + Oxal_FormatDateTime(u"dd.mm.yyyy"_s, date));
    const QStringList sqls = paymentSqls(conditions, lists, date, subject);
    PaidQ->setSQL(sqls.at(0));
    EarlierQ->setSQL(sqls.at(1));
    StepsQ->setSQL(sqls.at(2));
    Oxal_ApplDataModule()->GetMulti({PaidQ, EarlierQ, StepsQ});
    // Passed as text so that the batch number is shown without a thousands separator.
    addFact(assignment, u"AA Ανάθεσης"_s, QString::number(assignment));
    addFact(assignment, u"Ημερ. Ανάθεσης"_s, Oxal_ToQDate(date));
    if (conditions.grouping)
        addFact(assignment, u"Θέμα"_s, subject);
    addFact(assignment, u"# Υποθέσεων"_s, DatesM->fieldByName(u"ADATE_CNT"_s).asInteger());
    addFact(assignment, u"Ποσό Ανάθεσης"_s, amount);
    addFact(assignment, u"Πληρωμές ΟΚ"_s, PaidQ->isEmpty() ? 0.0 : PaidQ->field(0)->asFloat());
    addFact(assignment, u"Προγενέστ.Πληρ."_s, EarlierQ->isEmpty() ? 0.0 : EarlierQ->field(0)->asFloat());
    // The running total follows the query's date order. For an amount of 200 with payments of 50
    // and then 30, the shares are 25 and 15 percent, the totals 50 and 80, and the running shares
    // 25 and 40 percent.
    double running = 0;
    for (StepsQ->first(); !StepsQ->eof(); StepsQ->next()) {
        const double paid = StepsQ->fieldByName(u"PAY"_s).asFloat();
        const TDateTime payDate = progressDateOf(StepsQ->field(0)->value());
        running += paid;
        DetMT->append();
        DetMT->fieldByName(u"AnaID"_s).setValue(assignment);
        DetMT->fieldByName(u"TEM"_s).setValue(StepsQ->fieldByName(u"TEM"_s).asInteger());
        DetMT->fieldByName(u"Paid"_s).setValue(paid);
        DetMT->fieldByName(u"AccPaid"_s).setValue(running);
        DetMT->fieldByName(u"payDate"_s).setValue(Oxal_ToQDate(payDate));
        DetMT->fieldByName(u"AnaDate"_s).setValue(Oxal_ToQDate(date));
        DetMT->fieldByName(u"ToBepaid"_s).setValue(amount);
        // Days from the start date to the payment, negative for a payment before it: 5 March
        // against 10 March gives -5. Rounding keeps a tiny floating-point difference from losing a
        // day.
        DetMT->fieldByName(u"DiffDate"_s).setValue(int(std::lround(payDate - date)));
        DetMT->fieldByName(u"PaidPC"_s).setValue(progressPercent(paid, amount));
        DetMT->fieldByName(u"AccPaidPC"_s).setValue(progressPercent(running, amount));
        DetMT->post();
    }
    return true;
}

// The typed dates are taken first because the date condition is built from them. The tables are
// emptied before the criteria are checked, so unusable criteria leave an empty result instead of
// the previous one.
bool TVellCollProcessF::DoFindL()
{
    TakeTypedDates();
    Pages->setCurrentWidget(ResultsPage);
    for (TOxalDataSet *table : {DatesM, MainMT, DetMT})
        table->emptyTable();
    m_factCounter = 0;
    TConditions conditions;
    if (!buildConditions(conditions))
        return false;
    TVell_CollActionLists lists;
    try {
        TOxalDataSet settings;
        if (TVellGlobF *globals = Vell_GlobalsForm())
            Vell_DbIni_OpenSections(*globals->DbIniT, settings);
        lists = Vell_ReadCollActionLists(settings, TVell_DebtFieldRule::WhenNamed);
    } catch (const EOxalConvertError &error) {
        OxalMessageDlgNoEsc(error.message(), mkStop, {Oxal_MsgCancelCaption()});
        return false;
    }
    TOxalLongRun run(this);
    bool ok = true;
    for (TOxalGridDBTableView *view : {DatesView, FactsView, StepsView})
        view->beginUpdate();
    // The details unfiltered while they fill: no filter runs on every row added
    // or on every move to the next assignment.
    MainMT->setFiltered(false);
    DetMT->setFiltered(false);
    m_computing = true;
    DatesM->disableControls();
    try {
        readAssignments(conditions, lists);
        addInitialDebts(conditions, lists);
        StatusPanel1->setText(u"Επεξεργασία Επιμέρους Αναθέσεων"_s);
        // The walk ends early when Step returns false; the batches done so far stay in the tables
        // and the result still counts as successful.
        for (DatesM->first(); !DatesM->eof() && run.Step(); DatesM->next())
            processAssignment(conditions, lists);
    } catch (const EOxalServerError &error) {
        // A refused query ends the computation, but the code goes on below so that the controls,
        // filters and grid updates switched off above are restored.
        OxalMessageDlg(error.message(), mtaError, {Oxal_MsgCancelCaption()}, 1);
        ok = false;
    }
    DatesM->enableControls();
    m_computing = false;
    MainMT->setFiltered(true);
    DetMT->setFiltered(true);
    for (TOxalGridDBTableView *view : {DatesView, FactsView, StepsView})
        view->endUpdate();
    // Filling leaves the table on another row, so it returns to the first batch and the details
    // are filtered again for it.
    DatesM->first();
    filterDetails();
    StatusPanel1->clear();
    return ok;
}

// The name carries the program's name and the time to the second, and goes through
// Oxal_UnusedFileName so that an earlier export is not overwritten.
QString TVellCollProcessF::ExportFileName() const
{
    const QString folder = Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Temp_Path : QString();
    return Oxal_UnusedFileName(folder + u"Made_by_"_s + QCoreApplication::applicationName() + u'_'
                               + Oxal_FormatDateTime(u"yy_mm_dd_hh_nn_ss"_s, Oxal_Now()) + u".xlsx"_s);
}

bool TVellCollProcessF::ExpToXLSL()
{
    const QString folder = Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->XLSTempl_Path : QString();
    QString templateFile = folder + TemplateName;
    // An office that keeps only the ".xlsx" of the template uses that one.
    if (!QFile::exists(templateFile) && QFile::exists(templateFile + u'x'))
        templateFile += u'x';
    TOxalSheetReport report;
    report.setValue(u"WhenStamp"_s, QDateTime::currentDateTime());
    report.setValue(u"OfficeName"_s, Appl_Info ? Appl_Info->CompanyName : QString());
    report.setValue(u"OfficeKind"_s, Appl_Info ? Appl_Info->CompanyKind : QString());
    report.setValue(u"RepName"_s, DescrEd->text());
    TOxalDataSet *templates = Vell_GlobalsForm() ? Vell_GlobalsForm()->ExTemplT : nullptr;
    // The field is read only when the template table exists, is open, has a row and has that
    // column; otherwise the form name stays empty.
    report.setValue(u"FormName"_s, templates && templates->isActive() && !templates->isEmpty() &&
                                           templates->findField(u"TE_BNAME"_s)
                                       ? templates->fieldByName(u"TE_BNAME"_s).asString()
                                       : QString());
    // The tables are handed over under their object names, so renaming one changes the name the
    // report knows it by.
    for (TOxalDataSet *table : {DatesM, MainMT, DetMT})
        report.setDataSet(table->objectName(), table);
    const QString output = ExportFileName();
    QString error;
    // The workbook takes every assignment's facts and steps, not only the
    // focused one's.
    MainMT->setFiltered(false);
    DetMT->setFiltered(false);
    bool written = false;
    {
        // The inner block ends the long run before an error is shown or the workbook is opened.
        const TOxalLongRun run(this);
        written = report.run(templateFile, output, error);
    }
    // The filters come back whether or not the workbook was written, so the grids again show only
    // the focused batch.
    MainMT->setFiltered(true);
    DetMT->setFiltered(true);
    filterDetails();
    if (!written) {
        OxalMessageDlg(error, mtaError, {Oxal_MsgCancelCaption()}, 1);
        return false;
    }
    Vell_Routes().Documents.Vell_OpenRelatedFileLocal.Run(u"Εξαγωγή σε XLS"_s, output, QString());
    return true;
}
