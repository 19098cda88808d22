/*
 * Checks how the notebook keeps its pages: the order of events on a change, refusal, which page
 * follows a closed one, list operations, accelerators, fonts and page geometry. Most tests build a
 * PageControlWindow, whose first page starts active, then act on the control and read back the
 * active page and its index. Tests of events attach a NotebookEventLog after the fixture is built,
 * so the activation during setup is not in the log. Page captions are Greek letters and serve as
 * the pages' identities once deletion has shifted the indexes.
 */
#include "OxalCustomNotebook.h"
#include "OxalPageControlPlus.h"
#include "OxalTabSheetPlus.h"

#include "PageControlFixture.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What the page events reported, one line each.
struct NotebookEventLog {
    QStringList lines;

    // Hooks the pages present at the time of the call, so pages must be added before it; a later
    // page would report nothing.
    void watch(TOxalCustomNotebook &notebook)
    {
        notebook.OnChanging = [this](QObject *, int index, bool &) { lines << u"changing %1"_s.arg(index); };
        notebook.OnChange = [this](QObject *) { lines << u"change"_s; };
        for (int i = 0; i < notebook.GetPageCount(); ++i) {
            TOxalTabSheetPlus *page = notebook.GetPages(i);
            page->OnHide = [this](TOxalTabSheetPlus *sender) { lines << u"hide "_s + sender->Caption(); };
            page->OnShow = [this](TOxalTabSheetPlus *sender) { lines << u"show "_s + sender->Caption(); };
        }
    }
};

} // namespace

// Each test builds its own notebook, so no state passes between them. A slot ending in _data
// supplies the rows for the slot of the same name.
class TestCustomNotebook : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void changeFiresEventsInOrder();
    void vetoLeavesThePageAndFiresNothingElse();
    void loadingFiresNoEvents();
    void noPagesLeaveNoActivePageAndKeepTheIndex();
    void closingTheActivePage_data();
    void closingTheActivePage();
    void vetoWhileClosingLeavesNoDeadActivePage();
    void closingAnInactivePageKeepsTheActiveOne();
    void pageListOperations();
    void insertPageActivatesIt();
    void selectNextAndPreviousSkipHiddenAndDontWrap();
    void insertingANonSheetRaises_data();
    void insertingANonSheetRaises();
    void acceleratorActivatesItsPage();
    void destroyingFreesPagesFromLastToFirst();
    void tabFontFollowsTheControlUntilSet();
    void hiddenPageIsNotShownWhenActive();
    void pagesFillThePageArea();
};

void TestCustomNotebook::changeFiresEventsInOrder()
{
    PageControlWindow fixture({u"Α"_s, u"Β"_s, u"Γ"_s});
    NotebookEventLog log;
    log.watch(fixture.control());
    fixture.control().SetActivePageIndex(2);
    // OnChanging comes while the old page is still showing, which is what lets it refuse; OnChange
    // comes last, when the new page is in place.
    QCOMPARE(log.lines, QStringList({u"changing 2"_s, u"hide Α"_s, u"show Γ"_s, u"change"_s}));
    QCOMPARE(fixture.control().ActivePage(), fixture.page(2));
    QCOMPARE(fixture.control().ActivePageIndex(), 2);
    QVERIFY(fixture.page(2)->isVisible());
    QVERIFY(!fixture.page(0)->isVisible());
}

void TestCustomNotebook::vetoLeavesThePageAndFiresNothingElse()
{
    PageControlWindow fixture({u"Α"_s, u"Β"_s});
    NotebookEventLog log;
    log.watch(fixture.control());
    // Replaces the log's own OnChanging with one that also refuses. The hide, show and change
    // hooks stay in place, so a log of one line proves that none of them ran.
    fixture.control().OnChanging = [&log](QObject *, int index, bool &allow) {
        log.lines << u"changing %1"_s.arg(index);
        allow = false;
    };
    fixture.control().SetActivePageIndex(1);
    QCOMPARE(log.lines, QStringList({u"changing 1"_s}));
    QCOMPARE(fixture.control().ActivePage(), fixture.page(0));
    QCOMPARE(fixture.control().ActivePageIndex(), 0);
    QVERIFY(fixture.page(0)->isVisible());
}

