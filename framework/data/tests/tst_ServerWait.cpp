#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {

// A statement that keeps the server busy for many of the waits' 50 ms slices
// (a few tenths of a second here, longer on a loaded machine): a shorter one
// can be answered within the first slice, before the windows are painted.
const QString SlowSql = QStringLiteral(
    "execute block returns (N integer) as declare I integer = 0; "
    "begin while (I < 3000000) do I = I + 1; N = I; suspend; end"); // one row, at the end

// Notes what reaches it while a request is waited for.
class TWatchedEdit : public QLineEdit
{
public:
    bool waiting = false;
    int paintsWhileWaiting = 0;
    bool busyCursorWhilePainting = false;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (waiting) {
            ++paintsWhileWaiting;
            const QCursor *cursor = QApplication::overrideCursor();
            busyCursorWhilePainting = cursor && cursor->shape() == Qt::WaitCursor;
        }
        QLineEdit::paintEvent(event);
    }
};

} // namespace

// A waited request blocks user input and timers until its reply, but the
// windows repaint and show the busy cursor meanwhile.
class TestServerWait : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void windowsRepaintButInputWaits();
    void timersWaitForTheReply();

private:
    void runSlowQuery();

    TTestOffice m_server;
    TOxalMessageRecorder m_messages;
    std::unique_ptr<TTestWorkstation> m_client;
};

void TestServerWait::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_client = std::make_unique<TTestWorkstation>(m_server.port());
    QVERIFY(m_client->logInAsAdmin());
}

void TestServerWait::runSlowQuery()
{
    std::unique_ptr<TOxalKbmClientQuery> query(m_client->dm.NewQuery());
    query->setSQL(SlowSql);
    QVERIFY(m_client->dm.GetMulti({query.get()}));
    QCOMPARE(query->recordCount(), 1);
}

void TestServerWait::windowsRepaintButInputWaits()
{
    TWatchedEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit, 60000));
    QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    edit.update();
    edit.waiting = true;
    runSlowQuery();
    edit.waiting = false;
    QVERIFY(edit.paintsWhileWaiting > 0);
    QVERIFY(edit.busyCursorWhilePainting);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(edit.text(), QString()); // the key press was not handled during the wait...
    QCoreApplication::processEvents();
    QCOMPARE(edit.text(), QStringLiteral("a")); // ...nor lost
    QCOMPARE(m_messages.count(), 0);
}

void TestServerWait::timersWaitForTheReply()
{
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();
    runSlowQuery();
    QCOMPARE(ticks, 0);
    QTRY_VERIFY(ticks > 0);
}

QTEST_MAIN(TestServerWait)
#include "tst_ServerWait.moc"
