/*
 * Converts mini-HTML to plain text and puts tags around, or takes them from, parts of it.
 * Stripping is a chain in which each step relies on the one before: breaks are turned into
 * characters first, hidden parts go next, and the remaining tags last. Wrapping searches a
 * tag-free copy of the text and maps each match back to its place in the markup, so text split by
 * tags is still found.
 */
#include "Oxal_HTMLText.h"

#include <QList>

namespace {

QString replaceBreakTags(const QString &html)
{
    QString result = html;
    result.replace(QLatin1String("<BR>"), QLatin1String("\r\n"), Qt::CaseInsensitive);
    result.replace(QLatin1String("<HR>"), QLatin1String("\r\n"), Qt::CaseInsensitive);
    return result;
}

// Drops every open ... close pair with the text between; an opening tag
// without its closing one stays for the tag removal.
QString dropHiddenParts(const QString &html, QLatin1String open, QLatin1String close)
{
    QString result;
    result.reserve(html.size());
    qsizetype from = 0;
    while (true) {
        const qsizetype start = html.indexOf(open, from);
        // The first closing tag behind the opening one ends the part, so parts do not nest:
        // "a<z>b</z>c" leaves "ac".
        const qsizetype end = start < 0 ? -1 : html.indexOf(close, start + open.size());
        if (end < 0)
            break;
        result += QStringView(html).mid(from, start - from);
        from = end + close.size();
    }
    result += QStringView(html).mid(from);
    return result;
}

QString removeTags(const QString &html)
{
    QString result;
    result.reserve(html.size());
    qsizetype from = 0;
    while (from < html.size()) {
        const qsizetype open = html.indexOf(QLatin1Char('<'), from);
        const qsizetype close = open < 0 ? -1 : html.indexOf(QLatin1Char('>'), open);
        // Without a further complete tag the loop ends, and the rest, including a lone "<", is
        // copied below.
        if (close < 0)
            break;
        result += QStringView(html).mid(from, open - from);
        from = close + 1;
    }
    result += QStringView(html).mid(from);
    return result;
}

// For every character of the plain text, its index in the mini-HTML text; the
// last entry is the position just behind the last plain character.
QList<qsizetype> plainToHtmlPositions(const QString &html, QString &plain)
{
    // In "x<b>cd</b>" the plain text is "xcd" and its characters map to 0, 4 and 5. The string
    // plain must come in empty, as the list is indexed by positions in it.
    QList<qsizetype> positions;
    positions.reserve(html.size() + 1);
    qsizetype i = 0;
    while (i < html.size()) {
        if (html.at(i) == QLatin1Char('<')) {
            const qsizetype close = html.indexOf(QLatin1Char('>'), i);
            if (close >= 0) {
                i = close + 1;
                continue;
            }
        }
        positions.append(i);
        plain += html.at(i);
        ++i;
    }
    positions.append(html.size());
    return positions;
}

} // namespace

QString OxalHTMLStrip(const QString &html)
{
    // Must come before removeTags(), which would drop the break tags without leaving a line break.
    QString text = replaceBreakTags(html);
    // dropHiddenParts() compares case, hence one pass for each spelling; both tags of a pair must
    // share it.
    text = dropHiddenParts(text, QLatin1String("<z>"), QLatin1String("</z>"));
    text = dropHiddenParts(text, QLatin1String("<Z>"), QLatin1String("</Z>"));
    return removeTags(text);
}

QString OxalCRToBR(const QString &text, bool breaksToTags)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // Line feeds go and carriage returns alone count, so "\r\n" yields a single "<BR>".
        if (c == QLatin1Char('\n'))
            continue;
        if (c == QLatin1Char('\r')) {
            if (breaksToTags)
                result += QLatin1String("<BR>");
            continue;
        }
        result += c;
    }
    return result;
}

QString OxalHTMLWrapPlainText(const QString &html, const QString &hiText, const QString &tag,
                              Qt::CaseSensitivity caseSensitivity)
{
    // An empty search text would match at each position without ever moving on.
    if (hiText.isEmpty())
        return html;
    QString plain;
    const QList<qsizetype> positions = plainToHtmlPositions(html, plain);
    const QString openTag = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString closeTag = QLatin1String("</") + tag + QLatin1Char('>');

    QString result;
    qsizetype copied = 0;
    qsizetype match = plain.indexOf(hiText, 0, caseSensitivity);
    while (match >= 0) {
        const qsizetype start = positions.at(match);
        // Taken from the last matched character, not from the one after the match, so tags behind
        // it stay outside: "cd" in "x<b>cd</b>" gives "x<b><hi>cd</hi></b>".
        const qsizetype end = positions.at(match + hiText.size() - 1) + 1;
        result += QStringView(html).mid(copied, start - copied);
        result += openTag;
        result += QStringView(html).mid(start, end - start);
        result += closeTag;
        copied = end;
        // Matches do not overlap: "aa" in "aaa" is wrapped once.
        match = plain.indexOf(hiText, match + hiText.size(), caseSensitivity);
    }
    result += QStringView(html).mid(copied);
    return result;
}

QString OxalHTMLRemoveTag(const QString &html, const QString &tag)
{
    QString result = html;
    // Only the bare tag matches: removing "e" leaves "<em>" and tags with attributes alone.
    result.remove(QLatin1Char('<') + tag + QLatin1Char('>'), Qt::CaseInsensitive);
    result.remove(QLatin1String("</") + tag + QLatin1Char('>'), Qt::CaseInsensitive);
    return result;
}
