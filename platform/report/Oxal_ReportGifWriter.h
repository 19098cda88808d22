#pragma once

#include <QString>

class QImage;

// Qt reads GIF pictures but writes none: giflib writes them, in the 256
// colours or fewer that Qt's conversion picks.
bool Oxal_WriteGif(const QImage &image, const QString &fileName, QString &error);
