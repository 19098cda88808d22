#pragma once

#include "Vell_Route.h"

#include <Oxal_Types.h>

class TOneEnClass;
class TOxalFormF;
class TYpEnF;

// What the diary, the calendars and the deadlines answer.
struct TVell_DiaryRoutes : TVell_RouteGroup
{
    TVell_DiaryRoutes() : TVell_RouteGroup("diary") {}

    VELL_ROUTE(Vell_ShowDiary, void());
    VELL_ROUTE(Vell_ShowHolDef, void());
    VELL_ROUTE(Vell_ShowHolCalendar, void());
    VELL_ROUTE(Vell_ShowCalcDateLimits, void());
    VELL_ROUTE(Vell_ShowDefSeires, void());
    // The card of a free event or task; it takes the record over.
    VELL_ROUTE(Vell_ShowOneEnFree, void(std::unique_ptr<TOneEnClass> Record));
    // A new task or event of the handler in the clicked slot.
    VELL_ROUTE(Vell_StartNewTaskEvent, void(int User, TDateTime When, TDateTime UpTo));
    // An action card opened from the diary has stored its action: the diary
    // shows it as stored (its date, time, text, or no longer at all).
    VELL_ROUTE(Vell_Diary_UpdateByEnergForm, void(const TOneEnClass &Record));
    // A base action and type of -1 for none; the new actions come back into
    // the calling case-actions window.
    VELL_ROUTE(Vell_ShowYpEnAddSeira, void(int Kind, int CaseID, int ActionID, TYpEnF *CaseWindow, int ActionType));
    VELL_ROUTE(Vell_ShowGetSeires, void(int Kind, int CaseID, int ActionID, TOxalFormF *Caller, int ActionType));
};
