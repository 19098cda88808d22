/*
 * Turns an export sheet into plain text: a line of captions, then one line per row, as UTF-8
 * bytes. Textual separators inside a cell pass through unchanged.
 */
#include "Oxal_GridWriters.h"

#include "Oxal_GridExportSheet.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// A line break inside a cell would split its row in two.
QString textOneLine(const QString &text)
{
    // A whole run of breaks becomes a single space: "a\r\n\r\nb" gives "a b".
    static const QRegularExpression breaks(QStringLiteral("[\r\n]+"));
    return QString(text).replace(breaks, QStringLiteral(" "));
}

} // namespace

QByteArray Oxal_GridText(const TOxalGridExportSheet &sheet, const QString &separator)
{
    QStringList lines;
    QStringList captions;
    for (const QString &caption : sheet.captions)
        captions.append(textOneLine(caption));
    lines.append(captions.join(separator));
    for (const TOxalGridExportLine &line : sheet.lines) {
        QStringList cells;
        for (const TOxalGridExportCell &cell : line.cells)
            cells.append(textOneLine(cell.text));
        lines.append(cells.join(separator));
    }
    // The added newline ends the last row too. A sheet without rows still yields its captions
    // line.
    return (lines.join(u'\n') + u'\n').toUtf8();
}
