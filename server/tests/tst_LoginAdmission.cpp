#include "HostileInput.h"
#include "RawTestClient.h"

#include <Oxal_ResolveDelta.h>
#include <TavrionTestServer.h>
#include <Tavrion_Admission.h>
#include <Tavrion_ServerOptions.h>
#include <Tavrion_TestOffice.h>

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <thread>

// Connections that have not logged in are closed when they stay so for long,
// held only so many from one address and in all, and cost no thread or
// database attachment of their own: whoever opens many of them cannot keep
// the office's users out.
class TestLoginAdmission : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void connectionWithoutLoginIsClosedInTime_data();
    void connectionWithoutLoginIsClosedInTime();
    void slowButHonestClientGetsIn();
    void connectionsBeforeLoginAreCapped_data();
    void connectionsBeforeLoginAreCapped();
    void addressesAreCountedByTheirNetwork_data();
    void addressesAreCountedByTheirNetwork();
    void newcomerTakesThePlaceOfOneWaitingLongest_data();
    void newcomerTakesThePlaceOfOneWaitingLongest();
    void loginsGetInWhilePlacesAreRetaken_data();
    void loginsGetInWhilePlacesAreRetaken();
    void quietConnectionsGiveUpTheirPlacesWhenCrowded_data();
    void quietConnectionsGiveUpTheirPlacesWhenCrowded();
    void noThreadNorAttachmentBeforeLogin();
    void heldRefusalsDoNotHoldOthersLogins();
    void guessingOnManyConnectionsIsNoFasterThanOnOne();
    void officeIsServedThroughConnectionsThatNeverLogIn();
};

namespace {

using namespace HostileInput;

// `quietMs`: how long a connection may send nothing while the places are
// short; by default long enough that only the other limits close one.
TTavrionTestServer::Options limits(int timeoutSeconds, int inAll, int perAddress, int quietMs = 600000)
{
    TTavrionTestServer::Options options;
    options.configure = [=](TTavrionServerOptions &server) {
        server.loginTimeoutSeconds = timeoutSeconds;
        server.maxBeforeLogin = inAll;
        server.maxBeforeLoginPerAddress = perAddress;
        server.beforeLoginQuietMs = quietMs;
    };
    return options;
}

const char *loopback(int host)
{
    static thread_local QByteArray text;
    text = QByteArray("127.0.") + QByteArray::number(host / 250) + '.' + QByteArray::number(host % 250 + 2);
    return text.constData();
}

// Holds `perAddress` connections without a login from each of `count`
// addresses, and opens each again from the same address as soon as the
// server closes it, until stopped.
class TPlaceHolders
{
public:
    TPlaceHolders(quint16 port, int firstHost, int count, int perAddress = 1)
    {
        for (int i = 0; i < count * perAddress; ++i)
            m_hosts.push_back(firstHost + i / perAddress);
        for (int host : m_hosts)
            m_held.push_back(std::make_unique<TRawTestClient>(port, loopback(host)));
        m_thread = std::thread([this, port] { retake(port); });
    }
    ~TPlaceHolders() { stop(); }

