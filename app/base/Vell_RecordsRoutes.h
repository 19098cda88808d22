#pragma once

#include "Vell_Route.h"

struct TRecSet_InfoType;

// What the record sets, searches and lists answer.
struct TVell_RecordsRoutes : TVell_RouteGroup
{
    TVell_RecordsRoutes() : TVell_RouteGroup("records") {}

    // The set picker over the kinds listed (record-type codes); true with the
    // chosen set's header in Info.
    VELL_ROUTE(Vell_PickRecSet, bool(const QString &Caption, const QString &Kinds, TRecSet_InfoType &Info));
    VELL_ROUTE(Vell_SelectCases, void());
    VELL_ROUTE(Vell_ShowGetEnergAll, void());
    VELL_ROUTE(Vell_ShowCurrEnerg, void());
    VELL_ROUTE(Vell_AutoShowCurrEnerg, void());
    VELL_ROUTE(Vell_ShowSetActions, void());
    // Set -1: the list's own set picker.
    VELL_ROUTE(Vell_ShowCaseListOfSet, void(int SetID));
    VELL_ROUTE(Vell_ShowEnergListOfSet, void(int SetID));
    VELL_ROUTE(Vell_ShowCustListOfSet, void(int SetID));
    VELL_ROUTE(Vell_ShowAntiListOfSet, void(int SetID));
    VELL_ROUTE(Vell_ShowLspListOfSet, void(int SetID, int PersonKind));
    VELL_ROUTE(Vell_ShowIDs, void(const QString &Caption, const QStringList &IDs));
    VELL_ROUTE(Vell_ShowMassEnChange, void(int ActionSetID));
};
