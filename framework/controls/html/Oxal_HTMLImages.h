#pragma once

#include <QPixmap>
#include <QSize>

class QPainter;
class QPoint;
class QRect;
class QString;
class THTMLPicture;
struct TOxalHTMLDrawParams;

// An image source of a mini-HTML text resolved to its picture: a picture of
// the caller's image list, a file-type icon, or a container or cache picture.
struct TOxalHTMLImage {
    enum Kind { None, ListPicture, Icon, Picture };
    Kind kind = None;
    int listIndex = -1;
    QPixmap icon;
    const THTMLPicture *picture = nullptr;
    QSize requested{0, 0};  // WIDTH and HEIGHT as written, when both are above 0
    QSize layoutSize{0, 0}; // canvas pixels, scaled from 96 dpi; 0 by 0 for no picture

    bool isEmpty() const { return layoutSize.isEmpty(); }
};

// Resolves source ("IDX:n", "SSYS:"/"LSYS:" index or path, a container name,
// or a "RES://", "FILE://" or other address through the picture cache, which
// keeps what it loads, loadable or not).
TOxalHTMLImage OxalResolveHTMLImage(const QString &source, const QSize &requested,
                                    const QPainter &canvas, const TOxalHTMLDrawParams &params);

// Draws the image with its top-left corner at topLeft.
void OxalDrawHTMLImage(QPainter &canvas, const TOxalHTMLImage &image, const QPoint &topLeft,
                       const TOxalHTMLDrawParams &params);

// The background pictures of a BODY tag: BACKGROUND tiles area, BGTOPLEFT and
// BGTOPRIGHT sit in its corners; list pictures and icons are drawn once at
// linePosition (right-aligned to lineRight for BGTOPRIGHT).
void OxalDrawHTMLBackgrounds(QPainter &canvas, const QString &upperTag, const QRect &area,
                             const QPoint &linePosition, int lineRight,
                             const TOxalHTMLDrawParams &params);
