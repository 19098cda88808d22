/*
 * Saves, moves and deletes single items as files whose path follows from the folder's directory,
 * the UID and the extension of the folder's kind. Save() takes the bytes from the subclass's
 * Serialize() and writes them in one of two ways, by whether a run is open. What happens inside a
 * run is reported to it after the file operation has succeeded, and failures surface as
 * EOxalItemError.
 */
#include "Oxal_Item.h"

#include "Oxal_ItemError.h"
#include "Oxal_ItemFolder.h"
#include "Oxal_ItemRun.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

bool writeWhole(int descriptor, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(descriptor, bytes.constData() + done, size_t(bytes.size() - done));
        // An interrupted write returns -1 with EINTR; the max below turns that into 0 bytes of
        // progress, so the same remainder is tried again.
        if (written < 0 && errno != EINTR)
            return false;
        done += std::max<ssize_t>(written, 0);
    }
    return true;
}

// Inside a run the file is written whole beside its place and renamed into
// it; only a file that replaces an earlier one waits for the disk first, so
// that a crash never leaves the earlier one lost.
void writeInRun(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".part";
    const int descriptor = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool written = descriptor >= 0 && writeWhole(descriptor, bytes);
    if (written && QFile::exists(path))
        written = ::fdatasync(descriptor) == 0;
    // close() stands first so that the descriptor is released even after a failed write, and its
    // own failure counts too.
    if (descriptor >= 0)
        written = ::close(descriptor) == 0 && written;
    written = written && ::rename(temporary.constData(), target.constData()) == 0;
    if (!written) {
        // Taken before unlink(), which may overwrite errno.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(temporary.constData());
        throw EOxalItemError(u"Δεν αποθηκεύτηκε το στοιχείο: "_s + reason);
    }
}

} // namespace

TOxalItem::TOxalItem(TOxalItemFolder &folder)
    : m_folder(&folder), m_uid(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

QString TOxalItem::FileName() const
{
    return QDir(m_folder->Directory()).filePath(m_uid + TOxalItemFolder::ItemExtension(m_folder->DefaultItemType()));
}

void TOxalItem::Save()
{
    if (TOxalItemRun *run = TOxalItemRun::Current()) {
        writeInRun(FileName(), Serialize());
        run->Wrote(FileName(), BillingInformation);
        return;
    }
    QSaveFile file(FileName());
    if (!file.open(QIODevice::WriteOnly) || file.write(Serialize()) < 0 || !file.commit())
        throw EOxalItemError(u"Δεν αποθηκεύτηκε το στοιχείο: "_s + file.errorString());
}

void TOxalItem::Move(TOxalItemFolder &folder)
{
    // Extensions are compared, not kinds, so a task may move into an appointment folder (both
    // .ics) but not into a contact folder (.vcf).
    if (TOxalItemFolder::ItemExtension(folder.DefaultItemType())
        != TOxalItemFolder::ItemExtension(m_folder->DefaultItemType()))
        throw EOxalItemError(u"Ο φάκελος δεν δέχεται στοιχεία αυτού του είδους: "_s + folder.Name());
    // The old path must be taken before m_folder changes, as FileName() depends on it.
    // QFile::rename() does not overwrite an existing file; when it fails, the old folder is put
    // back so that FileName() matches the disk again.
    const QString from = FileName();
    TOxalItemFolder *previous = m_folder;
    m_folder = &folder;
    if (!QFile::rename(from, FileName())) {
        m_folder = previous;
        throw EOxalItemError(u"Δεν μετακινήθηκε το στοιχείο στο φάκελο: "_s + folder.Name());
    }
    if (TOxalItemRun *run = TOxalItemRun::Current()) {
        run->Removed(from);
        run->Wrote(FileName(), BillingInformation);
    }
}

void TOxalItem::Delete()
{
    Oxal_RemoveItemFile(FileName(), m_uid);
}

void Oxal_RemoveItemFile(const QString &fileName, const QString &uid)
{
    if (!QFile::remove(fileName))
        throw EOxalItemError(u"Δεν διαγράφηκε το στοιχείο: "_s + uid);
    if (TOxalItemRun *run = TOxalItemRun::Current())
        run->Removed(fileName);
}
