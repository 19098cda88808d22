/*
 * Reads an RTF fragment token by token and writes it to the output with its font, colour and style
 * numbers changed to those of the document. The inserter first loads the document's tables; each
 * table group in the fragment is then merged into them, which records old and new numbers as
 * pairs, and later references are looked up in those pairs. A table must therefore come before the
 * words that refer to it, and the style table after fonts and colours. The merged tables go back
 * to the report once the whole fragment is read.
 */
#include "Ek_RtfStream.h"

#include "Ek_BaseRTFReport.h"
#include "Ek_Chars.h"
#include "Ek_Exceptions.h"
#include "Ek_RtfKeywords.h"

#include <QtCore/QIODevice>
#include <QtCore/QRegularExpression>

#include <algorithm>

namespace EkRtfStream {

namespace {

using namespace EkRtfKeywords;

// Fragment numbers mapped to document numbers; a number without a pair maps to itself.
class ReplTable {
public:
    // Adding only marks the cells unsorted; the next Lookup sorts them once for its binary search.
    void AddPair(int oldNumber, int newNumber)
    {
        m_cells.append({oldNumber, newNumber});
        m_sorted = false;
    }
    int Lookup(int oldNumber)
    {
        if (!m_sorted) {
            // The sort is stable, so when an old number was added twice the first pair wins: with
            // 3 to 7 and then 3 to 9, Lookup(3) gives 7.
            std::stable_sort(m_cells.begin(), m_cells.end(), [](auto a, auto b) { return a.first < b.first; });
            m_sorted = true;
        }
        const auto it = std::lower_bound(m_cells.begin(), m_cells.end(), oldNumber,
                                         [](const auto &cell, int n) { return cell.first < n; });
        return it != m_cells.end() && it->first == oldNumber ? it->second : oldNumber;
    }

private:
    QList<std::pair<int, int>> m_cells;
    bool m_sorted = true;
};

// Reads the digits from `from` on and reports where they stop. No digits, or a number too large
// for int, gives 0.
int leadingNumber(const QString &text, int from, int *end = nullptr)
{
    int i = from;
    while (i < text.size() && text.at(i).isDigit())
        ++i;
    if (end)
        *end = i;
    return text.mid(from, i - from).toInt();
}

// A fragment's or the document's table of numbered entries. Add keeps an
// entry of the document under its own number; each kind parses its entries.
template <typename Kind, typename Entry>
class NumberedStrings : public ReplTable {
public:
    bool Add(const QString &s)
    {
        Entry e;
        if (!Kind::parse(s, e))
            return false;
        m_entries.append(e);
        // The highest number in use decides the next new one: with document entries 0, 1 and 5, a
        // new entry gets 6. Starting at -1, an empty table hands out 0 first.
        m_high = std::max(m_high, e.n);
        return true;
    }

protected:
    QList<Entry> m_entries;
    int m_high = -1;
};

struct FontEntry {
    int n;
    QString text;
};

class FontStrings : public NumberedStrings<FontStrings, FontEntry> {
public:
    using Entry = FontEntry;
    static bool parse(const QString &s, Entry &entry)
    {
        // The digit at index 3 keeps out other words that begin with \f. For {\f2\fswiss Arial;}
        // the number is 2 and the text is \fswiss Arial;} with its closing brace, so strings()
        // only has to put the prefix back.
        if (s.size() <= 5 || !s.startsWith(QLatin1String("{\\f")) || !s.at(3).isDigit() || !s.endsWith(QLatin1Char('}')))
            return false;
        int end = 0;
        entry.n = leadingNumber(s, 3, &end);
        entry.text = s.mid(end);
        return true;
    }
    bool AddNew(const QString &s)
    {
        Entry e;
        if (!parse(s, e))
            return false;
        // A font whose description is already in the table is reused whatever its number;
        // otherwise it is appended under the next free number. Either way the pair is recorded, so
        // references in the fragment can be translated.
        const auto same = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &x) { return x.text == e.text; });
        int number = 0;
        if (same != m_entries.end()) {
            number = same->n;
        } else {
            number = ++m_high;
            m_entries.append(Entry{number, e.text});
        }
        AddPair(e.n, number);
        return true;
    }
    QStringList strings() const
    {
        QStringList list;
        for (const Entry &e : m_entries)
            list.append(QStringLiteral("{\\f") + QString::number(e.n) + e.text);
        return list;
    }
};

