/*
 * Tests the scheduler view from rows to pixels: a fixture joins data sets, storage, resources and
 * view, and most tests fill rows, show the view and then ask it where things are. eventRects gives
 * an event's place and hitTest turns a point back into area, event, resource and time, so the two
 * check each other without fixed coordinates. Changes go in through the data set and must come out
 * as new rectangles, while mouse gestures must come out as signals and leave the storage as it
 * was. Hooks set by a test stand for the owner's decisions on text, hints, images and allowed
 * operations.
 */
#include "SchedulerTestSupport.h"

#include "Oxal_SchedulerTimeScale.h"

#include <QImage>
#include <QPainter>
#include <QToolTip>

namespace {

// Counts the paint events a widget gets.
class SchedulerPaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // The event goes on to the widget; returning true would swallow it and the view would not
        // paint.
        return false;
    }
};

// Handling one round of events can queue further ones, such as a repaint after a layout, so a
// single round might leave paints pending.
void settleSchedulerPaints()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

class TestSchedulerView : public QObject
{
    Q_OBJECT

private slots:
    void eventsAppearInTheirResourceColumnsAndTimes();
    void editingOneRowMovesThatEventOnly();
    void deletingARowRemovesItsEvent();
    void aKeptPeriodTakesInChangesMadeWhileAway();
    void aBatchOfPostedRowsRepaintsOnce();
    void timeScaleSteps_data();
    void timeScaleSteps();
    void zoomStaysWithinTheScales();
    void resourcesPerPageStayBetweenOneAndSeven();
    void scrollingResourcesSignalsTheVisibleOnes();
    void refusedDragMovesNothing();
    void acceptedDragKeepsTheResource();
    void dragOfTwoSelectedEventsReportsBoth();
    void resizeReportsTheNewFinish();
    void doubleClicksReportSlotOrEvent();
    void contextMenuOfTheAreaPopsUp();
    void hintAndOneLineTextAreTheHooks();
    void captionAndMessageStandOnLinesOfTheirOwn();
    void imageIndexMinusOneDrawsNoImage();
    void monthCellSaysHowManyAreHidden();
    void timeLinePlacesEventsOnTheirResourceRows();
};

void TestSchedulerView::eventsAppearInTheirResourceColumnsAndTimes()
{
    SchedulerFixture f;
    f.addThreeEvents();
    QVERIFY(f.show());
    QCOMPARE(f.storage.eventCount(), 3);
    // Events 1 and 3 belong to resource 10 and event 2 to resource 20.
    for (int id : {1, 2, 3}) {
        const TOxalSchedulerHit hit = f.view.hitTest(f.centreOf(id));
        QCOMPARE(hit.area, TOxalSchedulerArea::Event);
        QCOMPARE(hit.eventId, qint64(id));
        QCOMPARE(hit.resourceId, qint64(id == 2 ? 20 : 10));
    }
    const QRect first = f.view.eventRects(1).front();
    // Two pixels inside the top left corner lies in the event's first slot, so the time found
    // there must be the event's start.
    QCOMPARE(f.view.hitTest(first.topLeft() + QPoint(2, 2)).start, f.at(9, 0));
    QCOMPARE(f.view.hitTest(f.view.eventRects(3).front().topLeft() + QPoint(2, 2)).start, f.at(13, 0));
    QCOMPARE(f.view.hitTest(f.view.eventRects(2).front().topLeft() + QPoint(2, 2)).start, f.at(10, 0));
    QVERIFY(f.centreOf(2).x() > first.right()); // the second handler's column
    // The same left edge as event 1: both stand in one column and do not overlap in time, so
    // neither is moved aside.
    QCOMPARE(f.view.eventRects(3).front().left(), first.left());
    QVERIFY(f.view.eventRects(2).front().height() > first.height()); // an hour against half an hour
}

