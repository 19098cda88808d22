#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

// A file's permission bits, of the file itself and not of what a link names;
// 0 when it is not there.
inline mode_t modeOf(const QString &path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}
