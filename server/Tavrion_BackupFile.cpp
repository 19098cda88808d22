/*
 * Guards the names and files of backups, from the name a client asks for to a finished file in the
 * backup folder. The final path is built first, and the hidden or time-stamped name is derived
 * from it. A partial file is created empty before the backup is written into it, then checked,
 * flushed and renamed over the target. Nothing is kept between calls: a refusal comes back as
 * false or an empty path, with the reason in the caller's error string.
 */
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

// The hidden name of a backup being written; no name a client gives starts so.
const QString UnfinishedPrefix = QStringLiteral(".unfinished-backup.");

bool isPlainFileName(const QString &name)
{
    // Two dots are refused anywhere, so "a..b.fbk" fails as well. A client's file named with the
    // hidden prefix would be deleted by Tavrion_ClearUnfinishedBackups.
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String(".."))
        || name.startsWith(UnfinishedPrefix))
        return false;
    // The control characters include NUL, at which the system calls would cut the path short.
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

// Reads errno, so it has to run before another call can change it.
QString systemError()
{
    return QString::fromLocal8Bit(strerror(errno));
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// The folder's entry of a renamed file reaches the disk too.
void syncFolder(const QString &folder)
{
    // Flushing a file does not cover its folder entry. Failures are ignored here, since the rename
    // has already happened.
    const int descriptor = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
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
    // Both sides of the comparison below need the same form: "/srv/backup/" becomes "/srv/backup",
    // which is also the absolutePath of "/srv/backup/office.fbk". The cleaning is textual and does
    // not resolve symbolic links.
    const QString folder = QDir::cleanPath(QFileInfo(backupFolder).absoluteFilePath());
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + fileName);
    if (QFileInfo(path).absolutePath() != folder) {
        Oxal_Fail(error, QStringLiteral("Το «%1» δεν είναι όνομα αρχείου μέσα στον φάκελο αντιγράφων ασφαλείας").arg(fileName));
        return {};
    }
    return path;
}

// The same path gives the same hidden name, so the next backup of that name replaces a leftover.
QString Tavrion_UnfinishedBackupPath(const QString &path)
{
    const QFileInfo named(path);
    return named.absoluteDir().filePath(UnfinishedPrefix + named.fileName());
}

QString Tavrion_StampedBackupPath(const QString &path, const QDateTime &start,
                                  const std::function<bool(const QString &)> &isTaken)
{
    const QFileInfo asked(path);
    // Only the last extension is split off: "office.full.fbk" gives
    // "office.full_20261225_175203.fbk".
    const QString suffix = asked.suffix();
    const QString base = asked.absoluteDir().filePath(suffix.isEmpty() ? asked.fileName() : asked.completeBaseName());
    const QString stamp = start.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QString extension = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    QString candidate = QStringLiteral("%1_%2%3").arg(base, stamp, extension);
    // The second try ends in "_2". There is no upper limit, so isTaken must say false at some
    // point.
    for (int counter = 2; isTaken(candidate); ++counter)
        candidate = QStringLiteral("%1_%2_%3%4").arg(base, stamp).arg(counter).arg(extension);
    return candidate;
}

bool Tavrion_BackupTargetAccepted(const QString &path, QString *error)
{
    struct stat status = {};
    // lstat looks at the link itself; with stat, a dangling link would pass as a missing file.
    if (::lstat(nativePath(path).constData(), &status) != 0)
        return errno == ENOENT || Oxal_Fail(error, QStringLiteral("cannot reach the backup file: %1").arg(systemError()));
    if (S_ISLNK(status.st_mode))
        return Oxal_Fail(error, QStringLiteral("the backup file is a symbolic link"));
    if (!S_ISREG(status.st_mode))
        return Oxal_Fail(error, QStringLiteral("the backup file's name is taken by something that is not a plain file"));
    return true;
}

bool Tavrion_CreateUnfinishedBackup(const QString &partial, QString *error)
{
    const QByteArray folder = nativePath(QFileInfo(partial).absolutePath());
    // Makes the last folder level only, and leaves the mode of an existing folder alone.
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return Oxal_Fail(error, QStringLiteral("cannot create the backup folder: %1").arg(systemError()));
    if (::unlink(nativePath(partial).constData()) != 0 && errno != ENOENT)
        return Oxal_Fail(error, QStringLiteral("cannot remove an unfinished backup: %1").arg(systemError()));
    // O_EXCL makes this fail if something took the name again after the unlink.
    const int descriptor = ::open(nativePath(partial).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return Oxal_Fail(error, QStringLiteral("cannot create the backup file: %1").arg(systemError()));
    // The umask may have narrowed the mode given to open; this sets it exactly.
    const bool secured = ::fchmod(descriptor, 0600) == 0;
    ::close(descriptor);
    return secured || Oxal_Fail(error, QStringLiteral("cannot make the backup file private"));
}

bool Tavrion_FinishBackup(const QString &partial, const QString &path, QString *error)
{
    // Non-blocking, so that a pipe put in the file's place cannot hold the worker.
    const int descriptor = ::open(nativePath(partial).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return Oxal_Fail(error, QStringLiteral("the backup file is gone: %1").arg(systemError()));
    struct stat status = {};
    // Tested on the open descriptor, so the mode change and flush below reach the very file that
    // was checked.
    const bool plain = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    // The data must be on the disk before the rename, or a crash could leave an incomplete file in
    // place of the earlier backup.
    const bool kept = plain && ::fchmod(descriptor, 0600) == 0 && ::fsync(descriptor) == 0;
    ::close(descriptor);
    if (!plain)
        return Oxal_Fail(error, QStringLiteral("the backup file was replaced by something that is not a plain file"));
    if (!kept)
        return Oxal_Fail(error, QStringLiteral("cannot make the backup file private and whole on the disk"));
    // The target may have changed while the backup ran, and rename would replace a link without
    // complaint.
    if (!Tavrion_BackupTargetAccepted(path, error))
        return false;
    if (::rename(nativePath(partial).constData(), nativePath(path).constData()) != 0)
        return Oxal_Fail(error, QStringLiteral("cannot put the backup in place: %1").arg(systemError()));
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

// Must not run during a backup, whose partial file it would remove. Files that cannot be removed
// are left out of the result.
QStringList Tavrion_ClearUnfinishedBackups(const QString &backupFolder)
{
    QStringList removed;
    // An empty path would make QDir list the working directory.
    if (backupFolder.isEmpty())
        return removed;
    const QDir folder(backupFolder);
    const QStringList names = folder.entryList({UnfinishedPrefix + QLatin1Char('*')},
                                               QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names)
        if (::unlink(nativePath(folder.filePath(name)).constData()) == 0)
            removed.append(name);
    return removed;
}

bool Tavrion_BackupSwitchesAccepted(const QString &switches, QString *error)
{
    static const QStringList accepted = {QStringLiteral("-b"), QStringLiteral("-backup_database"),
                                         QStringLiteral("-t"), QStringLiteral("-transportable"),
                                         QStringLiteral("-v"), QStringLiteral("-verbose")};
    // Repeated spaces and letter case do not matter, and an empty string passes. Joined switches
    // such as "-bv" are refused.
    for (const QString &word : switches.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!accepted.contains(word, Qt::CaseInsensitive))
            return Oxal_Fail(error, QStringLiteral("the backup switch \"%1\" is not supported").arg(word));
    return true;
}
