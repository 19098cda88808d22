/*
 * Keeps a tree of folders in memory that mirrors directories on disk, each described by a small
 * JSON file. Make() creates a directory and writes its JSON; Load() reads the JSON and descends
 * into the subdirectories. A folder owns its children and points back to its parent, which
 * FolderPath() and Store() follow upwards. Names pass the same check whether they come from a
 * caller or from disk.
 */
#include "Oxal_ItemFolder.h"

#include "Oxal_ItemError.h"
#include "Oxal_ItemPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

using namespace Qt::StringLiterals;

const QString TOxalItemFolder::MetaFileName = u".oxal-folder.json"_s;

std::unique_ptr<TOxalItemFolder> TOxalItemFolder::Make(const QString &directory, const QString &name,
                                                       TOxalItemKind kind, int defaultFolder, TOxalItemFolder *parent)
{
    OxalItemPaths::RequireSafeName(name);
    // mkpath() also succeeds on a directory that is already there, so existence is tested first to
    // refuse it.
    if (QFileInfo::exists(directory) || !QDir().mkpath(directory))
        throw EOxalItemError(u"Δεν δημιουργήθηκε ο φάκελος: "_s + name);
    std::unique_ptr<TOxalItemFolder> folder(new TOxalItemFolder(directory, parent));
    folder->m_name = name;
    folder->m_kind = kind;
    folder->m_defaultFolder = defaultFolder;
    folder->WriteMeta();
    return folder;
}

std::unique_ptr<TOxalItemFolder> TOxalItemFolder::Load(const QString &directory, const QString &canonicalRoot,
                                                       TOxalItemFolder *parent, QStringList &errors)
{
    std::unique_ptr<TOxalItemFolder> folder(new TOxalItemFolder(directory, parent));
    // A directory without a valid JSON file is reported by its path, and its whole subtree is left
    // unread.
    if (!folder->ReadMeta()) {
        errors << directory;
        return nullptr;
    }
    const QDir dir(directory);
    const QStringList entries = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString &entry : entries) {
        const QString sub = dir.filePath(entry);
        if (!OxalItemPaths::LiesBelow(sub, canonicalRoot)) {
            errors << sub;
            continue;
        }
        // The child keeps this raw parent pointer; it stays good because the folder object lives
        // on the heap and only its unique_ptr moves. A null child has already added itself to the
        // errors.
        if (auto child = Load(sub, canonicalRoot, folder.get(), errors))
            folder->m_folders.push_back(std::move(child));
    }
    return folder;
}

QString TOxalItemFolder::FolderPath() const
{
    QStringList names;
    for (const TOxalItemFolder *folder = this; folder; folder = folder->m_parent)
        names.prepend(folder->m_name);
    return u"\\\\"_s + names.join(u'\\');
}

TOxalItemFolder *TOxalItemFolder::Store()
{
    TOxalItemFolder *folder = this;
    while (folder->m_parent)
        folder = folder->m_parent;
    return folder;
}

QList<TOxalItemFolder *> TOxalItemFolder::Folders() const
{
    QList<TOxalItemFolder *> folders;
    for (const auto &folder : m_folders)
        folders << folder.get();
    return folders;
}

TOxalItemFolder &TOxalItemFolder::CreateFolder(const QString &name, TOxalItemKind kind, int defaultFolder)
{
    OxalItemPaths::RequireSafeName(name);
    // The vector holds pointers, so the returned reference survives later growth of m_folders.
    m_folders.push_back(Make(QDir(m_directory).filePath(name), name, kind, defaultFolder, this));
    return *m_folders.back();
}

void TOxalItemFolder::Rename(const QString &name)
{
    OxalItemPaths::RequireSafeName(name);
    // Only the stored name changes; the directory keeps its path, and so do the item files in it.
    m_name = name;
    WriteMeta();
}

TOxalItemFolder *TOxalItemFolder::FindDefaultFolder(int number)
{
    // The search goes depth first, this folder before its children, and the first match wins; 0
    // matches a folder that is no default one.
    if (m_defaultFolder == number)
        return this;
    for (const auto &folder : m_folders) {
        if (TOxalItemFolder *found = folder->FindDefaultFolder(number))
            return found;
    }
    return nullptr;
}

QStringList TOxalItemFolder::ItemFiles() const
{
    const QDir dir(m_directory);
    QStringList files;
    // The pattern leaves out the JSON file, the index and unfinished files such as abc.eml.part.
    const QStringList names =
        dir.entryList({u"*"_s + ItemExtension(m_kind)}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : names)
        files << dir.filePath(name);
    return files;
}

QString TOxalItemFolder::ItemExtension(TOxalItemKind kind)
{
    switch (kind) {
    case TOxalItemKind::Mail:
        return u".eml"_s;
    case TOxalItemKind::Contact:
        return u".vcf"_s;
    default:
        return u".ics"_s;
    }
}

void TOxalItemFolder::WriteMeta() const
{
    const QJsonObject meta{{u"name"_s, m_name},
                           {u"kind"_s, int(m_kind)},
                           {u"defaultFolder"_s, m_defaultFolder},
                           {u"class"_s, Class()}};
    QSaveFile file(QDir(m_directory).filePath(MetaFileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(meta).toJson()) < 0 || !file.commit())
        throw EOxalItemError(u"Δεν γράφτηκε ο φάκελος: "_s + m_name);
}

bool TOxalItemFolder::ReadMeta()
{
    QFile file(QDir(m_directory).filePath(MetaFileName));
    if (file.size() > OxalItemPaths::MaxItemFileSize || !file.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject meta = QJsonDocument::fromJson(file.readAll()).object();
    // A missing kind, or JSON that does not parse, ends up as -1 and fails the range check below,
    // which relies on Mail being the first kind and Note the last.
    const int kind = meta.value(u"kind"_s).toInt(-1);
    m_name = meta.value(u"name"_s).toString();
    if (kind < int(TOxalItemKind::Mail) || kind > int(TOxalItemKind::Note) || !OxalItemPaths::IsSafeName(m_name))
        return false;
    m_kind = TOxalItemKind(kind);
    m_defaultFolder = meta.value(u"defaultFolder"_s).toInt();
    return true;
}
