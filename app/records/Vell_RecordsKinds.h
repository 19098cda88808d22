#pragma once

#include <Oxal_WindowKind.h>

#include <QList>

// Window kinds of the record sets, searches and lists.
inline constexpr int VellKind_SelectRecSet = 118; // the saved-set picker
inline constexpr int VellKind_QuickCaseSearch = 311;
inline constexpr int VellKind_AllEnerg = 170; // the action list of a set

inline const QList<TOxalWindowKind> &Vell_RecordsKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_SelectRecSet", VellKind_SelectRecSet},
        {"VellKind_QuickCaseSearch", VellKind_QuickCaseSearch},
        {"VellKind_AllEnerg", VellKind_AllEnerg},
    };
    return kinds;
}
