/*
 * Drives the page control with simulated mouse, keyboard and timer input, then checks the pages,
 * scroll position and event handlers that result. Each test builds its own PageControlWindow with
 * the same four captions, so no state passes from one test to the next. Input is aimed either at a
 * button's centre, asked from the control itself, or at a point in the tab row given by the
 * fixture. Handlers are lambdas that write into locals of the test, which are compared once the
 * input has been delivered.
 */
#include "OxalPageControlPlus.h"
#include "OxalTabSheetPlus.h"
#include "Oxal_ImageList.h"

#include "PageControlFixture.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Four distinct captions at indices 0 to 3, so the captions left after a close tell which page
// went.
QStringList inputCaptions() { return {u"Α"_s, u"Β"_s, u"Γ"_s, u"Δ"_s}; }

QPoint inputButtonCentre(TOxalPageControlPlus &control, TPageButton button)
{
    return control.GetButtonRect(button).center();
}

void clickInputButton(TOxalPageControlPlus &control, TPageButton button)
{
    // Press and release land on the same point. Tests that need them apart send mousePress and
    // mouseRelease themselves.
    QTest::mouseClick(&control, Qt::LeftButton, {}, inputButtonCentre(control, button));
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot ending in _data first
// to supply rows for the test of the same name.
class TestPageControlInput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void closeButtonClosesTheActivePage_data();
    void closeButtonClosesTheActivePage();
    void refusedCloseKeepsThePage();
    void pressSlidingOntoTheCloseButtonClosesNothing();
    void closingWhileScrolledTakesTheTabOffTheScroll();
    void pressAndReleaseOnOneTabIsATabClick();
    void doubleClickDoesNotActivate();
    void tabsPopupListsTheShownTabsAndActivates();
    void customTabsPopupReplacesTheList();
    void arrowKeysSelectPages();
    void hoveredButtonFollowsTheMouse();
    void heldScrollButtonRepeats();
};

void TestPageControlInput::closeButtonClosesTheActivePage_data()
{
    QTest::addColumn<int>("active");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("nowActive");
    // Closing index 2 of four makes the first page active, not a neighbour of the closed one.
    // Closing the last, index 3, makes the page before it active.
    QTest::newRow("in the middle") << 2 << QStringList({u"Α"_s, u"Β"_s, u"Δ"_s}) << u"Α"_s;
    QTest::newRow("the last") << 3 << QStringList({u"Α"_s, u"Β"_s, u"Γ"_s}) << u"Γ"_s;
}

void TestPageControlInput::closeButtonClosesTheActivePage()
{
    QFETCH(int, active);
    QFETCH(QStringList, left);
    QFETCH(QString, nowActive);
    PageControlWindow fixture(inputCaptions());
    TOxalPageControlPlus &control = fixture.control();
    control.SetActivePageIndex(active);
    // The value -1 is no page index, so the comparison below also fails if the handler is not
    // called.
    int closing = -1;
    control.OnPageClose = [&closing](QObject *, int index, bool &accept) {
        closing = index;
        // The close is accepted unless the handler says otherwise. A failing QVERIFY here leaves
        // only the lambda, and the test function goes on.
        QVERIFY(accept);
    };
    clickInputButton(control, pbClose);
    QCOMPARE(closing, active);
    QStringList captions;
    for (int i = 0; i < control.GetPageCount(); ++i)
        captions << fixture.page(i)->Caption();
    QCOMPARE(captions, left);
    QCOMPARE(control.ActivePage()->Caption(), nowActive);
}

void TestPageControlInput::refusedCloseKeepsThePage()
{
    PageControlWindow fixture(inputCaptions());
    TOxalPageControlPlus &control = fixture.control();
    control.SetActivePageIndex(1);
    // Clearing accept is the handler's veto: the page stays in place and also stays active.
    control.OnPageClose = [](QObject *, int, bool &accept) { accept = false; };
    clickInputButton(control, pbClose);
    QCOMPARE(control.GetPageCount(), 4);
    QCOMPARE(control.ActivePageIndex(), 1);
}

void TestPageControlInput::pressSlidingOntoTheCloseButtonClosesNothing()
{
    PageControlWindow fixture(inputCaptions());
    TOxalPageControlPlus &control = fixture.control();
    // Press and release must both fall on the close button for a close. The first pair starts on
    // another button, the second on a tab.
    QTest::mousePress(&control, Qt::LeftButton, {}, inputButtonCentre(control, pbScrollLeft));
    QTest::mouseRelease(&control, Qt::LeftButton, {}, inputButtonCentre(control, pbClose));
    QCOMPARE(control.GetPageCount(), 4);
    QTest::mousePress(&control, Qt::LeftButton, {}, fixture.rowPoint(10));
    QTest::mouseRelease(&control, Qt::LeftButton, {}, inputButtonCentre(control, pbClose));
    QCOMPARE(control.GetPageCount(), 4);
    // The release has to clear both pressed states even though it ended somewhere else, or a later
    // release could be matched with an old press.
    QCOMPARE(control.DownButton(), pbNone);
    QCOMPARE(control.DownTab(), nullptr);
}

