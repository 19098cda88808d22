#pragma once

#include <Oxal_WindowKind.h>

// The window kinds of the mail and calendar connection.
inline constexpr int OxalKind_SelOLFolder = 99995; // the picker of a store's folder

inline const QList<TOxalWindowKind> &Oxal_EmailKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"OxalKind_SelOLFolder", OxalKind_SelOLFolder},
    };
    return kinds;
}
