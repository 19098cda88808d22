#pragma once

#include "Oxal_Item.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TOxalItemFolder;

// The items of a folder that one export wrote: the filter takes only the
// form "[BillingInformation]='X'" and any other raises an error naming it.
// A file that cannot be read is passed over and named in the errors.
class TOxalItemRestriction
{
public:
    TOxalItemRestriction(TOxalItemFolder &folder, const QString &filter);

    int Count() const { return int(m_items.size()); }
    TOxalItem &Item(int index) const { return *m_items.at(index); }
    QStringList Errors() const { return m_errors; }

private:
    std::unique_ptr<TOxalItem> ReadItem(TOxalItemFolder &folder, const QString &fileName);

    std::vector<std::unique_ptr<TOxalItem>> m_items;
    QStringList m_errors;
};
