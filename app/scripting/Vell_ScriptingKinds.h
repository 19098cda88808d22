#pragma once

#include <Oxal_WindowKind.h>

#include <QList>

// Window kinds of scripting.
inline constexpr int VellKind_ScriptRec = 112;    // the card of the scripts kept in the database
inline constexpr int VellKind_ApplScript = 119;   // the script window and its run-only screen
inline constexpr int OxalKind_DebugForm = 65000; // the SQL history for script and report writers

inline const QList<TOxalWindowKind> &Vell_ScriptingKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_ScriptRec", VellKind_ScriptRec},
        {"VellKind_ApplScript", VellKind_ApplScript},
        {"OxalKind_DebugForm", OxalKind_DebugForm},
    };
    return kinds;
}
