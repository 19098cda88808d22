// The application server's round trip against the work it wraps: the server
// information request (one transaction and a one-row query on the server)
// over loopback TCP, from one client and from 20 at once, against the same
// one-row query run directly on the embedded database in this process, and
// the wait of each call a client sees among 20 against a lone client's, both
// before logging in (the lobby's few threads serve such clients) and at work
// (each client logged in as a user of its own), with the CPU time each call
// costs the clients and the server and the cores busy meanwhile; a
// request that touches no database and a server's reply to it, each against
// a bare length-prefixed echo server of this bench answering the same client;
// the floor of the wait among 20 clients: that echo, with a thread per
// connection, bare and reading the information request's row per request;
// and what least privilege costs: a
// client's query on the logged-in user's role attachment against the same
// query on a server whose client user is the database's owner; and reads of
// 1, 100 and 10,000 rows by a client against the same statement prepared
// once and run in a fresh read-only transaction per call. The ways compared
// take turns, and the best of 15 rounds of each counts (the echo's and the
// information request's spread over the rounds is printed too).

#include <TavrionTestServer.h>
#include <Tavrion_BenchTimes.h>

#include <Oxal_ClientTransport.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_Frame.h>
#include <Oxal_ImagesFeed.h>
#include <Oxal_LangLib.h>
#include <Oxal_LocalTimeZone.h>
#include <Oxal_Protocol.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_TableImage.h>
#include <Tavrion_ServerOptions.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int Calls = 2000;
constexpr int Clients = 20;
constexpr int CallsPerClient = 200;

const QString OneRowQuery = QStringLiteral("select first 1 DBV_SCHEMA, DBV_DATA from T_DBVERSION");

TOxalRequest serverInfoRequest()
{
    TOxalRequest request;
    request.kind = OxalCallKind::Wait;
    request.service = OxalService::Advf;
    request.function = OxalFunction::ServerInfo;
    request.args = {10101, 600};
    return request;
}

// A request the network thread answers itself: the wire's own cost.
TOxalRequest subscribeRequest()
{
    TOxalRequest request;
    request.kind = OxalCallKind::Wait;
    request.service = OxalService::Transport;
    request.function = OxalFunction::Subscribe;
    request.args = {QStringLiteral("MSG.VELL_CLUSTER.*.*")};
    return request;
}

// A client's one-row query, run on the logged-in user's client attachment.
TOxalRequest queryOpenRequest()
{
    TOxalRequest request;
    request.kind = OxalCallKind::Wait;
    request.service = OxalService::Main;
    request.function = OxalFunction::QueryOpen;
    request.args = {OneRowQuery, Oxal_ParamsToCbor({})};
    return request;
}

bool logIn(TOxalClientTransport &transport, const QString &node = QStringLiteral("1000000001"),
           const QString &user = TTavrionTestServer::adminUser(),
           const QString &password = TTavrionTestServer::adminPassword())
{
    TOxalRequest request;
    request.kind = OxalCallKind::Wait;
    request.service = OxalService::Advf;
    request.function = OxalFunction::Login;
    request.args = {node, QStringLiteral("127.0.0.1"), QStringLiteral("PC-BENCH"), QStringLiteral("VELL"),
                    QStringLiteral("1.0"), Uni_UpperCase(user), Uni_UpperCase(password), 1};
    const TOxalReply reply = transport.call(request, 30000);
    transport.setSession(reply.session);
    return !reply.isError() && !reply.session.isEmpty();
}

