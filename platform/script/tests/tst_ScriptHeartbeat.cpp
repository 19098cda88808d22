#include "Oxal_Script.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <chrono>
#include <thread>

// The heartbeat a host gives a run that holds its thread, and the stop
// request it shares its signal word with: when and where the heartbeat is
// called, what a stop leaves of a run, and that nothing of either outlives it.
class TestScriptHeartbeat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void beatsOnTheRunningThreadAtMostOncePerInterval();
    void noBeatOutsideARun();
    void stopRunsFinallyBlocksToTheirEnd_data();
    void stopRunsFinallyBlocksToTheirEnd();
    void exceptHandlersDoNotCatchAStop();
    void beatDueDuringABeatWaits();
    void beatReachesLongLibraryCalls();
    void clearKeepsTheHeartbeat();
    void removedHeartbeatIsNoLongerCalled();
};

namespace {

constexpr int kInterval = 20;
constexpr int kBeats = 6;

// Runs until the host's variable Done turns true.
const QString kLoopUntilDone = QStringLiteral("var i: Integer;\nbegin\n  while not Done do\n    i := i + 1;\nend.");

bool compiled(TOxalScript &script, const QString &source)
{
    script.setSource(source);
    return script.compile();
}

} // namespace

void TestScriptHeartbeat::beatsOnTheRunningThreadAtMostOncePerInterval()
{
    TOxalScript script;
    script.addVariable(QStringLiteral("Done"), QStringLiteral("Boolean"), false);
    QList<qint64> beats;
    QElapsedTimer clock;
    bool otherThread = false;
    script.setHeartbeat(
        [&] {
            otherThread = otherThread || QThread::currentThread() != thread();
            beats << clock.elapsed();
            // Ended by the count of beats, not by the clock: a busy machine
            // may hold the ticker back, never bring a beat sooner.
            if (beats.size() == kBeats)
                script.setVariable(QStringLiteral("Done"), true);
        },
        kInterval);
    QVERIFY(compiled(script, kLoopUntilDone));
    clock.start();
    QVERIFY2(script.execute(), qPrintable(script.error().text()));
    QVERIFY(!otherThread);
    QVERIFY2(beats.size() >= kBeats, qPrintable(QString::number(beats.size())));
    QVERIFY(beats.first() >= kInterval - 2);
    for (qsizetype i = 1; i < beats.size(); ++i)
        QVERIFY2(beats[i] - beats[i - 1] >= kInterval - 2, qPrintable(QString::number(beats[i] - beats[i - 1])));
}

void TestScriptHeartbeat::noBeatOutsideARun()
{
    TOxalScript script;
    int beats = 0;
    // An interval far longer than the runs, even on a busy machine, and a
    // pause between them longer than the interval.
    script.setHeartbeat([&] { ++beats; }, 100);
    QVERIFY(compiled(script, QStringLiteral("var i: Integer;\nbegin\n  for i := 1 to 10 do ;\nend.")));
    QVERIFY(script.execute());
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    // A poll would answer a beat left due by the ticker after the run.
    QVERIFY(compiled(script, QStringLiteral("var i: Integer;\nbegin\n  for i := 1 to 10 do ;\nend.")));
    QVERIFY(script.execute());
    QCOMPARE(beats, 0);
}

void TestScriptHeartbeat::stopRunsFinallyBlocksToTheirEnd_data()
{
    QTest::addColumn<bool>("fromHeartbeat");
    QTest::newRow("asked by the heartbeat") << true;
    QTest::newRow("asked by another thread") << false;
}

// The stop ends the loop on line 4; the `finally` blocks it passes through
// run their loops and calls to the end, and the run reports the stop.
void TestScriptHeartbeat::stopRunsFinallyBlocksToTheirEnd()
{
    QFETCH(bool, fromHeartbeat);
    TOxalScript script;
    script.addVariable(QStringLiteral("Cleaned"), QStringLiteral("Integer"), 0);
    script.addVariable(QStringLiteral("Outer"), QStringLiteral("Boolean"), false);
    int beats = 0;
    if (fromHeartbeat) {
        script.setHeartbeat([&] {
            if (++beats == 3)
                script.requestStop();
        }, kInterval);
    }
    QVERIFY(compiled(script, QStringLiteral("var i, n: Integer;\n"
                                            "procedure Tidy; begin Cleaned := Cleaned + 1; end;\n"
                                            "begin\n"
                                            "  try\n"
                                            "    try while True do i := i + 1;\n"
                                            "    finally for n := 1 to 1000 do Tidy; end;\n"
                                            "  finally Outer := True; end;\n"
                                            "end.")));
    std::thread stopper;
    if (!fromHeartbeat) {
        stopper = std::thread([&script] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            script.requestStop();
        });
    }
    const bool ok = script.execute();
    if (stopper.joinable())
        stopper.join();
    QVERIFY(!ok);
    QCOMPARE(script.error().message, QStringLiteral("Script stopped"));
    QCOMPARE(script.error().line, 5);
    QCOMPARE(script.variable(QStringLiteral("Cleaned")).integer(), qint64(1000));
    QVERIFY(script.variable(QStringLiteral("Outer")).flag());
    // The next run starts without the request.
    QVERIFY(compiled(script, QStringLiteral("var n: Integer;\nbegin\n  for n := 1 to 100 do Cleaned := 0;\nend.")));
    QVERIFY2(script.execute(), qPrintable(script.error().text()));
}

