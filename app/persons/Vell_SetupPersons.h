#pragma once

class TVell_Registry;

// The setup entry of persons and reference registers: the user-defined field
// editor (kind 700, show routine "Vell_ShowUsrDefine"), the action-type
// editor (kind 292, "Vell_DefineEnTypes"), the user picker ("Vell_SelectUser")
// and the quick action-type picker ("Vell_QuickSelectEnType"), and the label
// look-up of user-defined fields that other subsystems reach through the holders.
void Vell_SetupPersons(TVell_Registry &registry);