// A colour has no number of its own: its index in the list is its number, so entries may only be
// appended, never moved or removed. Each entry keeps its closing semicolon, and one that is just a
// semicolon still takes up an index.
class ColorStrings : public ReplTable {
public:
    bool Add(const QString &s)
    {
        if (!s.endsWith(QLatin1Char(';')))
            return false;
        m_entries.append(s);
        return true;
    }
    void AddNew(int oldNumber, const QString &s)
    {
        int index = int(m_entries.indexOf(s));
        if (index < 0) {
            m_entries.append(s);
            index = int(m_entries.size()) - 1;
        }
        AddPair(oldNumber, index);
    }
    const QStringList &strings() const { return m_entries; }

private:
    QStringList m_entries;
};

// `kind` selects the prefix in strings(): 1 paragraph, 2 character, 3 section, 4 table style.
// `isNew` marks an entry whose text still holds the fragment's numbers.
struct StyleEntry {
    int n = 0;
    int kind = 1;
    QString text;
    bool isNew = false;
};

class StyleStrings : public NumberedStrings<StyleStrings, StyleEntry> {
public:
    using Entry = StyleEntry;
    static QString clean(const QString &s)
    {
        QString out;
        // Line breaks and other control characters may fall anywhere in the source; without them
        // the prefix tests and text comparisons see the same style alike.
        for (QChar c : s)
            if (c.unicode() >= 32)
                out += c;
        return out;
    }
    static bool parse(const QString &raw, Entry &e)
    {
        const QString s = clean(raw);
        if (s.size() <= 5 || !s.startsWith(QLatin1Char('{')) || !s.endsWith(QLatin1String(";}")))
            return false;
        int from = -1;
        if (s.startsWith(QLatin1String("{\\s")) && s.at(3).isDigit()) {
            e.kind = 1;
            from = 3;
        }
        // The `from < 0` test lets the first matching form win. In {\*\cs10 \additive Mark;} the
        // word fills indexes 1 to 5, so the number is read from index 6 and gives 10; without \*
        // it starts at index 4.
        for (const auto &[word, kind] : {std::pair{"\\*\\cs", 2}, std::pair{"\\*\\ds", 3}, std::pair{"\\*\\ts", 4}})
            if (from < 0 && s.mid(1, 5) == QLatin1String(word)) {
                e.kind = kind;
                from = 6;
            }
        for (const auto &[word, kind] : {std::pair{"\\cs", 2}, std::pair{"\\ds", 3}, std::pair{"\\ts", 4}})
            if (from < 0 && s.mid(1, 3) == QLatin1String(word)) {
                e.kind = kind;
                from = 4;
            }
        // An entry without a style word is taken as paragraph style 0, with everything after the
        // brace as its text.
        if (from < 0) {
            e.kind = 1;
            e.n = 0;
            e.text = s.mid(1);
            return true;
        }
        int end = 0;
        e.n = leadingNumber(s, from, &end);
        e.text = s.mid(end);
        return true;
    }
    bool AddNew(const QString &s)
    {
        Entry e;
        if (!parse(s, e))
            return false;
        e.isNew = true;
        static const QRegularExpression snext(QStringLiteral("\\\\snext(\\d+)"));
        const QRegularExpressionMatch own = snext.match(e.text);
        // A text that names a base or linked style means something only with the fragment's
        // numbering, so it is never matched against the document. A \snext that points to the
        // style itself is harmless and is left out of the comparison: \snext5 Body;} as style 5
        // matches \snext2 Body;} in the document.
        const bool linked = e.text.contains(QLatin1String("\\sbasedon")) || e.text.contains(QLatin1String("\\slink"));
        if (!linked && (!own.hasMatch() || own.captured(1).toInt() == e.n)) {
            const QString key = QString(e.text).remove(snext);
            for (const Entry &x : m_entries) {
                if (x.text.contains(snext) == own.hasMatch() && QString(x.text).remove(snext) == key) {
                    AddPair(e.n, x.n);
                    return true;
                }
            }
        }
        const int oldNumber = e.n;
        // The references inside the text keep their old numbers for now, because they may name
        // styles that are added later.
        e.n = ++m_high;
        m_entries.append(e);
        AddPair(oldNumber, e.n);
        return true;
    }
    // Call this after every style of the table has been added and the font and colour pairs exist.
    // Only new entries are changed, since the document's own already use its numbers, and clearing
    // isNew keeps a second style table from renumbering them again.
    void CorrectNewStyles(ReplTable &fonts, ReplTable &colors)
    {
        // A digit must follow directly, so \fs24 is not mistaken for a font reference.
        static const QRegularExpression font(QStringLiteral("\\\\f(\\d+)"));
        static const QRegularExpression color(QStringLiteral("\\\\cf(\\d+)"));
        for (Entry &e : m_entries) {
            if (!e.isNew)
                continue;
            e.text = renumberAll(e.text, font, fonts);
            e.text = renumberAll(e.text, color, colors);
            for (const char *word : {"\\snext", "\\sbasedon", "\\slink"})
                e.text = renumberFirst(e.text, QLatin1String(word), *this);
            e.isNew = false;
        }
    }
    QStringList strings() const
    {
        static const char *const prefixes[] = {"{", "{\\s", "{\\*\\cs", "{\\ds", "{\\*\\ts"};
        QStringList list;
        for (const Entry &e : m_entries)
            list.append(QLatin1String(prefixes[e.kind]) + (e.kind == 0 ? QString() : QString::number(e.n)) + e.text);
        return list;
    }

private:
    // Works in one pass over the original text, so a replaced number is not looked up again: with
    // 1 to 2 and 2 to 3, \f1\f2 becomes \f2\f3.
    static QString renumberAll(const QString &text, const QRegularExpression &re, ReplTable &table)
    {
        QString out;
        int last = 0;
        for (auto it = re.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += text.mid(last, m.capturedStart(1) - last) + QString::number(table.Lookup(m.captured(1).toInt()));
            last = int(m.capturedEnd(1));
        }
        return out + text.mid(last);
    }
    static QString renumberFirst(const QString &text, QLatin1String word, ReplTable &table)
    {
        const int at = int(text.indexOf(word));
        // The word must be followed by a digit inside the text; otherwise the text is returned
        // unchanged.
        if (at < 0 || at + word.size() >= text.size() || !text.at(at + word.size()).isDigit())
            return text;
        int end = 0;
        const int n = leadingNumber(text, int(at + word.size()), &end);
        return text.left(at + word.size()) + QString::number(table.Lookup(n)) + text.mid(end);
    }
};

