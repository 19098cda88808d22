/*
 * Turns the settings of a calendar widget into layouts and its mouse input into signals. A setter
 * stores its value and calls geometryChanged, which marks the layout stale, refits the resource
 * bar and asks for a repaint; layout() then builds or finds the layout on first use, so several
 * setters in a row cost one layout. Painting, hit tests and queries go through layout(). A left
 * press fixes m_pressHit, later moves pick the gesture, and pendingMoves works out both the
 * outline painted during a drag and the moves finishGesture emits. Events are read from the
 * storage here and not written to it.
 */
#include "Oxal_SchedulerView.h"

#include "Oxal_SchedulerPainter.h"
#include "Oxal_SchedulerResources.h"
#include "Oxal_SchedulerStorage.h"
#include "Oxal_SchedulerTimeScale.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

namespace {

constexpr int viewResourceBarHeight = 16;
// Pixels at either end of an event that start a resize instead of a drag; see edgeGesture.
constexpr int viewEdgeGrip = 4;
// Counts the layout on show too, so a seventh distinct set of parameters drops the one unused for
// longest.
constexpr std::size_t viewKeptLayouts = 6;

// What a view without storage draws from.
const TOxalSchedulerStorage &viewNoEvents()
{
    // One shared object that lives as long as the program, since layouts and painters take the
    // storage by reference.
    static const TOxalSchedulerStorage none;
    return none;
}

// Qt numbers days from Monday 1 to Sunday 7, so Sunday 1 March 2026 moves by 1 - 7 = -6 days to 23
// February, and a Monday stays put.
QDate viewMondayOf(const QDate &day)
{
    return day.addDays(1 - day.dayOfWeek());
}

} // namespace

TOxalSchedulerView::TOxalSchedulerView(QWidget *parent) : QWidget(parent)
{
    // Both days must be valid from the start, because currentParams counts and shifts from them
    // without checking.
    m_firstDay = m_lastDay = QDate::currentDate();
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The bar is a child widget, so Qt deletes it with the view. It stays hidden until
    // updateResourceBar finds more resources than fit on a page.
    m_resourceBar = new QScrollBar(Qt::Horizontal, this);
    m_resourceBar->hide();
    connect(m_resourceBar, &QScrollBar::valueChanged, this, &TOxalSchedulerView::setFirstVisibleResource);
}

TOxalSchedulerView::~TOxalSchedulerView() = default;

void TOxalSchedulerView::setStorage(TOxalSchedulerStorage *storage)
{
    // Without this the former storage, if it lives on, would keep reporting its changes to a view
    // that no longer shows it.
    if (m_storage)
        disconnect(m_storage, nullptr, this, nullptr);
    m_storage = storage;
    if (storage)
        connect(storage, &TOxalSchedulerStorage::eventsChanged, this, &TOxalSchedulerView::eventsChanged);
    // Kept layouts are found by their parameters, which do not name the storage, so layouts of the
    // old storage would match again. The geometryChanged call has to follow: while m_layoutValid
    // is set, layout() takes the front of the list without looking whether there is one.
    m_layouts.clear();
    geometryChanged();
}

void TOxalSchedulerView::setResources(TOxalSchedulerResources *resources)
{
    if (m_resources)
        disconnect(m_resources, nullptr, this, nullptr);
    m_resources = resources;
    if (resources)
        connect(resources, &TOxalSchedulerResources::changed, this, &TOxalSchedulerView::resourcesChanged);
    // Kept layouts may stay here, unlike in setStorage: the resource ids and names are part of the
    // parameters, so other resources lead to another layout.
    resourcesChanged();
}

void TOxalSchedulerView::setImages(const QList<QPixmap> &images)
{
    m_images = images;
    refreshDrawing();
}

void TOxalSchedulerView::refreshDrawing()
{
    // The hooks and images are not part of the layout parameters, so a change in them can't be
    // noticed by comparison and the kept layouts have to go.
    m_layouts.clear();
    geometryChanged();
}

void TOxalSchedulerView::setViewKind(TOxalSchedulerViewKind kind)
{
    m_kind = kind;
    geometryChanged();
}

void TOxalSchedulerView::setGrouping(TOxalSchedulerGrouping grouping)
{
    m_grouping = grouping;
    geometryChanged();
}