// Microseconds of each of `calls` requests on an open connection.
std::vector<double> callTimes(TOxalClientTransport &transport, int calls, std::atomic<int> &failures,
                              const TOxalRequest &request = serverInfoRequest())
{
    std::vector<double> times;
    times.reserve(size_t(calls));
    for (int i = 0; i < calls; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (transport.call(request, 10000).isError())
            ++failures;
        times.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    return times;
}

// Microseconds of each of `calls` requests on a new connection.
std::vector<double> callTimes(quint16 port, int calls, bool compress, std::atomic<int> &failures,
                              const TOxalRequest &request = serverInfoRequest())
{
    TOxalClientTransport transport;
    transport.setCompression(compress);
    if (!transport.connectToServer(QStringLiteral("127.0.0.1"), port, 5000).ok()) {
        failures += calls;
        return {};
    }
    transport.call(request, 10000); // the connection's attachment opens here, not in the timing
    return callTimes(transport, calls, failures, request);
}

// Microseconds per call of `calls` requests on one connection.
double roundTrips(quint16 port, int calls, bool compress, std::atomic<int> &failures,
                  const TOxalRequest &request = serverInfoRequest())
{
    const std::vector<double> times = callTimes(port, calls, compress, failures, request);
    return times.empty() ? 0 : std::accumulate(times.begin(), times.end(), 0.0) / double(times.size());
}

// A bare length-prefixed echo server: a thread per connection blocking in
// its reads, which cuts each whole frame out of what it read and answers
// every request in it with one write of a reply carrying the request's id.
// The floor under any request of the same client over this machine's
// loopback; and, among 20 clients, the floor under any server's wait per
// call, as nothing serves them more directly. Given a database, each
// connection also runs the information request's one-row query per request,
// prepared once in a read-only transaction of its own: the floor of a server
// that reads that row.
class TBareEchoServer
{
public:
    explicit TBareEchoServer(const QString &database = {}) : m_database(database)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::bind(m_listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_listener, Clients * 2) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~TBareEchoServer()
    {
        ::shutdown(m_listener, SHUT_RDWR); // the accept gives up
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
        for (std::thread &peer : m_peers) // each ends as its client closes
            peer.join();
    }
    quint16 port() const { return m_port; }

private:
    void serve()
    {
        for (;;) {
            const int peer = ::accept(m_listener, nullptr, nullptr);
            if (peer < 0)
                return;
            m_peers.emplace_back([this, peer] {
                const int one = 1;
                ::setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                echo(peer);
                ::close(peer);
            });
        }
    }
    // The one-row query per request, kept for the connection's life.
    struct TRowRead
    {
        explicit TRowRead(const QString &database)
            : attachment(TOxalFbAttachment::attach(database))
            , transaction(attachment, readOnly())
            , query(transaction, OneRowQuery)
        {
        }
        static TOxalFbTransactionOptions readOnly()
        {
            TOxalFbTransactionOptions options;
            options.readOnly = true;
            return options;
        }
        void run()
        {
            query.execute();
            QList<QVariant> row;
            while (query.fetch(row)) {
            }
        }
        TOxalFbAttachment attachment;
        TOxalFbTransaction transaction;
        TOxalFbStatement query;
    };
    void echo(int peer) const
    {
        std::optional<TRowRead> read;
        if (!m_database.isEmpty())
            read.emplace(m_database);
        TOxalFrameReader reader;
        QByteArray buffer(64 * 1024, Qt::Uninitialized);
        for (;;) {
            const ssize_t n = ::recv(peer, buffer.data(), size_t(buffer.size()), 0);
            if (n <= 0)
                return;
            reader.append(QByteArrayView(buffer.constData(), n));
            QByteArray replies;
            QByteArray body;
            quint8 flags = 0;
            while (reader.nextBody(body, flags) == TOxalFrameReader::Frame) {
                TOxalRequest request;
                if (Oxal_UnpackFrameBody(flags, body, OxalMaxFrameSize) != TOxalFrameReader::Frame
                    || !TOxalRequest::fromEncoded(body, request))
                    return;
                if (read)
                    read->run();
                replies += Oxal_EncodeReplyFrame(TOxalReply::success(request.id, qint64(1)), false);
            }
            if (::send(peer, replies.constData(), size_t(replies.size()), MSG_NOSIGNAL) != replies.size())
                return;
        }
    }

    QString m_database;
    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::vector<std::thread> m_peers;
};

// Microseconds per run of the one-row query in a transaction of its own.
double directQueries(const QString &database, int calls)
{
    TOxalFbAttachment attachment = TOxalFbAttachment::attach(database);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calls; ++i) {
        TOxalFbTransaction transaction(attachment);
        TOxalFbStatement query(transaction, OneRowQuery);
        query.execute();
        QList<QVariant> row;
        query.fetch(row);
        transaction.commit();
    }
    return double(timer.nsecsElapsed()) / 1000.0 / calls;
}

