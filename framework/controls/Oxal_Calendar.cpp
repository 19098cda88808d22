/*
 * Draws a month calendar and lets the user choose a day by key, mouse, arrow button or month menu.
 * The chosen date (m_date, possibly none) is kept apart from the month on show (m_year, m_month
 * and the 42 cells of m_cells). User input ends in moveTo, which sets the date, has showMonthOf
 * change the month if needed and then emits OnDateChange. Painting and hit testing use the same
 * rectangle functions, which depend on the sizes that SetIdealSize derives from the font, so that
 * must run before either.
 */
#include "Oxal_Calendar.h"

#include "Oxal_ControlColors.h"
#include "Oxal_DateTime.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Day steps among the valid dates search at most this many entries, taken from the start of the
// sorted list.
constexpr int OnlyValidDatesLookup = 256;

// Light edges at the top and left and dark ones at the bottom and right make the area look raised.
// The dark lines come last and so take the corners that both share.
void drawRaisedFace(QPainter &painter, const QRect &area, const QPalette &palette)
{
    painter.fillRect(area, palette.color(QPalette::Button));
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(area.topLeft(), area.topRight());
    painter.drawLine(area.topLeft(), area.bottomLeft());
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.topRight(), area.bottomRight());
}

// Fills with the painter's current pen and brush, which the caller must set. The size comes from
// the height: an area 24 high gives a triangle 12 high and 6 wide, moved sideways by offset.
void drawTriangle(QPainter &painter, const QRect &area, bool pointsLeft, int offset)
{
    const int h = qMax(3, area.height() / 4);
    const QPoint centre = area.center() + QPoint(offset, 0);
    const int tipX = pointsLeft ? centre.x() - h / 2 : centre.x() + h / 2;
    const int baseX = pointsLeft ? centre.x() + h / 2 : centre.x() - h / 2;
    const QPoint points[] = {QPoint(tipX, centre.y()), QPoint(baseX, centre.y() - h), QPoint(baseX, centre.y() + h)};
    painter.drawPolygon(points, 3);
}

// The light copy, one pixel down and right, has to be drawn first so that the dark text lies on
// top of it.
void drawEmbossed(QPainter &painter, const QRect &area, const QString &text, const QPalette &palette)
{
    painter.setPen(palette.color(QPalette::Light));
    painter.drawText(area.translated(1, 1), Qt::AlignCenter, text);
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawText(area, Qt::AlignCenter, text);
}

} // namespace

TOxalCalendar::TOxalCalendar(QWidget *parent)
    : QWidget(parent),
      m_colors(new TCalendarColors(this)),
      m_dayNames(new TDayName(this)),
      m_monthNames(new TMonthName(this)),
      m_monthMenu(new QMenu(this)),
      m_repeatTimer(new QTimer(this))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The names must be loaded before the loop below, which takes the menu texts from them.
    m_dayNames->SetLanguageNames();
    m_monthNames->SetLanguageNames();
    for (int month = 1; month <= 12; ++month) {
        QAction *item = m_monthMenu->addAction(m_monthNames->Name(month));
        // The date is read when the item is picked, not when the menu is built; today serves as
        // the base while no date is chosen.
        connect(item, &QAction::triggered, this, [this, month] { moveTo(Oxal_DayInMonth(m_date.isValid() ? m_date : Today(), month)); });
    }
    connect(m_monthNames, &TMonthName::Changed, this, [this] {
        // Relies on the menu holding its actions in month order, so that action 0 is month 1.
        const QList<QAction *> items = m_monthMenu->actions();
        for (int month = 1; month <= 12; ++month)
            items.at(month - 1)->setText(m_monthNames->Name(month));
        update();
    });
    connect(m_dayNames, &TDayName::Changed, this, qOverload<>(&QWidget::update));
    connect(m_colors, &TCalendarColors::Changed, this, qOverload<>(&QWidget::update));
    m_repeatTimer->setInterval(200);
    connect(m_repeatTimer, &QTimer::timeout, this, &TOxalCalendar::repeatHeldButton);
    // Sets the month on show and fills the cells without choosing a date.
    showMonthOf(Today());
    SetIdealSize();
}

TOxalCalendar::~TOxalCalendar() = default;

// Returns 0 when no date is chosen, the same value that clears the date in SetDate.
TDateTime TOxalCalendar::Date() const
{
    return m_date.isValid() ? Oxal_FromQDate(m_date) : 0;
}