void TestSchedulerView::editingOneRowMovesThatEventOnly()
{
    SchedulerFixture f;
    f.addThreeEvents();
    QVERIFY(f.show());
    // Taken before the edit, to prove that the other events keep their exact rectangles.
    const QList<QRect> before1 = f.view.eventRects(1);
    const QList<QRect> before3 = f.view.eventRects(3);
    int changes = 0;
    QObject::connect(&f.storage, &TOxalSchedulerStorage::eventsChanged, [&](const QList<qint64> &ids, bool batch) {
        // A single post outside disableControls names just the edited row and is not marked as a
        // batch.
        QCOMPARE(ids, QList<qint64>{2});
        QVERIFY(!batch);
        ++changes;
    });
    QVERIFY(f.events.locate(QStringLiteral("DI_ID"), 2));
    QVERIFY(f.events.edit());
    f.events.fieldByName(QStringLiteral("DI_START")).setDateTime(f.at(12, 0));
    f.events.fieldByName(QStringLiteral("DI_FINISH")).setDateTime(f.at(12, 45));
    QVERIFY(f.events.post());
    // Two fields were written but only the post counts, so there is one signal.
    QCOMPARE(changes, 1);
    QCOMPARE(f.view.eventRects(1), before1);
    QCOMPARE(f.view.eventRects(3), before3);
    const QRect moved = f.view.eventRects(2).front();
    QCOMPARE(f.view.hitTest(moved.topLeft() + QPoint(2, 2)).start, f.at(12, 0));
    QCOMPARE(f.view.hitTest(moved.center()).eventId, qint64(2));
}

void TestSchedulerView::deletingARowRemovesItsEvent()
{
    SchedulerFixture f;
    f.addThreeEvents();
    QVERIFY(f.show());
    // Must be read before the deletion, since afterwards the event has no rectangle to take a
    // centre from.
    const QPoint where = f.centreOf(3);
    QVERIFY(f.events.locate(QStringLiteral("DI_ID"), 3));
    QVERIFY(f.events.deleteRecord());
    QCOMPARE(f.storage.eventCount(), 2);
    QVERIFY(f.view.eventRects(3).isEmpty());
    // The spot where the event stood is an empty slot again.
    QCOMPARE(f.view.hitTest(where).area, TOxalSchedulerArea::TimeSlot);
    QCOMPARE(f.view.hitTest(f.centreOf(1)).eventId, qint64(1));
}

void TestSchedulerView::aKeptPeriodTakesInChangesMadeWhileAway()
{
    SchedulerFixture f;
    f.addThreeEvents();
    QVERIFY(f.show());
    const QList<QRect> before = f.view.eventRects(1);
    // Leaves the day, so that the changes below hit a period that is not on show. Coming back must
    // show them, even if the view kept its earlier layout of that day.
    f.view.goToDate(f.day().addDays(1));
    // An event outside the shown period has no rectangles.
    QVERIFY(f.view.eventRects(1).isEmpty());
    QVERIFY(f.events.locate(QStringLiteral("DI_ID"), 3));
    QVERIFY(f.events.deleteRecord());
    QVERIFY(f.events.locate(QStringLiteral("DI_ID"), 2));
    QVERIFY(f.events.edit());
    f.events.fieldByName(QStringLiteral("DI_START")).setDateTime(f.at(8, 30));
    QVERIFY(f.events.post());
    f.view.goToDate(f.day());
    QCOMPARE(f.view.eventRects(1), before);
    QVERIFY(f.view.eventRects(3).isEmpty());
    QCOMPARE(f.view.hitTest(f.view.eventRects(2).front().topLeft() + QPoint(2, 2)).start, f.at(8, 30));
}