void TestCustomNotebook::loadingFiresNoEvents()
{
    PageControlWindow fixture({u"Α"_s, u"Β"_s});
    NotebookEventLog log;
    log.watch(fixture.control());
    fixture.control().SetLoading(true);
    fixture.control().SetActivePageIndex(1);
    // Loading silences the notebook's OnChanging and OnChange, while the pages' own OnHide and
    // OnShow still run and the active page does change.
    QCOMPARE(log.lines, QStringList({u"hide Α"_s, u"show Β"_s}));
    QCOMPARE(fixture.control().ActivePage(), fixture.page(1));
}

void TestCustomNotebook::noPagesLeaveNoActivePageAndKeepTheIndex()
{
    PageControlWindow fixture({u"Α"_s, u"Β"_s, u"Γ"_s});
    fixture.control().SetActivePageIndex(2);
    // Deletes from the end, starting with the active page, so each deletion has to find a new
    // active page until none is left.
    while (fixture.control().GetPageCount() > 0)
        fixture.control().DeletePage(fixture.page(fixture.control().GetPageCount() - 1));
    QCOMPARE(fixture.control().ActivePage(), nullptr);
    // With no pages the index reads 0, not -1; callers must test ActivePage() for null instead.
    // Setting index 0 on the empty control is harmless and activates nothing.
    QCOMPARE(fixture.control().ActivePageIndex(), 0);
    fixture.control().SetActivePageIndex(0);
    QCOMPARE(fixture.control().ActivePage(), nullptr);
}

void TestCustomNotebook::closingTheActivePage_data()
{
    QTest::addColumn<int>("closed");
    QTest::addColumn<QString>("expected");
    // The closed index counts before the deletion. Of Α Β Γ Δ, closing Γ at 2 falls back to the
    // first page and not to a neighbour, while closing Δ at 3 goes to Γ, the new end of the list.
    QTest::newRow("in the middle: the first") << 2 << u"Α"_s;
    QTest::newRow("the last: the new last") << 3 << u"Γ"_s;
    QTest::newRow("the first: the new first") << 0 << u"Β"_s;
}

void TestCustomNotebook::closingTheActivePage()
{
    QFETCH(int, closed);
    QFETCH(QString, expected);
    PageControlWindow fixture({u"Α"_s, u"Β"_s, u"Γ"_s, u"Δ"_s});
    fixture.control().SetActivePageIndex(closed);
    fixture.control().DeletePage(fixture.page(closed));
    QCOMPARE(fixture.control().GetPageCount(), 3);
    QVERIFY(fixture.control().ActivePage());
    QCOMPARE(fixture.control().ActivePage()->Caption(), expected);
    // The stored index must match the page's place after the list has closed up: when Δ goes, Γ is
    // at 2, although the index was 3.
    QCOMPARE(fixture.control().ActivePageIndex(), fixture.control().ActivePage()->PageIndex());
    QVERIFY(fixture.control().ActivePage()->isVisible());
}

void TestCustomNotebook::vetoWhileClosingLeavesNoDeadActivePage()
{
    PageControlWindow fixture({u"Α"_s, u"Β"_s, u"Γ"_s});
    fixture.control().SetActivePageIndex(1);
    // Refuses each change from here on, including the one to a successor that the deletion of the
    // active page asks for.
    fixture.control().OnChanging = [](QObject *, int, bool &allow) { allow = false; };
    fixture.control().DeletePage(fixture.page(1));
    // The refusal cannot stop the deletion, only the move to a successor, so the active page must
    // become null rather than keep pointing at the deleted one.
    QCOMPARE(fixture.control().ActivePage(), nullptr);
    QCOMPARE(fixture.control().GetPageCount(), 2);
    fixture.control().OnChanging = nullptr;
    // After the deletion the list is Α, Γ, so index 1 is Γ. This also shows that the control
    // recovers from having no active page.
    fixture.control().SetActivePageIndex(1);
    QCOMPARE(fixture.control().ActivePage()->Caption(), u"Γ"_s);
}

