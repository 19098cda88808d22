#pragma once

#include <Oxal_WindowKind.h>

#include <QList>

inline constexpr int VellKind_Diary = 187;         // the diary
inline constexpr int VellKind_PrExDiary = 188;     // the diary's print
inline constexpr int VellKind_NewTaskEvent = 189;  // a new task or event of a case
inline constexpr int VellKind_HolDef = 624;        // holiday definitions
inline constexpr int VellKind_HolCalendar = 625;   // dated holidays
inline constexpr int VellKind_CalcDatesLim = 628;  // deadline calculator
inline constexpr int VellKind_DefASeira = 629;     // the card of one action series
inline constexpr int VellKind_YpEnAddSeira = 630;  // an action series added to a case
inline constexpr int VellKind_OneEnFree = 525;     // the card of a free event or task
inline constexpr int VellKind_AlarmList = 642;     // today's reminders

// Logical tables of the holidays: rights selections and whole-table locks.
inline constexpr int VellTable_Holidays = 46;
inline constexpr int VellTable_HolidaysDef = 47;
// Both tables of the action series.
inline constexpr int VellTable_Processes = 44;

inline const QList<TOxalWindowKind> &Vell_DiaryKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_Diary", VellKind_Diary},
        {"VellKind_PrExDiary", VellKind_PrExDiary},
        {"VellKind_HolDef", VellKind_HolDef},
        {"VellKind_HolCalendar", VellKind_HolCalendar},
        {"VellKind_CalcDatesLim", VellKind_CalcDatesLim},
        {"VellKind_DefASeira", VellKind_DefASeira},
        {"VellKind_YpEnAddSeira", VellKind_YpEnAddSeira},
        {"VellKind_NewTaskEvent", VellKind_NewTaskEvent},
        {"VellKind_OneEnFree", VellKind_OneEnFree},
        {"VellKind_AlarmList", VellKind_AlarmList},
    };
    return kinds;
}
