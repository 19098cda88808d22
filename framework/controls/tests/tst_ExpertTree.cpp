/*
 * Tests a painted tree of wizard steps together with the notebook and the navigation buttons tied
 * to it. Most tests build an ExpertTreeWindow, show it, then click a step or a button and compare
 * the step index, the notebook page, the enabled buttons and the OnChange count. Order matters:
 * the tree fills its hit rectangles while painting, so step clicks need show() first, whereas
 * SetItemIndex() works without it. Changing the step also resets the buttons' enabled state, so a
 * test that disables a button does so after its last SetItemIndex().
 */
#include "ControlsTestSupport.h"
#include "Oxal_BitBtn.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_ExpertTree.h"

#include <QSignalSpy>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

class TestExpertTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultsAndPixels();
    void itemIndexThatChangesNothing_data();
    void itemIndexThatChangesNothing();
    void itemIndexBeforeTheFirstPaint();
    void clickMovesToAnyStep();
    void disabledPriorButtonRefusesTheStepBefore();
    void disabledFirstButtonAndThePriorButtonsTurn();
    void onChangingRedirectsClicksAndButtons();
    void notebookWithTooFewPagesKeepsItsPage();
    void buttonsMoveAndFollowTheStep();
    void buttonsOwnHandlersRunAfterTheMoveAndComeBack();
    void destroyedButtonDropsOut();
    void handCursorOverReachableSteps();
    void shorterItemsLeaveTheIndex();
};

namespace {

// Box centres with the default geometry: outer column at 8, inner at 28,
// step i from 12 + 33 i down.
QPoint expertTreeBoxCentre(int index, int count)
{
    // The first and last step sit in the outer column. Step 2 of 5 is an inner one, at x = 28 + 8
    // = 36 and y = 12 + 66 + 8 = 86.
    const bool outer = index == 0 || index == count - 1;
    return QPoint((outer ? 8 : 28) + 8, 12 + 33 * index + 8);
}

// The tree, the notebook and the buttons from addButton() are children of the window member and go
// with it. A test may delete one earlier, as a Qt child then leaves its parent's list.
struct ExpertTreeWindow {
    QWidget window;
    TOxalExpertTree *tree;
    QStackedWidget *notebook;

    // Five pages match the tree's five default items, so by default each step has its page.
    explicit ExpertTreeWindow(int pages = 5)
    {
        window.resize(500, 300);
        tree = new TOxalExpertTree(&window);
        tree->resize(160, 200);
        notebook = new QStackedWidget(&window);
        notebook->setGeometry(170, 0, 300, 200);
        for (int i = 0; i < pages; ++i)
            notebook->addWidget(new QWidget);
        tree->SetNotebook(notebook);
    }

    bool show()
    {
        if (!showAndActivate(window))
            return false;
        // repaint() paints at once instead of queueing, which fills the hit rectangles that clicks
        // are matched against. An empty list counts as failure, as every click would miss.
        tree->repaint();
        return !tree->HitRects().isEmpty();
    }

    void clickStep(int index)
    {
        // The item count is read afresh, because it decides which step is last and so which column
        // its box is in.
        QTest::mouseClick(tree, Qt::LeftButton, {}, expertTreeBoxCentre(index, int(tree->Items().size())));
    }

    TOxalBitBtn *addButton(int index)
    {
        auto *button = new TOxalBitBtn(&window);
        // The index also spaces the buttons: steps of 60 with a width of 50 leave a gap of 10, so
        // a click can't land on a neighbour.
        button->setGeometry(170 + 60 * index, 220, 50, 28);
        tree->SetButton(index, button);
        return button;
    }
};

} // namespace