// Sets the date from code and, unlike moveTo, emits no OnDateChange, though a change of month
// still sends the two month signals. The time of day is dropped: 45000.75 counts as 45000.
// Clearing with 0 leaves the month on show as it is.
void TOxalCalendar::SetDate(TDateTime value)
{
    if (value == Date())
        return;
    if (value == 0) {
        m_date = QDate();
    } else {
        m_date = Oxal_ToQDate(std::floor(value));
        showMonthOf(m_date);
    }
    update();
}

// Cells are numbered from 1 and the array from 0. A number outside 1 to 42 gives 0, just like a
// cell without a day, so callers need no range check.
int TOxalCalendar::CellDay(int cell) const
{
    return cell >= 1 && cell <= 42 ? m_cells[size_t(cell - 1)] : 0;
}

// Gives 0 when there is no date or its month is not on show. Otherwise it counts on from the cell
// of the first: if the 1st is in cell 3, the 10th is in cell 12.
int TOxalCalendar::CurrentCell() const
{
    if (!m_date.isValid() || m_date.year() != m_year || m_date.month() != m_month)
        return 0;
    return Oxal_FirstCellOfMonth(m_year, m_month, m_startOfWeek) + m_date.day() - 1;
}

// An empty or out-of-range cell gives an invalid date, which choosable and moveTo both reject.
QDate TOxalCalendar::dateOfCell(int cell) const
{
    const int day = CellDay(cell);
    return day == 0 ? QDate() : QDate(m_year, m_month, day);
}

// Does nothing if the month is already on show, so the two signals mark real changes of month.
// BeforeNewMonth goes out while the old month and cells are still in place, AfterNewMonth once the
// new ones are; both carry the first and last day of the new month.
void TOxalCalendar::showMonthOf(const QDate &date)
{
    if (date.year() == m_year && date.month() == m_month)
        return;
    const QDate first(date.year(), date.month(), 1);
    const TDateTime firstDay = Oxal_FromQDate(first);
    const TDateTime lastDay = Oxal_FromQDate(first.addDays(first.daysInMonth() - 1));
    Q_EMIT BeforeNewMonth(firstDay, lastDay);
    m_year = date.year();
    m_month = date.month();
    rebuildGrid();
    update();
    Q_EMIT AfterNewMonth(firstDay, lastDay);
}

// Has to run after each change of year, month or first weekday, since painting and hit testing
// read the stored cells.
void TOxalCalendar::rebuildGrid()
{
    m_cells = Oxal_MonthCells(m_year, m_month, m_startOfWeek);
}

void TOxalCalendar::SetColors(const TCalendarColors &colors)
{
    m_colors->Assign(colors);
    update();
}

void TOxalCalendar::SetStartOfWeek(int value)
{
    m_startOfWeek = qBound(1, value, 7);
    rebuildGrid();
    update();
}

void TOxalCalendar::SetStartOfWeekEnd(int value)
{
    m_startOfWeekEnd = qBound(1, value, 7);
    update();
}

void TOxalCalendar::SetWeekEndDays(int value)
{
    m_weekEndDays = value;
    update();
}

void TOxalCalendar::SetShowNumWeek(bool value)
{
    m_showNumWeek = value;
    // The week column adds to the width, so the size must be computed again. In month-only mode
    // this call also switches the column back off.
    SetIdealSize();
    update();
}

void TOxalCalendar::SetShowToday(bool value)
{
    m_showToday = value;
    update();
}

void TOxalCalendar::SetShowCancel(bool value)
{
    m_showCancel = value;
    update();
}

// Switching this on also clears the week numbers and the today button, through SetIdealSize;
// switching it off does not bring them back.
void TOxalCalendar::SetOnlyMonth(bool value)
{
    m_onlyMonth = value;
    SetIdealSize();
}

void TOxalCalendar::SetOnlyValidDates(bool value)
{
    m_onlyValidDates = value;
    update();
}

void TOxalCalendar::SetTrackStyle(TTrackStyle value)
{
    m_trackStyle = value;
    update();
}

int TOxalCalendar::KeyRepeat() const
{
    return m_repeatTimer->interval();
}

void TOxalCalendar::SetKeyRepeat(int milliseconds)
{
    m_repeatTimer->setInterval(milliseconds);
}

