#pragma once

class TVell_Registry;

// The setup entry of debt collection: its show routines and windows.
void Vell_SetupCollection(TVell_Registry &registry);
