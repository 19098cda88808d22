#pragma once

class TVell_ShowRoutines;

// The show routines of the variable-category lists and the tree-catalogue
// print, through which the main window's actions and the other subsystems
// reach them: "Vell_DefineVarCateg" (list), "Vell_SelectVarCateg" (calling
// form, caption, list), "Vell_SelectVarCategModal" (calling form, caption,
// list, preselected ID) and "Vell_ShowPrTreeCode" (table ID). The pickers
// take the calling form first, as every picker routine does.
void Vell_RegisterVarCategRoutines(TVell_ShowRoutines &routines);