    void stop()
    {
        m_stopping = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int retaken() const { return m_retaken; }

private:
    void retake(quint16 port)
    {
        const QDeadlineTimer hangGuard(600000);
        while (!m_stopping && !hangGuard.hasExpired()) {
            std::vector<pollfd> waits;
            for (const std::unique_ptr<TRawTestClient> &held : m_held)
                waits.push_back(pollfd{held->descriptor(), POLLIN, 0});
            if (::poll(waits.data(), nfds_t(waits.size()), 10) <= 0)
                continue;
            for (size_t i = 0; i < waits.size(); ++i) {
                if (!waits[i].revents)
                    continue;
                m_held[i] = std::make_unique<TRawTestClient>(port, loopback(m_hosts[i]));
                ++m_retaken;
            }
        }
    }

    std::vector<int> m_hosts;
    std::vector<std::unique_ptr<TRawTestClient>> m_held;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_retaken{0};
    std::thread m_thread;
};

QString errorOf(const std::optional<QCborMap> &payload)
{
    TOxalReply reply;
    return payload && TOxalReply::fromCbor(*payload, reply) ? reply.error : QStringLiteral("(no reply)");
}

TOxalRequest serverInfo(qint64 id)
{
    return TRawTestClient::request(id, OxalService::Advf, OxalFunction::ServerInfo, {1, 600});
}

TOxalRequest userQuery(qint64 id, const QString &session = {})
{
    TOxalRequest request = TRawTestClient::request(id, OxalService::Main, OxalFunction::QueryOpen,
                                                   {QStringLiteral("select USR_ID from V_USERS_SHARED"), Oxal_ParamsToCbor({})});
    request.session = session;
    return request;
}

// The reply to `request`, sent on `client`: empty when it answered.
QString failureOf(TRawTestClient &client, const TOxalRequest &request)
{
    if (!client.send(request))
        return QStringLiteral("could not send");
    TOxalReply reply;
    const std::optional<QCborMap> answer = client.next(20000);
    if (!answer || !TOxalReply::fromCbor(*answer, reply))
        return QStringLiteral("no reply");
    return reply.isError() ? reply.error : QString();
}

// A login of the name "nobody", which no password lets in.
TOxalRequest wrongLogin(const QString &node)
{
    return TRawTestClient::request(1, OxalService::Advf, OxalFunction::Login,
                                   {node, QString(), QString(), QString(), QString(), Uni_UpperCase(u"nobody"),
                                    Uni_UpperCase(u"guess"), 1});
}

int attachmentCount(TTavrionTestServer &server)
{
    return server.query(QStringLiteral("select count(*) from MON$ATTACHMENTS")).rows.at(0).at(0).toInt();
}

// Twenty users of the demo office, each on a workstation of its own address,
// who come one `staggerMs` after another, log in and query while `busy` (at
// least once), then leave.
struct TDemoUsers
{
    static constexpr int Count = 20;
    QStringList failures;
    int loggedIn = 0;
    int answered = 0;

    void run(quint16 port, const std::atomic<bool> &busy, int staggerMs)
    {
        std::vector<std::thread> users;
        for (int i = 0; i < Count; ++i)
            users.emplace_back([this, port, &busy, i, staggerMs] { serve(port, busy, i, staggerMs); });
        for (std::thread &user : users)
            user.join();
    }

private:
    void serve(quint16 port, const std::atomic<bool> &busy, int number, int staggerMs)
    {
        static const QStringList names{QStringLiteral("demo"), QStringLiteral("giorgos"), QStringLiteral("sofia")};
        std::this_thread::sleep_for(std::chrono::milliseconds(100 + staggerMs * number));
        TRawTestClient user(port, qPrintable(QStringLiteral("127.0.0.%1").arg(number + 2)));
        const QString session = user.login(QStringLiteral("DEMO%1").arg(number, 6, 10, QLatin1Char('0')),
                                           names.at(number % names.size()), TTestOffice::demoPassword());
        QMutexLocker lock(&m_mutex);
        if (session.isEmpty())
            return failures.append(QStringLiteral("user %1 was not let in").arg(number));
        ++loggedIn;
        do {
            lock.unlock();
            const QString failure = failureOf(user, userQuery(2, session));
            lock.relock();
            if (!failure.isEmpty())
                failures.append(failure);
            ++answered;
        } while (busy);
    }

    QMutex m_mutex;
};

// How many refused logins `connections` guessing at once for one name from
// 127.0.0.1 get in `seconds`, and how many logins another user makes from
// 127.0.0.2 meanwhile, one after another, each on a fresh connection. The
// server's waits after refusals are a twelfth of an office's, and so are the
// counting time and the pause between the other user's logins: the same
// count of waits in a twelfth of the time.
struct TGuessing
{
    static constexpr int TimeScale = 12;
    int guesses = 0;
    int otherLogins = 0;

