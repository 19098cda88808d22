/*
 * Lists the items of one folder, either all of them or those with the marker named in a filter.
 * The full listing reads every file at once; the filtered one asks the index first and reads only
 * files whose stamp it does not know. Entries found through the index carry just a file name until
 * Item() reads them. Files that cannot be read during listing go to m_errors instead of stopping
 * it.
 */
#include "Oxal_ItemRestriction.h"

#include "Oxal_CalendarItems.h"
#include "Oxal_Contact.h"
#include "Oxal_ItemError.h"
#include "Oxal_ItemFolder.h"
#include "Oxal_ItemIndex.h"
#include "Oxal_ItemPaths.h"
#include "Oxal_MailItem.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

QString markerOfFilter(const QString &filter)
{
    // The marker may be empty but cannot contain a quote: [BillingInformation] = 'run 7' gives run
    // 7.
    static const QRegularExpression form(u"^\\[BillingInformation\\]\\s*=\\s*'([^']*)'$"_s);
    const QRegularExpressionMatch match = form.match(filter.trimmed());
    if (!match.hasMatch())
        throw EOxalItemError(u"Μη αποδεκτό φίλτρο: "_s + filter);
    return match.captured(1);
}

} // namespace

TOxalItemRestriction::TOxalItemRestriction(TOxalItemFolder &folder, const QString &filter) : m_folder(&folder)
{
    ReadMarked(folder, markerOfFilter(filter));
}

TOxalItemRestriction::TOxalItemRestriction(TOxalItemFolder &folder) : m_folder(&folder)
{
    ReadAll(folder);
}

TOxalItem &TOxalItemRestriction::Item(int index) const
{
    const Found &found = m_items.at(index);
    // Read on first use and kept, so later calls return the same object. The file may have gone or
    // changed since the listing, hence the second check.
    if (!found.item)
        found.item = Oxal_ReadItemFile(*m_folder, found.fileName);
    if (!found.item)
        throw EOxalItemError(u"Δεν διαβάστηκε το στοιχείο: "_s + found.fileName);
    return *found.item;
}

void TOxalItemRestriction::Delete(int index) const
{
    // The UID comes from the file name, abc for abc.vcf, so the item need not be read. The entry
    // stays in m_items, which keeps the other indexes valid.
    const QFileInfo file(FileName(index));
    Oxal_RemoveItemFile(file.filePath(), file.completeBaseName());
}

void TOxalItemRestriction::ReadAll(TOxalItemFolder &folder)
{
    for (const QString &fileName : folder.ItemFiles()) {
        if (std::unique_ptr<TOxalItem> item = Oxal_ReadItemFile(folder, fileName))
            m_items.push_back({fileName, std::move(item)});
        else
            m_errors << fileName;
    }
}

void TOxalItemRestriction::ReadMarked(TOxalItemFolder &folder, const QString &marker)
{
    TOxalItemIndex index = TOxalItemIndex::Load(folder.Directory());
    bool changed = false;
    // Every name listed goes in, readable or not. KeepOnly() stands left of the || at the end so
    // that it runs even when changed is already true.
    QSet<QString> names;
    for (const QString &fileName : folder.ItemFiles()) {
        const QString name = QFileInfo(fileName).fileName();
        names.insert(name);
        // Taken before the file is read: if the file is replaced in between, the entry holds the
        // old stamp and will not match next time.
        const std::optional<TOxalFileStamp> stamp = Oxal_FileStamp(fileName);
        if (!stamp) {
            m_errors << fileName;
            continue;
        }
        if (const std::optional<QString> known = index.MarkerOf(name, *stamp)) {
            if (*known == marker)
                m_items.push_back({fileName, nullptr});
            continue;
        }
        std::unique_ptr<TOxalItem> item = Oxal_ReadItemFile(folder, fileName);
        if (!item) {
            m_errors << fileName;
            continue;
        }
        // Recorded for items with other markers too, so that the next search can pass over them
        // unread.
        index.Set(name, {*stamp, item->BillingInformation});
        changed = true;
        if (item->BillingInformation == marker)
            m_items.push_back({fileName, std::move(item)});
    }
    // The index is only a cache: one not written is rebuilt by the next reader.
    if (index.KeepOnly(names) || changed)
        index.Save(folder.Directory());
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
        // Only the mail reader is also handed the file's base name; the other two get just the
        // bytes and the folder.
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
