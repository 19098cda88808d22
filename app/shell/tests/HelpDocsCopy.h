#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// The user's guide as the build puts it beside the program.
inline QString HelpDocs_SourceFolder()
{
    return qEnvironmentVariable("TAVRION_SOURCE_DIR") + QStringLiteral("/HelpDocs/");
}

inline bool HelpDocs_CopyBeside(const QString &programFolder)
{
    const QDir source(HelpDocs_SourceFolder());
    const QString target = programFolder + QStringLiteral("/HelpDocs/");
    if (!QDir().mkpath(target))
        return false;
    for (const QString &name : source.entryList(QDir::Files))
        if (!QFile::exists(target + name) && !QFile::copy(source.filePath(name), target + name))
            return false;
    return true;
}
