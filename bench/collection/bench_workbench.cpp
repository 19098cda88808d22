// The collection workbench's set query over a generated office of 50,000
// collection cases with two debtors each, ten actions spread over the
// groups and three phones per debtor with a call each, every group active
// with both computations: the whole set through the server into the
// client's dataset against the same text run directly on the embedded
// database in this process, and the one-row refresh through the server.
// Beside them the plain join of what the rows show, read directly: the set's
// cases with their debtors, customers and the debtors' phones, and the
// figures of each case in each action type (count, first and last date,
// sums), the least the database must read for the workbench; the set's own
// text is held to at most twice that and to 3 s, and every row's groups must
// show what the plain join's figures make of them.
#include "bench_workbench.h"

#include <Tavrion_BenchTimes.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_FbNamedParams.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_KbmClientSP.h>
#include <Oxal_ServerError.h>
#include <Vell_AllYpCollF.h>
#include <Vell_AllYpCollSql.h>
#include <Vell_CollDetailTabs.h>
#include <Vell_SetupCollection.h>

#include <QAction>
#include <QDate>
#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// Both the rounds in which the three ways of reading the set take turns and the repeats of the
// one-row refresh use this number.
constexpr int WorkbenchRuns = 3;
constexpr int MovesRounds = 5;
// TAVRION_BENCH_WORKBENCH_CASES sets a smaller office for a quick look.
const int WorkbenchCases = qEnvironmentVariableIntValue("TAVRION_BENCH_WORKBENCH_CASES") > 0
                               ? qEnvironmentVariableIntValue("TAVRION_BENCH_WORKBENCH_CASES")
                               : 50000;
constexpr int WorkbenchSet = 36950;
// Case number i gets the id 2000000 + i and its two debtors the ids 3000000 + 2 * i and the next
// one. Case 5 is thus 2000005 with debtors 3000010 and 3000011. The one-row refresh relies on this
// numbering to name its row.
constexpr int WorkbenchFirstCase = 2000000;
constexpr int FirstPerson = 3000000;
constexpr int MovesSet = 36951;
// Moving 200 times needs 201 rows, the first one and one for each move, which is what the window
// is checked for before the timing.
constexpr int MovedRows = 200;

void fillWorkbench(TTestOffice &office)
{
    // The set must have its own record before the block below puts cases into it.
    office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE) values (%1, 'Πάγκος', 34)"_s.arg(WorkbenchSet));
    // Ten actions per case: four conversations and calls, six economic moves.
    office.execute(u"execute block as declare i integer = 0; declare c integer; declare p integer; declare k integer; "
                   "declare t integer; begin while (i < %1) do begin "
                   "c = %2 + i; "
                   "insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_ARC1, YP_BEGDATE, YP_USRNUM2) "
                   "values (:c, 0, 'Είσπραξη', 'Π-' || :i, current_date - mod(:i, 300), 1000 + mod(:i, 977)); "
                   "insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) values (0, %3, :c, 34, 1); "
                   "k = 0; while (k < 2) do begin p = %4 + 2 * i + k; "
                   "insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME) values (:p, 2, 'Οφειλέτης', :i); "
                   "insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) "
                   "values (gen_id(GEN_CRY_ID, 1), :c, :p, 2, iif(:k = 0, '+', '-')); "
                   "t = 0; while (t < 3) do begin "
                   "insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_WHEN_INS) "
                   "values (gen_id(GEN_CTE_ID, 1), :p, '210' || :p, 'Τ0', current_timestamp - mod(:p + :t, 40)); "
                   "insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN) "
                   "values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), current_timestamp - mod(:i, 30)); "
                   "t = t + 1; end k = k + 1; end "
                   "t = 0; while (t < 4) do begin "
                   "insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS) "
                   "values (gen_id(GEN_ENERG_ID, 1), 36001 + :t, :c, 1 + mod(:t, 3), current_date - :t * 7, '+'); "
                   "t = t + 1; end "
                   "t = 0; while (t < 6) do begin "
                   "insert into T_ECONOM (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_CREDIT, EN_DEBIT) "
                   "values (gen_id(GEN_ECONOM_ID, 1), 36005 + mod(:t, 4), :c, 2, current_date - :t * 5, '+', "
                   "iif(mod(:t, 4) >= 2, 50 + :t, 0), iif(mod(:t, 4) < 2, 500 + :t, 0)); "
                   "t = t + 1; end "
                   "i = i + 1; end end"_s.arg(WorkbenchCases)
                       .arg(WorkbenchFirstCase)
                       .arg(WorkbenchSet)
                       .arg(FirstPerson));
}

