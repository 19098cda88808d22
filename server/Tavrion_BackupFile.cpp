#include "Tavrion_BackupFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

} // namespace

QString Tavrion_BackupFilePath(const QString &backupFolder, const QString &fileName, QString *error)
{
    if (backupFolder.isEmpty()) {
        fail(error, QStringLiteral("this server has no backup folder"));
        return {};
    }
    if (!isPlainFileName(fileName)) {
        fail(error, QStringLiteral("\"%1\" is not a file name inside the backup folder").arg(fileName));
        return {};
    }
    const QString folder = QDir::cleanPath(QFileInfo(backupFolder).absoluteFilePath());
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + fileName);
    if (QFileInfo(path).absolutePath() != folder) {
        fail(error, QStringLiteral("\"%1\" is not a file name inside the backup folder").arg(fileName));
        return {};
    }
    return path;
}

bool Tavrion_BackupSwitchesAccepted(const QString &switches, QString *error)
{
    static const QStringList accepted = {QStringLiteral("-b"), QStringLiteral("-backup_database"),
                                         QStringLiteral("-t"), QStringLiteral("-transportable"),
                                         QStringLiteral("-v"), QStringLiteral("-verbose")};
    for (const QString &word : switches.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!accepted.contains(word, Qt::CaseInsensitive))
            return fail(error, QStringLiteral("the backup switch \"%1\" is not supported").arg(word));
    return true;
}
