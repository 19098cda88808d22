// Measures the report layer writing a list to PDF against the two ways a Qt
// programmer would print the same list, in one run: 10,000 rows of eight
// Greek columns with a group every 50 rows, as pages per second. The peers:
// an HTML table in a QTextDocument printed to QPdfWriter, and the same
// strings drawn straight onto QPdfWriter with QPainter::drawText at the
// report's places. Prints each side's pages per second and the ratios
// ours / peer (above 1: ours is faster). The best of three runs counts (of
// one for the slow QTextDocument).

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Report.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// With 50 rows to a group these make 200 groups.
constexpr int Rows = 10000;
constexpr int GroupRows = 50;
constexpr int Columns = 8;
constexpr int Repeats = 3;
// A unit is 1/96 inch, as the scale in runDrawText shows: 8 * 89 = 712 units are about 188 mm.
// Cells are drawn 2 units narrower, which leaves a gap between columns.
constexpr double ColumnWidth = 89; // report units; eight of them fill 190 mm
constexpr double RowHeight = 18;

const QStringList Words = {u"Αθανασίου"_s, u"Πρωτοδικείο"_s, u"Θεσσαλονίκη"_s, u"Αγωγή"_s, u"Προθεσμία"_s,
                           u"Εφετείο"_s,   u"Συμβολαιογράφος"_s, u"Κατάθεση"_s, u"Απόφαση"_s, u"Ένσταση"_s};

// Gives all three sides the same text for a place. The running number makes each cell's text
// unique, so no side gains by reusing a whole string. Row 12, column 5 takes word (12 + 15) % 10 =
// 7 and number 12 * 8 + 5 = 101: "Κατάθεση 101".
QString cell(int row, int column)
{
    return Words.at((row + column * 3) % Words.size()) + u' ' + QString::number(row * Columns + column);
}

// Builds the report's rows in memory once, before any timing. Field 0 is the group and column c is
// field c + 1; the names GRP and C0 to C7 must match those in the template.
std::unique_ptr<TOxalDataSet> makeRows()
{
    auto rows = std::make_unique<TOxalDataSet>();
    rows->addField(u"GRP"_s, TOxalFieldType::String, 40);
    for (int column = 0; column < Columns; ++column)
        rows->addField(u"C%1"_s.arg(column), TOxalFieldType::String, 60);
    rows->open();
    for (int row = 0; row < Rows; ++row) {
        rows->append();
        // Integer division keeps a group's rows together: rows 0 to 49 give 1, row 50 gives 2. The
        // template's group band depends on this order, since its condition is the value of GRP.
        rows->field(0)->setString(u"Ομάδα %1"_s.arg(row / GroupRows + 1));
        for (int column = 0; column < Columns; ++column)
            rows->field(column + 1)->setString(cell(row, column));
        rows->post();
    }
    return rows;
}

QString reportTemplate()
{
    QString cells;
    // Column 7 starts at 623 and ends at 710, inside the 718 units of the title.
    for (int column = 0; column < Columns; ++column)
        cells += uR"(      <memo name="C%1" left="%2" top="1" width="%3" height="16" font="Arial" size="7" wordwrap="0">[FRSet."C%1"]</memo>
)"_s.arg(column)
                     .arg(column * ColumnWidth)
                     .arg(ColumnWidth - 2);
    // The row height fills the first marker and the cells the second, so the two arg calls must
    // keep their order. The group condition is escaped because it holds quotes and angle brackets
    // inside an XML attribute.
    return uR"(<?xml version="1.0" encoding="utf-8"?>
<report name="Μέτρηση">
  <page name="Page1" width="210" height="297" left="10" top="10" right="10" bottom="10">
    <band kind="pageheader" name="Header" height="30">
      <memo name="Title" left="0" top="0" width="718" height="24" font="Arial" size="12" style="bold">Κατάλογος μέτρησης</memo>
    </band>
    <band kind="groupheader" name="Group" height="22" condition="&lt;FRSet.&quot;GRP&quot;&gt;">
      <memo name="GroupName" left="0" top="2" width="400" height="18" font="Arial" size="9" style="bold">[FRSet."GRP"]</memo>
    </band>
    <band kind="masterdata" name="Rows" dataset="FRSet" height="%1">