// The grouping really used: None while there are no resources, whatever was asked for, and
// ByResource for Automatic as soon as there is one. The stored m_grouping is left alone, so the
// wish takes effect when resources arrive.
TOxalSchedulerGrouping TOxalSchedulerView::effectiveGrouping() const
{
    const bool haveResources = m_resources && m_resources->count() > 0;
    if (!haveResources)
        return TOxalSchedulerGrouping::None;
    return m_grouping == TOxalSchedulerGrouping::Automatic ? TOxalSchedulerGrouping::ByResource : m_grouping;
}

void TOxalSchedulerView::setTimeScale(int minutes)
{
    // A value that is not a known time scale is ignored and the former one stays in force.
    if (!Oxal_SchedulerIsTimeScale(minutes))
        return;
    m_timeScale = minutes;
    geometryChanged();
}

void TOxalSchedulerView::setTimeStep(int minutes)
{
    if (!Oxal_SchedulerIsTimeScale(minutes))
        return;
    m_timeStep = minutes;
    geometryChanged();
}

void TOxalSchedulerView::zoomFiner()
{
    if (m_kind == TOxalSchedulerViewKind::TimeLine)
        setTimeStep(Oxal_SchedulerFinerScale(m_timeStep));
    else
        setTimeScale(Oxal_SchedulerFinerScale(m_timeScale));
}

void TOxalSchedulerView::zoomCoarser()
{
    if (m_kind == TOxalSchedulerViewKind::TimeLine)
        setTimeStep(Oxal_SchedulerCoarserScale(m_timeStep));
    else
        setTimeScale(Oxal_SchedulerCoarserScale(m_timeScale));
}

// Seconds are dropped and an invalid time means midnight. The minute is kept as given and rounded
// down to a row in currentParams: 08:20 is 500, which at a scale of 30 gives row 16, or 08:00.
void TOxalSchedulerView::setFirstVisibleTime(const QTime &time)
{
    m_firstMinute = time.isValid() ? time.hour() * 60 + time.minute() : 0;
    geometryChanged();
}

void TOxalSchedulerView::setResourcesPerPage(int count)
{
    m_resourcesPerPage = qBound(1, count, MaxResourcesPerPage);
    // A larger page lowers the highest allowed first index, so the index is bounded again. That
    // call returns early when the index does not change, hence the geometryChanged after it for
    // the new page size.
    setFirstVisibleResource(m_firstResource);
    geometryChanged();
}

void TOxalSchedulerView::setFirstVisibleResource(int index)
{
    const int count = m_resources ? m_resources->count() : 0;
    // The last page is kept full where possible: with 5 resources and 2 per page the index stops
    // at 3, so a page forward from 2 shows resources 3 and 4 rather than 4 alone. With fewer
    // resources than a page holds it is 0.
    const int first = qBound(0, index, qMax(0, count - m_resourcesPerPage));
    if (first == m_firstResource)
        return;
    m_firstResource = first;
    geometryChanged();
}

void TOxalSchedulerView::nextResourcePage()
{
    setFirstVisibleResource(m_firstResource + m_resourcesPerPage);
}

void TOxalSchedulerView::priorResourcePage()
{
    setFirstVisibleResource(m_firstResource - m_resourcesPerPage);
}

// Ids of the current page in the order of the resources; empty when the view is not grouped, and
// shorter than a page when there are too few.
QList<qint64> TOxalSchedulerView::visibleResourceIds() const
{
    QList<qint64> ids;
    if (!m_resources || effectiveGrouping() == TOxalSchedulerGrouping::None)
        return ids;
    const auto &items = m_resources->items();
    for (int i = m_firstResource; i < items.size() && i < m_firstResource + m_resourcesPerPage; ++i)
        ids << items[i].id;
    return ids;
}

// An invalid first day leaves the selection as it was; a last day that is invalid or before the
// first gives a single day.
void TOxalSchedulerView::setSelectedDays(const QDate &first, const QDate &last)
{
    if (!first.isValid())
        return;
    m_firstDay = first;
    m_lastDay = last.isValid() && last >= first ? last : first;
    geometryChanged();
}

void TOxalSchedulerView::goToDate(const QDate &date)
{
    setSelectedDays(date, date);
}

