#pragma once

#include <Oxal_WindowKind.h>

#include <QList>

// The window kinds of debt collection; its windows join as they are built.
inline constexpr int VellKind_CollSettings = 321; // the collection settings, key 0
inline constexpr int VellKind_CaseSetToUser = 496; // assigning a case set to a handler, key 0
inline constexpr int VellKind_CasesPart = 418; // the distribution of cases to handlers, key 0
inline constexpr int VellKind_CollFindSame = 416; // the same-debtor finder, key 0
inline constexpr int VellKind_CollCaseSpecMoves = 320; // the cases with special moves, key 0
inline constexpr int VellKind_CollProcess = 316; // the collection progress of case sets, key 0
// The case sets with collection statistics, key 0; apart from 312, which the
// user-rights print keeps, so that neither opener is handed the other window.
inline constexpr int VellKind_CollCaseSetDisp = 1312;
// The editor of one aggregate group, stand-alone and modal. The lock
// holder's window, which a refused lock of the settings opens, takes 99999.
inline constexpr int VellKind_CollSettEd = 99997;

inline const QList<TOxalWindowKind> &Vell_CollectionKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_CollSettings", VellKind_CollSettings},
        {"VellKind_CaseSetToUser", VellKind_CaseSetToUser},
        {"VellKind_CasesPart", VellKind_CasesPart},
        {"VellKind_CollFindSame", VellKind_CollFindSame},
        {"VellKind_CollCaseSpecMoves", VellKind_CollCaseSpecMoves},
        {"VellKind_CollCaseSetDisp", VellKind_CollCaseSetDisp},
        {"VellKind_CollProcess", VellKind_CollProcess},
        {"VellKind_CollSettEd", VellKind_CollSettEd},
    };
    return kinds;
}
