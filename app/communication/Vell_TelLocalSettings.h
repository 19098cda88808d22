#pragma once

class TOxalIniFile;

// The workstation's telephony settings in the section "TEL_SETTINGS_V4" of
// the user's settings file (line, answer sound, display and refresh options,
// dial prefixes), read into and written from the telephony information of
// the program. A missing key reads as its default; writing keeps the keys in
// one fixed order.
void Vell_LoadTelLocalSettings(TOxalIniFile &Ini);
void Vell_SaveTelLocalSettings(TOxalIniFile &Ini);

inline constexpr const char16_t *Vell_TelSettingsSection = u"TEL_SETTINGS_V4";
