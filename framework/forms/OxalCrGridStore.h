#pragma once

#include <QtGlobal>

#include <span>

class QString;

// Splits the text at each separator into the array, emptied first; a final
// separator gives an empty last piece and pieces beyond the array are dropped.
// The result is the number of pieces stored.
int Oxal_SplitByDelim(const QString &text, const QString &separator, std::span<QString> pieces);
