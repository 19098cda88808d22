// The office under a crowd of addresses: 200 clients, each on a workstation
// of its own address, make 50 login-and-query pairs each (connect, log in,
// one query, leave), while an attacker from 50 other addresses holds every
// place before login, eight connections from each address, and opens each
// again as soon as the server closes it; meanwhile clients come that log in,
// start a count that would run for minutes and leave without waiting for it.
// Counts the pairs that succeeded of the 10,000, what the attacker's
// connections were closed with, and the counts still running once the
// clients are done; times a pair at the median, the 99th percentile and the
// worst. The server takes as many connections before login as it has seats,
// and from one address as an office's does.

#include "RawTestClient.h"

#include <TavrionTestServer.h>
#include <Tavrion_ServerOptions.h>

#include <Oxal_ResolveDelta.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <poll.h>

namespace {

int Clients = 200; // --clients N for a smaller run
constexpr int PairsPerClient = 50;
constexpr int AttackerAddresses = 50;
constexpr int AttackerPerAddress = 8; // as many as the server takes from one address
constexpr int Leavers = 4;
constexpr int ReplyWaitMs = 120000;
const QString Password = QStringLiteral("CROWD1");
const QString OneRowQuery = QStringLiteral("select first 1 DBV_SCHEMA, DBV_DATA from T_DBVERSION");
const QString Marker = QStringLiteral("CROWD_COUNT");
const QString LongCount = QStringLiteral("select count(*) from RDB$TYPES a, RDB$TYPES b, RDB$TYPES c, RDB$TYPES d, "
                                         "RDB$TYPES e where '%1' = '%1'").arg(Marker);

// 127.<network>.x.y: the network keeps the clients, the attacker and the
// leavers apart.
QByteArray address(int network, int host)
{
    return "127." + QByteArray::number(network) + '.' + QByteArray::number(host / 250) + '.'
         + QByteArray::number(host % 250 + 1);
}

QString userName(int number)
{
    return QStringLiteral("CROWD%1").arg(number);
}

TOxalRequest request(qint64 id, const QString &service, const QString &function, const QCborArray &args,
                     const QString &session = {})
{
    TOxalRequest made = TRawTestClient::request(id, service, function, args);
    made.session = session;
    return made;
}

// Empty when `client` got the answer to `sent`, else what went wrong.
QString answer(TRawTestClient &client, const TOxalRequest &sent)
{
    if (!client.send(sent))
        return QStringLiteral("could not send");
    const std::optional<QCborMap> payload = client.next(ReplyWaitMs);
    TOxalReply reply;
    if (!payload || !TOxalReply::fromCbor(*payload, reply))
        return QStringLiteral("no reply");
    return reply.isError() ? reply.error : QString();
}

// Empty with the session when the server let the user in.
QString logIn(TRawTestClient &client, const QString &node, const QString &user, QString *session)
{
    if (!client.send(request(1, OxalService::Advf, OxalFunction::Login,
                             {node, QString(), QString(), QString(), QString(), Uni_UpperCase(user),
                              Uni_UpperCase(Password), 1})))
        return QStringLiteral("could not send the login");
    const std::optional<QCborMap> payload = client.next(ReplyWaitMs);
    TOxalReply reply;
    if (!payload || !TOxalReply::fromCbor(*payload, reply))
        return QStringLiteral("no reply to the login");
    if (reply.isError())
        return reply.error;
    if (reply.session.isEmpty())
        return QStringLiteral("login refused: %1").arg(reply.value.toInteger());
    *session = reply.session;
    return {};
}

QString nodeOf(int client, int pair)
{
    return QString::number(1300000000 + client * PairsPerClient + pair);
}

struct TClientRun
{
    std::vector<double> pairMs;
    int succeeded = 0;
    QString firstFailure;
};

void runClient(int number, quint16 port, TClientRun &run)
{
    const QByteArray from = address(1, number);
    for (int pair = 0; pair < PairsPerClient; ++pair) {
        QElapsedTimer timer;
        timer.start();
        TRawTestClient client(port, from.constData());
        QString session;
        QString failure = logIn(client, nodeOf(number, pair), userName(number), &session);
        if (failure.isEmpty())
            failure = answer(client, request(2, OxalService::Main, OxalFunction::QueryOpen,
                                             {OneRowQuery, Oxal_ParamsToCbor({})}, session));
        run.pairMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (failure.isEmpty())
            ++run.succeeded;
        else if (run.firstFailure.isEmpty())
            run.firstFailure = failure;
    }
}

// Holds the places before login and takes each back as soon as it is
// closed, counting what the server closed them with.
class TAttacker
{
public:
    explicit TAttacker(quint16 port) : m_port(port)
    {
        for (int i = 0; i < AttackerAddresses * AttackerPerAddress; ++i)
            m_held.push_back(std::make_unique<TRawTestClient>(port, from(i).constData()));
        m_thread = std::thread([this] { retake(); });
    }
    ~TAttacker() { stop(); }

