#pragma once

#include "Vell_Route.h"

class TOneEnClass;
struct TGetEnTypeParams;

// What the cases and actions subsystem answers: the case card, the case's
// actions, the action cards and the action-type picker.
struct TVell_CasesRoutes : TVell_RouteGroup
{
    TVell_CasesRoutes() : TVell_RouteGroup("cases") {}

    VELL_ROUTE(Vell_ShowCaseCard, void(int CaseID));
    VELL_ROUTE(Vell_ShowCaseActions, void(int CaseID, bool RestorePosition));
    VELL_ROUTE(Vell_ShowExOneCase, void(int CaseID));
    VELL_ROUTE(Vell_ShowCopyEn2OtherCases, void(int TableID, int ActionID, int CaseID, int OpponentID, int CustomerID));
    // The card that fits the action's sub-table and type; it takes the record over.
    VELL_ROUTE(Vell_ShowEnCard, void(std::unique_ptr<TOneEnClass> Record));
    // Answers through the requesting window's CallBack with reason 293.
    VELL_ROUTE(Vell_ShowEnTypePicker, void(const TGetEnTypeParams &Params));
    VELL_ROUTE(Vell_ShowLastPersons, void());
    VELL_ROUTE(Vell_ShowLastCases, void());
    VELL_ROUTE(Vell_ShowLastCaseActions, void());
};
