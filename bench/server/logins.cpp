// 200 clients log in at once, each as one of 20 users, and query 50 times:
// how long a client waits for its first answer (the login, which opens the
// connection's attachment and the user's own role attachment) and for each
// query, at the median, the 99th percentile and the
// worst, and how many of the 10,000 login-and-query pairs were answered;
// against the peer: 200 threads of this process that each open the same two
// attachments directly on the embedded database (the owner's and a user
// role's, as the server does for a client) and run the query once. Two more
// figures tell where the time goes: the same peer opening the role's
// attachment alone, and the CPU time of the logins' password checks. The
// burst runs twice: on a server with the attachments it keeps ready by
// default, then with one ready for each login.

#include <TavrionTestServer.h>
#include <Tavrion_PasswordHash.h>
#include <Tavrion_ServerOptions.h>

#include <Oxal_ClientTransport.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_LangLib.h>
#include <Oxal_Protocol.h>
#include <Oxal_ResolveDelta.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <optional>
#include <atomic>
#include <thread>
#include <vector>

namespace {

int Clients = 200; // --clients N for a smaller run
constexpr int Users = 20;
constexpr int QueriesPerClient = 50;
const QString Password = QStringLiteral("BENCH1");
const QString OneRowQuery = QStringLiteral("select first 1 DBV_SCHEMA, DBV_DATA from T_DBVERSION");

TOxalRequest request(const QString &service, const QString &function, const QCborArray &args)
{
    TOxalRequest made;
    made.kind = OxalCallKind::Wait;
    made.service = service;
    made.function = function;
    made.args = args;
    return made;
}

struct TClientTimes
{
    double firstAnswerMs = -1; // from the common start to the login's reply
    std::vector<double> queryMs;
    int answeredPairs = 0;
    bool dropped = false;
};

void runClient(int number, quint16 port, const QElapsedTimer &start, std::atomic<bool> &go, TClientTimes &times)
{
    while (!go)
        std::this_thread::yield();
    TOxalClientTransport transport;
    if (!transport.connectToServer(QStringLiteral("127.0.0.1"), port, 30000).ok()) {
        times.dropped = true;
        return;
    }
    const TOxalReply login = transport.call(
        request(OxalService::Advf, OxalFunction::Login,
                {QString::number(1200000000 + number), QStringLiteral("127.0.0.1"), QStringLiteral("PC-BENCH"),
                 QStringLiteral("VELL"), QStringLiteral("1.0"), Uni_UpperCase(QStringLiteral("BENCH%1").arg(number % Users)),
                 Uni_UpperCase(Password), 1}),
        120000);
    times.firstAnswerMs = double(start.nsecsElapsed()) / 1e6;
    if (login.isError() || login.value.toInteger(-1) <= 0)
        return;
    transport.setSession(login.session);
    const TOxalRequest query = request(OxalService::Main, OxalFunction::QueryOpen,
                                       {OneRowQuery, Oxal_ParamsToCbor({})});
    for (int i = 0; i < QueriesPerClient; ++i) {
        QElapsedTimer timer;
        timer.start();
        const TOxalReply reply = transport.call(query, 120000);
        times.queryMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!reply.isError())
            ++times.answeredPairs;
    }
    times.dropped = !transport.isConnected();
}

