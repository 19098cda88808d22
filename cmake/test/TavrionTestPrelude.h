// The first header of every test source, through the tests' shared
// precompiled header. The test classes of one library share one program, so
// the Qt Test main macros register the class under its source's name instead
// of defining main(); TavrionTestMain.cpp runs the class the first argument
// names. A source's own #include <QtTest> comes after and changes nothing.
#pragma once

#include <QtTest>

namespace TavrionTest {
using Run = int (*)(int argc, char **argv);
bool add(const char *sourceFile, Run run);
}

// The body of Qt's QTEST_MAIN_WRAPPER, as a function the program can choose.
// Its names are numbered so that several test sources can share one unit of
// a unity build.
#define TAVRION_TEST_JOIN2(a, b) a##b
#define TAVRION_TEST_JOIN(a, b) TAVRION_TEST_JOIN2(a, b)
#define TAVRION_TEST_MAIN(TestObject, ...) TAVRION_TEST_MAIN_N(__COUNTER__, TestObject, __VA_ARGS__)
#define TAVRION_TEST_MAIN_N(n, TestObject, ...)                                                  \
    static int TAVRION_TEST_JOIN(tavrionRunTest, n)(int argc, char *argv[])                     \
    {                                                                                            \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                       \
        __VA_ARGS__                                                                              \
        TestObject tc;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                               \
        return QTest::qExec(&tc, argc, argv);                                                    \
    }                                                                                            \
    [[maybe_unused]] static const bool TAVRION_TEST_JOIN(tavrionTestAdded, n) =                 \
        TavrionTest::add(__FILE__, TAVRION_TEST_JOIN(tavrionRunTest, n));

#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#undef QTEST_APPLESS_MAIN
#define QTEST_MAIN(TestObject) TAVRION_TEST_MAIN(TestObject, QTEST_MAIN_SETUP())
#define QTEST_GUILESS_MAIN(TestObject) TAVRION_TEST_MAIN(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
#define QTEST_APPLESS_MAIN(TestObject) TAVRION_TEST_MAIN(TestObject)

// Qt Test's QTRY_* macros on this Qt wait in whole steps of up to 50 ms (each
// qWait sleeps its step out), so a wait for a reply that comes within a
// millisecond costs 50, and the suite waits so thousands of times. The same
// loop, with the same time-out and the same failure message, that looks
// again as soon as the events are handled (qWaitFor, every 10 ms at most).
#undef QTRY_LOOP_IMPL
#define QTRY_LOOP_IMPL(expr, timeoutValue, step)                                                  \
    if (!(expr)) {                                                                               \
        QTest::qWait(0);                                                                         \
    }                                                                                            \
    int qt_test_i = 0;                                                                           \
    {                                                                                            \
        QElapsedTimer tavrionTestWaited;                                                         \
        tavrionTestWaited.start();                                                               \
        (void)QTest::qWaitFor(                                                                   \
            [&]() { return (QTest::runningTest() && QTest::currentTestFailed()) || bool(expr); }, \
            timeoutValue);                                                                       \
        qt_test_i = int(tavrionTestWaited.elapsed());                                            \
        (void)(step);                                                                            \
    }

// A wait's bound guards against a hang only, never measures speed: on a
// machine busy with other work an event comes late, and a test that gave up
// on it after Qt's 5 s would fail with nothing wrong. Every QTRY_* without a
// time of its own waits up to a minute.
namespace TavrionTest {
constexpr int HangGuardMs = 60000;
}
#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#undef QTRY_COMPARE_EQ
#undef QTRY_COMPARE_NE
#undef QTRY_COMPARE_LT
#undef QTRY_COMPARE_LE
#undef QTRY_COMPARE_GT
#undef QTRY_COMPARE_GE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, TavrionTest::HangGuardMs)
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, TavrionTest::HangGuardMs)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, TavrionTest::HangGuardMs)
#define QTRY_COMPARE_EQ(left, right) QTRY_COMPARE_EQ_WITH_TIMEOUT(left, right, TavrionTest::HangGuardMs)
#define QTRY_COMPARE_NE(left, right) QTRY_COMPARE_NE_WITH_TIMEOUT(left, right, TavrionTest::HangGuardMs)
#define QTRY_COMPARE_LT(left, right) QTRY_COMPARE_LT_WITH_TIMEOUT(left, right, TavrionTest::HangGuardMs)
#define QTRY_COMPARE_LE(left, right) QTRY_COMPARE_LE_WITH_TIMEOUT(left, right, TavrionTest::HangGuardMs)
#define QTRY_COMPARE_GT(left, right) QTRY_COMPARE_GT_WITH_TIMEOUT(left, right, TavrionTest::HangGuardMs)
#define QTRY_COMPARE_GE(left, right) QTRY_COMPARE_GE_WITH_TIMEOUT(left, right, TavrionTest::HangGuardMs)
