// The measures of collection work.
// The report run of assigning a case set to a handler over 20,000 cases
// with three handler periods each, against the least the database must read
// for it: one select of the same members joined to their periods. Both run
// directly on the embedded database in this process with all rows fetched;
// the two take turns for five rounds, the goal a ratio of at most 3.
// The distribution's assignment of 5,000 cases in 20 sets as one statement
// batch, against the set procedure assigning the same cases in one call,
// both through the server from a logged-in workstation, each from no
// periods; the two take turns for five rounds, the goal a ratio of at most 2.
// The collection statistics of ten sets of 5,000 cases each (a promise, a
// payment, an initial debt and a conversation on every case), as the window
// computes them from the figures the database keeps per member, with the
// window's one request that they be kept for its settings, against a plain
// count of the same sets' members, the least the database must read; both
// directly on the embedded database, in turns for five rounds, the goal a
// ratio of at most 3. Beside it the same figures read from the members'
// cases and actions, which the kept ones must equal, the pages each takes per
// member, and what keeping the figures costs: the time to write the sets and their actions
// with the figures kept, and to compute every set's figures anew after a
// change of the settings.
// The collection progress of a year of daily batches (250 start dates,
// 50,000 cases, 200,000 payments) computed by the window's routine through
// the server, against the same statements, as the window sent them, run
// directly on the embedded database in this process; the goal a ratio of at
// most 1.5.
// The workbench's set query and its row moves (bench_workbench.cpp).

#include "bench_workbench.h"

#include <Tavrion_BenchTimes.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateTime.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_KbmClientSP.h>
#include <Vell_CasesPartSets.h>
#include <Vell_CollActionLists.h>
#include <Vell_CollCaseSet_Disp.h>
#include <Vell_CollProcess.h>
#include <Vell_SetupCollection.h>
#include <Vell_UserRightsLoad.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestWindows.h>
#include <Oxal_BitBtn.h>
#include <Oxal_HTMLRadioButton.h>

#include <Oxal_DataSet.h>
#include <Oxal_DataSetImage.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_TableImage.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int Rounds = 5;
constexpr int Cases = 20000;
constexpr int SetID = 36900;
constexpr int AssignedCases = 5000;
constexpr int AssignSetID = 36901;
constexpr int WorkingSets = 20;
constexpr int StatSets = 10;
constexpr int StatSetCases = 5000;
constexpr int FirstStatSetID = 36910;
constexpr int ProgressDates = 250;
constexpr int ProgressCasesPerDate = 200;
constexpr int ProgressCreditor = 36999;

// The cases, each with a closed, a current and a later period, and the set
// of all of them.
void fillOffice(TTestOffice &office)
{
    office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE) values (%1, 'Bench', 34)"_s.arg(SetID));
    office.execute(u"execute block as declare i integer = 0; declare c integer; begin while (i < %1) do begin "
                   "c = gen_id(GEN_YP_ID, 1); "
                   "insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_ARC1) values (:c, 0, 'Υπόθεση', 'Β-' || :i); "
                   "insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                   "values (0, %2, :c, 34, 1); "
                   "insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER, CCC_BEGDATE, CCC_ENDDATE) "
                   "values (0, :c, 1, date '2026-01-01', date '2026-03-31'); "
                   "insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER, CCC_BEGDATE, CCC_ENDDATE) "
                   "values (0, :c, 2, date '2026-04-01', date '2026-06-30' + mod(:i, 60)); "
                   "insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER, CCC_BEGDATE, CCC_ENDDATE) "
                   "values (0, :c, 3, date '2026-09-01', null); i = i + 1; end end"_s.arg(Cases).arg(SetID));
}

// The first cases of the bench's cases form the set the assignments give.
QList<TVell_CaseHandler> fillAssignSet(TTestOffice &office)
{
    office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE) values (%1, 'Bench 2', 34)"_s.arg(AssignSetID));
    office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                   "select first %1 0, %2, RSD_REC, 34, 1 from T_RECSET_DET where RSD_RECSET = %3 order by RSD_REC"_s
                       .arg(AssignedCases)
                       .arg(AssignSetID)
                       .arg(SetID));
    QList<TVell_CaseHandler> cases;
    for (const auto &row : office.query(u"select RSD_REC from T_RECSET_DET where RSD_RECSET = %1"_s.arg(AssignSetID)).rows)
        cases << TVell_CaseHandler{row.at(0).toInt(), 1 + int(cases.size()) % WorkingSets};
    return cases;
}

