/*
 * Stores the marker of each item file with the file's stamp as lines of text, so that a search can
 * pass over unchanged files. A caller loads the index, asks MarkerOf() with a current stamp, sets
 * entries for the files it had to read, drops vanished ones with KeepOnly() and saves. A bad index
 * or line raises no error on loading; its entries are simply absent, which sends the caller back
 * to the item files.
 */
#include "Oxal_ItemIndex.h"

#include "Oxal_ItemPaths.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

const QString TOxalItemIndex::FileName = u".oxal-index"_s;

namespace {

constexpr char Separator = '\t';
// Name, four stamp numbers, marker: Load() and Save() must agree on this order, and a line with
// another count is skipped.
constexpr int Fields = 6;

qint64 nanoseconds(const timespec &time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

std::optional<TOxalFileStamp> Oxal_FileStamp(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return TOxalFileStamp{quint64(info.st_ino), qint64(info.st_size), nanoseconds(info.st_mtim),
                          nanoseconds(info.st_ctim)};
}

// One line a file: its name, inode, size, the two times, and its marker,
// the texts percent-encoded so that no tab or line break can split a line.
TOxalItemIndex TOxalItemIndex::Load(const QString &directory)
{
    TOxalItemIndex index;
    QFile file(QDir(directory).filePath(FileName));
    if (file.size() > OxalItemPaths::MaxItemFileSize || !file.open(QIODevice::ReadOnly))
        return index;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // The text ends in a line break, so the last piece is empty and falls to the count check;
        // an empty marker still leaves six fields.
        const QList<QByteArray> fields = line.split(Separator);
        if (fields.size() != Fields)
            continue;
        bool ok[4];
        const Entry entry{{fields[1].toULongLong(&ok[0]), fields[2].toLongLong(&ok[1]), fields[3].toLongLong(&ok[2]),
                           fields[4].toLongLong(&ok[3])},
                          QString::fromUtf8(QByteArray::fromPercentEncoding(fields[5]))};
        if (ok[0] && ok[1] && ok[2] && ok[3])
            index.m_entries.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(fields[0])), entry);
    }
    return index;
}

bool TOxalItemIndex::Save(const QString &directory) const
{
    QByteArray text;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        const TOxalFileStamp &stamp = it->stamp;
        text += it.key().toUtf8().toPercentEncoding() + Separator + QByteArray::number(stamp.inode) + Separator
                + QByteArray::number(stamp.size) + Separator + QByteArray::number(stamp.modified) + Separator
                + QByteArray::number(stamp.changed) + Separator + it->marker.toUtf8().toPercentEncoding() + '\n';
    }
    QSaveFile file(QDir(directory).filePath(FileName));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

std::optional<QString> TOxalItemIndex::MarkerOf(const QString &name, const TOxalFileStamp &stamp) const
{
    const auto found = m_entries.constFind(name);
    // No value means that the item file has to be read; an empty marker is a valid answer, that of
    // an item without one.
    if (found == m_entries.cend() || !(found->stamp == stamp))
        return std::nullopt;
    return found->marker;
}

bool TOxalItemIndex::KeepOnly(const QSet<QString> &names)
{
    bool dropped = false;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (names.contains(it.key())) {
            ++it;
        } else {
            // erase() returns the next entry, so the iterator must not be advanced here as well.
            it = m_entries.erase(it);
            dropped = true;
        }
    }
    return dropped;
}
