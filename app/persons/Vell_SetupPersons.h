#pragma once

class TVell_Registry;

// The setup entry of persons and reference registers: the user-defined field
// editor (kind 700, show routine "Vell_ShowUsrDefine") and the label look-up
// of user-defined fields that other subsystems reach through the holders.
void Vell_SetupPersons(TVell_Registry &registry);
