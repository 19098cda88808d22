#pragma once

#include "Oxal_CalendarAppearance.h"
#include "Oxal_CalendarLogic.h"
#include "Oxal_Today.h"
#include "Oxal_Types.h"

#include <QPainter>
#include <QWidget>

class QMenu;
class QTimer;

// The month calendar of the date edits' drop-down: one month as six weeks
// under a title with the month and year, arrow buttons for the previous and
// next month and year, optional ISO week numbers, today and cancel buttons.
// Keyboard: arrows by day and week, Page Up/Down by month, Home/End by year,
// Space today, Enter accepts, Escape cancels.
class TOxalCalendar : public QWidget
{
    Q_OBJECT
public:
    enum TTrackStyle { tsOwnerDraw, tsButton, tsEllipse };
    enum TCalendarButton { cbtNone, cbtPrevYear, cbtPrevMonth, cbtNextMonth, cbtNextYear };

    explicit TOxalCalendar(QWidget *parent = nullptr);
    ~TOxalCalendar() override;

    // 0 is no date; writing it keeps the month shown.
    TDateTime Date() const;
    void SetDate(TDateTime value);
    QDate SelectedDate() const { return m_date; }
    int ShownYear() const { return m_year; }
    int ShownMonth() const { return m_month; }
    // The day number of cell 1 to 42 (0 blank), and the cell of the date.
    int CellDay(int cell) const;
    int CurrentCell() const;

    TCalendarColors *Colors() const { return m_colors; }
    void SetColors(const TCalendarColors &colors);
    TDayName *DayNames() const { return m_dayNames; }
    TMonthName *MonthNames() const { return m_monthNames; }

    int StartOfWeek() const { return m_startOfWeek; }
    void SetStartOfWeek(int value);
    int StartOfWeekEnd() const { return m_startOfWeekEnd; }
    void SetStartOfWeekEnd(int value);
    int WeekEndDays() const { return m_weekEndDays; }
    void SetWeekEndDays(int value);
    bool ShowNumWeek() const { return m_showNumWeek; }
    void SetShowNumWeek(bool value);
    bool ShowToday() const { return m_showToday; }
    void SetShowToday(bool value);
    bool ShowCancel() const { return m_showCancel; }
    void SetShowCancel(bool value);
    bool OnlyMonth() const { return m_onlyMonth; }
    void SetOnlyMonth(bool value);
    bool OnlyValidDates() const { return m_onlyValidDates; }
    void SetOnlyValidDates(bool value);
    TTrackStyle TrackStyle() const { return m_trackStyle; }
    void SetTrackStyle(TTrackStyle value);
    int KeyRepeat() const;
    void SetKeyRepeat(int milliseconds);
    void SetTodayFunction(TOxalTodayFunction today) { m_today = std::move(today); }
    QDate Today() const { return Oxal_TodayFrom(m_today); }

    const QList<QDate> &ValidDates() const { return m_validDates; }
    void AddValidDate(const QDate &date);
    void ClearValidDates();
    bool DateInList(const QDate &date) const;

    void SetIdealSize();
    // Repaints parts of the calendar: 0 everything, 1 the current day, 2 the
    // days and the small buttons, 3 with the title, 4 with the day names, 5 all
    // but the frame; other levels nothing.
    void CalRefresh(int level);
    // The areas of the calendar, for painting and hit-testing.
    QRect CellRect(int cell) const;
    QRect ButtonRect(TCalendarButton button) const;
    QRect TitleRect() const;
    QRect TodayButtonRect() const;
    QRect CancelButtonRect() const;
    int CellAt(QPoint point) const;
    QMenu *MonthMenu() const { return m_monthMenu; }

Q_SIGNALS:
    void OnDateChange();
    void OnDateClick();
    void OnKeyEnter();
    void OnKeyCancel();
    void OnKillFocus();
    void BeforeNewMonth(TDateTime firstDay, TDateTime lastDay);
    void AfterNewMonth(TDateTime firstDay, TDateTime lastDay);
    void OnDrawTrack(QPainter *painter, const QRect &cell, bool passing);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct TMetrics {
        int fontWidth = 0, fontHeight = 0, buttonWidth = 16, border = 3, indent = 3, weekWidth = 0;
        int width = 0, height = 0;
    };

    void moveTo(const QDate &date);
    void step(TOxalCalendarKey key);
    void showMonthOf(const QDate &date);
    void rebuildGrid();
    bool choosable(int cell) const;
    QDate dateOfCell(int cell) const;
    void repeatHeldButton();
    TOxalCalendarKey keyOfButton(TCalendarButton button) const;
    void setHover(int cell);
    TColor dayColor(int cell) const;
    int gridLeft() const;
    int gridTop() const;

    void paintArrowButton(QPainter &painter, TCalendarButton button) const;
    void paintTitle(QPainter &painter) const;
    void paintDayNames(QPainter &painter) const;
    void paintDays(QPainter &painter) const;
    void paintWeekNumbers(QPainter &painter) const;
    void paintSmallButtons(QPainter &painter) const;
    void paintMark(QPainter &painter, int cell, bool passing) const;

    TMetrics m_metrics;
    TCalendarColors *m_colors;
    TDayName *m_dayNames;
    TMonthName *m_monthNames;
    QMenu *m_monthMenu;
    QTimer *m_repeatTimer;
    TOxalTodayFunction m_today;
    QList<QDate> m_validDates;
    QDate m_date;
    int m_year = 0;
    int m_month = 0;
    std::array<int, 42> m_cells{};
    int m_hoverCell = 0;
    bool m_dayPressed = false;
    TCalendarButton m_heldButton = cbtNone;
    int m_startOfWeek = 1;
    int m_startOfWeekEnd = 6;
    int m_weekEndDays = 2;
    bool m_showNumWeek = false;
    bool m_showToday = true;
    bool m_showCancel = false;
    bool m_onlyMonth = false;
    bool m_onlyValidDates = false;
    TTrackStyle m_trackStyle = tsButton;
};
