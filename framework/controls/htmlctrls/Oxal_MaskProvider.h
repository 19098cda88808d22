#pragma once

#include "Oxal_HTMLColor.h"

class QImage;
class QPainter;

// Colour levels and pictures shown through a mask.
class TOxalMaskProvider
{
public:
    TOxalMaskProvider() = delete;

    // Brightness 0 (black) to 255 (white).
    static int GetColorLevel(TOxalColor color);
    // weight1 is the weight of color1, 0..255 (see Oxal_MixColorsInt).
    static TOxalColor MixColors(TOxalColor color1, TOxalColor color2, int weight1);
    static void GetRGB(TOxalColor color, int &red, int &green, int &blue);
    // White in the mask shows the image, black the canvas. Image and mask are
    // left as 24-bit pictures; of different sizes they throw
    // std::invalid_argument("Image and Mask size differ") and nothing is drawn.
    static void DrawMaskedImage(QPainter &canvas, int left, int top, QImage &image, QImage &mask);
};
