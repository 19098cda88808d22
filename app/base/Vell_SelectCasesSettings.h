#pragma once

// The find-cases entry's settings: which search it opens ("CURRENT_SELECT_WAYS"
// / "Select_Cases" of the per-user settings file) and the complex search's
// saved criteria (the file "Select_Cases.dat" of the private folder).
// They are read once per run, on the first search, and written back when the
// main window stores its settings.
void Vell_LoadSelectCasesSettings();
void Vell_StoreSelectCasesSettings();

// The per-user settings of the last-accessed lists (section
// "LASTACC_LOG_SETTINGS") into the application's UserLogInfo; an absent key takes its default, which is
// written into the file, except "LogCasesEnerg", which only the actions
// window's settings write.
void Vell_Load_LastAccLogSettings();
// The automatic display of the actions of a period at start-up (section
// "AUTO_START_CURR_ENERG") into the application's AutoTimer_Info: its day
// counts, and the three flags, which keep their current values when absent;
// an absent key is written with the value taken. The store writes them all.
void Vell_Load_AutoStartCurrEnergSettings();
void Vell_Store_AutoStartCurrEnergSettings();
// Writes the persons' part, the case cards' part, the case actions' part or
// the ledger documents' part.
void Vell_Store_LastSynallLogSettings();
void Vell_Store_LastCasesLogSettings();
void Vell_Store_LastCaseEnergLogSettings();
void Vell_Store_LastLGDocsLogSettings();