void TestExpertTree::defaultsAndPixels()
{
    ExpertTreeWindow w;
    QCOMPARE(w.tree->Items(), (QStringList{u"Expert tree"_s, u"Step one"_s, u"Step two"_s, u"Step three"_s, u"Finish"_s}));
    QCOMPARE(w.tree->ItemIndex(), 0);
    // A second tree that the fixture hasn't resized, so its default size can be read.
    TOxalExpertTree fresh;
    QCOMPARE(fresh.size(), QSize(133, 140));
    QCOMPARE(fresh.HorizontalSpace(), 4);
    QCOMPARE(fresh.VerticalSpace(), 8);
    QCOMPARE(fresh.BoxHeight(), 17);
    QCOMPARE(fresh.BoxWidth(), 16);
    QCOMPARE(fresh.LeftMargin(), 4);
    QCOMPARE(fresh.TopMargin(), 4);
    QVERIFY(fresh.HitRects().isEmpty());

    QVERIFY(w.show());
    const QImage image = w.tree->grab().toImage();
    // The three points lie in the box of step 0 (current, lime), in the box of step 1 (gray) and
    // on the background.
    QCOMPARE(image.pixelColor(10, 14), Oxal_ToQColor(clLime));
    QCOMPARE(image.pixelColor(30, 47), Oxal_ToQColor(clGray));
    QCOMPARE(image.pixelColor(2, 2), Oxal_ToQColor(clBlack));
    // The first connector, across at y(0) + VS to the inner column's centre, ends short of it.
    QCOMPARE(image.pixelColor(30, 20), Oxal_ToQColor(clWhite));
    QCOMPARE(image.pixelColor(35, 20), Oxal_ToQColor(clWhite));
    // From there the line runs down x = 28 + 8 = 36 towards the box of step 1, whose top is at 12
    // + 33 = 45.
    QCOMPARE(image.pixelColor(36, 30), Oxal_ToQColor(clWhite));
    // The spine down the outer column.
    QCOMPARE(image.pixelColor(16, 35), Oxal_ToQColor(clWhite));

    // The rectangle covers box and caption, so its width depends on the font: step 0 is measured
    // in bold, step 2 in the normal face. Step 2 starts at y = 12 + 2 * 33 = 78.
    QFont bold = w.tree->font();
    bold.setBold(true);
    QCOMPARE(w.tree->HitRects().at(0), QRect(8, 12, 20 + QFontMetrics(bold).horizontalAdvance(u"Expert tree"_s), 17));
    QCOMPARE(w.tree->HitRects().at(2),
             QRect(28, 78, 20 + QFontMetrics(w.tree->font()).horizontalAdvance(u"Step two"_s), 17));
}

void TestExpertTree::itemIndexThatChangesNothing_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("itself") << 0;
    QTest::newRow("negative") << -1;
    // The five default items have indexes 0 to 4, so 5 is the first one out of range. Bad values
    // are ignored rather than clamped, and without an OnChange.
    QTest::newRow("past the end") << 5;
}

void TestExpertTree::itemIndexThatChangesNothing()
{
    QFETCH(int, value);
    ExpertTreeWindow w;
    QSignalSpy changes(w.tree, &TOxalExpertTree::OnChange);
    w.tree->SetItemIndex(value);
    QCOMPARE(w.tree->ItemIndex(), 0);
    QCOMPARE(changes.count(), 0);
}

void TestExpertTree::itemIndexBeforeTheFirstPaint()
{
    ExpertTreeWindow w;
    QSignalSpy changes(w.tree, &TOxalExpertTree::OnChange);
    w.tree->SetItemIndex(3);
    QCOMPARE(w.tree->ItemIndex(), 3);
    QCOMPARE(w.notebook->currentIndex(), 3);
    QCOMPARE(changes.count(), 1);
    // Nothing painted yet, so nothing to hit.
    QCOMPARE(w.tree->ItemAtPos(expertTreeBoxCentre(1, 5)), -1);

    QVERIFY(w.show());
    const QImage image = w.tree->grab().toImage();
    QCOMPARE(image.pixelColor(expertTreeBoxCentre(3, 5)), Oxal_ToQColor(clLime));
    QCOMPARE(image.pixelColor(expertTreeBoxCentre(0, 5)), Oxal_ToQColor(clGray));
}