void clearAssignSet(TTestOffice &office)
{
    office.execute(u"delete from T_CROSSCASE_COLL where CCC_CASE in (select RSD_REC from T_RECSET_DET "
                   "where RSD_RECSET = %1)"_s.arg(AssignSetID));
}

// Ten sets of cases, each case with one action of each list's type.
void fillStatSets(TTestOffice &office)
{
    for (int set = FirstStatSetID; set < FirstStatSetID + StatSets; ++set) {
        office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE) values (%1, 'Bench stat', 34)"_s.arg(set));
        office.execute(u"execute block as declare i integer = 0; declare c integer; begin "
                       "while (i < %1) do begin c = gen_id(GEN_YP_ID, 1); "
                       "insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_ARC1, YP_BEGDATE, YP_USRNUM2) "
                       "values (:c, 0, 'Υπόθεση', 'ΣΤ-' || :c, date '2026-01-01', 1000); "
                       "insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                       "values (0, %2, :c, 34, 1); "
                       "insert into T_ECONOM (EN_ID, EN_CATEG, EN_YPOTH, EN_DATE, EN_STATUS, EN_CREDIT, EN_DEBIT) "
                       "values (gen_id(GEN_ECONOM_ID, 1), 36007, :c, date '2026-01-20', '-', 300, 0); "
                       "insert into T_ECONOM (EN_ID, EN_CATEG, EN_YPOTH, EN_DATE, EN_STATUS, EN_CREDIT, EN_DEBIT) "
                       "values (gen_id(GEN_ECONOM_ID, 1), 36008, :c, date '2026-01-25', '-', 250, 0); "
                       "insert into T_ECONOM (EN_ID, EN_CATEG, EN_YPOTH, EN_DATE, EN_STATUS, EN_CREDIT, EN_DEBIT) "
                       "values (gen_id(GEN_ECONOM_ID, 1), 36005, :c, date '2026-01-01', '-', 0, 800); "
                       "insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_DATE, EN_STATUS) "
                       "values (gen_id(GEN_ENERG_ID, 1), 36001, :c, date '2026-01-10', '-'); "
                       "i = i + 1; end end"_s.arg(StatSetCases).arg(set));
    }
}

// A creditor's year of daily batches, each case with four weekly payments.
void fillProgressBatches(TTestOffice &office)
{
    for (int day = 0; day < ProgressDates; ++day)
        office.execute(u"execute block as declare i integer = 0; declare c integer; declare d date; begin "
                       "d = dateadd(%1 day to date '2025-01-01'); "
                       "while (i < %2) do begin c = gen_id(GEN_YP_ID, 1); "
                       "insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_ARC1, YP_BEGDATE, YP_USRNUM2) "
                       "values (:c, %3, 'Κάρτα', 'ΠΡ-' || :c, :d, 1000); "
                       "insert into T_ECONOM (EN_ID, EN_CATEG, EN_YPOTH, EN_DATE, EN_STATUS, EN_CREDIT, EN_DEBIT) "
                       "select gen_id(GEN_ECONOM_ID, 1), 36008, :c, dateadd(W.N * 7 + mod(:i, 5) day to :d), '-', 50, 0 "
                       "from (select 0 N from RDB$DATABASE union all select 1 from RDB$DATABASE union all "
                       "select 2 from RDB$DATABASE union all select 3 from RDB$DATABASE) W; "
                       "i = i + 1; end end"_s.arg(day).arg(ProgressCasesPerDate).arg(ProgressCreditor));
}

