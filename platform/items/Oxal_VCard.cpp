/*
 * Writes vCard content lines and parses them back. The writer escapes each component, joins the
 * line and then folds its UTF-8 octets; the reader unfolds first, then finds the colon and splits
 * the part before it. Values stay escaped until Text or Components is called, because a structured
 * value can be split only while an escaped semicolon still differs from a separator.
 */
#include "Oxal_VCard.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype FoldOctets = 75;

bool isContinuationByte(char c)
{
    // The second and later bytes of a UTF-8 character have the form 10xxxxxx: "ά" is CE AC, and AC
    // masked with C0 gives 80.
    return (uchar(c) & 0xC0) == 0x80;
}

// Where a piece of at most `room` octets from `from` may end without cutting
// a UTF-8 sequence.
qsizetype foldEnd(const QByteArray &line, qsizetype from, qsizetype room)
{
    qsizetype end = qMin(line.size(), from + room);
    // Steps back to the character's first byte. With 74 letters "a" and then "ά", the limit 75
    // falls on AC, so end goes back to 74 and "ά" starts the next piece whole.
    while (end < line.size() && end > from && isContinuationByte(line.at(end)))
        --end;
    return end;
}

QByteArray folded(const QByteArray &line)
{
    QByteArray out;
    qsizetype from = 0;
    qsizetype room = FoldOctets;
    // The body runs once even for an empty line, which still gets its line end.
    do {
        const qsizetype end = foldEnd(line, from, room);
        if (from > 0)
            out += ' ';
        out += line.mid(from, end - from) + "\r\n";
        from = end;
        // The space that opens a continuation counts towards the 75 octets, so 200 ASCII octets
        // become pieces of 75, 74 and 51.
        room = FoldOctets - 1;
    } while (from < line.size());
    return out;
}

QString unescaped(QStringView value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        QChar c = value.at(i);
        // The escaped character is consumed together with its backslash, so two backslashes and an
        // "n" give a backslash and an "n", not a line break. A lone backslash at the end is kept.
        if (c == u'\\' && i + 1 < value.size()) {
            c = value.at(++i);
            if (c == u'n' || c == u'N')
                c = u'\n';
        }
        text += c;
    }
    return text;
}

// Splits at the separators that no backslash escapes.
QList<QStringView> splitUnescaped(QStringView value, QChar separator)
{
    // The pieces are views into value, so the text behind it must outlive them.
    QList<QStringView> pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Steps over the escaped character: "a\;b;c" gives "a\;b" and "c".
        if (value.at(i) == u'\\')
            ++i;
        else if (value.at(i) == separator) {
            pieces << value.mid(start, i - start);
            start = i + 1;
        }
    }
    // Added even when empty, so "a;" gives two pieces and an empty value gives one.
    pieces << value.mid(start);
    return pieces;
}

QStringList unfoldedLines(const QByteArray &text)
{
    QStringList lines;
    for (QString line : QString::fromUtf8(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Only the first blank belongs to the fold; further ones are part of the value.
        if ((line.startsWith(u' ') || line.startsWith(u'\t')) && !lines.isEmpty())
            lines.last() += line.mid(1);
        else if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// Finds the colon that ends the name and parameters. A quoted parameter may hold one itself: in
// X;P="a:b":c the answer is 9, not 6.
qsizetype valueColon(const QString &line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == u'"')
            quoted = !quoted;
        else if (line.at(i) == u':' && !quoted)
            return i;
    }
    return -1;
}

TOxalVCardLine parsedLine(const QString &line, qsizetype colon)
{
    TOxalVCardLine parsed;
    QStringList head = line.left(colon).split(u';');
    QString name = head.takeFirst().toUpper();
    // Drops a group, so "item1.TEL" becomes "TEL"; without a dot lastIndexOf gives -1 and the
    // whole name is kept.
    parsed.name = name.mid(name.lastIndexOf(u'.') + 1);
    for (const QString &param : head) {
        const qsizetype equals = param.indexOf(u'=');
        // Without "=" the index is -1, for which left returns the whole parameter, stored with an
        // empty value. A repeated name replaces the earlier entry.
        parsed.params.insert(param.left(equals).toUpper(), equals < 0 ? QString() : param.mid(equals + 1));
    }
    parsed.rawValue = line.mid(colon + 1);
    return parsed;
}

} // namespace

QString TOxalVCardLine::Text() const
{
    return unescaped(rawValue);
}

QStringList TOxalVCardLine::Components() const
{
    QStringList components;
    for (QStringView piece : splitUnescaped(rawValue, u';'))
        components << unescaped(piece);
    return components;
}

void TOxalVCardWriter::AddText(const QString &name, const QString &text, const QStringList &params)
{
    AddStructured(name, {text}, params);
}

void TOxalVCardWriter::AddStructured(const QString &name, const QStringList &components, const QStringList &params)
{
    QStringList values;
    for (const QString &component : components)
        values << Escaped(component);
    QStringList head{name};
    head += params;
    // Only the components are escaped; name and params go out as given and must be ready to write.
    AddLine(head.join(u';') + u':' + values.join(u';'));
}

QString TOxalVCardWriter::Escaped(const QString &text)
{
    QString escaped;
    QString lines = text;
    // The pair is replaced before the lone CR, or each CRLF would end up as two line breaks.
    lines.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    for (const QChar c : lines) {
        if (c == u'\n')
            escaped += u"\\n"_s;
        else {
            if (c == u'\\' || c == u',' || c == u';')
                escaped += u'\\';
            escaped += c;
        }
    }
    return escaped;
}

void TOxalVCardWriter::AddLine(const QString &line)
{
    // Converted before folding because the limit counts octets, not characters.
    m_text += folded(line.toUtf8());
}

QList<TOxalVCardLine> Oxal_ReadVCard(const QByteArray &text)
{
    QList<TOxalVCardLine> lines;
    // Lines before BEGIN:VCARD are passed over, and the first END after it closes the card. Text
    // that stops before an END gives an empty list, not the lines gathered so far.
    bool inside = false;
    for (const QString &line : unfoldedLines(text)) {
        const qsizetype colon = valueColon(line);
        if (colon < 0)
            continue;
        const TOxalVCardLine parsed = parsedLine(line, colon);
        if (parsed.name == u"BEGIN"_s && parsed.Text().compare(u"VCARD"_s, Qt::CaseInsensitive) == 0)
            inside = true;
        else if (parsed.name == u"END"_s && inside)
            return lines;
        else if (inside)
            lines << parsed;
    }
    return {};
}
