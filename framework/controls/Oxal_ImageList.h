#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSize>

// A list of images of one size that several controls share (they do not own it).
// Controls redraw on Changed and forget the list when it is destroyed.
class TOxalImageList : public QObject
{
    Q_OBJECT
public:
    explicit TOxalImageList(QSize imageSize, QObject *parent = nullptr);

    QSize ImageSize() const { return m_size; }
    int Width() const { return m_size.width(); }
    int Height() const { return m_size.height(); }
    int Count() const { return int(m_images.size()); }
    // The image is scaled to the list's size; the result is its index.
    int Add(const QPixmap &image);
    void Replace(int index, const QPixmap &image);
    // A null pixmap for an index outside the list.
    QPixmap Image(int index) const;

Q_SIGNALS:
    void Changed();

private:
    QPixmap fitted(const QPixmap &image) const;

    QSize m_size;
    QList<QPixmap> m_images;
};