    void run(int connections, int seconds)
    {
        TTavrionTestServer::Options options;
        options.maxConnections = connections + 10;
        options.configure = [=](TTavrionServerOptions &server) {
            server.maxBeforeLogin = connections + 10;
            server.loginTimeoutSeconds = seconds * 2;
            server.loginDelays.firstMs /= TimeScale;
            server.loginDelays.maxMs /= TimeScale;
        };
        TTavrionTestServer server(options);
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        const QDeadlineTimer end(seconds * 1000 / TimeScale);
        std::atomic<int> refused{0};
        std::vector<std::thread> guessers;
        for (int i = 0; i < connections; ++i)
            guessers.emplace_back([&, i] {
                TRawTestClient guesser(server.port());
                const TOxalRequest guess = wrongLogin(QStringLiteral("G%1").arg(i, 9, 10, QLatin1Char('0')));
                while (!end.hasExpired() && guesser.send(guess) && guesser.next(int(end.remainingTime()) + 1)
                       && !end.hasExpired())
                    ++refused;
            });
        // Measured once every guesser is in: a burst of connections beyond the
        // listen queue makes any connection then wait a second for the kernel's
        // retry, guessing or not.
        QTRY_VERIFY_WITH_TIMEOUT(server.connectionCount() == connections || end.hasExpired(), 60000);
        for (; !end.hasExpired(); ++otherLogins) {
            TRawTestClient other(server.port(), "127.0.0.2");
            QVERIFY(!other.login(QStringLiteral("H%1").arg(otherLogins, 9, 10, QLatin1Char('0')), server.adminUser(),
                                 server.adminPassword()).isEmpty());
            QTest::qWait(1000 / TimeScale);
        }
        for (std::thread &guesser : guessers)
            guesser.join();
        guesses = refused;
    }
};

} // namespace

void TestLoginAdmission::connectionWithoutLoginIsClosedInTime_data()
{
    QTest::addColumn<bool>("asksInformation");
    QTest::addColumn<bool>("asksData");
    QTest::newRow("silent") << false << false;
    QTest::newRow("asks the server's information") << true << false;
    QTest::newRow("asks for data") << false << true;
}

void TestLoginAdmission::connectionWithoutLoginIsClosedInTime()
{
    QFETCH(bool, asksInformation);
    QFETCH(bool, asksData);
    constexpr int TimeoutSeconds = 3;
    TTavrionTestServer server(limits(TimeoutSeconds, 50, 8));
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    QElapsedTimer connected;
    connected.start();
    TRawTestClient client(server.port());
    if (asksInformation)
        QCOMPARE(failureOf(client, serverInfo(1)), QString());
    if (asksData) {
        QCOMPARE(failureOf(client, userQuery(2)), QStringLiteral("not logged in"));
        QCOMPARE(failureOf(client, userQuery(3, QStringLiteral("made-up"))), QStringLiteral("not logged in"));
    }

    const std::optional<QCborMap> farewell = client.next();
    QCOMPARE(errorOf(farewell), QStringLiteral("no login within %1 s of connecting").arg(TimeoutSeconds));
    // Not before the time (less a timer's slack): however busy the machine,
    // the drop can only come later.
    QVERIFY(connected.elapsed() >= TimeoutSeconds * 900);
    QVERIFY(client.closedByServer());
    QTRY_VERIFY_WITH_TIMEOUT(server.logText().contains(QStringLiteral("client 127.0.0.1 dropped: no login within %1 s of connecting")
                                                           .arg(TimeoutSeconds)), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(server.connectionCount(), 0, 60000);
}

// Logging in late but within the time works as any login, and the
// connection then stays past the time-out: past the time of a bystander who
// connected after it and never logged in.
void TestLoginAdmission::slowButHonestClientGetsIn()
{
    constexpr int TimeoutSeconds = 6;
    TTavrionTestServer::Options options;
    options.configure = [](TTavrionServerOptions &server) { server.loginTimeoutSeconds = TimeoutSeconds; };
    TTavrionTestServer server(options);
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    TRawTestClient client(server.port());
    QCOMPARE(failureOf(client, serverInfo(1)), QString());
    TRawTestClient bystander(server.port());
    QCOMPARE(failureOf(bystander, serverInfo(1)), QString());
    QTest::qWait(1000);
    const QString session = client.login(QStringLiteral("CCCCCCCCC1"), server.adminUser(), server.adminPassword());
    QVERIFY(!session.isEmpty());
    QCOMPARE(errorOf(bystander.next()), QStringLiteral("no login within %1 s of connecting").arg(TimeoutSeconds));
    QCOMPARE(failureOf(client, userQuery(2, session)), QString());
}

void TestLoginAdmission::connectionsBeforeLoginAreCapped_data()
{
    QTest::addColumn<int>("inAll");
    QTest::addColumn<int>("perAddress");
    QTest::addColumn<QStringList>("held");       // where the connections held without a login come from
    QTest::addColumn<QString>("refusedFrom");   // one more from there is refused
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("welcomeFrom");   // one from there still gets in
    QTest::newRow("from one address") << 10 << 2 << QStringList{"127.0.0.1", "127.0.0.1"} << "127.0.0.1"
                                      << "the server holds 2 connections from 127.0.0.1 that have not logged in"
                                      << "127.0.0.2";
}

// One more connection from an address than its limit allows is refused
// with the limit's name; a connection that logs in gives its place back.
void TestLoginAdmission::connectionsBeforeLoginAreCapped()
{
    QFETCH(int, inAll);
    QFETCH(int, perAddress);
    QFETCH(QStringList, held);
    QFETCH(QString, refusedFrom);
    QFETCH(QString, refusal);
    QFETCH(QString, welcomeFrom);
    TTavrionTestServer server(limits(60, inAll, perAddress));
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    TRawTestClient member(server.port());
    QVERIFY(!member.login(QStringLiteral("CCCCCCCCC2"), server.adminUser(), server.adminPassword()).isEmpty());
    std::vector<std::unique_ptr<TRawTestClient>> waiting;
    for (const QString &from : std::as_const(held))
        waiting.push_back(std::make_unique<TRawTestClient>(server.port(), qPrintable(from)));
    QTRY_COMPARE_WITH_TIMEOUT(server.connectionCount(), 1 + int(held.size()), 60000);

    TRawTestClient refused(server.port(), qPrintable(refusedFrom));
    const QString error = errorOf(refused.next());
    QVERIFY2(error.startsWith(refusal), qPrintable(error));
    QVERIFY(refused.closedByServer());
    if (!welcomeFrom.isEmpty()) {
        TRawTestClient welcome(server.port(), qPrintable(welcomeFrom));
        QVERIFY(!welcome.login(QStringLiteral("CCCCCCCCC3"), server.adminUser(), server.adminPassword()).isEmpty());
    }

    QVERIFY(!waiting.front()->login(QStringLiteral("CCCCCCCCC4"), server.adminUser(), server.adminPassword()).isEmpty());
    TRawTestClient later(server.port(), qPrintable(refusedFrom));
    QVERIFY(!later.login(QStringLiteral("CCCCCCCCC5"), server.adminUser(), server.adminPassword()).isEmpty());
}

void TestLoginAdmission::addressesAreCountedByTheirNetwork_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("group");
    QTest::newRow("IPv4") << "192.0.2.7" << "192.0.2.7";
    QTest::newRow("IPv4 through a dual-stack listener") << "::ffff:192.0.2.7" << "192.0.2.7";
    QTest::newRow("IPv6") << "2001:db8:1:2:3:4:5:6" << "2001:db8:1:2::/64";
    QTest::newRow("IPv6, another host of the /64") << "2001:db8:1:2:ffff::9" << "2001:db8:1:2::/64";
    QTest::newRow("IPv6, the next /64") << "2001:db8:1:3::1" << "2001:db8:1:3::/64";
    QTest::newRow("IPv6 loopback") << "::1" << "::/64";
}

// Whoever has an IPv6 network has countless addresses of it: they count as one.
void TestLoginAdmission::addressesAreCountedByTheirNetwork()
{
    QFETCH(QString, address);
    QFETCH(QString, group);
    QCOMPARE(TTavrionAdmission::addressGroup(QHostAddress(address)), group);
}

void TestLoginAdmission::newcomerTakesThePlaceOfOneWaitingLongest_data()
{
    QTest::addColumn<QStringList>("held");   // where the connections without a login come from, in order
    QTest::addColumn<int>("waitingGuesses"); // how many of the first guess a login that waits its turn
    QTest::addColumn<int>("closed");         // which of them makes room
    const QStringList three{"127.0.0.1", "127.0.0.2", "127.0.0.3"};
    QTest::newRow("one from each address: the first") << three << 0 << 0;
    QTest::newRow("the address that holds most: its first")
        << QStringList{"127.0.0.1", "127.0.0.2", "127.0.0.2"} << 0 << 1;
    QTest::newRow("a login that waits its turn is not checked yet") << three << 1 << 0;
}

// When every place before login is taken, a newcomer is let in and the
// connection that has waited longest of the address that holds the most
// places is closed with the limit's error; the others stay.
void TestLoginAdmission::newcomerTakesThePlaceOfOneWaitingLongest()
{
    QFETCH(QStringList, held);
    QFETCH(int, waitingGuesses);
    QFETCH(int, closed);
    TTavrionTestServer::Options options = limits(60, int(held.size()), 8);
    const auto configure = options.configure;
    options.configure = [configure](TTavrionServerOptions &server) {
        configure(server);
        server.loginDelays = {60000, 60000};
    };
    TTavrionTestServer server(options);
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    std::vector<std::unique_ptr<TRawTestClient>> waiting;
    for (const QString &from : std::as_const(held)) {
        waiting.push_back(std::make_unique<TRawTestClient>(server.port(), qPrintable(from)));
        if (int(waiting.size()) > waitingGuesses)
            continue;
        // the name's free refusals, and one that makes the next guess wait a minute for its turn
        for (int i = 0; i < 4; ++i)
            QVERIFY(waiting.back()->login(QStringLiteral("WWWWWWWWW%1").arg(i), QStringLiteral("nobody"),
                                          QStringLiteral("guess")).isEmpty());
        QVERIFY(waiting.back()->send(wrongLogin(QStringLiteral("WWWWWWWWW9"))));
    }
    QTRY_COMPARE_WITH_TIMEOUT(server.connectionCount(), int(held.size()), 60000);
    if (waitingGuesses > 0)
        QTest::qWait(1000); // the guess reaches the server and waits its turn

    TRawTestClient newcomer(server.port(), "127.0.0.9");
    QVERIFY(!newcomer.login(QStringLiteral("CCCCCCCCD1"), server.adminUser(), server.adminPassword()).isEmpty());
    const QString error = errorOf(waiting.at(closed)->next());
    QCOMPARE(error, QStringLiteral("the server holds %1 connections that have not logged in, as many as it takes "
                                   "before logins").arg(held.size()));
    QVERIFY(waiting.at(closed)->closedByServer());
    QTRY_VERIFY_WITH_TIMEOUT(server.logText().contains(QStringLiteral("client %1 dropped: %2").arg(held.at(closed), error)),
                             60000);
    QTRY_COMPARE_WITH_TIMEOUT(server.connectionCount(), int(held.size()), 60000);
    for (int i = 0; i < int(held.size()); ++i)
        if (i != closed)
            QVERIFY2(!waiting.at(i)->next(0), qPrintable(held.at(i)));
}

void TestLoginAdmission::loginsGetInWhilePlacesAreRetaken_data()
{
    QTest::addColumn<int>("perAddress");
    QTest::newRow("one from each address") << 1;
    // more than the places: they take each other's all the time
    QTest::newRow("four from each address") << 4;
}

// Connections from fifty addresses hold every place before login and take
// each back as soon as it is closed; logins from another address still get
// in, one after another.
void TestLoginAdmission::loginsGetInWhilePlacesAreRetaken()
{
    QFETCH(int, perAddress);
    constexpr int Places = 50;
    constexpr int Logins = 10;
    TTavrionTestServer server(limits(60, Places, 8));
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    TPlaceHolders attacker(server.port(), 10, Places, perAddress);
    QTRY_VERIFY_WITH_TIMEOUT(server.connectionCount() >= Places, 60000);

    int loggedIn = 0;
    for (int i = 0; i < Logins; ++i) {
        TRawTestClient user(server.port(), "127.0.0.200");
        if (!user.login(QStringLiteral("CCCCCCCD%1").arg(i, 2, 10, QLatin1Char('0')), server.adminUser(),
                        server.adminPassword()).isEmpty())
            ++loggedIn;
    }
    attacker.stop();
    QCOMPARE(loggedIn, Logins);
    QVERIFY2(attacker.retaken() >= Logins, qPrintable(QString::number(attacker.retaken())));
}

void TestLoginAdmission::quietConnectionsGiveUpTheirPlacesWhenCrowded_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("talking"); // which of them sends now and then; -1: none
    QTest::addColumn<int>("closed");  // which of them gives its place up; -1: none
    QTest::newRow("more than half: the first") << 6 << -1 << 0;
    QTest::newRow("more than half: the first that keeps quiet") << 6 << 0 << 1;
    QTest::newRow("half") << 5 << -1 << -1;
}