QDateTime TOxalSchedulerView::periodStart() const
{
    return layout().periodStart();
}

QDateTime TOxalSchedulerView::periodEnd() const
{
    return layout().periodEnd();
}

// Gathers all that a layout depends on besides the events. The result is also the key by which
// layout() finds a kept one, so a setting that alters the layout has to be in here or must clear
// m_layouts.
TOxalSchedulerLayout::Params TOxalSchedulerView::currentParams() const
{
    TOxalSchedulerLayout::Params params;
    params.kind = m_kind;
    params.grouping = effectiveGrouping();
    params.firstDay = m_firstDay;
    params.dayCount = int(m_firstDay.daysTo(m_lastDay)) + 1;
    if (m_kind == TOxalSchedulerViewKind::Week) {
        params.firstDay = viewMondayOf(m_firstDay);
        params.dayCount = 7;
    } else if (m_kind == TOxalSchedulerViewKind::Month) {
        params.month = QDate(m_firstDay.year(), m_firstDay.month(), 1);
        params.firstDay = viewMondayOf(params.month);
        // Whole weeks that cover the month: for March 2026 the grid starts on 23 February, 37 days
        // before 1 April, and (37 + 6) / 7 = 6 weeks give 42 days.
        const qint64 days = params.firstDay.daysTo(params.month.addMonths(1));
        params.dayCount = int((days + 6) / 7) * 7;
    }
    params.resourceIds = visibleResourceIds();
    if (m_resources)
        for (qint64 id : params.resourceIds)
            params.resourceNames << m_resources->items()[m_resources->indexOf(id)].name;
    params.size = size();
    // The bar lies over the bottom of the widget, so the layout must end above it. This is why
    // geometryChanged settles the bar's visibility before a layout is made.
    if (m_resourceBar->isVisible())
        params.size.rheight() -= viewResourceBarHeight;
    params.timeScale = m_kind == TOxalSchedulerViewKind::TimeLine ? m_timeStep : m_timeScale;
    params.firstRow = m_firstMinute / params.timeScale;
    return params;
}

// The layout of the period shown: a kept one when the period was shown
// before (with the events changed since taken in), else a new one.
TOxalSchedulerLayout &TOxalSchedulerView::layout() const
{
    // While the flag is set, the front of the list is the layout for the current settings.
    if (m_layoutValid)
        return m_layouts.front().layout;
    const TOxalSchedulerStorage &storage = m_storage ? *m_storage : viewNoEvents();
    const TOxalSchedulerLayout::Params params = currentParams();
    auto kept = std::find_if(m_layouts.begin(), m_layouts.end(),
                             [&](const CachedLayout &c) { return c.layout.params() == params; });
    if (kept != m_layouts.end()) {
        // Moves the node to the front without copying the layout; the list thus stays ordered by
        // last use.
        m_layouts.splice(m_layouts.begin(), m_layouts, kept);
        CachedLayout &front = m_layouts.front();
        // Changes that came in while this layout was not on show were collected as ids and are
        // worked in now, against the storage as it is at present.
        if (!front.pending.isEmpty())
            front.layout.update(front.pending.values(), storage);
        front.pending.clear();
    } else {
        m_layouts.emplace_front();
        m_layouts.front().layout.build(params, storage);
        // The back of the list is the layout not shown for the longest time.
        if (m_layouts.size() > viewKeptLayouts)
            m_layouts.pop_back();
    }
    m_layoutValid = true;
    return m_layouts.front().layout;
}

// The common end of the setters. The flag is cleared first because noteVisibleResources emits a
// signal, and a slot that asks for the period or a hit must get a layout made from the new
// settings.
void TOxalSchedulerView::geometryChanged()
{
    m_layoutValid = false;
    updateResourceBar();
    noteVisibleResources();
    update();
}

// Brings just the layout on show up to date at once. The others note the ids for layout() to work
// in later, and so does the front one while the flag is clear, since it need not be the next one
// shown.
void TOxalSchedulerView::eventsChanged(const QList<qint64> &ids, bool batch)
{
    for (auto it = m_layouts.begin(); it != m_layouts.end(); ++it) {
        if (it != m_layouts.begin() || !m_layoutValid) {
            for (qint64 id : ids)
                it->pending.insert(id);
            continue;
        }
        const QRegion changed = it->layout.update(ids, *m_storage);
        // A batch repaints the whole widget; otherwise the region the layout returns is enough.
        if (batch)
            update();
        else
            update(changed);
    }
    // Events that are gone from the storage must not stay selected.
    for (qint64 id : ids)
        if (!m_storage->findEvent(id))
            m_selected.removeAll(id);
}

