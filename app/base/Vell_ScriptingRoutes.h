#pragma once

#include "Vell_Route.h"

// What the scripting subsystem answers.
struct TVell_ScriptingRoutes : TVell_RouteGroup
{
    TVell_ScriptingRoutes() : TVell_RouteGroup("scripting") {}

    VELL_ROUTE(Oxal_ShowDebugForm, void());
    // Attribute 255: the editor; 0: the run-only screen.
    VELL_ROUTE(Vell_ShowApplScript, void(int Attribute));
    VELL_ROUTE(Vell_ShowScriptRec, void());
};
