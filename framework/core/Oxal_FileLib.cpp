/*
 * Wraps Qt and the standard library for copying, deleting and naming files, and moves text in and
 * out of a QBuffer. The path functions work on the string alone, while the copy, delete, existence
 * and unused-name functions ask the file system at the moment of the call.
 */
#include "Oxal_FileLib.h"

#include "Oxal_DateTime.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

void Oxal_CopyFile(const QString &source, const QString &target, bool failIfExists)
{
    // The error_code overload keeps a file-system failure from throwing; without it an existing
    // target would raise an exception when failIfExists is set.
    std::error_code error;
    std::filesystem::copy_file(source.toStdString(), target.toStdString(),
                               failIfExists ? std::filesystem::copy_options::none
                                            : std::filesystem::copy_options::overwrite_existing,
                               error);
}

bool Oxal_DeleteFilesOlderThan(const QString &pathWithMask, TDateTime before)
{
    const QFileInfo pattern(QDir::current().absoluteFilePath(pathWithMask));
    QDir folder = pattern.absoluteDir();
    const QDateTime limit = Oxal_ToQDateTime(before);
    const QFileInfoList entries = folder.entryInfoList({pattern.fileName()},
                                                       QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    bool allDeleted = true;
    for (const QFileInfo &entry : entries) {
        // A failed removal is noted and the loop goes on to the remaining files.
        if (entry.lastModified() < limit && !QFile::remove(entry.absoluteFilePath()))
            allDeleted = false;
    }
    return allDeleted;
}

QString Oxal_IncludeTrailingBackslash(const QString &path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.size() > 1 && !trimmed.endsWith(QLatin1Char('/')))
        return trimmed + QLatin1Char('/');
    return trimmed;
}

QString Oxal_PathCombine(const QString &folder, const QString &fileName)
{
    // An empty folder gets no slash, which leaves the file name alone.
    return Oxal_IncludeTrailingBackslash(folder) + fileName;
}

bool DirectoryExists(const QString &path, bool followLink)
{
    const QFileInfo info(path);
    // Must come before isDir(), which follows the link and answers for its target.
    if (!followLink && info.isSymLink())
        return false;
    return info.isDir();
}

QString Oxal_UnusedFileName(const QString &path)
{
    // A dangling link is a name taken too: writing through it would create
    // whatever it points at.
    const auto taken = [](const QString &candidate) {
        const QFileInfo info(candidate);
        return info.exists() || info.isSymLink();
    };
    if (!taken(path))
        return path;
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    // The dot counts only inside the last part of the path: "a.b/file" becomes "a.b/file_2", and
    // "a/report.pdf" becomes "a/report_2.pdf".
    const qsizetype dot = path.lastIndexOf(u'.');
    // A leading dot names a hidden file; it is no extension.
    const qsizetype counterAt = dot > nameStart ? dot : path.size();
    const QString stem = path.left(counterAt);
    const QString extension = path.mid(counterAt);
    for (int counter = 2;; ++counter) {
        const QString candidate = stem + u'_' + QString::number(counter) + extension;
        if (!taken(candidate))
            return candidate;
    }
}

QString Oxal_StreamToStr(QBuffer &stream)
{
    return QString::fromUtf8(stream.data());
}

void Oxal_StrToStream(const QString &text, QBuffer &stream)
{
    // A shorter text must not leave the tail of a longer one behind.
    const QByteArray bytes = text.toUtf8();
    // seek() needs an open device, so a closed buffer is opened for the write and closed again.
    const bool wasOpen = stream.isOpen();
    if (!wasOpen)
        stream.open(QIODevice::ReadWrite);
    stream.buffer() = bytes;
    stream.seek(0);
    if (!wasOpen)
        stream.close();
}
