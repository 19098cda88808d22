// The application server's round trip against the work it wraps: the server
// information request (one transaction and a one-row query on the server)
// over loopback TCP, from one client and from 20 at once, against the same
// one-row query run directly on the embedded database in this process.

#include <TavrionTestServer.h>

#include <Oxal_ClientTransport.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_Protocol.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <atomic>
#include <thread>
#include <vector>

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

// Microseconds per call of `calls` requests on one connection.
double roundTrips(quint16 port, int calls, bool compress, std::atomic<int> &failures,
                  const TOxalRequest &request = serverInfoRequest())
{
    TOxalClientTransport transport;
    transport.setCompression(compress);
    if (!transport.connectToServer(QStringLiteral("127.0.0.1"), port, 5000).ok()) {
        failures += calls;
        return 0;
    }
    transport.call(request, 10000); // the connection's attachment opens here, not in the timing
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calls; ++i)
        if (transport.call(request, 10000).isError())
            ++failures;
    return double(timer.nsecsElapsed()) / 1000.0 / calls;
}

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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    TTavrionTestServer server;
    if (!server.start()) {
        out << "server did not start: " << server.errorText() << Qt::endl;
        return 1;
    }
    std::atomic<int> failures{0};
    directQueries(server.databasePath(), 100); // warm the engine's caches

    const double direct = directQueries(server.databasePath(), Calls);
    const double wire = roundTrips(server.port(), Calls, false, failures, subscribeRequest());
    const double plain = roundTrips(server.port(), Calls, false, failures);
    const double zipped = roundTrips(server.port(), Calls, true, failures);
    const double direct20 = concurrently(Clients, CallsPerClient, [&] { directQueries(server.databasePath(), CallsPerClient); });
    const double server20 = concurrently(Clients, CallsPerClient, [&] { roundTrips(server.port(), CallsPerClient, false, failures); });

    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    out << "one-row query, direct on the embedded database: " << direct << " us per call\n"
        << "SUBSCRIBE over loopback (no database):          " << wire << " us per call\n"
        << "REQUEST_AS_INFO over loopback, one client:      " << plain << " us per call, ratio "
        << plain / direct << "\n"
        << "  the same, deflated frames:                    " << zipped << " us per call, ratio "
        << zipped / direct << "\n"
        << "20 at once, direct (wall time per call):        " << direct20 << " us\n"
        << "20 clients at once over loopback (wall/call):   " << server20 << " us, ratio "
        << server20 / direct20 << " (against one client: " << server20 / plain << ")\n";
    if (failures)
        out << "FAILED calls: " << failures << "\n";
    out.flush();
    return failures ? 1 : 0;
}
