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
// action-type picker ("Vell_QuickSelectEnType"), and the person search and
// pickers ("Vell_ShowPersonSearch": person kind, caption, button flags;
// "Vell_ShowCustPicker", "Vell_ShowAntiPicker": caption, flags;
// "Vell_ShowLspPicker": window kind, flags; each with the calling window at
// any place, flags 1 when none are given) with the case picker
// ("Vell_SelectACase": the calling window, then the caption).
void Vell_SetupPersons(TVell_Registry &registry);
