/*
 * Holds the one table of export formats, which the menu, the file dialog and the lookup by kind
 * share, and builds the filter text by which a dialog choice is traced back to its format.
 */
#include "Oxal_ReportExportFormat.h"

using namespace Qt::StringLiterals;

QString TOxalReportExportFormat::filter() const
{
    // Both values go in with one arg() call, so a "%1" inside a caption would not be replaced in
    // turn.
    return u"%1 (*.%2)"_s.arg(caption, suffix);
}

const QList<TOxalReportExportFormat> &Oxal_ReportExportFormats()
{
    using Kind = TOxalReportExportKind;
    // The order matters: the first row is what a plain click on the export button uses. A filled
    // last column is what makes isPicture() true.
    static const QList<TOxalReportExportFormat> formats{
        {Kind::Pdf, u"Αρχείο PDF"_s, u"pdf"_s, {}},
        {Kind::Rtf, u"Κείμενο RTF"_s, u"rtf"_s, {}},
        {Kind::Xlsx, u"Βιβλίο Excel"_s, u"xlsx"_s, {}},
        {Kind::Xml, u"Αρχείο XML"_s, u"xml"_s, {}},
        {Kind::Ods, u"Λογιστικό φύλλο OpenDocument"_s, u"ods"_s, {}},
        {Kind::Odt, u"Κείμενο OpenDocument"_s, u"odt"_s, {}},
        {Kind::Dbf, u"Πίνακας dBASE"_s, u"dbf"_s, {}},
        {Kind::Xls, u"Βιβλίο Excel 97-2003 (BIFF)"_s, u"xls"_s, {}},
        {Kind::Bmp, u"Εικόνα BMP"_s, u"bmp"_s, "bmp"},
        {Kind::Jpeg, u"Εικόνα JPEG"_s, u"jpg"_s, "jpeg"},
        {Kind::Tiff, u"Εικόνα TIFF"_s, u"tif"_s, "tiff"},
        {Kind::Gif, u"Εικόνα GIF"_s, u"gif"_s, "gif"},
        {Kind::Png, u"Εικόνα PNG"_s, u"png"_s, "png"},
        {Kind::Text, u"Κείμενο"_s, u"txt"_s, {}},
        {Kind::Csv, u"Κείμενο CSV (;)"_s, u"csv"_s, {}},
    };
    return formats;
}

const TOxalReportExportFormat &Oxal_ReportExportFormat(TOxalReportExportKind kind)
{
    for (const TOxalReportExportFormat &format : Oxal_ReportExportFormats()) {
        if (format.kind == kind)
            return format;
    }
    // Each kind needs a row in the table, since reaching this point is undefined behaviour.
    Q_UNREACHABLE();
}
