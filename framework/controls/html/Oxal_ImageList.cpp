#include "Oxal_ImageList.h"

#include <QPainter>
#include <QPoint>

TOxalImageList::TOxalImageList(int width, int height, QObject *parent)
    : QObject(parent)
    , m_size(width, height)
{
}

TOxalImageList::TOxalImageList(QSize imageSize, QObject *parent)
    : QObject(parent)
    , m_size(imageSize)
{
}

int TOxalImageList::Add(const QPixmap &image)
{
    // An empty place of the list stays empty.
    m_images.append(image.isNull() || image.size() == m_size
                        ? image
                        : image.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    Q_EMIT Changed();
    return Count() - 1;
}

void TOxalImageList::Clear()
{
    m_images.clear();
    Q_EMIT Changed();
}

QPixmap TOxalImageList::Image(int index) const
{
    return index >= 0 && index < Count() ? m_images.at(index) : QPixmap();
}

void TOxalImageList::Draw(QPainter &painter, const QPoint &topLeft, int index) const
{
    if (index >= 0 && index < Count())
        painter.drawPixmap(topLeft, m_images.at(index));
}