// Microseconds per run of the one-row query prepared once in a read-only
// transaction: the engine's own least cost of the query.
double keptQueries(const QString &database, int calls)
{
    TOxalFbAttachment attachment = TOxalFbAttachment::attach(database);
    TOxalFbTransactionOptions options;
    options.readOnly = true;
    TOxalFbTransaction transaction(attachment, options);
    TOxalFbStatement query(transaction, OneRowQuery);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calls; ++i) {
        query.execute();
        QList<QVariant> row;
        while (query.fetch(row)) {
        }
    }
    return double(timer.nsecsElapsed()) / 1000.0 / calls;
}

// A table of the reads of 1, 100 and 10,000 rows, four columns as a list shows them.
const QString ReadTable = QStringLiteral("T_BENCH_ROWS");
constexpr int ReadSizes[] = {1, 100, 10000};

void fillReadTable(TTavrionTestServer &server)
{
    server.execute(QStringLiteral("create table T_BENCH_ROWS (R_ID integer not null primary key, R_NAME varchar(40), "
                                  "R_CITY varchar(40), R_AMOUNT numeric(15, 2))"));
    server.execute(QStringLiteral(
        "execute block as declare i integer = 0; begin while (i < 10000) do begin "
        "insert into T_BENCH_ROWS values (:i, 'ΠΑΠΑΔΟΠΟΥΛΟΣ ' || :i, 'ΘΕΣΣΑΛΟΝΙΚΗ', :i * 1.25); i = i + 1; end end"));
}

QString readSql(int rows)
{
    return QStringLiteral("select first %1 R_ID, R_NAME, R_CITY, R_AMOUNT from T_BENCH_ROWS order by R_ID").arg(rows);
}

// Microseconds per read of `rows` rows prepared once and run in a fresh
// read-only transaction each time: what the engine itself asks of a read.
double directReads(const QString &database, int rows, int calls)
{
    TOxalFbAttachment attachment = TOxalFbAttachment::attach(database);
    TOxalFbTransactionOptions options;
    options.readOnly = true;
    std::optional<TOxalFbTransaction> preparing(std::in_place, attachment, options);
    TOxalFbStatement query(*preparing, readSql(rows));
    preparing->commit();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calls; ++i) {
        TOxalFbTransaction transaction(attachment, options);
        query.bindTo(transaction);
        query.execute();
        QList<QVariant> row;
        while (query.fetch(row)) {
        }
        transaction.commit();
    }
    return double(timer.nsecsElapsed()) / 1000.0 / calls;
}

// How a client takes the rows of a read: into rows of values as the reply's
// pieces arrive, as a dataset of the client reads them, or as a tree of CBOR
// values, as a caller of the transport gets by default.
enum class ClientForm { Rows, Tree };

