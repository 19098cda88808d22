#pragma once

#include <Oxal_WindowKind.h>

#include <QList>

inline constexpr int VellKind_MChrono = 622; // the work timers
inline constexpr int VellKind_MTokoi = 505;  // the interest on one amount
inline constexpr int VellKind_MTokoiPlus = 504; // the interest worksheet

inline const QList<TOxalWindowKind> &Vell_LedgerKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_MChrono", VellKind_MChrono},
        {"VellKind_MTokoi", VellKind_MTokoi},
        {"VellKind_MTokoiPlus", VellKind_MTokoiPlus},
    };
    return kinds;
}