void TestCustomNotebook::closingAnInactivePageKeepsTheActiveOne()
{
    PageControlWindow fixture({u"Α"_s, u"Β"_s, u"Γ"_s});
    fixture.control().SetActivePageIndex(1);
    // Deleting Α moves Β from index 1 to 0. The active page is held as a page, so it must stay Β
    // and not become Γ, which now stands at 1.
    fixture.control().DeletePage(fixture.page(0));
    QCOMPARE(fixture.control().ActivePage()->Caption(), u"Β"_s);
}

void TestCustomNotebook::pageListOperations()
{
    TOxalCustomNotebook notebook;
    auto *first = new TOxalTabSheetPlus;
    first->setObjectName(u"SheetOne"_s);
    notebook.AddPage(first, true);
    // A sheet that joins without a caption takes its object name as one.
    QCOMPARE(first->Caption(), u"SheetOne"_s);
    QCOMPARE(first->parentWidget(), &notebook);
    QCOMPARE(first->PageControl(), &notebook);
    auto *second = new TOxalTabSheetPlus(&notebook);
    auto *third = new TOxalTabSheetPlus(&notebook);
    QCOMPARE(notebook.GetPageCount(), 3);
    QCOMPARE(notebook.GetPageIndex(third), 2);
    // An index outside the list gives null at both ends, so callers can probe without checking the
    // count first.
    QCOMPARE(notebook.GetPages(3), nullptr);
    QCOMPARE(notebook.GetPages(-1), nullptr);
    // Adding a page does not activate it, unlike InsertPage in insertPageActivatesIt.
    QCOMPARE(notebook.ActivePage(), nullptr);
    // The list goes from first, second, third to third, first, second. The next two moves make it
    // second, third, first and then second, first, third; each target index is the place the page
    // has afterwards.
    notebook.MovePage(2, 0);
    QCOMPARE(notebook.GetPages(0), third);
    second->SetPageIndex(0);
    QCOMPARE(notebook.GetPages(0), second);
    QCOMPARE(third->PageIndex(), 1);
    notebook.SetPageIndex(first, 1);
    QCOMPARE(notebook.GetPages(1), first);
    // RemovePage lets the sheet go without deleting it, so the test has to delete it itself, and
    // that deletion must not change the count again.
    notebook.RemovePage(third);
    QCOMPARE(notebook.GetPageCount(), 2);
    QCOMPARE(third->PageIndex(), -1);
    delete third;
    QCOMPARE(notebook.GetPageCount(), 2);
}

void TestCustomNotebook::insertPageActivatesIt()
{
    PageControlWindow fixture({u"Α"_s, u"Β"_s});
    auto *page = new TOxalTabSheetPlus;
    page->SetCaption(u"Νέα"_s);
    // The new page lands between Α and Β, becomes active at once and takes the control as its
    // parent, though it was made without one.
    fixture.control().InsertPage(1, page);
    QCOMPARE(fixture.page(1), page);
    QCOMPARE(fixture.control().ActivePage(), page);
    QCOMPARE(fixture.control().ActivePageIndex(), 1);
    QCOMPARE(page->parentWidget(), &fixture.control());
}