void TestScriptHeartbeat::exceptHandlersDoNotCatchAStop()
{
    TOxalScript script;
    script.addVariable(QStringLiteral("Caught"), QStringLiteral("Boolean"), false);
    script.setHeartbeat([&] { script.requestStop(); }, kInterval);
    QVERIFY(compiled(script, QStringLiteral("var i: Integer;\nbegin\n  try\n    while True do i := i + 1;\n"
                                            "  except\n    Caught := True;\n  end;\nend.")));
    QVERIFY(!script.execute());
    QCOMPARE(script.error().message, QStringLiteral("Script stopped"));
    QCOMPARE(script.error().line, 4);
    QVERIFY(!script.variable(QStringLiteral("Caught")).flag());
}

// A heartbeat that runs script code (as window events a heartbeat lets
// through call a script's handlers) is not entered again from that code.
void TestScriptHeartbeat::beatDueDuringABeatWaits()
{
    TOxalScript script;
    script.addVariable(QStringLiteral("Done"), QStringLiteral("Boolean"), false);
    int depth = 0;
    int deepest = 0;
    int beats = 0;
    script.setHeartbeat(
        [&] {
            ++depth;
            deepest = std::max(deepest, depth);
            script.call(QStringLiteral("Busy"), {TOxalScriptValue(qint64(5 * kInterval))});
            --depth;
            if (++beats == 3)
                script.setVariable(QStringLiteral("Done"), true);
        },
        kInterval);
    QVERIFY(compiled(script, QStringLiteral("procedure Busy(ms: Integer);\n"
                                            "var t: TDateTime;\n"
                                            "begin\n"
                                            "  t := Now;\n"
                                            "  while (Now - t) * 86400000 < ms do ;\n"
                                            "end;\n"
                                            "var i: Integer;\n"
                                            "begin\n  while not Done do\n    i := i + 1;\nend.")));
    QVERIFY2(script.execute(), qPrintable(script.error().text()));
    QCOMPARE(beats, 3);
    QCOMPARE(deepest, 1);
}

// One long library call with no loop pass in it still gives the heartbeat
// its turn, and a stop asked there ends the call.
void TestScriptHeartbeat::beatReachesLongLibraryCalls()
{
    TOxalScript script;
    int beats = 0;
    script.setHeartbeat([&] {
        ++beats;
        script.requestStop();
    }, 1);
    bool finished = false;
    script.addFunction(QStringLiteral("procedure Finished;"), [&finished](TOxalScriptCall &) {
        finished = true;
        return TOxalScriptValue();
    });
    script.addFunction(QStringLiteral("procedure Wait;"), [](TOxalScriptCall &) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return TOxalScriptValue();
    });
    QVERIFY(compiled(script, QStringLiteral("var s: string;\nbegin\n  s := StringOfChar('x', 2000000);\n  Wait;\n"
                                            "  s := StringReplace(s, 'x', 'yy', [rfReplaceAll]);\n  Finished;\nend.")));
    QVERIFY(!script.execute());
    QCOMPARE(script.error().message, QStringLiteral("Script stopped"));
    QCOMPARE(script.error().line, 5);
    QCOMPARE(beats, 1);
    QVERIFY(!finished);
}

void TestScriptHeartbeat::clearKeepsTheHeartbeat()
{
    TOxalScript script;
    int beats = 0;
    script.setHeartbeat([&] {
        if (++beats == 2)
            script.requestStop();
    }, kInterval);
    script.clear();
    QVERIFY(compiled(script, QStringLiteral("var i: Integer;\nbegin\n  while True do\n    i := i + 1;\nend.")));
    QVERIFY(!script.execute());
    QCOMPARE(script.error().message, QStringLiteral("Script stopped"));
    QCOMPARE(beats, 2);
}

void TestScriptHeartbeat::removedHeartbeatIsNoLongerCalled()
{
    TOxalScript script;
    int beats = 0;
    script.setHeartbeat([&] { ++beats; }, 1);
    script.setHeartbeat({}, 1);
    script.addFunction(QStringLiteral("procedure Wait;"), [](TOxalScriptCall &) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return TOxalScriptValue();
    });
    QVERIFY(compiled(script, QStringLiteral("var i: Integer;\nbegin\n  for i := 1 to 10 do Wait;\nend.")));
    QVERIFY(script.execute());
    QCOMPARE(beats, 0);
}

QTEST_GUILESS_MAIN(TestScriptHeartbeat)
#include "tst_ScriptHeartbeat.moc"
