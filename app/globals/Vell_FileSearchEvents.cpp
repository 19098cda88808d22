#include "VellGlobals.h"

#include <Oxal_ApplLib.h>

// The globals form's file search keeps the folders of its matches for the
// openers of linked files; the search itself is started by them.

void TVellGlobF::FindFileCSearchBegin()
{
    FilesSH.Clear();
}

void TVellGlobF::FindFileCFileMatch(const QString &folder)
{
    LastFoundFolder = folder;
    FilesSH.Add(folder);
    if (!(FindFileC.Tag & FindFileAllMatches))
        FindFileC.Abort();
}

void TVellGlobF::FindFileCFolderChange(const QString &folder)
{
    if ((FindFileC.Tag & FindFileLogFolders) && Appl_Info && Appl_Info->FilesInfo)
        Appl_Info->Write_Log_ToFile(Appl_Info->FilesInfo->FailsLogFName, QStringLiteral("Φάκελος"), folder);
}

void TVellGlobF::connectFileSearch()
{
    FindFileC.OnSearchBegin = [this] { FindFileCSearchBegin(); };
    FindFileC.OnFileMatch = [this](const QString &folder, const QString &) { FindFileCFileMatch(folder); };
    FindFileC.OnFolderChange = [this](const QString &folder) { FindFileCFolderChange(folder); };
}
