#pragma once

#include <Oxal_WindowKind.h>

#include <QList>

// Window kinds of scripting.
inline constexpr int VellKind_ApplScript = 119; // the script window and its run-only screen

inline const QList<TOxalWindowKind> &Vell_ScriptingKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_ApplScript", VellKind_ApplScript},
    };
    return kinds;
}
