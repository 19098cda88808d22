// The parts of a large reply against the server's budget of unsent bytes:
// the part being built counts from its first byte, small replies pass
// whatever the budget, and a reply gives back all it drew however it ends.
#include <Tavrion_ReplyParts.h>
#include <Tavrion_RequestError.h>
#include <Tavrion_UnsentBytes.h>

#include <Oxal_FbResultBudget.h>
#include <Oxal_WireForms.h>

#include <QtTest>

#include <memory>

namespace {
constexpr qsizetype PartBytes = 64;

QByteArray partOf(char c)
{
    return QByteArray(PartBytes, c);
}

TTavrionReplyParts::Sender taking(bool wanted = true)
{
    return [wanted](const TOxalReply &) { return wanted; };
}
} // namespace

class TestReplyParts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void replyBeingBuiltHoldsItsPartOfTheBudget();
    void smallReplyPassesWhileTheBudgetIsSpent();
    void replyGivesBackWhatItDrew_data();
    void replyGivesBackWhatItDrew();
};

// Two replies that have each begun a part fill a budget of two parts: the
// next part of either is refused before any of its rows is read.
void TestReplyParts::replyBeingBuiltHoldsItsPartOfTheBudget()
{
    TTavrionUnsentBytes unsent(2 * PartBytes);
    TTavrionReplyParts first(1, PartBytes, taking(), unsent);
    TTavrionReplyParts second(2, PartBytes, taking(), unsent);
    QCOMPARE(unsent.held(), 2 * PartBytes);
    int sent = 0;
    TTavrionReplyParts third(3, PartBytes, [&](const TOxalReply &) { return ++sent, true; }, unsent);
    third.write(partOf('x'));
    QVERIFY_THROWS_EXCEPTION(EOxalFbResultTooLarge, third.sendFullPart());
    QCOMPARE(sent, 0);
}

void TestReplyParts::smallReplyPassesWhileTheBudgetIsSpent()
{
    TTavrionUnsentBytes unsent(4 * PartBytes);
    unsent.add(4 * PartBytes); // frames that wait for other clients
    {
        TTavrionReplyParts parts(1, PartBytes, taking(), unsent);
        parts.write(QByteArray(PartBytes - 1, 'x'));
        parts.sendFullPart();
        QCOMPARE(parts.takeRest().size(), PartBytes - 1);
    }
    QCOMPARE(unsent.held(), 4 * PartBytes);
}

void TestReplyParts::replyGivesBackWhatItDrew_data()
{
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<bool>("clientWants");
    QTest::addColumn<qsizetype>("rowBytes");
    QTest::addColumn<QString>("end");
    QTest::newRow("sent whole") << qint64(16 * PartBytes) << true << PartBytes << "whole";
    QTest::newRow("several parts in one row") << qint64(16 * PartBytes) << true << 3 * PartBytes + 5 << "whole";
    QTest::newRow("refused as busy") << qint64(PartBytes) << true << PartBytes << "busy";
    QTest::newRow("client gone") << qint64(16 * PartBytes) << false << PartBytes << "gone";
}

void TestReplyParts::replyGivesBackWhatItDrew()
{
    QFETCH(qint64, budget);
    QFETCH(bool, clientWants);
    QFETCH(qsizetype, rowBytes);
    QFETCH(QString, end);
    TTavrionUnsentBytes unsent(budget);
    QString ended = QStringLiteral("whole");
    {
        TTavrionReplyParts parts(1, PartBytes, taking(clientWants), unsent);
        try {
            for (int row = 0; row < 4; ++row) {
                parts.write(QByteArray(rowBytes, 'x'));
                parts.sendFullPart();
            }
            parts.takeRest();
        } catch (const EOxalFbResultTooLarge &) {
            ended = QStringLiteral("busy");
        } catch (const ETavrionRequestError &) {
            ended = QStringLiteral("gone");
        }
        QCOMPARE(ended, end);
        QCOMPARE(unsent.held(), PartBytes); // the part it was building
    }
    QCOMPARE(unsent.held(), 0);
}

QTEST_GUILESS_MAIN(TestReplyParts)
#include "tst_ReplyParts.moc"
