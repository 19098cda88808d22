// The outputs of the print of cases: the fetch before each of them, the
// per-case step, the report, the Word document (whole or in parts) with the
// handlers' hook, and the workbook.

#include "Vell_PrExCases.h"

#include <Ek_RTF.h>
#include <Ek_ReportVariable.h>
#include <Ek_DataSet.h>
#include <Ek_Scans.h>
#include <Oxal_Field.h>
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_Colors.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_FieldLib.h>
#include <Oxal_FileLib.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LinkOpener.h>
#include <Oxal_MemTable.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Report.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_Strings.h>
#include <Vell_ApplInfo.h>
#include <Vell_CasesStartingWith.h>
#include <Vell_Fields.h>
#include <Vell_Lookups.h>
#include <Vell_SqlText.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>

#include <exception>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

int intField(const TOxalDataSet &rows, const QString &name)
{
    return rows.fieldByName(name).asInteger();
}

// The name alone decides: an index already present under it stays with its old fields and options,
// so fetching again on the same dataset adds nothing twice.
void addIndexOnce(TOxalDataSet &rows, const QString &name, const QString &fields, TOxalIndexOptions options)
{
    if (!rows.indexNames().contains(name))
        rows.addIndex(name, fields, options);
}

} // namespace

// The details follow the case through a range on their index by the case's
// key: a look-up, not a pass over the rows of the whole set.
void TprYpothF::setDetailFilters(bool on)
{
    // Switching on moves no row; it only lets the next followCase set ranges. Switching off must
    // also cancel the ranges already set, or the open details would stay narrowed to the last
    // case.
    m_detailsFollow = on;
    if (!on)
        for (TOxalDataSet *details : {CustQ, AntiQ, RestCustQ, RestAntiQ, UsersQ, EnergQ, CustomQ1})
            if (details->isActive())
                details->cancelRange();
}

// Every open detail shows the rows of the case `cases` is at.
void TprYpothF::followCase(TOxalDataSet &cases)
{
    // The three keys are stored even when the details do not follow, so they match the row of
    // `cases` in both situations.
    The_Case_ID = intField(cases, u"YP_ID"_s);
    The_Cust_ID = intField(cases, u"YP_CUST"_s);
    The_Anti_ID = intField(cases, u"YP_ANTI"_s);
    if (m_detailsFollow) {
        // The main customer and main opponent are found by person, because their statements select
        // no case column; the others are found by case. With case 120, customer 45 and opponent
        // 60, CustQ is limited to 45, AntiQ to 60 and the rest to 120.
        const std::pair<TOxalDataSet *, int> keys[] = {
            {CustQ, The_Cust_ID},      {AntiQ, The_Anti_ID},  {RestCustQ, The_Case_ID}, {RestAntiQ, The_Case_ID},
            {UsersQ, The_Case_ID},     {CustomQ1, The_Case_ID}, {WantDispEnerg ? EnergQ : nullptr, The_Case_ID},
        };
        // A range works on the current index, so a dataset that is closed or has no index in force
        // is passed over and keeps its rows as they are. The null entry stands for actions that
        // were not asked for.
        for (const auto &[details, key] : keys)
            if (details && details->isActive() && !details->indexName().isEmpty())
                details->setRange({key}, {key});
    }
    // This comes last because it copies from AntiQ and RestAntiQ, which must already stand on the
    // new case.
    refillAllAnti();
}

// The main opponent, then the others; its fields stay, the Word engine
// holds them through the run.
void TprYpothF::refillAllAnti()
{
    if (!AllAntiQ->isActive() || !AntiQ->isActive())
        return;
    // Only the rows are emptied, so the opponents of the previous case do not pile up while the
    // structure made in indexDetails remains.
    AllAntiQ->emptyTable();
    AllAntiQ->appendRowsFrom(*AntiQ);
    if (RestAntiQ->isActive()) {
        RestAntiQ->first();
        AllAntiQ->appendRowsFrom(*RestAntiQ);
    }
    AllAntiQ->first();
}

