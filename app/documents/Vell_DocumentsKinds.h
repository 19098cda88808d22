#pragma once

#include <Oxal_WindowKind.h>

#include <QList>

// The window kinds of documents, printing and export; its windows join as
// they are built.
inline const QList<TOxalWindowKind> &Vell_DocumentsKinds()
{
    static const QList<TOxalWindowKind> kinds;
    return kinds;
}
