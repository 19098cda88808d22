// The diary's month against the limit of its load: 5,000 diary actions of
// one month for 10 handlers (hearings, calls and free events as events,
// filings and free tasks as tasks), timed from the two load requests to the
// end of the month view's offscreen paint (both requests through a real
// server, the merge with the derived columns, layout and paint), against
// the same record-set creation and union load run directly on the embedded
// database in this process, the two taking turns. Then the repaint of that
// month alone. Best of seven; the goals are a ratio of at most 1.5 and a
// repaint under 50 ms.

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_BenchTimes.h>
#include <Tavrion_TestOffice.h>

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DataSetImage.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_IniFiles.h>
#include <Oxal_LangLib.h>
#include <Oxal_LocalTimeZone.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Protocol.h>
#include <Oxal_SchedulerStorage.h>
#include <Oxal_SchedulerView.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Oxal_WireForms.h>
#include <Tavrion_RecSets.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_Diary.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_TreeCodes.h>
#include <Vell_UserRightsLoad.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int Runs = 7;
constexpr int Actions = 5000;
constexpr int Handlers = 10;
const QDate MonthStart(2030, 6, 1);
const QDate MonthEnd(2030, 6, 30);

// Seven more handlers beside the demo's three, and the month's actions
// spread over all ten, the demo's cases and the working hours.
QList<int> fillMonth(TTestOffice &office)
{
    office.execute(u"execute block as declare i integer = 0; begin while (i < 7) do begin "
                   "insert into T_USERS (USR_ID, USR_NAME, USR_UNAME, USR_ROLE, USR_DIAKR, USR_ACT) values "
                   "(200 + :i, 'Συνεργάτης ' || :i, 'ΣΥΝΕΡΓΑΤΗΣ ' || :i, 11, 'BENCH' || :i, '+'); i = i + 1; end end"_s);
    QList<int> handlers;
    for (const QList<QVariant> &row :
         office.query(u"select USR_ID from T_USERS where USR_ID >= 200 or USR_ID in (select USR_ID from T_USERS "
                      "where USR_ROLE in (11, 12)) order by USR_ID"_s).rows)
        handlers << row.at(0).toInt();
    office.execute(u"execute block as declare i integer = 0; declare u integer; begin while (i < %1) do begin "
                   "select first 1 skip (mod(:i, %2)) USR_ID from T_USERS where USR_ID >= 200 or USR_ROLE in (11, 12) "
                   "order by USR_ID into :u; "
                   "insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, "
                   "EN_DURATION, EN_STATUS, EN_MEMO, EN_DI_SUBJECT) values (gen_id(GEN_ENERG_ID, 1), 1, 1, "
                   "decode(mod(:i, 5), 0, 1001, 1, 1007, 2, 981, 3, 1002, 982), "
                   "(select first 1 skip (mod(:i, 8)) YP_ID from T_YPOTHES order by YP_ID), :u, "
                   "cast('2030-06-01' as timestamp) + mod(:i, 30), cast('2030-06-01' as timestamp) + mod(:i, 30) + "
                   "(8 + mod(:i, 10)) / 24.0, 30 + mod(:i, 4) * 15, iif(mod(:i, 3) = 0, '+', '-'), "
                   "'Σημείωμα της ενέργειας αριθμός ' || :i, iif(mod(:i, 7) = 0, 'Συνάντηση ' || :i, null)); "
                   "i = i + 1; end end"_s.arg(Actions).arg(Handlers));
    return handlers;
}

// Milliseconds from the two requests to the end of the month's paint.
double loadAndPaint(TNewDiaryF &diary)
{
    QElapsedTimer timer;
    timer.start();
    if (!diary.Async_Ask_BothData(MonthStart, MonthEnd))
        return std::numeric_limits<double>::infinity();
    while (diary.Async_Event_Request_Res != 1 || diary.Async_Task_Request_Res != 1)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    (void)diary.Scheduler->grab();
    return double(timer.nsecsElapsed()) / 1e6;
}

double repaint(TNewDiaryF &diary)
{
    QElapsedTimer timer;
    timer.start();
    (void)diary.Scheduler->grab();
    return double(timer.nsecsElapsed()) / 1e6;
}

struct TSentLoad
{
    QList<QPair<qint64, QString>> selects;
    QString load;
};

QList<TSentLoad> sentLoads(const TRecordingProxy &proxy)
{
    QList<TSentLoad> loads;
    const QList<TOxalRequest> requests = proxy.requests(OxalFunction::RecSetActionsData);
    for (qsizetype i = std::max<qsizetype>(0, requests.size() - 2); i < requests.size(); ++i) {
        const QCborArray &args = requests.at(i).args;
        loads.append({{{1024, args.at(4).toString()}, {2048, args.at(5).toString()}, {4096, args.at(6).toString()}},
                      args.at(7).toString()});
    }
    return loads;
}