// Inserts at the sorted place, because DateInList uses a binary search and would miss dates in an
// unsorted list. A date added twice is stored twice, which does not affect the search.
void TOxalCalendar::AddValidDate(const QDate &date)
{
    const auto later = std::upper_bound(m_validDates.begin(), m_validDates.end(), date);
    m_validDates.insert(later, date);
    update();
}

void TOxalCalendar::ClearValidDates()
{
    m_validDates.clear();
}

bool TOxalCalendar::DateInList(const QDate &date) const
{
    return std::binary_search(m_validDates.begin(), m_validDates.end(), date);
}

void TOxalCalendar::SetIdealSize()
{
    // These flags must be settled first, because the width below depends on the week column.
    if (m_onlyMonth) {
        m_showNumWeek = false;
        m_showToday = false;
    }
    const QFontMetrics metrics(font());
    TMetrics &m = m_metrics;
    // With an average character width of 6 and a font height of 15, fontWidth is 10, fontHeight
    // 20, buttonWidth 16, and border and indent are 3 each.
    m.fontWidth = int(std::lround(metrics.averageCharWidth() * 1.6));
    m.fontHeight = int(std::lround(metrics.height() * 4.0 / 3.0));
    m.buttonWidth = qMax(16, m.fontWidth * 3 / 2);
    m.border = m.buttonWidth / 8 + 1;
    m.indent = m.border;
    m.weekWidth = 3 * m.fontWidth;
    // Eight rows are the title, the weekday names and six weeks. With the sizes above the calendar
    // is 166 high and 252 wide, or 282 with week numbers.
    m.height = 8 * m.fontHeight + 2 * m.border;
    m.width = 24 * m.fontWidth + 2 * m.border + 2 * m.indent + (m_showNumWeek ? m.weekWidth : 0);
    // The size is fixed so that a layout cannot stretch the widget away from the rectangles
    // computed from these metrics.
    setFixedSize(m.width, m.height);
}

// Repaints a part chosen by level: 0 is the whole widget, 1 the current day, 2 the days and small
// buttons, 3 those and the title, 4 all below the title row, 5 all inside the outer edge. Other
// levels do nothing.
void TOxalCalendar::CalRefresh(int level)
{
    const QRect grid(gridLeft(), gridTop(), 21 * m_metrics.fontWidth, 6 * m_metrics.fontHeight);
    switch (level) {
    case 0: update(); break;
    case 1: update(CellRect(CurrentCell())); break;
    case 2: update(grid | CancelButtonRect() | TodayButtonRect()); break;
    case 3: update(grid | CancelButtonRect() | TodayButtonRect() | TitleRect()); break;
    case 4: update(QRect(0, m_metrics.border + m_metrics.fontHeight, width(), height())); break;
    case 5: update(rect().adjusted(1, 1, -1, -1)); break;
    default: break;
    }
}

int TOxalCalendar::gridLeft() const
{
    return m_metrics.border + m_metrics.indent + (m_showNumWeek ? m_metrics.weekWidth : 0);
}

int TOxalCalendar::gridTop() const
{
    return m_metrics.border + 2 * m_metrics.fontHeight;
}

// Cell 10 is in row 1, column 2, both counted from 0. A number outside 1 to 42 gives an empty
// rectangle; updating that paints nothing, so callers may pass cell 0.
QRect TOxalCalendar::CellRect(int cell) const
{
    if (cell < 1 || cell > 42)
        return {};
    const int row = (cell - 1) / 7, column = (cell - 1) % 7;
    const int cellWidth = 3 * m_metrics.fontWidth;
    return QRect(gridLeft() + column * cellWidth, gridTop() + row * m_metrics.fontHeight, cellWidth, m_metrics.fontHeight);
}

// Gives 0 for a point outside the grid, which the other cell functions accept as no cell.
int TOxalCalendar::CellAt(QPoint point) const
{
    for (int cell = 1; cell <= 42; ++cell)
        if (CellRect(cell).contains(point))
            return cell;
    return 0;
}

QRect TOxalCalendar::ButtonRect(TCalendarButton button) const
{
    const TMetrics &m = m_metrics;
    const int size = m.buttonWidth;
    // The year buttons stand at the outer ends, with the month buttons just inside them.
    const int leftEdge = m.border + m.indent;
    const int rightEdge = m.width - m.border - m.indent;
    switch (button) {
    case cbtPrevYear: return QRect(leftEdge, m.border, size, size);
    case cbtPrevMonth: return QRect(leftEdge + size, m.border, size, size);
    case cbtNextMonth: return QRect(rightEdge - 2 * size, m.border, size, size);
    case cbtNextYear: return QRect(rightEdge - size, m.border, size, size);
    case cbtNone: break;
    }
    return {};
}

