// The data road through the server against the same work done directly on
// the embedded database in this process: a 10,000-row result set through
// MULTI_PLAINSQL into a client query, a write-back of 1,000 changed rows,
// and the union of two 100,000-row record sets.

#include <TavrionTestServer.h>

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DataSetImage.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LocalTimeZone.h>
#include <Oxal_TableImage.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <sched.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr int Rows = 10000;
constexpr int ChangedRows = 1000;
constexpr int SetSize = 100000;
constexpr int Runs = 5;
constexpr int PairedRuns = 15;

const QString ReadSql = QStringLiteral("select B_ID, B_NAME, B_AMOUNT, B_WHEN from T_BENCH order by B_ID");

class TBenchDM : public TOxal_ClientKbm_DM
{
public:
    using TOxal_ClientKbm_DM::TOxal_ClientKbm_DM;
    ~TBenchDM() override { DoDisconnect(); }
    void Apply_Appl_Subscriptions() override {}
};

// The median of `Runs` timings of `work`, in milliseconds; `prepare` runs
// before each, untimed.
double medianMs(const std::function<void()> &work, const std::function<void()> &prepare = [] {})
{
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[Runs / 2];
}

// Timings of two ways of the same work that take turns, round by round.
struct TPairedTimings
{
    double first = 0;  // the median, in milliseconds
    double second = 0; // likewise
    double ratio = 0;  // the median of each round's first ÷ second
};

// `first` and `second` taking turns for `PairedRuns` rounds; `prepare` runs
// before each of `first`, untimed. Writes that take turns on the same rows
// meet the same engine: each cleans up the row versions the other left. The
// machine's speed swings by half for seconds at a time, so each round's two
// timings are compared with each other, not the medians of the runs.
TPairedTimings alternatelyMs(const std::function<void()> &first, const std::function<void()> &prepare,
                             const std::function<void()> &second)
{
    std::vector<double> times[2];
    std::vector<double> ratios;
    for (int i = 0; i < PairedRuns; ++i) {
        prepare();
        for (int side = 0; side < 2; ++side) {
            QElapsedTimer timer;
            timer.start();
            (side == 0 ? first : second)();
            times[side].push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        ratios.push_back(times[0].back() / times[1].back());
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    return {median(times[0]), median(times[1]), median(ratios)};
}

void fillTables(TTavrionTestServer &server)
{
    server.execute(QStringLiteral("create table T_BENCH (B_ID integer not null primary key, B_NAME varchar(60), "
                                  "B_AMOUNT numeric(15,2), B_WHEN timestamp)"));
    server.execute(QStringLiteral(
        "execute block as declare i integer = 0; begin while (i < %1) do begin "
        "insert into T_BENCH values (:i, 'Υπόθεση αριθμός ' || :i, :i * 1.25, current_timestamp); i = i + 1; end end")
                       .arg(Rows));
    for (int set = 1; set <= 2; ++set) {
        server.execute(QStringLiteral("insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE) values (?, 'bench', 34)"),
                       {-set});
        // the second set overlaps the first by half
        server.execute(QStringLiteral(
            "execute block as declare i integer = 0; begin while (i < %1) do begin "
            "insert into T_RECSET_DET (RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) values (%2, :i + %3, 34, 1); "
            "i = i + 1; end end").arg(SetSize).arg(-set).arg((set - 1) * SetSize / 2));
    }
}

void readDirectly(const TOxalFbAttachment &attachment)
{
    TOxalFbTransaction transaction(attachment);
    TOxalDataSet dataSet;
    Oxal_LoadDataSetFromImage(dataSet, Oxal_FbQueryImage(transaction, ReadSql));
    transaction.commit();
}

void updateDirectly(const TOxalFbAttachment &attachment, int round)
{
    TOxalFbTransaction transaction(attachment);
    TOxalFbStatement update(transaction, QStringLiteral("update T_BENCH set B_NAME = ? where B_ID = ?"));
    for (int id = 0; id < ChangedRows; ++id)
        update.execute({QStringLiteral("Άμεσα %1 %2").arg(round).arg(id), id});
    transaction.commit();
}

void changeRows(TOxalKbmClientQuery &query, int round)
{
    query.first();
    for (int i = 0; i < ChangedRows; ++i, query.next()) {
        query.edit();
        query.fieldByName(QStringLiteral("B_NAME")).setString(QStringLiteral("Μέσω server %1 %2").arg(round).arg(i));
        query.post();
    }
}

void uniteDirectly(const TOxalFbAttachment &attachment, int setId)
{
    TOxalFbTransaction transaction(attachment);
    Oxal_FbExecute(transaction, QStringLiteral("insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE) values (?, 'direct', 34)"),
                   {setId});
    Oxal_FbExecute(transaction, QStringLiteral(
        "insert into T_RECSET_DET (RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) select ?, RSD_REC, RSD_RECTYPE, 1 "
        "from T_RECSET_DET where RSD_ATTR = 1 and RSD_RECSET in (?, ?) group by RSD_REC, RSD_RECTYPE"), {setId, -1, -2});
    Oxal_FbQueryImage(transaction, QStringLiteral("select count(*) from T_RECSET_DET where RSD_RECSET = ?"), {setId});
    transaction.commit();
}

// The process, and every thread it starts, kept to the first core it may
// use: this machine's cores each run at half speed for seconds at a time,
// apart from one another, so the server's thread and this one would often
// meet different speeds. On one core both ways meet the same, and the way
// through the server forgoes its second core: a measure on its safe side.
void keepToOneCore()
{
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed))
            continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
        return;
    }
}