void TestPageControlInput::closingWhileScrolledTakesTheTabOffTheScroll()
{
    PageControlWindow fixture(inputCaptions());
    for (int i = 0; i < 4; ++i)
        fixture.page(i)->SetTabWidth(120);
    TOxalPageControlPlus &control = fixture.control();
    // The scroll of 90 is less than the 120 width of a tab. Taking the closed tab's width off
    // would give -30, so the expected position is 0.
    control.ScrollTabs(90);
    QCOMPARE(control.ScrollPos(), 90);
    clickInputButton(control, pbClose);
    QCOMPARE(control.ScrollPos(), 0);
}

// Activation and OnTabClick are separate: the press selects the page, while the click is reported
// only when the release falls on the same tab.
void TestPageControlInput::pressAndReleaseOnOneTabIsATabClick()
{
    PageControlWindow fixture(inputCaptions());
    TOxalPageControlPlus &control = fixture.control();
    for (int i = 0; i < 4; ++i)
        fixture.page(i)->SetTabWidth(60);
    QList<int> clicks;
    control.OnTabClick = [&clicks](QObject *, int index) { clicks << index; };
    // With tabs 60 wide, x = 130 falls on the third tab, so index 2 is both reported and
    // activated.
    QTest::mouseClick(&control, Qt::LeftButton, {}, fixture.rowPoint(130));
    QCOMPARE(clicks, QList<int>({2}));
    QCOMPARE(control.ActivePageIndex(), 2);
    QTest::mousePress(&control, Qt::LeftButton, {}, fixture.rowPoint(20));
    QCOMPARE(control.DownTab(), fixture.page(0));
    // The press at 20 was on tab 0 and the release at 80 is on tab 1. Page 0 is active from the
    // press, but the click list still holds only the earlier 2.
    QTest::mouseRelease(&control, Qt::LeftButton, {}, fixture.rowPoint(80));
    QCOMPARE(clicks, QList<int>({2}));
    QCOMPARE(control.ActivePageIndex(), 0);
    QCOMPARE(control.DownTab(), nullptr);
}

void TestPageControlInput::doubleClickDoesNotActivate()
{
    PageControlWindow fixture(inputCaptions());
    TOxalPageControlPlus &control = fixture.control();
    for (int i = 0; i < 4; ++i)
        fixture.page(i)->SetTabWidth(60);
    // The event is built by hand because QTest::mouseDClick also sends ordinary presses, and those
    // would activate the tab under the mouse.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(fixture.rowPoint(130)),
                            control.mapToGlobal(QPointF(fixture.rowPoint(130))), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    QCoreApplication::sendEvent(&control, &doubleClick);
    QCOMPARE(control.ActivePageIndex(), 0);
    QCOMPARE(control.DownTab(), nullptr);
}

void TestPageControlInput::tabsPopupListsTheShownTabsAndActivates()
{
    PageControlWindow fixture(inputCaptions());
    TOxalPageControlPlus &control = fixture.control();
    control.SetOptions(control.Options() | pgTabsPopup);
    TOxalImageList images(16, 16);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images.Add(red);
    control.SetImages(&images);
    fixture.page(1)->SetTabVisible(false);
    fixture.page(3)->SetDisplayMode(tdImageIndex);
    fixture.page(3)->SetImageIndex(0);
    QStringList listed;
    QList<bool> withIcon;
    QPoint shownAt;
    // Queued before the click because the click does not return until the popup is closed. The
    // timer fires while the menu is up, reads it, triggers an item and closes it.
    QTimer::singleShot(0, this, [&] {
        QMenu *menu = control.TabsPopup();
        QVERIFY(menu->isVisible());
        shownAt = menu->pos();
        for (QAction *item : menu->actions()) {
            listed << item->text();
            withIcon << !item->icon().isNull();
        }
        // Menu positions are not page indices. Page 1 is hidden and left out, so item 2 stands for
        // page 3, which is the page expected to be active afterwards.
        menu->actions().at(2)->trigger();
        menu->close();
    });
    clickInputButton(control, pbPopup);
    QCOMPARE(listed, QStringList({u"Α"_s, u"Γ"_s, u"Δ"_s}));
    // Only page 3 was given an image index and a display mode that shows it, so only its item has
    // an icon.
    QCOMPARE(withIcon, QList<bool>({false, false, true}));
    QCOMPARE(control.ActivePageIndex(), 3);
    const QRect button = control.GetButtonRect(pbPopup);
    // The menu opens just below the button, aligned with its left edge. QRect::bottom() would be
    // one pixel higher than top plus height.
    QCOMPARE(shownAt, control.mapToGlobal(QPoint(button.left(), button.top() + button.height())));
    QCOMPARE(control.HoverButton(), pbNone);
}

