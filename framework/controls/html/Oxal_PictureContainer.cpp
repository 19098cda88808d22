#include "Oxal_PictureContainer.h"

#include "Oxal_HTMLPicture.h"

THTMLPictureCache::THTMLPictureCache() = default;

THTMLPictureCache::~THTMLPictureCache() = default;

THTMLPicture *THTMLPictureCache::AddPicture()
{
    m_pictures.push_back(std::make_unique<THTMLPicture>());
    return m_pictures.back().get();
}

THTMLPicture *THTMLPictureCache::FindPicture(const QString &id) const
{
    for (const auto &picture : m_pictures) {
        if (picture->ID() == id)
            return picture.get();
    }
    return nullptr;
}

THTMLPicture *THTMLPictureCache::GetPicture(int index) const
{
    return index >= 0 && index < Count() ? m_pictures[size_t(index)].get() : nullptr;
}

void THTMLPictureCache::SetPicture(int index, const THTMLPicture *picture)
{
    if (THTMLPicture *target = GetPicture(index))
        target->Assign(picture);
}

void THTMLPictureCache::ClearPictures() { m_pictures.clear(); }

TPictureItem::TPictureItem()
    : m_picture(std::make_unique<THTMLPicture>())
{
}

TPictureItem::~TPictureItem() = default;

TPictureItem *TPictureCollection::Add() { return Insert(Count()); }

TPictureItem *TPictureCollection::Insert(int index)
{
    const auto position = m_items.begin() + qBound(0, index, Count());
    return m_items.insert(position, std::make_unique<TPictureItem>())->get();
}

TPictureItem *TPictureCollection::GetItem(int index) const
{
    return index >= 0 && index < Count() ? m_items[size_t(index)].get() : nullptr;
}

void TPictureCollection::SetItem(int index, const TPictureItem &item)
{
    TPictureItem *target = GetItem(index);
    if (!target)
        return;
    target->Name = item.Name;
    target->Tag = item.Tag;
    target->Picture()->Assign(item.Picture());
}

TOxalPictureContainer::TOxalPictureContainer(QObject *parent)
    : QObject(parent)
    , m_items(this)
{
}

THTMLPicture *TOxalPictureContainer::FindPicture(const QString &name) const
{
    const QString wanted = name.toUpper();
    for (int i = 0; i < m_items.Count(); ++i) {
        TPictureItem *item = m_items.GetItem(i);
        if (item->Name.toUpper() == wanted)
            return item->Picture();
    }
    return nullptr;
}
