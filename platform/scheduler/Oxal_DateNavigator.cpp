/*
 * Shows a grid of month calendars and turns clicks into a date selection or a move to another
 * month. Geometry runs both ways from the same fixed cell sizes: dayRect finds the rectangle of a
 * date for painting, dayAt finds the date under a point for the mouse, and both ask showsDay so
 * that a date appears in one calendar only. The first month and the selection are the state behind
 * it all; month moves go through moveFirstMonth, which signals the new period.
 */
#include "Oxal_DateNavigator.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int navigatorCellWidth = 26;
constexpr int navigatorCellHeight = 18;
constexpr int navigatorWeeks = 6;
constexpr int navigatorTitleRows = 2; // the month's name, the weekdays
constexpr int navigatorMonthWidth = 7 * navigatorCellWidth;
constexpr int navigatorMonthHeight = (navigatorWeeks + navigatorTitleRows) * navigatorCellHeight;

// The first of the month stands for the whole month, so two months can be compared as plain dates.
QDate navigatorMonthOf(const QDate &day)
{
    return QDate(day.year(), day.month(), 1);
}

} // namespace

TOxalDateNavigator::TOxalDateNavigator(QWidget *parent) : QWidget(parent)
{
    m_firstSelected = m_lastSelected = QDate::currentDate();
    m_firstMonth = navigatorMonthOf(m_firstSelected);
}

// The old period is read before the fields change, because visibleEnd depends on them. Going from
// 2 by 3 to 3 by 2 still shows six months, so only the size hint and the painting change and
// periodChanged stays silent. Both counts are kept at 1 or more, since monthRect divides by the
// columns.
void TOxalDateNavigator::setMonthGrid(int rows, int columns)
{
    const QDate start = visibleStart();
    const QDate end = visibleEnd();
    m_rows = qMax(1, rows);
    m_columns = qMax(1, columns);
    updateGeometry();
    update();
    if (start != visibleStart() || end != visibleEnd())
        emit periodChanged(visibleStart(), visibleEnd());
}

void TOxalDateNavigator::setFirstMonth(const QDate &month)
{
    if (month.isValid())
        moveFirstMonth(navigatorMonthOf(month));
}

// Expects the first day of a month, as navigatorMonthOf gives it; showsDay compares against that
// day exactly. The selection is left as it is, even if it scrolls out of sight.
void TOxalDateNavigator::moveFirstMonth(const QDate &month)
{
    if (month == m_firstMonth)
        return;
    m_firstMonth = month;
    update();
    emit periodChanged(visibleStart(), visibleEnd());
}

// The ends may come in either order, and an invalid last day makes a one-day selection.
void TOxalDateNavigator::setSelection(const QDate &first, const QDate &last)
{
    if (!first.isValid())
        return;
    m_firstSelected = qMin(first, last.isValid() ? last : first);
    m_lastSelected = qMax(first, last.isValid() ? last : first);
    // The test uses the months themselves, not the visible period, so a click on a grey day of an
    // adjacent month scrolls to that month. The selection is already stored when periodChanged
    // goes out, and selectionChanged follows it.
    if (m_firstSelected < monthsStart() || m_firstSelected > monthsEnd())
        moveFirstMonth(navigatorMonthOf(m_firstSelected));
    update();
    emit selectionChanged(m_firstSelected, m_lastSelected);
}

void TOxalDateNavigator::goToDate(const QDate &date)
{
    setSelection(date, date);
}

void TOxalDateNavigator::goToToday()
{
    goToDate(QDate::currentDate());
}

void TOxalDateNavigator::nextMonth()
{
    moveFirstMonth(m_firstMonth.addMonths(1));
}

void TOxalDateNavigator::priorMonth()
{
    moveFirstMonth(m_firstMonth.addMonths(-1));
}

QDate TOxalDateNavigator::gridStart(int index) const
{
    const QDate month = m_firstMonth.addMonths(index);
    // Qt counts Monday as 1, so a month that starts on a Wednesday (3) steps back two days, and
    // one that starts on a Monday stays put.
    return month.addDays(1 - month.dayOfWeek());
}

QDate TOxalDateNavigator::visibleStart() const
{
    return gridStart(0);
}

QDate TOxalDateNavigator::visibleEnd() const
{
    // Six weeks from the last calendar's first Monday: 41 days after it, whatever the length of
    // the month.
    return gridStart(monthCount() - 1).addDays(7 * navigatorWeeks - 1);
}

// A calendar shows its own month's days; the first also the days before, the
// last also the days after.
bool TOxalDateNavigator::showsDay(int index, const QDate &day) const
{
    const QDate month = m_firstMonth.addMonths(index);
    if (navigatorMonthOf(day) == month)
        return true;
    if (day < month)
        return index == 0 && day >= gridStart(index);
    return index == monthCount() - 1 && day <= visibleEnd();
}