QRect TOxalCalendar::TitleRect() const
{
    const TMetrics &m = m_metrics;
    // The title fills the space between the two pairs of buttons, one pixel clear of each. The
    // rectangle is built from corner points, so both corners belong to it.
    const int left = m.border + m.indent + 2 * m.buttonWidth + 1;
    const int right = m.width - m.border - m.indent - 2 * m.buttonWidth - 1;
    return QRect(QPoint(left, m.border), QPoint(right, m.fontHeight));
}

// Sits at the bottom right, level with the last week row. With a fontWidth of 10 the today button
// beside it reaches into cell 42, so mousePressEvent tests the buttons before the cells.
QRect TOxalCalendar::CancelButtonRect() const
{
    const TMetrics &m = m_metrics;
    const int right = m.width - m.border - m.indent;
    return QRect(right - m.buttonWidth, m.height - m.buttonWidth - m.border - 1, m.buttonWidth, m.buttonWidth);
}

QRect TOxalCalendar::TodayButtonRect() const
{
    const QRect cancel = CancelButtonRect();
    const int width = 2 * m_metrics.buttonWidth + 4;
    return QRect(cancel.left() - width, cancel.top(), width, cancel.height());
}

// In month-only mode no day can be chosen. With OnlyValidDates set, a day must also be in the
// list.
bool TOxalCalendar::choosable(int cell) const
{
    const QDate date = dateOfCell(cell);
    return date.isValid() && !m_onlyMonth && (!m_onlyValidDates || DateInList(date));
}

// The common end of keys, buttons, menu and mouse. An invalid date or the current one is ignored
// without a signal, so callers can pass the result of a step unchecked.
void TOxalCalendar::moveTo(const QDate &date)
{
    if (!date.isValid() || date == m_date)
        return;
    // Must be read before m_date changes, or the old day's mark could not be found and repainted.
    const int previousCell = CurrentCell();
    // Month-only mode stores the first of the month, whichever day was asked for.
    m_date = m_onlyMonth ? QDate(date.year(), date.month(), 1) : date;
    // Has to be worked out before showMonthOf, which makes m_year and m_month match the new date.
    const bool newMonth = m_date.year() != m_year || m_date.month() != m_month;
    showMonthOf(m_date);
    // Within a month two cells are enough; on a change of month showMonthOf has already asked for
    // a full repaint.
    if (!newMonth) {
        update(CellRect(previousCell));
        update(CellRect(CurrentCell()));
    }
    Q_EMIT OnDateChange();
}

void TOxalCalendar::step(TOxalCalendarKey key)
{
    // With no date chosen, a step starts from today.
    const QDate from = m_date.isValid() ? m_date : Today();
    // Day steps go through the list of valid dates here; the other steps do not consult it.
    if (m_onlyValidDates && (key == TOxalCalendarKey::PrevDay || key == TOxalCalendarKey::NextDay)) {
        moveTo(Oxal_ValidDateStep(from, m_validDates.mid(0, OnlyValidDatesLookup), key == TOxalCalendarKey::NextDay));
        return;
    }
    moveTo(Oxal_CalendarStep(from, key, Today()));
}

// Enter and Escape only send a signal and leave the date alone; what follows is up to the
// receiver. Keys not handled here go to QWidget, so that the parent can still get them.
void TOxalCalendar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return: case Qt::Key_Enter: Q_EMIT OnKeyEnter(); return;
    case Qt::Key_Escape: Q_EMIT OnKeyCancel(); return;
    case Qt::Key_Space: step(TOxalCalendarKey::Today); break;
    case Qt::Key_PageUp: step(TOxalCalendarKey::PrevMonth); break;
    case Qt::Key_PageDown: step(TOxalCalendarKey::NextMonth); break;
    case Qt::Key_Home: step(TOxalCalendarKey::PrevYear); break;
    case Qt::Key_End: step(TOxalCalendarKey::NextYear); break;
    case Qt::Key_Left: step(TOxalCalendarKey::PrevDay); break;
    case Qt::Key_Right: step(TOxalCalendarKey::NextDay); break;
    case Qt::Key_Up: step(TOxalCalendarKey::PrevWeek); break;
    case Qt::Key_Down: step(TOxalCalendarKey::NextWeek); break;
    default: QWidget::keyPressEvent(event); return;
    }
    // A key may have moved the date or month, so the mark under the mouse is dropped until the
    // mouse moves again.
    setHover(0);
}

