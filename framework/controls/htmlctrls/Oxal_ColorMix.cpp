/*
 * Mixes and converts colours held with red in the low byte. Resolving comes first: splitting and
 * both mixing routines go through it, so system colours and clNone become plain channels before
 * any arithmetic. Joining packs the channels again, and the two QRgb conversions swap red and
 * blue.
 */
#include "Oxal_ColorMix.h"

#include "Oxal_ControlColors.h"

#include <QColor>

#include <cmath>
#include <stdexcept>

TOxalColor Oxal_ResolveMixColor(TOxalColor color)
{
    if ((color & clOxalSystem) == clOxalSystem)
        return Oxal_FromQColor(OxalToQColor(color));
    if (color == clNone)
        return clOxalBlack;
    return color & 0x00FFFFFF;
}

TOxalRGB Oxal_SplitColor(TOxalColor color)
{
    const TOxalColor rgb = Oxal_ResolveMixColor(color);
    return {int(rgb & 0xFF), int(rgb >> 8 & 0xFF), int(rgb >> 16 & 0xFF)};
}

TOxalColor Oxal_JoinColor(int red, int green, int blue)
{
    // Nothing is masked here: a channel outside 0..255 would spill into its neighbours, so a ratio
    // passed to the mixing below has to stay within 0..1.
    return TOxalColor(red) | TOxalColor(green) << 8 | TOxalColor(blue) << 16;
}

TOxalColor Oxal_MixColorsInt(TOxalColor first, TOxalColor second, int weight)
{
    // The cast turns a negative weight into a huge number, so one comparison checks both ends.
    if (unsigned(weight) > 255)
        throw std::invalid_argument("Assertion failure");
    const quint32 a = Oxal_ResolveMixColor(first);
    const quint32 b = Oxal_ResolveMixColor(second);
    const quint32 w = quint32(weight);
    // Red and blue share one product, green has its own: 8 bits of room
    // between the channels keep every sum from carrying into its neighbour.
    const quint32 redBlue = ((a & 0xFF00FF) * w + (b & 0xFF00FF) * (255 - w)) >> 8 & 0xFF00FF;
    // Dividing by 256 while the weights add up to 255 loses a little: 255 mixed with 255 gives
    // 65025 >> 8 = 254.
    const quint32 green = ((a & 0x00FF00) * w + (b & 0x00FF00) * (255 - w)) >> 8 & 0x00FF00;
    return redBlue | green;
}

TOxalColor Oxal_MixColorsRatio(TOxalColor first, TOxalColor second, double ratio)
{
    const TOxalRGB a = Oxal_SplitColor(first);
    const TOxalRGB b = Oxal_SplitColor(second);
    const auto mix = [ratio](int x, int y) { return int(std::nearbyint(x * (1.0 - ratio) + y * ratio)); };
    return Oxal_JoinColor(mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue));
}

TOxalColor Oxal_FromQRgb(quint32 pixel)
{
    return Oxal_JoinColor(int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF));
}

quint32 Oxal_ToQRgb(TOxalColor color)
{
    const TOxalRGB rgb = Oxal_SplitColor(color);
    return 0xFF000000u | quint32(rgb.red) << 16 | quint32(rgb.green) << 8 | quint32(rgb.blue);
}
