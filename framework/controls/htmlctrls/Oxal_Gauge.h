#pragma once

#include "Oxal_HTMLColor.h"

#include <QFont>
#include <QString>

class QPainter;
class QRect;

enum TGaugeOrientation { goHorizontal, goVertical };

// What DrawGauge draws: four colour pairs by level with two thresholds in
// percent, one bar or up to three stacked segments, flat or with a two-way
// gradient, smooth or in blocks, with an optional centred text.
struct TGaugeSettings {
    TOxalColor Level0Color = 0;
    TOxalColor Level0ColorTo = 0;
    TOxalColor Level1Color = 0;
    TOxalColor Level1ColorTo = 0;
    TOxalColor Level2Color = 0;
    TOxalColor Level2ColorTo = 0;
    TOxalColor Level3Color = 0;
    TOxalColor Level3ColorTo = 0;
    int Level1Perc = 70;
    int Level2Perc = 90;
    TOxalColor BorderColor = clOxalBlack;
    bool ShowBorder = false;
    bool Stacked = false;
    bool ShowPercentage = true;
    QFont Font;
    TOxalColor FontColor = clOxalBlack;  // Qt fonts carry no colour
    bool CompletionSmooth = false;
    bool ShowGradient = true;
    int Steps = 11;                      // bands of a gradient
    int Position = 0;                    // the value of the absolute text
    TOxalColor BackgroundColor = clOxalWhite;
    TGaugeOrientation Orientation = goHorizontal;  // drawn horizontally in any case
    bool IsPercent = true;
    QString Suffix;
    QString Prefix;
};

// The gauge at percentage in rect; a percentage of 0 or less draws only the
// background and frame, one above 100 is not clamped.
void DrawGauge(QPainter &canvas, const QRect &rect, int percentage, const TGaugeSettings &settings);
void FillGaugeRect(QPainter &canvas, const QRect &rect, TOxalColor color);
// Bands from fromColor to toColor: side by side when horizontal, else
// stacked from the top.
void DrawGaugeGradient(QPainter &canvas, TOxalColor fromColor, TOxalColor toColor, bool horizontal,
                       const QRect &rect, int steps);
// Separators 2 pixels wide in the brush's colour after blocks of 8, then 7 pixels.
void DrawGaugeBlocks(QPainter &canvas, const QRect &rect);