// While more than half the places before login are taken, the connections
// that have sent nothing for a while are closed, those that have waited
// longest first, until no more than half are; a connection that talks stays.
void TestLoginAdmission::quietConnectionsGiveUpTheirPlacesWhenCrowded()
{
    QFETCH(int, held);
    QFETCH(int, talking);
    QFETCH(int, closed);
    constexpr int Places = 10;
    constexpr int QuietMs = 1000;
    TTavrionTestServer server(limits(600, Places, 8, QuietMs));
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    std::vector<std::unique_ptr<TRawTestClient>> waiting;
    for (int i = 0; i < held; ++i)
        waiting.push_back(std::make_unique<TRawTestClient>(server.port(), loopback(i)));
    QTRY_COMPARE_WITH_TIMEOUT(server.connectionCount(), held, 60000);

    const QString quietClose = QStringLiteral("nothing sent for 1 s while most places before logins are taken");
    if (closed < 0) {
        QTest::qWait(QuietMs * 3);
    } else {
        const QDeadlineTimer hangGuard(60000);
        std::optional<QCborMap> farewell;
        for (int asked = 1; !farewell && !hangGuard.hasExpired(); ++asked) {
            if (talking >= 0)
                QCOMPARE(failureOf(*waiting.at(talking), serverInfo(asked)), QString());
            farewell = waiting.at(closed)->next(QuietMs / 10);
        }
        QCOMPARE(errorOf(farewell), quietClose);
        QVERIFY(waiting.at(closed)->closedByServer());
        QTRY_COMPARE_WITH_TIMEOUT(server.connectionCount(), Places / 2, 60000);
    }
    QCOMPARE(server.connectionCount(), std::min(held, Places / 2));
    for (int i = 0; i < held; ++i)
        if (i != closed)
            QVERIFY2(!waiting.at(i)->next(0), qPrintable(QString::number(i)));
}

