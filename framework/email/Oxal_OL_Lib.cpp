/*
 * Finds item folders by path or by default number in a store that is connected on demand. Success
 * is the out pointer being non-null, and the combined lookup asks for the default folder only when
 * the path is empty.
 */
#include "Oxal_OL_Lib.h"

#include "OutLookTools.h"

#include <Oxal_ItemStore.h>

namespace {

void connectWhenNeeded(TOutlookConnect &TheOL)
{
    if (!TheOL.Connected())
        TheOL.ConnectOutlook(true);
}

} // namespace

bool Oxal_OL_FindFolder(TOutlookConnect &TheOL, const QString &FolderPath, int, TOxalItemFolder *&Folder)
{
    connectWhenNeeded(TheOL);
    Folder = TheOL.OutlookNameSpace()->FindFolder(FolderPath);
    return Folder != nullptr;
}

bool Oxal_OL_GetDefaultFolder(TOutlookConnect &TheOL, int Kind, TOxalItemFolder *&Folder)
{
    connectWhenNeeded(TheOL);
    Folder = TheOL.GetDefaultFolder(Kind);
    return Folder != nullptr;
}

bool Oxal_OL_FindOrDefaultFolder(TOutlookConnect &TheOL, QString &FolderPath, int DefaultKind,
                                 TOxalItemFolder *&Folder)
{
    if (!FolderPath.isEmpty())
        return Oxal_OL_FindFolder(TheOL, FolderPath, DefaultKind, Folder);
    if (!Oxal_OL_GetDefaultFolder(TheOL, DefaultKind, Folder))
        return false;
    // Reached only after a successful lookup, because Folder is null otherwise.
    FolderPath = Folder->FolderPath();
    return true;
}
