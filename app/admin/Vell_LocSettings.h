#pragma once

#include <QtGlobal>

// The loading and storing of the workstation's own settings in the per-user
// local settings file, installed into the framework's hooks by the
// administration's setup. Bit 1 of the flags stands for the settings of the
// workstation (new documents, telephony, the current actions shown at start,
// the last-accessed lists, and on storing the reminders), bit 4 for the list
// of companion programs. The file is opened for the call unless it is open
// already, and then closed. Storing the reminders re-arms their timer.
inline constexpr qint32 Vell_LocSettingsWorkstation = 1;
inline constexpr qint32 Vell_LocSettingsExtAppls = 4;

void Load_User_IniSettings(qint32 flags);
void Save_User_IniSettings(qint32 flags);