// Forty connections that ask and never log in are answered by the lobby's
// few threads and attachments, whatever their number.
void TestLoginAdmission::noThreadNorAttachmentBeforeLogin()
{
    TTavrionTestServer::Options options;
    options.configure = [](TTavrionServerOptions &server) { server.beforeLoginQuietMs = 600000; };
    TTavrionTestServer server(options);
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    const int threadsBefore = threadCount();
    const int attachmentsBefore = attachmentCount(server);
    std::vector<std::unique_ptr<TRawTestClient>> strangers;
    for (int i = 0; i < 40; ++i) {
        strangers.push_back(std::make_unique<TRawTestClient>(server.port(), qPrintable(QStringLiteral("127.0.1.%1").arg(i / 8 + 1))));
        QCOMPARE(failureOf(*strangers.back(), serverInfo(1)), QString());
        QCOMPARE(failureOf(*strangers.back(), userQuery(2)), QStringLiteral("not logged in"));
    }
    QCOMPARE(server.connectionCount(), 40);
    const int threads = threadCount() - threadsBefore;
    const int attachments = attachmentCount(server) - attachmentsBefore;
    QVERIFY2(threads <= 8, qPrintable(QString::number(threads)));
    QVERIFY2(attachments <= 8, qPrintable(QString::number(attachments)));

    TRawTestClient member(server.port());
    QVERIFY(!member.login(QStringLiteral("CCCCCCCCC6"), server.adminUser(), server.adminPassword()).isEmpty());
    QVERIFY(threadCount() > threadsBefore);
}