// Every group counts or sums its types and dates them.
TVell_AllYpCollSql workbenchComposer(TTestOffice &office)
{
    // These groups take the four types that the office's T_ENERG rows carry. Both updates must
    // come before the groups are read below, because the composer works from what that read
    // returns.
    office.execute(u"update T_COLL_CASEAGGR set CCA_TYPE1 = 1, CCA_TYPE2 = 2, CCA_ENTYPES = '36001,36002,36003,36004' "
                   "where CCA_ID in (1, 2, 4, 5, 21, 22, 23)"_s);
    // These groups take the types of the T_ECONOM rows, the ones with debits and credits. The two
    // lists share no type, and both must stay in step with the types fillWorkbench writes.
    office.execute(u"update T_COLL_CASEAGGR set CCA_TYPE1 = 4, CCA_TYPE2 = 2, CCA_ENTYPES = '36005,36006,36007,36008' "
                   "where CCA_ID in (7, 8, 9, 10, 31, 32)"_s);
    const auto groups = office.read(u"select * from T_COLL_CASEAGGR"_s);
    // Only the section NONE is asked for, the same word that stands for the case and debtor field
    // lists below, while the optional columns are switched on by hand.
    const auto settings = office.read(u"select * from T_DBINI where INI_SECTION = 'NONE'"_s);
    TVell_AllYpCollSql sql;
    sql.Case_UDF_IDs = sql.Anti_UDF_IDs = u"NONE"_s;
    sql.Switches.CaseAgeOn = sql.Switches.LastEnergOn = sql.Switches.CustOn = true;
    sql.Switches.AddCnt_3_6_On = sql.Switches.UserAnathOn = true;
    sql.ReadFromMemIni(*settings, *groups, 0);
    QString refusal;
    // This composes the texts used later: FSetCaseSQL for the whole set and FOneCaseSQL for a
    // single row. It comes after the switches and the groups are in place.
    sql.Make_Case_SQL(refusal);
    return sql;
}

// The plain join's two statements, each read whole; the figures by case and
// type stay in `figures`.
double readPlainJoin(const TOxalFbAttachment &attachment, int *rows, TOxalDataSet *figures)
{
    // A row here is a case, a debtor and a phone. Two debtors with three phones each make six rows
    // per case, so 50,000 cases give 300,000 rows. The phones are joined from the left, so a
    // debtor without one would still keep a row.
    static const QString people =
        u"select YP_ID, YP_BEGDATE, YP_THEMA, YP_ARC1, YP_USRNUM2, CUST.SY_LNAME CUST_NAME, CRY_MAIN, ANTI.SY_ID, "
        "ANTI.SY_LNAME, ANTI.SY_FNAME, CTE_ID, CTE_TEL, CTE_TYPESTR from T_RECSET_DET "
        "join T_YPOTHES on YP_ID = RSD_REC join T_CROSSYP on CRY_YP = YP_ID and CRY_KIND = 2 "
        "join T_SYNALL ANTI on ANTI.SY_ID = CRY_PERSON left join T_SYNALL CUST on CUST.SY_ID = YP_CUST "
        "left join T_COLL_TELS on CTE_SYNALL = ANTI.SY_ID where RSD_RECSET = ? and RSD_ATTR = 1"_s;
    // Despite its name the statement brings the count, the first and last date and the sums of
    // each type in each case. T_ENERG has no sums here, so its half gives zeros, cast so that both
    // halves of the union have the same money type. rowsAgainstPlainJoin reads the seven columns
    // by position, so their order must not change alone.
    static const QString lastActions =
        u"select RSD_REC, EN_CATEG, count(*) N, cast(min(EN_DATE) as date) F, cast(max(EN_DATE) as date) L, "
        "cast(0 as EMONEY_TYPE) DEBITS, cast(0 as EMONEY_TYPE) CREDITS "
        "from T_RECSET_DET join T_ENERG on EN_YPOTH = RSD_REC "
        "where RSD_RECSET = ? and RSD_ATTR = 1 group by RSD_REC, EN_CATEG union all "
        "select RSD_REC, EN_CATEG, count(*), cast(min(EN_DATE) as date), cast(max(EN_DATE) as date), "
        "coalesce(sum(EN_DEBIT), 0), coalesce(sum(EN_CREDIT), 0) from T_RECSET_DET join T_ECONOM on EN_YPOTH = RSD_REC "
        "where RSD_RECSET = ? and RSD_ATTR = 1 group by RSD_REC, EN_CATEG"_s;
    // The time covers opening the transaction, both reads with the loading of their rows, and the
    // commit, like the direct reading of the set it is compared with.
    return Tavrion_BenchMs([&] {
        TOxalFbTransaction transaction(attachment);
        TOxalDataSet data;
        Oxal_LoadDataSetFromImage(data, Oxal_FbQueryImage(transaction, people, {WorkbenchSet}));
        *rows = data.recordCount();
        // The set's number is given twice because each half of the union has its own placeholder.
        Oxal_LoadDataSetFromImage(*figures, Oxal_FbQueryImage(transaction, lastActions, {WorkbenchSet, WorkbenchSet}));
        transaction.commit();
    });
}

