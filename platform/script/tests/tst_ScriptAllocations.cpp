/*
 * Runs four scripts, each with a small and a large number filled in, and checks that both runs
 * make the same number of operator new calls, so extra loop passes and script calls add none. The
 * replaced operators raise one process-wide counter, and allocationsOfRun reads it just before and
 * after the execute call of a freshly compiled script. The data slot also gives the large run's
 * right answer, which shows that the run really did its work.
 */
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

// Constant initialization makes the counter ready for operator new calls made while other static
// objects are built. It only grows, so a caller takes the difference of two readings.
std::atomic<long> allocationCount {0};

void *countedAllocation(std::size_t size)
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass here for running out of memory, so a request for
    // zero bytes asks for one.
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
    void runAllocatesNothingPerPassOrCall_data();
    void runAllocatesNothingPerPassOrCall();
};

namespace {

// 3000000 is 3 * 1000003 - 9, so the sum of squares n(n+1)(2n+1)/6 leaves (-9)(-8)(-17)/6 = -204,
// that is 999799. i * i reaches 9e12, which does not fit in 32 bits.
const char kNumericLoop[] = "var i, total: Integer;\n"
                            "begin\n"
                            "  total := 0;\n"
                            "  for i := 1 to %1 do total := (total + i * i) mod 1000003;\n"
                            "  Result := total;\n"
                            "end.";

// Fib(5) makes 15 calls nested up to 5 deep, Fib(20) makes 21891 nested up to 20 deep, so deeper
// nesting must not allocate either.
const char kRecursion[] = "function Fib(n: Integer): Integer;\n"
                          "begin\n"
                          "  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);\n"
                          "end;\n"
                          "begin\n"
                          "  Result := Fib(%1);\n"
                          "end.";

// An even i adds i + i / 4 * 1.5 = 1.375 * i, an odd i adds i mod 7 - i / 4. Up to 100000 that is
// 3437568750 + 149997 - 625000000 = 2812718747.
const char kValueCalls[] = "function Mix(a, b: Integer; x: Double; c: Currency; up: Boolean): Double;\n"
                           "begin\n"
                           "  if up then Result := a + x * c else Result := b - x;\n"
                           "end;\n"
                           "var i: Integer; total: Double;\n"
                           "begin\n"
                           "  total := 0;\n"
                           "  for i := 1 to %1 do total := total + Mix(i, i mod 7, i / 4, 1.5, i mod 2 = 0);\n"
                           "  Result := total;\n"
                           "end.";

// Indexes run up to the limit itself, hence the one extra element. Both runs call SetLength twice,
// so a larger limit may change the size of an allocation but not the count.
const char kSieve[] = "var flags: array of Boolean; sums: array of Double; i, j, primes: Integer;\n"
                      "begin\n"
                      "  SetLength(flags, %1 + 1); SetLength(sums, %1 + 1); primes := 0;\n"
                      "  for i := 2 to %1 do flags[i] := True;\n"
                      "  for i := 2 to %1 do\n"
                      "    if flags[i] then begin\n"
                      "      primes := primes + 1; sums[i] := sums[i - 1] + i / 2;\n"
                      "      j := i + i;\n"
                      "      while j <= %1 do begin flags[j] := False; j := j + i; end;\n"
                      "    end;\n"
                      "  Result := primes;\n"
                      "end.";

// The allocations of one run of the script with its number filled in; the
// compilation before it is not counted.
long allocationsOfRun(const QString &source, int number, QString &result)
{
    TOxalScript script;
    script.addVariable(QStringLiteral("Result"), QStringLiteral("Variant"));
    // arg() replaces every %1 in the text, so the sieve's lengths and loop bounds stay in step.
    script.setSource(source.arg(number));
    if (!script.compile()) {
        result = script.error().text();
        return -1;
    }
    const long before = allocationCount.load();
    const bool ok = script.execute();
    // Taken before the result is read, because turning it into text may allocate too.
    const long during = allocationCount.load() - before;
    result = ok ? script.variable(QStringLiteral("Result")).toString() : script.error().text();
    return during;
}

} // namespace

void TestScriptAllocations::runAllocatesNothingPerPassOrCall_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("shortNumber");
    QTest::addColumn<int>("longNumber");
    QTest::addColumn<QString>("longResult");
    QTest::newRow("numeric loop") << QString::fromLatin1(kNumericLoop) << 30 << 3000000 << QStringLiteral("999799");
    QTest::newRow("recursion") << QString::fromLatin1(kRecursion) << 5 << 20 << QStringLiteral("6765");
    QTest::newRow("value calls") << QString::fromLatin1(kValueCalls) << 10 << 100000 << QStringLiteral("2812718747");
    QTest::newRow("arrays of Boolean and Double") << QString::fromLatin1(kSieve) << 30 << 1000000 << QStringLiteral("78498");
}

void TestScriptAllocations::runAllocatesNothingPerPassOrCall()
{
    QFETCH(QString, source);
    QFETCH(int, shortNumber);
    QFETCH(int, longNumber);
    QFETCH(QString, longResult);
    QString result;
    const long shortRun = allocationsOfRun(source, shortNumber, result);
    QVERIFY2(shortRun >= 0, qPrintable(result));
    const long longRun = allocationsOfRun(source, longNumber, result);
    // Compared before the counts: if the long run fails, result holds its error text, and the
    // mismatch shows the cause.
    QCOMPARE(result, longResult);
    QCOMPARE(longRun, shortRun);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestScriptAllocations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ScriptAllocations.moc"
