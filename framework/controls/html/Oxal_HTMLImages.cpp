/*
 * Turns an image source into a TOxalHTMLImage and draws it in a separate step, so that layout can
 * use the size before anything is painted. The form of the source picks the image list, the icon
 * provider, the container or the cache, and a source that cannot be resolved leaves the image
 * empty. Body backgrounds go through the same two steps and are then tiled or placed. An image
 * must be drawn with the image list it was resolved with, because it keeps only an index into it.
 */
#include "Oxal_HTMLImages.h"

#include "Oxal_HTMLDraw.h"
#include "Oxal_HTMLPicture.h"
#include "Oxal_HTMLTags.h"
#include "Oxal_ImageList.h"
#include "Oxal_PictureContainer.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kSmallIconSize = 16;
constexpr int kLargeIconSize = 32;

// Sizes count as 96 dpi pixels, so 16 becomes 20 at 120 dpi, with fractions cut off. The 64-bit
// product keeps a large requested size from overflowing before the division.
QSize scaledToCanvas(const QSize &size, const QPainter &canvas)
{
    const QPaintDevice *device = canvas.device();
    return {int(qint64(size.width()) * device->logicalDpiX() / 96),
            int(qint64(size.height()) * device->logicalDpiY() / 96)};
}

// File-type icons stand in for the system image list: a number picks one of
// the provider's standard icons (computer, desktop, trash, network, drive,
// folder, file), a path the icon that the desktop shows for it.
QPixmap systemIcon(const QString &indexOrPath, int size)
{
    // QFileIconProvider needs a widgets application. Without one the pixmap is null and the source
    // resolves to no picture.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return {};
    QFileIconProvider provider;
    bool isNumber = false;
    // Text that parses as a number is not looked up as a path; a number outside the provider's
    // range leaves the icon null.
    const int index = indexOrPath.toInt(&isNumber);
    QIcon icon;
    if (!isNumber) {
        icon = provider.icon(QFileInfo(indexOrPath));
        // A path that does not exist still gets the icon of a file.
        if (icon.isNull())
            icon = provider.icon(QFileIconProvider::File);
    }
    else if (index >= QFileIconProvider::Computer && index <= QFileIconProvider::File)
        icon = provider.icon(QFileIconProvider::IconType(index));
    return icon.isNull() ? QPixmap() : icon.pixmap(size, size);
}

const THTMLPicture *cachedPicture(const QString &source, THTMLPictureCache *cache)
{
    if (!cache)
        return nullptr;
    if (THTMLPicture *known = cache->FindPicture(source))
        return known;
    // The entry joins the cache before loading and is returned whatever the outcome;
    // resolvePicture sorts out a failed one through Empty().
    THTMLPicture *picture = cache->AddPicture();
    // Must come before the load, because the picture's size is read as soon as this function
    // returns.
    picture->SetAsynch(false);
    picture->LoadFromURL(source);
    return picture;
}

// Rounds to the nearest pixel: 16 at factor 1.3 becomes 21.
QSize printSize(const QSize &size, double factor)
{
    return {int(std::lround(size.width() * factor)), int(std::lround(size.height() * factor))};
}

// Leaves the image empty when the picture is missing or has no content. A requested size replaces
// the picture's own without regard to proportions: 40 by 20 becomes 80 by 40 on a 192 dpi canvas.
void resolvePicture(TOxalHTMLImage &image, const QPainter &canvas)
{
    if (!image.picture || image.picture->Empty())
        return;
    image.kind = TOxalHTMLImage::Picture;
    const QSize own = image.requested.isEmpty()
        ? QSize(image.picture->GetMaxWidth(), image.picture->GetMaxHeight())
        : image.requested;
    image.layoutSize = scaledToCanvas(own, canvas);
}

} // namespace

TOxalHTMLImage OxalResolveHTMLImage(const QString &source, const QSize &requested,
                                    const QPainter &canvas, const TOxalHTMLDrawParams &params)
{
    TOxalHTMLImage image;
    // Only resolvePicture and the drawing of pictures use this; list pictures and icons keep their
    // own size.
    if (requested.width() > 0 && requested.height() > 0)
        image.requested = requested;
    // The upper-case copy serves only to recognise prefixes. Index, path and name are taken from
    // source, which keeps its case.
    const QString upper = OxalHTMLUpperTag(source);
    if (upper.startsWith(QLatin1String("IDX:"))) {
        bool isNumber = false;
        const int index = source.mid(4).toInt(&isNumber);
        const TOxalImageList *list = params.imageList;
        // This test also covers OxalDrawHTMLImage, which uses the list and the index without
        // checking them again.
        if (list && isNumber && index >= 0 && index < list->Count()) {
            image.kind = TOxalHTMLImage::ListPicture;
            image.listIndex = index;
            image.layoutSize = scaledToCanvas(QSize(list->Width(), list->Height()), canvas);
        }
    } else if (upper.startsWith(QLatin1String("SSYS:")) || upper.startsWith(QLatin1String("LSYS:"))) {
        const int size = upper.startsWith(QLatin1Char('S')) ? kSmallIconSize : kLargeIconSize;
        image.icon = systemIcon(source.mid(5), size);
        if (!image.icon.isNull()) {
            image.kind = TOxalHTMLImage::Icon;
            image.layoutSize = scaledToCanvas(QSize(size, size), canvas);
        }
    } else if (!source.contains(QLatin1Char(':'))) {
        if (params.pictureContainer)
            image.picture = params.pictureContainer->FindPicture(source);
        resolvePicture(image, canvas);
    } else if (source.contains(QLatin1String("://"))) {
        image.picture = cachedPicture(source, params.pictureCache);
        resolvePicture(image, canvas);
    }
    // Still empty for a source that has a colon but neither a known prefix nor "://", such as a
    // bare drive path.
    return image;
}