// What a group's computation makes of one case's figures by type.
struct TTypeFigures {
    int count = 0;
    // An invalid date means that no action has been met yet, and groupFigure and the comparison of
    // the rows both rely on that.
    QDate first;
    QDate last;
    double debits = 0;
    double credits = 0;
};

// Merges the case's figures over the types listed in the group, then picks the one the kind asks
// for. With types 36005 to 36008 a case of this office gives 6 moves, a first date 25 days back, a
// last date of today, debits of 2010 and credits of 105.
QVariant groupFigure(const TCollAggrInfo &aggr, int kind, const QHash<int, TTypeFigures> &byType)
{
    TTypeFigures group;
    for (const QString &type : aggr.Types.split(u',')) {
        const auto found = byType.constFind(type.toInt());
        // A type in which the case has no action adds nothing. If none of the types is found, the
        // count and sums stay 0 and the dates stay invalid.
        if (found == byType.constEnd())
            continue;
        group.count += found->count;
        if (!group.first.isValid() || found->first < group.first)
            group.first = found->first;
        if (!group.last.isValid() || found->last > group.last)
            group.last = found->last;
        group.debits += found->debits;
        group.credits += found->credits;
    }
    // The two groups of debts show what is owed as a positive figure, the others show what was
    // credited. From debits of 2010 and credits of 105 the former get 1905 and the latter -1905.
    const bool debits = aggr.Group == Vell_CollAggrStartDebts || aggr.Group == Vell_CollAggrAddedCharges;
    switch (kind) {
    case Vell_CollAggrCount: return group.count;
    case Vell_CollAggrFirstDate: return group.first;
    case Vell_CollAggrLastDate: return group.last;
    case Vell_CollAggrValue: return debits ? group.debits - group.credits : group.credits - group.debits;
    default: return {};
    }
}

// The rows of the set whose groups' figures or last action differ from what
// the plain join's figures by case and type make of them.
int rowsAgainstPlainJoin(const TVell_AllYpCollSql &sql, TOxalDataSet &set, TOxalDataSet &figures)
{
    // The outer key is the case and the inner one the type, so that a row of the set finds all
    // figures of its case at once.
    QHash<int, QHash<int, TTypeFigures>> byCase;
    for (figures.first(); !figures.eof(); figures.next()) {
        TTypeFigures &type = byCase[figures.field(0)->value().toInt()][figures.field(1)->value().toInt()];
        // The assignment replaces what was there, so a type must come from only one of the two
        // tables. That holds here, with 36001 to 36004 in T_ENERG and 36005 to 36008 in T_ECONOM.
        type = {figures.field(2)->value().toInt(), figures.field(3)->value().toDate(), figures.field(4)->value().toDate(),
                figures.field(5)->value().toDouble(), figures.field(6)->value().toDouble()};
    }
    int differing = 0;
    for (set.first(); !set.eof(); set.next()) {
        // A case without figures gets an empty entry here. Its last action then stays invalid,
        // which equals an empty LAST_DATE. The reference holds through the round because nothing
        // else is inserted into the hash meanwhile.
        const QHash<int, TTypeFigures> &byType = byCase[set.fieldByName(u"YP_ID"_s).asInteger()];
        bool same = true;
        QDate lastAction;
        // The last action is sought over all types of the case, not only those of one group. In
        // this office it is today, from types 36001 and 36005, whose newest rows carry the current
        // date.
        for (const TTypeFigures &type : byType)
            if (!lastAction.isValid() || type.last > lastAction)
                lastAction = type.last;
        same = set.fieldByName(u"LAST_DATE"_s).value().toDate() == lastAction;
        for (const TCollAggrInfo &aggr : sql.Aggr) {
            // A group without a statement or without types is left out of the comparison.
            if (!aggr.HasStatement() || aggr.Types.isEmpty())
                continue;
            // Each group has up to two computations, each with its own column. Kind 0 marks a
            // place not in use, and its column must not be looked up.
            for (const auto &[kind, column] : {std::pair{aggr.Kind1, aggr.Name1}, std::pair{aggr.Kind2, aggr.Name2}}) {
                if (kind == 0)
                    continue;
                const QVariant shown = set.fieldByName(column).value();
                const QVariant wanted = groupFigure(aggr, kind, byType);
                // Sums are compared as doubles within half a cent, counts and dates exactly. An
                // empty count or sum reads as 0 and so agrees with a case that has no such
                // actions.
                same = same && (kind == Vell_CollAggrValue ? qAbs(shown.toDouble() - wanted.toDouble()) < 0.005
                                : kind == Vell_CollAggrCount  ? shown.toInt() == wanted.toInt()
                                                              : shown.toDate() == wanted.toDate());
            }
        }
        // A row counts once, however many of its columns differ.
        differing += same ? 0 : 1;
    }
    return differing;
}

} // namespace

