#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// A search for files by name over a list of folders, reported through events
// as it goes: the start, each folder entered, each match. A handler may end
// the search early with Abort(); Execute() returns once the search has ended,
// so callers see every match before they read their results.
class TOxalFindFile
{
public:
    // The name to match, wildcards "*" and "?" allowed, compared without
    // regard to letter case as the office's file shares do.
    QString FileName;
    // The folders to search, in order, joined by ";". Empty searches nothing.
    QString Location;
    bool Subfolders = false;
    // Free bits for the owner's handlers (the product's search keeps its
    // modes here).
    int Tag = 0;

    std::function<void()> OnSearchBegin;
    std::function<void(const QString &folder)> OnFolderChange;
    // The folder of the match, without a final separator, and its file name.
    std::function<void(const QString &folder, const QString &fileName)> OnFileMatch;

    void Execute();
    void Abort() { m_aborted = true; }
    bool Aborted() const { return m_aborted; }

private:
    void searchFolder(const QString &folder);

    bool m_aborted = false;
};