// Runs on each move of YpQ and once by hand at the end of Get_Data. It brings the details, the
// report's counts and the progress bar in step with the case.
void TprYpothF::YpQAfterScroll()
{
    // While the fetch runs, the details may be closed or still without their indexes, so moves
    // made by opening YpQ are ignored.
    if (m_fetching || YpQ->isEmpty())
        return;
    // In a Word run the case may be read from PartCaseQ instead, so wrepScanRecord calls
    // followCase itself with the dataset being scanned.
    if (!is_LabelsRep && !is_wordrep)
        followCase(*YpQ);
    // The counts are read after followCase, since they must be those of the current case's ranges.
    updateScriptCounts();
    // The limit keeps the bar from passing its end when the cases are scrolled through more than
    // once: with 8 cases, the ninth move changes nothing.
    if ((is_wordrep || is_excelRep) && YpCnt < YpQ->recordCount())
        HTMLProgressBar_Upd(SB, 0, ++YpCnt);
}

void TprYpothF::updateScriptCounts()
{
    // The pointer is set only between Prepare_LoadedReport and End_ReportRun; outside a report run
    // there is nowhere to write the counts.
    if (!m_runReport)
        return;
    if (Current_Rep_IsLoaded) {
        m_runReport->SetScriptVariable(u"Var_RestCust_Cnt"_s, RestCustQ->recordCount());
        m_runReport->SetScriptVariable(u"Var_RestAnti_Cnt"_s, RestAntiQ->recordCount());
    }
    if (EnergQ->isActive())
        m_runReport->SetScriptVariable(u"Var_Energ_Cnt"_s, EnergQ->recordCount());
    if (CustomQ1->isActive())
        m_runReport->SetScriptVariable(u"Var_Custom1_Cnt"_s, CustomQ1->recordCount());
}

// Closes the old data, copies the window's choices into members, then fetches by one of three
// routes: labels, a custom report or the standard statements. The result is false when the chosen
// route reports failure or throws.
bool TprYpothF::Get_Data()
{
    YpCnt = 0;
    Internal_Case_DataSet = YpQ;
    // The cursor object lives until the method returns, so the wait cursor covers the whole fetch,
    // whichever way it ends.
    const TOxalSqlCursor hourglass;
    SortByBChange();
    YpQ->close();
    EnergQ->close();
    // Clearing the text first means that a fetch which stops before setting a new statement does
    // not leave the previous run's statement in YpQ.
    YpQ->setSQL(QStringList());
    // The memo choices have to be copied before makeAsk, which reads these members and not the
    // check boxes.
    Want_Casememo = CaseMemoOn->isChecked();
    Want_CaseIntMemo = CaseIntMemoOn->isChecked();
    Want_CustMemo = CustMemoOn->isChecked();
    Want_AntiMemo = AntiMemoOn->isChecked();
    EnergSort_Kind = CBEnergSort->currentIndex();
    m_fetching = true;
    for (TOxalDataSet *details : {CustQ, AntiQ, RestCustQ, RestAntiQ, CustomQ1})
        details->close();
    bool made = false;
    try {
        if (is_LabelsRep) {
            made = fetchLabelCases();
        } else {
            const TVell_PrExCasesAsk ask = makeAsk();
            Prepare_TypicalSQL(ask);
            made = Current_rep_NeedCustom ? Get_Custom_Data() : fetchStandard(ask);
        }
    } catch (const std::exception &error) {
        // The failure is shown here and goes no further; `made` is still false, so the callers
        // stop without handling an exception themselves.
        Vell_ShowFetchFailure(error.what());
    }
    // Lowered after the catch, so a failed fetch does not leave YpQAfterScroll switched off for
    // later moves.
    m_fetching = false;
    // The fetch steps used a bar of their own with 10 steps; from here the bar counts cases.
    if (made)
        HTMLProgressBar_Init(SB, 0, clRed, true, u"Πρόοδος Εκτύπωσης/Εξαγωγής"_s, YpQ->recordCount(), 0);
    // The first case is current already: its details follow it without a
    // move.
    if (YpQ->isActive() && !YpQ->isEmpty()) {
        YpQ->first();
        YpQAfterScroll();
    }
    return made;
}

