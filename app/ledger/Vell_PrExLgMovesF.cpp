/*
 * Runs the print window of the ledger: the options chosen on two parameter pages become SQL for
 * three queries, whose rows go to the report. PrintBClick drives the path: the base's check, then
 * Get_Data, then the report over ReportDataSets. RepIKind decides between the two reports
 * throughout, by way of isJournal. In the journal, CurrentDocument ties the two detail queries to
 * the master, and the filters read it whenever a row is tested. Prepare must run once after
 * construction, since the constructor neither fills the lists nor reads the saved settings.
 */
#include "Vell_PrExLgMovesF.h"

#include "Vell_GetLgTypeF.h"
#include "Vell_LGCriteriaControls.h"
#include "Vell_LGMoveRows.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_RowsOfKey.h>
#include <Oxal_ServerError.h>
#include <Oxal_WindLib.h>
#include <Vell_PickerButtons.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int MovesKind = 8001;
// These two dates stand in for the range when DateOn is not ticked, so the report gets a from-to
// pair in either case.
const QDate NoDateFrom(1980, 1, 1);
const QDate NoDateUpTo(2200, 1, 1);

TOxalKbmClientQuery *reportQuery(QObject *parent, const QString &name)
{
    auto *query = new TOxalKbmClientQuery(parent);
    query->setObjectName(name);
    return query;
}

} // namespace

TPrExLgMovesF::TPrExLgMovesF(QWidget *parent)
    : TVell_PrExF(parent)
    , FrSet(reportQuery(this, u"FrSet"_s))
    , FrSetDet(reportQuery(this, u"FrSetDet"_s))
    , FrSetEco(reportQuery(this, u"FrSetEco"_s))
    , ParamPages(new QStackedWidget(OptionsPanel))
{
    // The queries are created in the initialiser list, so they exist by the time they are handed
    // to the data module; without an application data module they are left unassigned.
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({FrSet, FrSetDet, FrSetEco});
    // The order of the pages matters: LBClick picks them by index, 0 for the moves and 1 for the
    // journal.
    ParamPages->addWidget(buildMovesParams());
    ParamPages->addWidget(buildJournalParams());
    (new QVBoxLayout(OptionsPanel))->addWidget(ParamPages);
    // Moving the master to another row re-aims the details, which is how the journal's report
    // finds the right lines as it walks the documents.
    FrSet->afterScroll = [this](TOxalDataSet &) { followCurrentDocument(); };
    // The filter captures the window and not a number, so it follows CurrentDocument without being
    // set again.
    FrSetDet->setFilter([this](const TOxalDataSet &lines) {
        return lines.fieldByName(u"LM_DOC"_s).asInteger() == CurrentDocument;
    });
    FrSetEco->setFilter([this](const TOxalDataSet &moves) {
        return moves.fieldByName(u"EN_INT1"_s).asInteger() == CurrentDocument;
    });
    connect(AccountB, &QPushButton::clicked, this, &TPrExLgMovesF::AccountBClick);
}

