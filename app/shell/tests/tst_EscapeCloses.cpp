// Escape closes every window that the main window's menus open, whichever of
// its controls has the focus when the window comes up, as the user meets it.
#include "MenuWindowsWalk.h"
#include "ShellTestEnv.h"

#include <Oxal_FormF.h>
#include <Vell_ApplMain.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

using namespace Qt::StringLiterals;

class TestEscapeCloses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void windowsOfTheMainMenu_data();
    void windowsOfTheMainMenu();
    void windowsOfTheStampCategory_data();
    void windowsOfTheStampCategory();

private:
    // The windows still open after Escape was pressed in each.
    static QStringList escapeLeftOpen();
    static void openAndPressEscape(const QString &action);

    std::unique_ptr<TShellTestEnv> m_env;
};

void TestEscapeCloses::initTestCase()
{
    m_env = std::make_unique<TShellTestEnv>();
    QVERIFY(WindowWalk_StartProgram(*m_env));
}

void TestEscapeCloses::cleanupTestCase()
{
    Vell_ShutDown();
    Init_GlWindArray();
    m_env.reset();
}

void TestEscapeCloses::cleanup()
{
    WindowWalk_CloseOpenWindows();
    m_env->recorder->clear();
}

// The window in front takes the key wherever the focus stands once it has
// opened, as a user who presses Escape at once finds it.
QStringList TestEscapeCloses::escapeLeftOpen()
{
    QStringList open;
    QMdiArea *area = WindowWalk_Main()->findChild<QMdiArea *>();
    QPointer<QMdiSubWindow> front = area->activeSubWindow();
    auto *form = front ? qobject_cast<TOxalFormF *>(front->widget()) : nullptr;
    if (!form)
        return open;
    const QString name = WindowWalk_WindowName(form);
    QWidget *focused = QApplication::focusWidget();
    qInfo("%s: Escape on %s", qPrintable(name), focused ? focused->metaObject()->className() : "nothing");
    QTest::keyClick(focused ? focused : WindowWalk_Main(), Qt::Key_Escape);
    if (!QTest::qWaitFor([&front] { return front.isNull() || !front->isVisible(); }, 60000))
        open << name;
    return open;
}

void TestEscapeCloses::windowsOfTheMainMenu_data()
{
    WindowWalk_AddMenuRows();
}

void TestEscapeCloses::windowsOfTheMainMenu()
{
    QFETCH(QString, action);
    openAndPressEscape(action);
}

// The stamp windows open from their category of the side panel, not from a menu.
void TestEscapeCloses::windowsOfTheStampCategory_data()
{
    QTest::addColumn<QString>("action");
    for (const char *action : {"Enshma_SettingsL", "Enshma_DocsL", "Enshma_TotalsL", "Enshma_newDocL"})
        QTest::newRow(action) << QString::fromLatin1(action);
}

void TestEscapeCloses::windowsOfTheStampCategory()
{
    QFETCH(QString, action);
    openAndPressEscape(action);
}

void TestEscapeCloses::openAndPressEscape(const QString &action)
{
    // The user picks the item in the main window; a dialog an earlier row
    // closed may have left no window active.
    WindowWalk_Main()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(WindowWalk_Main(), 60000));
    {
        // Dialogs and menus that come up on the way are closed unlooked at.
        TWindowWalkModalWatch watch([](QWidget *) {});
        WindowWalk_Main()->Action(action)->trigger();
        QCoreApplication::processEvents();
        QTest::qWaitFor([] { return !Oxal_ApplDataModule()->AwaitsAsyncReplies(); }, 60000);
        QCoreApplication::processEvents();
    }
    const QStringList open = escapeLeftOpen();
    QVERIFY2(open.isEmpty(), qPrintable(u"left open by Escape: "_s + open.join(u", "_s)));
}

QTEST_MAIN(TestEscapeCloses)
#include "tst_EscapeCloses.moc"