void TestSchedulerView::aBatchOfPostedRowsRepaintsOnce()
{
    SchedulerFixture f;
    f.addThreeEvents();
    QVERIFY(f.show());
    // Paints still pending from showing the view would otherwise be counted below.
    settleSchedulerPaints();
    SchedulerPaintCounter counter;
    f.view.installEventFilter(&counter);
    int batches = 0;
    // A batch of exactly 100 IDs adds 1 and anything else adds 100, so no mix of wrong signals can
    // add up to the expected 1.
    QObject::connect(&f.storage, &TOxalSchedulerStorage::eventsChanged,
                     [&](const QList<qint64> &ids, bool batch) { batches += batch && ids.size() == 100 ? 1 : 100; });
    // Holds back the notifications of the posts until enableControls, which then releases them
    // together.
    f.events.disableControls();
    // IDs 100 to 199 alternate between the two resources and start on the hour from 8:00 to 17:00.
    // Event 150, checked at the end, has i = 50 and so falls at 8:00 for resource 20.
    for (int i = 0; i < 100; ++i)
        f.addEvent(100 + i, i % 2 ? 10 : 20, f.at(8 + i % 10, 0), f.at(8 + i % 10, 30));
    f.events.enableControls();
    settleSchedulerPaints();
    QCOMPARE(batches, 1);
    QCOMPARE(counter.paints, 1);
    QCOMPARE(f.storage.eventCount(), 103);
    QVERIFY(!f.view.eventRects(150).isEmpty());
}

// Each row gives a scale in minutes with its finer and coarser neighbour. The ends of the list
// stay where they are: 60 has nothing coarser and 5 nothing finer.
void TestSchedulerView::timeScaleSteps_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("finer");
    QTest::addColumn<int>("coarser");
    QTest::newRow("60") << 60 << 30 << 60;
    QTest::newRow("30") << 30 << 15 << 60;
    QTest::newRow("15") << 15 << 10 << 30;
    QTest::newRow("10") << 10 << 6 << 15;
    QTest::newRow("6") << 6 << 5 << 10;
    QTest::newRow("5") << 5 << 5 << 6;
    // A scale that is not in the list has no neighbours and comes back unchanged both ways.
    QTest::newRow("off the list") << 20 << 20 << 20;
}

void TestSchedulerView::timeScaleSteps()
{
    QFETCH(int, from);
    QFETCH(int, finer);
    QFETCH(int, coarser);
    QCOMPARE(Oxal_SchedulerFinerScale(from), finer);
    QCOMPARE(Oxal_SchedulerCoarserScale(from), coarser);
}

void TestSchedulerView::zoomStaysWithinTheScales()
{
    TOxalSchedulerView view;
    view.setTimeScale(60);
    QList<int> seen;
    // Five steps lead from 60 down to 5; the sixth shows that the end holds. The second loop does
    // the same on the way back.
    for (int i = 0; i < 6; ++i) {
        view.zoomFiner();
        seen << view.timeScale();
    }
    QCOMPARE(seen, (QList<int>{30, 15, 10, 6, 5, 5}));
    seen.clear();
    for (int i = 0; i < 6; ++i) {
        view.zoomCoarser();
        seen << view.timeScale();
    }
    QCOMPARE(seen, (QList<int>{6, 10, 15, 30, 60, 60}));
    // The time line has a step of its own: zooming there changes timeStep and leaves the day
    // view's scale at 60.
    view.setViewKind(TOxalSchedulerViewKind::TimeLine);
    view.zoomFiner();
    QCOMPARE(view.timeStep(), 30);
    QCOMPARE(view.timeScale(), 60);
}

void TestSchedulerView::resourcesPerPageStayBetweenOneAndSeven()
{
    TOxalSchedulerView view;
    // Values out of range are brought to the nearest limit, not refused: 0 becomes 1 and 8 becomes
    // 7.
    view.setResourcesPerPage(0);
    QCOMPARE(view.resourcesPerPage(), 1);
    view.setResourcesPerPage(8);
    QCOMPARE(view.resourcesPerPage(), 7);
    view.setResourcesPerPage(3);
    QCOMPARE(view.resourcesPerPage(), 3);
}

