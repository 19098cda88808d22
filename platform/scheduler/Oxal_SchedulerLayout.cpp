/*
 * Turns stored events into rectangles for the day, week, month and time line views, and answers
 * questions about them. build makes the cells and headers, files each event's id under the cells
 * it reaches, then lays the cells out into pieces; it must run before the other calls, which read
 * the stored parameters and cells. Two indexes tie this together: one finds the cell of a day and
 * resource, the other the cells of an event. update uses them to lay out only the cells that
 * changed events leave or enter, and returns the region to repaint. Hit tests and rectangle
 * queries read the finished cells.
 */
#include "Oxal_SchedulerLayout.h"

#include "Oxal_SchedulerStorage.h"

#include <QLocale>

#include <algorithm>

namespace {

QDateTime layoutDayStart(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

// The lane and line layouts rely on this order. Of events that start together the longer comes
// first, and the id settles what is left, so the same events get the same places at each layout.
bool layoutEventBefore(const TOxalSchedulerEvent *a, const TOxalSchedulerEvent *b)
{
    if (a->start != b->start)
        return a->start < b->start;
    if (a->finish != b->finish)
        return a->finish > b->finish;
    return a->id < b->id;
}

// The x of column `index` of `count` spread over `width` from `left`.
int layoutColumnX(int left, int width, int count, int index)
{
    // Edges are computed from the total rather than by adding up a rounded column width: 100
    // pixels in 3 columns give edges at 0, 33, 66 and 100, so neighbours meet without gaps and the
    // last column ends at the full width. The 64-bit product keeps large sizes from overflowing.
    return left + int(qint64(width) * index / qMax(1, count));
}

TOxalSchedulerLayout::Piece layoutPiece(qint64 id, const QRect &rect)
{
    TOxalSchedulerLayout::Piece piece;
    piece.id = id;
    piece.rect = rect;
    return piece;
}

} // namespace

bool TOxalSchedulerLayout::isTimed() const
{
    return m_params.kind == TOxalSchedulerViewKind::Day || m_params.kind == TOxalSchedulerViewKind::Week;
}

QDateTime TOxalSchedulerLayout::periodStart() const
{
    return layoutDayStart(m_params.firstDay);
}

// Exclusive: the midnight after the last day.
QDateTime TOxalSchedulerLayout::periodEnd() const
{
    return layoutDayStart(m_params.firstDay.addDays(m_params.dayCount));
}

// Gives -1 for a resource the view does not show.
int TOxalSchedulerLayout::resourceIndexOf(qint64 id) const
{
    return int(m_params.resourceIds.indexOf(id));
}

// The cells must stand before events are filed, because cellsFor looks them up, and all events
// must be filed before a cell is laid out, because lanes and hidden counts depend on every member.
void TOxalSchedulerLayout::build(const Params &params, const TOxalSchedulerStorage &storage)
{
    m_params = params;
    m_cells.clear();
    m_headers.clear();
    m_ruler = {};
    m_cellsOfEvent.clear();
    if (isTimeLine())
        buildTimeLine();
    else
        buildColumns();
    const QDateTime start = periodStart();
    const QDateTime end = periodEnd();
    for (const TOxalSchedulerEvent &event : storage.events()) {
        // An event that finishes exactly at the period's start passes this test, so that one
        // without duration at the first midnight is kept; for longer ones cellsFor finds no day in
        // the column views.
        if (event.finish < start || event.start >= end)
            continue;
        const QList<int> cells = cellsFor(event);
        for (int cell : cells)
            m_cells[std::size_t(cell)].members.push_back(event.id);
        if (!cells.isEmpty())
            m_cellsOfEvent.insert(event.id, cells);
    }
    for (Cell &cell : m_cells)
        layCell(cell, storage);
}

// Day, week and month views: columns of days, each day split by the
// resources when grouped; the month view repeats its seven columns per week.
void TOxalSchedulerLayout::buildColumns()
{
    const bool month = m_params.kind == TOxalSchedulerViewKind::Month;
    const int days = month ? 7 : m_params.dayCount;
    const int resources = int(m_params.resourceIds.size());
    const bool grouped = m_params.grouping != TOxalSchedulerGrouping::None && resources > 0;
    // The order of this list is the order on screen. With 2 resources and 3 days, grouping by
    // resource puts a resource's three days side by side, the other grouping a day's two
    // resources.
    QList<QPair<int, int>> columns; // day, resource index (-1 when not grouped)
    if (!grouped) {
        for (int d = 0; d < days; ++d)
            columns.append({d, -1});
    } else if (m_params.grouping == TOxalSchedulerGrouping::ByResource) {
        for (int r = 0; r < resources; ++r)
            for (int d = 0; d < days; ++d)
                columns.append({d, r});
    } else {
        for (int d = 0; d < days; ++d)
            for (int r = 0; r < resources; ++r)
                columns.append({d, r});
    }
    const int left = isTimed() ? RulerWidth : 0;
    const int width = m_params.size.width() - left;
    addColumnHeaders(left, width, int(columns.size()), columns);
    const int top = (grouped ? 2 : 1) * HeaderHeight;
    const int height = m_params.size.height() - top;
    // Rows come from whole weeks, so the month view needs a day count that is a multiple of 7, and
    // at least 7, for every day to have its cell.
    const int weeks = month ? qMax(1, m_params.dayCount / 7) : 1;
    if (isTimed())
        m_ruler = QRect(0, top, RulerWidth, height);
    // Each day owns one slot for the ungrouped cell and one per resource; -1 marks a slot without
    // a cell. With 2 resources, day 3 and resource 1 use slot 3 * 3 + 1 + 1 = 11, and day 3
    // without grouping slot 9. cellsFor repeats this formula, so the two must change together.
    m_cellOfDayResource.assign(std::size_t(m_params.dayCount * (resources + 1)), -1);
    for (int week = 0; week < weeks; ++week) {
        const int y = top + int(qint64(height) * week / weeks);
        const int bottom = top + int(qint64(height) * (week + 1) / weeks);
        for (int c = 0; c < columns.size(); ++c) {
            Cell cell;
            const int x = layoutColumnX(left, width, int(columns.size()), c);
            cell.rect = QRect(x, y, layoutColumnX(left, width, int(columns.size()), c + 1) - x, bottom - y);
            cell.dayIndex = week * 7 + columns[c].first;
            cell.start = layoutDayStart(m_params.firstDay.addDays(cell.dayIndex));
            cell.end = cell.start.addDays(1);
            cell.hasResource = columns[c].second >= 0;
            cell.resourceId = cell.hasResource ? m_params.resourceIds[columns[c].second] : 0;
            // The size before the push is the index the new cell will get.
            m_cellOfDayResource[std::size_t(cell.dayIndex * (resources + 1) + columns[c].second + 1)] =
                int(m_cells.size());
            m_cells.push_back(std::move(cell));
        }
    }
}

void TOxalSchedulerLayout::addColumnHeaders(int left, int width, int count, const QList<QPair<int, int>> &columns)
{
    const QLocale greek(QLocale::Greek, QLocale::Greece);
    const bool month = m_params.kind == TOxalSchedulerViewKind::Month;
    const auto dayText = [&](int d) {
        const QDate day = m_params.firstDay.addDays(d);
        // In the month view a column stands for the same weekday in several weeks, so its header
        // names the weekday without a date.
        return month ? greek.dayName(day.dayOfWeek(), QLocale::ShortFormat) : greek.toString(day, QStringLiteral("ddd d/M"));
    };
    const auto header = [&](int first, int last, int row, bool resource, int c) {
        Header h;
        const int x = layoutColumnX(left, width, count, first);
        h.rect = QRect(x, row * HeaderHeight, layoutColumnX(left, width, count, last + 1) - x, HeaderHeight);
        h.area = resource ? TOxalSchedulerArea::ResourceHeader : TOxalSchedulerArea::DayHeader;
        h.day = m_params.firstDay.addDays(columns[c].first);
        h.hasResource = columns[c].second >= 0;
        h.resourceId = h.hasResource ? m_params.resourceIds[columns[c].second] : 0;
        // A resource without a name at its index gets an empty text.
        h.text = resource ? m_params.resourceNames.value(columns[c].second) : dayText(columns[c].first);
        m_headers.push_back(h);
    };
    // Runs of columns that share the outer key get one header above the inner ones.
    const bool grouped = !columns.isEmpty() && columns.front().second >= 0;
    const bool resourceOuter = m_params.grouping == TOxalSchedulerGrouping::ByResource;
    int runStart = 0;
    for (int c = 0; c < columns.size(); ++c) {
        if (grouped) {
            const auto outer = [&](int i) { return resourceOuter ? columns[i].second : columns[i].first; };
            // A run closes at the last column or where the outer key changes. Two resources of
            // three days each give outer headers over columns 0 to 2 and 3 to 5, with the six days
            // in the row below.
            if (c + 1 == columns.size() || outer(c + 1) != outer(c)) {
                header(runStart, c, 0, resourceOuter, c);
                runStart = c + 1;
            }
        }
        // The inner key is the resource only when the days are outside; ungrouped columns have
        // just this one row of headers.
        header(c, c, grouped ? 1 : 0, grouped && !resourceOuter, c);
    }
}

// The time line: one row per resource (one row in all when not grouped),
// time running across in steps of the time scale.
void TOxalSchedulerLayout::buildTimeLine()
{
    const int resources = int(m_params.resourceIds.size());
    const bool grouped = m_params.grouping != TOxalSchedulerGrouping::None && resources > 0;
    const int rows = grouped ? resources : 1;
    const int left = grouped ? ResourceColumnWidth : 0;
    const int top = HeaderHeight;
    const int height = m_params.size.height() - top;
    const QLocale greek(QLocale::Greek, QLocale::Greece);
    // The time scale is in minutes and must not be zero: 7 days at 60 minutes make 168 steps.
    // firstRow counts steps scrolled past on the left, so headers begin there and stop at the
    // right edge.
    const int steps = m_params.dayCount * 1440 / m_params.timeScale;
    for (int step = m_params.firstRow; step < steps; ++step) {
        const int x = left + (step - m_params.firstRow) * StepWidth;
        if (x >= m_params.size.width())
            break;
        const QDateTime when = periodStart().addSecs(qint64(step) * m_params.timeScale * 60);
        Header h;
        h.rect = QRect(x, 0, StepWidth, HeaderHeight);
        h.day = when.date();
        // The step at midnight shows the date in place of the hour, which marks where a new day
        // begins.
        h.text = when.time() == QTime(0, 0) ? greek.toString(when.date(), QStringLiteral("d/M"))
                                            : when.time().toString(QStringLiteral("HH:mm"));
        m_headers.push_back(h);
    }
    // A row covers the whole period, so the lookup needs no day here: slot 0 is the ungrouped row,
    // slot r + 1 that of resource r.
    m_cellOfDayResource.assign(std::size_t(resources + 1), -1);
    for (int r = 0; r < rows; ++r) {
        Cell cell;
        const int y = top + int(qint64(height) * r / rows);
        cell.rect = QRect(left, y, m_params.size.width() - left, top + int(qint64(height) * (r + 1) / rows) - y);
        cell.start = periodStart();
        cell.end = periodEnd();
        cell.hasResource = grouped;
        cell.resourceId = grouped ? m_params.resourceIds[r] : 0;
        m_cellOfDayResource[std::size_t((grouped ? r : -1) + 1)] = int(m_cells.size());
        m_cells.push_back(std::move(cell));
        if (grouped) {
            Header h;
            h.rect = QRect(0, y, left, m_cells.back().rect.height());
            h.area = TOxalSchedulerArea::ResourceHeader;
            h.hasResource = true;
            h.resourceId = m_params.resourceIds[r];
            h.text = m_params.resourceNames.value(r);
            m_headers.push_back(h);
        }
    }
}

// Finds the indexes of the cells an event belongs to from the lookup table alone, so it serves
// build and update alike. In a grouped view an event whose resource is not shown gets no cell;
// without grouping the resource is ignored.
QList<int> TOxalSchedulerLayout::cellsFor(const TOxalSchedulerEvent &event) const
{
    QList<int> found;
    const bool grouped = !m_cells.empty() && m_cells.front().hasResource;
    const int resource = grouped ? resourceIndexOf(event.resourceId) : -1;
    if (grouped && resource < 0)
        return found;
    const int resources = int(m_params.resourceIds.size());
    if (isTimeLine()) {
        const int cell = m_cellOfDayResource[std::size_t(resource + 1)];
        if (cell >= 0)
            found << cell;
        return found;
    }
    const qint64 firstDay = m_params.firstDay.toJulianDay();
    // An event that ends at midnight does not reach into the next day.
    const QDateTime last = event.finish > event.start ? event.finish.addMSecs(-1) : event.start;
    // Both ends are clamped to the period, so an event that began earlier starts in the first
    // column. If nothing is left, from exceeds to and the loop does not run.
    const int from = int(qMax<qint64>(0, event.start.date().toJulianDay() - firstDay));
    const int to = int(qMin<qint64>(m_params.dayCount - 1, last.date().toJulianDay() - firstDay));
    for (int day = from; day <= to; ++day) {
        const int cell = m_cellOfDayResource[std::size_t(day * (resources + 1) + resource + 1)];
        if (cell >= 0)
            found << cell;
    }
    return found;
}

// Lays the cell out afresh from its member ids; ids the storage no longer knows are passed over.
// Pieces and the hidden count are reset first because the layouts only add to them.
void TOxalSchedulerLayout::layCell(Cell &cell, const TOxalSchedulerStorage &storage)
{
    std::vector<const TOxalSchedulerEvent *> events;
    events.reserve(cell.members.size());
    for (qint64 id : cell.members)
        if (const TOxalSchedulerEvent *event = storage.findEvent(id))
            events.push_back(event);
    std::sort(events.begin(), events.end(), layoutEventBefore);
    cell.pieces.clear();
    cell.hidden = 0;
    if (isTimed())
        layTimedCell(cell, events);
    else if (isTimeLine())
        layLanes(cell, events);
    else
        layLines(cell, events);
}

// Times outside the cell's day are clamped to its midnights, so an event over several days fills
// its middle days. With a 30-minute scale and firstRow 16, 09:00 is 18 rows into the day and lands
// two rows below the cell's top. The result can lie outside the cell when scrolled; callers clip
// it.
int TOxalSchedulerLayout::timeY(const Cell &cell, const QDateTime &when) const
{
    const qint64 minutes = qBound<qint64>(0, cell.start.secsTo(when) / 60, qint64(1440));
    return cell.rect.top() + int((minutes * RowHeight) / m_params.timeScale) - m_params.firstRow * RowHeight;
}

// The same as timeY but across, clamped to the whole period; firstRow counts steps of width here.
int TOxalSchedulerLayout::timeX(const Cell &cell, const QDateTime &when) const
{
    const qint64 minutes = qBound<qint64>(0, cell.start.secsTo(when) / 60, qint64(m_params.dayCount) * 1440);
    return cell.rect.left() + int((minutes * StepWidth) / m_params.timeScale) - m_params.firstRow * StepWidth;
}

// Events that overlap share the column side by side, each cluster of
// overlapping events split into as many lanes as it needs at most.
void TOxalSchedulerLayout::layTimedCell(Cell &cell, std::vector<const TOxalSchedulerEvent *> &events)
{
    const qint64 minimumSecs = qint64(m_params.timeScale) * 60;
    // An event is drawn at least one row high, so it must also count as one row long here.
    // Otherwise a 5-minute event would share its lane with one starting 10 minutes later and be
    // covered by it.
    const auto shownEnd = [&](const TOxalSchedulerEvent *e) { return qMax(e->finish, e->start.addSecs(minimumSecs)); };
    std::size_t clusterStart = 0;
    while (clusterStart < events.size()) {
        std::vector<QDateTime> laneEnds;
        std::vector<int> lanes;
        QDateTime clusterEnd = shownEnd(events[clusterStart]);
        std::size_t i = clusterStart;
        // A cluster grows while the next event starts before the latest end so far. Take 9:00 to
        // 10:00, 9:30 to 11:00 and 10:15 to 11:00: the third reuses lane 0, so two lanes do for
        // all three, and an event at 11:00 opens a new cluster with the full width. The first
        // event is taken without a test, so the outer loop moves on each time.
        for (; i < events.size() && (i == clusterStart || events[i]->start < clusterEnd); ++i) {
            const auto free = std::find_if(laneEnds.begin(), laneEnds.end(),
                                           [&](const QDateTime &end) { return end <= events[i]->start; });
            const int lane = int(free - laneEnds.begin());
            if (free == laneEnds.end())
                laneEnds.push_back(shownEnd(events[i]));
            else
                *free = shownEnd(events[i]);
            lanes.push_back(lane);
            clusterEnd = qMax(clusterEnd, shownEnd(events[i]));
        }
        const int laneCount = int(laneEnds.size());
        for (std::size_t k = clusterStart; k < i; ++k) {
            const int lane = lanes[k - clusterStart];
            // Lanes can be placed only now that the cluster's lane count is known. One pixel stays
            // free at the left of the cell and five at the right.
            const int x = layoutColumnX(cell.rect.left() + 1, cell.rect.width() - 6, laneCount, lane);
            const int right = layoutColumnX(cell.rect.left() + 1, cell.rect.width() - 6, laneCount, lane + 1);
            const int top = timeY(cell, events[k]->start);
            const int bottom = qMax(top + RowHeight, timeY(cell, events[k]->finish));
            const QRect rect(x, top, right - x, bottom - top);
            // What is scrolled out of the cell gets no piece, and what is partly out is cut at the
            // edge.
            if (rect.intersects(cell.rect))
                cell.pieces.push_back(layoutPiece(events[k]->id, rect.intersected(cell.rect)));
        }
        clusterStart = i;
    }
}

// The month view: one line per event under the day's number; what does not
// fit is counted, and the last line tells how many are hidden.
void TOxalSchedulerLayout::layLines(Cell &cell, std::vector<const TOxalSchedulerEvent *> &events)
{
    const int capacity = qMax(0, (cell.rect.height() - DayNumberHeight) / LineHeight);
    const int count = int(events.size());
    // When the events do not fit, one line is given up for the note: with room for 4 lines, 4
    // events all show, but of 6 only 3 show and 3 are hidden.
    const int shown = count > capacity ? qMax(0, capacity - 1) : count;
    cell.hidden = count - shown;
    for (int i = 0; i < shown; ++i)
        cell.pieces.push_back(layoutPiece(events[std::size_t(i)]->id,
                                          QRect(cell.rect.left() + 2, cell.rect.top() + DayNumberHeight + i * LineHeight,
                                                cell.rect.width() - 4, LineHeight - 2)));
}

// The time line: events in lanes below each other; lanes past the row's
// height are counted as hidden.
void TOxalSchedulerLayout::layLanes(Cell &cell, std::vector<const TOxalSchedulerEvent *> &events)
{
    const int capacity = qMax(1, cell.rect.height() / LineHeight);
    std::vector<int> laneEnds;
    for (const TOxalSchedulerEvent *event : events) {
        const int x = timeX(cell, event->start);
        // A very short event still gets four pixels, and as lanes are compared in pixels the next
        // event keeps clear of that width. Spans of 0 to 100, 50 to 120 and 100 to 160 take lanes
        // 0, 1 and 0.
        const int right = qMax(x + 4, timeX(cell, event->finish));
        const auto free = std::find_if(laneEnds.begin(), laneEnds.end(), [x](int end) { return end <= x; });
        const int lane = int(free - laneEnds.begin());
        if (free == laneEnds.end())
            laneEnds.push_back(right);
        else
            *free = right;
        const QRect rect(x, cell.rect.top() + 1 + lane * LineHeight, right - x, LineHeight - 2);
        if (lane >= capacity)
            ++cell.hidden;
        else if (rect.intersects(cell.rect))
            cell.pieces.push_back(layoutPiece(event->id, rect.intersected(cell.rect)));
    }
}

// Brings the layout up to date for events that were added, changed or removed, and returns what
// must be repainted. The parameters must be those of the last build; a new size, period or scroll
// position needs build again.
QRegion TOxalSchedulerLayout::update(const QList<qint64> &ids, const TOxalSchedulerStorage &storage)
{
    QList<int> touched;
    for (qint64 id : ids) {
        // The old cells come from the index, as the storage may already hold the new times or no
        // longer hold the event. Taking the entry out also makes an id listed twice harmless: the
        // second pass removes what the first one filed.
        const QList<int> before = m_cellsOfEvent.take(id);
        for (int cell : before) {
            auto &members = m_cells[std::size_t(cell)].members;
            members.erase(std::remove(members.begin(), members.end(), id), members.end());
        }
        touched << before;
        const TOxalSchedulerEvent *event = storage.findEvent(id);
        // A deleted event, or one moved out of the period, ends here, but its old cells are
        // already among the touched ones, so its place is cleared.
        if (!event || event->finish < periodStart() || event->start >= periodEnd())
            continue;
        const QList<int> after = cellsFor(*event);
        for (int cell : after)
            m_cells[std::size_t(cell)].members.push_back(id);
        if (!after.isEmpty())
            m_cellsOfEvent.insert(id, after);
        touched << after;
    }
    // An event moved within one cell lists that cell twice; each is to be laid out once.
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    QRegion changed;
    for (int index : touched) {
        Cell &cell = m_cells[std::size_t(index)];
        const std::vector<Piece> before = cell.pieces;
        const int hiddenBefore = cell.hidden;
        // The whole cell is laid out again, since one event can change the lanes, widths or lines
        // of its neighbours.
        layCell(cell, storage);
        // A neighbour whose rectangle is the same is not repainted. The changed events themselves
        // are repainted even in the same place, as something other than their times may have
        // changed.
        for (Piece &piece : cell.pieces) {
            const auto kept = std::find_if(before.begin(), before.end(),
                                           [&](const Piece &p) { return p.id == piece.id && p.rect == piece.rect; });
            if (kept != before.end() && !ids.contains(piece.id))
                piece = *kept; // unchanged: its drawn text stays
            else
                changed += piece.rect;
        }
        // The second pass adds the old rectangles of pieces that moved or vanished, so that their
        // former place is painted over.
        for (const Piece &piece : before) {
            const bool stays = std::any_of(cell.pieces.begin(), cell.pieces.end(),
                                           [&](const Piece &p) { return p.id == piece.id && p.rect == piece.rect; });
            if (!stays || ids.contains(piece.id))
                changed += piece.rect;
        }
        if (cell.hidden != hiddenBefore)
            changed += hiddenNoteRect(cell);
    }
    return changed;
}

// In the month view this is the line layLines leaves free, with the same capacity formula: with
// room for 4 lines it is the fourth. The time line puts the note in the row's lower right corner.
QRect TOxalSchedulerLayout::hiddenNoteRect(const Cell &cell) const
{
    if (isTimeLine())
        return QRect(cell.rect.right() - 40, cell.rect.bottom() - LineHeight, 40, LineHeight);
    const int capacity = qMax(0, (cell.rect.height() - DayNumberHeight) / LineHeight);
    return QRect(cell.rect.left() + 2, cell.rect.top() + DayNumberHeight + qMax(0, capacity - 1) * LineHeight,
                 cell.rect.width() - 4, LineHeight);
}

// Whole division snaps the point to the start of its slot. With a 30-minute scale and firstRow 16,
// a point in the third row from the top gives row 18, which is 09:00. The month view has no finer
// slot than the day. The point must lie inside the cell.
QDateTime TOxalSchedulerLayout::slotAt(const Cell &cell, const QPoint &point) const
{
    if (isTimed()) {
        const int row = m_params.firstRow + (point.y() - cell.rect.top()) / RowHeight;
        return cell.start.addSecs(qint64(row) * m_params.timeScale * 60);
    }
    if (isTimeLine()) {
        const int step = m_params.firstRow + (point.x() - cell.rect.left()) / StepWidth;
        return cell.start.addSecs(qint64(step) * m_params.timeScale * 60);
    }
    return cell.start;
}

// Cells are asked first, then headers, then the ruler; a point on none of them returns the hit as
// it was constructed.
TOxalSchedulerHit TOxalSchedulerLayout::hitTest(const QPoint &point) const
{
    TOxalSchedulerHit hit;
    for (const Cell &cell : m_cells) {
        if (!cell.rect.contains(point))
            continue;
        hit.hasResource = cell.hasResource;
        hit.resourceId = cell.resourceId;
        // Searched from the back, so where pieces overlap the one laid last is found.
        const auto piece = std::find_if(cell.pieces.rbegin(), cell.pieces.rend(),
                                        [&](const Piece &p) { return p.rect.contains(point); });
        hit.area = piece == cell.pieces.rend() ? TOxalSchedulerArea::TimeSlot : TOxalSchedulerArea::Event;
        hit.eventId = piece == cell.pieces.rend() ? 0 : piece->id;
        hit.start = slotAt(cell, point);
        // An empty slot is one step of the time scale long, or the whole day in the month view.
        // Over an event the times are still those of the slot under the point, not the event's
        // own.
        hit.finish = isTimed() || isTimeLine() ? hit.start.addSecs(qint64(m_params.timeScale) * 60) : cell.end;
        return hit;
    }
    for (const Header &header : m_headers) {
        if (header.rect.contains(point)) {
            hit.area = header.area;
            hit.hasResource = header.hasResource;
            hit.resourceId = header.resourceId;
            hit.start = layoutDayStart(header.day);
            hit.finish = hit.start.addDays(1);
            return hit;
        }
    }
    if (m_ruler.contains(point))
        hit.area = TOxalSchedulerArea::TimeRuler;
    return hit;
}

// Gives one rectangle per cell that shows the event. The list is empty for an unknown id and also
// for an event that is in the period but hidden or scrolled out.
QList<QRect> TOxalSchedulerLayout::eventRects(qint64 id) const
{
    QList<QRect> rects;
    for (int index : m_cellsOfEvent.value(id))
        for (const Piece &piece : m_cells[std::size_t(index)].pieces)
            if (piece.id == id)
                rects << piece.rect;
    return rects;
}

// Gives the area a span of time would cover, whether or not an event lies there. Cells without a
// resource take any span; cells with one take only a span of the same resource.
QList<QRect> TOxalSchedulerLayout::spanRects(const QDateTime &start, const QDateTime &finish, bool hasResource,
                                             qint64 resourceId) const
{
    QList<QRect> rects;
    for (const Cell &cell : m_cells) {
        if (cell.hasResource && (!hasResource || cell.resourceId != resourceId))
            continue;
        if (finish <= cell.start || start >= cell.end)
            continue;
        QRect rect = cell.rect;
        if (isTimed()) {
            rect.setTop(qMax(cell.rect.top(), timeY(cell, start)));
            // QRect counts its bottom and right edges as inside, hence the pixel less: a span that
            // ends at 10:00 stops just above the 10:00 row.
            rect.setBottom(qMin(cell.rect.bottom(), timeY(cell, finish) - 1));
        } else if (isTimeLine()) {
            rect.setLeft(qMax(cell.rect.left(), timeX(cell, start)));
            rect.setRight(qMin(cell.rect.right(), timeX(cell, finish) - 1));
        }
        // A span scrolled out of view leaves its edges crossed, which makes the rectangle invalid.
        if (rect.isValid())
            rects << rect;
    }
    return rects;
}

// Finds the cell whose time holds the day's midnight. On the time line a cell covers the whole
// period, so each of its days gives the count of the full row. A day or resource that is not shown
// gives 0.
int TOxalSchedulerLayout::hiddenCount(const QDate &day, bool hasResource, qint64 resourceId) const
{
    const QDateTime start = layoutDayStart(day);
    for (const Cell &cell : m_cells)
        if (cell.start <= start && start < cell.end && cell.hasResource == hasResource
            && (!hasResource || cell.resourceId == resourceId))
            return cell.hidden;
    return 0;
}
