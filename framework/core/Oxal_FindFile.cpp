/*
 * Walks the folders of Location depth first, reporting the matches of a folder before entering its
 * children. Handlers run inside the walk, so Abort() merely sets a flag, which the loops test to
 * unwind the recursion.
 */
#include "Oxal_FindFile.h"

#include <QDir>
#include <QDirIterator>

void TOxalFindFile::Execute()
{
    // Lets the same object search again after an aborted run.
    m_aborted = false;
    if (OnSearchBegin)
        OnSearchBegin();
    const QStringList folders = Location.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &folder : folders) {
        const QString trimmed = folder.trimmed();
        if (!trimmed.isEmpty())
            searchFolder(QDir::cleanPath(trimmed));
        if (m_aborted)
            return;
    }
}

void TOxalFindFile::searchFolder(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    if (OnFolderChange)
        OnFolderChange(folder);
    // Without QDir::CaseSensitive the name filter ignores letter case; QDir::IgnoreCase concerns
    // the sorting alone.
    const QStringList matches = dir.entryList({FileName}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : matches) {
        if (OnFileMatch)
            OnFileMatch(folder, name);
        if (m_aborted)
            return;
    }
    if (!Subfolders)
        return;
    const QStringList children = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &child : children) {
        searchFolder(dir.filePath(child));
        if (m_aborted)
            return;
    }
}