void TestSchedulerView::scrollingResourcesSignalsTheVisibleOnes()
{
    SchedulerFixture f;
    // A third resource, while the fixture's page holds two, so there is something to scroll to.
    f.addUser(30, QStringLiteral("Γεωργίου"));
    f.addThreeEvents();
    f.addEvent(4, 30, f.at(9, 0), f.at(10, 0));
    QVERIFY(f.show());
    QCOMPARE(f.view.visibleResourceIds(), (QList<qint64>{10, 20}));
    QVERIFY(f.view.eventRects(4).isEmpty()); // its handler is off the page
    // The trailing underscore is needed because Qt defines signals as a macro.
    int signals_ = 0;
    QObject::connect(&f.view, &TOxalSchedulerView::visibleResourcesChanged, [&] { ++signals_; });
    f.view.nextResourcePage();
    // Three resources at two to a page: a full step would leave 30 alone, so the page stops one
    // resource on and keeps 20.
    QCOMPARE(f.view.visibleResourceIds(), (QList<qint64>{20, 30})); // the last page stays full
    QCOMPARE(signals_, 1);
    QVERIFY(!f.view.eventRects(4).isEmpty());
    QVERIFY(f.view.eventRects(1).isEmpty());
    // Already at the end, so nothing moves and no signal is sent.
    f.view.nextResourcePage();
    QCOMPARE(signals_, 1);
    // Without grouping there are no resource columns. The visible list goes from two IDs to none,
    // which counts as a change and brings the second signal.
    f.view.setGrouping(TOxalSchedulerGrouping::None);
    QVERIFY(f.view.visibleResourceIds().isEmpty());
    QCOMPARE(signals_, 2);
}

void TestSchedulerView::refusedDragMovesNothing()
{
    SchedulerFixture f;
    f.addThreeEvents();
    QVERIFY(f.show());
    int asked = 0;
    f.view.hooks().allowOperation = [&](const TOxalSchedulerEvent &event, TOxalSchedulerOperation operation) {
        ++asked;
        // Refuses only the dragging of event 1; other operations and events would pass.
        return !(event.id == 1 && operation == TOxalSchedulerOperation::Drag);
    };
    int moves = 0;
    QObject::connect(&f.view, &TOxalSchedulerView::eventsMoved, [&] { ++moves; });
    const QPoint target = f.slotPoint(f.centreOf(2).x(), QTime(11, 15));
    // Grips the event just inside its top left corner, well away from the bottom edge that resizes
    // it.
    f.drag(f.view.eventRects(1).front().topLeft() + QPoint(5, 6), target);
    // The owner is asked once for the whole gesture, not for each mouse move.
    QCOMPARE(asked, 1);
    QCOMPARE(moves, 0);
    QCOMPARE(f.storage.findEvent(1)->start, f.at(9, 0));
}

void TestSchedulerView::acceptedDragKeepsTheResource()
{
    SchedulerFixture f;
    f.addThreeEvents();
    QVERIFY(f.show());
    f.view.hooks().allowOperation = [](const TOxalSchedulerEvent &, TOxalSchedulerOperation) { return true; };
    QList<TOxalSchedulerMove> reported;
    QObject::connect(&f.view, &TOxalSchedulerView::eventsMoved,
                     [&](const QList<TOxalSchedulerMove> &moves) { reported = moves; });
    // The target lies in the column of resource 20, so the drag crosses columns as well as time.
    const QPoint target = f.slotPoint(f.centreOf(2).x(), QTime(11, 15));
    QCOMPARE(f.view.hitTest(target).resourceId, qint64(20));
    f.drag(f.view.eventRects(1).front().topLeft() + QPoint(5, 6), target);
    QCOMPARE(reported.size(), 1);
    QCOMPARE(reported.front().id, qint64(1));
    QCOMPARE(reported.front().start, f.at(11, 15));
    // The half hour is kept: 9:00 to 9:30 becomes 11:15 to 11:45.
    QCOMPARE(reported.front().finish, f.at(11, 45));
    // Only the time follows the mouse; the event stays with resource 10 although it was dropped in
    // the column of 20.
    QCOMPARE(reported.front().resourceId, qint64(10));
    QCOMPARE(f.storage.findEvent(1)->start, f.at(9, 0)); // the owner writes the move, not the view
}

