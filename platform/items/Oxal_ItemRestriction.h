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
// errors.
class TOxalItemRestriction
{
public:
    TOxalItemRestriction(TOxalItemFolder &folder, const QString &filter);
    // Every item of the folder.
    explicit TOxalItemRestriction(TOxalItemFolder &folder);

    int Count() const { return int(m_items.size()); }
    TOxalItem &Item(int index) const { return *m_items.at(index); }
    QStringList Errors() const { return m_errors; }

private:
    void Read(TOxalItemFolder &folder, const std::optional<QString> &marker);

    std::vector<std::unique_ptr<TOxalItem>> m_items;
    QStringList m_errors;
};

// The item in one file of the folder, read as the folder's kind; none when
// it cannot be read or its UID does not name the file.
std::unique_ptr<TOxalItem> Oxal_ReadItemFile(TOxalItemFolder &folder, const QString &fileName);
