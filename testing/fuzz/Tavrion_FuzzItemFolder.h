#pragma once

#include "Tavrion_FuzzSupport.h"

#include <Oxal_ItemFolder.h>

// A folder of the item store in the program's temporary folder, made on the
// first call, for the readers that read an item into its folder.
inline TOxalItemFolder &Tavrion_FuzzItemFolder(const QString &name, TOxalItemKind kind, int defaultFolder)
{
    static const std::unique_ptr<TOxalItemFolder> folder
        = TOxalItemFolder::Make(Tavrion_FuzzTemporaryFolder() + QStringLiteral("/items"), name, kind, defaultFolder, nullptr);
    return *folder;
}
