#pragma once

#include <QStringList>

// The names of the colour constants (Oxal_Colors.h), for those who declare
// them, as scripts do.
QStringList Oxal_ColorNames();
