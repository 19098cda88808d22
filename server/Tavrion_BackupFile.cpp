#include "Tavrion_BackupFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <Oxal_ErrorOut.h>

namespace {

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
        Oxal_Fail(error, QStringLiteral("this server has no backup folder"));
        return {};
    }
    if (!isPlainFileName(fileName)) {
        Oxal_Fail(error, QStringLiteral("Το «%1» δεν είναι όνομα αρχείου μέσα στον φάκελο αντιγράφων ασφαλείας").arg(fileName));
        return {};
    }
    const QString folder = QDir::cleanPath(QFileInfo(backupFolder).absoluteFilePath());
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + fileName);
    if (QFileInfo(path).absolutePath() != folder) {
        Oxal_Fail(error, QStringLiteral("Το «%1» δεν είναι όνομα αρχείου μέσα στον φάκελο αντιγράφων ασφαλείας").arg(fileName));
        return {};
    }
    return path;
}

bool Tavrion_SecureBackupFile(const QString &path, QString *error)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return Oxal_Fail(error, QStringLiteral("cannot create the backup folder: %1").arg(QString::fromLocal8Bit(strerror(errno))));
    // Non-blocking, so that a pipe put in the file's place cannot hold the worker.
    const int descriptor = ::open(QFile::encodeName(path).constData(),
                                  O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return Oxal_Fail(error, errno == ELOOP ? QStringLiteral("the backup file is a symbolic link")
                                          : QStringLiteral("cannot create the backup file: %1")
                                                .arg(QString::fromLocal8Bit(strerror(errno))));
    struct stat status = {};
    const bool plain = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    const bool secured = plain && ::fchmod(descriptor, 0600) == 0;
    ::close(descriptor);
    if (!plain)
        return Oxal_Fail(error, QStringLiteral("the backup file's name is taken by something that is not a plain file"));
    if (!secured)
        return Oxal_Fail(error, QStringLiteral("cannot make the backup file private"));
    return true;
}

bool Tavrion_BackupSwitchesAccepted(const QString &switches, QString *error)
{
    static const QStringList accepted = {QStringLiteral("-b"), QStringLiteral("-backup_database"),
                                         QStringLiteral("-t"), QStringLiteral("-transportable"),
                                         QStringLiteral("-v"), QStringLiteral("-verbose")};
    for (const QString &word : switches.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!accepted.contains(word, Qt::CaseInsensitive))
            return Oxal_Fail(error, QStringLiteral("the backup switch \"%1\" is not supported").arg(word));
    return true;
}
