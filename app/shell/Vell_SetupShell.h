#pragma once

class TVell_Registry;

// The setup entry of the shell's own windows and actions.
void Vell_SetupShell(TVell_Registry &registry);
