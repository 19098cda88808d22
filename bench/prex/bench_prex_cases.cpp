// The print of cases over 5,000 cases with two opponents and two handlers
// each, kind 0205 with ten actions a case, from the click to the written
// PDF, against the same print whose rows are fetched by one prepared query
// per case and dataset, as a naive port done well fetches them: the
// window's own statements, each made a statement of one case. The ways
// take turns for a few rounds; the goal is a ratio of at least 5 in each.
// Each round's PDF is read back: a case's page must show that case's own
// subject, opponent and actions.

#include "PrExBench.h"


#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Report.h>
#include <Oxal_WindLib.h>
#include <Vell_PrExCases.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QListWidget>
#include <QTextStream>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Cases = 5000;
constexpr int ActionsPerCase = 10;
constexpr int FirstCase = 700000;
constexpr int FirstPerson = 700000;
constexpr int SetID = 700000;
// A case in the middle of the print, whose page the bench reads back.
constexpr int KnownCase = 4321;

void fillOffice(TTestOffice &office)
{
    office.execute(u"execute block as declare i integer = 0; begin while (i < 1500) do begin "
                   "insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME, SY_SNAME) values (%1 + :i, "
                   "case when :i < 500 then 1 else 2 end, 'Πρόσωπο ' || :i, 'Όνομα', 'ΠΡΟΣΩΠΟ ' || :i); "
                   "i = i + 1; end end"_s.arg(FirstPerson));
    // Each case: its customer, a main and another opponent, a main and
    // another handler.
    office.execute(u"execute block as declare i integer = 0; begin while (i < %1) do begin "
                   "insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_ARC1, YP_THEMA) values (%2 + :i, %3 + mod(:i, 500), "
                   "%3 + 500 + mod(:i, 500), 'Γ-' || :i, 'Υπόθεση ' || :i); "
                   "insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values (gen_id(GEN_CRY_ID, 1), "
                   "%2 + :i, %3 + mod(:i, 500), 1, '+'); "
                   "insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values (gen_id(GEN_CRY_ID, 1), "
                   "%2 + :i, %3 + 500 + mod(:i, 500), 2, '+'); "
                   "insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values (gen_id(GEN_CRY_ID, 1), "
                   "%2 + :i, %3 + 1000 + mod(:i, 500), 2, '-'); "
                   "insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values (gen_id(GEN_CRY_ID, 1), "
                   "%2 + :i, 1, 512, '+'); "
                   "insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values (gen_id(GEN_CRY_ID, 1), "
                   "%2 + :i, 2, 512, '-'); "
                   "i = i + 1; end end"_s.arg(Cases).arg(FirstCase).arg(FirstPerson));
    office.execute(u"execute block as declare i integer = 0; begin while (i < %1) do begin "
                   "insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_MEMO) values (gen_id(GEN_ENERG_ID, 1), "
                   "3, %2 + mod(:i, %3), 1, current_date - mod(:i, 700), 'Ενέργεια ' || :i); i = i + 1; end end"_s
                       .arg(Cases * ActionsPerCase).arg(FirstCase).arg(Cases));
    office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE) values (%1, 'Μετρήσεις', 34)"_s.arg(SetID));
    office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                   "select gen_id(GEN_RSD_ID, 1), %1, YP_ID, 34, 1 from T_YPOTHES where YP_ID >= %2"_s
                       .arg(SetID).arg(FirstCase));
    PrExBench_CountIndexSelectivity(office);
}

// The window's print written to PDF instead of a printer; the time from
// the click to the report's start is the print's own fetch of its rows.
class TBenchPrExCases : public TprYpothF
{
public:
    explicit TBenchPrExCases(const QString &pdf) : m_pdf(pdf) {}
    void startClock() { m_clock.start(); }
    double fetchSeconds() const { return m_fetched; }

protected:
    bool Print_Report(TOxalReport &report) override
    {
        m_fetched = double(m_clock.nsecsElapsed()) / 1e9;
        return report.ExportToPdf(m_pdf, QString(), QString());
    }

private:
    QString m_pdf;
    QElapsedTimer m_clock;
    double m_fetched = 0;
};

