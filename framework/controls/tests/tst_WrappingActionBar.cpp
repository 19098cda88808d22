/*
 * Checks that an action bar breaks its buttons into rows instead of hiding some when the window is
 * narrow. Each test builds a TBarWindow of a chosen width, waits for it to be exposed so that the
 * layout has real sizes, and then compares button positions with the bar's own rectangle.
 */
#include "Oxal_WrappingActionBar.h"

#include <QAction>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QStringList wrappingCaptions{u"Εκκαθάριση"_s, u"Αποενεργοποίηση Όλων των Κριτηρίων"_s,
                                   u"Ανάκτηση Κριτηρίων Επιλογής"_s, u"Καταγραφή Κριτηρίων Επιλογής"_s,
                                   u"Εκτύπωση"_s, u"Αναζήτηση"_s, u"Έξοδος"_s};

// A window holding the bar above a filler, as a search window lays it out.
struct TBarWindow
{
    explicit TBarWindow(int width)
    {
        auto *layout = new QVBoxLayout(&window);
        bar = new TOxalWrappingActionBar(&window);
        for (const QString &caption : wrappingCaptions)
            actions.append(new QAction(caption, &window));
        bar->addActions(actions);
        layout->addWidget(bar);
        // The stretch of 1 gives spare height to the filler, so the bar's height can be compared
        // with what its width asks for.
        layout->addWidget(new QWidget(&window), 1);
        window.resize(width, 400);
        window.show();
    }

    // False also for an action without a button. The button's geometry is in its parent's
    // coordinates, which here are the bar's.
    bool wholeInside(const QAction *action) const
    {
        const QToolButton *button = bar->buttonFor(action);
        return button && button->isVisible() && bar->rect().contains(button->geometry());
    }

    QWidget window;
    TOxalWrappingActionBar *bar = nullptr;
    QList<QAction *> actions;
};

} // namespace

class TestWrappingActionBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyActionStaysInSight_data();
    void everyActionStaysInSight();
    void hiddenActionLeavesNoGap();
    void buttonRunsItsAction();
};

void TestWrappingActionBar::everyActionStaysInSight_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("severalRows");
    QTest::newRow("wide enough for one row") << 2400 << false;
    QTest::newRow("search window's width") << 650 << true;
    QTest::newRow("narrower than the widest caption") << 120 << true;
}

void TestWrappingActionBar::everyActionStaysInSight()
{
    QFETCH(int, width);
    QFETCH(bool, severalRows);
    TBarWindow w(width);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window, 60000));
    // Upper limit for a single row: a button 24 high gives 32, while two rows need at least 48.
    const int oneRow = w.bar->buttonFor(w.actions.first())->sizeHint().height() + 8;
    // Below the bar's own minimum width a button cannot be required to fit, so only there is a
    // miss let through.
    for (const QAction *action : w.actions)
        QVERIFY2(w.wholeInside(action) || width < w.bar->minimumSizeHint().width(), qPrintable(action->text()));
    QCOMPARE(w.bar->height() > oneRow, severalRows);
    QCOMPARE(w.bar->height(), w.bar->heightForWidth(w.bar->width()));
}

void TestWrappingActionBar::hiddenActionLeavesNoGap()
{
    TBarWindow w(2400);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window, 60000));
    QAction *second = w.actions.at(1);
    QAction *third = w.actions.at(2);
    const int secondLeft = w.bar->buttonFor(second)->x();
    second->setVisible(false);
    QVERIFY(!w.bar->buttonFor(second)->isVisible());
    // Read straight after setVisible() with no event loop between, so the bar has to lay out again
    // at once.
    QCOMPARE(w.bar->buttonFor(third)->x(), secondLeft);
    second->setVisible(true);
    QVERIFY(w.wholeInside(second));
    QVERIFY(w.bar->buttonFor(third)->x() > secondLeft);
}

void TestWrappingActionBar::buttonRunsItsAction()
{
    TBarWindow w(650);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window, 60000));
    int runs = 0;
    // Index 5 is the sixth entry of wrappingCaptions.
    QAction *search = w.actions.at(5);
    connect(search, &QAction::triggered, &w.window, [&runs] { ++runs; });
    QTest::mouseClick(w.bar->buttonFor(search), Qt::LeftButton);
    QCOMPARE(runs, 1);
}

QTEST_MAIN(TestWrappingActionBar)
#include "tst_WrappingActionBar.moc"
