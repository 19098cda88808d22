#pragma once

class TVell_Registry;

// The setup entry of persons and reference registers: the user-defined field
// editor (kind 700, show routine "Vell_ShowUsrDefine"), the label look-up
// of user-defined fields that other subsystems reach through the holders,
// the registers of courts, tax offices and land registries with their
// pickers ("Vell_SelectCourt", "Vell_SelectTaxOffice", "Vell_SelectLandReg":
// the calling window, then the caption) and cards, the action-type editor
// (kind 292, "Vell_DefineEnTypes"), the user pickers ("Vell_SelectUser",
// "Vell_SelectUserModal": the calling window, then the caption) and the quick
// action-type picker ("Vell_QuickSelectEnType").
void Vell_SetupPersons(TVell_Registry &registry);
