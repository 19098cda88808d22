#pragma once

#include <Oxal_WindowKind.h>

// The window kinds of the mail and calendar connection and of e-mail.
inline constexpr int OxalKind_SelOLFolder = 99995; // the picker of a store's folder
inline constexpr int OxalKind_EmailSettings = 88888; // the e-mail job's settings dialog

inline const QList<TOxalWindowKind> &Oxal_EmailKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"OxalKind_SelOLFolder", OxalKind_SelOLFolder},
        {"OxalKind_EmailSettings", OxalKind_EmailSettings},
    };
    return kinds;
}
