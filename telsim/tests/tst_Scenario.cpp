/*
 * Checks the number patterns and the reading of scenario files. The plan and refusal tests write a
 * small INI file into a temporary directory, load it and look at the plan or the error; the last
 * test loads the demo's own file. Each test function runs once per row of the _data slot of the
 * same name, where there is one.
 */
#include "Telsim_Scenario.h"

#include <QTemporaryDir>
#include <QtTest>

class TestScenario : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void patterns_data();
    void patterns();
    void plans_data();
    void plans();
    void wrongRulesAreRefused_data();
    void wrongRulesAreRefused();
    void demoScenarioLoads();
};

void TestScenario::patterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same") << "2104172290" << "2104172290" << true;
    // A pattern has to cover the whole number; fitting its beginning is not enough.
    QTest::newRow("longer number") << "2104172290" << "21041722901" << false;
    QTest::newRow("run") << "2106*" << "2106128400" << true;
    QTest::newRow("run elsewhere") << "2106*" << "2107128400" << false;
    QTest::newRow("one digit") << "69?2118844" << "6932118844" << true;
    // The pattern has nine places for ten digits: the question mark takes the 3 and nothing is
    // left to take the 2.
    QTest::newRow("one digit, not two") << "69?118844" << "6932118844" << false;
    // Read as a regular expression, the dot would take the 4 and this row would match.
    QTest::newRow("a dot is no wildcard") << "210.172290" << "2104172290" << false;
    QTest::newRow("blanks around") << " 2104* " << " 2104172290" << true;
}

void TestScenario::patterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, number);
    QFETCH(bool, matches);
    QCOMPARE(Telsim_NumberMatches(pattern, number), matches);
}

void TestScenario::plans_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<double>("afterSecs");
    QTest::addColumn<int>("person");
    using O = TTelsimCallPlan::Outcome;
    QTest::newRow("answered") << "2104172290" << int(O::Answer) << 1.5 << 3;
    // The number fits both 69?2* and 69*, and the earlier section decides. That rule names no
    // seconds, hence 0.0.
    QTest::newRow("first rule wins") << "6932118844" << int(O::Busy) << 0.0 << 0;
    // The fourth digit is 5, so 69?2* does not fit and the search goes on to 69*.
    QTest::newRow("later rule") << "6945778812" << int(O::Answer) << 2.0 << 0;
    QTest::newRow("no rule rings unanswered") << "2100000000" << int(O::NoAnswer) << 0.0 << 0;
}

void TestScenario::plans()
{
    QFETCH(QString, number);
    QFETCH(int, outcome);
    QFETCH(double, afterSecs);
    QFETCH(int, person);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("calls.ini"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The lower-case "busy" shows that the outcome is read regardless of case, and the Greek names
    // that such sections load too.
    out.write("[General]\nTimeOutSecs=7\n"
              "[Οικία]\nPattern=2104172290\nOutcome=Answer\nAfterSecs=1.5\nPerson=3\nName=Παπαδόπουλος\n"
              "[Κινητά]\nPattern=69?2*\nOutcome=busy\n"
              "[Άλλα κινητά]\nPattern=69*\nOutcome=Answer\nAfterSecs=2\n");
    // Closed before loading, so that the buffered text is in the file.
    out.close();
    TTelsimScenario scenario;
    QString error;
    QVERIFY2(scenario.load(file, &error), qPrintable(error));
    const TTelsimCallPlan plan = scenario.planFor(number);
    QCOMPARE(int(plan.outcome), outcome);
    QCOMPARE(plan.afterSecs, afterSecs);
    QCOMPARE(plan.person, person);
    // The scenario's 7 seconds win over the caller's 25.
    QCOMPARE(scenario.timeOutSecs(25), 7.0);
}

void TestScenario::wrongRulesAreRefused_data()
{
    // A row breaks one thing only, so that its refusal has a single cause. The last has no rules
    // at all and can fail only over [General].
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("no pattern") << QByteArray("[a]\nOutcome=Busy\n");
    QTest::newRow("unknown outcome") << QByteArray("[a]\nPattern=1*\nOutcome=Maybe\n");
    QTest::newRow("seconds as words") << QByteArray("[a]\nPattern=1*\nOutcome=Busy\nAfterSecs=soon\n");
    QTest::newRow("negative seconds") << QByteArray("[a]\nPattern=1*\nOutcome=Busy\nAfterSecs=-1\n");
    QTest::newRow("time-out as a word") << QByteArray("[General]\nTimeOutSecs=long\n");
}

void TestScenario::wrongRulesAreRefused()
{
    QFETCH(QByteArray, text);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("calls.ini"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text);
    out.close();
    TTelsimScenario scenario;
    QString error;
    QVERIFY(!scenario.load(file, &error));
    // A refusal without a reason would leave the program nothing to print.
    QVERIFY(!error.isEmpty());
}

void TestScenario::demoScenarioLoads()
{
    TTelsimScenario scenario;
    QString error;
    // The path is a macro that has to expand to a string literal.
    QVERIFY2(scenario.load(QStringLiteral(TELSIM_DEMO_SCENARIO), &error), qPrintable(error));
    QCOMPARE(int(scenario.planFor(QStringLiteral("2104172290")).outcome), int(TTelsimCallPlan::Outcome::Answer));
    QCOMPARE(scenario.planFor(QStringLiteral("2104172290")).afterSecs, 3.0);
    QCOMPARE(int(scenario.planFor(QStringLiteral("6932118844")).outcome), int(TTelsimCallPlan::Outcome::Busy));
    QCOMPARE(int(scenario.planFor(QStringLiteral("6945778812")).outcome), int(TTelsimCallPlan::Outcome::NoAnswer));
    // The object has loaded a good file before; a missing one must still be reported.
    QVERIFY(!scenario.load(QStringLiteral("/nonexistent/calls.ini"), &error));
}

QTEST_GUILESS_MAIN(TestScenario)
#include "tst_Scenario.moc"
