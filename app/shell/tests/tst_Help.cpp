// F1 opens the user's guide at the page of the window the user works in, in
// the program's own help window, which moves through the guide with its
// contents list and its back, forward and home buttons.
#include "HelpDocsCopy.h"
#include "MenuWindowsWalk.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_HelpF.h>

#include <QListWidget>
#include <QTemporaryDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Runs the program once for all tests and works it through real key presses and mouse clicks, then
// reads the state of the one help window that TOxalHelpF::Opened() gives. The start puts a copy of
// the guide beside the program, and pressF1 waits until the window shows. Windows and recorded
// messages would carry over from one test to the next, so cleanup closes the former and clears the
// latter. The last test points the program at an empty folder for one key press and reads the
// message recorded instead.
class TestHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void f1OpensThePageOfTheWindowInFront_data();
    void f1OpensThePageOfTheWindowInFront();
    void theHelpWindowMovesThroughTheGuide();
    void withoutTheGuideF1SaysWhatIsMissing();

private:
    static TOxalHelpF *pressF1();
    static void click(TOxalHelpF *help, QAction *action);
    static void clickLink(QTextBrowser *browser, const QString &text);
    int firstCaseId();

    std::unique_ptr<TShellTestEnv> m_env;
};

void TestHelp::initTestCase()
{
    m_env = std::make_unique<TShellTestEnv>();
    // The copy must stand in the program's folder, since the expected pages are built as
    // programFolder() + "/HelpDocs/" + the file name.
    QVERIFY(HelpDocs_CopyBeside(m_env->programFolder()));
    QVERIFY(WindowWalk_StartProgram(*m_env));
}

void TestHelp::cleanupTestCase()
{
    // The program shuts down while its environment still exists; m_env goes last.
    Vell_ShutDown();
    Init_GlWindArray();
    m_env.reset();
}

void TestHelp::cleanup()
{
    if (TOxalHelpF *help = TOxalHelpF::Opened())
        help->close();
    for (QWidget *window : WindowWalk_OpenWindows()) {
        if (auto *form = qobject_cast<TOxalFormF *>(window)) {
            form->immed_exit = true;
            form->CloseWindow();
        }
    }
    // A deleteLater() waits for the event loop, so the deletions that closing has queued are
    // carried out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A help window still open would satisfy the wait in pressF1 at once, and the next test would
    // read the page of the old one.
    QTRY_VERIFY_WITH_TIMEOUT(!TOxalHelpF::Opened(), 60000);
    m_env->recorder->clear();
}

// The order by gives the same case on every run. The result is 0 when the read fails or finds no
// row, which the caller checks.
int TestHelp::firstCaseId()
{
    const std::unique_ptr<TOxalDataSet> rows =
        m_env->server.read(u"select first 1 YP_ID from T_YPOTHES order by YP_ID"_s);
    return rows && rows->recordCount() > 0 ? rows->field(0)->asInteger() : 0;
}

// F1 pressed where the focus stands, as the user presses it.
TOxalHelpF *TestHelp::pressF1()
{
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : WindowWalk_Main(), Qt::Key_F1);
    // Null after a minute without a visible window, so that the caller can fail with the recorded
    // message.
    if (!QTest::qWaitFor([] { return TOxalHelpF::Opened() && TOxalHelpF::Opened()->isVisible(); }, 60000))
        return nullptr;
    return TOxalHelpF::Opened();
}

void TestHelp::click(TOxalHelpF *help, QAction *action)
{
    // The action is reached through its tool button, so a disabled button fails here where a
    // trigger() on the action would show nothing.
    auto *button = qobject_cast<QToolButton *>(help->findChild<QToolBar *>()->widgetForAction(action));
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestHelp::clickLink(QTextBrowser *browser, const QString &text)
{
    // The cursor found has the match selected and is null when the text is absent. Its format is
    // that of the character before its position, the last one of the match.
    const QTextCursor link = browser->document()->find(text);
    QVERIFY(!link.isNull() && link.charFormat().isAnchor());
    browser->ensureCursorVisible();
    QTextCursor middle(link);
    // Aims inside the link and not at its edge: for the 11 letters of "Περιεχόμενα" the cursor
    // stands 5 after the start. cursorRect gives viewport coordinates, hence the click on the
    // viewport.
    middle.setPosition(link.selectionStart() + int(text.size()) / 2);
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(middle).center());
}

void TestHelp::f1OpensThePageOfTheWindowInFront_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("page");
    QTest::newRow("the case card") << u"case card"_s << u"cases.html#case-card"_s;
    QTest::newRow("the case's actions") << u"case actions"_s << u"cases.html#case-actions"_s;
    QTest::newRow("no window: the program's own help") << QString() << u"index.html#main-window"_s;
}

