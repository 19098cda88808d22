#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

// What tells one version of a file from another without reading it: a file
// replaced through a rename gets a new inode, one written in place a new
// size or time.
struct TOxalFileStamp
{
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified = 0;
    qint64 changed = 0;

    bool operator==(const TOxalFileStamp &) const = default;
};

// The stamp of the file at the path; none when it is no regular file.
std::optional<TOxalFileStamp> Oxal_FileStamp(const QString &path);

// The marker of each item file of a folder, kept in a file beside them so
// that the items of one export are found without reading every file. It is
// only a cache: an entry counts while its file keeps the stamp it had when
// the entry was made, and a missing or unreadable index is rebuilt.
class TOxalItemIndex
{
public:
    struct Entry
    {
        TOxalFileStamp stamp;
        QString marker;
    };

    static const QString FileName;

    // The index of the folder; empty when it has none or it is unreadable.
    static TOxalItemIndex Load(const QString &directory);
    // Writes the index atomically; false when it could not.
    bool Save(const QString &directory) const;

    // The entry of an item file (by its name in the folder) when the file
    // still has the stamp given.
    std::optional<QString> MarkerOf(const QString &name, const TOxalFileStamp &stamp) const;
    void Set(const QString &name, const Entry &entry) { m_entries.insert(name, entry); }
    void Remove(const QString &name) { m_entries.remove(name); }
    // Drops the entries of files not among the names.
    bool KeepOnly(const QSet<QString> &names);

private:
    QHash<QString, Entry> m_entries;
};
