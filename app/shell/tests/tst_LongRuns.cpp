// The shell's long runs against a real server, with a user who pokes at the
// window while it works: the start command again, another command, the
// window asked for again and a close answered "Άκυρο". Each run is to read
// what it reads once, and to give its window back as it found it.
#include "LoginAnswer.h"
#include "ShellTestEnv.h"

#include <Oxal_LongRun.h>
#include <Oxal_ProtocolNames.h>
#include <Tavrion_LongRunProbe.h>
#include <Tavrion_RecordingProxy.h>
#include <Vell_BaseMain.h>
#include <Vell_SelectSQLF.h>

#include <QAction>
#include <QCborValue>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

const QString longRunCloseQuestion = u"Η εργασία βρίσκεται σε εξέλιξη. Να διακοπεί;"_s;
const QString longRunSql = u"select USR_ID, USR_NAME from T_USERS"_s;
constexpr int longRunAnswerCancel = 1;

// The menu bar's entry whose menu holds `command`, or null.
QAction *menuEntryOf(QMenuBar *bar, QAction *command)
{
    for (QAction *entry : bar->actions())
        if (entry->menu() && entry->menu()->actions().contains(command))
            return entry;
    return nullptr;
}

// A click on the menu bar's entry that holds `command`, where the user
// starts a command that has neither a button nor a short-cut.
void clickMenuOf(QWidget *main, QAction *command)
{
    auto *bar = main->findChild<QMenuBar *>();
    if (QAction *entry = bar ? menuEntryOf(bar, command) : nullptr)
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(entry).center());
}

// The command picked from its menu with the mouse, as the user does.
bool pickFromMenu(QWidget *main, QAction *command)
{
    clickMenuOf(main, command);
    auto *bar = main->findChild<QMenuBar *>();
    QAction *entry = bar ? menuEntryOf(bar, command) : nullptr;
    if (!entry || !QTest::qWaitForWindowExposed(entry->menu(), 60000))
        return false;
    QTest::mouseClick(entry->menu(), Qt::LeftButton, {}, entry->menu()->actionGeometry(command).center());
    return true;
}

QToolButton *firstToolButton(QWidget *window, QAction *besides)
{
    for (QToolBar *bar : window->findChildren<QToolBar *>())
        for (QAction *action : bar->actions())
            if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
                button && action != besides && button->isVisible() && action->isEnabled() && !action->menu())
                return button;
    return nullptr;
}

} // namespace

class TestShellLongRuns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void runsHoldTheirWindow_data();
    void runsHoldTheirWindow();

private:
    // The window of the run, ready for its start command.
    QWidget *prepare(const QString &run);
    void start(const QString &run, QWidget *window);
    QList<TTestLongRunProbe::Poke> pokes(const QString &run, QWidget *window);
    // What the run produces: the requests it sent for its product.
    int product(const QString &run) const;

    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TShellTestEnv> m_env;
};

void TestShellLongRuns::initTestCase()
{
    QVERIFY(TShellTestEnv::startOffice(m_office));
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
}

