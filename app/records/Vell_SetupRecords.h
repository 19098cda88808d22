#pragma once

class TVell_Registry;

// The record sets' setup entry: the set picker's window kind and show
// routine, the naming dialog's rows of the product, the case search
// builder, the find-cases entry with the quick case search, the case list
// of a set ("Vell_ShowCaseListOfSet", the set ID, -1 for the chooser) with
// its mass changes ("Vell_ShowMassChangeCaseUser" on a case set,
// "Vell_ShowMassEnChange" on an action set), and the storing of the
// find-cases settings with the main window's.
void Vell_SetupRecords(TVell_Registry &registry);
