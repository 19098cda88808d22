#pragma once

#include <Oxal_WindowKind.h>

// The window kinds of the data layer's own windows.
inline constexpr int OxalKind_LockHolder = 99999;        // who holds a refused lock
inline constexpr int OxalKind_DatabaseServer = 9999999;  // the database server's information

inline const QList<TOxalWindowKind> &Oxal_DataKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"OxalKind_LockHolder", OxalKind_LockHolder},
        {"OxalKind_DatabaseServer", OxalKind_DatabaseServer},
    };
    return kinds;
}