// The peer of one client: milliseconds from the common start until its
// attachments (the owner's too, unless `roleOnly`) are open and the query
// has answered, -1 on a failure.
double directClient(const QString &database, const TOxalFbLogin &user, bool roleOnly, const QElapsedTimer &start,
                    std::atomic<bool> &go)
{
    while (!go)
        std::this_thread::yield();
    try {
        std::optional<TOxalFbAttachment> owner;
        if (!roleOnly)
            owner.emplace(TOxalFbAttachment::attach(database));
        TOxalFbAttachment attachment = TOxalFbAttachment::attach(database, user);
        TOxalFbTransaction transaction(attachment);
        TOxalFbStatement query(transaction, OneRowQuery);
        query.execute();
        QList<QVariant> row;
        query.fetch(row);
        return double(start.nsecsElapsed()) / 1e6;
    } catch (const std::exception &) {
        return -1;
    }
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

// What a burst of logins gave: each client's times and the wall time.
struct TBurst
{
    std::vector<TClientTimes> times;
    double wallMs = 0;
    std::vector<double> firstAnswers, queries, firstQueries;
    int pairs = 0;
    int dropped = 0;

    void sum()
    {
        for (const TClientTimes &client : times) {
            firstAnswers.push_back(client.firstAnswerMs);
            queries.insert(queries.end(), client.queryMs.begin(), client.queryMs.end());
            if (!client.queryMs.empty())
                firstQueries.push_back(client.queryMs.front());
            pairs += client.answeredPairs;
            dropped += client.dropped ? 1 : 0;
        }
    }
    bool met() const
    {
        return pairs == Clients * QueriesPerClient && dropped == 0 && percentile(firstAnswers, 0.99) < 2000
               && percentile(queries, 0.99) < 200;
    }
};

// Every client connects in the same moment, before any has logged in.
TBurst loginBurst(quint16 port)
{
    TBurst burst;
    burst.times.resize(size_t(Clients));
    std::atomic<bool> go{false};
    QElapsedTimer start;
    std::vector<std::thread> clients;
    for (int i = 0; i < Clients; ++i)
        clients.emplace_back([&, i] { runClient(i, port, start, go, burst.times[size_t(i)]); });
    start.start();
    go = true;
    for (std::thread &client : clients)
        client.join();
    burst.wallMs = double(start.nsecsElapsed()) / 1e6;
    burst.sum();
    return burst;
}

void reportBurst(QTextStream &out, const QString &title, const TBurst &burst)
{
    out << title << ": " << Clients << " clients as " << Users << " users, " << QueriesPerClient
        << " queries each, in " << burst.wallMs << " ms\n"
        << "  pairs answered: " << burst.pairs << " of " << Clients * QueriesPerClient
        << ", connections lost: " << burst.dropped << "\n"
        << "  first answer (login):  median " << percentile(burst.firstAnswers, 0.5) << " ms, p99 "
        << percentile(burst.firstAnswers, 0.99) << " ms, worst " << percentile(burst.firstAnswers, 1.0)
        << " ms (goal p99 < 2000)\n"
        << "  first query:           median " << percentile(burst.firstQueries, 0.5) << " ms, p99 "
        << percentile(burst.firstQueries, 0.99) << " ms, worst " << percentile(burst.firstQueries, 1.0) << " ms\n"
        << "  every query:           median " << percentile(burst.queries, 0.5) << " ms, p99 "
        << percentile(burst.queries, 0.99) << " ms, worst " << percentile(burst.queries, 1.0)
        << " ms (goal p99 < 200)\n";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (const qsizetype at = app.arguments().indexOf(QStringLiteral("--clients")); at > 0)
        Clients = std::max(1, app.arguments().value(at + 1).toInt());
    // A database the server makes itself, as an office's: every commit waits for the disk.
    QTemporaryDir folder;
    TTavrionTestServer::Options options;
    options.database = folder.filePath(QStringLiteral("logins.fdb"));
    options.maxConnections = Clients;
    // All the clients come from this one address, and all at once: the
    // server lets them all wait for their logins.
    TTavrionServerOptions spareDefaults;
    spareDefaults.maxConnections = Clients;
    const int defaultOwners = spareDefaults.spareOwners();
    int spareOwners = defaultOwners;
    int spareClients = -1;
    options.configure = [&](TTavrionServerOptions &server) {
        server.maxBeforeLogin = Clients;
        server.spareOwnerAttachments = spareOwners;
        server.spareClientAttachments = spareClients;
    };
    TTavrionTestServer server(options);
    if (!server.start()) {
        out << "server did not start: " << server.errorText() << Qt::endl;
        return 1;
    }
    for (int user = 0; user < Users; ++user)
        server.addUser(QStringLiteral("BENCH%1").arg(user), Password);
    // As an office's users are there before its server starts: first with
    // the attachments the program keeps ready by default, then with one
    // ready for each login of the burst.
    server.stop();
    if (!server.start()) {
        out << "server did not start again: " << server.errorText() << Qt::endl;
        return 1;
    }
    const TBurst byDefault = loginBurst(server.port());
    server.stop();
    spareOwners = Clients;
    spareClients = (Clients + Users - 1) / Users;
    if (!server.start()) {
        out << "server did not start with the spares: " << server.errorText() << Qt::endl;
        return 1;
    }
    const TBurst withSpares = loginBurst(server.port());

    // The users' roles are granted by now; the peer opens the same attachments.
    const QString role = server.query(QStringLiteral("select first 1 trim(RDB$ROLE_NAME) from RDB$ROLES "
                                                     "where RDB$ROLE_NAME starting with 'TAVRION_U' order by 1 desc"))
                             .rows.value(0).value(0).toString();
    TOxalFbLogin user;
    user.user = QStringLiteral("TAVRION_CLIENT");
    user.role = role;
    const auto peerRun = [&](bool roleOnly) {
        std::vector<double> direct(Clients);
        std::atomic<bool> directGo{false};
        QElapsedTimer directStart;
        std::vector<std::thread> peers;
        for (int i = 0; i < Clients; ++i)
            peers.emplace_back([&, i] { direct[i] = directClient(server.databasePath(), user, roleOnly, directStart, directGo); });
        directStart.start();
        directGo = true;
        for (std::thread &peer : peers)
            peer.join();
        return direct;
    };
    const std::vector<double> direct = peerRun(false);
    const std::vector<double> roleOnly = peerRun(true);
    const int directFailures = int(std::count(direct.begin(), direct.end(), -1.0))
                             + int(std::count(roleOnly.begin(), roleOnly.end(), -1.0));
    // What one login's password check costs, on one core.
    const QString stored = Tavrion_HashPassword(Uni_UpperCase(Password));
    QElapsedTimer hashing;
    hashing.start();
    constexpr int Checks = 20;
    for (int i = 0; i < Checks; ++i)
        Tavrion_VerifyPassword(Uni_UpperCase(Password), stored);
    const double checkMs = double(hashing.nsecsElapsed()) / 1e6 / Checks;

    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    reportBurst(out, QStringLiteral("the server's defaults (%1 attachments kept ready)").arg(defaultOwners), byDefault);
    reportBurst(out, QStringLiteral("with %1 attachments kept ready and %2 for each user").arg(spareOwners).arg(spareClients),
                withSpares);
    out         << "peer, " << Clients << " threads attaching directly, both attachments and the query: median "
        << percentile(direct, 0.5) << " ms, p99 " << percentile(direct, 0.99) << " ms, worst "
        << percentile(direct, 1.0) << " ms, failed " << directFailures << "\n"
        << "peer, the role's attachment alone and the query: median " << percentile(roleOnly, 0.5) << " ms, p99 "
        << percentile(roleOnly, 0.99) << " ms, worst " << percentile(roleOnly, 1.0) << " ms\n"
        << "password checks: " << checkMs << " ms of one core per login, " << checkMs * Clients / 1000
        << " s for all " << Clients << "\n"
        << "ratio first answer p99 / peer p99, the server's defaults: "
        << percentile(byDefault.firstAnswers, 0.99) / percentile(direct, 0.99) << "\n";
    out.flush();
    return byDefault.met() && withSpares.met() ? 0 : 1;
}
