#pragma once

#include "Oxal_ReportPrepared.h"

#include <QList>
#include <QString>

class QImage;
struct TOxalReportExportFormat;
struct TOxalReportExportOptions;

// The prepared pages as pictures of the format: a file a page, "%1" of the
// name taking the page number (the number before the suffix when the name
// has no "%1"), or with `onePicture` all the pages one under the other in
// the file named.
class TOxalReportPictureExport
{
public:
    TOxalReportPictureExport(const TOxalReportExportFormat &format, const TOxalReportExportOptions &options);

    bool write(const QList<TOxalPreparedPage> &pages, const QString &fileName);
    const QString &errorText() const { return m_error; }

private:
    QImage picture(const TOxalPreparedPage &page) const;
    QImage onePicture(const QList<TOxalPreparedPage> &pages) const;
    bool save(const QImage &image, const QString &fileName);

    const TOxalReportExportFormat &m_format;
    double m_dotsPerMm;
    bool m_onePicture;
    QString m_error;
};
