#pragma once

class TOxalImageList;

// The pictures of the formatting tool bars, drawn into the list in the order
// of their indexes (TOxalFormattedEdit::SetImages), replacing what it held.
void Oxal_FillFormattedEditImages(TOxalImageList &images);
