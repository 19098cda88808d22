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
