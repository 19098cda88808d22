#pragma once

#include "Oxal_Item.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class TOxalItemFolder;

// The items of a folder, or those that one export wrote: the filter takes
// only the form "[BillingInformation]='X'" and any other raises an error
// naming it. A file that cannot be read is passed over and named in the
// errors. The items of a marker are found through the folder's index and
// read only when asked for; a file the index does not know as it is now is
// read and the index brought up to date.
class TOxalItemRestriction
{
public:
    TOxalItemRestriction(TOxalItemFolder &folder, const QString &filter);
    // Every item of the folder.
    explicit TOxalItemRestriction(TOxalItemFolder &folder);

    int Count() const { return int(m_items.size()); }
    // Raises an error when the file can no longer be read.
    TOxalItem &Item(int index) const;
    QString FileName(int index) const { return m_items.at(index).fileName; }
    // Removes the item's file without reading it.
    void Delete(int index) const;
    QStringList Errors() const { return m_errors; }

private:
    struct Found
    {
        QString fileName;
        mutable std::unique_ptr<TOxalItem> item;
    };

    void ReadAll(TOxalItemFolder &folder);
    void ReadMarked(TOxalItemFolder &folder, const QString &marker);

    TOxalItemFolder *m_folder;
    std::vector<Found> m_items;
    QStringList m_errors;
};

// The item in one file of the folder, read as the folder's kind; none when
// it cannot be read or its UID does not name the file.
std::unique_ptr<TOxalItem> Oxal_ReadItemFile(TOxalItemFolder &folder, const QString &fileName);
