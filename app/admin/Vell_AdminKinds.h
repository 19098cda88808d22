#pragma once

#include <Oxal_WindowKind.h>

#include <QList>

// The window kinds of users, rights and administration.
inline constexpr int VellKind_AllRoles = 105;
inline constexpr int VellKind_AllUsers = 106;
inline constexpr int VellKind_GetRole = 108;
inline constexpr int VellKind_OneRole = 109;
inline constexpr int VellKind_OneUser = 110;
inline constexpr int VellKind_LocSettings = 114;
inline constexpr int VellKind_UserPrint = 312;
inline constexpr int VellKind_RolePrint = 315;
inline constexpr int VellKind_Backup = 514;
inline constexpr int VellKind_MassDelete = 614;
inline constexpr int VellKind_MergeDoyDikast = 850;
inline constexpr int VellKind_MergePersons = 851;
inline constexpr int VellKind_MergeEnTypes = 852;
inline constexpr int VellKind_MergeCases = 853;
inline constexpr int VellKind_UserToEdik = 854;
inline constexpr int VellKind_SetPCByTheme = 866;
inline constexpr int VellKind_DefStdFields = 706;
inline constexpr int VellKind_UserDefSets = 927;

inline const QList<TOxalWindowKind> &Vell_AdminKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_AllRoles", VellKind_AllRoles},         {"VellKind_AllUsers", VellKind_AllUsers},
        {"VellKind_GetRole", VellKind_GetRole},           {"VellKind_OneRole", VellKind_OneRole},
        {"VellKind_OneUser", VellKind_OneUser},           {"VellKind_LocSettings", VellKind_LocSettings},
        {"VellKind_RolePrint", VellKind_RolePrint},       {"VellKind_Backup", VellKind_Backup},
        {"VellKind_UserPrint", VellKind_UserPrint},
        {"VellKind_MassDelete", VellKind_MassDelete},     {"VellKind_DefStdFields", VellKind_DefStdFields},
        {"VellKind_UserDefSets", VellKind_UserDefSets},
        {"VellKind_UserToEdik", VellKind_UserToEdik},
        {"VellKind_SetPCByTheme", VellKind_SetPCByTheme},
        {"VellKind_MergeDoyDikast", VellKind_MergeDoyDikast}, {"VellKind_MergePersons", VellKind_MergePersons},
        {"VellKind_MergeEnTypes", VellKind_MergeEnTypes}, {"VellKind_MergeCases", VellKind_MergeCases},
    };
    return kinds;
}