// The server's own work for both requests, in one process: the set, the
// load over it and the rows as a dataset.
double loadDirectly(const TOxalFbAttachment &attachment, const QList<TSentLoad> &loads, int user, int &rows)
{
    QElapsedTimer timer;
    timer.start();
    rows = 0;
    for (const TSentLoad &sent : loads) {
        TOxalFbTransaction transaction(attachment);
        TTavrionRecSets sets(transaction);
        const TTavrionRecSets::Counts counts = sets.makeActions({user, 0, 0, 0, u"Diary"_s, {}}, sent.selects);
        TOxalDataSet table;
        Oxal_LoadDataSetFromImage(
            table, Oxal_FbQueryImage(transaction, QString(sent.load).replace(u"THE__SET__ID"_s, QString::number(counts.setId))));
        rows += table.recordCount();
        transaction.commit();
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    Oxal_ReadLocalTimeZoneOnce(); // as the client and the server do
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    TTestOffice office;
    if (!office.start()) {
        out << "server did not start: " << office.errorText() << Qt::endl;
        return 1;
    }
    const QList<int> handlers = fillMonth(office);
    Oxal_InitFrameworkTexts();
    Vell_InitEnTypeRoots();
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    TRecordingProxy proxy(office.port());
    TVell_ApplInfo info;
    info.Init_Info();
    info.HostName = u"127.0.0.1"_s;
    info.Port = proxy.port();
    info.PCName = u"PC-BENCH"_s;
    info.LockApplIDStr = u"VARESHv4_CLIENT"_s;
    info.BuildStr = u"2026.12"_s;
    info.Appl_Kind = 10101;
    info.Appl_DisplayLang = 1;
    info.Appl_Level = 600;
    info.FilesInfo->Private_Path = dir.path() + u"/"_s;
    info.FilesInfo->IniFName = dir.filePath(u"Tavrion.ini"_s);
    info.FilesInfo->Local_IniFName = dir.filePath(u"User_Tavrion.ini"_s);
    TOxal_UserInfo user;
    Appl_Info = &info;
    Vell_ApplInfo = &info;
    User_Info = &user;
    TVell_DM dm(info, user);
    info.Appl_DataModule = &dm;
    TVellGlobF globals;
    info.Appl_GlobalsForm = &globals;
    if (!dm.Apply_Settings_and_LowLevelConnect())
        return 1;
    user.User_id = dm.Try_Login(u"DEMO"_s, TTestOffice::demoPassword());
    Vell_ReLoad_CurrUser(globals, dm, user, false, false);
    Vell_Load_HelpTables(globals, dm, 255, u"04.107"_s);
    TOxalMainFormF main;
    info.MainForm = &main;
    main.resize(1400, 1000);
    main.show();
    {
        QStringList ids;
        for (int id : handlers)
            ids << QString::number(id);
        TOxalIniFile ini(dir.filePath(u"Diary.ini"_s));
        ini.WriteString(u"DIARY"_s, u"Who_Concern"_s, u"3"_s);
        ini.WriteString(u"DIARY"_s, u"SomeUsersID"_s, ids.join(u','));
        ini.WriteString(u"DIARY"_s, u"AutoLoadOnDisplayOn"_s, u"0"_s);
        ini.WriteString(u"DIARY"_s, u"ShowAlwaysUndefUserOn"_s, u"0"_s);
    }
    Init_GlWindArray();
    Vell_ShowDiary();
    auto *diary = qobject_cast<TNewDiaryF *>(Find_WindowForm(TNewDiaryF::WindowKind, 0));
    if (!diary)
        return 1;
    diary->resize(1300, 900);
    diary->Scheduler->setSelectedDays(MonthStart, MonthEnd);
    diary->Scheduler->setViewKind(TOxalSchedulerViewKind::Month);
    diary->Scheduler->setGrouping(TOxalSchedulerGrouping::None);
    loadAndPaint(*diary); // warm the engine's and the view's caches
    const QList<TSentLoad> loads = sentLoads(proxy);
    const TOxalFbAttachment attachment = TOxalFbAttachment::attach(office.databasePath());
    int rows = 0;
    loadDirectly(attachment, loads, user.User_id, rows);
    // Taking turns matters here for the disk as well: each commit of a set
    // waits for it, and its time swings with the machine's other work.
    const auto [window, direct] = Tavrion_BenchBestInTurns<2>(Runs, {
        [&] { return loadAndPaint(*diary); },
        [&] { return loadDirectly(attachment, loads, user.User_id, rows); },
    });
    const double again = Tavrion_BenchBest(Runs, [&] { return repaint(*diary); });
    const int events = diary->Storage->eventCount();
    const int tasks = diary->LoadedTasksCnt;
    out << "diary month of " << Actions << " actions for " << handlers.size() << " handlers (" << events << " events, "
        << tasks << " tasks; " << rows << " rows directly): loaded, merged and painted in "
        << QString::number(window, 'f', 1) << " ms, the set and union load directly " << QString::number(direct, 'f', 1)
        << " ms, ratio " << QString::number(window / direct, 'f', 2) << " (goal <= 1.5); repaint of the month "
        << QString::number(again, 'f', 1) << " ms (goal < 50)" << Qt::endl;
    diary->immed_exit = true;
    diary->CloseWindow();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
    return 0;
}
