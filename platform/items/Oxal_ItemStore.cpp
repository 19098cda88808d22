/*
 * Keeps a tree of folders over a root directory and finds folders in it by default number or by
 * path. The constructor checks the root, loads the directories directly under it as stores and,
 * when none was loaded, builds a default store from a fixed table. Add leads from an item kind to
 * a default number, from that to a folder, and makes an item bound to the folder. The stores are
 * owned here, so the pointers that Stores returns must not outlive this object.
 */
#include "Oxal_ItemStore.h"

#include "Oxal_CalendarItems.h"
#include "Oxal_Contact.h"
#include "Oxal_ItemError.h"
#include "Oxal_ItemPaths.h"
#include "Oxal_MailItem.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

const QString TOxalItemStore::DefaultStoreName = u"Προσωπικοί Φάκελοι"_s;

namespace {

struct DefaultFolderEntry
{
    int number;
    const char16_t *name;
    TOxalItemKind kind;
};

constexpr DefaultFolderEntry DefaultFolders[] = {
    {3, u"Διαγραμμένα", TOxalItemKind::Mail},           {4, u"Εξερχόμενα", TOxalItemKind::Mail},
    {5, u"Απεσταλμένα", TOxalItemKind::Mail},           {6, u"Εισερχόμενα", TOxalItemKind::Mail},
    {16, u"Πρόχειρα", TOxalItemKind::Mail},             {9, u"Ημερολόγιο", TOxalItemKind::Appointment},
    {10, u"Επαφές", TOxalItemKind::Contact},            {11, u"Ημερολόγιο Καταγραφής", TOxalItemKind::Journal},
    {12, u"Σημειώσεις", TOxalItemKind::Note},           {13, u"Εργασίες", TOxalItemKind::Task},
};

TOxalItemFolder *walkForPath(TOxalItemFolder *folder, const QString &path)
{
    // A mail folder is passed over as an answer, but its subfolders are still walked, so a
    // calendar kept below a mail folder can be found.
    if (folder->DefaultItemType() != TOxalItemKind::Mail && folder->FolderPath() == path)
        return folder;
    for (TOxalItemFolder *sub : folder->Folders()) {
        if (TOxalItemFolder *found = walkForPath(sub, path))
            return found;
    }
    return nullptr;
}

} // namespace

TOxalItemStore::TOxalItemStore(const QString &root) : m_root(QDir::cleanPath(root))
{
    const QFileInfo info(m_root);
    // mkpath must run first: QFileInfo looks at the disk at its first query and keeps the answer,
    // so an earlier query would report a new root as missing.
    if (!QDir().mkpath(m_root) || !info.isDir() || !info.isReadable() || !info.isWritable())
        throw EOxalItemError(u"Δεν είναι προσβάσιμος ο φάκελος των στοιχείων: "_s + m_root);
    // Taken only after the checks, as canonicalFilePath is empty for a path that does not exist.
    // Store directories are built from this form and compared with it.
    m_canonicalRoot = info.canonicalFilePath();
    LoadStores();
    if (m_stores.empty())
        MakeDefaultStore();
}

QList<TOxalItemFolder *> TOxalItemStore::Stores() const
{
    QList<TOxalItemFolder *> stores;
    for (const auto &store : m_stores)
        stores << store.get();
    return stores;
}

TOxalItemFolder &TOxalItemStore::CreateStore(const QString &name)
{
    // The name becomes a directory name under the root, so it is checked before a path is built
    // from it.
    OxalItemPaths::RequireSafeName(name);
    m_stores.push_back(
        TOxalItemFolder::Make(QDir(m_canonicalRoot).filePath(name), name, TOxalItemKind::Mail, 0, nullptr));
    // The vector holds pointers, so this reference stays good when later stores make the vector
    // grow.
    return *m_stores.back();
}

TOxalItemFolder *TOxalItemStore::DefaultFolder(int number) const
{
    // Folders that are no default one carry the number 0.
    if (number <= 0)
        return nullptr;
    for (const auto &store : m_stores) {
        for (TOxalItemFolder *folder : store->Folders()) {
            // The search begins at the folders inside a store; the store's own folder is not asked
            // first.
            if (TOxalItemFolder *found = folder->FindDefaultFolder(number))
                return found;
        }
    }
    return nullptr;
}

TOxalItemFolder *TOxalItemStore::FindFolder(const QString &path) const
{
    for (const auto &store : m_stores) {
        for (TOxalItemFolder *top : store->Folders()) {
            if (TOxalItemFolder *found = walkForPath(top, path))
                return found;
        }
    }
    return nullptr;
}

std::unique_ptr<TOxalItem> TOxalItemStore::Add(TOxalItemKind kind) const
{
    TOxalItemFolder *folder = DefaultFolder(DefaultFolderOfKind(kind));
    if (!folder)
        throw EOxalItemError(u"Δεν υπάρχει φάκελος για στοιχεία του είδους "_s + QString::number(int(kind)));
    switch (kind) {
    case TOxalItemKind::Mail:
        return std::make_unique<TOxalMailItem>(*folder);
    case TOxalItemKind::Contact:
        return std::make_unique<TOxalContact>(*folder);
    case TOxalItemKind::Appointment:
        return std::make_unique<TOxalAppointment>(*folder);
    // Only tasks get here: a kind without a default folder has the number 0, for which
    // DefaultFolder finds nothing, and the error above was raised.
    default:
        return std::make_unique<TOxalTask>(*folder);
    }
}

int TOxalItemStore::DefaultFolderOfKind(TOxalItemKind kind)
{
    switch (kind) {
    case TOxalItemKind::Mail:
        // Several default folders hold mail, but a new item is an unsent draft and goes to number
        // 16.
        return 16;
    case TOxalItemKind::Appointment:
        return 9;
    case TOxalItemKind::Contact:
        return 10;
    case TOxalItemKind::Task:
        return 13;
    default:
        return 0;
    }
}

void TOxalItemStore::LoadStores()
{
    const QDir dir(m_canonicalRoot);
    // Sorting by name fixes which store comes first after loading, and so which one answers when
    // two have the same default number. CreateStore appends at the end whatever the name.
    const QStringList entries = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString &entry : entries) {
        const QString directory = dir.filePath(entry);
        // A directory that fails this check is listed among the errors and skipped, and the other
        // stores still load.
        if (!OxalItemPaths::LiesBelow(directory, m_canonicalRoot)) {
            m_errors << directory;
            continue;
        }
        if (auto store = TOxalItemFolder::Load(directory, m_canonicalRoot, nullptr, m_errors))
            m_stores.push_back(std::move(store));
    }
}

void TOxalItemStore::MakeDefaultStore()
{
    TOxalItemFolder &store = CreateStore(DefaultStoreName);
    for (const DefaultFolderEntry &entry : DefaultFolders)
        store.CreateFolder(QString::fromUtf16(entry.name), entry.kind, entry.number);
}