    void stop()
    {
        m_stopping = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // What the server closed the attacker's connections with, and how often.
    QHash<QString, int> closings() const { return m_closings; }
    int retaken() const { return m_retaken; }

private:
    static QByteArray from(int held) { return address(2, held / AttackerPerAddress); }

    void retake()
    {
        const QDeadlineTimer hangGuard(30 * 60 * 1000);
        while (!m_stopping && !hangGuard.hasExpired()) {
            std::vector<pollfd> waits;
            for (const std::unique_ptr<TRawTestClient> &held : m_held)
                waits.push_back(pollfd{held->descriptor(), POLLIN, 0});
            if (::poll(waits.data(), nfds_t(waits.size()), 10) <= 0)
                continue;
            for (size_t i = 0; i < waits.size(); ++i) {
                if (!waits[i].revents)
                    continue;
                count(*m_held[i]);
                m_held[i] = std::make_unique<TRawTestClient>(m_port, from(int(i)).constData());
                ++m_retaken;
            }
        }
    }

    void count(TRawTestClient &closed)
    {
        TOxalReply reply;
        const std::optional<QCborMap> farewell = closed.next(0);
        QString why = farewell && TOxalReply::fromCbor(*farewell, reply) ? reply.error : QStringLiteral("(closed)");
        // the limits' texts without their numbers and addresses
        why = why.section(QLatin1Char(','), 0, 0);
        ++m_closings[why];
    }

    const quint16 m_port;
    std::vector<std::unique_ptr<TRawTestClient>> m_held;
    QHash<QString, int> m_closings;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_retaken{0};
    std::thread m_thread;
};

// Log in, start the long count, leave while it runs; again until stopped.
void runLeaver(int number, quint16 port, const std::atomic<bool> &stopping, std::atomic<int> &left,
               std::atomic<int> &refused)
{
    const QByteArray from = address(3, number);
    for (int round = 0; !stopping; ++round) {
        TRawTestClient client(port, from.constData());
        const QString session = client.login(QString::number(1400000000 + number * 100000 + round),
                                             userName(Clients + number), Password);
        if (session.isEmpty()) {
            ++refused;
            continue;
        }
        client.send(request(2, OxalService::Main, OxalFunction::QueryOpen, {LongCount, Oxal_ParamsToCbor({})}, session));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ++left;
    }
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

int runningCounts(TTavrionTestServer &server)
{
    return server
        .query(QStringLiteral("select count(*) from MON$STATEMENTS where MON$STATE = 1 and MON$SQL_TEXT containing ?"),
               {Marker})
        .rows.value(0).value(0).toInt();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (const qsizetype at = app.arguments().indexOf(QStringLiteral("--clients")); at > 0)
        Clients = std::max(1, app.arguments().value(at + 1).toInt());
    QTemporaryDir folder;
    TTavrionTestServer::Options options;
    options.database = folder.filePath(QStringLiteral("crowd.fdb"));
    // As many places before login as clients and leavers: every one of them
    // may be logging in at once, as in an office's morning.
    // A client's connection that has left counts until the server has read
    // its leaving: twice as many seats.
    options.maxConnections = 2 * (Clients + Leavers);
    options.configure = [](TTavrionServerOptions &server) {
        server.maxBeforeLogin = Clients + Leavers;
        // Attachments opened ahead of the logins, as an office's server does.
        server.spareOwnerAttachments = TTavrionServerOptions().spareOwnerAttachments;
        server.spareClientAttachments = TTavrionServerOptions().spareClientAttachments;
        server.maxBeforeLoginPerAddress = TTavrionServerOptions().maxBeforeLoginPerAddress;
        server.maxConnectionsPerUser = TTavrionServerOptions().maxConnectionsPerUser;
    };
    TTavrionTestServer server(options);
    if (!server.start()) {
        out << "server did not start: " << server.errorText() << Qt::endl;
        return 1;
    }
    for (int user = 0; user < Clients + Leavers; ++user)
        server.addUser(userName(user), Password);
    server.stop();
    if (!server.start()) {
        out << "server did not start again: " << server.errorText() << Qt::endl;
        return 1;
    }
    const int places = Clients + Leavers;

    // Without the one or the other, for the figures that each changes.
    const bool attacked = !app.arguments().contains(QStringLiteral("--no-attacker"));
    const bool leaving = !app.arguments().contains(QStringLiteral("--no-leavers"));
    std::optional<TAttacker> attacker;
    if (attacked)
        attacker.emplace(server.port());
    const QDeadlineTimer heldGuard(60000);
    while (attacker && server.connectionCount() < places && !heldGuard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const int heldAtStart = server.connectionCount();

    std::atomic<bool> clientsDone{false};
    std::atomic<int> left{0}, leaversRefused{0};
    std::vector<std::thread> leavers;
    for (int i = 0; i < (leaving ? Leavers : 0); ++i)
        leavers.emplace_back([&, i] { runLeaver(i, server.port(), clientsDone, left, leaversRefused); });
    std::vector<TClientRun> runs(Clients);
    QElapsedTimer wall;
    wall.start();
    std::vector<std::thread> clients;
    for (int i = 0; i < Clients; ++i)
        clients.emplace_back([&, i] { runClient(i, server.port(), runs[i]); });
    for (std::thread &client : clients)
        client.join();
    const double wallMs = double(wall.nsecsElapsed()) / 1e6;
    clientsDone = true;
    for (std::thread &leaver : leavers)
        leaver.join();
    if (attacker)
        attacker->stop();

    QElapsedTimer cancelling;
    cancelling.start();
    const int countsAtEnd = runningCounts(server);
    const QDeadlineTimer cancelGuard(120000);
    while (runningCounts(server) > 0 && !cancelGuard.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int countsLeft = runningCounts(server);

    std::vector<double> pairs;
    int succeeded = 0;
    QString firstFailure;
    for (const TClientRun &run : runs) {
        pairs.insert(pairs.end(), run.pairMs.begin(), run.pairMs.end());
        succeeded += run.succeeded;
        if (firstFailure.isEmpty())
            firstFailure = run.firstFailure;
    }
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    out << Clients << " clients from " << Clients << " addresses, " << PairsPerClient
        << " login-and-query pairs each, in " << wallMs << " ms\n"
        << "pairs succeeded: " << succeeded << " of " << Clients * PairsPerClient
        << (firstFailure.isEmpty() ? QString() : QStringLiteral(" (first failure: %1)").arg(firstFailure)) << "\n"
        << "a pair: median " << percentile(pairs, 0.5) << " ms, p99 " << percentile(pairs, 0.99) << " ms, worst "
        << percentile(pairs, 1.0) << " ms\n"
        << "attacker: " << AttackerAddresses << " addresses, " << AttackerPerAddress << " connections each, held "
        << heldAtStart << " of " << places << " places before login at the start, retook " << (attacker ? attacker->retaken() : 0)
        << " closed connections\n";
    const QHash<QString, int> closings = attacker ? attacker->closings() : QHash<QString, int>();
    for (auto closing = closings.cbegin(); closing != closings.cend(); ++closing)
        out << "  closed " << closing.value() << " times: " << closing.key() << "\n";
    out << "leavers: " << Leavers << " clients left " << left << " running counts, " << leaversRefused
        << " logins refused; counts running when the clients were done " << countsAtEnd << ", after "
        << double(cancelling.nsecsElapsed()) / 1e6 << " ms " << countsLeft << "\n";
    out.flush();
    return succeeded == Clients * PairsPerClient && countsLeft == 0 ? 0 : 1;
}
