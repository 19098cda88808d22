#pragma once

#include <QDate>
#include <QRect>
#include <QWidget>

// The date navigator: rows by columns of month calendars from a first month,
// the selected days (a click picks a day, a shift-click a range), the arrows
// of the first and last calendars to the prior and next month. The first
// calendar shows the days of the month before in its first week, the last
// one the days of the month after in its last weeks; together they make the
// real visible period, whose change is signalled once per move.
class TOxalDateNavigator : public QWidget
{
    Q_OBJECT

public:
    explicit TOxalDateNavigator(QWidget *parent = nullptr);

    void setMonthGrid(int rows, int columns);
    int monthRows() const { return m_rows; }
    int monthColumns() const { return m_columns; }
    int monthCount() const { return m_rows * m_columns; }
    void setFirstMonth(const QDate &month);
    QDate firstMonth() const { return m_firstMonth; }

    void setSelection(const QDate &first, const QDate &last);
    QDate firstSelected() const { return m_firstSelected; }
    QDate lastSelected() const { return m_lastSelected; }
    void goToDate(const QDate &date);
    void goToToday();
    void nextMonth();
    void priorMonth();

    // The months shown: the first day of the first to the last day of the last.
    QDate monthsStart() const { return m_firstMonth; }
    QDate monthsEnd() const { return m_firstMonth.addMonths(monthCount()).addDays(-1); }
    // The real visible period, adjacent months' days included.
    QDate visibleStart() const;
    QDate visibleEnd() const;

    QRect dayRect(const QDate &day) const;
    QDate dayAt(const QPoint &point) const;
    QSize sizeHint() const override;
    // The whole grid of months: a narrower navigator would cut off weekdays.
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void selectionChanged(const QDate &first, const QDate &last);
    void periodChanged(const QDate &start, const QDate &end);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QRect monthRect(int index) const;
    QDate gridStart(int index) const; // the Monday of the calendar's first row
    bool showsDay(int index, const QDate &day) const;
    void paintMonth(QPainter &painter, int index) const;
    void moveFirstMonth(const QDate &month);

    int m_rows = 1;
    int m_columns = 1;
    QDate m_firstMonth;
    QDate m_firstSelected;
    QDate m_lastSelected;
};
