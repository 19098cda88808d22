#pragma once

#include <Oxal_WindowKind.h>

#include <QList>

// The window kinds of documents, printing and export; its windows join as
// they are built.
inline constexpr int VellKind_PrAttachedPrint = 171; // printing the attached files of an action list
inline constexpr int VellKind_PrAttachedCheck = 172; // checking them
inline constexpr int VellKind_EditTempl = 617; // the template catalogue editor, key 0

inline const QList<TOxalWindowKind> &Vell_DocumentsKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_PrAttachedPrint", VellKind_PrAttachedPrint},
        {"VellKind_PrAttachedCheck", VellKind_PrAttachedCheck},
        {"VellKind_EditTempl", VellKind_EditTempl},
    };
    return kinds;
}