QRect TOxalDateNavigator::monthRect(int index) const
{
    return QRect((index % m_columns) * navigatorMonthWidth, (index / m_columns) * navigatorMonthHeight,
                 navigatorMonthWidth, navigatorMonthHeight);
}

QRect TOxalDateNavigator::dayRect(const QDate &day) const
{
    for (int index = 0; index < monthCount(); ++index) {
        if (!showsDay(index, day))
            continue;
        // An offset of 9 days is column 2 of the second week: 52 pixels across and, below the two
        // title rows, 54 down from the calendar's corner.
        const int offset = int(gridStart(index).daysTo(day));
        const QRect month = monthRect(index);
        return QRect(month.left() + (offset % 7) * navigatorCellWidth,
                     month.top() + (navigatorTitleRows + offset / 7) * navigatorCellHeight, navigatorCellWidth,
                     navigatorCellHeight);
    }
    return {};
}

// The reverse of dayRect. The title rows, the blank cells showsDay refuses and points outside the
// calendars give an invalid date, which mousePressEvent takes as no day.
QDate TOxalDateNavigator::dayAt(const QPoint &point) const
{
    for (int index = 0; index < monthCount(); ++index) {
        const QRect month = monthRect(index);
        if (!month.contains(point))
            continue;
        const int row = (point.y() - month.top()) / navigatorCellHeight - navigatorTitleRows;
        if (row < 0)
            return {};
        const QDate day = gridStart(index).addDays(row * 7 + (point.x() - month.left()) / navigatorCellWidth);
        return showsDay(index, day) ? day : QDate();
    }
    return {};
}

QSize TOxalDateNavigator::sizeHint() const
{
    return QSize(m_columns * navigatorMonthWidth, m_rows * navigatorMonthHeight);
}

void TOxalDateNavigator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    for (int index = 0; index < monthCount(); ++index)
        paintMonth(painter, index);
}

void TOxalDateNavigator::paintMonth(QPainter &painter, int index) const
{
    const QLocale greek(QLocale::Greek, QLocale::Greece);
    const QRect month = monthRect(index);
    const QDate first = m_firstMonth.addMonths(index);
    const QRect title(month.left(), month.top(), month.width(), navigatorCellHeight);
    painter.fillRect(title, QColor(0xE4, 0xE4, 0xE4));
    painter.setPen(Qt::black);
    QString caption = greek.standaloneMonthName(first.month()) + QLatin1Char(' ') + QString::number(first.year());
    // With a single month shown both conditions hold, and the one title carries both arrows.
    if (index == 0)
        caption.prepend(QStringLiteral("◀ "));
    if (index == monthCount() - 1)
        caption.append(QStringLiteral(" ▶"));
    painter.drawText(title, Qt::AlignCenter, caption);
    for (int weekday = 1; weekday <= 7; ++weekday)
        painter.drawText(QRect(month.left() + (weekday - 1) * navigatorCellWidth, month.top() + navigatorCellHeight,
                               navigatorCellWidth, navigatorCellHeight),
                         Qt::AlignCenter, greek.dayName(weekday, QLocale::NarrowFormat));
    for (int offset = 0; offset < 7 * navigatorWeeks; ++offset) {
        const QDate day = gridStart(index).addDays(offset);
        if (!showsDay(index, day))
            continue;
        const QRect cell = dayRect(day);
        const bool selected = day >= m_firstSelected && day <= m_lastSelected;
        if (selected)
            painter.fillRect(cell, QColor(0x33, 0x66, 0xCC));
        painter.setPen(selected ? Qt::white : navigatorMonthOf(day) == first ? Qt::black : Qt::gray);
        painter.drawText(cell, Qt::AlignCenter, QString::number(day.day()));
        if (day == QDate::currentDate()) {
            painter.setPen(Qt::red);
            // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width
            // and height, so it is shrunk to stay inside the cell.
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
    }
}

void TOxalDateNavigator::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    const QDate day = dayAt(point);
    if (day.isValid()) {
        if (event->modifiers() & Qt::ShiftModifier)
            setSelection(m_firstSelected, day);
        else
            setSelection(day, day);
        return;
    }
    // The title rows of the first and last calendars hold the month arrows.
    const QRect first = monthRect(0);
    const QRect last = monthRect(monthCount() - 1);
    if (point.y() < first.top() + navigatorCellHeight && point.x() < first.left() + navigatorCellWidth)
        priorMonth();
    else if (point.y() >= last.top() && point.y() < last.top() + navigatorCellHeight
             && point.x() >= last.right() - navigatorCellWidth)
        nextMonth();
}
