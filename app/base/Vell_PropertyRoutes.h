/*
 * Declares the calls by which the rest of the program reaches the property and
 * cadastral-declaration windows, gathered as one route group. The routes pass record numbers
 * rather than records, and those for printing and copying also take the window that asked.
 */
#pragma once

#include "Vell_Route.h"

// The routes pass this class by pointer only, so the declaration is enough here.
class TOxalFormF;

// What the property and cadastral-declarations subsystem answers.
struct TVell_PropertyRoutes : TVell_RouteGroup
{
    TVell_PropertyRoutes() : TVell_RouteGroup("property") {}

    VELL_ROUTE(Vell_ShowCaseKthmaDecls, void(int CaseID));
    VELL_ROUTE(Vell_ShowKthmaSelDecl, void());
    VELL_ROUTE(Vell_NewKthmaDecl, void(int CaseID));
    VELL_ROUTE(Vell_ShowKthmaDecl, void(int DeclID));
    // Mode 1 previews, mode 2 prints finally; the caller is the card or list
    // that asked.
    VELL_ROUTE(Vell_ShowKthmaDeclPrint, void(int Mode, int DeclID, TOxalFormF *Caller));
    VELL_ROUTE(Vell_ShowKthmaPayPrint, void(int Mode, int DeclID, TOxalFormF *Caller));
    VELL_ROUTE(Vell_ShowKthmaCopy, void(int CaseID, int DeclID, TOxalFormF *Caller));
    VELL_ROUTE(Vell_ShowKthmaSettings, void());
    VELL_ROUTE(Vell_ShowKthmaDirectors, void());
    VELL_ROUTE(Vell_ShowKthmaAllPlhrex, void());
    VELL_ROUTE(Vell_ShowAllCVRP, void());
    VELL_ROUTE(Vell_ShowSelProp, void());
    VELL_ROUTE(Vell_ShowSelRealEstate, void());
    VELL_ROUTE(Vell_ShowAllProp, void(int SetID, int Count));
    VELL_ROUTE(Vell_ShowAllRealEstate, void(int SetID, int Count));
};
