#pragma once

#include <QStringList>

class QString;

// Opens a linked file (the stored text: a full path or a bare file name) with
// its program. When the stored place no longer holds it, asks whether to look
// for a file of that name in the declared document folders, stopping at the
// first or finding all, and lets the user pick among the folders found. The
// companion text reaches only the opener of interest worksheets (".TO2");
// the log switch writes the search's course to the failures log. The stored
// text itself is never changed.
void Vell_OpenRelatedFile(const QString &FileName, const QString &Companion, bool Log = false);

// The same for the list windows: a remote client cannot reach the office's
// shares and is told so.
void Vell_OpenRelatedFileLocal(const QString &FileName, const QString &Companion, bool Log = false);

// Looks for the file name (a leading and a closing single quote dropped) in
// the declared folders in order, not below them, in the globals form's
// current mode: the first match or all. The folders found, in order, are
// answered and kept in the globals form with the latest of them.
QStringList Vell_FindInDeclaredPaths(const QString &Name, bool Log);

// Opens the file of that name in the folder.
void Vell_OpenFileInFolder(const QString &Name, const QString &Folder, const QString &Companion);
