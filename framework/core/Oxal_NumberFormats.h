#pragma once

#include "Oxal_Types.h"

// An amount with a point and 2 (kind 2) or 4 (kind 4) decimals; empty for
// any other kind.
QString Oxal_FormatAmount(int kind, double amount);

// The perceived brightness of a 0x00BBGGRR colour, 0 to 255.
int Oxal_ColorBrightness(TColor color);

// The MD5 digest of the text's UTF-8 bytes as 32 upper-case hexadecimal digits.
QString Get_MD5(const QString &text);
