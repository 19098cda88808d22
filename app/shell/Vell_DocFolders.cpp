#include "Vell_DocFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace {

const QStringList docFoldersNetworkTypes = {QStringLiteral("nfs"),   QStringLiteral("nfs4"),
                                            QStringLiteral("cifs"),  QStringLiteral("smb3"),
                                            QStringLiteral("smbfs"), QStringLiteral("fuse.sshfs")};

QString docFoldersNetworkMounts()
{
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (docFoldersNetworkTypes.contains(QString::fromLatin1(volume.fileSystemType())))
            return QFileInfo(volume.rootPath()).absolutePath();
    }
    const QString mounts = QStringLiteral("/mnt");
    return QFileInfo(mounts).isDir() ? mounts : QDir::rootPath();
}

bool docFoldersIsBelow(const QString &folder, const QString &listed)
{
    if (listed.isEmpty())
        return false;
    if (folder == listed)
        return true;
    const QString parent = listed.endsWith(u'/') ? listed : listed + u'/';
    return folder.startsWith(parent);
}

} // namespace

QString Vell_FolderDialogStart(bool noNetworkUse)
{
    return noNetworkUse ? QDir::rootPath() : docFoldersNetworkMounts();
}

QString Vell_CanonicalFolder(const QString &folder)
{
    if (folder.trimmed().isEmpty())
        return QString();
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool Vell_FolderIsUnderListed(const QString &folder, const QStringList &listed)
{
    const QString chosen = Vell_CanonicalFolder(folder);
    return !chosen.isEmpty() && std::any_of(listed.begin(), listed.end(), [&chosen](const QString &one) {
        return docFoldersIsBelow(chosen, Vell_CanonicalFolder(one));
    });
}

QString Vell_WithoutTrailingSeparator(const QString &folder)
{
    if (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        return folder.chopped(1);
    return folder;
}
