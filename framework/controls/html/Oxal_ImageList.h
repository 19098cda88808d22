#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>

class QPainter;
class QPoint;

// Pictures of one size, addressed by number from 0: the "IDX:" sources of
// mini-HTML and the glyphs of buttons and edits. Several controls may share one
// list (they don't own it); they repaint on Changed.
class TOxalImageList : public QObject
{
    Q_OBJECT
public:
    TOxalImageList(int width, int height, QObject *parent = nullptr);
    explicit TOxalImageList(QSize imageSize, QObject *parent = nullptr);

    QSize ImageSize() const { return m_size; }
    int Width() const { return m_size.width(); }
    int Height() const { return m_size.height(); }
    int Count() const { return int(m_images.size()); }
    // Scaled to the list's size when it differs; the result is its index.
    int Add(const QPixmap &image);
    void Clear();
    QPixmap Image(int index) const; // a null pixmap outside the list
    void Draw(QPainter &painter, const QPoint &topLeft, int index) const;

Q_SIGNALS:
    void Changed();

private:
    QSize m_size;
    QList<QPixmap> m_images;
};

// A control's switch to another shared list (or none): it stops hearing the
// old list and runs `changed` on the new one's Changed, as every control that
// shows pictures of a list must.
template <typename Receiver, typename Slot>
void Oxal_AttachImageList(QPointer<TOxalImageList> &current, TOxalImageList *images, Receiver *receiver,
                          Slot changed)
{
    if (current)
        QObject::disconnect(current, nullptr, receiver, nullptr);
    current = images;
    if (images)
        QObject::connect(images, &TOxalImageList::Changed, receiver, changed);
}
