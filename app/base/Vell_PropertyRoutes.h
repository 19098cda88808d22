#pragma once

#include "Vell_Route.h"

// What the property and cadastral-declarations subsystem answers.
struct TVell_PropertyRoutes : TVell_RouteGroup
{
    TVell_PropertyRoutes() : TVell_RouteGroup("property") {}

    VELL_ROUTE(Vell_ShowCaseKthmaDecls, void(int CaseID));
    VELL_ROUTE(Vell_ShowKthmaSelDecl, void());
    VELL_ROUTE(Vell_ShowKthmaSettings, void());
    VELL_ROUTE(Vell_ShowKthmaDirectors, void());
    VELL_ROUTE(Vell_ShowKthmaAllPlhrex, void());
    VELL_ROUTE(Vell_ShowAllCVRP, void());
    VELL_ROUTE(Vell_ShowSelProp, void());
    VELL_ROUTE(Vell_ShowSelRealEstate, void());
    VELL_ROUTE(Vell_ShowAllProp, void(int SetID, int Count));
    VELL_ROUTE(Vell_ShowAllRealEstate, void(int SetID, int Count));
};
