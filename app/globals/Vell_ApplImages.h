#pragma once

#include <Oxal_ApplImages.h>

class TOxalImageList;

// The pictures of the application's shared image lists (Oxal_ApplImages.h),
// taken from the workstation's icon theme by icon name, with the program's
// own copy of each icon for a workstation without the theme.
namespace VellImages {

// Replaces what the lists hold by the pictures at their indexes; an index
// that the program gives no picture stays empty.
void FillMainImages(TOxalImageList &images);
void FillBigImages(TOxalImageList &images);

} // namespace VellImages
