#pragma once

#include "Vell_Route.h"

// What the users, rights and administration subsystem answers.
struct TVell_AdministrationRoutes : TVell_RouteGroup
{
    TVell_AdministrationRoutes() : TVell_RouteGroup("administration") {}

    VELL_ROUTE(Vell_ShowAllRoles, void());
    VELL_ROUTE(Vell_ShowAllUsers, void());
    // The user print of the users a condition on T_USERS picks, under a caption.
    VELL_ROUTE(Vell_ShowUserPrint, void(const QString &Condition, const QString &Caption));
    VELL_ROUTE(Vell_ShowDefStdFields, void());
    VELL_ROUTE(Vell_ShowBackup, void());
    VELL_ROUTE(Vell_ShowLocSettings, void());
    VELL_ROUTE(Vell_ShowUserDefSets, void());
    VELL_ROUTE(Vell_ShowMergeCases, void());
    VELL_ROUTE(Vell_ShowMergeDoyDikast, void());
    VELL_ROUTE(Vell_ShowMergeEnTypes, void());
    VELL_ROUTE(Vell_ShowMergePersons, void());
    VELL_ROUTE(Vell_ShowMassDelete, void());
    VELL_ROUTE(Vell_ShowSetPCByTheme, void());
    VELL_ROUTE(Vell_ShowUserToEdik, void());
    // The hidden right-hand panels of module settings and maintenance tools.
    VELL_ROUTE(Vell_ShowExtSettings, void());
    VELL_ROUTE(Vell_ShowToolBox, void());
};
