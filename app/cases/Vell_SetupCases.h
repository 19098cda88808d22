#pragma once

class TVell_Registry;

// The setup entry of cases and actions: registers the action-type picker
// (kind 293) and its show routine "Vell_ShowEnTypePicker", whose arguments
// are the branches, the reason, the calling form, the prompt and the type
// shown first.
void Vell_SetupCases(TVell_Registry &registry);
