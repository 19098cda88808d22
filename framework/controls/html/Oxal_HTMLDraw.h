#pragma once

#include "Oxal_HTMLColor.h"

#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;
class THTMLPictureCache;
class TOxalImageList;
class TOxalPictureContainer;

// How one call lays a mini-HTML text out. The defaults draw without pointer,
// hover look or shadow.
struct TOxalHTMLDrawParams {
    const TOxalImageList *imageList = nullptr;     // "IDX:" pictures
    QPoint point{-1, -1};                          // the point to hit-test, in canvas coordinates
    int hoverLink = -1;                            // anchor (from 1) under the pointer, -1 for none
    int shadowOffset = 0;
    bool hitTest = false;                          // the second pass only tests the point
    bool measureOnly = false;                      // one pass, sizes only
    bool print = false;                            // image-list pictures and icons stretched by resolutionFactor
    bool selected = false;                         // colour tags leave the caller's colours alone
    bool blinkPhase = true;                        // false: blinking text takes the blink background
    bool hoverStyle = false;                       // true: only anchor hoverLink gets the hover look
    bool wordWrap = true;                          // false: lines break at tags only, runs end in an ellipsis
    double resolutionFactor = 1.0;
    TOxalColor linkColor = clOxalBlue;
    TOxalColor hoverColor = clNone;                // background of a hovered anchor
    TOxalColor hoverFontColor = clNone;            // text colour of a hovered anchor
    TOxalColor shadowColor = clOxalGray;
    THTMLPictureCache *pictureCache = nullptr;     // "RES://" and "FILE://" pictures, filled as needed
    const TOxalPictureContainer *pictureContainer = nullptr;
    int lineSpacing = 0;                           // pixels added to every line
};

struct TOxalHTMLDrawResult {
    QString anchor;        // target under the point; written only when one is found
    QString strippedText;  // the runs laid out (repeated per pass when drawing or hit-testing)
    int width = 0;         // 2 more than the widest line; 0 for no text
    int height = 0;        // sum of the line heights
    int anchorCount = 0;
    int mouseLink = -1;    // anchor (from 1) under the point
    QRect hoverRect;       // the hovered anchor on its last line; written only when found
};

// Draws, hit-tests or measures text in rect of the canvas. The canvas's font
// is the base font, its pen colour the text colour and its brush colour the
// blink background; all three are restored. True when the point lies on an
// anchor's text or on an image inside an anchor.
bool OxalHTMLDraw(QPainter &canvas, const QString &text, const QRect &rect,
                  const TOxalHTMLDrawParams &params, TOxalHTMLDrawResult &result);
