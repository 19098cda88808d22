// The carry of balances into a new period against the plain sum it rests
// on: 100,000 lines over 2,000 accounts that transfer their balance, half in
// each of two periods, on the embedded database; PR_RECALC_BALANCES timed
// against a grouped sum of the lines it carries, those of the period it
// closes, the two taking turns for five rounds; the goal is a ratio of at
// most 4.

#include <Tavrion_BenchTimes.h>
#include <Tavrion_TestOffice.h>

#include <Oxal_TableImage.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int Rounds = 5;

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// 2,000 accounts flagged '+'; per period 500 documents of 100 lines each.
void fillOffice(TTestOffice &office)
{
    office.execute(u"execute block as declare i integer = 0; begin "
                   "while (i < 2000) do begin "
                   "insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT) "
                   "values (100000 + :i, 'Λογαριασμός ' || :i, '9' || lpad(:i, 11, '0'), 1, '+'); "
                   "i = i + 1; end end"_s);
    office.execute(u"update T_LGPERIODS set LGP_ENDDATE = '2025-12-31' where LGP_ID = 1"_s);
    office.execute(u"execute block as declare d integer = 0; declare l integer; begin "
                   "while (d < 1000) do begin "
                   "insert into T_LGDOCS (LD_ID, LD_DATE, LD_CATEG, LD_PERIOD) "
                   "values (100000 + :d, iif(:d < 500, date '2025-06-01', date '2026-06-01'), 1001, iif(:d < 500, 1, 2)); "
                   "l = 0; while (l < 100) do begin "
                   "insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT) "
                   "values (gen_id(GEN_LM_ID, 1), 100000 + :d, 100000 + mod(:d * 100 + :l, 2000), "
                   "mod(:l, 7) * 10.25, mod(:l, 3) * 4.10); "
                   "l = l + 1; end d = d + 1; end end"_s);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    TTestOffice office;
    if (!office.start()) {
        out << "server did not start: " << office.errorText() << Qt::endl;
        return 1;
    }
    fillOffice(office);
    const auto recalc = [&office] {
        return millisecondsOf([&office] { office.execute(u"execute procedure PR_RECALC_BALANCES(1)"_s); });
    };
    const auto plainSum = [&office] {
        return millisecondsOf([&office] {
            office.query(u"select LM_ACCOUNT, sum(LM_DEBIT - LM_CREDIT) from T_LGMOVES join T_LGDOCS on LD_ID = LM_DOC "
                         "where LD_PERIOD = 1 group by LM_ACCOUNT"_s);
        });
    };
    const auto [carried, summed] = Tavrion_BenchSpreadInTurns<2>(Rounds, {recalc, plainSum});
    const int lines = office.query(u"select count(*) from T_LGDOCS d join T_LGMOVES m on m.LM_DOC = d.LD_ID "
                                   "where d.LD_CATEG = 1002"_s).rows.at(0).at(0).toInt();
    out << "PR_RECALC_BALANCES over 100000 lines, 2000 accounts (" << lines << " opening lines) against the "
        << "grouped sum of the closed period's lines, ms: " << Tavrion_BenchVersusText(carried, summed)
        << " (goal at most 4)" << Qt::endl;
    return 0;
}
