#pragma once

#include "Oxal_HTMLColor.h"

class QPainter;
class QRect;

// Fills rect with steps bands from the first colour towards the second (the
// last band has the colour of step steps - 1), left to right when horizontal,
// top to bottom otherwise; then outlines it in border unless border is clNone.
void OxalDrawGradient(QPainter &painter, TOxalColor from, TOxalColor to, bool horizontal,
                      const QRect &rect, int steps, TOxalColor border);