// The text of the print around one case, from its file code to the next
// case's: its subject, its actions and its other opponent, and no action of
// the case before it. Empty when it holds; else what is missing.
QString missingDetailsOfCase(const QString &pdf, int caseIndex)
{
    QProcess reader;
    reader.start(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
    if (!reader.waitForFinished(120000) || reader.exitCode() != 0)
        return u"pdftotext could not read the PDF"_s;
    // Lines and the blanks between words as one blank each: a word's end is a blank.
    const QString text = QString::fromUtf8(reader.readAllStandardOutput()).simplified() + u' ';
    const qsizetype from = text.indexOf(u"Γ-%1 "_s.arg(caseIndex));
    const qsizetype to = text.indexOf(u"Γ-%1 "_s.arg(caseIndex + 1), from);
    if (from < 0 || to < 0)
        return u"the file codes of cases %1 and %2"_s.arg(caseIndex).arg(caseIndex + 1);
    const QString details = text.mid(from, to - from);
    QStringList expected = {u"Υπόθεση %1 "_s.arg(caseIndex),
                            u"[%1] Πρόσωπο %2 Όνομα"_s.arg(FirstPerson + 1000 + caseIndex % 500).arg(1000 + caseIndex % 500)};
    for (int action = caseIndex; action < Cases * ActionsPerCase; action += Cases)
        expected << u"Ενέργεια %1 "_s.arg(action);
    for (const QString &one : expected)
        if (!details.contains(one))
            return one.trimmed();
    if (details.contains(u"Ενέργεια %1 "_s.arg(caseIndex - 1)))
        return u"no action of case %1"_s.arg(caseIndex - 1);
    return {};
}

constexpr int Rounds = 3;

// The window's statements of its last print, one request per case and
// dataset: the case, its main customer, main opponent, other customers,
// other opponents, handlers and actions; the count of the actions. Each arm
// of the actions' union filters its own rows by the case.
int fetchPerCase(TprYpothF &window)
{
    struct TPerCase
    {
        TOxalKbmClientQuery *source;
        QString caseColumn;
        QString caseField;
    };
    const QList<TPerCase> sources = {
        {window.YpQ, u"YP_ID"_s, u"YP_ID"_s},         {window.CustQ, u"SY_ID"_s, u"YP_CUST"_s},
        {window.AntiQ, u"SY_ID"_s, u"YP_ANTI"_s},     {window.RestCustQ, u"CRY_YP"_s, u"YP_ID"_s},
        {window.RestAntiQ, u"CRY_YP"_s, u"YP_ID"_s},  {window.UsersQ, u"CRY_YP"_s, u"YP_ID"_s},
        {window.EnergQ, u"EN_YPOTH"_s, u"YP_ID"_s},
    };
    const TPrExPerCaseStatement caseActions(window.EnergQ->SqlText(), window.EnergQ->Params(), u"RSD_ATTR>0"_s,
                                            u"EN_YPOTH=?"_s);
    std::vector<std::unique_ptr<TOxalKbmClientQuery>> queries;
    for (const TPerCase &one : sources) {
        QString statement = one.source->SqlText();
        if (const qsizetype order = statement.lastIndexOf(u"\norder by"_s, -1, Qt::CaseInsensitive); order >= 0)
            statement.truncate(order);
        queries.push_back(std::make_unique<TOxalKbmClientQuery>());
        Oxal_ApplDataModule()->Assign_Queries({queries.back().get()});
        queries.back()->setSQL(one.source == window.EnergQ
                                   ? caseActions.text()
                                   : u"select * from ("_s + statement + u") where "_s + one.caseColumn + u"=?"_s);
    }
    int actionRows = 0;
    // The window's own step per case filters its details; the peer fetches
    // them instead, and hands the step back for the print's next round.
    const auto filterDetails = window.YpQ->afterScroll;
    window.YpQ->afterScroll = nullptr;
    for (window.YpQ->first(); !window.YpQ->eof(); window.YpQ->next())
        for (std::size_t i = 0; i < queries.size(); ++i) {
            const TPerCase &one = sources.at(qsizetype(i));
            const int caseId = window.YpQ->fieldByName(one.caseField).asInteger();
            queries[i]->setParams(one.source == window.EnergQ ? caseActions.params(caseId) : QVariantList{caseId});
            queries[i]->OxalOpen();
            if (one.source == window.EnergQ)
                actionRows += queries[i]->recordCount();
        }
    window.YpQ->afterScroll = filterDetails;
    return actionRows;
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
    const QString pdf = bench.dir.filePath(u"cases.pdf"_s);
    auto *window = TOxalFormF::CreateMDI<TBenchPrExCases>(TprYpothF::WindowKind, 0, true, false, pdf);
    window->Apply_Set(SetID, nullptr);
    window->prevOn->setChecked(false);
    window->EnDateOn->setChecked(false);
    window->EnCategOn->setChecked(false);
    window->EkkrOn->setChecked(false);
    std::vector<TPrExRound> rounds(Rounds);
    int actions = 0;
    for (TPrExRound &round : rounds) {
        window->LB->setCurrentRow(1);
        bool written = false;
        round.print = PrExBench_Seconds([&] {
            window->startClock();
            written = PrExBench_Writes(pdf, [&] { window->PrintBClick(); });
        });
        if (!written) {
            out << "the print wrote no PDF" << Qt::endl;
            return 1;
        }
        if (const QString missing = missingDetailsOfCase(pdf, KnownCase); !missing.isEmpty()) {
            out << "the print's page of case " << KnownCase << " lacks " << missing << Qt::endl;
            return 1;
        }
        round.fetch = window->fetchSeconds();
        window->EnergQ->cancelRange();
        actions = window->EnergQ->recordCount();
        int peerActions = 0;
        round.naiveFetch = PrExBench_Seconds([&] { peerActions = fetchPerCase(*window); });
        if (peerActions != actions) {
            out << "the peer fetched " << peerActions << " actions, the window " << actions << Qt::endl;
            return 1;
        }
    }
    PrExBench_Report(out, u"%1 cases with %2 actions to PDF"_s.arg(Cases).arg(actions), rounds);
    window->LB->setCurrentRow(0);
    out << "of the fetch, the cases and their persons alone: "
        << QString::number(PrExBench_Seconds([&] { window->Get_Data(); }), 'f', 2) << " s" << Qt::endl;
    return PrExBench_Met(rounds) ? 0 : 1;
}