TOxalCalendarKey TOxalCalendar::keyOfButton(TCalendarButton button) const
{
    switch (button) {
    case cbtPrevYear: return TOxalCalendarKey::PrevYear;
    case cbtPrevMonth: return TOxalCalendarKey::PrevMonth;
    case cbtNextMonth: return TOxalCalendarKey::NextMonth;
    // Covers cbtNextYear, but cbtNone would end here too, so the caller has to exclude it first.
    default: return TOxalCalendarKey::NextYear;
    }
}

void TOxalCalendar::repeatHeldButton()
{
    if (m_heldButton != cbtNone)
        step(keyOfButton(m_heldButton));
}

// Tests the arrows, the small buttons and the title before the cells, and the first hit wins.
void TOxalCalendar::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    for (TCalendarButton button : {cbtPrevYear, cbtPrevMonth, cbtNextMonth, cbtNextYear}) {
        if (ButtonRect(button).contains(at)) {
            m_heldButton = button;
            m_repeatTimer->start();
            // The first step comes with the press itself; the timer then repeats it at each
            // interval until the release.
            repeatHeldButton();
            return;
        }
    }
    if (m_showCancel && CancelButtonRect().contains(at)) {
        Q_EMIT OnKeyCancel();
        return;
    }
    if (m_showToday && TodayButtonRect().contains(at)) {
        step(TOxalCalendarKey::Today);
        return;
    }
    if (TitleRect().contains(at)) {
        // popup returns at once; the date changes later, when the picked item's action is
        // triggered.
        m_monthMenu->popup(mapToGlobal(at));
        return;
    }
    const int cell = CellAt(at);
    // Remembers that the press began on a choosable day, which turns the following mouse moves
    // into a drag.
    m_dayPressed = choosable(cell);
    if (m_dayPressed)
        moveTo(dateOfCell(cell));
}

// During a drag the date follows the mouse over choosable days; otherwise the day below is just
// marked. Moves without a pressed button arrive because the constructor turned mouse tracking on.
// The current day has its own mark and so gets no hover mark.
void TOxalCalendar::mouseMoveEvent(QMouseEvent *event)
{
    const int cell = CellAt(event->position().toPoint());
    if (!choosable(cell) || cell == CurrentCell()) {
        setHover(0);
        return;
    }
    if (m_dayPressed)
        moveTo(dateOfCell(cell));
    else
        setHover(cell);
}

void TOxalCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Ends a drag and a held arrow alike, wherever the button is released.
    m_dayPressed = false;
    m_heldButton = cbtNone;
    m_repeatTimer->stop();
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    const int cell = CellAt(at);
    // OnDateClick waits for the release, so a press or drag can settle the date first.
    if (choosable(cell) || (m_showToday && TodayButtonRect().contains(at)))
        Q_EMIT OnDateClick();
}

void TOxalCalendar::setHover(int cell)
{
    if (cell == m_hoverCell)
        return;
    // Both the cell that loses the mark and the one that gains it need repainting; cell 0 stands
    // for no mark.
    update(CellRect(m_hoverCell));
    m_hoverCell = cell;
    update(CellRect(cell));
}

void TOxalCalendar::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update(CellRect(CurrentCell()));
}

void TOxalCalendar::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update(CellRect(CurrentCell()));
    Q_EMIT OnKillFocus();
}

void TOxalCalendar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A calendar shown without a date takes today. The date is set directly, so no OnDateChange is
    // sent.
    if (!m_date.isValid()) {
        m_date = Today();
        showMonthOf(m_date);
    }
    SetIdealSize();
}

void TOxalCalendar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // All the sizes derive from the font, so they are stale once it changes.
    if (event->type() == QEvent::FontChange)
        SetIdealSize();
}

// The first match wins: a listed date that falls on a weekend gets the valid colour, not the
// weekend one. Month-only mode gives all days the plain colour.
TColor TOxalCalendar::dayColor(int cell) const
{
    if (m_onlyMonth)
        return m_colors->Color(TCalendarColors::ColorDates);
    const QDate date = dateOfCell(cell);
    if (date.isValid() && DateInList(date))
        return m_colors->Color(TCalendarColors::ColorValid);
    if (date.isValid() && Oxal_IsWeekEnd(date.dayOfWeek(), m_startOfWeekEnd, m_weekEndDays))
        return m_colors->Color(TCalendarColors::ColorWeekEnd);
    return m_colors->Color(TCalendarColors::ColorDates);
}

