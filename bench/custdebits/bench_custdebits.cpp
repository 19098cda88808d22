// The customers' charges run over a year of 5,000 economic moves of 500
// customers, from "Καταγραφή Αλλαγών" to the result lines, against the same
// rows written directly on the embedded database in this process: one
// insert of the document, one of the line and one update of the move per
// row, in one transaction (goal: a ratio of at most 3). The two take turns
// for five rounds; the documents go between runs, which leaves the moves
// unposted again.

#include <Tavrion_BenchTimes.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_DateEdit.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_CreateCustDebitsF.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int Rounds = 5;
constexpr int Customers = 500;
// Together with the 500 customers this makes 5,000 moves, the number byWindow expects the window
// to report.
constexpr int MovesEach = 10;
// The account, the person and the case of a customer share one id, so customer 7 is 800007 in all
// three tables.
constexpr int FirstPerson = 800000;
constexpr int FirstMove = 800000;
// The moves are written with this type and the window's list of types to post is set to it. The
// two must agree or the search finds nothing to charge.
constexpr int FeeType = 43;
constexpr int Period = 2;
// The range covers the 28 days over which fillOffice spreads the moves. The start date is repeated
// there as text and has to follow any change here.
const QDate From(2026, 2, 1);
const QDate To(2026, 2, 28);

// Each customer with an account of his own under "Πελάτες" and one case.
void fillOffice(TTestOffice &office)
{
    // The number is padded to three digits inside the tree code, so customer 7 gets 300600700000.
    // Beyond 1,000 customers the codes would no longer be distinct.
    office.execute(u"execute block as declare i integer = 0; begin while (i < %1) do begin "
                   "insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR) values "
                   "(%2 + :i, 'Πελάτης ' || :i, '3006' || lpad(:i, 3, '0') || '00000', 1, '+', 0); "
                   "insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME, SY_LGACC) values "
                   "(%2 + :i, 1, 'Πελάτης', :i, %2 + :i); "
                   "insert into T_YPOTHES (YP_ID, YP_CUST, YP_ARC1, YP_THEMA) values (%2 + :i, %2 + :i, 'Β-' || :i, 'Υπόθεση'); "
                   "i = i + 1; end end"_s.arg(Customers).arg(FirstPerson));
    // Move i goes to case i modulo 500, which gives each customer ten. Move 14 falls on 15
    // February with a debit of 100 and a credit of 20. The debit exceeds the credit in every row,
    // by at least 80. EN_LG starts at 0, with no ledger line yet.
    office.execute(u"execute block as declare i integer = 0; begin while (i < %1) do begin "
                   "insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, "
                   "EN_MEMO, EN_DEBIT, EN_CREDIT, EN_CURRENCY, EN_LG) values (%2 + :i, 1, 1, %3, %4 + mod(:i, %5), 1, "
                   "dateadd(mod(:i, 28) day to date '2026-02-01'), '+', 'Αμοιβή', 100 + mod(:i, 7), mod(:i, 3) * 10, 0, 0); "
                   "i = i + 1; end end"_s.arg(Customers * MovesEach).arg(FirstMove).arg(FeeType).arg(FirstPerson)
                       .arg(Customers));
}

void dropPostings(TTestOffice &office)
{
    // Category, period and date must match both what the window posts and what directly() inserts.
    // A document that escapes this filter would stay for the next round.
    office.execute(u"delete from T_LGDOCS where LD_CATEG = 7001 and LD_PERIOD = %1 and LD_DATE = '2026-06-30'"_s.arg(Period));
}

double byWindow(TCreateCustDebitsF &window, TTestOffice &office)
{
    dropPostings(office);
    // The search comes after the postings are dropped and before the clock starts, so that only
    // the creation of the charges is timed.
    window.Search();
    QElapsedTimer timer;
    timer.start();
    const bool done = window.CreateCharges();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // A run that fails or posts fewer than 5,000 moves counts as endless, so it cannot pass for a
    // fast one.
    return done && window.Inserted == Customers * MovesEach ? ms : std::numeric_limits<double>::infinity();
}

