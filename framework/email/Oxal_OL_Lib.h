#pragma once

#include <QString>

class TOutlookConnect;
class TOxalItemFolder;

// What the folder picker is given and answers.
struct TOxal_OL_Lib_Info
{
    TOutlookConnect *TheOL = nullptr;
    // Out: the chosen folder's path and the folder.
    QString FullFolderName;
    TOxalItemFolder *FolderVar = nullptr;
    // The kind of item of the folders offered: 1 appointments, 2 contacts,
    // 3 tasks.
    int DataKind = 0;
    QString WindCaption;
};

// The folder whose whole path is exactly FolderPath, the stores walked in
// order with their top folders and subfolders; a store's root and a mail
// folder are never found. Kind takes no part in the match. Connects first.
bool Oxal_OL_FindFolder(TOutlookConnect &TheOL, const QString &FolderPath, int Kind, TOxalItemFolder *&Folder);

// The default folder of the number; false when the store has none.
// Connects first.
bool Oxal_OL_GetDefaultFolder(TOutlookConnect &TheOL, int Kind, TOxalItemFolder *&Folder);
// The folder at FolderPath; without a path the default folder of
// DefaultKind, whose path then fills FolderPath. Folder is none on failure.
bool Oxal_OL_FindOrDefaultFolder(TOutlookConnect &TheOL, QString &FolderPath, int DefaultKind,
                                 TOxalItemFolder *&Folder);
