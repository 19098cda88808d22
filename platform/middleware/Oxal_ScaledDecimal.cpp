/*
 * Writes a scaled integer as decimal text with integer arithmetic alone, so no digit is rounded.
 */
#include "Oxal_ScaledDecimal.h"

int Oxal_WriteScaledDecimal(char *out, qint64 scaled, int scale)
{
    char digits[20]; // the magnitude's, last first: 19 at most, or one past the scale
    int count = 0;
    // Negated as unsigned, since the lowest qint64 has no positive counterpart.
    quint64 magnitude = scaled < 0 ? 0 - quint64(scaled) : quint64(scaled);
    do {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // Pads to scale + 1 digits: -5 at scale 2 becomes 005, written "-0.05".
    while (scale > 0 && count <= scale)
        digits[count++] = '0';
    char *at = out;
    if (scaled < 0)
        *at++ = '-';
    for (int i = count - 1; i >= 0; --i) {
        *at++ = digits[i];
        if (i == scale && scale > 0)
            *at++ = '.';
    }
    return int(at - out);
}

QString Oxal_FormatScaledDecimal(qint64 scaled, int scale)
{
    char text[OxalScaledDecimalRoom];
    return QString::fromLatin1(text, Oxal_WriteScaledDecimal(text, scaled, scale));
}
