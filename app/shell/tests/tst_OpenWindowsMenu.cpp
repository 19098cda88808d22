/*
 * Opens the customer window from the main menu, sets or clears its changed flag and compares its
 * caption with the entries of the menu of open windows. The program is started once and serves
 * both rows, so each row closes the window it opened. The menu is read by a real click on the menu
 * bar, as its entries matter when it is shown.
 */
#include "MenuWindowsWalk.h"

#include <Oxal_FormF.h>
#include <Oxal_LongRun.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

// The main menu's list of open windows names each window as its title bar
// does, a changed one with its mark once.
class TestOpenWindowsMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void listsTheCaptionsAsShown_data();
    void listsTheCaptionsAsShown();

private:
    static QStringList listedWindows();
    std::unique_ptr<TShellTestEnv> m_env;
};

void TestOpenWindowsMenu::initTestCase()
{
    m_env = std::make_unique<TShellTestEnv>();
    QVERIFY(WindowWalk_StartProgram(*m_env));
}

void TestOpenWindowsMenu::cleanupTestCase()
{
    Vell_ShutDown();
    Init_GlWindArray();
    m_env.reset();
}

// The menu opened with a click on its title in the menu bar, read and closed.
QStringList TestOpenWindowsMenu::listedWindows()
{
    // An empty list means the menu did not open within a minute; the caller's check for the
    // caption then fails.
    TVellApplMainF *main = WindowWalk_Main();
    QMenuBar *bar = main->MM;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(main->MOpenedWind->menuAction()).center());
    if (!QTest::qWaitFor([main] { return main->MOpenedWind->isVisible(); }, 60000))
        return {};
    QStringList texts;
    for (QAction *action : main->MOpenedWind->actions())
        texts << action->text();
    // An open menu would keep taking the mouse and keyboard input meant for the windows.
    main->MOpenedWind->close();
    return texts;
}

void TestOpenWindowsMenu::listsTheCaptionsAsShown_data()
{
    QTest::addColumn<bool>("changed");
    QTest::newRow("unchanged") << false;
    QTest::newRow("changed") << true;
}

void TestOpenWindowsMenu::listsTheCaptionsAsShown()
{
    QFETCH(bool, changed);
    WindowWalk_Main()->Action(u"GetCustL"_s)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(WindowWalk_Main()->MdiArea()->activeSubWindow(), 60000);
    // The window may still be reading; the flag is set once no reply is awaited and no long run is
    // on.
    QTRY_VERIFY_WITH_TIMEOUT(!Oxal_ApplDataModule()->AwaitsAsyncReplies() && !TOxalLongRun::AnyRunning(), 60000);
    auto *form = qobject_cast<TOxalFormF *>(WindowWalk_Main()->MdiArea()->activeSubWindow()->widget());
    QVERIFY(form);
    form->is_changed = changed;
    // Setting the caption again makes the title follow the flag just changed.
    form->SetBasCaption(form->BasCaption());
    const QString expected = form->BasCaption().trimmed() + (changed ? u" [*]"_s : QString());
    const QStringList listed = listedWindows();
    QVERIFY2(listed.contains(expected), qPrintable(listed.join(u" | "_s)));
    // In a Qt window title "[*]" is the place of the changed mark, and a doubled one stands for
    // the literal text. Neither doubling may reach the menu.
    for (const QString &text : listed)
        QVERIFY2(!text.contains(u"[*][*]"_s), qPrintable(text));
    // The change was made up for the test, so it is taken back before closing.
    form->is_changed = false;
    form->immed_exit = true;
    form->CloseWindow();
}

QTEST_MAIN(TestOpenWindowsMenu)
#include "tst_OpenWindowsMenu.moc"
