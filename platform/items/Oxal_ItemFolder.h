#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The kinds of item a folder holds, by the numbers the callers use.
enum class TOxalItemKind { Mail = 0, Appointment = 1, Contact = 2, Task = 3, Journal = 4, Note = 5 };

// One folder of the item store, a store's top folder included: a directory
// with a small file of ours naming it, its item kind, its default-folder
// number (0 when it is none) and its class. Its subfolders are read when it
// is loaded; a subdirectory that is not one of ours, lies outside the root
// or has an unsafe name is passed over and named in the root's errors.
class TOxalItemFolder
{
public:
    // The file of ours inside every folder.
    static const QString MetaFileName;

    // Makes a new folder in the directory, which must not exist yet.
    static std::unique_ptr<TOxalItemFolder> Make(const QString &directory, const QString &name, TOxalItemKind kind,
                                                 int defaultFolder, TOxalItemFolder *parent);
    // Reads the folder in the directory and its subfolders; none when the
    // directory holds no readable file of ours.
    static std::unique_ptr<TOxalItemFolder> Load(const QString &directory, const QString &canonicalRoot,
                                                 TOxalItemFolder *parent, QStringList &errors);

    QString Name() const { return m_name; }
    // "\\" + store + "\" + the folder names joined by "\".
    QString FolderPath() const;
    TOxalItemKind DefaultItemType() const { return m_kind; }
    int DefaultFolderNumber() const { return m_defaultFolder; }
    int Class() const { return 2; }
    // None above a store.
    TOxalItemFolder *Parent() const { return m_parent; }
    TOxalItemFolder *Store();
    QList<TOxalItemFolder *> Folders() const;
    QString Directory() const { return m_directory; }

    TOxalItemFolder &CreateFolder(const QString &name, TOxalItemKind kind, int defaultFolder = 0);
    void Rename(const QString &name);
    // The folder of that default number in this one or below it.
    TOxalItemFolder *FindDefaultFolder(int number);

    // The item files of the folder's kind, by name.
    QStringList ItemFiles() const;
    // The file extension of the items of a kind, with its dot.
    static QString ItemExtension(TOxalItemKind kind);

private:
    TOxalItemFolder(const QString &directory, TOxalItemFolder *parent) : m_directory(directory), m_parent(parent) {}
    void WriteMeta() const;
    bool ReadMeta();

    QString m_directory;
    TOxalItemFolder *m_parent;
    QString m_name;
    TOxalItemKind m_kind = TOxalItemKind::Mail;
    int m_defaultFolder = 0;
    std::vector<std::unique_ptr<TOxalItemFolder>> m_folders;
};
