#pragma once

#include <Oxal_WindowKind.h>

// The window kinds of scripting.
inline constexpr int OxalKind_DebugForm = 65000; // the SQL history for script and report writers

inline const QList<TOxalWindowKind> &Vell_ScriptingKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"OxalKind_DebugForm", OxalKind_DebugForm},
    };
    return kinds;
}
