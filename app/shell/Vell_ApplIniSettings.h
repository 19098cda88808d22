#pragma once

#include <QtGlobal>

#include <array>

class TVell_ApplInfo;
struct TMaxRecsRet;

// The office-wide settings of the application .ini beside the executable:
// the connection kind, and for a local connection the list row limits
// ("MAX_NUM_OF_RECS", 0 meaning no limit), whether lists show the other
// information ("COLL_ATTR") and the telephony application ID ("TEL_SERVER").
// Both open the .ini when it is not open and close it only when they opened
// it; an .ini that cannot be opened changes nothing.

// A remote connection keeps the built-in row limits.
void ReStore_Appl_IniSettings(TVell_ApplInfo &info);
// Writes the ten row limits.
void Store_Appl_IniSettings(TVell_ApplInfo &info);
// Places both in the application information's holders, or clears them.
void Vell_Install_ApplIniSettings(TVell_ApplInfo &info, bool install);

// One row limit of "MAX_NUM_OF_RECS": its key and its field.
struct TVell_IniRowLimit
{
    const char *key;
    qint32 TMaxRecsRet::*field;
};
// The ten row limits in the order they are written.
extern const std::array<TVell_IniRowLimit, 10> Vell_IniRowLimits;
