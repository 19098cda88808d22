/*
 * Keeps a definition text as an editable table and turns it back into text, with table row 0 taken
 * by the captions and the data starting at row 1. Fill and LoadXls both go through Lay_Out, which
 * empties the table and sets the columns for the current generation, before they size the rows and
 * write cells. On the way out DataRows gathers the cells, and Definition and SaveXls both work
 * from its result. The shared m_generation picks the columns and the codec form, so it has to suit
 * the text before Fill is called.
 */
#include "Vell_AutoDocSheet.h"

#include <Oxal_GridExportSheet.h>
#include <Oxal_GridWriters.h>
#include <Oxal_Workbook.h>

#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace {

const QColor headerColour(0x80, 0x00, 0x00);

// A number the spreadsheet program made of a typed text reads back as its
// shortest text, "0" for the attribute 0.
QString workbookCellText(const TOxalWorkbookCell &cell)
{
    switch (cell.kind) {
    case TOxalWorkbookCell::Number:
        // Fifteen significant digits with trailing zeros dropped: 5.0 gives "5" and 0.1 gives
        // "0.1", while 1e15 and above take the exponent form.
        return QString::number(cell.number, 'g', 15);
    case TOxalWorkbookCell::Text:
    case TOxalWorkbookCell::Error:
        return cell.text;
    case TOxalWorkbookCell::Boolean:
        return cell.flag ? u"1"_s : u"0"_s;
    case TOxalWorkbookCell::Empty:
        break;
    }
    return {};
}

} // namespace

TVell_AutoDocSheet::TVell_AutoDocSheet(QWidget *parent) : QTableWidget(parent)
{
    horizontalHeader()->setVisible(false);
    // The earlier generation's seventh column is narrower than a default minimum.
    horizontalHeader()->setMinimumSectionSize(4);
    setWordWrap(true);
    Lay_Out(m_generation);
}

void TVell_AutoDocSheet::Lay_Out(TVell_AutoDocGeneration generation)
{
    m_generation = generation;
    // The captions are ordinary items in row 0 and are deleted here too, which is why layHeader
    // has to run at the end, once the rows and columns exist.
    clearContents();
    setColumnCount(Vell_AutoDocFieldCount(generation));
    setRowCountFor(0);
    const QList<int> widths = Vell_AutoDocColumnWidths(generation);
    for (int column = 0; column < widths.size(); ++column)
        setColumnWidth(column, widths.at(column));
    layHeader();
}

void TVell_AutoDocSheet::setRowCountFor(int dataRows)
{
    // One caption row, the data and the spare rows for typing: 3 definitions give 1 + 3 + 50 = 54
    // rows.
    setRowCount(1 + dataRows + SpareRows);
}

void TVell_AutoDocSheet::layHeader()
{
    const QStringList headers = Vell_AutoDocColumnHeaders(m_generation);
    for (int column = 0; column < headers.size(); ++column) {
        auto *cell = new QTableWidgetItem(headers.at(column));
        QFont bold = cell->font();
        bold.setBold(true);
        cell->setFont(bold);
        cell->setForeground(headerColour);
        // The table takes ownership and deletes the item that was there, so layHeader can be
        // called repeatedly.
        setItem(0, column, cell);
    }
}

QString TVell_AutoDocSheet::cellText(int row, int column) const
{
    // A cell that was never written has no item at all, and it counts as empty.
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->text() : QString();
}

void TVell_AutoDocSheet::setCellText(int row, int column, const QString &text)
{
    if (QTableWidgetItem *cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

void TVell_AutoDocSheet::Fill(const QString &definition)
{
    const QList<TVell_AutoDocRow> rows = Vell_AutoDocDecode(definition, m_generation);
    Lay_Out(m_generation);
    setRowCountFor(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows.at(row).size(); ++column)
            setCellText(row + 1, column, rows.at(row).at(column));
    resizeRowsToContents();
}

QList<TVell_AutoDocRow> TVell_AutoDocSheet::DataRows() const
{
    QList<TVell_AutoDocRow> rows;
    // As row 0 is skipped, the table row number is also the count of data rows to keep. With text
    // in rows 1 and 3 the result has three rows, the blank one between them included; with no text
    // it is empty.
    int lastFilled = 0;
    for (int row = 1; row < rowCount(); ++row) {
        TVell_AutoDocRow cells;
        for (int column = 0; column < columnCount(); ++column) {
            cells.append(cellText(row, column));
            if (!cells.last().isEmpty())
                lastFilled = row;
        }
        rows.append(cells);
    }
    return rows.mid(0, lastFilled);
}

QString TVell_AutoDocSheet::Definition() const
{
    return Vell_AutoDocEncode(DataRows(), m_generation);
}

bool TVell_AutoDocSheet::LoadXls(const QString &fileName, QString &error)
{
    TOxalWorkbook book;
    if (!Oxal_ReadWorkbook(fileName, book, error))
        return false;
    Lay_Out(m_generation);
    if (book.sheets.isEmpty())
        return true;
    const TOxalWorkbookSheet &sheet = book.sheets.first();
    // The file's row 1 falls on the caption row, so a last row of 4 needs 3 data rows. The lower
    // bound of 0 covers an empty sheet.
    setRowCountFor(qMax(0, sheet.lastRow() - 1));
    // File columns beyond those of the generation are left out.
    const int columns = qMin(sheet.lastColumn(), columnCount());
    for (int row = 1; row <= sheet.lastRow(); ++row)
        for (int column = 1; column <= columns; ++column)
            if (const QString text = workbookCellText(sheet.cell(column, row)); !text.isEmpty())
                setCellText(row - 1, column - 1, text);
    // The file's first row was written over the captions, so they are put back here.
    layHeader();
    resizeRowsToContents();
    return true;
}

bool TVell_AutoDocSheet::SaveXls(const QString &fileName, QString &error) const
{
    TOxalGridExportSheet sheet;
    sheet.captions = Vell_AutoDocColumnHeaders(m_generation);
    sheet.widths = Vell_AutoDocColumnWidths(m_generation);
    for (const TVell_AutoDocRow &row : DataRows()) {
        TOxalGridExportLine line;
        for (const QString &text : row)
            line.cells.append(text.isEmpty() ? TOxalGridExportCell() : TOxalGridExportCell::ofText(text));
        sheet.lines.append(line);
    }
    return Oxal_WriteGridXls(sheet, fileName, error);
}
