#pragma once

#include <Oxal_WindowKind.h>

#include <QList>

// Window kinds of the record sets, searches and lists.
inline constexpr int VellKind_SelectRecSet = 118; // the saved-set picker
inline constexpr int VellKind_CaseSearch = 165;   // the complex case search
inline constexpr int VellKind_QuickCaseSearch = 311;

inline const QList<TOxalWindowKind> &Vell_RecordsKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_SelectRecSet", VellKind_SelectRecSet},
        {"VellKind_CaseSearch", VellKind_CaseSearch},
        {"VellKind_QuickCaseSearch", VellKind_QuickCaseSearch},
    };
    return kinds;
}
