// The window of a case's actions against the limit of its read: a case with
// 2,000 actions (progress, economic and related files, with stamps, three
// threads and two opponents), timed from the show routine to the end of the
// window's first paint on the offscreen platform, against the same selects
// run directly on the embedded database in this process with all rows
// fetched. The two take turns and the best of seven of each counts; the goal
// is a ratio of at most 1.5.

#include <Tavrion_BenchTimes.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_DataSet.h>
#include <Oxal_DataSetImage.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_LocalTimeZone.h>
#include <Oxal_MainFormF.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_UserRightsLoad.h>
#include <Vell_YpEnF.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Builds one heavily loaded case in a test office, then times two ways of getting at its data.
// openAndPaint leaves behind the SQL texts its window used and readDirectly replays them, so the
// string list they share must be filled by an opening before the first direct read. main sets up
// the office, the login and the application globals that the window relies on, warms both sides,
// and prints the two times with their ratio.
constexpr int Runs = 7;

// Progress and other actions, economic actions and related files of the
// case, spread over its three threads, every fourth with a stamp move.
void fillCase(TTestOffice &office, int caseId)
{
    office.execute(u"insert into T_THREADS (THR_ID, THR_CASE, THR_DESCR, THR_CASENUM, THR_ANTI) select "
                   "gen_id(GEN_THR_ID, 1), %1, 'Νήμα ' || n, n, 0 from (select 1 n from rdb$database union all select 2 "
                   "from rdb$database union all select 3 from rdb$database)"_s.arg(caseId));
    // A scalar subselect placed inside each block below, where :i is the block's own counter: i =
    // 4 gives mod 1, so thread number 2. It must find a single row, so the case may hold each
    // thread number only once.
    const QString threads = u"(select THR_ID from T_THREADS where THR_CASE = %1 and THR_CASENUM = mod(:i, 3) + 1)"_s.arg(caseId);
    // Every third row gets category 1007 and the others 1003, so 400 and 800 of the 1,200. Each
    // row is dated one day before the last.
    office.execute(u"execute block as declare i integer = 0; begin while (i < 1200) do begin "
                   "insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_DURATION, "
                   "EN_THREAD) values (gen_id(GEN_ENERG_ID, 1), iif(mod(:i, 3) = 0, 1007, 1003), %1, 1, current_date - :i, "
                   "'+', 'Ενέργεια εξέλιξης αριθμός ' || :i, 30, %2); i = i + 1; end end"_s.arg(caseId).arg(threads));
    // Credits run from 0 to 60 and debits from 0 to 80 in different cycles: i = 8 gives a credit
    // of 10 and a debit of 60.
    office.execute(u"execute block as declare i integer = 0; begin while (i < 500) do begin "
                   "insert into T_ECONOM (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, "
                   "EN_DEBIT, EN_CURRENCY, EN_THREAD) values (gen_id(GEN_ECONOM_ID, 1), iif(mod(:i, 2) = 0, 43, 51), %1, 1, "
                   "current_date - :i, '+', 'Οικονομική κίνηση ' || :i, mod(:i, 7) * 10, mod(:i, 5) * 20, 0, %2); "
                   "i = i + 1; end end"_s.arg(caseId).arg(threads));
    office.execute(u"execute block as declare i integer = 0; begin while (i < 300) do begin "
                   "insert into T_RELFILES (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_FNAME, "
                   "EN_THREAD) values (gen_id(GEN_RELFILES_ID, 1), 72, %1, 1, current_date - :i, '+', 'Έγγραφο ' || :i, "
                   "'Έγγραφο ' || :i || '.docx', %2); i = i + 1; end end"_s.arg(caseId).arg(threads));
    // The three tables draw their IDs from separate generators, so a move stores a table code
    // beside the action's ID. The fourth is chosen by the ID itself, not by the loop counter.
    for (const auto &[table, code] : {std::pair{"T_ENERG", 1024}, std::pair{"T_ECONOM", 2048}, std::pair{"T_RELFILES", 4096}})
        office.execute(u"insert into T_ENSH_MOVES (ENSHMOVE_ENID, ENSHMOVE_ENTABLE, ENSHMOVE_ENSHTYPE, ENSHMOVE_PIECES, "
                       "ENSHMOVE_USER) select EN_ID, %1, 2, 1, 1 from %2 where EN_YPOTH = %3 and mod(EN_ID, 4) = 0"_s
                           .arg(code)
                           .arg(QString::fromLatin1(table))
                           .arg(caseId));
}

