#include "Oxal_ItemRestriction.h"

#include "Oxal_CalendarItems.h"
#include "Oxal_ItemError.h"
#include "Oxal_ItemFolder.h"
#include "Oxal_ItemPaths.h"

#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

QString markerOfFilter(const QString &filter)
{
    static const QRegularExpression form(u"^\\[BillingInformation\\]\\s*=\\s*'([^']*)'$"_s);
    const QRegularExpressionMatch match = form.match(filter.trimmed());
    if (!match.hasMatch())
        throw EOxalItemError(u"Μη αποδεκτό φίλτρο: "_s + filter);
    return match.captured(1);
}

} // namespace

TOxalItemRestriction::TOxalItemRestriction(TOxalItemFolder &folder, const QString &filter)
{
    const QString marker = markerOfFilter(filter);
    for (const QString &fileName : folder.ItemFiles()) {
        std::unique_ptr<TOxalItem> item = ReadItem(folder, fileName);
        if (!item)
            m_errors << fileName;
        else if (item->BillingInformation == marker)
            m_items.push_back(std::move(item));
    }
}

std::unique_ptr<TOxalItem> TOxalItemRestriction::ReadItem(TOxalItemFolder &folder, const QString &fileName)
{
    QFile file(fileName);
    if (file.size() > OxalItemPaths::MaxItemFileSize || !file.open(QIODevice::ReadOnly))
        return nullptr;
    std::unique_ptr<TOxalItem> item = Oxal_ReadCalendarItem(file.readAll(), folder);
    // An item whose UID does not name its file would be saved elsewhere.
    if (item && item->FileName() != fileName)
        return nullptr;
    return item;
}
