/*
 * Turns an editor's document into a complete HTML page or RTF file. Both exports walk the text
 * blocks in order and have blockRuns cut each line into coloured and plain runs, so they agree on
 * what is coloured. HTML gives each styled run its own span, while RTF refers to colours by number
 * and must collect them before its header can be written.
 */
#include "Vell_EditorTextExport.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Only properties the format really sets are written. A format with none gives an empty string, by
// which blockHtml knows to leave out the span and let the run take the page's own colour.
QString spanStyle(const QTextCharFormat &format)
{
    QString style;
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        style += u"color:"_s + format.foreground().color().name() + u';';
    if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::Bold)
        style += u"font-weight:bold;"_s;
    if (format.hasProperty(QTextFormat::FontItalic) && format.fontItalic())
        style += u"font-style:italic;"_s;
    return style;
}

struct TEditorRun
{
    QString text;
    QTextCharFormat format; // empty for the plain text between coloured runs
};

// One line as runs in the lexer's formats, the rest as plain text.
QList<TEditorRun> blockRuns(const QTextBlock &block)
{
    // QSyntaxHighlighter keeps its formats in the block's layout and not in the document's
    // character formats, so this is the place to read them.
    QList<QTextLayout::FormatRange> ranges = block.layout() ? block.layout()->formats() : QList<QTextLayout::FormatRange>();
    std::sort(ranges.begin(), ranges.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
    const QString text = block.text();
    QList<TEditorRun> runs;
    int at = 0;
    for (const QTextLayout::FormatRange &range : std::as_const(ranges)) {
        // A range that starts inside one already taken is dropped whole, so no character is
        // exported twice. For "if x" with a single range from 0 of length 2, the runs are "if"
        // with its format and " x" without.
        if (range.start < at || range.length <= 0)
            continue;
        if (range.start > at)
            runs.append({text.mid(at, range.start - at), {}});
        runs.append({text.mid(range.start, range.length), range.format});
        at = range.start + range.length;
    }
    if (at < text.size())
        runs.append({text.mid(at), {}});
    return runs;
}

QString blockHtml(const QTextBlock &block)
{
    QString html;
    for (const TEditorRun &run : blockRuns(block)) {
        const QString style = spanStyle(run.format);
        const QString escaped = run.text.toHtmlEscaped();
        html += style.isEmpty() ? escaped : u"<span style=\""_s + style + u"\">"_s + escaped + u"</span>"_s;
    }
    return html;
}

QByteArray rtfEscaped(const QString &text)
{
    QByteArray rtf;
    for (QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\\' || code == u'{' || code == u'}')
            rtf += '\\' + QByteArray(1, char(code));
        else if (code == u'\t')
            rtf += "\\tab ";
        else if (code < 0x80)
            rtf += char(code);
        else
            rtf += "\\u" + QByteArray::number(qint16(code)) + '?';
    }
    return rtf;
}

QByteArray rtfColour(const QColor &colour)
{
    return "\\red" + QByteArray::number(colour.red()) + "\\green" + QByteArray::number(colour.green()) + "\\blue"
           + QByteArray::number(colour.blue()) + ';';
}

} // namespace

QString Vell_EditorTextAsHtml(const QPlainTextEdit &editor, const QString &title)
{
    const QPalette colours = editor.palette();
    QString html = u"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>"_s + title.toHtmlEscaped()
                 + u"</title></head>\n<body style=\"background:"_s + colours.color(QPalette::Base).name() + u";color:"_s
                 + colours.color(QPalette::Text).name() + u"\"><pre style=\"font-family:"_s
                 + editor.font().family().toHtmlEscaped() + u",monospace\">"_s;
    // The line break goes between blocks only, so the last line gains no empty one after it.
    for (QTextBlock block = editor.document()->firstBlock(); block.isValid(); block = block.next())
        html += blockHtml(block) + (block.next().isValid() ? u"\n"_s : QString());
    return html + u"</pre></body></html>\n"_s;
}

QByteArray Vell_EditorTextAsRtf(const QPlainTextEdit &editor)
{
    const QPalette colours = editor.palette();
    // Text and Base come first, and their places are relied on below: \cf numbers start at 1, so
    // Base is the 2 in \cb2\highlight2, and the first new colour becomes \cf3.
    QList<QRgb> table{colours.color(QPalette::Text).rgb(), colours.color(QPalette::Base).rgb()};
    QByteArray body;
    for (QTextBlock block = editor.document()->firstBlock(); block.isValid(); block = block.next()) {
        for (const TEditorRun &run : blockRuns(block)) {
            const QRgb colour = run.format.hasProperty(QTextFormat::ForegroundBrush) ? run.format.foreground().color().rgb()
                                                                                   : table.first();
            if (!table.contains(colour))
                table.append(colour);
            const bool bold = run.format.hasProperty(QTextFormat::FontWeight) && run.format.fontWeight() >= QFont::Bold;
            const bool italic = run.format.hasProperty(QTextFormat::FontItalic) && run.format.fontItalic();
            body += "{\\cf" + QByteArray::number(table.indexOf(colour) + 1) + "\\cb2\\highlight2" + (bold ? "\\b" : "")
                    + (italic ? "\\i" : "") + ' ' + rtfEscaped(run.text) + '}';
        }
        if (block.next().isValid())
            body += "\\par\n";
    }
    // The header is put together after the body because the loop above is still adding colours to
    // the table. The lone semicolon after \colortbl is entry 0, the reader's automatic colour,
    // which is why indexOf needs the + 1.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fmodern " + rtfEscaped(editor.font().family())
                     + ";}}\n{\\colortbl;";
    for (QRgb colour : std::as_const(table))
        rtf += rtfColour(QColor(colour));
    const QColor back = colours.color(QPalette::Base);
    // The fill colour is one decimal number with red in the lowest byte: #102030 gives 16 + 32 *
    // 256 + 48 * 65536 = 3153936.
    rtf += "}\n{\\*\\background{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}{\\sv "
           + QByteArray::number(back.red() + back.green() * 256 + back.blue() * 65536) + "}}}}}\n";
    // \fs counts half points, so a 10 point font gives \fs20. The floor of 2 keeps the number
    // positive.
    rtf += "\\f0\\fs" + QByteArray::number(qMax(2, editor.font().pointSize() * 2)) + '\n' + body + "}\n";
    return rtf;
}
