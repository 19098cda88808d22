#pragma once

class TVell_Registry;

// The record sets' setup entry: the set picker's window kind and show
// routine, the naming dialog's rows of the product and the case search
// builder.
void Vell_SetupRecords(TVell_Registry &registry);