%2    </band>
    <band kind="pagefooter" name="Footer" height="24">
      <memo name="Pages" left="0" top="4" width="718" height="18" font="Arial" size="8" align="right">[PAGE#] / [TOTALPAGES#]</memo>
    </band>
  </page>
</report>
)"_s.arg(RowHeight)
        .arg(cells);
}

// The huge start time lets the first run replace it.
struct Result
{
    double seconds = 1e9;
    int pages = 0;
    double pagesPerSecond() const { return pages / seconds; }
};

// Keeps the shortest time but the page count of the last run; the two belong together because each
// run prints the same rows. All that the callback does is timed, including its building of input
// and its counting of pages.
Result best(const std::function<int()> &run, int repeats = Repeats)
{
    Result result;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        QElapsedTimer timer;
        timer.start();
        const int pages = run();
        result.seconds = std::min(result.seconds, timer.nsecsElapsed() / 1e9);
        result.pages = pages;
    }
    return result;
}

// Loads the template anew on each call, so parsing it is part of the measured time. The rows are
// only borrowed and stay with the caller.
int runReport(const QString &templateFile, TOxalDataSet &rows, const QString &pdf)
{
    TOxalReport report;
    if (!report.LoadFromFile(templateFile))
        std::fprintf(stderr, "%s\n", qPrintable(report.ErrorText()));
    // The name must be the one the template uses in its dataset attribute and its field
    // expressions.
    report.AddDataSet(u"FRSet"_s, &rows);
    if (!report.ExportToPdf(pdf, u"Tavrion"_s, u"Μέτρηση PDF export"_s))
        std::fprintf(stderr, "%s\n", qPrintable(report.ErrorText()));
    return int(report.PreparedPages().size());
}

// QTextDocument paginates a copy of itself for the printer: the pages are
// counted in the file written.
int pdfPageCount(const QString &pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The character after /Page must not be an s, so the /Pages nodes of the page tree are not
    // counted. Latin-1 turns each byte into one character, so binary streams cannot upset the
    // search.
    static const QRegularExpression page(u"/Type\\s*/Page[^s]"_s);
    return int(QString::fromLatin1(file.readAll()).count(page));
}

// The holder owns the writer, and the returned pointer is good only until the holder is reset.
// Paper and margins repeat those of the template's page.
QPdfWriter *makeWriter(const QString &pdf, std::unique_ptr<QPdfWriter> &holder)
{
    holder = std::make_unique<QPdfWriter>(pdf);
    holder->setPageSize(QPageSize(QPageSize::A4));
    holder->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    return holder.get();
}

int runTextDocument(const QString &pdf)
{
    QString html = u"<h3>Κατάλογος μέτρησης</h3><table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">"_s;
    for (int row = 0; row < Rows; ++row) {
        // True at rows 0, 50, 100 and so on, so the heading precedes its group's first row. Its
        // colspan of 8 has to follow Columns.
        if (row % GroupRows == 0)
            html += u"<tr><td colspan=\"8\"><b>Ομάδα %1</b></td></tr>"_s.arg(row / GroupRows + 1);
        html += u"<tr>"_s;
        for (int column = 0; column < Columns; ++column)
            html += u"<td>"_s + cell(row, column) + u"</td>"_s;
        html += u"</tr>"_s;
    }
    html += u"</table>"_s;
    std::unique_ptr<QPdfWriter> holder;
    QPdfWriter *writer = makeWriter(pdf, holder);
    QTextDocument document;
    QFont font(u"Arial"_s);
    font.setPointSizeF(7);
    document.setDefaultFont(font);
    document.setHtml(html);
    document.print(writer);
    // Lets go of the writer before the file is read back for its page count.
    holder.reset();
    return pdfPageCount(pdf);
}