void TestHelp::f1OpensThePageOfTheWindowInFront()
{
    QFETCH(QString, window);
    QFETCH(QString, page);
    const int caseId = firstCaseId();
    QVERIFY(caseId > 0);
    QMdiArea *area = WindowWalk_Main()->MdiArea();
    if (!window.isEmpty()) {
        // The opener comes back as a function and the last pair of brackets runs it. The 0 stands
        // in the place of the person's ID, which these two cards are opened without.
        WindowWalk_RecordCardOpener(Vell_ApplInfo->Registry->Routes, window, caseId, 0)();
        QTRY_VERIFY_WITH_TIMEOUT(area->activeSubWindow() && area->activeSubWindow()->isVisible(), 60000);
    }
    // There is a focus widget only while a window of the program is active, and pressF1 sends its
    // key to that widget.
    WindowWalk_Main()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(WindowWalk_Main(), 60000));

    TOxalHelpF *help = pressF1();
    QVERIFY2(help, qPrintable(m_env->recorder->count() ? m_env->recorder->last().text : QString()));
    // The part before the # is the file and the part after it the place: "cases.html#case-card"
    // gives cases.html here and case-card in the check of the fragment.
    const QUrl expected = QUrl::fromLocalFile(m_env->programFolder() + u"/HelpDocs/"_s + page.section(u'#', 0, 0));
    QCOMPARE(help->CurrentPage().adjusted(QUrl::RemoveFragment), expected);
    QCOMPARE(help->CurrentPage().fragment(), page.section(u'#', 1));
    // The address alone does not prove that a page was loaded, so the browser must hold a fair
    // amount of text too.
    QVERIFY(help->Browser->toPlainText().size() > 200);
}

void TestHelp::theHelpWindowMovesThroughTheGuide()
{
    WindowWalk_Main()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(WindowWalk_Main(), 60000));
    TOxalHelpF *help = pressF1();
    QVERIFY(help);
    // No other window is open, so F1 gives the program's own page; the home button must lead back
    // to this same address.
    const QUrl home = help->CurrentPage();

    // The contents list leads to each topic.
    QListWidget *contents = help->ContentsList;
    // value(0) is null when no topic has exactly this title, so a renamed topic fails at the next
    // check.
    QListWidgetItem *ledger = contents->findItems(u"Λογιστική"_s, Qt::MatchExactly).value(0);
    QVERIFY(ledger);
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(ledger).center());
    QTRY_VERIFY_WITH_TIMEOUT(help->CurrentPage().fileName() == u"ledger.html"_s, 60000);
    QCOMPARE(contents->currentItem()->text(), ledger->text());

    // A link inside a page goes to its page, and back and forward retrace the way.
    const QUrl ledgerPage = help->CurrentPage();
    clickLink(help->Browser, u"Περιεχόμενα"_s);
    QTRY_VERIFY_WITH_TIMEOUT(help->CurrentPage().fileName() == u"index.html"_s, 60000);
    QCOMPARE(help->CurrentPage().fragment(), u"contents"_s);
    click(help, help->BackL);
    QTRY_COMPARE_WITH_TIMEOUT(help->CurrentPage(), ledgerPage, 60000);
    click(help, help->ForwardL);
    QTRY_VERIFY_WITH_TIMEOUT(help->CurrentPage().fileName() == u"index.html"_s, 60000);

    // Goes back to the ledger first, so that the home button has to change the file and not just
    // the place within index.html.
    click(help, help->BackL);
    QTRY_COMPARE_WITH_TIMEOUT(help->CurrentPage(), ledgerPage, 60000);
    click(help, help->HomeL);
    QTRY_COMPARE_WITH_TIMEOUT(help->CurrentPage(), home, 60000);
    QCOMPARE(contents->currentRow(), 0);
}

void TestHelp::withoutTheGuideF1SaysWhatIsMissing()
{
    const QTemporaryDir empty;
    // A reference to the program's own setting: the exchange below redirects the program itself
    // and hands back the old folder.
    QString &helpPath = Appl_Info->FilesInfo->Help_Path;
    const QString shipped = std::exchange(helpPath, empty.path() + u"/"_s);
    WindowWalk_Main()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(WindowWalk_Main(), 60000));
    // Sent directly, since pressF1 would wait its full minute for a window that must not appear.
    QTest::keyClick(WindowWalk_Main(), Qt::Key_F1);
    // Put back before any check, because a failing check leaves the function and later tests would
    // keep the empty folder.
    helpPath = shipped;
    QVERIFY(!TOxalHelpF::Opened());
    QCOMPARE(m_env->recorder->count(), 1);
    QCOMPARE(m_env->recorder->last().text,
             u"Η Βοήθεια δεν βρέθηκε: λείπει το αρχείο «%1»."_s.arg(empty.path() + u"/HelpContexts.ini"_s));
}

QTEST_MAIN(TestHelp)
#include "tst_Help.moc"
