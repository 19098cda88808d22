#pragma once

#include "Oxal_GridTexts.h"

#include <QString>

#include <array>

struct TOxalGridTextOverride
{
    TOxalGridText id;
    QString text;
};

// In the order they are set: a text given twice takes its second wording.
extern const std::array<TOxalGridTextOverride, 91> CxLocals_GreekTexts;
extern const std::array<TOxalGridTextOverride, 91> CxLocals_EnglishTexts;