// Milliseconds from the show routine to the end of the actions grid's first paint.
double openAndPaint(int caseId, QStringList &statements)
{
    QElapsedTimer timer;
    timer.start();
    TYpEnF *window = Vell_ShowCaseActions(caseId);
    // Infinity can't be the best time, so a failed opening doesn't pass for a fast one.
    if (!window)
        return std::numeric_limits<double>::infinity();
    window->show();
    // A table view paints its cells on its viewport, so the paint event has to be watched there
    // and not on the view.
    QWidget *grid = window->EnView->table()->viewport();
    bool painted = false;
    struct PaintWatch : QObject {
        bool &painted;
        explicit PaintWatch(bool &p) : painted(p) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            // The filter sees the event before the grid does, so the flag is set ahead of the
            // painting. The processEvents call that delivers the event returns only after the
            // paint is done, and the time is taken after that.
            if (event->type() == QEvent::Paint)
                painted = true;
            // Returning true would swallow the event and leave the grid unpainted.
            return false;
        }
    } watch(painted);
    grid->installEventFilter(&watch);
    while (!painted)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    grid->removeEventFilter(&watch);
    // Cleared first, so that repeated runs replace the list instead of lengthening it. The texts
    // are taken while the window still exists.
    statements.clear();
    for (TOxalKbmClientQuery *query : std::as_const(window->EnReadTables))
        statements << query->SqlText();
    QPointer<TYpEnF> closing(window);
    window->CloseWindow();
    // processEvents alone doesn't carry out deferred deletes here, as no event loop is running, so
    // they are sent explicitly. Waiting for the pointer to become null keeps one run's window out
    // of the next; the time was already taken above.
    while (closing) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return ms;
}

double readDirectly(const TOxalFbAttachment &attachment, const QStringList &statements)
{
    QElapsedTimer timer;
    timer.start();
    // One transaction serves all the statements, and its start and commit count in the time. Each
    // answer is also loaded into a data set, so the direct side pays for that as well.
    TOxalFbTransaction transaction(attachment);
    for (const QString &sql : statements) {
        TOxalDataSet rows;
        Oxal_LoadDataSetFromImage(rows, Oxal_FbQueryImage(transaction, sql));
    }
    transaction.commit();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    Oxal_ReadLocalTimeZoneOnce(); // as the client and the server do
    // Must precede the QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    TTestOffice office;
    if (!office.start()) {
        out << "server did not start: " << office.errorText() << Qt::endl;
        return 1;
    }
    // The case must exist in the demo office, since the first row is taken without a check.
    const int caseId =
        office.query(u"select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-302/2026'"_s).rows.at(0).at(0).toInt();
    // Emptying the case makes the total exactly 1,200 + 500 + 300, and removing its old threads
    // keeps the thread numbers unique for fillCase.
    office.execute(u"delete from T_ENERG where EN_YPOTH = ?"_s, {caseId});
    office.execute(u"delete from T_ECONOM where EN_YPOTH = ?"_s, {caseId});
    office.execute(u"delete from T_RELFILES where EN_YPOTH = ?"_s, {caseId});
    office.execute(u"delete from T_THREADS where THR_CASE = ?"_s, {caseId});
    fillCase(office, caseId);

    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    TTestWorkstation station(office);
    if (!station.logInDrainingByHand(u"DEMO"_s, Uni_UpperCase(TTestOffice::demoPassword())))
        return 1;
    TVell_ApplInfo info;
    info.Init_Info();
    info.Appl_Level = 600;
    // These globals point at locals of main, so they are valid only while it runs and are reset
    // before it returns.
    Appl_Info = &info;
    Vell_ApplInfo = &info;
    User_Info = &station.user;
    // Private files and both settings files go to the temporary folder, which is removed at the
    // end.
    info.FilesInfo->Private_Path = dir.path() + u"/"_s;
    info.FilesInfo->IniFName = dir.filePath(u"Tavrion.ini"_s);
    info.FilesInfo->Local_IniFName = dir.filePath(u"User_Tavrion.ini"_s);
    info.LocalInfo.Local_EnshmaEn_On = true;
    TVellGlobF globals;
    info.Appl_GlobalsForm = &globals;
    info.Appl_DataModule = &station.dm;
    Vell_ReLoad_CurrUser(globals, station.dm, station.user, false, false);
    Vell_Load_HelpTables(globals, station.dm, 255, u"04.107"_s);
    TOxalMainFormF main;
    info.MainForm = &main;
    main.resize(1400, 1000);
    main.show();

    QStringList statements;
    // This run's time is dropped, but its statements are needed by the direct read below.
    openAndPaint(caseId, statements); // warm the engine's and the grid's caches
    // Attached once, outside the timing, so that connecting isn't counted against the direct side.
    const TOxalFbAttachment attachment = TOxalFbAttachment::attach(office.databasePath());
    readDirectly(attachment, statements);
    // The results come in the order of the two lambdas.
    const auto [window, direct] = Tavrion_BenchBestInTurns<2>(Runs, {
        [&] { return openAndPaint(caseId, statements); },
        [&] { return readDirectly(attachment, statements); },
    });
    // 30 ms against 20 ms would print a ratio of 1.50. The goal is only printed: missing it
    // doesn't change the exit code.
    out << "actions window of a case with 2,000 actions (" << statements.size() << " selects): shown and painted in "
        << QString::number(window, 'f', 1) << " ms, the selects directly " << QString::number(direct, 'f', 1)
        << " ms, ratio " << QString::number(window / direct, 'f', 2) << " (goal <= 1.5)" << Qt::endl;
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
    return 0;
}