void TOxalSchedulerView::resourcesChanged()
{
    const int count = m_resources ? m_resources->count() : 0;
    // Bounded directly rather than through setFirstVisibleResource, which returns early for an
    // unchanged index: the names or order may have changed even so, and the layout must follow.
    m_firstResource = qBound(0, m_firstResource, qMax(0, count - m_resourcesPerPage));
    geometryChanged();
}

// The resource navigator: a scroll bar over the resources, shown when they
// do not fit on one page.
void TOxalSchedulerView::updateResourceBar()
{
    const int count = m_resources ? m_resources->count() : 0;
    const bool needed = effectiveGrouping() != TOxalSchedulerGrouping::None && count > m_resourcesPerPage;
    // Setting the range and value would otherwise emit valueChanged and lead back through
    // setFirstVisibleResource into geometryChanged in the middle of this update.
    const QSignalBlocker blocker(m_resourceBar);
    // The value is the index of the first resource shown, so 5 resources at 2 per page give a
    // range of 0 to 3.
    m_resourceBar->setRange(0, qMax(0, count - m_resourcesPerPage));
    m_resourceBar->setPageStep(m_resourcesPerPage);
    m_resourceBar->setValue(m_firstResource);
    m_resourceBar->setGeometry(0, height() - viewResourceBarHeight, width(), viewResourceBarHeight);
    m_resourceBar->setVisible(needed);
}

// Emits only when the ids or their order differ from the last time. The new list is stored before
// the signal, so a slot that changes the view again is not told twice of the same resources.
void TOxalSchedulerView::noteVisibleResources()
{
    const QList<qint64> visible = visibleResourceIds();
    if (visible == m_lastVisibleResources)
        return;
    m_lastVisibleResources = visible;
    emit visibleResourcesChanged();
}

TOxalSchedulerHit TOxalSchedulerView::hitTest(const QPoint &point) const
{
    return layout().hitTest(point);
}

QList<QRect> TOxalSchedulerView::eventRects(qint64 id) const
{
    return layout().eventRects(id);
}

int TOxalSchedulerView::hiddenEventCount(const QDate &day, bool hasResource, qint64 resourceId) const
{
    return layout().hiddenCount(day, hasResource, resourceId);
}

QList<qint64> TOxalSchedulerView::selectedEvents() const
{
    return m_selected;
}

// Events and a time span are not selected together, so the span is emptied here, as a press on a
// free slot empties the event selection. With add, an id already selected is not entered twice.
void TOxalSchedulerView::selectEvent(qint64 id, bool add)
{
    if (!add)
        m_selected.clear();
    if (!m_selected.contains(id))
        m_selected << id;
    setSpan({});
    update();
    emit selectionChanged();
}

QString TOxalSchedulerView::eventHint(qint64 id) const
{
    const TOxalSchedulerEvent *event = m_storage ? m_storage->findEvent(id) : nullptr;
    if (!event)
        return {};
    return m_hooks.hint ? m_hooks.hint(*event) : event->caption;
}

// Asks a painter set up like the one in paintEvent, so the text follows the same hooks. An unknown
// id gives an empty string, and finding the event also proves that m_storage is there.
QString TOxalSchedulerView::eventText(qint64 id) const
{
    const TOxalSchedulerEvent *event = m_storage ? m_storage->findEvent(id) : nullptr;
    if (!event)
        return {};
    bool oneLine = true;
    return TOxalSchedulerPainter(layout(), *m_storage, m_hooks, m_images).displayText(*event, oneLine);
}

// The view does not own the menu. It is held by a QPointer, so once deleted elsewhere it reads as
// null and contextMenuEvent pops up nothing.
void TOxalSchedulerView::setAreaMenu(TOxalSchedulerArea area, QMenu *menu)
{
    m_menus.insert(int(area), menu);
}

