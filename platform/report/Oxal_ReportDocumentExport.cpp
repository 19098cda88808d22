/*
 * Turns a report's grid of cells into an ODT or RTF file, each with a bold title above a
 * borderless table. The ODT way fills a QTextDocument and lets Qt write it, while the RTF way puts
 * the markup together as bytes and hands them to the shared file writer. Both take rows and column
 * widths from the same TOxalReportCells, and both return false with the reason in `error` when the
 * file cannot be written.
 */
#include "Oxal_ReportDocumentExport.h"

#include "Oxal_ReportCells.h"
#include "Oxal_ReportFileWrite.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

using namespace Qt::StringLiterals;

namespace {

constexpr int twipsPerReportUnit = 15; // 1440 to the inch, 96 units to the inch

QTextTableFormat tableFormat(const TOxalReportCells &cells)
{
    QTextTableFormat format;
    QList<QTextLength> widths;
    // Fixed widths keep the columns as the grid has them; otherwise the layout would fit them to
    // their text.
    for (double width : cells.columnWidths())
        widths << QTextLength(QTextLength::FixedLength, width);
    format.setColumnWidthConstraints(widths);
    format.setCellPadding(2);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    return format;
}

void fillDocument(QTextDocument &document, const TOxalReportCells &cells, const QString &title)
{
    QTextCursor cursor(&document);
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    cursor.insertText(title, heading);
    const QList<QStringList> rows = cells.rows();
    // An empty grid leaves a document with just the title, as a table needs at least one row and
    // one column.
    if (rows.isEmpty() || cells.columnCount() == 0)
        return;
    QTextTable *table = cursor.insertTable(int(rows.size()), cells.columnCount(), tableFormat(cells));
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList &texts = rows.at(row);
        // A row may hold fewer texts than there are columns, which leaves its last cells empty;
        // texts beyond the last column are dropped.
        for (int column = 0; column < texts.size() && column < cells.columnCount(); ++column)
            table->cellAt(row, column).firstCursorPosition().insertText(texts.at(column));
    }
}

// Unicode for all but plain ASCII, with "?" for readers that know no \u.
QByteArray rtfText(const QString &text)
{
    QByteArray out;
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code == u'\\' || code == u'{' || code == u'}') {
            out += '\\';
            out += char(code);
        } else if (code == u'\n')
            out += "\\line ";
        else if (code >= 0x20 && code < 0x80)
            out += char(code);
        else if (code >= 0x20)
            out += "\\u" + QByteArray::number(qint16(code)) + '?';
    }
    return out;
}

QByteArray rtfTableRow(const QStringList &texts, const QList<double> &widths)
{
    QByteArray out = "\\trowd\\trgaph60";
    double right = 0;
    for (double width : widths) {
        // \cellx wants the cell's right edge, not its width. Rounding the running sum keeps errors
        // from adding up: widths 100 and 50.5 give edges 1500 and 2258.
        right += width;
        out += "\\cellx" + QByteArray::number(qRound(right * twipsPerReportUnit));
    }
    out += '\n';
    // Each \cellx above needs its \cell, so a short row is filled up with empty texts by value().
    for (int column = 0; column < widths.size(); ++column)
        out += "\\pard\\intbl " + rtfText(texts.value(column)) + "\\cell\n";
    return out + "\\row\n";
}

QByteArray rtfDocument(const TOxalReportCells &cells, const QString &title)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1253\\deff0\\uc1\n{\\fonttbl{\\f0\\fswiss\\fcharset161 Arial;}}\n"
                     "\\paperw11906\\paperh16838\\margl567\\margr567\\margt567\\margb567\n";
    out += "\\pard\\f0\\fs24\\b " + rtfText(title) + "\\b0\\par\n\\fs18\n";
    for (const QStringList &row : cells.rows())
        out += rtfTableRow(row, cells.columnWidths());
    return out + "\\pard\\par\n}\n";
}

} // namespace

bool Oxal_WriteReportOdt(const TOxalReportCells &cells, const QString &title, const QString &fileName,
                         QString &error)
{
    QTextDocument document;
    fillDocument(document, cells, title);
    // The format is named outright, so the file name's suffix does not decide it.
    QTextDocumentWriter writer(fileName, "odf");
    if (writer.write(&document))
        return true;
    error = Oxal_ReportUnwritableFile(fileName, writer.device() ? writer.device()->errorString() : QString());
    return false;
}

bool Oxal_WriteReportRtf(const TOxalReportCells &cells, const QString &title, const QString &fileName,
                         QString &error)
{
    return Oxal_WriteReportFile(fileName, rtfDocument(cells, title), error);
}