// The statistics of a set straight from its members' cases and actions, one
// join grouped by member, as the bench's settings define them: the figures
// the kept ones must equal, and what reading them per set costs.
const QString StatisticsFromTheActions =
    u"select coalesce(sum(M.YPO),0), coalesce(sum(M.PAY),0), coalesce(sum(M.DEBT_FIELD),0) + coalesce(sum(M.DEBTS),0), "
    "count(M.YPO), count(M.LATE), count(iif(M.PAY is null, M.YPO, null)), "
    "count(iif(exists(select 1 from T_ENERG where EN_YPOTH=M.RSD_REC and EN_CATEG+0 = 36001), 1, null)) from ("
    "select RSD_REC, sum(iif(EN_CATEG+0 = 36007, coalesce(EN_CREDIT,0), null)) YPO, "
    "sum(iif(EN_CATEG+0 = 36008, coalesce(EN_CREDIT,0), null)) PAY, "
    "sum(iif(EN_CATEG+0 = 36005, coalesce(EN_DEBIT,0), null)) DEBTS, "
    "sum(iif(EN_CATEG+0 = 36007 and EN_DATE > YP_BEGDATE + 10, 1, null)) LATE, max(YP_USRNUM2) DEBT_FIELD "
    "from T_RECSET_DET left join T_YPOTHES on YP_ID=RSD_REC "
    "left join T_ECONOM on EN_YPOTH=RSD_REC and EN_CATEG+0 in (36007,36008,36005) "
    "where RSD_RECSET=? and RSD_ATTR=1 group by RSD_REC) M"_s;

// The first row of a statement's answer, each value as text.
QStringList firstRow(const TOxalFbAttachment &attachment, const QString &sql)
{
    TOxalFbTransaction transaction(attachment);
    QStringList values;
    for (const QVariant &value : Oxal_FbQueryImage(transaction, sql).rows.value(0))
        values << QString::number(value.toDouble(), 'f', 2);
    transaction.commit();
    return values;
}

// Every SQL text a request carried, in order.
QStringList sentStatements(const TRecordingProxy &proxy)
{
    QStringList texts;
    for (const TOxalRequest &request : proxy.requests())
        for (const QCborValue &arg : request.args)
            if (arg.isString() && arg.toString().trimmed().startsWith(u"select"_s, Qt::CaseInsensitive))
                texts << arg.toString();
    return texts;
}

// The text with each "?" made the set's ID, as the server binds it.
QString withSet(QString sql, int setID)
{
    return sql.replace(u'?', QString::number(setID));
}

// The pages the attachment has taken from the engine's cache (fetches) and
// from the file (reads) so far, from the monitoring tables.
std::pair<qint64, qint64> pagesTaken(const TOxalFbAttachment &attachment)
{
    TOxalFbTransaction transaction(attachment);
    TOxalDataSet data;
    Oxal_LoadDataSetFromImage(data, Oxal_FbQueryImage(transaction, u"select I.MON$PAGE_FETCHES, I.MON$PAGE_READS "
                                                                   "from MON$ATTACHMENTS A join MON$IO_STATS I on "
                                                                   "I.MON$STAT_ID = A.MON$STAT_ID where "
                                                                   "A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"_s));
    transaction.commit();
    return {data.valueAt(0, 0).toLongLong(), data.valueAt(0, 1).toLongLong()};
}

// The pages one run takes for each member, as "fetches/reads", less what
// reading the counters takes: where the time of a query over members goes.
QString pagesPerMember(const TOxalFbAttachment &attachment, const std::function<void()> &run, int members)
{
    const auto start = pagesTaken(attachment);
    const auto idle = pagesTaken(attachment);
    run();
    const auto end = pagesTaken(attachment);
    const auto per = [&](qint64 first, qint64 second, qint64 last) {
        return QString::number(double((last - second) - (second - first)) / members, 'f', 1);
    };
    return per(start.first, idle.first, end.first) + u"/"_s + per(start.second, idle.second, end.second);
}

