/*
 * Stateless helpers that turn an amount, a colour or a text into one derived value.
 */
#include "Oxal_NumberFormats.h"

#include "Oxal_SqlDateCondition.h"

#include <QCryptographicHash>

#include <cmath>

QString Oxal_FormatAmount(int kind, double amount)
{
    if (kind != 2 && kind != 4)
        return {};
    return Oxal_FloatToSQLStrDec(kind, diFirebird, amount);
}

int Oxal_ColorBrightness(TColor color)
{
    // Red sits in the lowest byte. The three weights below add up to 1, so 0xFFFFFF gives 255.
    const double red = color & 0xFF;
    const double green = (color >> 8) & 0xFF;
    const double blue = (color >> 16) & 0xFF;
    return int(std::nearbyint(std::sqrt(0.241 * red * red + 0.691 * green * green + 0.068 * blue * blue)));
}

QString Get_MD5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}
