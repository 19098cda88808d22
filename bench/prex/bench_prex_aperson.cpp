// The file of one customer with 2,000 cases, each with 3 persons and 2
// handlers, and 20,000 economic moves, as the moves-by-case Word document
// (kind 0312), from the click to the written file, against the same output
// whose links, persons and moves are fetched by one prepared query per case
// each, as a naive port done well fetches them. The ways take turns for a
// few rounds; the goal is a ratio of at least 5 in each.

#include "PrExBench.h"

#include <Ek_RTF.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_PrExAPerson.h>
#include <Vell_PrExEnergSQL.h>
#include <Vell_TreeCodes.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Fills a test office, opens the customer's window on it and times, round by round, the Word
// output, the window's own fetch and a fetch case by case. The window's fetch is timed apart so
// that TPrExRound::ratio can replace it with the slower one inside the print's time. The per-case
// statement is built from the window's current set, so it has to follow Get_Data in each round. A
// round whose output or move count is wrong ends the run with exit code 1, as does a missed goal.
constexpr int Cases = 2000;
constexpr int Moves = 20000;
constexpr int FirstCase = 610000;
constexpr int Customer = 610000;
// The opponents take the 200 ids after the customer's, 610001 to 610200, in the same table; the
// case ids may equal them because they belong to another table.
constexpr int FirstOpponent = 610001;
constexpr int ExpenseType = 52;
constexpr int FeeType = 43;

// Rows go in after the rows they name: persons, then cases with their links, then moves.
void fillOffice(TTestOffice &office)
{
    office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME, SY_SNAME) values (%1, 1, 'Πελάτης', "
                   "'Μετρήσεων', 'ΠΕΛΑΤΗΣ')"_s.arg(Customer));
    office.execute(u"execute block as declare i integer = 0; begin while (i < 200) do begin "
                   "insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME, SY_SNAME) values (%1 + :i, 2, "
                   "'Αντίδικος ' || :i, 'Όνομα', 'ΑΝΤΙΔΙΚΟΣ ' || :i); i = i + 1; end end"_s.arg(FirstOpponent));
    // Each case gets five links: the customer, two opponents and two handlers (kind 512). The
    // second opponent is the next one round the ring, so it differs from the first: case 199 has
    // 610200 and then 610001.
    office.execute(
        u"execute block as declare i integer = 0; begin while (i < %1) do begin "
        "insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_ARC1, YP_THEMA, YP_BEGDATE) values (%2 + :i, %3, %4 + mod(:i, 200), "
        "'Μ-' || :i, 'Υπόθεση ' || :i, current_date - mod(:i, 900)); "
        "insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values (gen_id(GEN_CRY_ID, 1), %2 + :i, %3, 1, '+'); "
        "insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values (gen_id(GEN_CRY_ID, 1), %2 + :i, "
        "%4 + mod(:i, 200), 2, '+'); "
        "insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values (gen_id(GEN_CRY_ID, 1), %2 + :i, "
        "%4 + mod(:i + 1, 200), 2, '-'); "
        "insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values (gen_id(GEN_CRY_ID, 1), %2 + :i, 1, 512, '+'); "
        "insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values (gen_id(GEN_CRY_ID, 1), %2 + :i, 2, 512, '-'); "
        "i = i + 1; end end"_s.arg(Cases).arg(FirstCase).arg(Customer).arg(FirstOpponent));
    // Each case gets 10 moves. As the number of cases is even, all moves of one case share a type:
    // i = 2001 goes to case 610001 with type 43, debit 60 and credit 0.
    office.execute(u"execute block as declare i integer = 0; begin while (i < %1) do begin "
                   "insert into T_ECONOM (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_MEMO, EN_DEBIT, EN_CREDIT) "
                   "values (gen_id(GEN_ECONOM_ID, 1), iif(mod(:i, 2) = 0, %4, %5), %2 + mod(:i, %3), 1, "
                   "current_date - mod(:i, 700), 'Κίνηση ' || :i, mod(:i, 7) * 10, mod(:i, 3) * 10); i = i + 1; end end"_s
                       .arg(Moves).arg(FirstCase).arg(Cases).arg(ExpenseType).arg(FeeType));
    // Comes last, because the statistics have to be counted over the filled tables.
    PrExBench_CountIndexSelectivity(office);
}

// Each round has to reach the goal by itself, so more rounds make the benchmark stricter.
constexpr int Rounds = 3;

