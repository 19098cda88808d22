#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The files a prepared report is written to from its preview.
enum class TOxalReportExportKind {
    Pdf,
    Rtf,
    Xlsx,
    Xml,
    Ods,
    Odt,
    Dbf,
    Xls,
    Bmp,
    Jpeg,
    Tiff,
    Gif,
    Png,
    Text,
    Csv,
};

struct TOxalReportExportFormat
{
    TOxalReportExportKind kind;
    QString caption; // as the file dialog lists it
    QString suffix;
    QByteArray pictureFormat; // QImageWriter's name of a picture format; empty for the others

    bool isPicture() const { return !pictureFormat.isEmpty(); }
    // "PDF (*.pdf)": the file dialog's filter.
    QString filter() const;
};

// How an export writes what the format leaves open.
struct TOxalReportExportOptions
{
    QString author;          // of a PDF
    QString subject;         // of a PDF
    bool onePicture = false; // pictures: all the pages one under the other, not a file a page
    int dotsPerInch = 96;    // pictures
};

// Every export in the order the preview offers them.
const QList<TOxalReportExportFormat> &Oxal_ReportExportFormats();
const TOxalReportExportFormat &Oxal_ReportExportFormat(TOxalReportExportKind kind);