double timedRun(TTestOffice &office, const std::function<void()> &run)
{
    clearAssignSet(office);
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    TTestOffice office;
    if (!office.start()) {
        out << "server did not start: " << office.errorText() << Qt::endl;
        return 1;
    }
    if (app.arguments().contains(u"--workbench"_s)) { // the workbench alone, on a fresh office
        Bench_Workbench(office, out);
        Bench_WorkbenchMoves(office, out);
        return 0;
    }
    fillOffice(office);
    const TOxalFbAttachment attachment = TOxalFbAttachment::attach(office.databasePath());
    const QString report = u"select * from PR_CASESET_TO_CCC_USER(0, %1, date '2026-07-15', 4, 1) where R_CODE > 0"_s
                               .arg(SetID);
    const QString plain = u"select RSD_REC, CCC_USER, CCC_BEGDATE, CCC_ENDDATE from T_RECSET_DET "
                          "join T_CROSSCASE_COLL on CCC_CASE = RSD_REC where RSD_RECSET = %1 and RSD_ATTR = 1"_s
                              .arg(SetID);
    int warned = 0;
    int periods = 0;
    Tavrion_BenchReadDirectly(attachment, report, &warned); // warm the engine's caches
    const auto [reportMs, plainMs] = Tavrion_BenchSpreadInTurns<2>(Rounds, {
        [&] { return Tavrion_BenchReadDirectly(attachment, report, &warned); },
        [&] { return Tavrion_BenchReadDirectly(attachment, plain, &periods); },
    });
    out << "case set report over " << Cases << " cases, " << warned << " warned, against their " << periods
        << " periods read plainly, ms: " << Tavrion_BenchVersusText(reportMs, plainMs) << " (goal <= 3)" << Qt::endl;

    TVell_CollActionLists lists;
    lists.DebtColumn = u"YP_USRNUM2"_s;
    lists.Payments = {36008};
    lists.Promises = {36007};
    lists.Conversations = {36001};
    lists.InitialDebts = {36005};
    const QVariantList settings = TVell_CollCaseSetDispF::FiguresSettings(lists);
    const QString keep = u"execute procedure PR_RECSET_COLLFIG_KEEP(?, ?, ?, ?, ?)"_s;
    const auto keepFigures = [&] {
        return Tavrion_BenchMs([&] {
            TOxalFbTransaction transaction(attachment);
            Oxal_FbExecute(transaction, keep, settings);
            transaction.commit();
        });
    };
    const double firstKeepMs = keepFigures(); // the office's sets from no figures
    double statFillMs = 0;
    try {
        statFillMs = Tavrion_BenchMs([&] { fillStatSets(office); });
    } catch (const std::exception &failure) {
        out << "the statistics' sets could not be made: " << failure.what() << Qt::endl;
        return 1;
    }
    const QString statistics = TVell_CollCaseSetDispF::StatisticsSql();
    const QString members = u"select count(*) from T_RECSET_DET where RSD_RECSET = ? and RSD_ATTR = 1"_s;
    const auto allSets = [&attachment](const QString &sql) {
        double ms = 0;
        for (int set = FirstStatSetID; set < FirstStatSetID + StatSets; ++set)
            ms += Tavrion_BenchReadDirectly(attachment, withSet(sql, set));
        return ms;
    };
    for (int set = FirstStatSetID; set < FirstStatSetID + StatSets; ++set) {
        const QStringList kept = firstRow(attachment, withSet(statistics, set));
        const QStringList fromActions = firstRow(attachment, withSet(StatisticsFromTheActions, set));
        if (kept != fromActions) {
            out << "the kept figures of set " << set << " (" << kept.join(u", "_s) << ") are not those of its actions ("
                << fromActions.join(u", "_s) << ")" << Qt::endl;
            return 1;
        }
    }
    allSets(statistics); // warm the engine's caches
    // The window asks once per run that the figures be kept for its settings.
    const auto [statisticsMs, membersMs, fromActionsMs] = Tavrion_BenchSpreadInTurns<3>(Rounds, {
        [&] { return keepFigures() + allSets(statistics); },
        [&] { return allSets(members); },
        [&] { return allSets(StatisticsFromTheActions); },
    });
    out << "statistics of " << StatSets << " sets of " << StatSetCases << " cases against their members counted "
        << "plainly, ms: " << Tavrion_BenchVersusText(statisticsMs, membersMs) << " (goal <= 3)" << Qt::endl;
    out << "  the same figures read from the members' cases and actions, ms: "
        << Tavrion_BenchVersusText(fromActionsMs, membersMs) << Qt::endl;
    out << "  pages fetched/read from the file per member: statistics "
        << pagesPerMember(attachment, [&] { allSets(statistics); }, StatSets * StatSetCases) << ", the count "
        << pagesPerMember(attachment, [&] { allSets(members); }, StatSets * StatSetCases) << Qt::endl;
    lists.Conversations = {36001, 36002};
    const QVariantList changed = TVell_CollCaseSetDispF::FiguresSettings(lists);
    const double rebuildMs = Tavrion_BenchMs([&] {
        TOxalFbTransaction transaction(attachment);
        Oxal_FbExecute(transaction, keep, changed);
        transaction.commit();
    });
    out << "  the figures kept by the writes: the sets and their actions written in "
        << QString::number(statFillMs / 1000, 'f', 1) << " s; all sets' figures computed anew after a change of "
        << "the settings in " << QString::number(rebuildMs, 'f', 0) << " ms (the first time "
        << QString::number(firstKeepMs, 'f', 0) << " ms)" << Qt::endl;

    try {
        fillProgressBatches(office);
    } catch (const std::exception &failure) {
        out << "the progress batches could not be made: " << failure.what() << Qt::endl;
        return 1;
    }
    {
        TRecordingProxy proxy(office.port());
        TTestWindowDesk desk(proxy.port(), u"BENCH-PROGRESS"_s);
        if (!desk.open(1366, 768))
            return 1;
        Vell_SetupCollection(*desk.info.Registry);
        desk.makeCurrent();
        Vell_ReLoad_CurrUser(*desk.globals, desk.client.dm, desk.client.user, false, false);
        desk.info.Registry->Routes.Collection.Vell_ShowCollProcess.Run(u"Εξέλιξη"_s);
        auto *window = qobject_cast<TVellCollProcessF *>(Find_WindowForm(TVellCollProcessF::WindowKind, 0));
        if (!window)
            return 1;
        window->CustB->IntValue = ProgressCreditor;
        window->CustOn->SetChecked(true);
        window->DoFindL(); // warm the engine's caches
        proxy.clear();
        const double windowMs = Tavrion_BenchMs([&] { window->DoFindL(); });
        const QStringList statements = sentStatements(proxy);
        const double directMs = Tavrion_BenchMs([&] {
            for (const QString &sql : statements)
                Tavrion_BenchReadDirectly(attachment, sql);
        });
        out << "progress of " << window->DatesM->recordCount() << " assignments of "
            << ProgressDates * ProgressCasesPerDate << " cases: the window " << QString::number(windowMs, 'f', 1)
            << " ms, its " << statements.size() << " statements directly " << QString::number(directMs, 'f', 1)
            << " ms, ratio " << QString::number(windowMs / directMs, 'f', 2) << " (goal <= 1.5)" << Qt::endl;
        window->immed_exit = true;
        window->CloseWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const QList<TVell_CaseHandler> cases = fillAssignSet(office);
    TTestWorkstation station(office);
    if (!station.logInDrainingByHand(u"DEMO"_s, TTestOffice::demoPassword()))
        return 1;
    TOxalKbmClientQuery batch;
    TOxalKbmClientSP procedure;
    station.dm.Assign_Queries({&batch});
    station.dm.Assign_SP({&procedure});
    procedure.setProcedureName(u"PR_CASESET_TO_CCC_USER"_s);
    const TDateTime day = Oxal_EncodeDate(2026, 4, 1);
    procedure.setParams({1, AssignSetID, QDate(2026, 4, 1), 1, station.user.User_id});
    const auto [batchMs, procedureMs] = Tavrion_BenchSpreadInTurns<2>(Rounds, {
        [&] { return timedRun(office, [&] { Vell_AssignCaseHandlers(batch, cases, day, station.user.User_id); }); },
        [&] { return timedRun(office, [&] { procedure.ExecProc(); }); },
    });
    out << "assigning " << cases.size() << " cases in " << WorkingSets << " sets, one batch against the set "
        << "procedure, ms: " << Tavrion_BenchVersusText(batchMs, procedureMs) << " (goal <= 2)" << Qt::endl;
    Bench_Workbench(office, out);
    Bench_WorkbenchMoves(office, out);
    return 0;
}
