#pragma once

#include "Oxal_ShortCut.h"
#include "Oxal_Types.h"

#include <QObject>
#include <QString>

#include <array>

// The appearance objects shared by the month calendar, the date edits and the
// date range. A change to a different value fires Changed; the same value
// fires nothing.

// Seven day names of at most 2 characters, Monday first.
class TDayName : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // weekday: 0 Monday ... 6 Sunday.
    QString Name(int weekday) const { return m_names.at(size_t(weekday)); }
    void SetName(int weekday, const QString &name);
    // Copies take the current language's names, whatever the source held.
    void Assign(const TDayName &source);
    void SetLanguageNames();

Q_SIGNALS:
    void Changed();

private:
    std::array<QString, 7> m_names;
};

// Twelve month names of at most 20 characters, January first.
class TMonthName : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // month: 1 ... 12.
    QString Name(int month) const { return m_names.at(size_t(month - 1)); }
    void SetName(int month, const QString &name);
    void Assign(const TMonthName &source);
    void SetLanguageNames();

Q_SIGNALS:
    void Changed();

private:
    std::array<QString, 12> m_names;
};

class TCalendarColors : public QObject
{
    Q_OBJECT
public:
    enum TColorRole { ColorArrow, ColorDates, ColorWeekEnd, ColorTitle, ColorValid };
    using QObject::QObject;
    TColor Color(TColorRole role) const { return m_colors.at(size_t(role)); }
    void SetColor(TColorRole role, TColor value);
    void Assign(const TCalendarColors &source);

Q_SIGNALS:
    void Changed();

private:
    std::array<TColor, 5> m_colors{0x000000, 0x000000, 0x0000FF, 0x800000, 0xFF0000};
};

// The keys of a date edit's three buttons: clear, drop-down, validate.
struct TButtonsShortCut {
    TShortCut BtnClear = Oxal_CtrlDelete;
    TShortCut BtnPopup = Oxal_CtrlDown;
    TShortCut BtnValidate = Oxal_CtrlEnter;
};
