/*
 * Checks that a tool bar wraps its buttons onto further rows, closes the gap of a hidden action,
 * and keeps the place of actions passed to SharePlace(). Each test builds a TToolWindow of a
 * chosen width and waits until it is exposed. Layout changes may arrive later through the event
 * loop, so the tests poll for one expected state, with a limit of 60000 ms, before they compare
 * the geometry that depends on it.
 */
#include "Oxal_WrappingToolBar.h"

#include <QAction>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QStringList toolCaptions{u"Δημιουργία Εγγράφου"_s, u"Εξαγωγή σε Word"_s, u"Επανυπολογισμός"_s,
                               u"Δικηγόρος"_s, u"Εμφάνιση Μεταβλητών"_s, u"Μεταβολή Προτύπου"_s, u"Έξοδος"_s};

// A window holding the tool bar above a filler, as a record window lays it out.
struct TToolWindow
{
    explicit TToolWindow(int width)
    {
        auto *layout = new QVBoxLayout(&window);
        bar = new TOxalWrappingToolBar(&window);
        for (const QString &caption : toolCaptions)
            actions.append(bar->addAction(caption));
        layout->addWidget(bar);
        layout->addWidget(new QWidget(&window), 1);
        window.resize(width, 400);
        window.show();
    }

    // False as well when the action has no widget. Both rectangles are in the bar's coordinates,
    // since the button is its child.
    bool wholeInside(QAction *action) const
    {
        const QWidget *button = bar->widgetForAction(action);
        return button && button->isVisible() && bar->rect().contains(button->geometry());
    }

    QWidget window;
    TOxalWrappingToolBar *bar = nullptr;
    QList<QAction *> actions;
};

} // namespace

// A tool bar narrower than its actions shows them all on further rows,
// never behind an overflow button.
class TestWrappingToolBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyActionStaysInSight_data();
    void everyActionStaysInSight();
    void hiddenActionLeavesNoGap();
    void keptPlaceShowsTheButtonDisabled_data();
    void keptPlaceShowsTheButtonDisabled();
    void sharedPlaceTakesTurns();
    void buttonRunsItsAction();
};

void TestWrappingToolBar::everyActionStaysInSight_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("severalRows");
    QTest::newRow("wide enough for one row") << 2400 << false;
    QTest::newRow("a record window's width") << 600 << true;
    QTest::newRow("as narrow as the widest caption") << 180 << true;
}

void TestWrappingToolBar::everyActionStaysInSight()
{
    QFETCH(int, width);
    QFETCH(bool, severalRows);
    TToolWindow w(width);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window, 60000));
    // The last action is the one furthest along the rows, so its arrival is taken as the sign that
    // the layout has settled; the loop below can then check without waiting.
    QTRY_VERIFY_WITH_TIMEOUT(w.wholeInside(w.actions.last()), 60000);
    for (QAction *action : std::as_const(w.actions))
        QVERIFY2(w.wholeInside(action), qPrintable(action->text()));
    // One and a half button heights separate one row from two: for a height of 24 the limit is 36,
    // and two rows take at least 48.
    const int oneRow = w.bar->widgetForAction(w.actions.first())->sizeHint().height() * 3 / 2;
    QCOMPARE(w.bar->height() > oneRow, severalRows);
    // A QToolBar's overflow button is a QToolButton too, but its default action is not among the
    // window's actions, so a visible one fails the check.
    const QList<QToolButton *> buttons = w.bar->findChildren<QToolButton *>();
    for (const QToolButton *button : buttons)
        QVERIFY2(!button->isVisible() || w.actions.contains(button->defaultAction()),
                 "the overflow button shows");
}

void TestWrappingToolBar::hiddenActionLeavesNoGap()
{
    TToolWindow w(2400);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window, 60000));
    QAction *second = w.actions.at(1);
    const int secondLeft = w.bar->widgetForAction(second)->x();
    second->setVisible(false);
    QTRY_VERIFY_WITH_TIMEOUT(!w.bar->widgetForAction(second)->isVisible(), 60000);
    // The third button must take over the exact left edge the second one had.
    QTRY_COMPARE_WITH_TIMEOUT(w.bar->widgetForAction(w.actions.at(2))->x(), secondLeft, 60000);
    second->setVisible(true);
    QTRY_VERIFY_WITH_TIMEOUT(w.wholeInside(second), 60000);
}

void TestWrappingToolBar::keptPlaceShowsTheButtonDisabled_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("enabledWhenShown");
    // The last row of data differs only in the command's own state: a disabled command must come
    // back disabled.
    QTest::newRow("one row, an enabled command") << 2400 << true;
    QTest::newRow("several rows, an enabled command") << 300 << true;
    QTest::newRow("one row, a disabled command") << 2400 << false;
}

