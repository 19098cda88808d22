// The report run of assigning a case set to a handler over 20,000 cases
// with three handler periods each, against the least the database must read
// for it: one select of the same members joined to their periods. Both run
// directly on the embedded database in this process with all rows fetched;
// best of three, the goal a ratio of at most 3.

#include <Tavrion_TestOffice.h>

#include <Oxal_DataSet.h>
#include <Oxal_DataSetImage.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_TableImage.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int Runs = 3;
constexpr int Cases = 20000;
constexpr int SetID = 36900;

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

double timed(const TOxalFbAttachment &attachment, const QString &sql, int &rows)
{
    QElapsedTimer timer;
    timer.start();
    TOxalFbTransaction transaction(attachment);
    TOxalDataSet data;
    Oxal_LoadDataSetFromImage(data, Oxal_FbQueryImage(transaction, sql));
    rows = data.recordCount();
    transaction.commit();
    return double(timer.nsecsElapsed()) / 1e6;
}

double best(const std::function<double()> &run)
{
    double fastest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < Runs; ++i)
        fastest = std::min(fastest, run());
    return fastest;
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
    const TOxalFbAttachment attachment = TOxalFbAttachment::attach(office.databasePath());
    const QString report = u"select * from PR_CASESET_TO_CCC_USER(0, %1, date '2026-07-15', 4, 1) where R_CODE > 0"_s
                               .arg(SetID);
    const QString plain = u"select RSD_REC, CCC_USER, CCC_BEGDATE, CCC_ENDDATE from T_RECSET_DET "
                          "join T_CROSSCASE_COLL on CCC_CASE = RSD_REC where RSD_RECSET = %1 and RSD_ATTR = 1"_s
                              .arg(SetID);
    int warned = 0;
    int periods = 0;
    timed(attachment, report, warned); // warm the engine's caches
    const double reportMs = best([&] { return timed(attachment, report, warned); });
    const double plainMs = best([&] { return timed(attachment, plain, periods); });
    out << "case set report over " << Cases << " cases: " << warned << " warned in " << QString::number(reportMs, 'f', 1)
        << " ms, their " << periods << " periods read plainly in " << QString::number(plainMs, 'f', 1)
        << " ms, ratio " << QString::number(reportMs / plainMs, 'f', 2) << " (goal <= 3)" << Qt::endl;
    return 0;
}
