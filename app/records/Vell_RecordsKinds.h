#pragma once

#include <Oxal_WindowKind.h>

#include <QList>

// Window kinds of the record sets, searches and lists.
inline constexpr int VellKind_SelectRecSet = 118; // the saved-set picker

inline const QList<TOxalWindowKind> &Vell_RecordsKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_SelectRecSet", VellKind_SelectRecSet},
    };
    return kinds;
}