int runDrawText(const QString &pdf)
{
    std::unique_ptr<QPdfWriter> holder;
    QPdfWriter *writer = makeWriter(pdf, holder);
    // Declared after the holder, so it is destroyed first: a painter must end before its device
    // goes.
    QPainter painter(writer);
    // Positions are kept in report units and scaled only when drawn; at 1200 dots an inch the
    // factor is 12.5.
    const double scale = writer->resolution() / 96.0;
    QFont font(u"Arial"_s);
    font.setPointSizeF(7);
    QFont bold(u"Arial"_s);
    bold.setPointSizeF(9);
    bold.setBold(true);
    // The 277 mm between the margins are about 1046.9 units; less 24 for the height of the
    // template's footer band, some 1022.9 remain.
    const double pageHeight = (297 - 20) / 25.4 * 96 - 24;
    double y = 0;
    int pages = 1;
    for (int row = 0; row < Rows; ++row) {
        const bool group = row % GroupRows == 0;
        // A heading's 22 units are counted with its first row, so it never stands alone at a
        // page's foot. On page one, row 50 brings a second heading and row 53 ends at 1016; row 54
        // would reach 1034 and opens page two.
        if (y + RowHeight + (group ? 22 : 0) > pageHeight) {
            writer->newPage();
            ++pages;
            y = 0;
        }
        if (group) {
            painter.setFont(bold);
            painter.drawText(QRectF(0, y * scale, 400 * scale, 20 * scale), u"Ομάδα %1"_s.arg(row / GroupRows + 1));
            y += 22;
        }
        // Set again for each row, as a heading leaves the bold font behind.
        painter.setFont(font);
        for (int column = 0; column < Columns; ++column)
            painter.drawText(QRectF(column * ColumnWidth * scale, y * scale, (ColumnWidth - 2) * scale, 16 * scale),
                             Qt::AlignLeft | Qt::AlignTop, cell(row, column));
        y += RowHeight;
    }
    return pages;
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts and text layout need the application object, so it comes before them all.
    QApplication application(argc, argv);
    // Removes the template and the PDFs when main ends.
    QTemporaryDir dir;
    const QString templateFile = dir.filePath(u"bench.fr3"_s);
    QFile file(templateFile);
    file.open(QIODevice::WriteOnly);
    file.write(reportTemplate().toUtf8());
    file.close();
    const std::unique_ptr<TOxalDataSet> rows = makeRows();

    const Result ours = best([&] { return runReport(templateFile, *rows, dir.filePath(u"ours.pdf"_s)); });
    // Some twenty times slower than the others: once is enough to compare.
    const Result document = best([&] { return runTextDocument(dir.filePath(u"document.pdf"_s)); }, 1);
    const Result drawn = best([&] { return runDrawText(dir.filePath(u"drawn.pdf"_s)); });

    std::printf("report layer:          %4d pages in %.3f s, %.1f pages/s\n", ours.pages, ours.seconds,
                ours.pagesPerSecond());
    std::printf("QTextDocument table:   %4d pages in %.3f s, %.1f pages/s\n", document.pages, document.seconds,
                document.pagesPerSecond());
    std::printf("drawText on QPdfWriter:%4d pages in %.3f s, %.1f pages/s\n", drawn.pages, drawn.seconds,
                drawn.pagesPerSecond());
    // Rates are compared, not times, as each side has its own page count: 200 pages/s against 370
    // gives 0.54. The goals are only printed; the exit code does not depend on them.
    std::printf("ratio ours / QTextDocument: %.2f (goal above 1)\n",
                ours.pagesPerSecond() / document.pagesPerSecond());
    std::printf("ratio ours / drawText:      %.2f (goal at least 0.5)\n",
                ours.pagesPerSecond() / drawn.pagesPerSecond());
    return 0;
}
