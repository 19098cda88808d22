#pragma once

class TVell_Registry;

// The record sets' setup entry: the set picker's window kind and show
// routine, the naming dialog's rows of the product, the case search
// builder, the find-cases entry with the quick case search, and the storing
// of the find-cases settings with the main window's.
void Vell_SetupRecords(TVell_Registry &registry);