void TestExpertTree::clickMovesToAnyStep()
{
    ExpertTreeWindow w;
    QVERIFY(w.show());
    QSignalSpy changes(w.tree, &TOxalExpertTree::OnChange);
    w.clickStep(3);
    QCOMPARE(w.tree->ItemIndex(), 3);
    QCOMPARE(w.notebook->currentIndex(), 3);
    // A click on the step that is already current is no change, so the count stays at 1.
    w.clickStep(3);
    QCOMPARE(changes.count(), 1);
    // The caption counts as part of the step.
    const QRect caption = w.tree->HitRects().at(1);
    // The right mouse button selects a step too. This point is just inside the rectangle's edge;
    // the next click, 3 pixels past it, must do nothing.
    QTest::mouseClick(w.tree, Qt::RightButton, {}, QPoint(caption.right() - 1, caption.center().y()));
    QCOMPARE(w.tree->ItemIndex(), 1);
    QTest::mouseClick(w.tree, Qt::LeftButton, {}, QPoint(caption.right() + 3, caption.center().y()));
    QCOMPARE(w.tree->ItemIndex(), 1);
    QCOMPARE(changes.count(), 2);
}

void TestExpertTree::disabledPriorButtonRefusesTheStepBefore()
{
    ExpertTreeWindow w;
    TOxalBitBtn *prior = w.addButton(TOxalExpertTree::PriorBtnIndex);
    QVERIFY(w.show());
    w.tree->SetItemIndex(2);
    QVERIFY(prior->isEnabled());
    // Only now, because the move to step 2 has just enabled the button again. A disabled prior
    // button blocks step 1, the one right before the current step, but not the jump to step 0.
    prior->setEnabled(false);
    w.clickStep(1);
    QCOMPARE(w.tree->ItemIndex(), 2);
    w.clickStep(0);
    QCOMPARE(w.tree->ItemIndex(), 0);
}

void TestExpertTree::disabledFirstButtonAndThePriorButtonsTurn()
{
    ExpertTreeWindow w;
    TOxalBitBtn *first = w.addButton(TOxalExpertTree::FirstBtnIndex);
    TOxalBitBtn *prior = w.addButton(TOxalExpertTree::PriorBtnIndex);
    QVERIFY(w.show());
    w.tree->SetItemIndex(2);
    first->setEnabled(false);
    w.clickStep(0);
    QCOMPARE(w.tree->ItemIndex(), 2);

    w.tree->SetItemIndex(1);
    // The move to step 1 enabled this button again, so it is disabled once more. Step 0 is now
    // also the step just before the current one, and there the prior button decides, so the click
    // goes through.
    first->setEnabled(false);
    QVERIFY(prior->isEnabled());
    w.clickStep(0);
    QCOMPARE(w.tree->ItemIndex(), 0);
}

void TestExpertTree::onChangingRedirectsClicksAndButtons()
{
    ExpertTreeWindow w;
    TOxalBitBtn *next = w.addButton(TOxalExpertTree::NextBtnIndex);
    QList<int> asked;
    // The handler may change the target through the reference and may refuse it by returning
    // false: here 1 becomes 3, and 2 is refused.
    w.tree->SetOnChanging([&asked](TOxalExpertTree *, int &nextPage) {
        asked << nextPage;
        if (nextPage == 1)
            nextPage = 3;
        return nextPage != 2;
    });
    QVERIFY(w.show());
    w.clickStep(1);
    QCOMPARE(w.tree->ItemIndex(), 3);
    // Tests for membership, not for an exact list, since hovering over a step asks the handler
    // too.
    QVERIFY(asked.contains(1));

    w.clickStep(2);
    QCOMPARE(w.tree->ItemIndex(), 3);
    w.tree->SetItemIndex(0);
    // From step 0 the button asks for step 1, which the handler turns into 3, so buttons take the
    // same path as clicks.
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(w.tree->ItemIndex(), 3);
}

void TestExpertTree::notebookWithTooFewPagesKeepsItsPage()
{
    // Three pages for five steps. Page 2 does exist, yet the notebook stays on page 1: what counts
    // is having a page for every step, not just for the chosen one.
    ExpertTreeWindow w(3);
    w.notebook->setCurrentIndex(1);
    QVERIFY(w.show());
    w.clickStep(2);
    QCOMPARE(w.tree->ItemIndex(), 2);
    QCOMPARE(w.notebook->currentIndex(), 1);
}

