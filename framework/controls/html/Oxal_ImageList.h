#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSize>

class QPainter;
class QPoint;

// Pictures of one size, addressed by number from 0: the "IDX:" sources of
// mini-HTML. Controls that show them repaint on Changed.
class TOxalImageList : public QObject
{
    Q_OBJECT
public:
    TOxalImageList(int width, int height, QObject *parent = nullptr);

    int Width() const { return m_size.width(); }
    int Height() const { return m_size.height(); }
    int Count() const { return int(m_images.size()); }
    // Scaled to the list's size when it differs.
    int Add(const QPixmap &image);
    void Clear();
    QPixmap Image(int index) const;
    void Draw(QPainter &painter, const QPoint &topLeft, int index) const;

Q_SIGNALS:
    void Changed();

private:
    QSize m_size;
    QList<QPixmap> m_images;
};
