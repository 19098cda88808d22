// The two studies against the database alone: 100,000 actions over the three
// action tables (50,000 of them economic moves) for 20 handlers and 1,000
// cases; the time study per handler and case (562) and the economic totals
// per customer (0551) timed from the click to the filled result table,
// against the same statement run directly on the embedded database in this
// process with all rows fetched. The two take turns for seven rounds; the
// goal is a ratio of at most 1.3 each, of the fastest and of the medians.

#include <Tavrion_BenchTimes.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_DataSet.h>
#include <Oxal_DataSetImage.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_StudApasx.h>
#include <Vell_StudCustEco.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int Rounds = 7;
constexpr int FirstCase = 500000;
constexpr int FirstPerson = 500000;
constexpr int FirstUser = 500;

// Twenty handlers, 1,000 cases of 250 customers, and the actions spread
// over them: 40,000 progress actions, 10,000 related files, 50,000 moves.
void fillOffice(TTestOffice &office)
{
    office.execute(u"execute block as declare i integer = 0; begin while (i < 20) do begin "
                   "insert into T_USERS (USR_ID, USR_NAME, USR_ACT) values (%1 + :i, 'Χειριστής ' || :i, '+'); "
                   "i = i + 1; end end"_s.arg(FirstUser));
    office.execute(u"execute block as declare i integer = 0; begin while (i < 250) do begin "
                   "insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME) values (%1 + :i, 1, 'Πελάτης ' || :i, "
                   "'Όνομα'); i = i + 1; end end"_s.arg(FirstPerson));
    office.execute(u"execute block as declare i integer = 0; begin while (i < 1000) do begin "
                   "insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_ARC1, YP_THEMA) values (%1 + :i, %2 + mod(:i, 250), "
                   "0, 'Β-' || :i, 'Υπόθεση ' || :i); i = i + 1; end end"_s.arg(FirstCase).arg(FirstPerson));
    const QString block = u"execute block as declare i integer = 0; begin while (i < %1) do begin "
                          "insert into %2 (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_DURATION, "
                          "EN_DURATION_CONF%3) values (gen_id(%4, 1), %5, %6 + mod(:i, 1000), %7 + mod(:i, 20), "
                          "current_date - mod(:i, 700), '+', 30 + mod(:i, 91), mod(:i, 60)%8); i = i + 1; end end"_s;
    office.execute(block.arg(40000).arg(u"T_ENERG"_s, QString(), u"GEN_ENERG_ID"_s, u"iif(mod(:i, 3) = 0, 1007, 3)"_s)
                       .arg(FirstCase).arg(FirstUser).arg(QString()));
    office.execute(block.arg(10000).arg(u"T_RELFILES"_s, QString(), u"GEN_RELFILES_ID"_s, u"72"_s)
                       .arg(FirstCase).arg(FirstUser).arg(QString()));
    office.execute(block.arg(50000).arg(u"T_ECONOM"_s, u", EN_CREDIT, EN_DEBIT"_s, u"GEN_ECONOM_ID"_s,
                                        u"iif(mod(:i, 2) = 0, 43, 51)"_s)
                       .arg(FirstCase).arg(FirstUser).arg(u", mod(:i, 7) * 10, mod(:i, 5) * 20"_s));
}

// The window's read and the statement's, taking turns.
void compare(QTextStream &out, const QString &what, int rows, const std::function<void()> &window,
             const TOxalFbAttachment &attachment, const QString &sql)
{
    const auto [ours, direct] = Tavrion_BenchSpreadInTurns<2>(Rounds, {
        [&] { return Tavrion_BenchMs(window); },
        [&] { return Tavrion_BenchReadDirectly(attachment, sql); },
    });
    out << what << " (" << rows << " rows): the window against the statement directly, ms: "
        << Tavrion_BenchVersusText(ours, direct) << " (goal <= 1.3)" << Qt::endl;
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
    fillOffice(office);
    TTestWindowDesk desk(office);
    if (!desk.open(1366, 768)) {
        out << "the demo user could not log in" << Qt::endl;
        return 1;
    }
    const TOxalFbAttachment attachment = TOxalFbAttachment::attach(office.databasePath());

    Vell_ShowStudyApasx();
    auto *times = qobject_cast<TStudApasxF *>(Find_WindowForm(TStudApasxF::WindowKind, 1));
    times->LB->setCurrentRow(1);
    times->Get_Data_562_3(false); // warm the server's and the engine's caches
    const QString timesSql = times->Get_SQL_562_3(false);
    Tavrion_BenchReadDirectly(attachment, timesSql);
    compare(out, u"time per handler and case (562) over 100,000 actions"_s, times->MT562->recordCount(),
            [&] { times->Get_Data_562_3(false); }, attachment, timesSql);

    Vell_ShowStudCustEco();
    auto *economic = qobject_cast<TStudCustEcoF *>(Find_WindowForm(TStudCustEcoF::WindowKind, 1));
    economic->Get_Data();
    const QString ecoSql = economic->Get_SQL();
    Tavrion_BenchReadDirectly(attachment, ecoSql);
    compare(out, u"economic totals per customer (0551) over 50,000 moves"_s, economic->VQ->recordCount(),
            [&] { economic->Get_Data(); }, attachment, ecoSql);
    return 0;
}
