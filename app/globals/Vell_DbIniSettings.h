#pragma once

#include <QString>

class TOxalDataSet;
class TVell_ApplInfo;

// The product's office-wide settings sections, moved between the cached
// T_DBINI rows (or a settings window's editing copy of them) and the
// application information, in both directions. A missing key gives its
// default; nothing here talks to the server.

// Reads every section into `info`: the APPL sections (the document folders
// first), then "LG_MAIN", "DIKOGR_MAIN", "TEL_SETTINGS_V4", "COLL_SETTINGS"
// and "ENSHMA_MAIN".
void Vell_Apply_DbIniSettings(TVell_ApplInfo &info, TOxalDataSet &DbIniT);
// The same into the program's application information, when there is one;
// every load, notice re-read and opening of the settings rows ends with it.
void Vell_Apply_DbIniSettings(TOxalDataSet &DbIniT);
// The key of "COLL_SETTINGS" that holds the customer ID of a creditor firm.
QString Vell_CollCreditorKey(int code);
void Restore_DbIni_ApplSections(TVell_ApplInfo &info, TOxalDataSet &DbIniT);

// Write the values of `info` into an editing copy (adding or updating rows);
// the caller saves it.
void Store_DbIni_ApplSections(const TVell_ApplInfo &info, TOxalDataSet &editing);
void Store_DbIni_LG_MAIN(const TVell_ApplInfo &info, TOxalDataSet &editing);
void Store_DbIni_DIKOGR_MAIN(const TVell_ApplInfo &info, TOxalDataSet &editing);
void Store_DbIni_ENSHMA_MAIN(const TVell_ApplInfo &info, TOxalDataSet &editing);