void TOxalCalendar::paintArrowButton(QPainter &painter, TCalendarButton button) const
{
    const QRect area = ButtonRect(button);
    drawRaisedFace(painter, area, palette());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Oxal_ToQColor(m_colors->Color(TCalendarColors::ColorArrow)));
    const bool pointsLeft = button == cbtPrevYear || button == cbtPrevMonth;
    if (button == cbtPrevMonth || button == cbtNextMonth) {
        drawTriangle(painter, area, pointsLeft, 0);
    } else {
        // A year button shows two triangles, shifted to either side of the centre: by 2 for a
        // button 16 wide, by 4 for one 24 wide.
        const int half = qMax(2, area.width() / 6);
        drawTriangle(painter, area, pointsLeft, -half);
        drawTriangle(painter, area, pointsLeft, half);
    }
}

void TOxalCalendar::paintTitle(QPainter &painter) const
{
    const QRect area = TitleRect();
    painter.fillRect(area, palette().color(QPalette::Button));
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Oxal_ToQColor(m_colors->Color(TCalendarColors::ColorTitle)));
    painter.drawText(area, Qt::AlignCenter, m_monthNames->Name(m_month) + u' ' + QString::number(m_year));
    // The painter is shared by the paint steps, so the bold font must not stay set for the next
    // one.
    painter.setFont(font());
}

void TOxalCalendar::paintDayNames(QPainter &painter) const
{
    const int top = m_metrics.border + m_metrics.fontHeight;
    const int cellWidth = 3 * m_metrics.fontWidth;
    painter.setPen(palette().color(QPalette::WindowText));
    for (int column = 1; column <= 7; ++column) {
        const QRect area(gridLeft() + (column - 1) * cellWidth, top, cellWidth, m_metrics.fontHeight);
        painter.drawText(area, Qt::AlignCenter, m_dayNames->Name(Oxal_WeekdayOfColumn(column, m_startOfWeek)));
    }
    // A dark line with a white one directly below it looks like a groove; the week column's border
    // further down is drawn the same way.
    const int lineY = top + m_metrics.fontHeight - 2;
    const int left = m_metrics.border + m_metrics.indent;
    const int right = m_metrics.width - m_metrics.border - m_metrics.indent;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(left, lineY, right, lineY);
    painter.setPen(Qt::white);
    painter.drawLine(left, lineY + 1, right, lineY + 1);
    if (m_showNumWeek) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(left, top, m_metrics.weekWidth, m_metrics.fontHeight), Qt::AlignCenter, QStringLiteral("N°"));
        const int x = gridLeft() - 2;
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(x, top, x, m_metrics.height - m_metrics.border);
        painter.setPen(Qt::white);
        painter.drawLine(x + 1, top, x + 1, m_metrics.height - m_metrics.border);
    }
}

void TOxalCalendar::paintDays(QPainter &painter) const
{
    for (int cell = 1; cell <= 42; ++cell) {
        const int day = CellDay(cell);
        if (day == 0)
            continue;
        const QRect area = CellRect(cell);
        const QString text = QString::number(day);
        // In a disabled calendar the days are embossed, and so are dates outside the list when
        // OnlyValidDates is set.
        if (!isEnabled() || (m_onlyValidDates && !DateInList(dateOfCell(cell)))) {
            drawEmbossed(painter, area, text, palette());
            continue;
        }
        painter.setPen(Oxal_ToQColor(dayColor(cell)));
        painter.drawText(area, Qt::AlignCenter, text);
    }
}

// Each row takes its number from its first cell that holds a day, and the break keeps it from
// being drawn again for the other days. A row without days gets no number.
void TOxalCalendar::paintWeekNumbers(QPainter &painter) const
{
    if (!m_showNumWeek)
        return;
    painter.setPen(Oxal_ToQColor(m_colors->Color(TCalendarColors::ColorTitle)));
    const int left = m_metrics.border + m_metrics.indent;
    for (int row = 0; row < 6; ++row) {
        for (int column = 1; column <= 7; ++column) {
            const QDate date = dateOfCell(row * 7 + column);
            if (!date.isValid())
                continue;
            const QRect area(left, gridTop() + row * m_metrics.fontHeight, m_metrics.weekWidth, m_metrics.fontHeight);
            painter.drawText(area, Qt::AlignCenter, QString::number(Oxal_IsoWeekNumber(date)));
            break;
        }
    }
}

