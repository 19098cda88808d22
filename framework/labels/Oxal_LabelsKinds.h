#pragma once

#include <Oxal_WindowKind.h>

// The window kinds of the label sheets.
inline constexpr int OxalKind_LabelsSettings = 99996; // the settings of a label sheet

inline const QList<TOxalWindowKind> &Oxal_LabelsKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"OxalKind_LabelsSettings", OxalKind_LabelsSettings},
    };
    return kinds;
}
