#pragma once

#include <Oxal_ApplImages.h>

#include <QIcon>

class QString;
class TOxalImageList;

// The pictures of the application's shared image lists (Oxal_ApplImages.h),
// taken from the workstation's icon theme by icon name, with the program's
// own copy of each icon for a workstation without the theme.
namespace VellImages {

// The icon of that freedesktop.org name: the workstation's theme first, the
// program's own copy where the theme has none.
QIcon IconNamed(const QString &iconName);

// Replaces what the lists hold by the pictures at their indexes; an index
// that the program gives no picture stays empty.
void FillMainImages(TOxalImageList &images);
void FillBigImages(TOxalImageList &images);

} // namespace VellImages