void TestPageControlInput::customTabsPopupReplacesTheList()
{
    PageControlWindow fixture(inputCaptions());
    TOxalPageControlPlus &control = fixture.control();
    control.SetOptions(control.Options() | pgTabsPopup | pgCustomTabsPopup);
    QPoint asked;
    control.OnCustomTabsPopup = [&asked](QObject *, int x, int y) { asked = QPoint(x, y); };
    clickInputButton(control, pbPopup);
    const QRect button = control.GetButtonRect(pbPopup);
    // The handler receives screen coordinates, at the same spot where the built-in menu would
    // open. The built-in menu is left without items.
    QCOMPARE(asked, control.mapToGlobal(QPoint(button.left(), button.top() + button.height())));
    QVERIFY(control.TabsPopup()->actions().isEmpty());
}

void TestPageControlInput::arrowKeysSelectPages()
{
    PageControlWindow fixture(inputCaptions());
    TOxalPageControlPlus &control = fixture.control();
    fixture.window().activateWindow();
    // A widget has keyboard focus only in the active window, so the focus check below depends on
    // this wait. The 60000 milliseconds are an upper limit, not a fixed delay.
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window(), 60000));
    QTest::mouseClick(&control, Qt::LeftButton, {}, fixture.rowPoint(10));
    QVERIFY(control.hasFocus());
    QTest::keyClick(&control, Qt::Key_Right);
    QCOMPARE(control.ActivePageIndex(), 1);
    QTest::keyClick(&control, Qt::Key_Right);
    QCOMPARE(control.ActivePageIndex(), 2);
    QTest::keyClick(&control, Qt::Key_Left);
    QCOMPARE(control.ActivePageIndex(), 1);
}

void TestPageControlInput::hoveredButtonFollowsTheMouse()
{
    PageControlWindow fixture(inputCaptions());
    TOxalPageControlPlus &control = fixture.control();
    QTest::mouseMove(&control, inputButtonCentre(control, pbClose));
    // QTRY_COMPARE keeps the event loop running until the value matches, since the move may be
    // handled only after mouseMove returns.
    QTRY_COMPARE(control.HoverButton(), pbClose);
    QTest::mouseMove(&control, inputButtonCentre(control, pbScrollLeft));
    QTRY_COMPARE(control.HoverButton(), pbScrollLeft);
    QTest::mouseMove(&control, QPoint(200, 1));
    QTRY_COMPARE(control.HoverButton(), pbNone);
    QTest::mouseMove(&control, inputButtonCentre(control, pbScrollRight));
    QTRY_COMPARE(control.HoverButton(), pbScrollRight);
    QEvent leave(QEvent::Leave);
    // Sent straight to the control and handled before sendEvent returns, so a plain QCOMPARE is
    // enough here.
    QCoreApplication::sendEvent(&control, &leave);
    QCOMPARE(control.HoverButton(), pbNone);
}

void TestPageControlInput::heldScrollButtonRepeats()
{
    PageControlWindow fixture(inputCaptions());
    for (int i = 0; i < 4; ++i)
        fixture.page(i)->SetTabWidth(150);
    TOxalPageControlPlus &control = fixture.control();
    control.SetOptions(control.Options() | pgConstantScroll);
    QTest::mousePress(&control, Qt::LeftButton, {}, inputButtonCentre(control, pbScrollRight));
    // The first step of 10 comes with the press itself. Reaching 40 takes further steps made while
    // the button is held.
    QCOMPARE(control.ScrollPos(), 10);
    QTRY_VERIFY_WITH_TIMEOUT(control.ScrollPos() >= 40, 60000);
    QTest::mouseRelease(&control, Qt::LeftButton, {}, inputButtonCentre(control, pbScrollRight));
    const int stopped = control.ScrollPos();
    // Long enough for a repeat to show itself if the release had not stopped the scrolling.
    QTest::qWait(250);
    QCOMPARE(control.ScrollPos(), stopped);
    control.SetOptions(control.Options() & ~TPageOptions(pgConstantScroll));
    QTest::mousePress(&control, Qt::LeftButton, {}, inputButtonCentre(control, pbScrollLeft));
    QTest::qWait(250);
    // Without pgConstantScroll a held button moves the tabs once: 10 back from where they stopped,
    // however long it is held.
    QCOMPARE(control.ScrollPos(), stopped - 10);
    QTest::mouseRelease(&control, Qt::LeftButton, {}, inputButtonCentre(control, pbScrollLeft));
}

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestPageControlInput)
#include "tst_PageControlInput.moc"
