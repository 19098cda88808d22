/*
 * Stores pixmaps scaled to one common size and signals each addition or valid replacement after
 * the list has changed, so receivers read the new content.
 */
#include "Oxal_ImageList.h"

TOxalImageList::TOxalImageList(QSize imageSize, QObject *parent) : QObject(parent), m_size(imageSize) {}

QPixmap TOxalImageList::fitted(const QPixmap &image) const
{
    // Scaling ignores proportions: a 16 by 32 picture is squeezed to half its height for a 16 by
    // 16 list.
    return image.size() == m_size ? image : image.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int TOxalImageList::Add(const QPixmap &image)
{
    m_images.append(fitted(image));
    Q_EMIT Changed();
    return Count() - 1;
}

void TOxalImageList::Replace(int index, const QPixmap &image)
{
    if (index < 0 || index >= Count())
        return;
    m_images[index] = fitted(image);
    Q_EMIT Changed();
}

QPixmap TOxalImageList::Image(int index) const
{
    return index >= 0 && index < Count() ? m_images.at(index) : QPixmap();
}
