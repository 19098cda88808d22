/*
 * Loads one server from two groups of threads and judges it by counters once both have finished.
 * The ordinary clients repeat a query while a shared flag is set; the attackers draw frame numbers
 * from a shared counter and send each frame on a fresh connection. Worker threads only record
 * results, because a failed QtTest check would merely return from their lambda. The checks wait
 * for the last join, since destroying a joinable std::thread ends the program.
 */
#include "HostileInput.h"
#include "RawTestClient.h"
#include "ServerTestClient.h"

#include <Oxal_ReplyForms.h>
#include <Oxal_ResolveDelta.h>
#include <TavrionTestServer.h>

#include <QtEndian>
#include <QtTest>

#include <atomic>
#include <thread>

// While several connections send thousands of malformed and oversized
// frames and zlib bombs, twenty well-behaved clients keep querying: they see
// no error, and the server's memory stays bounded.
class TestHostileClients : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wellBehavedClientsAreServedThroughAnAttack();
};

namespace {

constexpr int WellBehaved = 20;
constexpr int Attackers = 4;
constexpr int HostileFrames = 10000;
using namespace HostileInput;

QByteArray header(quint32 length)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(length, bytes.data());
    return bytes;
}

// The kinds of bad input, each sent on a connection of its own.
QList<QByteArray> hostileFrames()
{
    // A map of one pair whose value is 5000 arrays nested in one another around a 1: well-formed
    // CBOR, bad only for its depth.
    QByteArray deep("\xa1\x61x", 3);
    deep.append(QByteArray(5000, '\x81'));
    deep.append('\x01');
    return {
        QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n"),
        header(200 * MiB),                        // oversized, before any login
        header(0),
        frame(0x06, QByteArray("\xa0", 1)),       // bad flags
        frame(0, QByteArray("\xff\xff\xff", 3)),  // not CBOR
        frame(0, QByteArray("\x82\x01\x02", 3)),  // not a map
        frame(0, deep),
        frame(OxalFrameCompressed, QByteArray(100, 'z')), // does not inflate
        bomb(40 * MiB),
        frame(0, QByteArray(70 * 1024, '\xa0')),  // over the limit before a login
    };
}

} // namespace

void TestHostileClients::wellBehavedClientsAreServedThroughAnAttack()
{
    TTavrionTestServer server;
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    const QList<QByteArray> frames = hostileFrames();
    const qsizetype before = residentBytes();

    std::atomic<bool> attacking{true};
    std::atomic<int> errors{0};
    std::atomic<int> answered{0};
    std::atomic<int> loggedIn{0};
    QStringList firstErrors;
    QMutex errorsMutex;
    std::vector<std::thread> threads;
    for (int i = 0; i < WellBehaved; ++i)
        threads.emplace_back([&, i] {
            TServerTestClient client;
            const QString node = QStringLiteral("B%1").arg(i, 9, 10, QLatin1Char('0'));
            if (!client.connectTo(server.port()) || client.login(node, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")) != 1) {
                ++errors;
                return;
            }
            ++loggedIn;
            // The query comes before the test of the flag, so each client that logged in asks at
            // least once, even if the attack is already over.
            do {
                const TOxalReply reply = client.call(OxalService::Main, OxalFunction::QueryOpen,
                                                     {QStringLiteral("select USR_ID, USR_NAME from T_USERS"),
                                                      Oxal_ParamsToCbor({})}, 20000);
                if (reply.isError()) {
                    ++errors;
                    // The clients share one list of error texts, and appending to a QStringList
                    // from several threads needs the lock.
                    QMutexLocker lock(&errorsMutex);
                    firstErrors.append(reply.error);
                }
                ++answered;
            } while (attacking);
        });

    std::atomic<int> sent{0};
    std::atomic<qsizetype> peak{0};
    std::vector<std::thread> attackers;
    for (int a = 0; a < Attackers; ++a)
        attackers.emplace_back([&] {
            // The atomic increment gives each number to one attacker only. With ten kinds of
            // frame, the 10000 numbers send each kind 1000 times.
            for (int n = sent++; n < HostileFrames; n = sent++) {
                TRawTestClient hostile(server.port());
                hostile.send(frames.at(n % frames.size()));
                hostile.closedByServer(5000);
                if (n % 500 == 0)
                    peak = std::max(peak.load(), residentBytes());
            }
        });
    for (std::thread &attacker : attackers)
        attacker.join();
    // Cleared only after the attackers are joined, so the clients query through the whole attack,
    // and before the clients are joined, as their loops would otherwise not end.
    attacking = false;
    for (std::thread &thread : threads)
        thread.join();

    QCOMPARE(loggedIn.load(), WellBehaved);
    QVERIFY2(errors == 0, qPrintable(firstErrors.mid(0, 3).join(u'\n')));
    QVERIFY(answered >= WellBehaved);
    QVERIFY2(peak - before < 256 * MiB, qPrintable(QStringLiteral("%1 MiB more").arg((peak - before) / MiB)));
    // The server may notice closed connections a little later, so the count is polled until it
    // reaches zero.
    QTRY_COMPARE_WITH_TIMEOUT(server.connectionCount(), 0, 60000);
}

QTEST_GUILESS_MAIN(TestHostileClients)
#include "tst_HostileClients.moc"