enum TokenKind { kwNone, kwOpen, kwClose, kwKeyDest, kwKeyWord, kwKeyChar, kwHexChar, kwChar };

class Inserter {
public:
    Inserter(TEkBaseRTFReport &report, QIODevice &out, const QByteArray &source)
        : m_report(report), m_out(out), m_src(source)
    {
        // The document's entries go in first, so new numbers start above them and equal entries
        // are found.
        for (const QString &s : report.fonts())
            m_fonts.Add(s);
        for (const QString &s : report.colors())
            m_colors.Add(s);
        for (const QString &s : report.styles())
            m_styles.Add(s);
    }

    void process()
    {
        for (TokenKind kind = nextToken(); kind != kwNone; kind = nextToken()) {
            switch (kind) {
            case kwOpen:
                m_groupStarts.append(m_tokenStart);
                // An opening brace is held back until something is written, so a group that is
                // skipped or merged leaves no brace behind. A second brace first sends out the one
                // that is waiting.
                if (!m_preWrite.isEmpty())
                    write(QByteArray());
                m_preWrite = "{";
                break;
            case kwClose:
                if (!m_groupStarts.isEmpty())
                    m_groupStarts.removeLast();
                write("}");
                break;
            case kwKeyDest:
                m_preWrite += "\\*";
                break;
            case kwKeyWord:
                keyword();
                break;
            default:
                write(m_lastRead);
                break;
            }
        }
    }