// Microseconds per QUERY_OPEN of the same read by a logged-in client, until
// it holds the rows in `form`.
double clientReads(quint16 port, int rows, int calls, ClientForm form, std::atomic<int> &failures)
{
    TOxalClientTransport transport;
    if (!transport.connectToServer(QStringLiteral("127.0.0.1"), port, 5000).ok() || !logIn(transport)) {
        failures += calls;
        return 0;
    }
    TOxalRequest request = queryOpenRequest();
    request.args = {readSql(rows), Oxal_ParamsToCbor({})};
    transport.call(request, 10000);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calls; ++i) {
        if (form == ClientForm::Tree) {
            if (transport.call(request, 30000).isError())
                ++failures;
            continue;
        }
        TOxalTableImageBuilder rows;
        TOxalImagesFeed feed([&rows](int) { return &rows; });
        const TOxalReply reply = transport.call(request, 30000, {}, {},
                                                [&feed](const QByteArray &piece) { return feed.add(piece); });
        if (reply.isError() || !feed.finish())
            ++failures;
    }
    return double(timer.nsecsElapsed()) / 1000.0 / calls;
}

// Wall-clock microseconds per call when `threads` run `calls` each at once.
template<typename Work> double concurrently(int threads, int calls, Work work)
{
    std::vector<std::thread> running;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < threads; ++i)
        running.emplace_back(work);
    for (std::thread &thread : running)
        thread.join();
    return double(timer.nsecsElapsed()) / 1000.0 / (double(threads) * calls);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

// The latency of each call that a client sees, alone and among 20 clients
// calling at once: the two take turns round by round.
struct TCrowdLatency
{
    std::vector<double> alone;
    std::vector<double> among;
    // Microseconds of the phases of 20 clients: of CPU in the clients'
    // threads, in the whole process (the server runs in it) and in the whole
    // machine, and of the wall clock.
    double clientCpu = 0;
    double processCpu = 0;
    double machineBusy = 0;
    double wall = 0;

    // Each call's wait among the clients against a lone client's, at the
    // call that `fraction` of the calls wait no longer than.
    double waitRatio(double fraction) const { return percentile(among, fraction) / percentile(alone, fraction); }

    void add(const TCrowdLatency &other)
    {
        alone.insert(alone.end(), other.alone.begin(), other.alone.end());
        among.insert(among.end(), other.among.begin(), other.among.end());
        clientCpu += other.clientCpu;
        processCpu += other.processCpu;
        machineBusy += other.machineBusy;
        wall += other.wall;
    }
};

double cpuMicroseconds(clockid_t clock)
{
    timespec now{};
    ::clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// What all the machine's cores have been busy with since it started, from
// the system's account.
double machineBusyMicroseconds()
{
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> ticks = stat.readLine().simplified().split(' ');
    double busy = 0;
    for (qsizetype i = 1; i < ticks.size(); ++i)
        if (i != 4 && i != 5) // idle, waiting for the disk
            busy += ticks[i].toDouble();
    return busy * 1e6 / double(::sysconf(_SC_CLK_TCK));
}

// Runs `clients` at once, each on a thread of its own, and adds the CPU and
// wall time they took to `latency`.
void runCrowd(TCrowdLatency &latency, int clients, const std::function<void(int client)> &client)
{
    std::mutex adding;
    const double process = cpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID);
    const double machine = machineBusyMicroseconds();
    QElapsedTimer wall;
    wall.start();
    std::vector<std::thread> running;
    for (int i = 0; i < clients; ++i)
        running.emplace_back([&, i] {
            const double own = cpuMicroseconds(CLOCK_THREAD_CPUTIME_ID);
            client(i);
            const std::lock_guard lock(adding);
            latency.clientCpu += cpuMicroseconds(CLOCK_THREAD_CPUTIME_ID) - own;
        });
    for (std::thread &thread : running)
        thread.join();
    latency.wall += double(wall.nsecsElapsed()) / 1e3;
    latency.processCpu += cpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID) - process;
    latency.machineBusy += machineBusyMicroseconds() - machine;
}

