#pragma once

class QImage;

// The 8 x 8 cross on the page control's close button: black pixels on a
// see-through ground.
QImage Oxal_CloseBtnGlyph();
