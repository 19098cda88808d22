// 199 logged-in connections of one ordinary user and a reading bystander
// (the 200 connections a server serves) against a tavrion-server program
// whose budget of unsent bytes is 4 MiB, less than the readers' replies hold
// waiting for them, so that it binds: each reader asks for a reply of about
// 33 MB and reads nothing, twice. For each round, the server's resident
// memory at its highest over its memory with the readers logged in, against
// the budget plus 200 MB (and over the fresh server's). That memory is taken
// once the server has settled after the logins: it reopens the spare
// attachments they took, which is the logins' cost, not the replies'. Its
// memory once they have left against its memory before the round (the first
// against the fresh server); how many large replies were refused, which must
// be some; and the bystander's small queries meanwhile against the same
// queries on the idle server (the peer), with when the slowest began: while
// the readers logged in, the server settled, they asked or waited. The exit
// status is 0 when every goal holds.

#include <RawTestClient.h>
#include <TavrionTestServer.h>

#include <Oxal_ClientTransport.h>
#include <Oxal_LangLib.h>
#include <Oxal_Protocol.h>
#include <Oxal_ResolveDelta.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <csignal>

namespace {

// With the bystander, the 200 connections that the server serves at most.
int Clients = 199; // --clients N for a smaller run
// A reply in parts holds a few parts waiting for its reader: 199 readers
// hold more than this.
qint64 BudgetMiB = 4; // --budget-mb N
constexpr qint64 MiB = 1024 * 1024;
constexpr qint64 AllowanceBytes = 200 * 1000 * 1000;
const QString User = QStringLiteral("CLERK");
const QString Password = QStringLiteral("CLERK1");
// 4,100 rows of 8,000 characters: some 33 MB on the wire.
const QString BigQuery = QStringLiteral("select first 4100 cast(lpad('', 8000, 'b') as varchar(8000)) "
                                        "from RDB$FIELDS a, RDB$FIELDS b");
const QString SmallQuery = QStringLiteral("select first 10 RDB$FIELD_NAME from RDB$FIELDS");

QCborArray openArgs(const QString &sql)
{
    return {sql, Oxal_ParamsToCbor({})};
}

// The program's resident memory, from the system's account of it.
qint64 residentBytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// A database with the ordinary user, as an office's server finds it at its start.
QString preparedDatabase(const QTemporaryDir &folder)
{
    TTavrionTestServer::Options options;
    options.database = folder.filePath(QStringLiteral("unsent.fdb"));
    TTavrionTestServer made(options);
    if (!made.start())
        return {};
    const int user = made.addUser(User, Password);
    made.execute(QStringLiteral("update or insert into T_ROLES (ROLE_ID, ROLE_NAME, ROLE_UNAME) "
                                "values (5, 'Συνεργάτες', 'ΣΥΝΕΡΓΑΤΕΣ') matching (ROLE_ID)"));
    made.execute(QStringLiteral("update T_USERS set USR_ROLE = 5 where USR_ID = ?"), {user});
    made.stop();
    return options.database;
}

quint16 startProgram(QProcess &program, const QString &database, const QString &logFile)
{
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tavrion-server"),
                  {QStringLiteral("--database"), database, QStringLiteral("--port"), QStringLiteral("0"),
                   QStringLiteral("--listen"), QStringLiteral("127.0.0.1"), QStringLiteral("--max-unsent-mb"),
                   QString::number(BudgetMiB), QStringLiteral("--max-before-login"), QString::number(Clients),
                   QStringLiteral("--max-before-login-per-address"), QString::number(Clients),
                   // The readers and the bystander are all the one user.
                   QStringLiteral("--max-connections-per-user"), QString::number(Clients + 1),
                   QStringLiteral("--log-file"), logFile});
    if (!program.waitForStarted(5000))
        return 0;
    while (!program.canReadLine() && program.state() == QProcess::Running)
        program.waitForReadyRead(200);
    const QByteArray line = program.readLine();
    return line.startsWith("listening on ") ? quint16(line.mid(13).trimmed().toUInt()) : 0;
}

// Milliseconds of each small query a reading client asks, one after another,
// until `stop`.
struct TBystanderQuery
{
    double atMs; // since the bystander began
    double ms;
};

