#pragma once

class TOxalIniFile;
class TOxal_ApplInfo;

// The per-user list of companion programs (ProgramsList of the application
// information) in the section "EXT_APPLS" of the local settings file, one
// entry per line: title "|||" program "|||" parameters. The one reader and
// writer of the section, for the start-up and the companion programs' window.
inline constexpr int Vell_MaxExtAppls = 10;

// A list longer than Vell_MaxExtAppls keeps its first entries.
void Vell_ReadExtAppls(const TOxalIniFile &ini, TOxal_ApplInfo &info);
void Vell_WriteExtAppls(TOxalIniFile &ini, const TOxal_ApplInfo &info);
