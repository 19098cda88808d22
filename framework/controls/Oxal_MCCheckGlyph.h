#pragma once

#include <QSize>

// The size of one check-box glyph of the style, measured once for the
// program's life.
QSize Oxal_MCCheckGlyphSize();