void TestExpertTree::buttonsMoveAndFollowTheStep()
{
    ExpertTreeWindow w;
    TOxalBitBtn *first = w.addButton(TOxalExpertTree::FirstBtnIndex);
    TOxalBitBtn *prior = w.addButton(TOxalExpertTree::PriorBtnIndex);
    TOxalBitBtn *next = w.addButton(TOxalExpertTree::NextBtnIndex);
    TOxalBitBtn *last = w.addButton(TOxalExpertTree::LastBtnIndex);
    QVERIFY(w.show());
    // The ends switch the buttons off: at step 0 first and prior, at step 4 (five items less one)
    // next and last.
    QVERIFY(!first->isEnabled());
    QVERIFY(!prior->isEnabled());
    QVERIFY(next->isEnabled());
    QVERIFY(last->isEnabled());

    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(w.tree->ItemIndex(), 1);
    QVERIFY(first->isEnabled());
    QTest::mouseClick(last, Qt::LeftButton);
    QCOMPARE(w.tree->ItemIndex(), 4);
    QVERIFY(!next->isEnabled());
    QVERIFY(!last->isEnabled());
    QTest::mouseClick(prior, Qt::LeftButton);
    QCOMPARE(w.tree->ItemIndex(), 3);
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(w.tree->ItemIndex(), 0);
    QCOMPARE(w.notebook->currentIndex(), 0);
}

void TestExpertTree::buttonsOwnHandlersRunAfterTheMoveAndComeBack()
{
    auto window = std::make_unique<ExpertTreeWindow>();
    // Created without a parent so that it outlives both tree and window; the test deletes it
    // itself.
    auto *next = new TOxalBitBtn;
    QList<int> seen;
    QObject *seenSender = nullptr;
    TOxalExpertTree *tree = window->tree;
    next->SetOnClick([&](QObject *sender) {
        seenSender = sender;
        // Captures the variable by reference, so after the tree is deleted and the pointer nulled
        // it records -1 instead of touching a dead object.
        seen << (tree ? tree->ItemIndex() : -1);
    });
    tree->SetButton(TOxalExpertTree::NextBtnIndex, next);
    QVERIFY(window->show());
    next->click();
    QCOMPARE(tree->ItemIndex(), 1);
    // The value 1 shows that the tree had already moved when the button's own handler ran.
    QCOMPARE(seen, QList<int>{1});
    QCOMPARE(seenSender, next);

    delete tree;
    tree = nullptr;
    // With the tree gone the button must still call its own handler, and nothing of the tree.
    next->click();
    QCOMPARE(seen, (QList<int>{1, -1}));
    delete next;
}

void TestExpertTree::destroyedButtonDropsOut()
{
    ExpertTreeWindow w;
    TOxalBitBtn *next = w.addButton(TOxalExpertTree::NextBtnIndex);
    delete next;
    // The tree must notice the deletion by itself; a stale pointer would be used by the next step
    // change.
    QVERIFY(!w.tree->NextBtn());
    QVERIFY(w.show());
    w.clickStep(1);
    QCOMPARE(w.tree->ItemIndex(), 1);
}

void TestExpertTree::handCursorOverReachableSteps()
{
    ExpertTreeWindow w;
    int asked = 0;
    w.tree->SetOnChanging([&asked](TOxalExpertTree *, int &) { ++asked; return true; });
    QVERIFY(w.show());
    QTest::mouseMove(w.tree, expertTreeBoxCentre(2, 5));
    // Retried, as the move may reach the tree only through the event loop. Asking the handler sets
    // the cursor but must not move the step; the current step shows the plain arrow.
    QTRY_COMPARE(w.tree->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(asked > 0);
    QTest::mouseMove(w.tree, expertTreeBoxCentre(0, 5));
    QTRY_COMPARE(w.tree->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(w.tree->ItemIndex(), 0);
}

void TestExpertTree::shorterItemsLeaveTheIndex()
{
    ExpertTreeWindow w;
    QVERIFY(w.show());
    w.tree->SetItemIndex(4);
    w.tree->SetItems({u"Αρχή"_s, u"Τέλος"_s});
    QCOMPARE(w.tree->ItemIndex(), 4);
    // Refills the hit rectangles for the two new items. Step 1 is now the last one, so its box
    // centre moves to the outer column, at x = 16, y = 12 + 33 + 8 = 53.
    w.tree->repaint();
    QCOMPARE(w.tree->HitRects().size(), 2);
    w.clickStep(1);
    QCOMPARE(w.tree->ItemIndex(), 1);
}

QTEST_MAIN(TestExpertTree)
#include "tst_ExpertTree.moc"
