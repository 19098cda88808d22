#pragma once

class TVell_Registry;

// The setup entry of cases and actions: the action-type picker (kind 293),
// the case card (kind 300), the case's actions (301), the one-case export,
// the action cards and the last-accessed lists of persons (901), case cards
// (902) and case actions (903), with the routes of the cases group.
void Vell_SetupCases(TVell_Registry &registry);
