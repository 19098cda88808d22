#pragma once

#include <Oxal_WindowKind.h>

class TVell_Registry;

// The one list of the subsystems' setup entries, in the order the start-up
// calls them; a new subsystem adds its entry and its kinds here.
void Vell_SetupSubsystems(TVell_Registry &registry);

// Every window kind of the framework and of every subsystem.
QList<TOxalWindowKind> Vell_AllWindowKinds();
