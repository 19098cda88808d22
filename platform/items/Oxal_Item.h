#pragma once

#include <QByteArray>
#include <QString>

class TOxalItemFolder;

// One item of the store: a file in its folder named by a UID of ours. The
// marker BillingInformation tells the items one export wrote from the rest.
class TOxalItem
{
public:
    virtual ~TOxalItem() = default;

    QString BillingInformation;

    QString EntryID() const { return m_uid; }
    TOxalItemFolder *Folder() const { return m_folder; }
    QString FileName() const;

    // Writes the item's file atomically.
    void Save();
    // Moves the item's file into the folder, leaving none behind.
    void Move(TOxalItemFolder &folder);
    void Delete();

protected:
    // A new item with a fresh UID; it has no file until saved.
    explicit TOxalItem(TOxalItemFolder &folder);
    // An item read back from its file.
    TOxalItem(TOxalItemFolder &folder, const QString &uid) : m_folder(&folder), m_uid(uid) {}

    virtual QByteArray Serialize() const = 0;

private:
    TOxalItemFolder *m_folder;
    QString m_uid;
};

// Removes an item's file, within the run open on this thread if any.
void Oxal_RemoveItemFile(const QString &fileName, const QString &uid);
