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
    QTRY_VERIFY_WITH_TIMEOUT(w.wholeInside(w.actions.last()), 60000);
    for (QAction *action : std::as_const(w.actions))
        QVERIFY2(w.wholeInside(action), qPrintable(action->text()));
    const int oneRow = w.bar->widgetForAction(w.actions.first())->sizeHint().height() * 3 / 2;
    QCOMPARE(w.bar->height() > oneRow, severalRows);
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
    QTRY_COMPARE_WITH_TIMEOUT(w.bar->widgetForAction(w.actions.at(2))->x(), secondLeft, 60000);
    second->setVisible(true);
    QTRY_VERIFY_WITH_TIMEOUT(w.wholeInside(second), 60000);
}

void TestWrappingToolBar::buttonRunsItsAction()
{
    TToolWindow w(300);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window, 60000));
    QAction *last = w.actions.last();
    QTRY_VERIFY_WITH_TIMEOUT(w.wholeInside(last), 60000);
    int runs = 0;
    connect(last, &QAction::triggered, &w.window, [&runs] { ++runs; });
    QTest::mouseClick(w.bar->widgetForAction(last), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 60000);
}

QTEST_MAIN(TestWrappingToolBar)
#include "tst_WrappingToolBar.moc"