// Clients that have not logged in, whom the lobby serves: a connection of
// their own each round.
TCrowdLatency crowdLatency(quint16 port, int rounds, std::atomic<int> &failures)
{
    TCrowdLatency latency;
    std::mutex merging;
    for (int round = 0; round < rounds; ++round) {
        const std::vector<double> alone = callTimes(port, CallsPerClient, false, failures);
        latency.alone.insert(latency.alone.end(), alone.begin(), alone.end());
        runCrowd(latency, Clients, [&](int) {
            const std::vector<double> times = callTimes(port, CallsPerClient, false, failures);
            std::lock_guard lock(merging);
            latency.among.insert(latency.among.end(), times.begin(), times.end());
        });
    }
    return latency;
}

// The crowds of several servers before logging in, round by round in turns.
template<size_t N>
std::array<TCrowdLatency, N> crowdsInTurns(const std::array<quint16, N> &ports, int rounds, std::atomic<int> &failures)
{
    std::array<TCrowdLatency, N> crowds;
    for (int round = 0; round < rounds; ++round)
        for (size_t i = 0; i < N; ++i)
            crowds[i].add(crowdLatency(ports[i], 1, failures));
    return crowds;
}

const QString CrowdPassword = QStringLiteral("CROWD1");

QString crowdUser(int number)
{
    return QStringLiteral("CROWD%1").arg(number);
}

void addCrowdUsers(TTavrionTestServer &server)
{
    for (int user = 0; user <= Clients; ++user)
        server.addUser(crowdUser(user), CrowdPassword);
}