// Leaves OrderBy, ForLabels and IDCondition at their defaults, so the case statement reads the
// set's cases and ends without an order, which fetchStandard then adds.
TVell_PrExCasesAsk TprYpothF::makeAsk() const
{
    TVell_PrExCasesAsk ask;
    ask.SetID = SetArr[2].SetID;
    ask.CaseMemo = Want_Casememo;
    ask.CaseIntMemo = Want_CaseIntMemo;
    ask.CustMemo = Want_CustMemo;
    ask.AntiMemo = Want_AntiMemo;
    ask.CaseColumns = Vell_MakeBaseFieldsSQL(u"T_YPOTHES"_s, QString());
    ask.CaseUserColumns = Vell_MakeFieldsSQL(u"T_YPOTHES"_s, QString(), nullptr, {}, {});
    ask.PersonColumns = fixed_sy_flds;
    ask.CustUserColumns = usr_cust_flds;
    ask.AntiUserColumns = usr_anti_flds;
    return ask;
}

// Only sets the texts and opens nothing. Both the standard and the custom route start from these
// statements.
void TprYpothF::Prepare_TypicalSQL(const TVell_PrExCasesAsk &ask)
{
    CustQ->setSQL(Vell_PrExCasesPersonSQL(ask, 1, true));
    RestCustQ->setSQL(Vell_PrExCasesPersonSQL(ask, 1, false));
    AntiQ->setSQL(Vell_PrExCasesPersonSQL(ask, 2, true));
    RestAntiQ->setSQL(Vell_PrExCasesPersonSQL(ask, 2, false));
    UsersQ->setSQL(Vell_PrExCasesUsersSQL(ask.SetID));
}

bool TprYpothF::fetchStandard(const TVell_PrExCasesAsk &ask)
{
    SH = Vell_PrExCasesCaseSQL(ask);
    // The check comes before YpQ receives the text, so a statement carrying ErrorStr is never sent
    // and the print stops here.
    if (SH.contains(ErrorStr))
        return false;
    YpQ->setSQL(SH + u'\n' + Sort_Case_SQL);
    HTMLProgressBar_Init(SB, 0, clRed, true, u"Ανάκτηση Υποθέσεων & λοιπών πινάκων"_s, 10, 0);
    // The six statements go out in one call; the actions are not among them and are opened
    // separately by fetchEnerg.
    Oxal_ApplDataModule()->GetMulti({YpQ, CustQ, AntiQ, RestCustQ, RestAntiQ, UsersQ});
    // Must follow the opening, because indexDetails skips inactive datasets and takes the
    // opponents' fields from AntiQ.
    indexDetails();
    if (WantDispEnerg)
        fetchEnerg();
    setDetailFilters(true);
    return true;
}

// The indexes the details follow each case by; the opponents' table takes
// their fields before a Word run holds them.
void TprYpothF::indexDetails()
{
    // The first field of each index is the key followCase gives to setRange: the person for the
    // main parties, the case for the others. Changing one side without the other would make the
    // ranges look up the wrong column.
    const std::tuple<TOxalDataSet *, const char16_t *, const char16_t *, TOxalIndexOptions> indexes[] = {
        {CustQ, u"CustID", u"SY_ID", TOxalIndexOption::Descending},
        {AntiQ, u"AntiID", u"SY_ID", TOxalIndexOption::Descending},
        {RestCustQ, u"ASKED", u"CRY_YP", TOxalIndexOption::Descending},
        {RestAntiQ, u"ASKED", u"CRY_YP", TOxalIndexOption::Descending},
        // The statement's order inside each case stays.
        {UsersQ, u"BY_CASE", u"CRY_YP;CRY_MAIN", {}},
    };
    for (const auto &[rows, name, fields, options] : indexes)
        if (rows->isActive()) {
            addIndexOnce(*rows, QString::fromUtf16(name), QString::fromUtf16(fields), options);
            // Adding an index does not choose it; followCase sets a range only on a dataset whose
            // index name is filled.
            rows->setIndexName(QString::fromUtf16(name));
        }
    AllAntiQ->close();
    AllAntiQ->copyStructureFrom(*AntiQ);
    AllAntiQ->open();
}