void Bench_Workbench(TTestOffice &office, QTextStream &out)
{
    const double fillMs = Tavrion_BenchMs([&] { fillWorkbench(office); });
    out << "workbench office of " << WorkbenchCases << " cases made in " << QString::number(fillMs / 1000, 'f', 1) << " s"
        << Qt::endl;
    TVell_AllYpCollSql sql = workbenchComposer(office);
    // The figures for these groups, as the first display after a change of
    // the groups' types computes them.
    const double keepMs = Tavrion_BenchMs([&] {
        // The thirteen placeholders take the lists in the order FiguresLists gives them, so the
        // procedure's parameters and that list have to change together. This runs before the first
        // direct reading below, which does not keep the figures itself.
        office.execute(u"execute procedure PR_COLL_CASEFIG_KEEP(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                       sql.FiguresLists());
    });
    out << "workbench figures of the office's cases kept for the groups in " << QString::number(keepMs / 1000, 'f', 1)
        << " s" << Qt::endl;
    const TOxalFbAttachment attachment = TOxalFbAttachment::attach(office.databasePath());
    // The text names its parameter for the client, while the embedded engine takes placeholders.
    // The direct reading passes one value, the set's number, in place of ARECSET.
    const QString direct = Oxal_FbNamedParams(sql.FSetCaseSQL).sql;
    int directRows = 0;
    const auto readDirectly = [&] {
        return Tavrion_BenchMs([&] {
            TOxalFbTransaction transaction(attachment);
            TOxalDataSet data;
            Oxal_LoadDataSetFromImage(data, Oxal_FbQueryImage(transaction, direct, {WorkbenchSet}));
            directRows = data.recordCount();
            transaction.commit();
        });
    };
    readDirectly(); // warm the engine's caches
    TTestWorkstation station(office);
    if (!station.logInDrainingByHand(u"DEMO"_s, TTestOffice::demoPassword())) {
        out << "the workstation could not log in" << Qt::endl;
        return;
    }
    // Declared after the workstation, these objects are destroyed before the dm they are assigned
    // to.
    TOxalKbmClientQuery set;
    TOxalKbmClientQuery one;
    TOxalKbmClientSP keep;
    station.dm.Assign_Queries({&set, &one});
    station.dm.Assign_SP({&keep});
    // The figures outlive the timed rounds, because the rows of the set are checked against them
    // at the end.
    TOxalDataSet joinFigures;
    int serverRows = 0;
    int joinRows = 0;
    TTavrionBenchSpread directMs, serverMs, joinMs;
    try {
        // The spreads come back in the order of the three functions: server, direct, plain join.
        // Changing the order here means changing the indexes below.
        const auto spreads = Tavrion_BenchSpreadInTurns<3>(WorkbenchRuns, {
            [&] {
                return Tavrion_BenchMs([&] {
                    // The way through the server also pays for the check of the kept figures in
                    // each round. The direct reading does not, so this cost counts towards the
                    // server's ratio.
                    Vell_AllYpColl_KeepFigures(keep, sql);
                    Vell_AllYpColl_Open(set, sql.FSetCaseSQL, {{u"ARECSET"_s, WorkbenchSet}});
                    serverRows = set.recordCount();
                });
            },
            readDirectly,
            [&] { return readPlainJoin(attachment, &joinRows, &joinFigures); },
        });
        serverMs = spreads[0];
        directMs = spreads[1];
        joinMs = spreads[2];
    } catch (const EOxalServerError &error) {
        // A refusal by the server in any round ends the benchmark with this line, since there
        // would be no complete timings or rows to compare.
        out << "workbench set of " << WorkbenchCases << " cases: through the server refused: " << error.message()
            << Qt::endl;
        return;
    }
    const double oneMs = Tavrion_BenchBest(WorkbenchRuns, [&] {
        return Tavrion_BenchMs([&] {
            // This is case number 777 with its first debtor, ids 2000777 and 3001554. An office
            // made smaller than 778 cases does not hold it, and the refresh would then time a
            // search for a missing row.
            Vell_AllYpColl_Open(one, sql.FOneCaseSQL, {{u"ARECSET"_s, WorkbenchSet}, {u"THIS_CASE"_s, WorkbenchFirstCase + 777},
                                                       {u"THIS_ANTI"_s, FirstPerson + 2 * 777}});
        });
    });
    out << "workbench set of " << WorkbenchCases << " cases: " << serverRows << " rows through the server against "
        << directRows << " directly, ms: " << Tavrion_BenchVersusText(serverMs, directMs)
        << " (goal <= 1.5); one row refreshed in " << QString::number(oneMs, 'f', 1) << " ms" << Qt::endl;
    // Here the direct reading is the one being measured and the plain join its yardstick, the
    // reverse of its part in the line above. The goals are only printed, and nothing fails when
    // they are missed.
    out << "  the set's text directly against the plain join of what it shows (" << joinRows
        << " case, debtor and phone rows and the last actions), ms: " << Tavrion_BenchVersusText(directMs, joinMs)
        << " (goal <= 2, and at most 3000 ms directly)" << Qt::endl;
    // The check walks the rows left in the client by the last server round, outside all timings.
    out << "  rows of the set whose groups' figures or last action differ from the plain join's: "
        << rowsAgainstPlainJoin(sql, set, joinFigures) << " of " << serverRows << Qt::endl;
}

// Moving through 200 rows of the workbench with the phone tab shown, against
// 200 bare requests of the same phone statement, taking turns for five rounds.
void Bench_WorkbenchMoves(TTestOffice &office, QTextStream &out)
{
    office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE) values (%1, 'Κινήσεις', 34)"_s.arg(MovesSet));
    // Takes the lowest 200 / 2 + 1 = 101 cases of the big set. With two debtors each they give 202
    // rows, enough for the 201 needed. Without Bench_Workbench before it there would be nothing to
    // copy.
    office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                   "select first %1 0, %2, RSD_REC, 34, 1 from T_RECSET_DET where RSD_RECSET = %3 order by RSD_REC"_s
                       .arg(MovedRows / 2 + 1)
                       .arg(MovesSet)
                       .arg(WorkbenchSet));
    TTestWindowDesk desk(office);
    if (!desk.open(1366, 768)) {
        out << "the workbench desk could not open" << Qt::endl;
        return;
    }
    Vell_SetupCollection(*desk.info.Registry);
    Vell_ShowAllYpColl(MovesSet);
    auto *window = qobject_cast<TVell_AllYpCollF *>(Find_WindowForm(TVell_AllYpCollF::WindowKind, 0));
    // The check covers both a window that did not open and a set too small for the moves, such as
    // one from an office of 50 cases.
    if (!window || window->GYQ->recordCount() < MovedRows + 1) {
        out << "the workbench did not show the set" << Qt::endl;
        return;
    }
    window->DetTabs->setCurrentIndex(TVell_AllYpCollBaseF::TelTab);
    window->DisplayPlusL->setChecked(true);
    // The debtors are kept in the order of the rows, so the debtor at index i is the one the
    // window reaches after i moves.
    QList<int> debtors;
    for (window->GYQ->first(); !window->GYQ->eof(); window->GYQ->next())
        debtors << window->GYQ->fieldByName(u"ANTI_ID"_s).asInteger();
    TOxalKbmClientQuery bare;
    desk.client.dm.Assign_Queries({&bare});
    const auto [movesMs, bareMs] = Tavrion_BenchSpreadInTurns<2>(MovesRounds, {
        [&] {
            return Tavrion_BenchMs([&] {
                // Going back to the first row is part of the timed work. The previous round left
                // the cursor 200 rows further on.
                window->GYQ->first();
                for (int i = 0; i < MovedRows; ++i)
                    window->GYQ->next();
            });
        },
        [&] {
            return Tavrion_BenchMs([&] {
                // Starts at 1 because the moves land on rows 1 to 200. The bare requests therefore
                // ask for the phones of the same debtors in the same order.
                for (int i = 1; i <= MovedRows; ++i)
                    Vell_AllYpColl_Open(bare, window->Sql.TelSQL, {{u"SYNALL"_s, debtors.value(i)}});
            });
        },
    });
    out << "workbench moves over " << MovedRows << " rows with the phones shown against " << MovedRows
        << " bare phone requests, ms: " << Tavrion_BenchVersusText(movesMs, bareMs) << " (goal <= 1.3)" << Qt::endl;
    window->immed_exit = true;
    window->CloseWindow();
}