// The server makes again, in the background, the spare attachments that the
// logins took, which takes a core for seconds: they are made once the
// database's attachments have stopped growing for a while.
void awaitSpares(TTavrionTestServer &server)
{
    constexpr qint64 SteadyMs = 1500;
    const QDeadlineTimer hangGuard(120000);
    QElapsedTimer steady;
    steady.start();
    int last = -1;
    while (steady.elapsed() < SteadyMs && !hangGuard.hasExpired()) {
        const int attachments =
            server.query(QStringLiteral("select count(*) from MON$ATTACHMENTS")).rows.value(0).value(0).toInt();
        if (attachments != last)
            steady.restart();
        last = attachments;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

// Clients at work: each logged in as a user of its own, from a node of its
// own, on a connection it keeps; client `Clients` is the lone one.
TCrowdLatency workingCrowdLatency(TTavrionTestServer &server, int rounds, std::atomic<int> &failures)
{
    const quint16 port = server.port();
    std::vector<std::unique_ptr<TOxalClientTransport>> clients;
    for (int i = 0; i <= Clients; ++i) {
        clients.push_back(std::make_unique<TOxalClientTransport>());
        if (!clients.back()->connectToServer(QStringLiteral("127.0.0.1"), port, 5000).ok()
            || !logIn(*clients.back(), QString::number(1100000000 + i), crowdUser(i), CrowdPassword)) {
            failures += rounds * CallsPerClient;
            return {};
        }
        clients.back()->call(serverInfoRequest(), 10000); // the attachment opens here
    }
    awaitSpares(server);
    TCrowdLatency latency;
    std::mutex merging;
    for (int round = 0; round < rounds; ++round) {
        const std::vector<double> alone = callTimes(*clients.back(), CallsPerClient, failures);
        latency.alone.insert(latency.alone.end(), alone.begin(), alone.end());
        runCrowd(latency, Clients, [&](int i) {
            const std::vector<double> times = callTimes(*clients[size_t(i)], CallsPerClient, failures);
            std::lock_guard lock(merging);
            latency.among.insert(latency.among.end(), times.begin(), times.end());
        });
    }
    return latency;
}

// The crowd's figures: each call's wait against a lone client's (goal <= 2),
// and what the calls cost the machine.
QString crowdText(const TCrowdLatency &crowd)
{
    const double calls = double(std::max<size_t>(1, crowd.among.size()));
    const double wall = std::max(1.0, crowd.wall);
    return QStringLiteral("median %1 us, p99 %2 us among %3 clients against %4 / %5 us alone: ratios median %6, p99 %7 "
                          "(<= 2); CPU per call: the client %8 us, the server %9 us; cores busy meanwhile: this "
                          "process %10, the whole machine %11 of %12")
        .arg(percentile(crowd.among, 0.5), 0, 'f', 1)
        .arg(percentile(crowd.among, 0.99), 0, 'f', 1)
        .arg(Clients)
        .arg(percentile(crowd.alone, 0.5), 0, 'f', 1)
        .arg(percentile(crowd.alone, 0.99), 0, 'f', 1)
        .arg(crowd.waitRatio(0.5), 0, 'f', 2)
        .arg(crowd.waitRatio(0.99), 0, 'f', 2)
        .arg(crowd.clientCpu / calls, 0, 'f', 1)
        .arg((crowd.processCpu - crowd.clientCpu) / calls, 0, 'f', 1)
        .arg(crowd.processCpu / wall, 0, 'f', 1)
        .arg(crowd.machineBusy / wall, 0, 'f', 1)
        .arg(std::thread::hardware_concurrency());
}

// The median microseconds of a client's query on each of two servers, the
// calls taking turns, so that both meet the same load (each transaction
// waits for the disk, whose time swings with the machine's other work).
std::pair<double, double> alternately(quint16 first, quint16 second, int calls, std::atomic<int> &failures)
{
    TOxalClientTransport transports[2];
    const quint16 ports[2] = {first, second};
    std::vector<double> times[2];
    for (int side = 0; side < 2; ++side) {
        if (!transports[side].connectToServer(QStringLiteral("127.0.0.1"), ports[side], 5000).ok()
            || !logIn(transports[side])) {
            failures += calls;
            return {0, 0};
        }
        transports[side].call(queryOpenRequest(), 10000); // the client attachment opens here
    }
    for (int i = 0; i < calls; ++i) {
        for (int side = 0; side < 2; ++side) {
            QElapsedTimer timer;
            timer.start();
            if (transports[side].call(queryOpenRequest(), 10000).isError())
                ++failures;
            times[side].push_back(double(timer.nsecsElapsed()) / 1000.0);
        }
    }
    return {median(times[0]), median(times[1])};
}

constexpr int Rounds = 15;
// The direct queries, which wait for the disk, take shorter rounds; the wire's
// rounds are the whole count of calls, so that their best comes from seconds
// of the machine, not a fraction of one.
constexpr int DirectCallsPerRound = Calls / 5;
constexpr int CrowdRounds = 5;

struct ReadTiming { int rows; double direct, client, tree; };

// The reads of 1, 100 and 10,000 rows, directly and by a client.
std::vector<ReadTiming> readTimings(TTavrionTestServer &server, std::atomic<int> &failures)
{
    fillReadTable(server);
    std::vector<ReadTiming> reads;
    for (const int rows : ReadSizes) {
        const int calls = rows >= 10000 ? 4 : 100;
        const auto [direct, client, tree] = Tavrion_BenchBestInTurns<3>(Rounds, {
            [&] { return directReads(server.databasePath(), rows, calls); },
            [&] { return clientReads(server.port(), rows, calls, ClientForm::Rows, failures); },
            [&] { return clientReads(server.port(), rows, calls, ClientForm::Tree, failures); },
        });
        reads.push_back({rows, direct, client, tree});
    }
    return reads;
}

// The database's owner, as the embedded engine names it: a client user with
// every privilege, so that the same requests run without least privilege.
QString ownerName(TTavrionTestServer &server)
{
    return server.query(QStringLiteral("select current_user from RDB$DATABASE")).rows.at(0).at(0).toString().trimmed();
}

} // namespace

int main(int argc, char *argv[])
{
    Oxal_ReadLocalTimeZoneOnce(); // as the client and the server do
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // Databases the servers make themselves, as an office's: every commit
    // waits for the disk (the tests' copied databases do not).
    QTemporaryDir folder;
    TTavrionTestServer::Options options;
    options.database = folder.filePath(QStringLiteral("bench.fdb"));
    TTavrionTestServer server(options);
    if (!server.start()) {
        out << "server did not start: " << server.errorText() << Qt::endl;
        return 1;
    }
    std::atomic<int> failures{0};
    // Without the direct runs, which wait for the disk: for profiling what the server adds.
    const bool withDirect = !app.arguments().contains(QStringLiteral("--no-direct"));
    directQueries(server.databasePath(), 100); // warm the engine's caches

    if (app.arguments().contains(QStringLiteral("--reads"))) { // for profiling the reads alone
        for (const ReadTiming &read : readTimings(server, failures))
            out << "read of " << read.rows << " rows: QUERY_OPEN / direct " << read.client / read.direct
                << " (as a tree of values " << read.tree / read.direct << "); " << read.client << " / " << read.direct
                << " us" << Qt::endl;
        return failures ? 1 : 0;
    }
    // For profiling the 20 clients alone: --crowd [ROUNDS]
    if (const qsizetype at = app.arguments().indexOf(QStringLiteral("--crowd")); at > 0) {
        const int rounds = app.arguments().value(at + 1).toInt();
        const bool working = app.arguments().contains(QStringLiteral("--working"));
        if (working)
            addCrowdUsers(server);
        QTextStream(stderr) << "the crowd starts" << Qt::endl;
        const int crowdRounds = rounds > 0 ? rounds : CrowdRounds;
        const TCrowdLatency crowd = working ? workingCrowdLatency(server, crowdRounds, failures)
                                            : crowdLatency(server.port(), crowdRounds, failures);
        out << crowdText(crowd) << Qt::endl;
        return failures ? 1 : 0;
    }
    const auto [direct, kept] = Tavrion_BenchBestInTurns<2>(Rounds, {
        [&] { return withDirect ? directQueries(server.databasePath(), DirectCallsPerRound) : 1; },
        [&] { return keptQueries(server.databasePath(), DirectCallsPerRound); },
    });
    TBareEchoServer echo;
    const auto [bareSpread, wireSpread, plainSpread] = Tavrion_BenchSpreadInTurns<3>(Rounds, {
        [&] { return roundTrips(echo.port(), Calls, false, failures, subscribeRequest()); },
        [&] { return roundTrips(server.port(), Calls, false, failures, subscribeRequest()); },
        [&] { return roundTrips(server.port(), Calls, false, failures); },
    });
    const double bare = bareSpread.min;
    const double wire = wireSpread.min;
    const double plain = plainSpread.min;
    if (app.arguments().contains(QStringLiteral("--wire"))) { // for profiling the two above
        out << "bare echo: " << bare << " us, SUBSCRIBE: " << wire << " us, REQUEST_AS_INFO: " << plain
            << " us per call; REQUEST_AS_INFO / bare echo: " << plain / bare << Qt::endl;
        return failures ? 1 : 0;
    }
    const double zipped = roundTrips(server.port(), Calls, true, failures);
    const double direct20 = withDirect ? concurrently(Clients, CallsPerClient,
                                                      [&] { directQueries(server.databasePath(), CallsPerClient); })
                                       : 1;
    const double server20 = concurrently(Clients, CallsPerClient, [&] { roundTrips(server.port(), CallsPerClient, false, failures); });
    const TBareEchoServer readingEcho(server.databasePath());
    const auto [crowd, echoCrowd, readingEchoCrowd] =
        crowdsInTurns<3>({server.port(), echo.port(), readingEcho.port()}, CrowdRounds, failures);
    addCrowdUsers(server);
    const TCrowdLatency working = workingCrowdLatency(server, CrowdRounds, failures);

    TTavrionTestServer::Options ownerOptions;
    ownerOptions.database = folder.filePath(QStringLiteral("owner.fdb"));
    const QString owner = ownerName(server);
    ownerOptions.configure = [owner](TTavrionServerOptions &options) { options.clientUser = owner; };
    TTavrionTestServer ownerServer(ownerOptions);
    if (!ownerServer.start()) {
        out << "the owner's server did not start: " << ownerServer.errorText() << Qt::endl;
        return 1;
    }
    const auto [asUser, asOwner] = alternately(server.port(), ownerServer.port(), Calls, failures);

    const std::vector<ReadTiming> reads = readTimings(server, failures);

    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(2);
    out << "one-row query, direct on the embedded database: " << direct << " us per call\n"
        << "  the same prepared once, read-only:            " << kept << " us per call\n"
        << "bare length-prefixed echo, same client (floor): " << bare << " us per call\n"
        << "SUBSCRIBE over loopback (no database):          " << wire << " us per call\n"
        << "REQUEST_AS_INFO over loopback, one client:      " << plain << " us per call, ratio "
        << plain / direct << "\n"
        << "  the same, deflated frames:                    " << zipped << " us per call, ratio "
        << zipped / direct << "\n"
        << "20 at once, direct (wall time per call):        " << direct20 << " us\n"
        << "20 clients at once over loopback (wall/call):   " << server20 << " us, ratio "
        << server20 / direct20 << "\n"
        << "a client's wait per call of REQUEST_AS_INFO, before logging in (the lobby serves it):\n  "
        << crowdText(crowd) << "\n"
        << "the same of clients at work, each logged in as a user of its own:\n  " << crowdText(working) << "\n"
        << "the floor of that wait on this machine, the bare echo with a thread per connection:\n  "
        << crowdText(echoCrowd) << "\n"
        << "  the same echo reading the information request's row per request:\n  " << crowdText(readingEchoCrowd)
        << "\n"
        << "QUERY_OPEN, the user's role attachment:        " << asUser << " us per call (median)\n"
        << "QUERY_OPEN, client user = the owner " << owner << ":   " << asOwner << " us per call (median)\n";
    for (const ReadTiming &read : reads)
        out << "read of " << read.rows << " rows: QUERY_OPEN into rows " << read.client << " us, as a tree of values "
            << read.tree << " us, prepared once in a fresh "
            << "read-only transaction " << read.direct << " us\n";
    out << "\nratios (goal):\n"
        << "  SUBSCRIBE / bare echo:          " << wire / bare << " (<= 1.5)\n"
        << "  REQUEST_AS_INFO / bare echo:    " << plain / bare << " (<= 2); median of the rounds "
        << plainSpread.median / bareSpread.median << "; min / median / max of the rounds, echo "
        << Tavrion_BenchSpreadText(bareSpread) << " us, REQUEST_AS_INFO " << Tavrion_BenchSpreadText(plainSpread)
        << " us\n"
        << "  20 clients / a lone client, each call's wait: before logging in median " << crowd.waitRatio(0.5)
        << ", p99 " << crowd.waitRatio(0.99) << "; at work median " << working.waitRatio(0.5) << ", p99 "
        << working.waitRatio(0.99) << " (<= 2); the floor: the bare echo median " << echoCrowd.waitRatio(0.5)
        << ", p99 " << echoCrowd.waitRatio(0.99) << ", reading the row median " << readingEchoCrowd.waitRatio(0.5)
        << ", p99 " << readingEchoCrowd.waitRatio(0.99) << "\n"
        << "  REQUEST_AS_INFO - prepared:     " << plain - kept << " us (what the server and the wire add)\n"
        << "  least privilege, role / owner:  +" << (asUser / asOwner - 1) * 100 << " % (<= 5 %)\n";
    for (const ReadTiming &read : reads)
        out << "  QUERY_OPEN / direct, " << read.rows << " rows: " << read.client / read.direct
            << " (<= 1.3; as a tree of values " << read.tree / read.direct << ")\n";
    if (failures)
        out << "FAILED calls: " << failures << "\n";
    out.flush();
    return failures ? 1 : 0;
}
