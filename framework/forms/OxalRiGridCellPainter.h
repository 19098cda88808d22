#pragma once

#include "OxalCrGridCellPainter.h"

#include <QPixmap>

// The rights grid's painter: the criteria grid's mini-HTML cell, with an
// image at the left (the change mark of changed rows).
class TOxalRiGridCellPainter : public TOxalCrGridCellPainter
{
public:
    void Reset(QPainter *canvas, const QRect &cellRect, int state, const QFont &font, TColor backColor) override;

    QPixmap Image;

    // The image's place: 1 pixel from the left edge, vertically centred, shrunk to fit.
    QRect ImageRect() const;

protected:
    void DrawCellText(const QRect &textRect) override;
};