void TestCustomNotebook::selectNextAndPreviousSkipHiddenAndDontWrap()
{
    PageControlWindow fixture({u"Α"_s, u"Β"_s, u"Γ"_s, u"Δ"_s});
    // Either flag alone is enough to be skipped: page 1 has a hidden tab, page 2 is a hidden page,
    // so the next page after 0 is 3. At both ends a further step leaves the page where it is.
    fixture.page(1)->SetTabVisible(false);
    fixture.page(2)->SetPageVisible(false);
    fixture.control().SelectNextPage();
    QCOMPARE(fixture.control().ActivePageIndex(), 3);
    fixture.control().SelectNextPage();
    QCOMPARE(fixture.control().ActivePageIndex(), 3);
    fixture.control().SelectPrevPage();
    QCOMPARE(fixture.control().ActivePageIndex(), 0);
    fixture.control().SelectPrevPage();
    QCOMPARE(fixture.control().ActivePageIndex(), 0);
}

void TestCustomNotebook::insertingANonSheetRaises_data()
{
    QTest::addColumn<bool>("pageControl");
    QTest::addColumn<QString>("message");
    // The message names the class of the object that refused, so the derived page control must
    // report its own name and not its base's.
    QTest::newRow("notebook") << false << u"Cannot insert QLabel into TOxalCustomNotebook"_s;
    QTest::newRow("page control") << true << u"Cannot insert QLabel into TOxalPageControlPlus"_s;
}

void TestCustomNotebook::insertingANonSheetRaises()
{
    QFETCH(bool, pageControl);
    QFETCH(QString, message);
    std::unique_ptr<TOxalCustomNotebook> notebook(pageControl ? new TOxalPageControlPlus : new TOxalCustomNotebook);
    QLabel label;
    try {
        notebook->InsertControl(&label);
        QFAIL("no error");
    } catch (const EInvalidOperation &error) {
        QCOMPARE(QString::fromStdString(error.what()), message);
    }
    // The refusal must come before any change: the label is neither listed nor given a parent, and
    // the notebook still takes a proper sheet afterwards.
    QCOMPARE(notebook->GetPageCount(), 0);
    QCOMPARE(label.parentWidget(), nullptr);
    auto *sheet = new TOxalTabSheetPlus;
    notebook->InsertControl(sheet);
    QCOMPARE(notebook->GetPages(0), sheet);
}

