#pragma once

#include <Oxal_WindowKind.h>

// The window kinds of the shell.
inline constexpr int VellKind_InfoBox = 101;         // start-up and About box
inline constexpr int VellKind_Connect = 102;         // server address
inline constexpr int VellKind_Login = 103;
inline constexpr int VellKind_ChangePassword = 104;
inline constexpr int VellKind_CompanionPrograms = 503;
inline constexpr int VellKind_GenSettings = 113;
// the administrator's tools
inline constexpr int VellKind_NetworkInfo = 107;
inline constexpr int VellKind_FreeSQL = 116;

inline const QList<TOxalWindowKind> &Vell_ShellKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_InfoBox", VellKind_InfoBox},
        {"VellKind_Connect", VellKind_Connect},
        {"VellKind_Login", VellKind_Login},
        {"VellKind_ChangePassword", VellKind_ChangePassword},
        {"VellKind_CompanionPrograms", VellKind_CompanionPrograms},
        {"VellKind_GenSettings", VellKind_GenSettings},
        {"VellKind_NetworkInfo", VellKind_NetworkInfo},
        {"VellKind_FreeSQL", VellKind_FreeSQL},
    };
    return kinds;
}
