#pragma once

#include "Oxal_Item.h"
#include "Oxal_ItemFolder.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The item store over a root folder: every store is a folder under the root.
// A root without stores gets the default store with its default folders.
// A root that cannot be made or read raises an error.
class TOxalItemStore
{
public:
    static const QString DefaultStoreName;

    explicit TOxalItemStore(const QString &root);

    QString Root() const { return m_root; }
    QList<TOxalItemFolder *> Stores() const;
    TOxalItemFolder &CreateStore(const QString &name);
    // The folder of a default number in the first store that has it; none
    // when no store has it.
    TOxalItemFolder *DefaultFolder(int number) const;
    // The folder whose FolderPath is exactly the path, the stores walked in
    // order, each top folder and its subfolders depth first. A store's top
    // folder and a mail folder are never the answer. The path is only
    // compared with the tree, never used as a file path.
    TOxalItemFolder *FindFolder(const QString &path) const;
    // A new item of the kind in its default folder (mail in 16,
    // appointments in 9, contacts in 10, tasks in 13); unsaved until Save().
    // Journal entries and notes have no item of theirs and raise an error.
    std::unique_ptr<TOxalItem> Add(TOxalItemKind kind) const;
    // The default-folder number of a kind's items; 0 when it has none.
    static int DefaultFolderOfKind(TOxalItemKind kind);
    // The folders and files under the root that could not be read.
    QStringList Errors() const { return m_errors; }

private:
    void LoadStores();
    void MakeDefaultStore();

    QString m_root;
    QString m_canonicalRoot;
    std::vector<std::unique_ptr<TOxalItemFolder>> m_stores;
    QStringList m_errors;
};