void OxalDrawHTMLImage(QPainter &canvas, const TOxalHTMLImage &image, const QPoint &topLeft,
                       const TOxalHTMLDrawParams &params)
{
    switch (image.kind) {
    case TOxalHTMLImage::ListPicture:
        if (params.print) {
            const QPixmap pixmap = params.imageList->Image(image.listIndex);
            canvas.drawPixmap(QRect(topLeft, printSize(pixmap.size(), params.resolutionFactor)), pixmap);
        } else {
            params.imageList->Draw(canvas, topLeft, image.listIndex);
        }
        break;
    case TOxalHTMLImage::Icon:
        if (params.print)
            canvas.drawPixmap(QRect(topLeft, printSize(image.icon.size(), params.resolutionFactor)), image.icon);
        else
            canvas.drawPixmap(topLeft, image.icon);
        break;
    case TOxalHTMLImage::Picture:
        // Stretched pictures fill the room they take, at any resolution.
        if (!image.requested.isEmpty())
            canvas.drawImage(QRect(topLeft, image.layoutSize), image.picture->Image());
        else
            image.picture->Draw(canvas, QRect(topLeft, image.layoutSize));
        break;
    case TOxalHTMLImage::None:
        break;
    }
}

namespace {

enum class Corner { Tiled, TopLeft, TopRight };

// Resolves the source afresh on each call, at its natural size, since no WIDTH or HEIGHT is
// passed.
void drawBackground(QPainter &canvas, const QString &source, Corner corner, const QRect &area,
                    const QPoint &linePosition, int lineRight, const TOxalHTMLDrawParams &params)
{
    const TOxalHTMLImage image = OxalResolveHTMLImage(source, QSize(), canvas, params);
    if (image.isEmpty())
        return;
    const QSize size = image.layoutSize;
    if (image.kind != TOxalHTMLImage::Picture) {
        const QPoint at = corner == Corner::TopRight
            ? QPoint(lineRight - size.width(), linePosition.y())
            : linePosition;
        OxalDrawHTMLImage(canvas, image, at, params);
        return;
    }
    canvas.save();
    // Intersecting respects a clip the caller has already set. Across an area 100 wide, tiles of
    // 40 start at 0, 40 and 80, and the clip cuts the last to 20.
    canvas.setClipRect(area, Qt::IntersectClip);
    if (corner == Corner::Tiled) {
        // The isEmpty() test above rules out a zero width or height, without which these loops
        // would not advance.
        for (int y = area.top(); y < area.top() + area.height(); y += size.height()) {
            for (int x = area.left(); x < area.left() + area.width(); x += size.width())
                OxalDrawHTMLImage(canvas, image, QPoint(x, y), params);
        }
    } else {
        // With an area from 10 and 200 wide, a picture of 50 goes to 160 at the right corner.
        const int x = corner == Corner::TopLeft ? area.left() : area.left() + area.width() - size.width();
        OxalDrawHTMLImage(canvas, image, QPoint(x, area.top()), params);
    }
    canvas.restore();
}

} // namespace

void OxalDrawHTMLBackgrounds(QPainter &canvas, const QString &upperTag, const QRect &area,
                             const QPoint &linePosition, int lineRight,
                             const TOxalHTMLDrawParams &params)
{
    struct Attribute {
        QLatin1String name;
        Corner corner;
    };
    // The order here is the stacking order: tiles first, so that the corner pictures lie on top of
    // them.
    const Attribute attributes[] = {{QLatin1String("BACKGROUND"), Corner::Tiled},
                                    {QLatin1String("BGTOPLEFT"), Corner::TopLeft},
                                    {QLatin1String("BGTOPRIGHT"), Corner::TopRight}};
    for (const Attribute &attribute : attributes) {
        bool found = false;
        const QString source = OxalHTMLAttribute(upperTag, upperTag, attribute.name, &found);
        if (found && !source.isEmpty())
            drawBackground(canvas, source, attribute.corner, area, linePosition, lineRight, params);
    }
}
