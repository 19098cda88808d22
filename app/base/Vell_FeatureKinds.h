#pragma once

#include <Oxal_WindowKind.h>

// Kinds of feature windows that lower subsystems address: the help tables
// tell them when a table they show was read again. They stay here, where the
// globals can reach them, also once their own subsystem has arrived.
inline constexpr int VellKind_EnTypesTree = 292;       // action types
inline constexpr int VellKind_EnTypesPicker = 293;
inline constexpr int VellKind_EnTypesQuick = 295;      // action types by their short code
inline constexpr int VellKind_UserPicker = 111;        // handlers
inline constexpr int VellKind_LGAccounts = 174;        // ledger accounts
inline constexpr int VellKind_LGAccountsPicker = 175;
inline constexpr int VellKind_LGPeriods = 181;         // ledger periods
inline constexpr int VellKind_UsrLekt = 700;           // labels of user-defined fields
inline constexpr int VellKind_DefSeires = 626;         // action series
inline constexpr int VellKind_GetSeires = 627;
// The persons' export as contacts, key 0: the print of persons stays open
// while it runs.
inline constexpr int VellKind_PersonsToOutlook = 620;

inline const QList<TOxalWindowKind> &Vell_FeatureKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_EnTypesTree", VellKind_EnTypesTree},
        {"VellKind_EnTypesPicker", VellKind_EnTypesPicker},
        {"VellKind_EnTypesQuick", VellKind_EnTypesQuick},
        {"VellKind_UserPicker", VellKind_UserPicker},
        {"VellKind_LGAccounts", VellKind_LGAccounts},
        {"VellKind_LGAccountsPicker", VellKind_LGAccountsPicker},
        {"VellKind_LGPeriods", VellKind_LGPeriods},
        {"VellKind_UsrLekt", VellKind_UsrLekt},
        {"VellKind_DefSeires", VellKind_DefSeires},
        {"VellKind_GetSeires", VellKind_GetSeires},
        {"VellKind_PersonsToOutlook", VellKind_PersonsToOutlook},
    };
    return kinds;
}
