#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

// A run of many item writes, moves and removals on this thread (an export,
// the removal of an earlier export) that goes to the disk once, at its end:
// each file is written whole and renamed into place without waiting for the
// disk, and Commit forces every file, the folders' indexes and the folders to
// the disk before the run reports success. A crash inside the run loses at
// most the run's items not yet committed; a file that replaces an earlier one
// is forced to the disk before the rename, so no earlier file is ever lost.
// A run opened inside another one joins it.
class TOxalItemRun
{
public:
    TOxalItemRun();
    // Forces to the disk, quietly, what an uncommitted run wrote.
    ~TOxalItemRun();
    TOxalItemRun(const TOxalItemRun &) = delete;
    TOxalItemRun &operator=(const TOxalItemRun &) = delete;

    // Raises an error when the disk does not take the run's files.
    void Commit();

    // The run open on this thread; none outside a run.
    static TOxalItemRun *Current();

    // The item file now at the path carries the marker.
    void Wrote(const QString &path, const QString &marker);
    void Removed(const QString &path);

private:
    bool SyncAll();

    TOxalItemRun *m_outer;
    bool m_committed = false;
    // By folder, each file's marker, or none for a file removed.
    QHash<QString, QHash<QString, std::optional<QString>>> m_changes;
};