void print(QTextStream &out, const QString &what, double throughServer, double direct, const QString &goal = {},
           double ratio = 0)
{
    out << what << ": through the server " << QString::number(throughServer, 'f', 1) << " ms, directly "
        << QString::number(direct, 'f', 1) << " ms, ratio "
        << QString::number(ratio > 0 ? ratio : throughServer / direct, 'f', 2)
        << (goal.isEmpty() ? QString() : QStringLiteral(" (goal <= %1)").arg(goal)) << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    Oxal_ReadLocalTimeZoneOnce(); // as the client and the server do
    keepToOneCore();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    TTavrionTestServer server;
    if (!server.start()) {
        out << "server did not start: " << server.errorText() << Qt::endl;
        return 1;
    }
    fillTables(server);

    TOxal_ApplInfo info;
    TOxal_UserInfo user;
    info.Init_Info();
    info.HostName = server.host();
    info.Port = server.port();
    TBenchDM dm(info, user);
    if (!dm.Apply_Settings_and_LowLevelConnect())
        return 1;
    user.User_id = dm.Try_Login(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    TOxalFbAttachment attachment = TOxalFbAttachment::attach(server.databasePath());

    TOxalKbmClientQuery query;
    query.setObjectName(QStringLiteral("BenchQ"));
    query.setSQL(ReadSql);
    query.setTableName(QStringLiteral("T_BENCH"));
    query.setKeyFields(QStringLiteral("B_ID"));
    dm.Assign_Queries({&query});
    readDirectly(attachment); // warm the engine's caches
    const double readServer = medianMs([&] { dm.GetMulti({&query}); });
    const double readDirect = medianMs([&] { readDirectly(attachment); });
    print(out, QStringLiteral("%1 rows through MULTI_PLAINSQL").arg(Rows), readServer, readDirect, QStringLiteral("1.3"));

    int round = 0;
    const TPairedTimings write = alternatelyMs([&] { dm.SmartResolve({&query}); }, [&] { changeRows(query, ++round); },
                                               [&] { updateDirectly(attachment, round); });
    print(out, QStringLiteral("write-back of %1 changed rows (ratio: the median of the rounds')").arg(ChangedRows),
          write.first, write.second, QStringLiteral("1.5"), write.ratio);

    if (app.arguments().contains(QStringLiteral("--no-union")))
        return 0; // for profiling the two above
    int setId = 0;
    int recs = 0;
    int active = 0;
    const double unionServer = medianMs([&] {
        dm.RecSet_Union(QStringLiteral("-1,-2"), QStringLiteral("Ένωση"), 34, 0, setId, recs, active);
    });
    int directSet = -100;
    const double unionDirect = medianMs([&] { uniteDirectly(attachment, --directSet); });
    print(out, QStringLiteral("union of two %1-row sets (%2 members)").arg(SetSize).arg(recs), unionServer, unionDirect);
    return 0;
}
