// The print of actions over 20,000 progress actions of 2,000 cases (sort
// entry 3, by handler, with the case data), from the click to the written
// PDF, against the same print whose rows are fetched by one prepared query
// per case and data set, as a naive port done well fetches them. The ways
// take turns for a few rounds; the goal is a ratio of at least 5 in each.

#include "PrExBench.h"


#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Report.h>
#include <Oxal_WindLib.h>
#include <Vell_PrExEnerg.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTextStream>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Cases = 2000;
constexpr int Actions = 20000;
constexpr int FirstCase = 600000;
constexpr int FirstPerson = 600000;
constexpr int SetID = 600000;

void fillOffice(TTestOffice &office)
{
    office.execute(u"execute block as declare i integer = 0; begin while (i < 500) do begin "
                   "insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME, SY_SNAME) values (%1 + :i, 1, "
                   "'Πελάτης ' || :i, 'Όνομα', 'ΠΕΛΑΤΗΣ ' || :i); i = i + 1; end end"_s.arg(FirstPerson));
    office.execute(u"execute block as declare i integer = 0; begin while (i < %1) do begin "
                   "insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_ARC1, YP_THEMA) values (%2 + :i, %3 + mod(:i, 500), "
                   "0, 'Β-' || :i, 'Υπόθεση ' || :i); "
                   "insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND) values (gen_id(GEN_CRY_ID, 1), %2 + :i, "
                   "%3 + mod(:i, 500), 1); i = i + 1; end end"_s.arg(Cases).arg(FirstCase).arg(FirstPerson));
    office.execute(u"execute block as declare i integer = 0; begin while (i < %1) do begin "
                   "insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_MEMO) values (gen_id(GEN_ENERG_ID, 1), "
                   "3, %2 + mod(:i, %3), 1, current_date - mod(:i, 700), 'Ενέργεια ' || :i); i = i + 1; end end"_s
                       .arg(Actions).arg(FirstCase).arg(Cases));
    office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE) values (%1, 'Μετρήσεις', 1024)"_s.arg(SetID));
    office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                   "select gen_id(GEN_RSD_ID, 1), %1, EN_ID, 1024, 1 from T_ENERG where EN_YPOTH >= %2"_s
                       .arg(SetID).arg(FirstCase));
    PrExBench_CountIndexSelectivity(office);
}

// The window's print written to PDF instead of a printer.
class TBenchPrExEnerg : public TPrExEnergF
{
public:
    explicit TBenchPrExEnerg(const QString &pdf) : TPrExEnergF(false), m_pdf(pdf) {}

protected:
    bool Print_Report(TOxalReport &report) override { return report.ExportToPdf(m_pdf, QString(), QString()); }

private:
    QString m_pdf;
};

constexpr int Rounds = 3;

// The rows of the window's statement fetched case by case, with each case's
// row and persons, as one request per case each; the count of the actions.
int fetchPerCase(TOxal_ClientKbm_DM &dm, const TPrExPerCaseStatement &perCase)
{
    TOxalKbmClientQuery actions;
    TOxalKbmClientQuery caseRow;
    TOxalKbmClientQuery persons;
    dm.Assign_Queries({&actions, &caseRow, &persons});
    actions.setSQL(perCase.text());
    caseRow.setSQL(u"select * from T_YPOTHES where YP_ID=?"_s);
    persons.setSQL(u"select * from T_CROSSYP join T_SYNALL on CRY_PERSON=SY_ID where CRY_YP=?"_s);
    int rows = 0;
    for (int i = 0; i < Cases; ++i) {
        actions.setParams(perCase.params(FirstCase + i));
        actions.OxalOpen();
        rows += actions.recordCount();
        for (TOxalKbmClientQuery *query : {&caseRow, &persons}) {
            query->setParams({FirstCase + i});
            query->OxalOpen();
        }
    }
    return rows;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    TPrExBenchDesk bench;
    if (!bench.open(out, &fillOffice))
        return 1;
    const QString pdf = bench.dir.filePath(u"actions.pdf"_s);
    auto *window = TOxalFormF::CreateMDI<TBenchPrExEnerg>(TPrExEnergF::WindowKind, 0, true, false, pdf);
    window->Apply_Set(SetID);
    window->prevOn->setChecked(false);
    window->CasesAlsoOn->setChecked(true);
    window->CBSort->setCurrentIndex(3);
    TVell_PrExEnergAsk ask;
    ask.SetID = SetID;
    ask.UserColumns = window->UserColumns;
    const TVell_SqlText sql = Vell_PrExEnergSQL(ask);
    const TPrExPerCaseStatement perCase(sql.Text, sql.Params, u"RSD_ATTR>0"_s, u"EN_YPOTH=?"_s);
    std::vector<TPrExRound> rounds(Rounds);
    int rows = 0;
    for (TPrExRound &round : rounds) {
        bool written = false;
        round.print = PrExBench_Seconds([&] { written = PrExBench_Writes(pdf, [&] { window->PrintBClick(); }); });
        if (!written) {
            out << "the print wrote no PDF" << Qt::endl;
            return 1;
        }
        round.fetch = PrExBench_Seconds([&] { window->Get_Data(); });
        rows = window->VQ->recordCount();
        int peerRows = 0;
        round.naiveFetch = PrExBench_Seconds([&] { peerRows = fetchPerCase(*Oxal_ApplDataModule(), perCase); });
        if (peerRows != rows) {
            out << "the peer fetched " << peerRows << " actions, the window " << rows << Qt::endl;
            return 1;
        }
    }
    PrExBench_Report(out, u"%1 actions of %2 cases to PDF"_s.arg(rows).arg(Cases), rounds);
    return PrExBench_Met(rounds) ? 0 : 1;
}
