#pragma once

// The summed width of all screens and the height of the first, in pixels;
// (0, 0) before Oxal_CalcScreensSize or without screens.
struct TOxalScreensSize {
    int Width = 0;
    int Height = 0;
};
const TOxalScreensSize &Oxal_ScreensSize();
void Oxal_CalcScreensSize();