// The rows the window posts, taken from its selection.
double directly(const TOxalFbAttachment &attachment, TTestOffice &office, TOxalKbmClientQuery &rows, int &nextId)
{
    dropPostings(office);
    QElapsedTimer timer;
    // The clock runs from before the transaction, so preparing the three statements and the final
    // commit are part of the time.
    timer.start();
    TOxalFbTransaction transaction(attachment);
    TOxalFbStatement doc(transaction, u"insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_UDOCDESCR, LD_STRNUM, "
                                      "LD_CATEG, LD_PERIOD, LD_USER_INS, LD_USER_UPD, LD_WHEN_LUPD, LD_LOCKED) values "
                                      "(?, '2026-06-30', 'Χρεώσεις', 'ΧΡΕΩΣΕΙΣ', '', 7001, ?, 1, 1, '1920-01-01', '-')"_s);
    TOxalFbStatement line(transaction, u"insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_DEBIT2, LM_CREDIT, "
                                       "LM_CREDIT2, LM_NOTES, LM_YPOTH, LM_SYNALL) values (?, ?, ?, ?, 0, 0, 0, 'Χρεώσεις', ?, ?)"_s);
    TOxalFbStatement move(transaction, u"update T_ECONOM set EN_LG = ? where EN_ID = ?"_s);
    for (int row = 0; row < rows.recordCount(); ++row) {
        const auto value = [&](const QString &field) { return rows.valueAt(row, rows.fieldIndex(field)); };
        // Document and line draw from one counter, which the caller keeps across rounds. The first
        // row gets 50000001 and 50000002, and a round uses 10,000 ids, so none comes up twice.
        const int docId = ++nextId;
        const int lineId = ++nextId;
        // The line carries the document's id and the move the line's, so the three are written in
        // this order.
        doc.execute({docId, Period});
        line.execute({lineId, docId, value(u"SY_LGACC"_s), value(u"EN_AMOUNT"_s), value(u"EN_YPOTH"_s), value(u"SY_ID"_s)});
        move.execute({lineId, value(u"EN_ID"_s)});
    }
    transaction.commit();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt reads the platform when the application object is made, so this has to be set before it.
    // No display is then needed.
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
    TOxalMessageRecorder messages;
    // The period and the types are set before the window is shown, and the period is the same one
    // dropPostings deletes by.
    desk.info.LG_Info->LG_Curr_Period = Period;
    desk.info.LG_Info->EcoEnTypes_ForLG = QString::number(FeeType);
    Vell_ShowCreateCustDebits();
    auto *window = qobject_cast<TCreateCustDebitsF *>(Find_WindowForm(TCreateCustDebitsF::WindowKind, 0));
    window->SetMode(TCreateCustDebitsF::AnyMode);
    window->DateRange->SetDateFrom(Oxal_FromQDate(From));
    window->DateRange->SetDateTo(Oxal_FromQDate(To));
    window->DateRange->SetHowUseRange(oxalptBetween);
    window->RemarkEd->setText(u"Χρεώσεις"_s);
    // This is the date that dropPostings and the direct insert spell out as 2026-06-30, and the
    // three must stay equal.
    window->ChargeDateEd->SetDate(Oxal_FromQDate(QDate(2026, 6, 30)));

    const TOxalFbAttachment attachment = TOxalFbAttachment::attach(office.databasePath());
    int nextId = 50000000;
    const auto [posted, written] = Tavrion_BenchSpreadInTurns<2>(Rounds, {
        [&] { return byWindow(*window, office); },
        [&] {
            // The window's postings of the same round must go before the search, so that the
            // selection handed to directly() is made over unposted moves. The call inside
            // directly() then finds nothing more to delete.
            dropPostings(office);
            window->Search();
            return directly(attachment, office, *window->SelQ, nextId);
        },
    });
    out << "customers' charges of " << window->SelQ->recordCount() << " moves of " << Customers
        << " customers, ms: the run against the rows written directly " << Tavrion_BenchVersusText(posted, written)
        << " (goal <= 3); " << messages.count() << " messages" << Qt::endl;
    return 0;
}