void TestSchedulerView::dragOfTwoSelectedEventsReportsBoth()
{
    SchedulerFixture f;
    f.addThreeEvents();
    QVERIFY(f.show());
    QList<TOxalSchedulerMove> reported;
    QObject::connect(&f.view, &TOxalSchedulerView::eventsMoved,
                     [&](const QList<TOxalSchedulerMove> &moves) { reported = moves; });
    QTest::mouseClick(&f.view, Qt::LeftButton, {}, f.centreOf(1));
    // Control adds event 3 to the selection instead of replacing event 1.
    QTest::mouseClick(&f.view, Qt::LeftButton, Qt::ControlModifier, f.centreOf(3));
    QCOMPARE(f.view.selectedEvents().size(), 2);
    const QPoint from = f.view.eventRects(1).front().topLeft() + QPoint(5, 6);
    // Pressing on an event that is already selected must keep the whole selection. Event 1 goes
    // from 9:00 to 10:00, and event 3 takes the same shift, from 13:00 to 14:00.
    f.drag(from, f.slotPoint(from.x(), QTime(10, 0)));
    QCOMPARE(reported.size(), 2);
    for (const TOxalSchedulerMove &move : reported) {
        // The storage still holds the old start, as nobody has written the move, so the shift can
        // be measured against it.
        const QDateTime was = f.storage.findEvent(move.id)->start;
        QCOMPARE(was.secsTo(move.start), 3600);
        QCOMPARE(move.resourceId, qint64(10));
    }
}

void TestSchedulerView::resizeReportsTheNewFinish()
{
    SchedulerFixture f;
    f.addThreeEvents();
    QVERIFY(f.show());
    QList<TOxalSchedulerOperation> asked;
    f.view.hooks().allowOperation = [&](const TOxalSchedulerEvent &, TOxalSchedulerOperation operation) {
        asked << operation;
        return true;
    };
    TOxalSchedulerMove reported;
    QObject::connect(&f.view, &TOxalSchedulerView::eventResized, [&](const TOxalSchedulerMove &m) { reported = m; });
    const QRect rect = f.view.eventRects(1).front();
    // One pixel above the bottom edge the press takes hold of the finish and not of the whole
    // event.
    const QPoint bottom(rect.center().x(), rect.bottom() - 1);
    f.drag(bottom, f.slotPoint(bottom.x(), QTime(10, 0)));
    // The hook hears Resize and nothing else: the press near the edge was not first taken for a
    // drag.
    QCOMPARE(asked, QList<TOxalSchedulerOperation>{TOxalSchedulerOperation::Resize});
    QCOMPARE(reported.id, qint64(1));
    QCOMPARE(reported.start, f.at(9, 0));
    // The finish is the end of the slot under the mouse: releasing in the slot that starts at
    // 10:00 gives 10:15 with slots of 15 minutes.
    QCOMPARE(reported.finish, f.at(10, 15));
}

void TestSchedulerView::doubleClicksReportSlotOrEvent()
{
    SchedulerFixture f;
    f.addThreeEvents();
    QVERIFY(f.show());
    TOxalSchedulerHit slot;
    qint64 opened = 0;
    QObject::connect(&f.view, &TOxalSchedulerView::emptySlotDoubleClicked, [&](const TOxalSchedulerHit &h) { slot = h; });
    QObject::connect(&f.view, &TOxalSchedulerView::eventDoubleClicked, [&](qint64 id) { opened = id; });
    // The column of event 2 at 12:00 is free, since that event starts at 10:00 and lasts an hour.
    QTest::mouseDClick(&f.view, Qt::LeftButton, {}, f.slotPoint(f.centreOf(2).x(), QTime(12, 0)));
    QVERIFY(slot.hasResource);
    QCOMPARE(slot.resourceId, qint64(20));
    QCOMPARE(slot.start, f.at(12, 0));
    QCOMPARE(slot.finish, f.at(12, 15));
    // Still the initial value: a double click on an empty slot does not also report an event.
    QCOMPARE(opened, qint64(0));
    QTest::mouseDClick(&f.view, Qt::LeftButton, {}, f.centreOf(3));
    QCOMPARE(opened, qint64(3));
}

