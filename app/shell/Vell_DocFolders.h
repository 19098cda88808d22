#pragma once

#include <QString>
#include <QStringList>

// The office's document folders as this system names them: a folder chosen
// in the dialog is kept in its canonical absolute form (links and "." / ".."
// resolved), which plays the part of the network name of a shared folder.

// Where the folder dialog starts: the file-system root for an office without
// network use, else the folder where the system mounts network shares.
QString Vell_FolderDialogStart(bool noNetworkUse);
// The canonical absolute form; a folder that does not exist (yet) is only
// made absolute and cleaned.
QString Vell_CanonicalFolder(const QString &folder);
// Whether `folder` is one of `listed` or lies below one of them, compared as
// canonical paths, whole path components only.
bool Vell_FolderIsUnderListed(const QString &folder, const QStringList &listed);
// One trailing separator off, unless the folder is the root itself.
QString Vell_WithoutTrailingSeparator(const QString &folder);
