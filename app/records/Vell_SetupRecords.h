#pragma once

class TVell_Registry;

// The record sets' setup entry: the set picker's window kind and route, the
// naming dialog's rows of the product, the case search builder, the
// find-cases entry with the quick case search, the lists of a set with their
// mass changes, the action searches, the opener of linked files, and the
// storing of the find-cases settings with the main window's.
void Vell_SetupRecords(TVell_Registry &registry);