void TestSchedulerView::contextMenuOfTheAreaPopsUp()
{
    SchedulerFixture f;
    f.addThreeEvents();
    QVERIFY(f.show());
    QMenu eventMenu;
    eventMenu.addAction(QStringLiteral("Μεταβολή Συμβάντος"));
    QMenu slotMenu;
    slotMenu.addAction(QStringLiteral("Δημιουργία Νέου Συμβάντος"));
    f.view.setAreaMenu(TOxalSchedulerArea::Event, &eventMenu);
    f.view.setAreaMenu(TOxalSchedulerArea::TimeSlot, &slotMenu);
    QContextMenuEvent onEvent(QContextMenuEvent::Mouse, f.centreOf(1), f.view.mapToGlobal(f.centreOf(1)));
    // The call has to return with the menu still open for the checks below; a menu that ran its
    // own event loop here would hold up the test.
    QApplication::sendEvent(&f.view, &onEvent);
    QVERIFY(eventMenu.isVisible());
    QVERIFY(!slotMenu.isVisible());
    // Asking for the menu also selects the event under the pointer, so the menu's actions have
    // something to work on.
    QCOMPARE(f.view.selectedEvents(), QList<qint64>{1});
    eventMenu.hide();
}

void TestSchedulerView::hintAndOneLineTextAreTheHooks()
{
    SchedulerFixture f;
    f.addThreeEvents();
    f.view.hooks().hint = [](const TOxalSchedulerEvent &e) { return e.caption + QStringLiteral("\rΠελ: ") + e.message; };
    // Gives a text for event 1 only; for the others it returns nothing, and the view falls back to
    // its own layout.
    f.view.hooks().oneLineText = [](const TOxalSchedulerEvent &e) {
        return e.id == 1 ? e.caption + QStringLiteral(" : ") + e.message : QString();
    };
    QVERIFY(f.show());
    // eventHint hands back the hook's text untouched, carriage return included; line breaks are
    // made only when the tooltip is shown.
    QCOMPARE(f.view.eventHint(1), QStringLiteral("Δικάσιμος 1\rΠελ: Σημείωμα 1"));
    QCOMPARE(f.view.eventText(1), QStringLiteral("Δικάσιμος 1 : Σημείωμα 1"));
    QCOMPARE(f.view.eventText(3), QStringLiteral("13:00-13:30 Δικάσιμος 3\nΣημείωμα 3")); // the view's own layout
    QCOMPARE(f.storage.findEvent(1)->customNames, QStringList{QStringLiteral("EN_CATEG")});
}

// The view's own layout puts the message under the caption, and the hint's
// carriage returns break the tooltip's lines: neither runs into the other.
void TestSchedulerView::captionAndMessageStandOnLinesOfTheirOwn()
{
    SchedulerFixture f;
    // Two hours make the event tall enough for a third line of text, which the last ink check
    // needs to find empty.
    f.addEvent(1, 10, f.at(9, 0), f.at(11, 0));
    f.view.hooks().hint = [](const TOxalSchedulerEvent &e) { return e.caption + QStringLiteral("\r") + e.message; };
    QVERIFY(f.show());
    QImage image(f.view.size(), QImage::Format_RGB32);
    f.view.render(&image);
    const QRect rect = f.view.eventRects(1).front();
    const int lineHeight = QFontMetrics(f.view.font()).height();
    const auto inkOnLine = [&](int line) {
        int count = 0;
        for (int y = rect.top() + 1 + line * lineHeight; y < rect.top() + 1 + (line + 1) * lineHeight; ++y)
            for (int x = rect.left() + 3; x < rect.right() - 2; ++x)
                count += qGray(image.pixel(x, y)) < 128;
        return count;
    };
    QVERIFY(inkOnLine(0) > 0);
    QVERIFY(inkOnLine(1) > 0);
    QCOMPARE(inkOnLine(2), 0);

    const QPoint point = f.centreOf(1);
    // Sent directly, so the test need not wait for the tooltip delay.
    QHelpEvent help(QEvent::ToolTip, point, f.view.mapToGlobal(point));
    QCoreApplication::sendEvent(&f.view, &help);
    QCOMPARE(QToolTip::text(), QStringLiteral("Δικάσιμος 1\nΣημείωμα 1"));
    QToolTip::hideText();
}

