#pragma once

#include "Vell_Route.h"

// What the debt-collection subsystem answers; a negative set ID makes the
// window show its own set picker.
struct TVell_CollectionRoutes : TVell_RouteGroup
{
    TVell_CollectionRoutes() : TVell_RouteGroup("collection") {}

    VELL_ROUTE(Vell_ShowAllYpColl, void(int SetID));
    VELL_ROUTE(Vell_ShowCollCasesSpecMoves, void(int SetID));
    VELL_ROUTE(Vell_ShowCasesPart2Users, void(int SetID));
    VELL_ROUTE(Vell_ShowCollProcess, void());
    VELL_ROUTE(Vell_ShowCaseSetToUser, void());
    VELL_ROUTE(Vell_ShowCollCaseSetDisp, void());
    VELL_ROUTE(Vell_ShowCollSettings, void());
    VELL_ROUTE(Vell_ShowCollCustEnTypes, void(int CreditorCode));
    // The same debtor under other person records.
    VELL_ROUTE(Vell_ShowCollFindSames, void(int PersonID, int PersonKind, const QString &TaxNumber,
                                            const QString &FirstName, const QString &Surname,
                                            const QString &IdentityNumber));
};
