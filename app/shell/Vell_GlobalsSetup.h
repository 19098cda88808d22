#pragma once

class TVell_ApplInfo;
class TVell_DM;

// Creates the globals form (owned by the data module, stored as the
// application's Appl_GlobalsForm) and plugs its loads into the start-up: the
// reload of the logged-in user, the load of every help table, and the
// reloads that other workstations' change notices ask for.
void Vell_Globals_Setup(TVell_ApplInfo &info, TVell_DM &dm);