void TestSchedulerView::imageIndexMinusOneDrawsNoImage()
{
    SchedulerFixture f;
    f.addThreeEvents();
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // The list holds one image, so 0 is the only valid index.
    f.view.setImages({red});
    QVERIFY(f.show());
    const auto redPixels = [&](int index) {
        f.view.hooks().imageIndex = [index](const TOxalSchedulerEvent &) { return index; };
        // The hook is replaced through a reference, which the view cannot notice, so it is told to
        // draw afresh.
        f.view.refreshDrawing();
        QImage image(f.view.size(), QImage::Format_RGB32);
        f.view.render(&image);
        int count = 0;
        const QRect rect = f.view.eventRects(1).front();
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                count += image.pixel(x, y) == qRgb(255, 0, 0);
        return count;
    };
    QCOMPARE(redPixels(-1), 0);
    // The image has 256 red pixels; asking for more than 100 leaves room for scaling or clipping.
    QVERIFY(redPixels(0) > 100);
    QCOMPARE(redPixels(5), 0); // past the list: no image either
}

void TestSchedulerView::monthCellSaysHowManyAreHidden()
{
    SchedulerFixture f;
    // Thirty events of a minute each, from 8:00 to 8:30, are more than a month cell can show for
    // one resource.
    for (int i = 0; i < 30; ++i)
        f.addEvent(i + 1, 10, f.at(8, i), f.at(8, i + 1));
    f.addEvent(99, 20, f.at(9, 0), f.at(9, 30));
    f.view.setViewKind(TOxalSchedulerViewKind::Month);
    QVERIFY(f.show());
    // The month view starts with the whole week of the 1st: 1 March 2026 is a Sunday, so its
    // Monday is 23 February.
    QCOMPARE(f.view.periodStart(), QDateTime(QDate(2026, 2, 23), QTime(0, 0)));
    const int hidden = f.view.hiddenEventCount(f.day(), true, 10);
    QVERIFY(hidden > 0);
    int shown = 0;
    for (int i = 1; i <= 30; ++i)
        shown += f.view.eventRects(i).size();
    // Each event is either drawn or counted as hidden. Since shown adds up rectangles, this also
    // needs each drawn event to have exactly one.
    QCOMPARE(shown + hidden, 30);
    // Hidden events are counted by resource: the crowd of resource 10 neither hides the single
    // event of 20 nor appears in its count.
    QCOMPARE(f.view.hiddenEventCount(f.day(), true, 20), 0);
    QCOMPARE(f.view.eventRects(99).size(), 1);
}

void TestSchedulerView::timeLinePlacesEventsOnTheirResourceRows()
{
    SchedulerFixture f;
    f.addThreeEvents();
    f.view.setViewKind(TOxalSchedulerViewKind::TimeLine);
    f.view.setTimeStep(30);
    QVERIFY(f.show());
    const QRect first = f.view.eventRects(1).front();
    const QRect second = f.view.eventRects(2).front();
    // Here resources run downwards and time to the right: event 2 belongs to the second resource
    // and starts at 10:00, after event 1 has ended at 9:30.
    QVERIFY(second.top() > first.bottom());
    QVERIFY(second.left() > first.right());
    QCOMPARE(f.view.hitTest(first.topLeft() + QPoint(1, 1)).start, f.at(9, 0));
    QCOMPARE(f.view.hitTest(second.center()).resourceId, qint64(20));
}

QTEST_MAIN(TestSchedulerView)
#include "tst_SchedulerView.moc"