QWidget *TPrExLgMovesF::buildMovesParams()
{
    auto *page = new QWidget(ParamPages);
    PeriodOn = Vell_NewLGTick(page, u"PeriodOn"_s, u"Οικονομική Περίοδος:"_s);
    PeriodsCB = new TOxalCheckedComboBox(page);
    PeriodsCB->setObjectName(u"PeriodsCB"_s);
    DateOn = Vell_NewLGTick(page, u"DateOn"_s, u"Ημερομηνία:"_s);
    DateE = Vell_NewLGDateRange(page, u"DateE"_s, u"LD_DATE"_s);
    AccountOn = Vell_NewLGTick(page, u"AccountOn"_s, u"Λογαριασμός:"_s);
    AccountB = new TOxalBitBtn(page);
    AccountB->setObjectName(u"AccountB"_s);
    TotalsOn = Vell_NewLGTick(page, u"TotalsOn"_s, u"Εκτύπωση Συνόλων"_s);
    auto *grid = new QGridLayout(page);
    grid->addWidget(PeriodOn, 0, 0);
    grid->addWidget(PeriodsCB, 0, 1);
    grid->addWidget(DateOn, 1, 0);
    grid->addWidget(DateE, 1, 1);
    grid->addWidget(AccountOn, 2, 0);
    grid->addWidget(AccountB, 2, 1);
    grid->addWidget(TotalsOn, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget *TPrExLgMovesF::buildJournalParams()
{
    auto *page = new QWidget(ParamPages);
    LogDateKindCB = new QComboBox(page);
    LogDateKindCB->setObjectName(u"LogDateKindCB"_s);
    // The position of an entry is its meaning: LogRangeCondition uses the index to choose the
    // column, and the ini file stores it. A new entry belongs at the end, with the fields array
    // and the clamps in step.
    LogDateKindCB->addItems({u"Χρόνος Εισαγωγής"_s, u"Χρόνος Μεταβολής"_s, u"Ημερομηνία Πράξης"_s});
    LogE = Vell_NewLGDateRange(page, u"LogE"_s, u"LD_DATE"_s);
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(u"Επιλογή Είδους Κριτηρίου:"_s, page), 0, 0);
    grid->addWidget(LogDateKindCB, 0, 1);
    grid->addWidget(LogE, 1, 0, 1, 2);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

void TPrExLgMovesF::Prepare()
{
    Hasreport = true;
    HasWReport = false;
    HasXReport = false;
    HasLabels = false;
    // The section name has to be set before readSettings, which reads under it.
    PrExSection = u"PREXP_LGMOVES"_s;
    SetBasCaption(u"Εκτυπώσεις Λογιστικής"_s);
    Init_Form();
    RecSet_InitUse(false);
    CBSort->clear();
    // The sort entries and the periods are filled before readSettings, because a saved index or
    // tick can only be applied to entries that exist.
    CBSort->addItems({u"Ως Καταχώρηση"_s, u"Αλφαβητικά"_s});
    Vell_FillLGPeriods(*PeriodsCB);
    IniRead_Defaultprinter();
    TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
    readSettings(ini);
    LB->clear();
    LB->addItems({u"[8001] Κινήσεις Λογαριασμών"_s, u"[8011] Ημερολόγιο Καταχωρήσεων"_s});
    LB->setCurrentRow(0);
    // Called directly so that the parameter page and the sort panel match the first report from
    // the start.
    LBClick();
    IniRead_DefPage();
}

bool TPrExLgMovesF::isJournal() const
{
    // Any kind other than 8001 counts as the journal, so a third report would need its own test
    // here and wherever this is asked.
    return RepIKind != MovesKind;
}

void TPrExLgMovesF::LBClick()
{
    // Nothing in this class sets RepIKind, so the base goes first and the page is chosen from the
    // kind it leaves behind.
    TVell_PrExF::LBClick();
    ParamPages->setCurrentIndex(isJournal() ? 1 : 0);
    SortPanel->setVisible(!isJournal());
}

void TPrExLgMovesF::readSettings(TOxalIniFile &ini)
{
    ini.ReadWinPosSize(PrExSection, u"Pos"_s, this);
    prevOn->setChecked(ini.ReadBool(PrExSection, u"prevOn"_s, true));
    // The object name of a box is also its ini key, here and in writeSettings; renaming a box
    // loses its saved tick, and it then starts unticked.
    for (QCheckBox *box : {PeriodOn, DateOn, AccountOn, TotalsOn})
        box->setChecked(ini.ReadBool(PrExSection, box->objectName(), false));
    // The clamp keeps a damaged or outdated index usable: a saved 7 becomes 1 and a saved -1
    // becomes 0.
    CBSort->setCurrentIndex(std::clamp(ini.ReadInteger(PrExSection, u"Sort"_s, 0), 0, 1));
    PeriodsCB->SetChecked_ByIDStr(ini.ReadString(PrExSection, u"Periods"_s, QString()));
    LogDateKindCB->setCurrentIndex(std::clamp(ini.ReadInteger(PrExSection, u"LogDateKind"_s, 0), 0, 2));
    const TDateTime today = Oxal_Today();
    // Both ranges fall back to today up to today when nothing is saved.
    for (const auto &[dates, key] : {std::pair{DateE, u"DocPeriod"_s}, std::pair{LogE, u"LogPeriod"_s}}) {
        TOxalDateRangeValues values;
        ini.ReadDateFromTo(PrExSection, key, values, today, today, oxalptBetween);
        dates->SetValues(values);
    }
    account_id = ini.ReadInteger(PrExSection, u"AccountID"_s, 0);
    Vell_BtnShowLGAccount(AccountB, account_id, true);
}

void TPrExLgMovesF::writeSettings(TOxalIniFile &ini)
{
    // The keys must stay the same as those in readSettings, or a setting silently returns to its
    // default at the next opening.
    ini.WriteWinPosSize(PrExSection, u"Pos"_s, this);
    ini.WriteBool(PrExSection, u"prevOn"_s, prevOn->isChecked());
    for (QCheckBox *box : {PeriodOn, DateOn, AccountOn, TotalsOn})
        ini.WriteBool(PrExSection, box->objectName(), box->isChecked());
    ini.WriteInteger(PrExSection, u"Sort"_s, CBSort->currentIndex());
    ini.WriteString(PrExSection, u"Periods"_s, PeriodsCB->GetChecked_IDStr_Plus());
    ini.WriteInteger(PrExSection, u"LogDateKind"_s, LogDateKindCB->currentIndex());
    ini.WriteDateFromTo(PrExSection, u"DocPeriod"_s, DateE->Values());
    ini.WriteDateFromTo(PrExSection, u"LogPeriod"_s, LogE->Values());
    ini.WriteInteger(PrExSection, u"AccountID"_s, account_id);
}

void TPrExLgMovesF::FormClose(TOxalCloseAction &Action)
{
    {
        // The inner block destroys this ini object before the printer and page calls below do
        // their own writing.
        TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
        writeSettings(ini);
    }
    IniWrite_Defaultprinter();
    IniWrite_DefPage();
    TVell_PrExF::FormClose(Action);
}

void TPrExLgMovesF::AccountBClick()
{
    TGetLGAParams params;
    // The current account goes along with the request and this window is named as the receiver;
    // the choice arrives later in CallBack, not as a result here.
    Vell_Set_GetLGAParams(params, {}, TgetLgTypeF::AnyNodeReason, this, u"Επιλογή Λογαριασμού!"_s, account_id);
    Vell_GetLGAccount(params);
}

void TPrExLgMovesF::CallBack(TOxalFormF *W, int What, void *P)
{
    // Answers to other requests belong to the base. Without Appl_Info there is no Var_Arr to read,
    // so that case is passed on too.
    if (What != AccountAnswer || !Appl_Info) {
        TVell_PrExF::CallBack(W, What, P);
        return;
    }
    account_id = Appl_Info->Var_Arr[0].toInt();
    Vell_BtnShowLGAccount(AccountB, account_id, true);
    // Choosing an account switches its condition on, and an answer of 0 switches it off, sparing
    // the user the extra click.
    AccountOn->setChecked(account_id != 0);
}

// The range of the journal of entries on the chosen column: the two times
// compare by their dates.
QString TPrExLgMovesF::LogRangeCondition()
{
    // The cast keeps the last day whole: an entry made on 5 March at 17:30 is inside a range
    // ending on 5 March, whereas its bare time would lie after that day's midnight.
    static const QString fields[] = {u"cast(LD_WHEN_INS as date)"_s, u"cast(LD_WHEN_UPD as date)"_s, u"LD_DATE"_s};
    // Sets the column on the control itself before asking for its script, so the call changes
    // LogE. The clamp turns an index of -1, meaning no choice, into the insertion time.
    LogE->SQLField = fields[std::clamp(LogDateKindCB->currentIndex(), 0, 2)];
    return LogE->SQLScript();
}

QStringList TPrExLgMovesF::MovesSQL()
{
    if (isJournal()) {
        const QStringList range{u'(' + LogRangeCondition() + u')'};
        return {u"select LD_ID, LD_DATE, LD_STRNUM, LD_CATEG, LD_DOCDESCR, LD_PERIOD, LD_WHEN_INS, LD_USER_INS, "
                "LD_WHEN_UPD, LD_USER_UPD from T_LGDOCS "_s
                + Vell_SQLWhereOrder(range, u"LD_ID"_s)};
    }
    QStringList conditions;
    // A ticked box with no period chosen adds no condition, and neither does a ticked account of 0
    // below. The brackets keep an "or" inside one condition from mixing with the next. DateE is
    // not applied here; it reaches the report through FRepGetValue.
    if (const QString periods = Vell_LGPeriodsCondition(*PeriodsCB); PeriodOn->isChecked() && !periods.isEmpty())
        conditions << u'(' + periods + u')';
    if (AccountOn->isChecked() && account_id != 0)
        conditions << u'(' + Vell_LGAccountCondition(account_id) + u')';
    // The sort choice changes only the last key, so it orders just the rows that share account,
    // period and date.
    const QString order = CBSort->currentIndex() == 1 ? u"LM_ACCOUNT, LD_PERIOD, LD_DATE, LG_DESCR"_s
                                                      : u"LM_ACCOUNT, LD_PERIOD, LD_DATE, LG_TREEKOD"_s;
    return Vell_LGMoveRowSQL({true, true}, conditions, order);
}

bool TPrExLgMovesF::Get_Data()
{
    CurrentDocument = 0;
    try {
        // All three are closed first, so details of an earlier journal do not stay open when the
        // moves of accounts are printed next.
        for (TOxalKbmClientQuery *query : {FrSet, FrSetDet, FrSetEco})
            query->close();
        FrSet->setSQL(MovesSQL());
        if (isJournal()) {
            // The details repeat the master's range through a join to T_LGDOCS, so one read brings
            // the lines of all its documents and the filters then pick those of the current one. A
            // credit of 100 and a debit of 30 give an LM_BALANCE of 70.
            const QStringList range{u'(' + LogRangeCondition() + u')'};
            QStringList lines{u"select LM_ID, LM_DOC, LM_NOTES, LM_YPOTH, LM_ACCOUNT, LM_CREDIT, LM_DEBIT, "
                              "LM_CREDIT-LM_DEBIT LM_BALANCE,"_s};
            lines << Vell_LGCaseColumnsSQL(true, true) << u"from T_LGMOVES join T_LGDOCS on LD_ID=LM_DOC"_s
                  << Vell_LGCaseJoinsSQL(u"LM_YPOTH"_s) << Vell_SQLWhereOrder(range, u"LM_DOC"_s);
            QStringList moves{u"select T_ECONOM.*,"_s};
            moves << Vell_LGCaseColumnsSQL(true, true) << u"from T_ECONOM join T_LGDOCS on LD_ID=EN_INT1"_s
                  << Vell_LGCaseJoinsSQL(u"EN_YPOTH"_s) << Vell_SQLWhereOrder(range, u"EN_INT1"_s);
            FrSetDet->setSQL(lines);
            FrSetEco->setSQL(moves);
            FrSetDet->OxalOpen();
            FrSetEco->OxalOpen();
            FrSetDet->setFiltered(true);
            FrSetEco->setFiltered(true);
        }
        // The master opens last, when the details are already open and filtered and can follow its
        // first row.
        FrSet->OxalOpen();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mkWarning, {OxalCap_Cancel}, 1);
        return false;
    }
    FrSet->first();
    // Called outright so that CurrentDocument is right even if first() moves nothing, as with an
    // empty result.
    followCurrentDocument();
    return true;
}

void TPrExLgMovesF::followCurrentDocument()
{
    // Falls to 0 when the master is closed, empty or has no LD_ID column; the column is tested
    // before fieldByName asks for it.
    CurrentDocument = FrSet->isActive() && !FrSet->isEmpty() && FrSet->fieldIndex(u"LD_ID"_s) >= 0
        ? FrSet->fieldByName(u"LD_ID"_s).asInteger()
        : 0;
    const QList<std::pair<TOxalDataSet *, QString>> details{{FrSetDet, u"LM_DOC"_s}, {FrSetEco, u"EN_INT1"_s}};
    for (const auto &[rows, documentField] : details)
        Oxal_ShowRowsOfKey(*rows, documentField, CurrentDocument);
}

QList<TOxalDataSet *> TPrExLgMovesF::ReportDataSets() const
{
    // The details are opened only for the journal, so the other report must not be given them.
    if (!isJournal())
        return {FrSet};
    return {FrSet, FrSetDet, FrSetEco};
}

QVariant TPrExLgMovesF::FRepGetValue(const QString &name)
{
    // Names are compared in upper case, so a report may write them in any case; names not known
    // here go to the base.
    const QString key = name.toUpper();
    if (key == u"REP_TITLE"_s)
        return TitleEd->text();
    if (key == u"REP_INFO"_s) {
        // With no row selected, currentRow is -1 and the first report is taken; a row beyond the
        // array gives an empty name. A RepKod of 8001 and a report named X give "[ 8001 -X ] ".
        const int row = std::max(0, LBPr->currentRow());
        const QString report = row < FR4_Array.size() ? FR4_Array.at(row).FR4_RepName : QString();
        return u"[ "_s + RepKod + u" -"_s + report + u" ] "_s;
    }
    if (key == u"DATE_FROM"_s)
        return DateOn->isChecked() ? Oxal_ToQDate(DateE->DateFrom()) : NoDateFrom;
    if (key == u"DATE_UPTO"_s)
        return DateOn->isChecked() ? Oxal_ToQDate(DateE->DateTo()) : NoDateUpTo;
    if (key == u"TOTALSON"_s)
        return TotalsOn->isChecked();
    return TVell_PrExF::FRepGetValue(name);
}

bool TPrExLgMovesF::PrintBClick()
{
    const TOxalLongRun run(this);
    QList<TOxalDataSet *> dataSets;
    // The chain stops at the first false: a refusal by the base reads no data, and a failed read
    // runs no report. The long-run object lives until the method returns, so it spans all three.
    return TVell_PrExF::PrintBClick() && Gather_ReportData(dataSets) && Run_Report(dataSets);
}

bool TPrExLgMovesF::Gather_ReportData(QList<TOxalDataSet *> &dataSets)
{
    // On failure dataSets is left as it was; Get_Data has already shown any server error.
    if (!Get_Data())
        return false;
    dataSets = ReportDataSets();
    return true;
}

void Vell_ShowPrExLGMoves()
{
    // An open window is reused as it stands, without a second Prepare, so the options being edited
    // are kept.
    if (TOxalFormF *open = Find_WindowForm(TPrExLgMovesF::WindowKind, 0)) {
        open->BringToFront();
        return;
    }
    auto *window = TOxalFormF::CreateMDI<TPrExLgMovesF>(TPrExLgMovesF::WindowKind, 0, false, false);
    if (!window)
        return;
    window->Prepare();
    window->show();
}
