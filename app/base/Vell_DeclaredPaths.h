#pragma once

#include <QString>
#include <QStringList>

// The full form of a file name as the office stores it: absolute, with
// symbolic links, "." and ".." resolved. For a file that does not exist yet,
// its folder's resolved path and its name; empty when the folder does not
// exist either, or the name is blank.
QString Vell_ExpandFileName(const QString &FileName);

// Whether the file lies inside one of the folders (or their subfolders).
// Both sides are compared in full form and by whole path parts, so that
// "/srv/docs2/x.pdf" does not lie inside "/srv/docs" and a link inside a
// folder that points out of it does not count.
bool Vell_IsInFolders(const QString &FileName, const QStringList &Folders);

// Whether the file lies inside one of the installation's declared document
// folders (the application information's folder list). False for a blank
// name.
bool Vell_IsInDeclaredPaths(const QString &FileName);
