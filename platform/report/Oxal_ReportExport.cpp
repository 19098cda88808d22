// The written outputs of a report: every format of the preview's export.

#include "Oxal_Report.h"

#include "Oxal_ReportCells.h"
#include "Oxal_ReportDbfWriter.h"
#include "Oxal_ReportDocumentExport.h"
#include "Oxal_ReportFileWrite.h"
#include "Oxal_ReportLineExport.h"
#include "Oxal_ReportOdsWriter.h"
#include "Oxal_ReportPainter.h"
#include "Oxal_ReportPictureExport.h"
#include "Oxal_ReportSheetExport.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

using namespace Qt::StringLiterals;

namespace {

// ExactMatch keeps the paper's own measures; a looser match could replace them with a standard
// size close by.
QPageSize pageSizeOf(const TOxalPreparedPage &page)
{
    return QPageSize(page.paperSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// Qt's writer sets only the title and creator of the document information;
// author and subject go into its XMP packet, where readers find them.
QByteArray xmpMetadata(const QString &title, const QString &author, const QString &subject)
{
    // The texts go inside XML elements, where a bare & or < would break the packet.
    const auto escaped = [](const QString &text) { return text.toHtmlEscaped(); };
    // One arg() call fills all three places in a single pass, so a title that itself contains %2
    // is kept as text.
    return uR"(<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/">
 <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:pdf="http://ns.adobe.com/pdf/1.3/">
   <dc:title><rdf:Alt><rdf:li xml:lang="x-default">%1</rdf:li></rdf:Alt></dc:title>
   <dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>
   <dc:description><rdf:Alt><rdf:li xml:lang="x-default">%3</rdf:li></rdf:Alt></dc:description>
  </rdf:Description>
 </rdf:RDF>
</x:xmpmeta>
<?xpacket end="w"?>)"_s
        .arg(escaped(title), escaped(author), escaped(subject))
        .toUtf8();
}

// Gathers the addresses of the objects in page headers and footers, apart from each other, for the
// cell grid. They point into the template's own lists, so the result holds just as long as those
// lists are neither changed nor destroyed.
TOxalReportCells::PageFrames pageFramesOf(const TOxalReportTemplate &report)
{
    TOxalReportCells::PageFrames frames;
    for (const TOxalReportPage &page : report.pages) {
        for (const TOxalReportBand &band : page.bands) {
            // A page header's child bands print on every sheet with it.
            const TOxalReportBand *head = Oxal_ReportChainHead(page, band);
            // A band for which no chain head is found counts as neither header nor footer.
            if (!head || (head->kind != TOxalReportBandKind::PageHeader && head->kind != TOxalReportBandKind::PageFooter))
                continue;
            // The head's kind decides, not the band's own: a child band that hangs from a page
            // footer puts its objects among the footers.
            auto &kept = head->kind == TOxalReportBandKind::PageHeader ? frames.headers : frames.footers;
            for (const TOxalReportObject &object : band.objects)
                kept.insert(&object);
        }
    }
    return frames;
}

} // namespace

bool TOxalReport::ExportToPdf(const QString &fileName, const QString &author, const QString &subject)
{
    TOxalReportExportOptions options;
    options.author = author;
    options.subject = subject;
    return Export(TOxalReportExportKind::Pdf, fileName, options);
}

bool TOxalReport::ExportToPng(const QString &fileName, int dotsPerInch)
{
    TOxalReportExportOptions options;
    options.dotsPerInch = dotsPerInch;
    return Export(TOxalReportExportKind::Png, fileName, options);
}

bool TOxalReport::ExportToCsv(const QString &fileName)
{
    return Export(TOxalReportExportKind::Csv, fileName);
}

bool TOxalReport::ExportToText(const QString &fileName)
{
    return Export(TOxalReportExportKind::Text, fileName);
}

// Prepares the report afresh and then writes it; when preparing fails, no file is touched.
// ExportPrepared() alone writes the pages that are already prepared.
bool TOxalReport::Export(TOxalReportExportKind kind, const QString &fileName, const TOxalReportExportOptions &options)
{
    return PrepareReport() && ExportPrepared(kind, fileName, options);
}

// Pictures and PDF are made from the prepared pages themselves. The remaining formats share one
// grid of cells built from those pages: the sheet, document and DBF writers take the grid, while
// XML, text and CSV take its lines.
bool TOxalReport::ExportPrepared(TOxalReportExportKind kind, const QString &fileName,
                                 const TOxalReportExportOptions &options)
{
    if (m_prepared.isEmpty())
        return fail(u"Η εκτύπωση δεν έχει σελίδες"_s);
    const TOxalReportExportFormat &format = Oxal_ReportExportFormat(kind);
    if (format.isPicture()) {
        TOxalReportPictureExport pictures(format, options);
        return pictures.write(m_prepared, fileName) || fail(pictures.errorText());
    }
    if (kind == TOxalReportExportKind::Pdf)
        return writePdf(fileName, options);
    // The template must be the one the pages were prepared from, as the header and footer objects
    // are known by address.
    const TOxalReportCells cells(m_prepared, pageFramesOf(m_template));
    QString error;
    bool written = false;
    switch (kind) {
    case TOxalReportExportKind::Rtf: written = Oxal_WriteReportRtf(cells, Name(), fileName, error); break;
    case TOxalReportExportKind::Odt: written = Oxal_WriteReportOdt(cells, Name(), fileName, error); break;
    case TOxalReportExportKind::Xlsx: written = Oxal_WriteReportXlsx(cells, fileName, error); break;
    case TOxalReportExportKind::Xls: written = Oxal_WriteReportXls(cells, fileName, error); break;
    case TOxalReportExportKind::Ods: written = Oxal_WriteReportOds(cells, Name(), fileName, error); break;
    case TOxalReportExportKind::Dbf: written = Oxal_WriteReportDbf(cells, fileName, error); break;
    case TOxalReportExportKind::Xml: written = Oxal_WriteReportFile(fileName, Oxal_ReportXml(cells.lines(), Name()), error); break;
    case TOxalReportExportKind::Text: written = Oxal_WriteReportFile(fileName, Oxal_ReportText(cells.lines()), error); break;
    case TOxalReportExportKind::Csv: written = Oxal_WriteReportFile(fileName, Oxal_ReportCsv(cells.lines()), error); break;
    // Pictures and PDF have returned above. A new export kind needs its own case here, because
    // reaching this line is undefined behaviour.
    default: Q_UNREACHABLE();
    }
    return written || fail(error);
}

// Paints the prepared pages one after another into a single PDF, each at its own paper size. There
// must be at least one page, which ExportPrepared() checks before calling.
bool TOxalReport::writePdf(const QString &fileName, const TOxalReportExportOptions &options)
{
    QPdfWriter writer(fileName);
    writer.setTitle(Name());
    writer.setCreator(options.author);
    // The XMP packet repeats the title and carries the author and subject given in the options.
    writer.setDocumentXmpMetadata(xmpMetadata(Name(), options.author, options.subject));
    // Without margins the painter's origin is the corner of the paper.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The first page comes into being when the painter begins, so its size has to be set before
    // that.
    writer.setPageSize(pageSizeOf(m_prepared.first()));
    QPainter painter;
    // begin() fails when the file cannot be opened for writing.
    if (!painter.begin(&writer))
        return fail(Oxal_ReportUnwritableFile(fileName));
    TOxalReportPainter pagePainter;
    for (int index = 0; index < m_prepared.size(); ++index) {
        if (index > 0) {
            // A new size applies from the next page on, so it is set before newPage(); the other
            // way round each sheet would get the size of the one before it.
            writer.setPageSize(pageSizeOf(m_prepared.at(index)));
            writer.newPage();
        }
        pagePainter.paint(painter, m_prepared.at(index));
    }
    // Ending the painter completes the PDF, so the file is finished before success is reported.
    painter.end();
    return true;
}
