#pragma once

class TOxalIniFile;
class TVell_ApplInfo;

// The workstation's own preferences, section "USER_SETTINGS" of the per-user
// settings file: colours of fields and buttons, the main window's
// background, the defaults of new cases and actions, how new documents are
// made, the downloaded files' limits and the logging of opened records. The
// one reader and writer of the section. An absent key takes its default and
// the default is written into the file, except the old key
// "NewEnerg_AutoDateTime", which only gives the two new keys their default.
void Vell_ReadUserSettings(TOxalIniFile &ini, TVell_ApplInfo &info);
void Vell_WriteUserSettings(TOxalIniFile &ini, const TVell_ApplInfo &info);
