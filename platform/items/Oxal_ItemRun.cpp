/*
 * Gathers the item files written and removed on one thread and forces them to the disk in one pass
 * when the outermost run ends. The first run opened becomes the thread's current one; Wrote and
 * Removed record changes by folder, and Commit or else the destructor passes them to SyncAll. A
 * run opened while another is current only remembers that one, and its own Commit and destructor
 * do nothing.
 */
#include "Oxal_ItemRun.h"

#include "Oxal_ItemError.h"
#include "Oxal_ItemIndex.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

thread_local TOxalItemRun *current = nullptr;

bool syncPath(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    // close stands before the result of fsync, so the descriptor is released even when the sync
    // failed.
    return ::close(descriptor) == 0 && synced;
}

} // namespace

TOxalItemRun::TOxalItemRun() : m_outer(current)
{
    if (!m_outer)
        current = this;
}

TOxalItemRun::~TOxalItemRun()
{
    if (m_outer)
        return;
    current = nullptr;
    if (!m_committed)
        SyncAll();
}

void TOxalItemRun::Commit()
{
    // The files of a joined run reach the disk only with the outer run's Commit or destructor.
    if (m_outer || m_committed)
        return;
    // Set before the sync, so that the destructor does not start a second one after a failure has
    // raised the error.
    m_committed = true;
    current = nullptr;
    if (!SyncAll())
        throw EOxalItemError(u"Δεν αποθηκεύτηκαν στο δίσκο τα στοιχεία."_s);
}

TOxalItemRun *TOxalItemRun::Current()
{
    return current;
}

void TOxalItemRun::Wrote(const QString &path, const QString &marker)
{
    const QFileInfo info(path);
    // The last change to a name wins: a file written and then removed in the same run is left only
    // as removed.
    m_changes[info.path()].insert(info.fileName(), marker);
}

void TOxalItemRun::Removed(const QString &path)
{
    const QFileInfo info(path);
    m_changes[info.path()].insert(info.fileName(), std::nullopt);
}

// The files first, then the indexes that name them, then the folders that
// hold their names.
bool TOxalItemRun::SyncAll()
{
    bool synced = true;
    for (auto folder = m_changes.cbegin(); folder != m_changes.cend(); ++folder) {
        TOxalItemIndex index = TOxalItemIndex::Load(folder.key());
        for (auto file = folder->cbegin(); file != folder->cend(); ++file) {
            const QString path = folder.key() + u'/' + file.key();
            const std::optional<TOxalFileStamp> stamp = Oxal_FileStamp(path);
            // A file recorded as written but no longer there is dropped from the index like a
            // removed one, and does not count as a failure.
            if (!file->has_value() || !stamp) {
                index.Remove(file.key());
                continue;
            }
            // syncPath comes first in the expression, so one failure does not keep the remaining
            // files from being synced.
            synced = syncPath(path) && synced;
            index.Set(file.key(), {*stamp, **file});
        }
        // The index is only a cache: one not written is rebuilt by the next reader.
        index.Save(folder.key());
        synced = syncPath(folder.key()) && synced;
    }
    m_changes.clear();
    return synced;
}