QMenu *TOxalSchedulerView::areaMenu(TOxalSchedulerArea area) const
{
    return m_menus.value(int(area));
}

// Tooltips are answered here because the hint depends on the event under the mouse; other events
// go on to QWidget.
bool TOxalSchedulerView::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const TOxalSchedulerHit hit = hitTest(help->pos());
    const QString hint = hit.area == TOxalSchedulerArea::Event ? eventHint(hit.eventId) : QString();
    if (hint.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // Hints break their lines with carriage returns, which a tooltip does not.
    QToolTip::showText(help->globalPos(), QString(hint).replace(QLatin1Char('\r'), QLatin1Char('\n')), this);
    return true;
}

void TOxalSchedulerView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    TOxalSchedulerPainter::State state;
    state.exposed = event->rect();
    state.selectedEvents = QSet<qint64>(m_selected.cbegin(), m_selected.cend());
    const TOxalSchedulerLayout &shown = layout();
    if (m_span.area == TOxalSchedulerArea::TimeSlot)
        state.selectedSpan = shown.spanRects(m_span.start, m_span.finish, m_span.hasResource, m_span.resourceId);
    // The outline is worked out anew at each paint from the last mouse point. It comes from the
    // function that finishGesture reports from, so what is outlined is what a release at that
    // point would send.
    if (m_gesture == Gesture::Dragging || m_gesture == Gesture::ResizingStart || m_gesture == Gesture::ResizingFinish)
        for (const TOxalSchedulerMove &move : pendingMoves(m_lastPoint))
            state.dragOutline << shown.spanRects(move.start, move.finish, shown.params().grouping != TOxalSchedulerGrouping::None,
                                                 move.resourceId);
    TOxalSchedulerPainter(shown, m_storage ? *m_storage : viewNoEvents(), m_hooks, m_images).paint(painter, state);
}

void TOxalSchedulerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    geometryChanged();
}

// Tells from the press point whether a drag or a resize is meant. Month cells have no time axis to
// pull an edge along, so there it is a drag.
TOxalSchedulerView::Gesture TOxalSchedulerView::edgeGesture(const TOxalSchedulerHit &hit, const QPoint &point) const
{
    const TOxalSchedulerLayout &shown = layout();
    if (shown.params().kind == TOxalSchedulerViewKind::Month)
        return Gesture::Pressed;
    for (const QRect &rect : shown.eventRects(hit.eventId)) {
        if (!rect.contains(point))
            continue;
        // Distance from the start and finish edge, along x in the time line and along y elsewhere.
        // Both count from 0, so 0 to 3 grip. The start is tested first and wins in a short event:
        // in one 6 pixels high, offset 3 is 3 from the top and 2 from the bottom and resizes the
        // start.
        const int near = shown.isTimeLine() ? point.x() - rect.left() : point.y() - rect.top();
        const int far = shown.isTimeLine() ? rect.right() - point.x() : rect.bottom() - point.y();
        if (near < viewEdgeGrip)
            return Gesture::ResizingStart;
        if (far < viewEdgeGrip)
            return Gesture::ResizingFinish;
    }
    return Gesture::Pressed;
}

void TOxalSchedulerView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    m_pressPoint = m_lastPoint = point;
    m_pressHit = hitTest(point);
    m_gesture = Gesture::None;
    if (m_pressHit.area == TOxalSchedulerArea::Event) {
        const bool add = event->modifiers() & Qt::ControlModifier;
        // Ctrl toggles an event in or out of the selection. A plain press on an event already
        // selected leaves the selection alone, so that a group can be dragged by one of its
        // members.
        if (add && m_selected.contains(m_pressHit.eventId)) {
            m_selected.removeAll(m_pressHit.eventId);
            update();
            emit selectionChanged();
        } else if (add || !m_selected.contains(m_pressHit.eventId)) {
            selectEvent(m_pressHit.eventId, add);
        }
        // Not yet a drag: mouseMoveEvent waits for the drag distance, so a click with a slight
        // tremble moves nothing.
        m_gesture = Gesture::Pressed;
    } else if (m_pressHit.area == TOxalSchedulerArea::TimeSlot) {
        m_selected.clear();
        setSpan(m_pressHit);
        m_gesture = Gesture::Selecting;
        emit selectionChanged();
    }
}

