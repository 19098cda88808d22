#pragma once

#include <QtCore/QByteArray>

class QImage;

// Pictures wrapped as Windows metafiles: one stretched device-independent
// bitmap, which is what word processors expect inside \emfblip and \wmetafile8.
namespace EkMetafile {

// An enhanced metafile; the frame is in hundredths of a millimetre.
QByteArray enhanced(const QImage &image, int frameWidth, int frameHeight);
// A Windows metafile in the anisotropic mapping mode over the picture's pixels.
QByteArray windows(const QImage &image);

} // namespace EkMetafile
