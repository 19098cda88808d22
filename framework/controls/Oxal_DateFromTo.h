#pragma once

#include "Oxal_CalendarAppearance.h"
#include "Oxal_DateEditCore.h"
#include "Oxal_Today.h"
#include "Oxal_Types.h"

#include <QFrame>
#include <QPointer>

class QAction;
class QLabel;
class QMenu;
class TOxalDateEdit;
class TOxalShape;

// The date range of the search and list windows: a from and a to date edit
// with their labels, a coloured bar that switches the mode (green between the
// limits, red outside them, black the column empty) and a grey button that
// opens the menu of predefined periods. It gives its state as an SQL condition
// on one column, as a description for report headers and as a stored text.
class TOxalDateFromTo : public QFrame
{
    Q_OBJECT
public:
    enum TOrientation { oHorizNarrow, oHorizontal, oVertical, oVertNarrow };

    explicit TOxalDateFromTo(QWidget *parent = nullptr);

    TDateTime DateFrom() const;
    void SetDateFrom(TDateTime value);
    TDateTime DateTo() const;
    void SetDateTo(TDateTime value);
    // Both edits read their texts: the first that holds no date, or none.
    // An edit left so keeps an earlier date, which DateFrom and DateTo give.
    TOxalDateEdit *UnreadableEdit();
    // The three values together, as the settings store them.
    TOxalDateRangeValues Values() const { return {DateFrom(), DateTo(), m_howUseRange}; }
    void SetValues(const TOxalDateRangeValues &values);
    THowUseRange HowUseRange() const { return m_howUseRange; }
    void SetHowUseRange(THowUseRange value);
    // The cycle between, outside, empty, as a press on the mode bar does.
    void SwitchHowUseRange();

    bool ShowHowUseRange() const { return m_showHowUseRange; }
    void SetShowHowUseRange(bool value);
    bool ShowPopupRange() const { return m_showPopupRange; }
    void SetShowPopupRange(bool value);
    TOrientation PanelOrientation() const { return m_orientation; }
    void SetPanelOrientation(TOrientation value);
    QString TextFrom() const;
    void SetTextFrom(const QString &value);
    QString TextTo() const;
    void SetTextTo(const QString &value);
    QMenu *PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu *menu) { m_popupMenu = menu; }
    void SetPopupHint(const QString &hint);

    QString SQLField;
    TOxalSQLDialect SQLDialect = diFirebird;
    bool HasTimeAlso = false;
    QString ObjID;
    int IntValue = 0;
    QString StrValue;
    QString PrintDateFormat = QStringLiteral("dd.mm.yyyy");

    // Written to both edits; read from the from edit.
    TDateOptions Options() const;
    void SetOptions(TDateOptions value);
    void SetDateFormat(TDateFormat value);
    void SetReadOnly(bool value);
    void SetEdOptions(TOxalEditOptions value);
    void SetSpecialKey(TShortCut value);
    void SetFocusColor(TColor value);
    void SetColor(TColor value);
    void SetErrorTextColor(TColor value);
    void SetShortCuts(const TButtonsShortCut &value);
    void SetStartOfWeek(int value);

    TCalendarColors *ColorCalendar() const { return m_colorCalendar; }
    TDayName *DayNames() const { return m_dayNames; }
    TMonthName *MonthNames() const { return m_monthNames; }
    // The language's names, and with the flag the captions "Από" and "Έως".
    void SetMonthAndDays(bool alsoLabels);

    QString SQLScript();
    QString SQLScript_ForExist();
    QString Description() const;
    QString GetAsString() const;
    void SetFromString(const QString &text, THowUseRange defaultMode, TDateTime defaultFrom, TDateTime defaultTo);
    void ClearDate(QObject *sender = nullptr);
    // Applies the period of a menu item (its Tag) to the two edits.
    void Select_Period_By_Menu(QAction *item);

    void SetTodayFunction(TOxalTodayFunction today);
    TOxalDateEdit *FromEdit() const { return m_fromEdit; }
    TOxalDateEdit *ToEdit() const { return m_toEdit; }
    TOxalShape *ModeBar() const { return m_modeBar; }
    TOxalShape *PeriodButton() const { return m_periodButton; }
    QLabel *EmptyModeLabel() const { return m_emptyLabel; }
    // The mode bar's hint, in the framework's words.
    static QString ModeBarHint();

    // The panel lays its edits out itself; layouts get the size it takes,
    // so that a grid row never cuts the edits short.
    QSize sizeHint() const override { return m_naturalSize; }
    QSize minimumSizeHint() const override { return m_naturalSize; }

Q_SIGNALS:
    void OnChangeFrom();
    void OnChangeTo();
    void OnExitFrom();
    void OnExitTo();
    void OnDrawTrack(QPainter *painter, const QRect &cell, bool passing);

private:
    TOxalDateEdit *makeEdit();
    QLabel *makeLabel();
    void forBothEdits(const std::function<void(TOxalDateEdit *)> &change);
    void moveOnAfterValidation(QObject *sender);
    void openPeriodMenu(const QPoint &at);
    void periodChosen(QAction *item);
    void showMode();
    void doLayout();
    void layoutRow(int top, int gap, int labelLeft);
    void layoutColumn(int gap, int labelLeft, int editLeft);
    QString condition(bool subQuery);

    QSize m_naturalSize;
    TOxalDateEdit *m_fromEdit;
    TOxalDateEdit *m_toEdit;
    QLabel *m_fromLabel;
    QLabel *m_toLabel;
    QLabel *m_emptyLabel;
    TOxalShape *m_modeBar;
    TOxalShape *m_periodButton;
    TCalendarColors *m_colorCalendar;
    TDayName *m_dayNames;
    TMonthName *m_monthNames;
    QPointer<QMenu> m_popupMenu;
    TOxalTodayFunction m_today;
    THowUseRange m_howUseRange = oxalptBetween;
    bool m_showHowUseRange = true;
    bool m_showPopupRange = true;
    TOrientation m_orientation = oHorizontal;
};
