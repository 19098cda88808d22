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
    return Oxal_IncludeTrailingBackslash(folder) + fileName;
}

bool DirectoryExists(const QString &path, bool followLink)
{
    const QFileInfo info(path);
    if (!followLink && info.isSymLink())
        return false;
    return info.isDir();
}

QString Oxal_StreamToStr(QBuffer &stream)
{
    return QString::fromUtf8(stream.data());
}

void Oxal_StrToStream(const QString &text, QBuffer &stream)
{
    // A shorter text must not leave the tail of a longer one behind.
    const QByteArray bytes = text.toUtf8();
    const bool wasOpen = stream.isOpen();
    if (!wasOpen)
        stream.open(QIODevice::ReadWrite);
    stream.buffer() = bytes;
    stream.seek(0);
    if (!wasOpen)
        stream.close();
}