// Refused logins of a guessed name make the next ones wait ever longer,
// but the waiting guesses hold none of the lobby's threads: the office's
// own login meanwhile is answered before any of them. The wait after the
// first refusals beyond the free ones is a minute here, so that no guess is
// answered while the member logs in, however busy the machine.
void TestLoginAdmission::heldRefusalsDoNotHoldOthersLogins()
{
    TTavrionTestServer::Options options;
    options.configure = [](TTavrionServerOptions &server) { server.loginDelays = {60000, 60000}; };
    TTavrionTestServer server(options);
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    TRawTestClient guesser(server.port());
    for (int i = 0; i < 4; ++i) // the name's free refusals, and one that makes the next wait
        QVERIFY(guesser.login(QStringLiteral("EEEEEEEEEE"), QStringLiteral("nobody"), QStringLiteral("guess")).isEmpty());
    std::vector<std::unique_ptr<TRawTestClient>> guessers;
    for (int i = 0; i < 16; ++i) {
        guessers.push_back(std::make_unique<TRawTestClient>(server.port()));
        QVERIFY(guessers.back()->send(wrongLogin(QStringLiteral("E%1").arg(i, 9, 10, QLatin1Char('0')))));
    }
    QTest::qWait(1000); // the guesses reach the server and wait their turn
    TRawTestClient member(server.port());
    QVERIFY(!member.login(QStringLiteral("EEEEEEEEE1"), server.adminUser(), server.adminPassword()).isEmpty());
    for (const std::unique_ptr<TRawTestClient> &waiting : guessers) {
        const std::optional<QCborMap> early = waiting->next(0);
        QVERIFY2(!early, qPrintable(early ? early->toCborValue().toDiagnosticNotation() : QString()));
    }
}

