#include "Oxal_ReportGifWriter.h"

#include "Oxal_ReportFileWrite.h"

#include <QFile>
#include <QImage>

#include <gif_lib.h>

namespace {

constexpr int paletteSize = 256; // a GIF palette holds a power of two colours

ColorMapObject *paletteOf(const QImage &indexed)
{
    ColorMapObject *palette = GifMakeMapObject(paletteSize, nullptr);
    if (!palette)
        return nullptr;
    const QList<QRgb> colours = indexed.colorTable();
    for (int index = 0; index < paletteSize; ++index) {
        const QRgb colour = colours.value(index, qRgb(255, 255, 255));
        palette->Colors[index] = GifColorType{GifByteType(qRed(colour)), GifByteType(qGreen(colour)),
                                              GifByteType(qBlue(colour))};
    }
    return palette;
}

bool writePixels(GifFileType *gif, QImage &indexed, ColorMapObject *palette)
{
    if (EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, palette) == GIF_ERROR
        || EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_ERROR)
        return false;
    for (int y = 0; y < indexed.height(); ++y) {
        if (EGifPutLine(gif, indexed.scanLine(y), indexed.width()) == GIF_ERROR)
            return false;
    }
    return true;
}

} // namespace

bool Oxal_WriteGif(const QImage &image, const QString &fileName, QString &error)
{
    QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    int status = 0;
    GifFileType *gif = EGifOpenFileName(QFile::encodeName(fileName).constData(), false, &status);
    if (!gif) {
        error = Oxal_ReportUnwritableFile(fileName, QString::fromUtf8(GifErrorString(status)));
        return false;
    }
    ColorMapObject *palette = paletteOf(indexed);
    const bool written = palette && writePixels(gif, indexed, palette);
    const int writeStatus = gif->Error;
    GifFreeMapObject(palette);
    const bool closed = EGifCloseFile(gif, &status) == GIF_OK;
    if (written && closed)
        return true;
    error = Oxal_ReportUnwritableFile(fileName, QString::fromUtf8(GifErrorString(written ? status : writeStatus)));
    QFile::remove(fileName);
    return false;
}