// `since` is the round's clock.
std::vector<TBystanderQuery> bystander(quint16 port, const std::atomic<bool> &stop, const QElapsedTimer &since)
{
    TOxalClientTransport transport;
    std::vector<TBystanderQuery> times;
    if (!transport.connectToServer(QStringLiteral("127.0.0.1"), port, 5000).ok())
        return times;
    TOxalRequest login;
    login.kind = OxalCallKind::Wait;
    login.service = OxalService::Advf;
    login.function = OxalFunction::Login;
    login.args = {QStringLiteral("1300000000"), QStringLiteral("127.0.0.1"), QStringLiteral("PC-BENCH"),
                  QStringLiteral("VELL"), QStringLiteral("1.0"), Uni_UpperCase(User), Uni_UpperCase(Password), 1};
    transport.setSession(transport.call(login, 30000).session);
    TOxalRequest query;
    query.kind = OxalCallKind::Wait;
    query.service = OxalService::Main;
    query.function = OxalFunction::QueryOpen;
    query.args = openArgs(SmallQuery);
    transport.call(query, 30000); // the attachment opens here, not in the timing
    while (!stop) {
        QElapsedTimer timer;
        timer.start();
        const double atMs = double(since.nsecsElapsed()) / 1e6;
        const bool ok = !transport.call(query, 30000).isError();
        times.push_back({atMs, ok ? double(timer.nsecsElapsed()) / 1e6 : 1e9});
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return times;
}

// The bystander's times while `during` runs, which may mark when its steps
// end on the clock it is given, and `ms` milliseconds after.
std::vector<TBystanderQuery> bystanderWhile(quint16 port, int ms,
                                            const std::function<void(const QElapsedTimer &clock)> &during)
{
    std::atomic<bool> stop{false};
    std::vector<TBystanderQuery> times;
    QElapsedTimer clock;
    clock.start();
    std::thread reader([&] { times = bystander(port, stop, clock); });
    during(clock);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    stop = true;
    reader.join();
    return times;
}

std::vector<double> durations(const std::vector<TBystanderQuery> &queries)
{
    std::vector<double> ms;
    for (const TBystanderQuery &query : queries)
        ms.push_back(query.ms);
    return ms;
}

TBystanderQuery slowest(const std::vector<TBystanderQuery> &queries)
{
    const auto found = std::max_element(queries.cbegin(), queries.cend(),
                                        [](const TBystanderQuery &a, const TBystanderQuery &b) { return a.ms < b.ms; });
    return found == queries.cend() ? TBystanderQuery{-1, -1} : *found;
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

// The resident memory of `pid` once it has held within a MiB for two
// seconds, or after half a minute.
qint64 settledResidentBytes(qint64 pid)
{
    constexpr int SampleMs = 100;
    constexpr size_t Steady = 2000 / SampleMs;
    std::vector<qint64> samples;
    for (int waited = 0; waited < 30000; waited += SampleMs) {
        samples.push_back(residentBytes(pid));
        if (samples.size() > Steady) {
            const auto last = samples.cend() - qsizetype(Steady);
            const auto [low, high] = std::minmax_element(last, samples.cend());
            if (*high - *low <= MiB)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(SampleMs));
    }
    return samples.back();
}

// The highest resident memory of `pid` until `stop`.
void sampleMemory(qint64 pid, const std::atomic<bool> &stop, std::atomic<qint64> &highest)
{
    while (!stop) {
        highest = std::max(highest.load(), residentBytes(pid));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The readers log in and each ask one query; they read its reply only when told.
struct TSilentReaders
{
    void connect(quint16 port)
    {
        for (int i = 0; i < Clients; ++i) {
            auto reader = std::make_unique<TRawTestClient>(port);
            const int small = 4096;
            ::setsockopt(reader->descriptor(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
            const QString session = reader->login(QStringLiteral("14%1").arg(i, 8, 10, QLatin1Char('0')), User, Password);
            if (session.isEmpty())
                continue;
            readers.push_back(std::move(reader));
            sessions.push_back(session);
        }
    }
    void ask(const QString &sql)
    {
        for (size_t i = 0; i < readers.size(); ++i) {
            TOxalRequest request = TRawTestClient::request(2, OxalService::Main, OxalFunction::QueryOpen, openArgs(sql));
            request.session = sessions[i];
            readers[i]->send(request);
        }
    }
    void read()
    {
        for (const std::unique_ptr<TRawTestClient> &reader : readers)
            reader->next(30000);
    }
    std::vector<std::unique_ptr<TRawTestClient>> readers;
    std::vector<QString> sessions;
};

int logCount(const QString &logFile, const QByteArray &text)
{
    QFile file(logFile);
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count(text)) : -1;
}

// One round: the readers log in, ask the large replies and read nothing for
// 20 s, then leave; the server's memory throughout and the bystander's times.
struct TRound
{
    int readers = 0;
    qint64 lastLogin = 0; // the server's memory as the last reader had logged in
    qint64 loggedIn = 0;  // once it had settled after the logins
    qint64 highest = 0;
    qint64 after = 0;    // 10 s after they left
    std::vector<TBystanderQuery> bystander;
    double loggedInAtMs = 0; // on the round's clock
    double settledAtMs = 0;
    double askedAtMs = 0;
};

TRound loadRound(quint16 port, qint64 pid)
{
    TRound round;
    std::atomic<bool> stopSampling{false};
    std::atomic<qint64> highest{residentBytes(pid)};
    std::thread sampler(sampleMemory, pid, std::cref(stopSampling), std::ref(highest));
    TSilentReaders silent;
    round.bystander = bystanderWhile(port, 20000, [&](const QElapsedTimer &clock) {
        silent.connect(port);
        round.loggedInAtMs = double(clock.nsecsElapsed()) / 1e6;
        round.lastLogin = residentBytes(pid);
        round.loggedIn = settledResidentBytes(pid);
        round.settledAtMs = double(clock.nsecsElapsed()) / 1e6;
        silent.ask(BigQuery);
        round.askedAtMs = double(clock.nsecsElapsed()) / 1e6;
    });
    round.readers = int(silent.readers.size());
    silent = TSilentReaders();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    stopSampling = true;
    sampler.join();
    round.highest = highest;
    round.after = residentBytes(pid);
    return round;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (const qsizetype at = app.arguments().indexOf(QStringLiteral("--clients")); at > 0)
        Clients = std::max(1, app.arguments().value(at + 1).toInt());
    if (const qsizetype at = app.arguments().indexOf(QStringLiteral("--budget-mb")); at > 0)
        BudgetMiB = std::max(1, app.arguments().value(at + 1).toInt());
    QTemporaryDir folder;
    const QString database = preparedDatabase(folder);
    QProcess program;
    const QString logFile = folder.filePath(QStringLiteral("server.log"));
    const quint16 port = database.isEmpty() ? 0 : startProgram(program, database, logFile);
    if (port == 0) {
        out << "the server did not start: " << program.readAllStandardError() << Qt::endl;
        return 1;
    }
    const qint64 pid = program.processId();

    const std::vector<double> idle = durations(bystanderWhile(port, 3000, [](const QElapsedTimer &) {}));
    const qint64 fresh = residentBytes(pid);
    const TRound first = loadRound(port, pid);
    const TRound second = loadRound(port, pid);
    const int refused = logCount(logFile, "the server is busy sending");
    ::kill(pid_t(pid), SIGTERM);
    program.waitForFinished(30000);

    const qint64 budget = BudgetMiB * MiB;
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(2);
    out << Clients << " readers of one ordinary user and a reading bystander, twice: each reader asks for a reply of "
        << "some 33 MB and reads nothing for 20 s; " << refused << " large replies of " << 2 * Clients
        << " refused as busy (goal: some); budget " << BudgetMiB << " MiB\n"
        << "server memory: " << fresh / MiB << " MiB fresh\n";
    bool met = refused > 0;
    qint64 before = fresh;
    for (const TRound *round : {&first, &second}) {
        const qint64 grown = round->highest - round->loggedIn;
        const std::vector<double> bystander = durations(round->bystander);
        const double worst = percentile(bystander, 1.0);
        const TBystanderQuery slow = slowest(round->bystander);
        out << (round == &first ? "first" : "second") << " round: " << round->readers << " logged in; memory "
            << round->lastLogin / MiB << " MiB as the last logged in, " << round->loggedIn / MiB
            << " MiB with them logged in once the server had settled ("
            << (round->settledAtMs - round->loggedInAtMs) / 1000 << " s later), " << round->highest / MiB
            << " MiB at the highest, " << round->after / MiB << " MiB 10 s after they left\n"
            << "  growth at the highest / (budget + 200 MB): " << double(grown) / double(budget + AllowanceBytes)
            << " (goal <= 1); over the memory as the last logged in: "
            << double(round->highest - round->lastLogin) / double(budget + AllowanceBytes)
            << "; over the fresh server, logins and all: " << (round->highest - fresh) / MiB << " MiB\n"
            << "  memory after they left / before the round: " << double(round->after) / double(before)
            << " (goal <= 1.10)\n"
            << "  bystander's small queries: median " << percentile(bystander, 0.5) << " ms, p99 "
            << percentile(bystander, 0.99) << " ms, worst " << worst << " ms (goal < 200), "
            << bystander.size() << " queries; worst / worst idle (the peer, " << percentile(idle, 1.0)
            << " ms): " << worst / percentile(idle, 1.0) << "\n"
            << "  the worst began at " << slow.atMs << " ms of the round, "
            << (slow.atMs < round->loggedInAtMs  ? "while the readers logged in"
                : slow.atMs < round->settledAtMs ? "while the server settled after the logins"
                : slow.atMs < round->askedAtMs   ? "while they asked"
                                                 : "after they had asked")
            << " (logged in by " << round->loggedInAtMs << " ms, asked by " << round->askedAtMs << " ms)\n";
        met = met && round->readers == Clients && grown <= budget + AllowanceBytes
              && round->after * 10 <= before * 11 && worst < 200;
        before = round->after;
    }
    out << (met ? "every goal holds" : "a goal is missed") << "\n";
    out.flush();
    return met ? 0 : 1;
}