// Against one name from one address, 200 connections guessing at once get
// no more answers than one connection alone, and another user logs in
// meanwhile about as often as beside the one. The margins are for a busy
// machine only: a second connection let guess beside the first doubles the
// guesses, and logins held behind the guesses wait the throttle's delays,
// many times the pause between them.
void TestLoginAdmission::guessingOnManyConnectionsIsNoFasterThanOnOne()
{
    constexpr int Seconds = 60;
    TGuessing alone;
    alone.run(1, Seconds);
    TGuessing many;
    many.run(200, Seconds);
    const QString figures = QStringLiteral("%1 guesses alone, %2 on 200 connections; %3 and %4 other logins meanwhile")
                                .arg(alone.guesses).arg(many.guesses).arg(alone.otherLogins).arg(many.otherLogins);
    qInfo().noquote() << figures;
    QVERIFY2(many.guesses <= alone.guesses * 3 / 2, qPrintable(figures));
    QVERIFY2(many.otherLogins >= alone.otherLogins / 2, qPrintable(figures));
}

// From outside: one address opens 1,000 connections in 5 s, each with one
// request and no login, while 20 users of the demo office log in from their
// own workstations and query. Every user gets in and every answer; of the
// 1,000, those past the cap from one address are refused at once and the
// others closed after the time-out (an office's, well past the 5 s even when
// a busy machine makes the flood late); then the memory is as before, when
// the same users had logged in and left once. Each login opens its own
// attachment: spares opened ahead of the logins would still be reopening,
// at their own pace, when the memory before is read, and count against the
// memory after.
void TestLoginAdmission::officeIsServedThroughConnectionsThatNeverLogIn()
{
    constexpr int Strangers = 1000;
    constexpr int TimeoutSeconds = 30;
    TTavrionTestServer::Options options;
    options.configure = [](TTavrionServerOptions &server) {
        server.maxBeforeLoginPerAddress = TTavrionServerOptions().maxBeforeLoginPerAddress;
        server.loginTimeoutSeconds = TimeoutSeconds;
        server.spareOwnerAttachments = 0;
        server.spareClientAttachments = 0;
    };
    TTestOffice office(options);
    QVERIFY2(office.start(), qPrintable(office.errorText()));
    TDemoUsers warmUp;
    warmUp.run(office.port(), std::atomic<bool>(false), 10);
    QVERIFY2(warmUp.failures.isEmpty(), qPrintable(warmUp.failures.join(u'\n')));
    QTRY_COMPARE_WITH_TIMEOUT(office.connectionCount(), 0, 60000);
    const qsizetype memoryBefore = residentBytes();
    const int threadsBefore = threadCount();

    std::atomic<bool> flooding{true};
    int refusedAtOnce = 0;
    std::vector<std::unique_ptr<TRawTestClient>> held;
    std::thread flood([&] {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < Strangers; ++i) {
            while (clock.elapsed() < i * 5)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            auto stranger = std::make_unique<TRawTestClient>(office.port());
            if (failureOf(*stranger, userQuery(1)) == QLatin1String("not logged in"))
                held.push_back(std::move(stranger));
            else
                ++refusedAtOnce;
        }
        flooding = false;
    });
    TDemoUsers users;
    users.run(office.port(), flooding, 150);
    flood.join();

    QVERIFY2(users.failures.isEmpty(), qPrintable(users.failures.mid(0, 3).join(u'\n')));
    QCOMPARE(users.loggedIn, TDemoUsers::Count);
    QVERIFY(users.answered > TDemoUsers::Count);
    QCOMPARE(int(held.size()), TTavrionServerOptions().maxBeforeLoginPerAddress);
    QCOMPARE(refusedAtOnce, Strangers - int(held.size()));
    for (const std::unique_ptr<TRawTestClient> &stranger : held)
        QCOMPARE(errorOf(stranger->next()), QStringLiteral("no login within %1 s of connecting").arg(TimeoutSeconds));
    held.clear();
    QTRY_COMPARE_WITH_TIMEOUT(office.connectionCount(), 0, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(threadCount() <= threadsBefore, 60000);
    QTRY_VERIFY2_WITH_TIMEOUT(residentBytes() < memoryBefore * 11 / 10,
                              qPrintable(QStringLiteral("%1 MiB before, %2 MiB after")
                                             .arg(memoryBefore / MiB).arg(residentBytes() / MiB)), 60000);
}

QTEST_GUILESS_MAIN(TestLoginAdmission)
#include "tst_LoginAdmission.moc"
