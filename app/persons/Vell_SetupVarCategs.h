#pragma once

class TVell_Registry;

// The setup entry of the variable-category lists and the tree-catalogue
// print: registers the show routines "Vell_DefineVarCateg" (list),
// "Vell_SelectVarCateg" (caption, list, calling form), "Vell_SelectVarCategModal"
// (caption, list, preselected ID, calling form) and "Vell_ShowPrTreeCode"
// (table ID), through which the main window's actions and the other
// subsystems reach them.
void Vell_SetupVarCategs(TVell_Registry &registry);