// A drag or resize starts once the mouse has moved far enough, and only when
// the veto hook lets the event under the mouse go.
void TOxalSchedulerView::startGesture(const QPoint &point)
{
    // The edge is judged where the button went down; by the time the drag distance is covered the
    // mouse has mostly left the 4 pixel grip.
    const Gesture wanted = edgeGesture(m_pressHit, m_pressPoint);
    const TOxalSchedulerEvent *event = m_storage ? m_storage->findEvent(m_pressHit.eventId) : nullptr;
    const auto operation = wanted == Gesture::Pressed ? TOxalSchedulerOperation::Drag : TOxalSchedulerOperation::Resize;
    const bool allowed = event && (!m_hooks.allowOperation || m_hooks.allowOperation(*event, operation));
    // Refused lasts until the button is released, so the hook is asked once per press and not
    // again at every move. An event that has vanished since the press is refused as well.
    m_gesture = !allowed ? Gesture::Refused : wanted == Gesture::Pressed ? Gesture::Dragging : wanted;
    if (m_gesture == Gesture::ResizingStart || m_gesture == Gesture::ResizingFinish) {
        // A resize concerns the pressed event alone, so the rest of a group is deselected.
        m_selected = {m_pressHit.eventId};
        emit selectionChanged();
    }
    m_lastPoint = point;
    update();
}

void TOxalSchedulerView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton))
        return;
    switch (m_gesture) {
    case Gesture::Selecting:
        extendSpan(point);
        break;
    case Gesture::Pressed:
        if ((point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance())
            startGesture(point);
        break;
    case Gesture::Dragging:
    case Gesture::ResizingStart:
    case Gesture::ResizingFinish:
        m_lastPoint = point;
        update();
        break;
    default:
        break;
    }
}

// Spans from the pressed slot to the one under the mouse, in either direction: pressed at 10:00 to
// 10:15 and moved to 09:00 to 09:15 gives 09:00 to 10:15. It starts from m_pressHit each time, so
// moving back shrinks the span. Points off the slots or at another resource leave it as it was.
void TOxalSchedulerView::extendSpan(const QPoint &point)
{
    const TOxalSchedulerHit hit = hitTest(point);
    if (!hit.start.isValid() || hit.hasResource != m_pressHit.hasResource || hit.resourceId != m_pressHit.resourceId)
        return;
    TOxalSchedulerHit span = m_pressHit;
    span.start = qMin(m_pressHit.start, hit.start);
    span.finish = qMax(m_pressHit.finish, hit.finish);
    setSpan(span);
}

// The one place that writes m_span. It turns a hit into a pure time span without an event id, and
// a hit without a valid start, such as {}, into no span.
void TOxalSchedulerView::setSpan(const TOxalSchedulerHit &span)
{
    m_span = span;
    m_span.area = span.start.isValid() ? TOxalSchedulerArea::TimeSlot : TOxalSchedulerArea::Nothing;
    m_span.eventId = 0;
    update();
}

// The events a drag or resize ending at `point` would report: each selected
// event shifted by the slots between the press and `point`, on its own
// resource; a resize moves one edge of the pressed event to the slot.
QList<TOxalSchedulerMove> TOxalSchedulerView::pendingMoves(const QPoint &point) const
{
    QList<TOxalSchedulerMove> moves;
    const TOxalSchedulerHit hit = hitTest(point);
    if (!hit.start.isValid() || !m_storage)
        return moves;
    if (m_gesture == Gesture::Dragging) {
        // Pressed in the 09:15 slot and now over 10:45, the shift is 90 minutes, so an event from
        // 09:00 to 09:30 goes to 10:30 to 11:00. Start and finish shift alike, so the length is
        // kept.
        const qint64 shift = m_pressHit.start.secsTo(hit.start);
        for (qint64 id : m_selected)
            if (const TOxalSchedulerEvent *event = m_storage->findEvent(id))
                moves.append({id, event->start.addSecs(shift), event->finish.addSecs(shift), event->resourceId});
        return moves;
    }
    const TOxalSchedulerEvent *event = m_storage->findEvent(m_pressHit.eventId);
    if (!event)
        return moves;
    TOxalSchedulerMove resize{event->id, event->start, event->finish, event->resourceId};
    // The moved edge stops one slot short of the fixed one, so an event can't be turned inside
    // out: at a scale of 15, pulling the start of 13:00 to 13:30 down to 14:00 gives 13:15.
    if (m_gesture == Gesture::ResizingStart)
        resize.start = qMin(hit.start, event->finish.addSecs(-60 * layout().params().timeScale));
    else
        resize.finish = qMax(hit.finish, event->start.addSecs(60 * layout().params().timeScale));
    moves.append(resize);
    return moves;
}