// Each condition is emptied or rewritten on every call, so a criterion unticked since the last run
// leaves nothing behind.
void TprYpothF::make_CriteriaSQL_For_Energ()
{
    Custom_Criterio1.clear();
    SQL_Pr_EnergDates = EnDateOn->isChecked() ? EnDateED->SQLScript() : QString();
    SQL_Pr_EnergKods.clear();
    // A ticked box with an empty list adds no condition, and actions of every type then stay in.
    if (EnCategOn->isChecked() && EnergKindList->count() > 0) {
        TOxalStrings kinds;
        for (int id : EnergKinds())
            kinds.AddObject(Get_ET_FullDescr(id), id);
        SQL_Pr_EnergKods = Vell_EnTypesStartingWithList(kinds, u"ET_KODID"_s);
    }
}

// The pending choice counts only while its box is ticked; otherwise -1 is passed, which adds no
// line whatever the combo box shows.
QStringList TprYpothF::energCriteriaLines() const
{
    return Vell_PrExCasesCriteriaLines({SQL_Pr_EnergDates, SQL_Pr_EnergKods, Custom_Criterio1,
                                        EkkrOn->isChecked() ? EkkrCB->currentIndex() : -1});
}

// m_reportNames holds a value only while PrintBClick gathers its data, so a Word or Excel run
// selects every column of the actions.
void TprYpothF::fetchEnerg()
{
    make_CriteriaSQL_For_Energ();
    Sort_Energ_SQL = u"order by 1"_s;
    // The actions come by case and date through the dataset's own index
    // (Sort_EnergDataSet): the engine's sort of every wide row would repeat it.
    const TVell_SqlText sql =
        Vell_PrExCasesEnergSQL(SetArr[2].SetID, ThreadOn->isChecked(), energCriteriaLines(), false, m_reportNames);
    // The text is handed over before the statement is opened, so it has been recorded even if
    // opening it throws.
    if (Appl_Info->SQLDInfo)
        Appl_Info->SQLDInfo->Add_SQL(sql.Text);
    HTMLProgressBar_Init(SB, 0, clRed, true, u"Ανάκτηση Ενεργειών Υποθέσεων"_s, 10, 0);
    Vell_OpenSqlText(*EnergQ, sql);
    Sort_EnergDataSet();
}

// Only one case's actions show at a time, so the descending order over the
// case too reads as newest first inside each case; without a choice they
// come oldest first, one day's actions by their time.
void TprYpothF::Sort_EnergDataSet()
{
    if (!EnergQ->isActive())
        return;
    const bool descending = EnergSort_Kind == 1;
    // Choice 0 gives BY_YPDATE, 1 gives BY_YPDATE_DESC, and anything else, such as -1 for no
    // selection, gives BY_CASE. All three use the same fields and differ only in direction.
    const QString name = EnergSort_Kind < 0 || EnergSort_Kind > 1 ? u"BY_CASE"_s
                         : descending                            ? u"BY_YPDATE_DESC"_s
                                                                 : u"BY_YPDATE"_s;
    EnergQ->removeIndex(name);
    // The case has to stay the first field: followCase gives a single key value, which is matched
    // against it.
    EnergQ->addIndex(name, u"EN_YPOTH;EN_DATE;EN_TIME"_s,
                     descending ? TOxalIndexOptions(TOxalIndexOption::Descending) : TOxalIndexOptions());
    EnergQ->setIndexName(name);
}

