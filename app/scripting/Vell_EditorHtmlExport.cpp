/*
 * Turns an editor's document into a standalone HTML page, one block at a time. Each line is cut
 * into its formatted runs and the plain text between them, and a run's format becomes inline CSS.
 * Text, title and font family are escaped before they join the markup.
 */
#include "Vell_EditorHtmlExport.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Only properties set in the format are written, so a run without a colour of its own takes the
// page's. An empty result tells blockHtml to write no span.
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

// One line: its runs in the lexer's formats, the rest as plain text.
QString blockHtml(const QTextBlock &block)
{
    // A syntax highlighter leaves its formats in the block's layout, not in the document's own
    // character formats.
    QList<QTextLayout::FormatRange> ranges = block.layout() ? block.layout()->formats() : QList<QTextLayout::FormatRange>();
    std::sort(ranges.begin(), ranges.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
    const QString text = block.text();
    QString html;
    int at = 0;
    for (const QTextLayout::FormatRange &range : std::as_const(ranges)) {
        // A range starting inside text already written is dropped, or its characters would appear
        // twice. With at = 5, a range from 3 is skipped, while one from 8 first gets characters 5
        // to 7 as plain text.
        if (range.start < at || range.length <= 0)
            continue;
        html += text.mid(at, range.start - at).toHtmlEscaped();
        const QString style = spanStyle(range.format);
        const QString run = text.mid(range.start, range.length).toHtmlEscaped();
        html += style.isEmpty() ? run : u"<span style=\""_s + style + u"\">"_s + run + u"</span>"_s;
        at = range.start + range.length;
    }
    return html + text.mid(at).toHtmlEscaped();
}

} // namespace

QString Vell_EditorTextAsHtml(const QPlainTextEdit &editor, const QString &title)
{
    const QPalette colours = editor.palette();
    QString html = u"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>"_s + title.toHtmlEscaped()
                 + u"</title></head>\n<body style=\"background:"_s + colours.color(QPalette::Base).name() + u";color:"_s
                 + colours.color(QPalette::Text).name() + u"\"><pre style=\"font-family:"_s
                 + editor.font().family().toHtmlEscaped() + u",monospace\">"_s;
    for (QTextBlock block = editor.document()->firstBlock(); block.isValid(); block = block.next())
        html += blockHtml(block) + (block.next().isValid() ? u"\n"_s : QString());
    return html + u"</pre></body></html>\n"_s;
}
