#include "ShellTestEnv.h"

#include <Oxal_DateTime.h>
#include <Oxal_FormF.h>
#include <Oxal_FrameworkTexts.h>
#include <Vell_BaseMain.h>
#include <Oxal_HTMLabel.h>

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Qt::StringLiterals;

namespace {

// A record window that may refuse to close.
class TRefusingForm : public TOxalFormF
{
public:
    void FormCloseQuery(bool &CanClose) override { CanClose = mayClose; }
    bool mayClose = false;
};

} // namespace

class TestBaseMain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void clickedPanel_data();
    void clickedPanel();
    void statusArea();
    void communicationBall();
    void closeQuestion_data();
    void closeQuestion();
    void childRefusingKeepsTheWindow();
    void recycleWithOneChildDoesNothing();
    void recycleBringsTheLastForward();
    void reconnectNeedsAllWindowsClosed();

private:
    TRefusingForm *openChild();

    std::unique_ptr<TShellTestEnv> m_env;
    TVell_BaseMainF *m_main = nullptr;
};

void TestBaseMain::init()
{
    m_env = std::make_unique<TShellTestEnv>();
    Vell_InstallApplInfo(m_env->newApplInfo());
    m_env->recorder = std::make_unique<TOxalMessageRecorder>();
    Appl_Info->Init_Info();
    Appl_Info->PCName = u"PC-12"_s;
    Appl_Info->FilesInfo->Temp_Path = m_env->dir.filePath(u"Temp"_s) + u"/"_s;
    Appl_Info->FilesInfo->Local_IniFName = m_env->dir.filePath(u"User.ini"_s);
    QDir().mkpath(Appl_Info->FilesInfo->Temp_Path);
    m_main = new TVell_BaseMainF;
    Appl_Info->MainForm = m_main;
    m_main->resize(900, 600);
    m_main->show();
}

void TestBaseMain::cleanup()
{
    m_env.reset();
    m_main = nullptr;
}

TRefusingForm *TestBaseMain::openChild()
{
    auto *form = TOxalFormF::CreateMDI<TRefusingForm>(5000, 0, false, false);
    form->show();
    return form;
}

void TestBaseMain::clickedPanel_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("panel");
    QTest::newRow("inside the first") << 10 << 0;
    QTest::newRow("on the border") << 50 << -1;
    QTest::newRow("inside the second") << 51 << 1;
    QTest::newRow("left edge") << 0 << -1;
    QTest::newRow("past the last") << 200 << -1;
}

void TestBaseMain::clickedPanel()
{
    QFETCH(int, x);
    QFETCH(int, panel);
    QCOMPARE(Vell_Get_Clicked_Panel({50, 80}, x), panel);
}

void TestBaseMain::statusArea()
{
    QCOMPARE(m_main->MSB_PCNAME->HTMLText().join(QString()), u" Τερματικό: <b>PC-12</b>"_s);
    QCOMPARE(m_main->MSB_PCNAME->toolTip(), u" Τερματικό: PC-12"_s);
    QVERIFY(m_main->MSB_DATE->HTMLText().join(QString()).endsWith(Oxal_FormatDateTime(u"dd.mm.yyyy"_s, Oxal_Today())));
    QVERIFY(m_main->MSB_TRAFFIC->Filled());
    QCOMPARE(m_main->MSB_TRAFFIC->FillColor(), TVell_BaseMainF::StartColor);
    QCOMPARE(m_main->DoFreeSQLL->text(), Oxal_Texts.admin.freeSqlQueries);
    QCOMPARE(m_main->DoRecycleWindowsL->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
}

void TestBaseMain::communicationBall()
{
    m_main->Inform_Communication_Ball(TVell_BaseMainF::ReadingColor);
    QCOMPARE(m_main->MSB_TRAFFIC->FillColor(), TVell_BaseMainF::ReadingColor);
    m_main->Set_Communication_ball(false, TVell_BaseMainF::IdleColor);
    QVERIFY(!m_main->MSB_TRAFFIC->Filled());
}

void TestBaseMain::closeQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("autoDelete");
    QTest::addColumn<bool>("closes");
    QTest::newRow("cancel, files deleted") << 1 << true << false;
    QTest::newRow("yes, files deleted") << 2 << true << true;
    QTest::newRow("yes, files kept") << 2 << false << true;
}

void TestBaseMain::closeQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, autoDelete);
    QFETCH(bool, closes);
    const QString tempFile = Appl_Info->FilesInfo->Temp_Path + u"report.tmp"_s;
    QFile file(tempFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    Appl_Info->FilesInfo->AutoTempDelete = autoDelete;
    m_env->recorder->queueAnswer(answer);
    m_main->close();
    QCOMPARE(m_env->recorder->count(), 1);
    QCOMPARE(m_env->recorder->last().text, Oxal_Texts.common.confirmExit);
    QCOMPARE(m_env->recorder->last().escButton, 1);
    QCOMPARE(m_main->isVisible(), !closes);
    QCOMPARE(QFile::exists(tempFile), !autoDelete);
}

void TestBaseMain::childRefusingKeepsTheWindow()
{
    openChild();
    m_env->recorder->queueAnswer(2);
    m_main->close();
    QVERIFY(m_main->isVisible());
    QCOMPARE(m_main->MdiArea()->subWindowList().size(), 1);
}

void TestBaseMain::recycleWithOneChildDoesNothing()
{
    TRefusingForm *only = openChild();
    m_main->MdiArea()->setActiveSubWindow(only->MdiFrame());
    m_main->DoRecycleWindowsL->trigger();
    QCOMPARE(m_main->MdiArea()->activeSubWindow(), only->MdiFrame());
}

void TestBaseMain::recycleBringsTheLastForward()
{
    TRefusingForm *first = openChild();
    TRefusingForm *second = openChild();
    m_main->MdiArea()->setActiveSubWindow(second->MdiFrame());
    m_main->DoRecycleWindowsL->trigger();
    QCOMPARE(m_main->MdiArea()->activeSubWindow(), first->MdiFrame());
    for (TRefusingForm *form : {first, second})
        form->mayClose = true;
}

void TestBaseMain::reconnectNeedsAllWindowsClosed()
{
    openChild();
    m_main->DoReconnectL->trigger();
    QVERIFY2(!Find_WindowForm(103, 0), "no login while a window stays open");
    QCOMPARE(m_main->MdiArea()->subWindowList().size(), 1);
}

QTEST_MAIN(TestBaseMain)
#include "tst_BaseMain.moc"
