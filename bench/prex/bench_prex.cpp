// The print of actions over 20,000 progress actions of 2,000 cases (sort
// entry 3, by handler, with the case data), from the click to the written
// PDF, against the same print whose rows are fetched by one query per case,
// as a naive port fetches them. One run each; the goal is a ratio of at
// least 5.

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

// The rows of the window's statement fetched case by case, with each case's
// row and persons, as one request per case each.
void fetchPerCase(TOxal_ClientKbm_DM &dm, const QString &statement, const QVariantList &params)
{
    TOxalKbmClientQuery actions;
    TOxalKbmClientQuery caseRow;
    TOxalKbmClientQuery persons;
    dm.Assign_Queries({&actions, &caseRow, &persons});
    actions.setSQL(u"select * from ("_s + statement + u") where EN_YPOTH=?"_s);
    caseRow.setSQL(u"select * from T_YPOTHES where YP_ID=?"_s);
    persons.setSQL(u"select * from T_CROSSYP join T_SYNALL on CRY_PERSON=SY_ID where CRY_YP=?"_s);
    for (int i = 0; i < Cases; ++i) {
        actions.setParams(params + QVariantList{FirstCase + i});
        actions.OxalOpen();
        for (TOxalKbmClientQuery *query : {&caseRow, &persons}) {
            query->setParams({FirstCase + i});
            query->OxalOpen();
        }
    }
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
    auto *window = TOxalFormF::CreateMDI<TBenchPrExEnerg>(TPrExEnergF::WindowKind, 0, true, false,
                                                          bench.dir.filePath(u"actions.pdf"_s));
    window->Apply_Set(SetID);
    window->prevOn->setChecked(false);
    window->CasesAlsoOn->setChecked(true);
    window->CBSort->setCurrentIndex(3);
    double fetch = 0;
    const double print = PrExBench_Seconds([&] { window->PrintBClick(); });
    fetch = PrExBench_Seconds([&] { window->Get_Data(); });
    const int rows = window->VQ->recordCount();
    TVell_PrExEnergAsk ask;
    ask.SetID = SetID;
    ask.UserColumns = window->UserColumns;
    const TVell_SqlText sql = Vell_PrExEnergSQL(ask);
    const double naiveFetch = PrExBench_Seconds([&] { fetchPerCase(*Oxal_ApplDataModule(), sql.Text, sql.Params); });
    PrExBench_Report(out, u"%1 actions of %2 cases"_s.arg(rows).arg(Cases), print, fetch, naiveFetch);
    return 0;
}
