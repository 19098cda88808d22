#pragma once

#include "Vell_Route.h"

// What the shell answers for the menus of the main window it builds.
struct TVell_ShellRoutes : TVell_RouteGroup
{
    TVell_ShellRoutes() : TVell_RouteGroup("shell") {}

    VELL_ROUTE(Vell_ShowAbout, void());
    VELL_ROUTE(Vell_ShowChangePassw, void());
    VELL_ROUTE(Vell_ShowCompanionPrograms, void());
    VELL_ROUTE(Vell_ShowGenSettings, void());
    VELL_ROUTE(Vell_ShowFreeSQL, void());
};
