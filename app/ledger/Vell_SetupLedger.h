#pragma once

class TVell_Registry;

// The setup entry of the ledger, fees and interest: the chart of accounts
// (kind 174) with the account picker's route, the ledger periods (kind 181),
// the work-timers window (kind 622) with the routes of a new timer and of a
// timer for an action,
// and the hooks of the main window's one-second tick and one-minute save and
// of the reload of the saved timers after login.
void Vell_SetupLedger(TVell_Registry &registry);
