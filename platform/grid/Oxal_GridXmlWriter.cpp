/*
 * Turns an export sheet into the bytes of an XML spreadsheet in Excel's own vocabulary. The styles
 * are written first, then one worksheet with its column widths, a header row of captions and a row
 * per line of the sheet. The helpers share one QXmlStreamWriter, so the document takes the order
 * of the calls. Cells name their style by ID, so the IDs declared at the top and those used by the
 * cells must agree.
 */
#include "Oxal_GridWriters.h"

#include "Oxal_GridExportSheet.h"

#include <QXmlStreamWriter>

namespace {

const QString xmlNamespace = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");

// An empty format asks for the bold style of header and group rows, any other text becomes the
// number format. The attribute may follow writeEmptyElement because the writer keeps that tag open
// until the next element.
void xmlStyle(QXmlStreamWriter &xml, const QString &id, const QString &format)
{
    xml.writeStartElement(xmlNamespace, QStringLiteral("Style"));
    xml.writeAttribute(xmlNamespace, QStringLiteral("ID"), id);
    if (format.isEmpty()) {
        xml.writeEmptyElement(xmlNamespace, QStringLiteral("Font"));
        xml.writeAttribute(xmlNamespace, QStringLiteral("Bold"), QStringLiteral("1"));
    } else {
        xml.writeEmptyElement(xmlNamespace, QStringLiteral("NumberFormat"));
        xml.writeAttribute(xmlNamespace, QStringLiteral("Format"), format);
    }
    xml.writeEndElement();
}

// A time of day stands on the day before the first of 1900, as Excel writes it.
QString xmlWhen(const TOxalGridExportCell &cell)
{
    const QDate date = cell.kind == TOxalGridExportCell::Time ? QDate(1899, 12, 31) : cell.when.date();
    return date.toString(Qt::ISODate) + u'T' + cell.when.time().toString(QStringLiteral("HH:mm:ss.zzz"));
}

// A style passed in replaces the one the cell's kind would give. An empty cell gets neither style
// nor data but is still written: a cell without an index stands right after the one before it, so
// leaving it out would shift the rest of the row left.
void xmlCell(QXmlStreamWriter &xml, const TOxalGridExportCell &cell, const QString &style = QString())
{
    using C = TOxalGridExportCell;
    if (cell.kind == C::Empty) {
        xml.writeEmptyElement(xmlNamespace, QStringLiteral("Cell"));
        return;
    }
    // Indexed by the cell's kind, so the order must follow the enum: kinds 3, 4 and 5 have a style
    // of their own, the ones before them none.
    static const QString styles[] = {QString(), QString(), QString(), QStringLiteral("Date"), QStringLiteral("DateTime"),
                                     QStringLiteral("Time")};
    xml.writeStartElement(xmlNamespace, QStringLiteral("Cell"));
    const QString cellStyle = style.isEmpty() ? styles[cell.kind] : style;
    if (!cellStyle.isEmpty())
        xml.writeAttribute(xmlNamespace, QStringLiteral("StyleID"), cellStyle);
    xml.writeStartElement(xmlNamespace, QStringLiteral("Data"));
    if (cell.kind == C::Text) {
        xml.writeAttribute(xmlNamespace, QStringLiteral("Type"), QStringLiteral("String"));
        xml.writeCharacters(cell.text);
    } else if (cell.kind == C::Number) {
        xml.writeAttribute(xmlNamespace, QStringLiteral("Type"), QStringLiteral("Number"));
        // QString::number writes a decimal point whatever the locale. Fifteen digits hide binary
        // rounding: 0.1 + 0.2 comes out as 0.3.
        xml.writeCharacters(QString::number(cell.number, 'g', 15));
    } else {
        xml.writeAttribute(xmlNamespace, QStringLiteral("Type"), QStringLiteral("DateTime"));
        xml.writeCharacters(xmlWhen(cell));
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

void xmlRow(QXmlStreamWriter &xml, const QList<TOxalGridExportCell> &cells, const QString &style = QString())
{
    xml.writeStartElement(xmlNamespace, QStringLiteral("Row"));
    for (const TOxalGridExportCell &cell : cells)
        xmlCell(xml, cell, style);
    xml.writeEndElement();
}

} // namespace

QByteArray Oxal_GridXmlSpreadsheet(const TOxalGridExportSheet &sheet)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    // An attribute without a prefix is in no namespace, so the attributes need "ss" even though
    // the elements use the default namespace for the same URI.
    xml.writeNamespace(xmlNamespace, QStringLiteral("ss"));
    xml.writeDefaultNamespace(xmlNamespace);
    xml.writeStartElement(xmlNamespace, QStringLiteral("Workbook"));
    xml.writeStartElement(xmlNamespace, QStringLiteral("Styles"));
    xmlStyle(xml, QStringLiteral("Header"), QString());
    xmlStyle(xml, QStringLiteral("Date"), QStringLiteral("dd/mm/yyyy"));
    xmlStyle(xml, QStringLiteral("DateTime"), QStringLiteral("dd/mm/yyyy hh:mm:ss"));
    xmlStyle(xml, QStringLiteral("Time"), QStringLiteral("hh:mm:ss"));
    xml.writeEndElement();
    xml.writeStartElement(xmlNamespace, QStringLiteral("Worksheet"));
    xml.writeAttribute(xmlNamespace, QStringLiteral("Name"), QStringLiteral("Sheet1"));
    xml.writeStartElement(xmlNamespace, QStringLiteral("Table"));
    for (int width : sheet.widths) {
        xml.writeEmptyElement(xmlNamespace, QStringLiteral("Column"));
        // Multiplying first matters, as 3 / 4 alone is 0 in integers: 100 gives 75, and 50 gives
        // 37 with the half dropped.
        xml.writeAttribute(xmlNamespace, QStringLiteral("Width"), QString::number(width * 3 / 4)); // points
    }
    QList<TOxalGridExportCell> header;
    for (const QString &caption : sheet.captions)
        header.append(TOxalGridExportCell::ofText(caption));
    xmlRow(xml, header, QStringLiteral("Header"));
    for (const TOxalGridExportLine &line : sheet.lines)
        xmlRow(xml, line.cells, line.group ? QStringLiteral("Header") : QString());
    // Also closes Table, Worksheet and Workbook, which are still open here.
    xml.writeEndDocument();
    return bytes;
}