// A command that keeps its place stays where it was, disabled, while hidden,
// and the buttons after it do not move; shown again it has its own state.
void TestWrappingToolBar::keptPlaceShowsTheButtonDisabled()
{
    QFETCH(int, width);
    QFETCH(bool, enabledWhenShown);
    TToolWindow w(width);
    QAction *second = w.actions.at(1);
    // A group of one has no partner to take turns with, so it only keeps the place.
    TOxalWrappingToolBar::SharePlace({second});
    second->setEnabled(enabledWhenShown);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window, 60000));
    QTRY_VERIFY_WITH_TIMEOUT(w.wholeInside(w.actions.last()), 60000);
    QWidget *button = w.bar->widgetForAction(second);
    // Taken after the layout has settled and before hiding, as the reference for the comparisons
    // below.
    const QRect place = button->geometry();
    const QRect lastPlace = w.bar->widgetForAction(w.actions.last())->geometry();
    second->setVisible(false);
    // Waits for the disabled state because visibility cannot signal the change: the button stays
    // visible although its action is hidden.
    QTRY_VERIFY_WITH_TIMEOUT(!button->isEnabled(), 60000);
    QVERIFY(button->isVisible());
    QCOMPARE(button->geometry(), place);
    QCOMPARE(w.bar->widgetForAction(w.actions.last())->geometry(), lastPlace);
    int runs = 0;
    connect(second, &QAction::triggered, &w.window, [&runs] { ++runs; });
    QTest::mouseClick(button, Qt::LeftButton);
    // Lets a queued run arrive before the count is read; without it a late trigger would go
    // unnoticed.
    QCoreApplication::processEvents();
    QCOMPARE(runs, 0);
    second->setVisible(true);
    // The state comes from the command itself, so disabling the button while hidden must not have
    // altered it.
    QTRY_COMPARE_WITH_TIMEOUT(button->isEnabled(), enabledWhenShown, 60000);
    QCOMPARE(button->geometry(), place);
}

// Two commands offered in turn stand in one place as wide as the wider: the
// buttons after it stay where they are whichever is shown, and with neither
// shown the first stands there disabled.
void TestWrappingToolBar::sharedPlaceTakesTurns()
{
    TToolWindow w(2400);
    QAction *first = w.actions.at(1);
    QAction *second = w.actions.at(2);
    TOxalWrappingToolBar::SharePlace({first, second});
    // Starts with just the first command shown, the normal state of a pair offered in turn.
    second->setVisible(false);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window, 60000));
    QWidget *firstButton = w.bar->widgetForAction(first);
    QWidget *secondButton = w.bar->widgetForAction(second);
    QTRY_VERIFY_WITH_TIMEOUT(firstButton->isVisible(), 60000);
    const QRect place = firstButton->geometry();
    // With hints of 90 and 120 the place is 120 wide, even while the narrower command stands in
    // it.
    QCOMPARE(place.width(), std::max(firstButton->sizeHint().width(), secondButton->sizeHint().width()));
    QWidget *after = w.bar->widgetForAction(w.actions.at(3));
    const QRect afterPlace = after->geometry();

    // Between these two calls neither command is shown, so the test waits for the final state
    // before measuring.
    first->setVisible(false);
    second->setVisible(true);
    QTRY_VERIFY_WITH_TIMEOUT(secondButton->isVisible() && !firstButton->isVisible(), 60000);
    QCOMPARE(secondButton->geometry(), place);
    QVERIFY(secondButton->isEnabled());
    QCOMPARE(after->geometry(), afterPlace);

    second->setVisible(false);
    QTRY_VERIFY_WITH_TIMEOUT(firstButton->isVisible() && !secondButton->isVisible(), 60000);
    QCOMPARE(firstButton->geometry(), place);
    QVERIFY(!firstButton->isEnabled());
    QCOMPARE(after->geometry(), afterPlace);
}

void TestWrappingToolBar::buttonRunsItsAction()
{
    // Narrower than the 600 that already needs several rows, so the clicked button lies below the
    // first row.
    TToolWindow w(300);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window, 60000));
    QAction *last = w.actions.last();
    // A click sent before the button has its final place could miss it.
    QTRY_VERIFY_WITH_TIMEOUT(w.wholeInside(last), 60000);
    int runs = 0;
    connect(last, &QAction::triggered, &w.window, [&runs] { ++runs; });
    QTest::mouseClick(w.bar->widgetForAction(last), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 60000);
}

QTEST_MAIN(TestWrappingToolBar)
#include "tst_WrappingToolBar.moc"
