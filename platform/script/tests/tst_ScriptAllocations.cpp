#include "Oxal_Script.h"

#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <new>

// Counts every allocation of the process, so that a run's own allocations
// can be compared between a short and a long run of the same script. A
// program of its own: the counting operator new would otherwise serve every
// other test too.

namespace {

std::atomic<long> allocationCount {0};

void *countedAllocation(std::size_t size)
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void *memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

} // namespace

void *operator new(std::size_t size)
{
    return countedAllocation(size);
}

void *operator new[](std::size_t size)
{
    return countedAllocation(size);
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}

void operator delete[](void *memory) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void *memory, std::size_t) noexcept
{
    std::free(memory);
}

class TestScriptAllocations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numericLoopAllocatesNothingPerPass();
    void recursionAllocatesNothingPerCall();
};

namespace {

const char kNumericLoop[] = "var i, total: Integer;\n"
                            "begin\n"
                            "  total := 0;\n"
                            "  for i := 1 to %1 do total := (total + i * i) mod 1000003;\n"
                            "  Result := total;\n"
                            "end.";

const char kRecursion[] = "function Fib(n: Integer): Integer;\n"
                          "begin\n"
                          "  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);\n"
                          "end;\n"
                          "begin\n"
                          "  Result := Fib(%1);\n"
                          "end.";

// The allocations of one run of the script with its number filled in; the
// compilation before it is not counted.
long allocationsOfRun(const char *source, qint64 number, QString &result)
{
    TOxalScript script;
    script.addVariable(QStringLiteral("Result"), QStringLiteral("Variant"));
    script.setSource(QString::fromLatin1(source).arg(number));
    if (!script.compile()) {
        result = script.error().text();
        return -1;
    }
    const long before = allocationCount.load();
    const bool ok = script.execute();
    const long during = allocationCount.load() - before;
    result = ok ? script.variable(QStringLiteral("Result")).toString() : script.error().text();
    return during;
}

} // namespace

void TestScriptAllocations::numericLoopAllocatesNothingPerPass()
{
    QString shortResult, longResult;
    const long shortRun = allocationsOfRun(kNumericLoop, 30, shortResult);
    const long longRun = allocationsOfRun(kNumericLoop, 3000000, longResult);
    QCOMPARE(shortResult, QStringLiteral("9455"));
    QCOMPARE(longResult, QStringLiteral("999799"));
    QVERIFY(shortRun >= 0);
    QCOMPARE(longRun, shortRun);
}

void TestScriptAllocations::recursionAllocatesNothingPerCall()
{
    QString shortResult, longResult;
    const long shortRun = allocationsOfRun(kRecursion, 5, shortResult);
    const long longRun = allocationsOfRun(kRecursion, 20, longResult);
    QCOMPARE(shortResult, QStringLiteral("5"));
    QCOMPARE(longResult, QStringLiteral("6765"));
    QVERIFY(shortRun > 0); // the frames' first chunk: the counter counts
    QCOMPARE(longRun, shortRun);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestScriptAllocations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ScriptAllocations.moc"