void TestCustomNotebook::acceleratorActivatesItsPage()
{
    PageControlWindow fixture({u"&Αρχή"_s, u"&Beta"_s, u"Γ&amma"_s});
    fixture.window().activateWindow();
    // Qt delivers shortcuts to the active window, so the key presses below would be lost without
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window(), 60000));
    fixture.control().setFocus();
    // The first caption marks a Greek Alpha, which is not the Latin A of the key, so Alt+A finds
    // the marked a in the third caption.
    QTest::keyClick(&fixture.window(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(fixture.control().ActivePageIndex(), 2);
    QTest::keyClick(&fixture.window(), Qt::Key_B, Qt::AltModifier);
    QCOMPARE(fixture.control().ActivePageIndex(), 1);
    // Moves the accelerator from B to T. The old key must stop working, and so page 0 is made
    // active first: Alt+B has to leave it there.
    fixture.page(1)->SetCaption(u"Be&ta"_s);
    fixture.control().SetActivePageIndex(0);
    QTest::keyClick(&fixture.window(), Qt::Key_B, Qt::AltModifier);
    QCOMPARE(fixture.control().ActivePageIndex(), 0);
    QTest::keyClick(&fixture.window(), Qt::Key_T, Qt::AltModifier);
    QCOMPARE(fixture.control().ActivePageIndex(), 1);
}

void TestCustomNotebook::destroyingFreesPagesFromLastToFirst()
{
    // On the heap so that the test decides when the window, and with it the control and its pages,
    // is destroyed.
    auto *fixture = new PageControlWindow({u"Α"_s, u"Β"_s, u"Γ"_s});
    QStringList order;
    int changes = 0;
    fixture->control().OnChange = [&changes](QObject *) { ++changes; };
    for (int i = 0; i < 3; ++i) {
        const QString caption = fixture->page(i)->Caption();
        // The caption is copied beforehand because the sheet's own part is already gone when
        // destroyed is emitted.
        connect(fixture->page(i), &QObject::destroyed, this, [&order, caption] { order << caption; });
    }
    delete fixture;
    QCOMPARE(order, QStringList({u"Γ"_s, u"Β"_s, u"Α"_s}));
    // Freeing the pages must not pass through activations that would call OnChange on a control
    // being torn down.
    QCOMPARE(changes, 0);
}

void TestCustomNotebook::tabFontFollowsTheControlUntilSet()
{
    PageControlWindow fixture({u"Α"_s, u"Β"_s});
    QFont bigger = fixture.control().font();
    bigger.setPixelSize(20);
    fixture.control().setFont(bigger);
    QCOMPARE(fixture.page(0)->TabFont().pixelSize(), 20);
    QFont own = bigger;
    own.setPixelSize(9);
    // Setting a font ends the following for page 1: it keeps 9 when the control goes to 14, while
    // page 0 moves along. Following again takes the 14 straight away, without waiting for the next
    // font change.
    fixture.page(1)->SetTabFont(own);
    QVERIFY(!fixture.page(1)->ParentTabFont());
    bigger.setPixelSize(14);
    fixture.control().setFont(bigger);
    QCOMPARE(fixture.page(0)->TabFont().pixelSize(), 14);
    QCOMPARE(fixture.page(1)->TabFont().pixelSize(), 9);
    fixture.page(1)->SetParentTabFont(true);
    QCOMPARE(fixture.page(1)->TabFont().pixelSize(), 14);
}

void TestCustomNotebook::hiddenPageIsNotShownWhenActive()
{
    PageControlWindow fixture({u"Α"_s, u"Β"_s});
    fixture.page(1)->SetPageVisible(false);
    fixture.control().SetActivePageIndex(1);
    // A hidden page can be made active but is not displayed. Making it visible displays it at once
    // because it is active; doing the same to the inactive page 0 must not.
    QCOMPARE(fixture.control().ActivePage(), fixture.page(1));
    QVERIFY(!fixture.page(1)->isVisible());
    fixture.page(1)->SetPageVisible(true);
    QVERIFY(fixture.page(1)->isVisible());
    fixture.page(0)->SetPageVisible(true);
    QVERIFY(!fixture.page(0)->isVisible());
}

void TestCustomNotebook::pagesFillThePageArea()
{
    PageControlWindow fixture({u"Α"_s});
    TOxalPageControlPlus &control = fixture.control();
    // The row takes 21 pixels, top indent 3 plus height 17 plus 1, which leaves 179 of the 200.
    QCOMPARE(fixture.page(0)->geometry(), QRect(0, 21, 400, 179));
    control.SetMargin(2);
    control.SetOptions(control.Options() | pgPageBorder);
    // Left, right and below lose 3 pixels, the margin of 2 and the border of 1; above loses the
    // margin alone: 2 + 174 + 3 = 179. The split stays the same with the tabs at the bottom, where
    // the area starts at 0.
    QCOMPARE(fixture.page(0)->geometry(), QRect(3, 23, 394, 174));
    control.SetTabPosition(tpBottom);
    QCOMPARE(fixture.page(0)->geometry(), QRect(3, 2, 394, 174));
    control.SetShowTabs(false);
    // Without the tab row all four sides lose 3: 3 + 194 + 3 = 200.
    QCOMPARE(fixture.page(0)->geometry(), QRect(3, 3, 394, 194));
    fixture.page(0)->SetMargin(5);
    // The sheet's own margin shrinks its contents and not its geometry: 394 - 10 = 384 and 194 -
    // 10 = 184.
    QCOMPARE(fixture.page(0)->contentsRect(), QRect(5, 5, 384, 184));
    QCOMPARE(control.GetPageAreaHeight(), 200 - 17 - 3 - 1);
}

QTEST_MAIN(TestCustomNotebook)
#include "tst_CustomNotebook.moc"
