#pragma once

class TVell_Registry;

// The setup entry of the ledger, fees and interest: the work-timers window
// (kind 622) with its show routines "Vell_ShowChronos", "Vell_NewChrono" and
// "Vell_StartChronoForEnerg" (whose argument is the action record, a
// TOneEnClass pointer that the routine only reads), and the hooks of the
// main window's one-second tick and one-minute save and of the reload of the
// saved timers after login.
void Vell_SetupLedger(TVell_Registry &registry);
