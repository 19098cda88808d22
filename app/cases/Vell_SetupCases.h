#pragma once

class TVell_Registry;

// The setup entry of cases and actions: registers the action-type picker
// (kind 293) and its show routine "Vell_ShowEnTypePicker", whose arguments
// are the branches, the reason, the calling form, the prompt and the type
// shown first; and the case card (kind 300) with its show routine
// "Vell_ShowCaseCard", whose argument is the case ID (-1 a new case); and
// the action cards' openers "Vell_ShowEnCard", "Vell_ShowOneEnRest",
// "Vell_ShowOneEnEco" and "Vell_ShowOneEnDoc", whose argument is the action
// record (a TOneEnClass pointer) that the routine takes over; and
// the last-accessed lists of persons (901), case cards (902) and case
// actions (903) with "Vell_ShowLastPersons", "Vell_ShowLastCases" and
// "Vell_ShowLastCaseActions".
void Vell_SetupCases(TVell_Registry &registry);