    void storeTables()
    {
        m_report.fonts() = m_fonts.strings();
        static_cast<QStringList &>(m_report.colors()) = m_colors.strings();
        m_report.styles() = m_styles.strings();
    }

    qint64 lastParPosition() const { return m_lastParPosition; }
    const QByteArray &lastParDelimiter() const { return m_lastParDelimiter; }

private:
    // Sends out the held-back brace and \* before the bytes; called with an empty array it only
    // does that.
    void write(const QByteArray &bytes)
    {
        if (!m_preWrite.isEmpty()) {
            m_out.write(m_preWrite);
            m_preWrite.clear();
        }
        if (!bytes.isEmpty())
            m_out.write(bytes);
    }

    // Splits off the next token and moves past it. In \fs24 Hi the key is \fs, the parameter 24
    // and the delimiter one space, all of it in m_lastRead. The end of the source, a zero byte or
    // an incomplete hex character gives kwNone, which ends the copy.
    TokenKind nextToken()
    {
        m_lastRead.clear();
        m_lastKey.clear();
        m_lastParam.clear();
        m_lastDelimiter.clear();
        m_tokenStart = m_pos;
        if (m_pos >= m_src.size() || m_src.at(m_pos) == 0)
            return kwNone;
        const char c = m_src.at(m_pos);
        const char n = m_pos + 1 < m_src.size() ? m_src.at(m_pos + 1) : '\0';
        TokenKind kind = kwChar;
        if (c == '\\' && EkChars::isLetter(n)) {
            int i = m_pos + 1;
            // A control word with its parameter and delimiter is read within at most 100 bytes.
            const int limit = std::min<int>(m_pos + 100, int(m_src.size()));
            while (i < limit && EkChars::isLetter(m_src.at(i)))
                ++i;
            m_lastKey = m_src.mid(m_pos, i - m_pos);
            const int paramStart = i;
            if (i < limit && m_src.at(i) == '-')
                ++i;
            while (i < limit && EkChars::isDigit(m_src.at(i)))
                ++i;
            m_lastParam = m_src.mid(paramStart, i - paramStart);
            if (i < limit && m_src.at(i) == ' ') {
                m_lastDelimiter = " ";
                ++i;
            }
            m_lastRead = m_src.mid(m_pos, i - m_pos);
            kind = kwKeyWord;
        } else if (c == '\\' && n == '\'') {
            if (m_pos + 4 > m_src.size())
                return kwNone;
            m_lastRead = m_src.mid(m_pos, 4);
            kind = kwHexChar;
        } else if (c == '\\' && n == '*') {
            m_lastRead = "\\*";
            kind = kwKeyDest;
        } else if (c == '\\' && n != '\0' && QByteArray("-\\_{}~").contains(n)) {
            m_lastRead = m_src.mid(m_pos, 2);
            kind = kwKeyChar;
        } else if (c == '\\') {
            return kwNone;
        } else {
            m_lastRead = QByteArray(1, c);
            kind = c == '{' ? kwOpen : (c == '}' ? kwClose : kwChar);
        }
        // The position advances by the length of m_lastRead, so each branch must put the complete
        // token there.
        m_pos += int(m_lastRead.size());
        return kind;
    }

