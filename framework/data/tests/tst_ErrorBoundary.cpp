/*
 * Provokes failures in a guarded step, in an event handler and in a table notice, and checks that
 * each one ends as exactly one recorded message while the work after it still runs. One test
 * server and one logged-in workstation serve all the cases. The recorder collects what would be
 * shown to the user and is emptied before each case, so the counts belong to that case alone. The
 * file has its own main, because the failure in the event handler has to reach the program's
 * application class.
 */
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <Oxal_Application.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ServerError.h>

#include <QLineEdit>
#include <QtTest>

#include <memory>
#include <stdexcept>

// The guarded runner and the last resort behind it: a failure is shown with
// its step and the data layer's current request, and the program goes on.
class TestErrorBoundary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void refusedRequestIsShownWithItsStep();
    void workThatRunsThroughShowsNothing();
    void textOfTheFailureIsEscaped();
    void exceptionOutOfAnEventHandlerIsShownAndTheProgramGoesOn();
    void failingNoticeReactionLetsTheNextOneRun();

private:
    TTestOffice m_server;
    TOxalMessageRecorder m_messages;
    // Declared last and so destroyed first, while the server it is connected to still exists.
    std::unique_ptr<TTestWorkstation> m_client;
};

void TestErrorBoundary::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_client = std::make_unique<TTestWorkstation>(m_server.port());
    QVERIFY(m_client->logInAsAdmin());
    Appl_Info = &m_client->info;
    // Lets a message name the data layer's current request, which refusedRequestIsShownWithItsStep
    // looks for.
    m_client->info.Appl_DataModule = &m_client->dm;
}

void TestErrorBoundary::cleanupTestCase()
{
    // Both pointers are cleared while the workstation they lead to is still alive; it is freed
    // only with the test object.
    m_client->info.Appl_DataModule = nullptr;
    Appl_Info = nullptr;
}

void TestErrorBoundary::init()
{
    // The messages of the case before would otherwise add to the counts.
    m_messages.clear();
}

void TestErrorBoundary::refusedRequestIsShownWithItsStep()
{
    QLineEdit edit;
    // Stands for input that the user has not saved yet: a failed step must leave it as it is.
    edit.setText(QStringLiteral("ό,τι έγραψε ο χρήστης"));
    const bool ran = Oxal_GuardedRun(QStringLiteral("DoLoadCasesL"), [this] {
        // The exception leaves the function through this pointer, so the query is freed on the way
        // out.
        std::unique_ptr<TOxalKbmClientQuery> query(m_client->dm.NewQuery());
        query->setSQL(QStringLiteral("select * from T_NO_SUCH_TABLE"));
        m_client->dm.GetMulti({query.get()});
    });
    // False tells the caller that the step did not run to its end.
    QVERIFY(!ran);
    QCOMPARE(m_messages.count(), 1);
    const TOxalMessageRequest shown = m_messages.last();
    QCOMPARE(shown.kind, int(mkStop));
    QVERIFY2(shown.text.contains(QStringLiteral("T_NO_SUCH_TABLE")), qPrintable(shown.text));
    QVERIFY(shown.text.contains(QStringLiteral("Βήμα: <b>DoLoadCasesL</b>")));
    // The name of the request that GetMulti was making when the server refused it.
    QVERIFY(shown.text.contains(QStringLiteral("MULTI_PLAINSQL")));
    QCOMPARE(edit.text(), QStringLiteral("ό,τι έγραψε ο χρήστης"));
}

void TestErrorBoundary::workThatRunsThroughShowsNothing()
{
    int runs = 0;
    QVERIFY(Oxal_GuardedRun(QStringLiteral("step"), [&runs] { ++runs; }));
    QCOMPARE(runs, 1);
    QCOMPARE(m_messages.count(), 0);
}

void TestErrorBoundary::textOfTheFailureIsEscaped()
{
    // Markup is put into both the step's name and the error's text, since the message itself is
    // built with tags such as <b>.
    Oxal_GuardedRun(QStringLiteral("<i>step</i>"), [] { throw EOxalServerError(QStringLiteral("a <b> & b")); });
    QCOMPARE(m_messages.count(), 1);
    QVERIFY(m_messages.last().text.contains(QStringLiteral("a &lt;b&gt; &amp; b")));
    QVERIFY(m_messages.last().text.contains(QStringLiteral("&lt;i&gt;step&lt;/i&gt;")));
}

void TestErrorBoundary::exceptionOutOfAnEventHandlerIsShownAndTheProgramGoesOn()
{
    bool after = false;
    // Thrown from a timer, outside Oxal_GuardedRun, so only the application object can catch it.
    QTimer::singleShot(0, [] { throw std::runtime_error("the list could not be built"); });
    // Fires after the failing timer; that it runs at all shows that the event loop survived.
    QTimer::singleShot(20, [&after] { after = true; });
    QTRY_VERIFY(after);
    QCOMPARE(m_messages.count(), 1);
    QVERIFY(m_messages.last().text.contains(QStringLiteral("the list could not be built")));
}

void TestErrorBoundary::failingNoticeReactionLetsTheNextOneRun()
{
    TOxalNoticeHooks hooks;
    QStringList calls;
    // Two reactions to the same table, the failing one first: the second can only be reached if
    // each one is guarded by itself.
    hooks.OnTable(16, [] { throw EOxalServerError(QStringLiteral("refused")); });
    hooks.OnTable(16, [&calls] { calls.append(QStringLiteral("second")); });
    hooks.DispatchTable(16);
    QCOMPARE(calls, QStringList{QStringLiteral("second")});
    QCOMPARE(m_messages.count(), 1);
    QVERIFY(m_messages.last().text.contains(QStringLiteral("notice of table 16")));
}

// The program's own application object, so that its last resort is the one
// under test.
int main(int argc, char *argv[])
{
    TOxalApplication application(argc, argv);
    // Built after the application and destroyed before it, so its members have an application for
    // their whole life.
    TestErrorBoundary test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ErrorBoundary.moc"
