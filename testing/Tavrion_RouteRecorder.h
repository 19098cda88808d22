#pragma once

// Fills routes of the product's registry with recorders, for the tests of
// the product's libraries, which link the registry. Header-only.

#include <Vell_Routes.h>

#include <initializer_list>

// Every call of one of `routes` reaches `recorder` with the route's name and
// its arguments (numbers and texts as they are, pointers as their address).
inline void Tavrion_RecordRoutes(std::initializer_list<TVell_RouteSlot *> routes, const TVell_RouteRecorder &recorder)
{
    for (TVell_RouteSlot *route : routes)
        route->FillWithRecorder(recorder);
}

// The route of `routes` that answers to `name`, or null: for tables of cases
// that name the route a control must take.
inline TVell_RouteSlot *Tavrion_RouteNamed(TVell_Routes &routes, const QString &name)
{
    for (TVell_RouteSlot *route : routes.AllSlots())
        if (route->Name() == name)
            return route;
    return nullptr;
}
