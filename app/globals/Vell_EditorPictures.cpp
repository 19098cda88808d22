#include "Vell_EditorPictures.h"

#include "Vell_ApplImages.h"

#include <Oxal_GridEditItem.h>
#include <Oxal_GridEditRepository.h>

#include <QIcon>
#include <QList>

#include <algorithm>

namespace {

struct TVellEditorPicture
{
    const char16_t *editor;
    QStringView value; // as the editor's entry stores it
    const char *iconName; // freedesktop.org icon naming
};

const TVellEditorPicture editorPictures[] = {
    {u"EnStatusEd", u"-", "task-due"},
    {u"EnStatusEd", u"+", "emblem-default"},
    {u"SexEd", u"1", "face-glasses"},
    {u"SexEd", u"2", "face-smile"},
    {u"SexEd", u"11", "system-users"},
    {u"SexEdDescr", u"1", "face-glasses"},
    {u"SexEdDescr", u"2", "face-smile"},
    {u"LgDocEd", u"1", "emblem-documents"},
    {u"DocDirectionEd", u"1", "go-down"},
    {u"DocDirectionEd", u"2", "go-up"},
    {u"DocDirectionEd", u"16", "go-home"},
    {u"CachedRecStatusEd", u"1", "document-new"},
    {u"CachedRecStatusEd", u"4", "edit-delete"},
    {u"CachedRecStatusEd", u"8", "accessories-text-editor"},
    {u"CollSameEd", u"1", "go-jump"},
    {u"CollSameEd", u"2", "system-users"},
};

void fillPictures(TOxalGridEditItem &item)
{
    const QList<TOxalGridEditItem::ImageComboEntry> &entries = item.entries();
    QList<QIcon> images;
    for (const TOxalGridEditItem::ImageComboEntry &entry : entries)
        images.resize(std::max(images.size(), qsizetype(entry.imageIndex + 1)));
    for (const TVellEditorPicture &picture : editorPictures) {
        if (item.name() != QStringView(picture.editor))
            continue;
        const int entry = item.entryOf(picture.value.toString());
        if (entry >= 0 && entries[entry].imageIndex >= 0)
            images[entries[entry].imageIndex] = VellImages::IconNamed(QString::fromLatin1(picture.iconName));
    }
    item.setImages(images);
}

} // namespace

void Vell_FillEditorPictures(TOxalGridEditRepository &repository)
{
    for (TOxalGridEditItem *item : repository.items())
        if (item->kind() == TOxalGridEditItem::ImageCombo)
            fillPictures(*item);
}
