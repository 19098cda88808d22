/*
 * Runs the shell's main window against a test server that is stopped and started again, and checks
 * what the window shows and how a new login comes about. init builds a fresh environment for each
 * test, logs in through a scripted answer to the login dialog and empties the message recorder, so
 * that what is recorded later comes from the test's own steps. restartServer waits until the
 * client has noticed the loss before it starts the server again, and usersThroughTheServer sends a
 * real query over the client's connection. One test reconnects by the menu action, another by the
 * answer to a failed request.
 */
#include "ShellTestEnv.h"

#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_TableImage.h>
#include <Vell_BaseMain.h>
#include <Vell_DataMod.h>
#include <Vell_LoginF.h>

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

// A workstation whose application server went away and came back: the
// connection shows as lost, and the user logs in again without restarting.
class TestReconnect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void lostConnectionShows();
    void reconnectFromTheMenuLogsInAgain();
    void retryOfAFailedRequestLogsInAgain();

private:
    // The server stops and starts again on the same port and database.
    void restartServer();
    int usersThroughTheServer();
    TVell_BaseMainF *main() const { return qobject_cast<TVell_BaseMainF *>(Appl_Info->MainForm); }

    std::unique_ptr<TShellTestEnv> m_env;
};

void TestReconnect::init()
{
    m_env = std::make_unique<TShellTestEnv>();
    QVERIFY(m_env->startServer());
    m_env->knowServer();
    TTestWindowDriver::answer<TVellLoginF>(TVellLoginF::WindowKind, [](TVellLoginF *dialog) {
        dialog->NameEd->setText(TTavrionTestServer::adminUser());
        dialog->PasswEd->setText(TTavrionTestServer::adminPassword());
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
    QVERIFY(m_env->startUp());
    QCOMPARE(main()->MSB_TRAFFIC->FillColor(), TVell_BaseMainF::IdleColor);
    m_env->recorder->clear();
}

void TestReconnect::cleanup()
{
    m_env.reset();
}

void TestReconnect::restartServer()
{
    const quint16 port = m_env->server.port();
    m_env->server.stop();
    // The loss has to be recorded before the server is back, or the tests would have no lost
    // connection to recover from. The wait runs the event loop, through which the message arrives.
    QTRY_VERIFY(!m_env->recorder->messages().isEmpty());
    QCOMPARE(m_env->recorder->last().text, Oxal_Texts.common.connectionLost);
    QVERIFY(!Vell_DM()->TheTransport().isConnected());
    QVERIFY(m_env->server.start());
    // The client was told the old port, so on another one it could not reach the server again.
    QCOMPARE(m_env->server.port(), port);
}

int TestReconnect::usersThroughTheServer()
{
    std::unique_ptr<TOxalKbmClientQuery> query(Vell_DM()->NewQuery());
    query->setSQL({u"select USR_ID from T_USERS"_s});
    query->OxalOpen();
    return query->recordCount();
}

void TestReconnect::lostConnectionShows()
{
    m_env->server.stop();
    QTRY_COMPARE(m_env->recorder->count(), 1);
    QCOMPARE(m_env->recorder->last().text, Oxal_Texts.common.connectionLost);
    QCOMPARE(main()->MSB_TRAFFIC->FillColor(), TVell_BaseMainF::StartColor);
    QCOMPARE(main()->MSB_TRAFFIC->toolTip(), Oxal_Texts.common.connectionLost);
}

void TestReconnect::reconnectFromTheMenuLogsInAgain()
{
    const QString nodeBefore = Appl_Info->NodeID;
    restartServer();
    QMenu *workstation = main()->menuBar()->findChild<QMenu *>(u"WorkstationMenu"_s);
    QVERIFY(workstation);
    QVERIFY(workstation->actions().contains(main()->DoReconnectL));
    bool asked = false;
    TTestWindowDriver::answer<TVellLoginF>(TVellLoginF::WindowKind, [&asked](TVellLoginF *dialog) {
        // Copied out so that the check below fails both when no dialog comes and when it comes
        // without ChangeReconnect set.
        asked = dialog->ChangeReconnect;
        dialog->NameEd->setText(TTavrionTestServer::adminUser());
        dialog->PasswEd->setText(TTavrionTestServer::adminPassword());
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
    main()->DoReconnectL->trigger();
    QVERIFY(asked);
    QVERIFY(Vell_DM()->TheTransport().isConnected());
    QVERIFY(Appl_Info->NodeID != nodeBefore);
    QCOMPARE(main()->MSB_TRAFFIC->FillColor(), TVell_BaseMainF::IdleColor);
    QVERIFY(usersThroughTheServer() >= 1);
    const TOxalTableImage logins =
        m_env->server.query(u"select count(*) from T_LOGINS where LIN_NODEID = ?"_s, {Appl_Info->NodeID});
    QCOMPARE(logins.rows.at(0).at(0).toInt(), 1);
}

void TestReconnect::retryOfAFailedRequestLogsInAgain()
{
    restartServer();
    const int retry = 2;
    m_env->recorder->queueAnswer(retry);
    // The request still throws after the answer 2. What the answer brings is a working connection
    // for the next call, which is why the same query runs again below.
    QVERIFY_THROWS_EXCEPTION(std::exception, usersThroughTheServer());
    QVERIFY(!Appl_Info->Terminate_Immediately);
    QCOMPARE(main()->MSB_TRAFFIC->FillColor(), TVell_BaseMainF::IdleColor);
    QVERIFY(usersThroughTheServer() >= 1);
}

QTEST_MAIN(TestReconnect)
#include "tst_Reconnect.moc"
