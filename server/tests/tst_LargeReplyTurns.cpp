// The turns of the large replies: never more held than there are, a waiter
// gets the one given back, and a reply in parts holds none while its client
// takes a part, so that a reader who takes nothing holds up no other reply.
#include <Tavrion_LargeReplyTurns.h>
#include <Tavrion_ReplyParts.h>
#include <Tavrion_UnsentBytes.h>

#include <Oxal_WireForms.h>

#include <QSemaphore>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {
constexpr int HangGuardMs = 60000;
constexpr qsizetype PartBytes = 16;
}

class TestLargeReplyTurns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aWaiterGetsTheTurnGivenBack();
    void aReplyHoldsNoTurnWhileItsClientTakesAPart();
};

void TestLargeReplyTurns::aWaiterGetsTheTurnGivenBack()
{
    TTavrionLargeReplyTurns turns(2);
    turns.take();
    turns.take();
    std::atomic<bool> third{false};
    std::thread waiter([&] {
        turns.take();
        third = true;
        turns.give();
    });
    QTest::qWait(100);
    QVERIFY2(!third, "a third turn was held while two were");
    turns.give();
    QTRY_VERIFY_WITH_TIMEOUT(third, HangGuardMs);
    waiter.join();
    turns.give();
}

// One turn. The first reply's client takes nothing of its second part; the
// second reply builds all its parts meanwhile.
void TestLargeReplyTurns::aReplyHoldsNoTurnWhileItsClientTakesAPart()
{
    TTavrionUnsentBytes unsent(1 << 30);
    TTavrionLargeReplyTurns turns(1);
    QSemaphore stalledClientTakes;
    std::atomic<int> sentByStalled{0};
    const auto buildParts = [&](TTavrionReplyParts &parts, int count) {
        for (int i = 0; i < count; ++i) {
            parts.write(QByteArray(PartBytes, 'x'));
            parts.sendFullPart();
        }
    };
    std::thread stalled([&] {
        TTavrionReplyParts parts(1, PartBytes, [&](const TOxalReply &) {
            if (++sentByStalled == 2)
                stalledClientTakes.acquire();
            return true;
        }, unsent, &turns);
        buildParts(parts, 3);
    });
    QTRY_COMPARE_WITH_TIMEOUT(sentByStalled.load(), 2, HangGuardMs);

    std::atomic<bool> otherDone{false};
    std::thread other([&] {
        TTavrionReplyParts parts(2, PartBytes, [](const TOxalReply &) { return true; }, unsent, &turns);
        buildParts(parts, 3);
        otherDone = true;
    });
    const bool otherFinished = QTest::qWaitFor([&] { return otherDone.load(); }, HangGuardMs);
    stalledClientTakes.release();
    stalled.join();
    other.join();
    QVERIFY2(otherFinished, "a reply waited for the turn of one whose client took nothing");
    QCOMPARE(sentByStalled.load(), 3);
}

QTEST_GUILESS_MAIN(TestLargeReplyTurns)
#include "tst_LargeReplyTurns.moc"