// Each case's links, persons and moves, one request each per case; the count of the moves.
int fetchPerCase(TOxal_ClientKbm_DM &dm, const TPrExPerCaseStatement &moves)
{
    TOxalKbmClientQuery caseMoves;
    TOxalKbmClientQuery links;
    TOxalKbmClientQuery persons;
    dm.Assign_Queries({&caseMoves, &links, &persons});
    // The sort is added after the whole statement, so it covers all arms of a union; the text must
    // not already end in a sort of its own.
    caseMoves.setSQL(moves.text() + u" order by 1"_s);
    links.setSQL(u"select * from T_CROSSYP where CRY_YP=? order by CRY_KIND, CRY_MAIN"_s);
    // Leaving out kind 512 drops the handlers, so three of the five links give a person.
    persons.setSQL(u"select SY_ID, SY_KIND, SY_LNAME||' '||SY_FNAME SY_NAME, SY_ADDR1, SY_TEL1, SY_AFM from T_SYNALL "
                   "join T_CROSSYP on CRY_PERSON=SY_ID where CRY_YP=? and CRY_KIND<>512"_s);
    int rows = 0;
    for (int i = 0; i < Cases; ++i) {
        caseMoves.setParams(moves.params(FirstCase + i));
        caseMoves.OxalOpen();
        rows += caseMoves.recordCount();
        // These two are opened for their cost alone; only the moves are counted, to be checked
        // against the window.
        for (TOxalKbmClientQuery *query : {&links, &persons}) {
            query->setParams({FirstCase + i});
            query->OxalOpen();
        }
    }
    return rows;
}

// The files of `folder` by name.
QStringList filesIn(const QString &folder)
{
    // Only names are compared by the caller: a file written over under its old name does not show
    // as new.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

int main(int argc, char *argv[])
{
    // Must be set before the QApplication is made, which picks its platform plugin then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    TTestOffice office;
    if (!office.start()) {
        out << "server did not start: " << office.errorText() << Qt::endl;
        return 1;
    }
    fillOffice(office);
    TTestWindowDesk desk(office);
    if (!desk.open(1366, 768)) {
        out << "the demo user could not log in" << Qt::endl;
        return 1;
    }
    Vell_InitEnTypeRoots();
    QTemporaryDir dir;
    TFiles_Info &files = *Appl_Info->FilesInfo;
    // The output is looked for in this same folder, so the check in the loop depends on this path.
    files.Temp_Path = dir.path() + u'/';
    files.RtfTempl_Path = PrExBench_SourceFolder(u"schema/demo/TemplatesRtf"_s);
    files.NeedsTemplRTFFolders = true;
    desk.globals->Load_Templ_IntoMem();
    auto *window = TOxalFormF::CreateMDI<TVellPrExAPersonF>(TVellPrExAPersonF::WindowKind, Customer, true, false);
    window->Open_Person(Customer);
    window->OpenDocument = false;
    window->LB->setCurrentRow(1);
    // Called directly, so the choice of the row takes effect without a real mouse click.
    window->LBClick();
    if (!window->SelectTemplate(u"WA0312_MOVES"_s)) {
        out << "the template is missing" << Qt::endl;
        return 1;
    }
    std::vector<TPrExRound> rounds(Rounds);
    int allMoves = 0;
    for (TPrExRound &round : rounds) {
        // Listed before the clock starts, so that reading the folder is not part of the print's
        // time.
        const QStringList before = filesIn(dir.path());
        round.print = PrExBench_Seconds([&] { window->WordBClick(); });
        if (filesIn(dir.path()) == before) {
            out << "the Word run wrote no file" << Qt::endl;
            return 1;
        }
        // With a print of 2 s, this fetch 0.5 s and the per-case fetch 9.5 s, the ratio is (9.5 +
        // 1.5) / 2 = 5.5.
        round.fetch = PrExBench_Seconds([&] { window->Get_Data(); });
        // Filter and range are lifted so that recordCount covers the moves of all cases, as the
        // peer's sum does.
        window->Eco->setFiltered(false);
        window->Eco->cancelRange();
        allMoves = window->Eco->recordCount();
        TVell_PrExEnergAsk ask;
        ask.SetID = window->EnergSet_ID;
        const TVell_SqlText sql = Vell_PrExEnergSQL(ask);
        // The marker must match the statement's text exactly. Without a match no case condition is
        // added, each request returns the whole set, and the count check below stops the run.
        const TPrExPerCaseStatement moves(sql.Text, sql.Params, u"RSD_ATTR>0"_s, u"EN_YPOTH=?"_s);
        int peerMoves = 0;
        round.naiveFetch = PrExBench_Seconds([&] { peerMoves = fetchPerCase(*Oxal_ApplDataModule(), moves); });
        if (peerMoves != allMoves) {
            out << "the peer fetched " << peerMoves << " moves, the window " << allMoves << Qt::endl;
            return 1;
        }
    }
    PrExBench_Report(out, u"one customer's Word file, %1 cases and %2 moves"_s.arg(window->Yp->recordCount()).arg(allMoves),
                     rounds);
    return PrExBench_Met(rounds) ? 0 : 1;
}
