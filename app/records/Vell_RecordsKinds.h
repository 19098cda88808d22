#pragma once

#include <Oxal_WindowKind.h>

#include <QList>

// Window kinds of the record sets, searches and lists.
inline constexpr int VellKind_SelectRecSet = 118; // the saved-set picker
inline constexpr int VellKind_CaseListOfSet = 166;
inline constexpr int VellKind_CaseSearch = 165;   // the complex case search
inline constexpr int VellKind_QuickCaseSearch = 311;
inline constexpr int VellKind_SetActions = 117;   // union, intersection, split, difference, addition
inline constexpr int VellKind_OneRecSet = 313;    // the card of one saved set
inline constexpr int VellKind_MassEnChange = 702;
// The lock holder's window already takes 99999; the hand-over dialog sits
// beside it so that an open lock notice does not keep it from opening.
inline constexpr int VellKind_MassChangeCaseUser = 99998;
inline constexpr int VellKind_AllEnerg = 170; // the action list of a set
inline constexpr int VellKind_CurrEnerg = 173; // the actions of a period, by hand or at start-up
inline constexpr int VellKind_AllCust = 184;   // the customers of a set
inline constexpr int VellKind_AllLsp = 185;    // the other persons of a set, one per person kind
inline constexpr int VellKind_AllAnti = 186;   // the opponents of a set
// The stored scripts' card already takes 112, the number this window was
// also given; sharing it, either window would be brought forward for the other.
inline constexpr int VellKind_ShowIDs = 115;   // a list of IDs as text
inline constexpr int VellKind_GetEnergAll = 195; // the complex action search

inline const QList<TOxalWindowKind> &Vell_RecordsKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_SelectRecSet", VellKind_SelectRecSet},
        {"VellKind_CaseListOfSet", VellKind_CaseListOfSet},
        {"VellKind_CaseSearch", VellKind_CaseSearch},
        {"VellKind_QuickCaseSearch", VellKind_QuickCaseSearch},
        {"VellKind_SetActions", VellKind_SetActions},
        {"VellKind_OneRecSet", VellKind_OneRecSet},
        {"VellKind_MassEnChange", VellKind_MassEnChange},
        {"VellKind_MassChangeCaseUser", VellKind_MassChangeCaseUser},
        {"VellKind_AllEnerg", VellKind_AllEnerg},
        {"VellKind_CurrEnerg", VellKind_CurrEnerg},
        {"VellKind_AllCust", VellKind_AllCust},
        {"VellKind_AllLsp", VellKind_AllLsp},
        {"VellKind_AllAnti", VellKind_AllAnti},
        {"VellKind_ShowIDs", VellKind_ShowIDs},
        {"VellKind_GetEnergAll", VellKind_GetEnergAll},
    };
    return kinds;
}
