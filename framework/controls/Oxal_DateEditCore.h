#pragma once

#include "Oxal_CalendarAppearance.h"
#include "Oxal_DateText.h"
#include "Oxal_EditWBtn.h"
#include "Oxal_Today.h"

class TOxalCalendar;
class TOxalDtCalPop;
#include <QPainter>

enum TDateOption : quint16 {
    doButtonTabStop = 0x0001,
    doCanClear = 0x0002,
    doCanPopup = 0x0004,
    doCanValidate = 0x0008,
    doEmptyAsToday = 0x0010,
    doFocusOnError = 0x0020,
    doIsMasked = 0x0040,
    doIsModal = 0x0080,
    doPopupToday = 0x0100,
    doShowCancel = 0x0200,
    doShowNumWeek = 0x0400,
    doShowToday = 0x0800,
};
Q_DECLARE_FLAGS(TDateOptions, TDateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDateOptions)

enum TOxalSQlDateLimit { daDownLimit, daUpLimit };

// What a date edit's text reads as, for a caller about to use its date.
enum class TDateReading { Read, Empty, Unreadable };

// What the two date edits share: typing (digits and the date separator only),
// completion of partial input, reading the text into Date, the display, the
// invalid text in the error colour, the drop-down calendar, and the clear,
// drop-down and validate actions. The edits differ only in their buttons.
//
// Date is a TDateTime; 0 is the empty date (an empty text).
class TOxalDateEditCore : public TOxalCustomEditWBtn
{
    Q_OBJECT
public:
    static constexpr TDateOptions DefaultOptions = TDateOptions(doButtonTabStop | doCanClear | doCanPopup | doFocusOnError
                                                                | doShowCancel | doShowToday);

    explicit TOxalDateEditCore(QWidget *parent = nullptr);
    ~TOxalDateEditCore() override;

    // Writing shows the date, makes DateCorrect true and marks the edit
    // modified; reading does not read the text (DoDate does).
    TDateTime Date() const { return m_date; }
    void SetDate(TDateTime value);
    void DoDate();
    bool DateCorrect() const { return m_dateCorrect; }
    void SetDateCorrect(bool value);
    // Reads the text and tells what it held, with the date when it held one
    // (0 when empty). An unreadable text leaves Date() at an earlier date the
    // edit no longer shows, so a store, run or search takes Date() only
    // through this answer.
    TDateReading ReadDate(TDateTime &date);

    TDateOptions Options() const { return m_options; }
    void SetOptions(TDateOptions value);
    int CenturyThreshold() const { return m_centuryThreshold; }
    void SetCenturyThreshold(int value) { m_centuryThreshold = value; }
    bool UseThreshold() const { return m_useThreshold; }
    void SetUseThreshold(bool value) { m_useThreshold = value; }
    TDateFormat DateFormat() const { return m_dateFormat; }
    void SetDateFormat(TDateFormat value);
    bool FlatStyle() const { return m_flatStyle; }
    void SetFlatStyle(bool value);
    TButtonsShortCut ShortCuts;
    TColor ErrorTextColor() const { return m_errorTextColor; }
    void SetErrorTextColor(TColor value) { m_errorTextColor = value; }

    TCalendarColors *ColorCalendar() const { return m_colorCalendar; }
    TDayName *DayNames() const { return m_dayNames; }
    TMonthName *MonthNames() const { return m_monthNames; }
    void SetMonthAndDays();

    // Handed to the drop-down calendar.
    int KeyRepeat() const;
    void SetKeyRepeat(int value);
    bool OnlyMonth() const;
    void SetOnlyMonth(bool value);
    bool OnlyValidDates() const;
    void SetOnlyValidDates(bool value);
    int StartOfWeek() const;
    void SetStartOfWeek(int value);
    int StartOfWeekend() const;
    void SetStartOfWeekend(int value);
    int WeekEndDays() const;
    void SetWeekEndDays(int value);
    int TrackStyle() const;
    void SetTrackStyle(int value);
    const QList<QDate> &ValidDates() const;
    bool DateInList(const QDate &date) const;
    void AddValidDate(const QDate &date);
    void ClearValidDates();

    TOxalSQLDialect SQLDialect = diFirebird;
    TOxalSQlDateLimit SqlDateLimit = daUpLimit;
    bool HasTimeAlso = false;
    // The date as "2017/10/15" for a statement; empty for an invalid text.
    QString SqlDate();

    void SetTodayFunction(TOxalTodayFunction today);
    QDate Today() const { return Oxal_TodayFrom(m_today); }
    // The longest text the edit shows for a date of today's century.
    QString WidestDateText() const;

    TOxalDtCalPop *PopupForm() const { return m_popup; }
    // Gives the drop-down the edit's font, colours and names again.
    void Dynamic_InitFormCalendar();

    // The three button actions; the sender is passed on to OnValidateClick.
    void PopupCalendar(QObject *sender = nullptr);
    void ClearDate(QObject *sender = nullptr);
    void ValidateDate(QObject *sender = nullptr);
    void AfterClick(QObject *sender = nullptr);

    // The part (1 day, 2 month, 3 year) last selected by a click or a separator.
    int SelectedPart() const { return m_selectedPart; }

Q_SIGNALS:
    void OnClick();
    void OnAfterClick();
    void OnValidateClick(QObject *sender);
    void OnEnter();
    void OnExit();
    void BeforeNewMonth(TDateTime firstDay, TDateTime lastDay);
    void AfterNewMonth(TDateTime firstDay, TDateTime lastDay);
    void OnDrawTrack(QPainter *painter, const QRect &cell, bool passing);

protected:
    // The buttons of the concrete edit.
    virtual bool hasClearButton() const = 0;
    virtual bool hasPopupButton() const = 0;
    virtual bool hasValidateButton() const = 0;
    virtual void optionsChanged(TDateOptions previous) = 0;

    bool keyDown(QKeyEvent *event) override;
    bool keyPress(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void showDate();
    void readText();
    void failReading();
    void popupClosed();
    void selectPart(int part);
    void separatorPositions(int &first, int &second) const;
    bool buttonShortCut(const QKeyEvent *event);
    bool admitted(QChar c) const;

    TOxalDateFormats m_formats;
    TOxalTodayFunction m_today;
    TDateTime m_date = 0;
    bool m_dateCorrect = true;
    TColor m_correctTextColor = 0x000000;
    TColor m_errorTextColor = 0x0000FF;
    TDateOptions m_options = DefaultOptions;
    int m_centuryThreshold = 50;
    bool m_useThreshold = true;
    TDateFormat m_dateFormat = dtfShort;
    bool m_flatStyle = false;
    int m_selectedPart = 0;
    TCalendarColors *m_colorCalendar;
    TDayName *m_dayNames;
    TMonthName *m_monthNames;
    TOxalDtCalPop *m_popup;
};