void TOxalCalendar::paintSmallButtons(QPainter &painter) const
{
    const QRect cancel = CancelButtonRect();
    const QRect today = TodayButtonRect();
    if (m_showCancel) {
        drawRaisedFace(painter, cancel, palette());
        painter.setPen(QPen(QColor(0x80, 0, 0), 2));
        const QRect cross = cancel.adjusted(5, 4, -5, -4);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
    }
    if (m_showToday) {
        drawRaisedFace(painter, today, palette());
        // A small calendar page with today's day marked.
        const QRect page = today.adjusted(2 + today.width() / 4, 2, -2 - today.width() / 4, -2);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setBrush(Qt::white);
        painter.drawRect(page);
        // The band is a quarter of the page's height, but at least 2: a button 36 by 16 gives a
        // page 14 by 12 with a band of 3.
        painter.fillRect(QRect(page.left(), page.top(), page.width(), qMax(2, page.height() / 4)), QColor(0x80, 0, 0));
        painter.setBrush(Qt::NoBrush);
    }
}

// Draws the mark of one cell over the day already painted there: passing is true for the day under
// the mouse, false for the chosen date. Cell 0, meaning no such day, is skipped here, so
// paintEvent can pass both cells unchecked.
void TOxalCalendar::paintMark(QPainter &painter, int cell, bool passing) const
{
    if (m_onlyMonth || cell < 1 || cell > 41 || !isEnabled() || CellDay(cell) == 0)
        return;
    const QRect area = CellRect(cell);
    const bool canChoose = choosable(cell);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    switch (m_trackStyle) {
    case tsOwnerDraw:
        // Painting is const but the signal is not, hence the cast. The receiver draws the whole
        // mark with this painter, which already has the bold font.
        Q_EMIT const_cast<TOxalCalendar *>(this)->OnDrawTrack(&painter, area, passing);
        break;
    case tsEllipse:
        painter.setPen(Qt::NoPen);
        painter.setBrush(passing ? palette().color(QPalette::Button) : palette().color(QPalette::Highlight));
        painter.drawEllipse(area.adjusted(1, 1, -1, -1));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(passing ? Oxal_ToQColor(dayColor(cell)) : palette().color(QPalette::HighlightedText));
        // The filled ellipse has covered the number, so it is drawn again on top, now in bold.
        if (canChoose)
            painter.drawText(area, Qt::AlignCenter, QString::number(CellDay(cell)));
        break;
    case tsButton: {
        const QRect frame = area.adjusted(0, 0, -1, -1);
        // Without a chosen date both edge colours equal the button face, so the frame does not
        // show.
        const bool zero = !m_date.isValid();
        const QColor shadow = zero ? palette().color(QPalette::Button) : palette().color(QPalette::Dark);
        const QColor light = zero ? palette().color(QPalette::Button) : QColor(Qt::white);
        // Light at the top and left makes the day under the mouse look raised; the swapped colours
        // make the chosen day look pressed in.
        painter.setPen(passing ? light : shadow);
        painter.drawLine(frame.topLeft(), frame.topRight());
        painter.drawLine(frame.topLeft(), frame.bottomLeft());
        painter.setPen(passing ? shadow : light);
        painter.drawLine(frame.bottomLeft(), frame.bottomRight());
        painter.drawLine(frame.topRight(), frame.bottomRight());
        painter.setPen(Oxal_ToQColor(dayColor(cell)));
        if (canChoose)
            painter.drawText(area, Qt::AlignCenter, QString::number(CellDay(cell)));
        break;
    }
    }
    painter.setFont(font());
}

// Later steps paint over earlier ones: the background first, then the days, then the small buttons
// that may overlap the grid, and the marks last because they redraw their day's number.
void TOxalCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    drawRaisedFace(painter, rect(), palette());
    for (TCalendarButton button : {cbtPrevYear, cbtPrevMonth, cbtNextMonth, cbtNextYear})
        paintArrowButton(painter, button);
    paintTitle(painter);
    paintDayNames(painter);
    paintDays(painter);
    paintWeekNumbers(painter);
    paintSmallButtons(painter);
    paintMark(painter, m_hoverCell, true);
    paintMark(painter, CurrentCell(), false);
}
