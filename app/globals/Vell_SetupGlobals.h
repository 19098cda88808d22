#pragma once

class TVell_Registry;

// The setup entry of the help-table cache: creates the globals form (owned by
// the data module, stored as the application's Appl_GlobalsForm) and plugs
// its loads into the start-up: the reload of the logged-in user, the load of
// every help table, and the reloads that other workstations' change notices
// ask for.
void Vell_SetupGlobals(TVell_Registry &registry);
