/*
 * Decides whether a file lies in given folders by resolving both sides to canonical paths and
 * comparing them as text. The disk is asked anew on each call, so the answer follows the links and
 * folders of that moment.
 */
#include "Vell_DeclaredPaths.h"

#include <Oxal_ApplLib.h>

#include <QDir>
#include <QFileInfo>

namespace {

// A folder that does not exist holds nothing.
QString folderWithSeparator(const QString &folder)
{
    const QString full = QFileInfo(folder.trimmed()).canonicalFilePath();
    if (full.isEmpty() || !QFileInfo(full).isDir())
        return {};
    return full.endsWith(QLatin1Char('/')) ? full : full + QLatin1Char('/');
}

} // namespace

QString Vell_ExpandFileName(const QString &FileName)
{
    const QString name = FileName.trimmed();
    if (name.isEmpty())
        return {};
    // A canonical path is empty for a missing file, so only the folder is resolved then.
    const QFileInfo file(name);
    if (file.exists())
        return file.canonicalFilePath();
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(file.fileName());
}

bool Vell_IsInFolders(const QString &FileName, const QStringList &Folders)
{
    const QString full = Vell_ExpandFileName(FileName);
    if (full.isEmpty())
        return false;
    for (const QString &folder : Folders) {
        const QString prefix = folderWithSeparator(folder);
        // Every text starts with an empty prefix, so without this check one missing folder would
        // match all files.
        if (!prefix.isEmpty() && full.startsWith(prefix))
            return true;
    }
    return false;
}

bool Vell_IsInDeclaredPaths(const QString &FileName)
{
    return Appl_Info && Vell_IsInFolders(FileName, Appl_Info->PathsList);
}
