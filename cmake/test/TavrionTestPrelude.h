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