void TestShellLongRuns::init()
{
    m_env = std::make_unique<TShellTestEnv>(&m_office);
    m_env->knowServer();
    TOxalIniFile(m_env->userIniName()).WriteInteger(u"LAN_CONNECTION_2"_s, u"Port"_s, m_proxy->port());
    Shell_AnswerLoginWith(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    QVERIFY(m_env->startUp());
    m_env->recorder->clear();
}

void TestShellLongRuns::cleanup()
{
    m_env.reset();
}

void TestShellLongRuns::runsHoldTheirWindow_data()
{
    QTest::addColumn<QString>("run");
    QTest::newRow("free SQL query") << u"sql"_s;
    QTest::newRow("help-table reload") << u"helpTables"_s;
}

QWidget *TestShellLongRuns::prepare(const QString &run)
{
    if (run == u"helpTables"_s)
        return Appl_Info->MainForm;
    auto *window = qobject_cast<TVell_SelectSQLF *>(m_env->driver.open(TVell_SelectSQLF::WindowKind, 0));
    if (window) {
        window->SQLEd->setFocus();
        QTest::keyClicks(window->SQLEd, longRunSql);
    }
    return window;
}

void TestShellLongRuns::start(const QString &run, QWidget *window)
{
    if (run == u"helpTables"_s) {
        QVERIFY(pickFromMenu(window, qobject_cast<TVell_BaseMainF *>(window)->DoReloadHelpTablesL));
        return;
    }
    TTestLongRunProbe::pressCommand(window, qobject_cast<TVell_SelectSQLF *>(window)->RunL);
}

QList<TTestLongRunProbe::Poke> TestShellLongRuns::pokes(const QString &run, QWidget *window)
{
    QList<TTestLongRunProbe::Poke> all;
    if (run == u"helpTables"_s) {
        auto *main = qobject_cast<TVell_BaseMainF *>(window);
        all.append({u"start again"_s, [main] { clickMenuOf(main, main->DoReloadHelpTablesL); }});
        all.append({u"another command"_s, [main] {
                        if (QToolButton *button = firstToolButton(main, nullptr))
                            QTest::mouseClick(button, Qt::LeftButton);
                    }});
    } else {
        auto *sql = qobject_cast<TVell_SelectSQLF *>(window);
        all.append({u"start again"_s, [sql] { TTestLongRunProbe::pressCommand(sql, sql->RunL); }});
        all.append({u"another command"_s, [sql] { TTestLongRunProbe::pressCommand(sql, sql->BestFitL); }});
        all.append({u"typing"_s, [sql] { QTest::keyClicks(sql->SQLEd, u" where 1=0"_s); }});
        all.append({u"asked again"_s, [this] { m_env->driver.open(TVell_SelectSQLF::WindowKind, 0); }});
    }
    all.append({u"close"_s, [window] { window->close(); }});
    return all;
}

int TestShellLongRuns::product(const QString &run) const
{
    if (run == u"helpTables"_s)
        return int(m_proxy->requests(OxalFunction::MultiSql).size());
    return m_proxy->requestsNaming(longRunSql);
}

void TestShellLongRuns::runsHoldTheirWindow()
{
    QFETCH(QString, run);
    QWidget *window = prepare(run);
    QVERIFY(window);
    // A run with nobody poking tells what one run sends.
    m_proxy->clear();
    start(run, window);
    QTRY_VERIFY(!TOxalLongRun::Holds(window));
    const int once = product(run);
    QVERIFY(once > 0);
    if (auto *sql = qobject_cast<TVell_SelectSQLF *>(window))
        QCOMPARE(sql->SQLEd->toPlainText(), longRunSql);

    const TTestCommandStates before(window);
    m_env->recorder->clear();
    m_env->recorder->queueAnswer(longRunAnswerCancel);
    m_proxy->clear();
    TTestLongRunProbe probe(window, pokes(run, window));
    start(run, window);
    QTRY_VERIFY(!TOxalLongRun::Holds(window));
    QVERIFY(probe.foundRunning());
    QCOMPARE(probe.done.size(), pokes(run, window).size());
    QCOMPARE(product(run), once);
    QCOMPARE(before.changedIn(window), QStringList());
    QCOMPARE(m_env->recorder->count(), 1);
    QCOMPARE(m_env->recorder->last().text, longRunCloseQuestion);
    QVERIFY(window->isVisible());
    if (auto *sql = qobject_cast<TVell_SelectSQLF *>(window)) {
        QCOMPARE(sql->SQLEd->toPlainText(), longRunSql);
        QCOMPARE(Find_WindowForm(TVell_SelectSQLF::WindowKind, 0), sql);
    }
}

QTEST_MAIN(TestShellLongRuns)
#include "tst_LongRuns.moc"
