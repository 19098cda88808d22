/*
 * Turns prepared pages into raster images at the chosen resolution and puts them in files. write()
 * picks between a file a page and one tall picture, each page is painted on a white image sized
 * from its paper, and save() sends the result to the GIF writer or to Qt's. m_error carries the
 * reason out of save() to errorText().
 */
#include "Oxal_ReportPictureExport.h"

#include "Oxal_ReportExportFormat.h"
#include "Oxal_ReportFileWrite.h"
#include "Oxal_ReportGifWriter.h"
#include "Oxal_ReportPainter.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// "report.png" and page 2 give the suffix ".png", four characters chopped off, and so
// "report_2.png"; a name without a suffix gets "_2" at its end.
QString pageFileName(const QString &fileName, int page)
{
    if (fileName.contains(u"%1"_s))
        return fileName.arg(page);
    const QFileInfo info(fileName);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return fileName.chopped(suffix.size()) + u'_' + QString::number(page) + suffix;
}

QImage blankPicture(const QSize &size, double dotsPerMm)
{
    QImage image(size, QImage::Format_RGB32);
    // Set before any painting, since Qt takes the image's logical DPI from here and scales
    // point-sized fonts by it. 300 dpi is 11.811 dots a mm, so 11811 a metre.
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    return image;
}

} // namespace

TOxalReportPictureExport::TOxalReportPictureExport(const TOxalReportExportFormat &format,
                                                   const TOxalReportExportOptions &options)
    : m_format(format), m_dotsPerMm(options.dotsPerInch / 25.4), m_onePicture(options.onePicture)
{
}

bool TOxalReportPictureExport::write(const QList<TOxalPreparedPage> &pages, const QString &fileName)
{
    if (m_onePicture || (pages.size() == 1 && !fileName.contains(u"%1"_s)))
        return save(onePicture(pages), fileName);
    // The first failure ends the export, and files of earlier pages stay on disk. An empty list
    // writes nothing and counts as success.
    for (int index = 0; index < pages.size(); ++index) {
        if (!save(picture(pages.at(index)), pageFileName(fileName, index + 1)))
            return false;
    }
    return true;
}

QImage TOxalReportPictureExport::picture(const TOxalPreparedPage &page) const
{
    // A4, 210 x 297 mm, at 300 dpi becomes 2480 x 3508 pixels.
    QImage image = blankPicture((page.paperSize * m_dotsPerMm).toSize(), m_dotsPerMm);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    TOxalReportPainter().paint(painter, page);
    return image;
}

QImage TOxalReportPictureExport::onePicture(const QList<TOxalPreparedPage> &pages) const
{
    QList<QImage> pictures;
    QSize size(0, 0);
    for (const TOxalPreparedPage &page : pages) {
        pictures << picture(page);
        // As wide as the widest page, as high as all together; a narrower page leaves white at its
        // right.
        size = QSize(std::max(size.width(), pictures.last().width()), size.height() + pictures.last().height());
    }
    QImage image = blankPicture(size, m_dotsPerMm);
    QPainter painter(&image);
    int top = 0;
    for (const QImage &page : pictures) {
        painter.drawImage(0, top, page);
        top += page.height();
    }
    return image;
}

bool TOxalReportPictureExport::save(const QImage &image, const QString &fileName)
{
    if (m_format.kind == TOxalReportExportKind::Gif)
        return Oxal_WriteGif(image, fileName, m_error);
    QImageWriter writer(fileName, m_format.pictureFormat);
    if (writer.write(image))
        return true;
    m_error = Oxal_ReportUnwritableFile(fileName, writer.errorString());
    return false;
}
