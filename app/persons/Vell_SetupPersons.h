#pragma once

class TVell_Registry;

// The setup entry of persons and reference registers: the user-defined field
// editor (kind 700), the label look-up of user-defined fields that other
// subsystems reach through the holders, the registers of courts, tax offices
// and land registries with their pickers and cards, the action-type editor
// (kind 292), the user pickers, the quick action-type picker, the variable
// categories, and the person cards, search and pickers: the routes of the
// persons group.
void Vell_SetupPersons(TVell_Registry &registry);
