#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class THTMLPicture;

// The pictures that "RES://" and "FILE://" sources load, kept by source so that
// repaints do not load them again. Owns its pictures; identifiers are compared
// with regard to case.
class THTMLPictureCache
{
public:
    THTMLPictureCache();
    ~THTMLPictureCache();
    THTMLPictureCache(const THTMLPictureCache &) = delete;
    THTMLPictureCache &operator=(const THTMLPictureCache &) = delete;

    THTMLPicture *AddPicture();
    THTMLPicture *FindPicture(const QString &id) const;
    THTMLPicture *GetPicture(int index) const;
    // The picture at index takes a copy of picture.
    void SetPicture(int index, const THTMLPicture *picture);
    int Count() const { return int(m_pictures.size()); }
    void ClearPictures();

private:
    std::vector<std::unique_ptr<THTMLPicture>> m_pictures;
};

// One named picture of a container.
class TPictureItem
{
public:
    TPictureItem();
    ~TPictureItem();
    TPictureItem(const TPictureItem &) = delete;
    TPictureItem &operator=(const TPictureItem &) = delete;

    THTMLPicture *Picture() const { return m_picture.get(); }
    QString Name;
    int Tag = 0;

private:
    std::unique_ptr<THTMLPicture> m_picture;
};

// The items of a picture container, in order.
class TPictureCollection
{
public:
    explicit TPictureCollection(QObject *owner) : m_owner(owner) {}

    TPictureItem *Add();
    TPictureItem *Insert(int index);
    TPictureItem *GetItem(int index) const;
    // The item at index takes a copy of item's name, tag and picture.
    void SetItem(int index, const TPictureItem &item);
    int Count() const { return int(m_items.size()); }
    QObject *Owner() const { return m_owner; }

private:
    std::vector<std::unique_ptr<TPictureItem>> m_items;
    QObject *m_owner;
};

// Named pictures that a form carries and mini-HTML sources without ":" name.
class TOxalPictureContainer : public QObject
{
    Q_OBJECT
public:
    explicit TOxalPictureContainer(QObject *parent = nullptr);

    TPictureCollection &Items() { return m_items; }
    const TPictureCollection &Items() const { return m_items; }
    // The picture of the first item with that name, without regard to case.
    virtual THTMLPicture *FindPicture(const QString &name) const;
    static QString Version() { return QStringLiteral("1.0.0.0"); }

private:
    TPictureCollection m_items;
};