void TOxalSchedulerView::finishGesture(const QPoint &point)
{
    const Gesture gesture = m_gesture;
    // Worked out before m_gesture is reset, because pendingMoves reads it to tell a drag from a
    // resize.
    const QList<TOxalSchedulerMove> moves =
        gesture == Gesture::Dragging || gesture == Gesture::ResizingStart || gesture == Gesture::ResizingFinish
            ? pendingMoves(point)
            : QList<TOxalSchedulerMove>();
    // Reset before the signals, so a slot that opens a dialog or repaints finds no gesture under
    // way.
    m_gesture = Gesture::None;
    update();
    if (moves.isEmpty())
        return;
    const auto changes = [this](const TOxalSchedulerMove &move) {
        const TOxalSchedulerEvent *event = m_storage->findEvent(move.id);
        return event && (event->start != move.start || event->finish != move.finish);
    };
    // A gesture that ends on the times it began with reports nothing.
    if (!std::any_of(moves.begin(), moves.end(), changes))
        return;
    if (gesture == Gesture::Dragging)
        emit eventsMoved(moves);
    else
        emit eventResized(moves.front());
}

void TOxalSchedulerView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    finishGesture(event->position().toPoint());
}

void TOxalSchedulerView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The release that follows a double click then finds no gesture and reports no move.
    m_gesture = Gesture::None;
    const TOxalSchedulerHit hit = hitTest(event->position().toPoint());
    if (hit.area == TOxalSchedulerArea::Event) {
        emit eventDoubleClicked(hit.eventId);
        return;
    }
    if (hit.area != TOxalSchedulerArea::TimeSlot)
        return;
    // A double click inside the selected span takes the whole span.
    const bool inSpan = m_span.area == TOxalSchedulerArea::TimeSlot && m_span.hasResource == hit.hasResource
        && m_span.resourceId == hit.resourceId && m_span.start <= hit.start && hit.finish <= m_span.finish;
    if (!inSpan)
        setSpan(hit);
    emit emptySlotDoubleClicked(m_span);
}

void TOxalSchedulerView::contextMenuEvent(QContextMenuEvent *event)
{
    const TOxalSchedulerHit hit = hitTest(event->pos());
    // A menu asked for on an unselected event selects that event alone; on a selected one the
    // group stays, so the menu can act on all of it.
    if (hit.area == TOxalSchedulerArea::Event && !m_selected.contains(hit.eventId))
        selectEvent(hit.eventId);
    // Emitted before the menu is looked up, so a directly connected slot can still fill or replace
    // it.
    emit contextMenuRequested(hit, event->globalPos());
    if (QMenu *menu = areaMenu(hit.area))
        menu->popup(event->globalPos());
}

void TOxalSchedulerView::wheelEvent(QWheelEvent *event)
{
    const bool timed = m_kind == TOxalSchedulerViewKind::Day || m_kind == TOxalSchedulerViewKind::Week;
    const int scale = m_kind == TOxalSchedulerViewKind::TimeLine ? m_timeStep : m_timeScale;
    if (!timed && m_kind != TOxalSchedulerViewKind::TimeLine)
        return;
    const int steps = event->angleDelta().y() / 120;
    // The time line scrolls over all its selected days, the day and week views within one day.
    const int limit = m_kind == TOxalSchedulerViewKind::TimeLine ? int(m_firstDay.daysTo(m_lastDay) + 1) * 1440 : 1440;
    // A notch of 120 moves by one slot: at 08:00 and a scale of 30, a turn up gives 480 - 30 =
    // 450, or 07:30. The upper bound is the start of the last slot, 1410 or 23:30 in the day view.
    m_firstMinute = qBound(0, m_firstMinute - steps * scale, limit - scale);
    geometryChanged();
}