    // An empty parameter or a lone minus raises EkException, so each word that is renumbered must
    // carry a number.
    int param() const
    {
        bool ok = false;
        const int value = m_lastParam.toInt(&ok);
        if (!ok)
            throw EkException(QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(m_lastParam)));
        return value;
    }

    // The delimiter has to stay: with 2 mapped to 5, \f2 10 must become \f5 10, as without the
    // space it would read as font 510.
    QByteArray renumbered(const QByteArray &word, ReplTable &table) const
    {
        return word + QByteArray::number(table.Lookup(param())) + m_lastDelimiter;
    }

    void keyword()
    {
        const Keyword *k = find(m_lastKey);
        // A word without an entry is dropped; the high bit of the entry's action is masked off.
        const int action = k ? (k->action & 0x7F) : Drop;
        const bool inTable = m_report.FInTable;
        switch (action) {
        case Drop:
            // The carriage return replaces the space, so a control word written just before does
            // not run into the text that follows.
            if (m_lastDelimiter == " ")
                write("\r");
            return;
        case Copy:
            write(m_lastRead);
            return;
        case Renumber:
            renumber(k->subCode, inTable);
            return;
        case ParagraphOrBinary:
            if (k->subCode == 18) {
                // Flushing first makes the recorded position that of \par itself and not of a
                // waiting brace. Each later \par overwrites it, so the last one remains for
                // insert().
                write(QByteArray());
                m_lastParPosition = m_out.pos();
                m_lastParDelimiter = m_lastDelimiter;
                write("\\par" + m_lastDelimiter);
            }
            return;
        case DefaultFont:
            // Only remembered here: it is a fragment number, and its document number is known once
            // the font table is merged.
            m_defFont = m_lastParam.isEmpty() ? QByteArray("0") : m_lastParam;
            return;
        case SkipGroup:
        case CopyGroup:
        case MergeTable:
            group(action, k ? k->subCode : 0);
            return;
        case TableWord:
            if (!inTable)
                write(m_lastRead);
            return;
        default:
            return;
        }
    }

    void renumber(int subCode, bool inTable)
    {
        switch (subCode) {
        case 6: write(renumbered("\\f", m_fonts)); break;
        case 7: write(renumbered("\\cb", m_colors)); break;
        case 8: write(renumbered(m_lastKey, m_colors)); break;
        case 9: write(renumbered("\\s", m_styles)); break;
        case 10: write(renumbered("\\cs", m_styles)); break;
        case 11: write(renumbered("\\ds", m_styles)); break;
        // \plain resets to the document's default font, so the fragment's own default is set again
        // right after it.
        case 12: write("\\plain\\f" + m_newDefFont + m_lastDelimiter); break;
        case 13: write(renumbered("\\highlight", m_colors)); break;
        // Inside a table of the report a \row would end the surrounding row, so a line break takes
        // its place.
        case 14: write((inTable ? "\\line" : "\\row") + m_lastDelimiter); break;
        case 15: write(renumbered("\\pnf", m_fonts)); break;
        // \pard also clears the in-table property, which must be set again for text that sits in a
        // cell.
        case 16: write((inTable ? "\\pard\\intbl" : "\\pard") + m_lastDelimiter); break;
        case 17: if (!inTable) write(renumbered(m_lastKey, m_colors)); break;
        case 19: write(renumbered("\\ts", m_styles)); break;
        default: break;
        }
    }

    // The group around the current keyword, from its "{" to its "}"; the
    // source position moves after it. Unclosed, the copy ends at the source's end.
    QByteArray takeGroup()
    {
        // The start is taken off the list because the group's closing brace is consumed here and
        // process() will not see it.
        const int start = m_groupStarts.isEmpty() ? m_tokenStart : m_groupStarts.takeLast();
        // The waiting brace is part of the bytes returned, so keeping it would write it twice.
        m_preWrite.clear();
        int depth = 0;
        int i = start;
        for (; i < m_src.size(); ++i) {
            const char c = m_src.at(i);
            if (c == '\\') {
                // Skips the escaped character, so \{ and \} do not count as braces.
                ++i;
                continue;
            }
            depth += c == '{' ? 1 : (c == '}' ? -1 : 0);
            if (depth == 0)
                break;
        }
        m_pos = int(std::min<qsizetype>(i + 1, m_src.size()));
        return m_src.mid(start, m_pos - start);
    }

    static QStringList subgroups(const QString &group)
    {
        QStringList list;
        int depth = 0;
        int start = -1;
        // Starts behind the outer brace, so depth counts inner groups only. A group nested in an
        // entry stays part of that entry, and the outer closing brace is passed over at depth 0.
        for (int i = 1; i < group.size(); ++i) {
            const QChar c = group.at(i);
            if (c == QLatin1Char('{')) {
                if (depth++ == 0)
                    start = i;
            } else if (c == QLatin1Char('}') && depth > 0 && --depth == 0) {
                list.append(group.mid(start, i - start + 1));
            }
        }
        return list;
    }

    void group(int action, int subCode)
    {
        const QByteArray bytes = takeGroup();
        if (action == CopyGroup) {
            write(bytes);
            return;
        }
        if (action == SkipGroup)
            return;
        const QString text = m_report.codePage().decode(bytes);
        if (subCode == 2 && text.size() > 16) {
            for (const QString &font : subgroups(text))
                m_fonts.AddNew(font);
            // Looked up after all fonts are added; a default font the table does not list keeps
            // its number.
            m_newDefFont = QByteArray::number(m_fonts.Lookup(m_defFont.toInt()));
        } else if (subCode == 4 && text.size() > 11) {
            // {\colortbl is 10 characters long. From {\colortbl;\red255\green0\blue0;} the pieces
            // are an empty one, the red one and the closing brace; the loop stops before the last,
            // giving colours 0 and 1.
            const QStringList pieces = text.mid(10).split(QLatin1Char(';'));
            for (int k = 0; k + 1 < pieces.size(); ++k)
                m_colors.AddNew(k, pieces.at(k) + QLatin1Char(';'));
        } else if (subCode == 5 && text.size() > 17) {
            for (const QString &style : subgroups(text))
                m_styles.AddNew(style);
            // Waits until all styles are in, as one may refer to another further down.
            m_styles.CorrectNewStyles(m_fonts, m_colors);
        }
    }

    TEkBaseRTFReport &m_report;
    QIODevice &m_out;
    const QByteArray &m_src;
    int m_pos = 0;
    int m_tokenStart = 0;
    QByteArray m_preWrite;
    QByteArray m_lastRead;
    QByteArray m_lastKey;
    QByteArray m_lastParam;
    QByteArray m_lastDelimiter;
    qint64 m_lastParPosition = -1;
    QByteArray m_lastParDelimiter;
    QList<int> m_groupStarts;
    QByteArray m_defFont = "0";
    QByteArray m_newDefFont = "0";
    FontStrings m_fonts;
    ColorStrings m_colors;
    StyleStrings m_styles;
};

} // namespace

// If the fragment raises an exception, the report's tables stay as they were, though bytes may
// already be in the output. Blanking needs an output that can seek: \par with a space is
// overwritten by five carriage returns, and the position then goes back to the end for the next
// write.
void insert(TEkBaseRTFReport &report, QIODevice &output, const QByteArray &fragment, bool withoutLastPar)
{
    Inserter inserter(report, output, fragment);
    inserter.process();
    inserter.storeTables();
    if (withoutLastPar && inserter.lastParPosition() >= 0) {
        const qint64 end = output.pos();
        output.seek(inserter.lastParPosition());
        output.write(QByteArray(4 + int(inserter.lastParDelimiter().size()), '\r'));
        output.seek(end);
    }
}

} // namespace EkRtfStream
