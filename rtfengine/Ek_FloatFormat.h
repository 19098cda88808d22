#pragma once

#include "Ek_FunctionTable.h"

#include <QtCore/QString>

struct EkFormatSettings;

// Number-to-text conversions of the format functions and of FORMATFLOAT,
// in the user's locale.
namespace EkFloatFormat {

// A float style with `precision` significant digits and `digits` decimals
// (exponent digits for the exponent style).
QString floatToText(double value, EkFunctionTable::FloatStyle style, int precision, int digits,
                    const EkFormatSettings &settings);

// A format text of "0", "#", ".", ",", exponent, quoted literals and up to
// three ";"-separated sections (positive, negative, zero).
QString formatFloat(const QString &format, double value, const EkFormatSettings &settings);

} // namespace EkFloatFormat