bool TprYpothF::PrintBClick()
{
    TVell_PrExF::PrintBClick();
    QList<TOxalDataSet *> dataSets;
    // Without a template there is nothing to print, so the database is not asked at all.
    if (FR4_Array.isEmpty())
        return false;
    // A design gathers every column, for the designer to offer; a print only
    // those its template reads.
    m_reportNames = chosenReportNames();
    const bool gathered = Gather_ReportData(dataSets);
    // Reset as soon as the data is gathered, whether or not that worked, so that a later export
    // does not get columns cut down to this template.
    m_reportNames.reset();
    if (!gathered)
        return false;
    const bool made = Run_Report(dataSets);
    // Called whether or not the report was made, before the result is returned, so the bar is
    // finished and the report pointer dropped in both cases.
    End_ReportRun();
    return made;
}

// None when the template cannot be read: the print then gathers everything
// and the report says what is wrong with its file.
std::optional<QSet<QString>> TprYpothF::chosenReportNames() const
{
    // With no row selected the list gives -1, which is raised to 0 so that the first template is
    // used.
    QFile file(FR4_Array.value(std::max(0, LBPr->currentRow())).FName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Vell_PrExCasesNamesIn(QString::fromUtf8(file.readAll()));
}

void TprYpothF::End_ReportRun()
{
    // From here YpQAfterScroll no longer writes counts into a report whose run is over.
    m_runReport = nullptr;
    HTMLProgressBar_Finish(SB, 0, 0);
}

bool TprYpothF::Gather_ReportData(QList<TOxalDataSet *> &dataSets)
{
    if (!Get_Data())
        return false;
    // Only the cases drive the report; the details are reached by the names in Named_DataSets and
    // follow as YpQ scrolls.
    dataSets = {YpQ};
    return true;
}

TVell_ReportDataSets TprYpothF::Named_DataSets() const
{
    return {{u"FrSet"_s, YpQ},          {u"FrCust"_s, CustQ},   {u"FrAnti"_s, AntiQ},
            {u"FrRestCust"_s, RestCustQ}, {u"FrRestAnti"_s, RestAntiQ}, {u"FrUsers"_s, UsersQ},
            {u"FrEnerg"_s, EnergQ},       {u"FrCustom1"_s, CustomQ1}};
}

void TprYpothF::Prepare_LoadedReport(TOxalReport &report)
{
    report.SetScriptVariable(u"RepIni_FName"_s, Current_Rep_INIFName);
    report.SetScriptVariable(u"RepIni_Section"_s, Current_Rep_IniSection);
    // The pointer and the loaded flag must both be set before the counts are updated, since
    // updateScriptCounts returns without the one and leaves out the customers and opponents
    // without the other.
    m_runReport = &report;
    Current_Rep_IsLoaded = true;
    updateScriptCounts();
}

QVariant TprYpothF::FRepGetValue(const QString &name)
{
    if (name == u"REP_TITLE"_s)
        return TitleEd->text();
    if (name == u"YP_ANTIDIKOI"_s)
        return Get_YpRestAnti(false);
    if (name == u"REP_INFO"_s)
        return u"[ "_s + RepKod + u" -"_s + FR4_Array.value(std::max(0, LBPr->currentRow())).FR4_RepName + u" ] "_s;
    // An invalid value means that the name is not one of those handled here.
    return {};
}

// The person's own ID stands in the brackets: the other opponents' rows
// are persons, with no link ID.
QString TprYpothF::Get_YpRestAnti(bool byLine)
{
    // Relies on followCase having limited RestAntiQ to the current case, and leaves it at its end.
    // Two opponents with IDs 12 and 15 give "[12] ..." and "[15] ...", parted by a line break or
    // by two blanks.
    QStringList entries;
    if (RestAntiQ->isActive())
        for (RestAntiQ->first(); !RestAntiQ->eof(); RestAntiQ->next())
            entries << u"["_s + RestAntiQ->fieldByName(u"SY_ID"_s).asString() + u"] "_s
                           + RestAntiQ->fieldByName(u"SY_LNAME"_s).asString() + u' '
                           + RestAntiQ->fieldByName(u"SY_FNAME"_s).asString();
    return entries.join(byLine ? u"\r\n"_s : u"  "_s);
}

// The date comes from the row EnergQ is at, so the cursor must be on the action whose type code is
// passed.
bool TprYpothF::IsReasonEnerg(const QString &typeCode) const
{
    return Vell_IsReasonEnerg(EnreasonH, EnReasonDate1, EnReasonDate2, typeCode,
                              EnergQ->fieldByName(u"EN_DATE"_s).asDateTime().date());
}

// The case ID passed in is not used: the names come from the rows of UsersQ in range, so
// followCase must already have run for that case.
QString TprYpothF::GetCaseUsers(int, int kind, const QString &delim)
{
    static const QRegularExpression lineBreak(u"<br>"_s, QRegularExpression::CaseInsensitiveOption);
    const QString separator = QString(delim).replace(lineBreak, u"\r\n"_s);
    QStringList names;
    if (UsersQ->isActive())
        for (UsersQ->first(); !UsersQ->eof(); UsersQ->next()) {
            const bool main = UsersQ->fieldByName(u"CRY_MAIN"_s).asString() == u"+"_s;
            // Kind 1 takes the main handlers, 2 the others and 3 both; any other kind gives an
            // empty text. Main ones carry a bullet, which tells them apart under kind 3.
            if ((kind == 1 && main) || (kind == 2 && !main) || kind == 3)
                names << (main ? u"• "_s : QString()) + Get_UserName(intField(*UsersQ, u"CRY_PERSON"_s));
        }
    return names.join(separator);
}

bool TprYpothF::WordBClick()
{
    if (!TVell_PrExF::WordBClick())
        return false;
    // Taken once per run, so all parts of a split export carry the same time in their names and
    // belong together visibly.
    PartialNow = QDateTime::currentDateTime();
    if (!SpecialCustom_WordBClick())
        return false;
    cnt = 0;
    bool made = false;
    // Set only after both early returns, so a run refused there has no hook to remove. The inner
    // function holds `this`, which is why endWordRun clears it.
    wrep->OnScanBefore = [this](TEkScanInfo &) {
        Vell_ApplInfo->Holders_Info.GetCaseUsers_Holder = [this](qint32 caseId, int kind, const QString &delim) {
            return GetCaseUsers(caseId, kind, delim);
        };
    };
    if (Get_Data())
        made = partialOn->isChecked() ? exportInParts() : exportWhole();
    // Also runs when the fetch failed, since the scan hook has been set by then.
    endWordRun();
    return made;
}

QList<TOxalDataSet *> TprYpothF::wordDataSets(TOxalDataSet *cases) const
{
    QList<TOxalDataSet *> dataSets{cases, CustQ, AntiQ, RestCustQ, RestAntiQ};
    if (WantDispEnerg)
        dataSets << EnergQ;
    return dataSets << UsersQ << AllAntiQ;
}

bool TprYpothF::exportWhole()
{
    // Get_Data has already counted the first case through YpQAfterScroll, so the counter starts
    // again before the real pass.
    YpCnt = 0;
    CaseDataSet = YpQ;
    YpQ->first();
    return Run_WordReport(wordDataSets(YpQ));
}

bool TprYpothF::exportInParts()
{
    // wrepScanRecord recognises the case rows by this dataset's name, so it must be set before the
    // first part runs.
    CaseDataSet = PartCaseQ;
    PartCaseQ->close();
    PartCaseQ->copyStructureFrom(*YpQ);
    PartCaseQ->open();
    const int size = PartSizeEd->value();
    int part = 1;
    bool made = true;
    for (YpQ->first(); made && !YpQ->eof(); YpQ->next()) {
        PartCaseQ->append();
        Oxal_CopyRecordFields(*YpQ, *PartCaseQ, {});
        PartCaseQ->post();
        // A part is written as soon as it is full and the table is then emptied for the next. With
        // 25 cases and a size of 10, the loop writes parts 1 and 2.
        if (PartCaseQ->recordCount() == size) {
            made = exportPart(part++);
            PartCaseQ->emptyTable();
        }
    }
    // Writes what is left over, the last 5 of 25 cases. With exactly 20 cases the table is empty
    // here and no third file is made.
    if (made && !PartCaseQ->isEmpty())
        made = exportPart(part);
    if (made)
        Open_Folder(Appl_Info->FilesInfo->Temp_Path);
    return made;
}

bool TprYpothF::exportPart(int part)
{
    // Filling the part scrolled YpQ, which moves the same counter, so it is set back before this
    // part's bar starts.
    YpCnt = 0;
    wrep->SetOutFile(Oxal_UnusedFileName(Vell_PrExCasesPartFile(
        Appl_Info->FilesInfo->Temp_Path, QCoreApplication::applicationName(), PartialNow, part)));
    HTMLProgressBar_Init(SB, 0, clRed, true, u"Εξαγωγή Μέρους "_s + QString::number(part), PartCaseQ->recordCount(),
                         0);
    PartCaseQ->first();
    PartCaseQ->afterScroll = [this](TOxalDataSet &) {
        if (YpCnt < PartCaseQ->recordCount())
            HTMLProgressBar_Upd(SB, 0, ++YpCnt);
    };
    // The parts are written only; the folder opens once they all are.
    const bool opens = std::exchange(OpenDocument, false);
    const bool made = Run_WordReport(wordDataSets(PartCaseQ));
    OpenDocument = opens;
    // The handler is taken off before the caller empties and refills the table, which would
    // otherwise move the bar.
    PartCaseQ->afterScroll = nullptr;
    return made;
}

void TprYpothF::Open_Folder(const QString &folder)
{
    OpenedFolder = folder;
    Oxal_OpenLocalFile(folder);
}

// Called for the records the Word engine scans and told apart by dataset name: a case row moves
// the details and restarts the action count, while an action row sets its number and its reason
// flag.
void TprYpothF::wrepScanRecord(TEkScanInfo &info)
{
    if (!info.DataSet)
        return;
    const QString name = info.DataSet->name();
    if (CaseDataSet && name == CaseDataSet->objectName()) {
        // WordBClick alone sets this to zero, so the numbering of cases runs on from one part to
        // the next, while EnCount starts again with each case.
        ++cnt;
        wrep->OxalVarByName(u"cnt"_s).SetAsInteger(cnt);
        EnCount = 0;
        followCase(*CaseDataSet);
        SpecialCustom_WRepScanRecord();
    } else if (name == EnergQ->objectName()) {
        ++EnCount;
        wrep->OxalVarByName(u"CNTB"_s).SetAsInteger(EnCount);
        wrep->OxalVarByName(u"BasicEn"_s).SetAsBoolean(IsReasonEnerg(EnergQ->fieldByName(u"ET_TREECODE"_s).asString()));
        // Going to the last row ends the scan of this case's actions early. With a limit of 50,
        // the jump is made while the 50th action is handled, after its variables are set.
        if (EnCount >= MaxEnergCnt)
            EnergQ->last();
    }
}

void TprYpothF::endWordRun()
{
    // Lifts the ranges, so the details show all their rows again and no longer follow a case.
    setDetailFilters(false);
    HTMLProgressBar_Finish(SB, 0, 0);
    wrep->OnScanBefore = nullptr;
    Vell_ApplInfo->Holders_Info.GetCaseUsers_Holder = nullptr;
}

bool TprYpothF::ExcelBClick()
{
    if (!TVell_PrExF::ExcelBClick())
        return false;
    bool made = Get_Data();
    // The old workbook is removed only once the fetch has succeeded, so a failed fetch leaves it
    // in place. If it cannot be removed, the user is told and nothing is exported.
    if (made && QFile::exists(ExOutFile) && !QFile::remove(ExOutFile)) {
        OxalInfoMessage(u"Δεν είναι δυνατή η διαγραφή του αρχείου %1"_s.arg(ExOutFile));
        made = false;
    }
    if (made) {
        // Get_Data has moved the counter for the first case, so it is set back before the export
        // scrolls through the cases.
        YpCnt = 0;
        made = Run_ExcelReport(wordDataSets(YpQ), YpQ);
    }
    HTMLProgressBar_Finish(SB, 0, 0);
    return made;
}
