#include "Oxal_GridWriters.h"

#include "Oxal_GridExportSheet.h"

namespace {

void htmlCell(QString &out, const QString &tag, const QString &text, const QString &attributes = QString())
{
    out += u'<' + tag + attributes + u'>' + text.toHtmlEscaped() + QStringLiteral("</") + tag + u'>';
}

} // namespace

QByteArray Oxal_GridHtml(const TOxalGridExportSheet &sheet)
{
    QString out = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title></title></head>\n"
                                 "<body><table border=\"1\">\n<thead><tr>");
    for (const QString &caption : sheet.captions)
        htmlCell(out, QStringLiteral("th"), caption);
    out += QStringLiteral("</tr></thead>\n<tbody>\n");
    const QString span = QStringLiteral(" colspan=\"%1\"").arg(qMax<qsizetype>(1, sheet.captions.size()));
    for (const TOxalGridExportLine &line : sheet.lines) {
        out += QStringLiteral("<tr>");
        if (line.group)
            htmlCell(out, QStringLiteral("th"), line.cells.value(0).text, span + QStringLiteral(" align=\"left\""));
        else
            for (const TOxalGridExportCell &cell : line.cells)
                htmlCell(out, QStringLiteral("td"), cell.text,
                         cell.kind == TOxalGridExportCell::Number ? QStringLiteral(" align=\"right\"") : QString());
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</tbody></table></body></html>\n");
    return out.toUtf8();
}
