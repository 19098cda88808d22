#include "Oxal_ItemRestriction.h"

#include "Oxal_CalendarItems.h"
#include "Oxal_Contact.h"
#include "Oxal_ItemError.h"
#include "Oxal_ItemFolder.h"
#include "Oxal_ItemPaths.h"
#include "Oxal_MailItem.h"

#include <QFile>
#include <QFileInfo>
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
    Read(folder, markerOfFilter(filter));
}

TOxalItemRestriction::TOxalItemRestriction(TOxalItemFolder &folder)
{
    Read(folder, std::nullopt);
}

void TOxalItemRestriction::Read(TOxalItemFolder &folder, const std::optional<QString> &marker)
{
    for (const QString &fileName : folder.ItemFiles()) {
        std::unique_ptr<TOxalItem> item = Oxal_ReadItemFile(folder, fileName);
        if (!item)
            m_errors << fileName;
        else if (!marker || item->BillingInformation == *marker)
            m_items.push_back(std::move(item));
    }
}

std::unique_ptr<TOxalItem> Oxal_ReadItemFile(TOxalItemFolder &folder, const QString &fileName)
{
    QFile file(fileName);
    if (file.size() > OxalItemPaths::MaxItemFileSize || !file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    std::unique_ptr<TOxalItem> item;
    switch (folder.DefaultItemType()) {
    case TOxalItemKind::Mail:
        item = Oxal_ReadMailItem(bytes, folder, QFileInfo(fileName).completeBaseName());
        break;
    case TOxalItemKind::Contact:
        item = Oxal_ReadContact(bytes, folder);
        break;
    default:
        item = Oxal_ReadCalendarItem(bytes, folder);
    }
    // An item whose UID does not name its file would be saved elsewhere.
    if (item && item->FileName() != fileName)
        return nullptr;
    return item;
}
