/*
 * Reads RTF template bytes forward and passes plain text, table rows and skipped groups to the
 * command buffer until a command between two backslash marks turns up. FindNextCommand drives the
 * scan and readCommand collects the raw text, which DecodeCommandText splits into visible text and
 * formatting codes. ReadCommandParagraph relies on the reading position and FKwdPnt left by the
 * scan, so it has to run before the next FindNextCommand. Positions count from 1: the byte at
 * position p is t.at(p - 1). The Unicode skip count and its stack live in the report and are
 * changed by scanning and decoding alike.
 */
#include "Ek_CommandScanner.h"

#include "Ek_BaseRTFReport.h"
#include "Ek_Chars.h"
#include "Ek_Quotes.h"

namespace {

constexpr int maxCommandLength = 10000;

int ucNumber(const QByteArray &digits)
{
    int value = 0;
    for (char c : digits) {
        if (!EkChars::isDigit(c))
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The family of the opening quote decides what may close it: \lquote opens family 2, which \rquote
// or a plain apostrophe ends, while a plain apostrophe opens family 5. The first fitting table
// entry wins, so the order of entries matters.
struct QuoteSpelling {
    const char *spelling; // as in the template; hexadecimal escapes match any letter case
    int family;
    bool opens;
    bool closes;
    const char *text; // what goes into the raw command text
};

// The quote families recognised inside a command, by their RTF spellings.
const QuoteSpelling quoteSpellings[] = {
    {"\x93", 1, true, false, "\xE2\x80\x9C"},
    {"\\'93", 1, true, false, "\\'93"},
    {"\x94", 1, true, true, "\xE2\x80\x9D"},
    {"\\'94", 1, true, true, "\\'94"},
    {"\\rdblquote", 1, false, true, "\\rdblquote"},
    {"\\lquote", 2, true, false, "\\lquote"},
    {"\\rquote", 2, true, true, "\\rquote"},
    {"'", 2, false, true, "'"},
    {"\xAB", 3, true, false, "\xC2\xAB"},
    {"\\'ab", 3, true, false, "\\'ab"},
    {"\xBB", 3, true, true, "\xC2\xBB"},
    {"\\'bb", 3, true, true, "\\'bb"},
    {"\"", 4, true, true, "\""},
    {"'", 5, true, true, "'"},
    {"\\rquote", 5, false, true, "\\rquote"},
    {"`", 6, true, true, "`"},
    {"~", 7, true, true, "~"},
    {"\\ldblquote", 8, true, false, "\\ldblquote"},
    {"\\rdblquote", 8, true, true, "\\rdblquote"},
    {"\x94", 8, false, true, "\xE2\x80\x9D"},
    {"\\'94", 8, false, true, "\\'94"},
};

} // namespace

bool EkCommandScanner::atCommandMark() const
{
    // Called with the read position just after a backslash.
    const QByteArray next = m_report.PeekTemplate(3);
    // The second half of a mark is either a plain backslash or the escape \'5c, which is the same
    // character in hexadecimal. Two backslashes followed by an asterisk are no mark.
    if (next.at(0) == '\\')
        return next.at(1) != '*';
    return next.at(0) == '\'' && next.at(1) == '5' && (next.at(2) == 'c' || next.at(2) == 'C');
}

bool EkCommandScanner::atBoundaryMark() const
{
    // The words lack their backslash, so the read position has to be just behind it;
    // atUnscannedGroup, in contrast, is asked just after an opening brace.
    for (const char *word : {"TROWD", "ROW", "CELL", "PAGE", "SECT", "LINE", "PAR"})
        if (m_report.templateContinuesWith(word))
            return true;
    return false;
}

bool EkCommandScanner::atUnscannedGroup() const
{
    // With eoProcessFormFields set, the field group itself is entered and its text scanned, but
    // the field instruction nested in it is still skipped by the list below.
    if (!m_report.hasOption(eoProcessFormFields) && m_report.templateContinuesWith("\\FIELD"))
        return true;
    for (const char *word : {"\\*\\FLDINST", "\\PICT", "\\OBJECT", "\\SHPRSLT"})
        if (m_report.templateContinuesWith(word))
            return true;
    return false;
}

void EkCommandScanner::skipGroup()
{
    const QByteArray &t = m_report.templateBytes();
    int p = m_report.templatePos();
    // The opening brace has already been read, so the count starts at 1 and reaches 0 just after
    // the matching closing brace.
    int depth = 1;
    while (depth > 0 && p <= t.size()) {
        const char c = t.at(p - 1);
        ++p;
        if (c == '\\' && p <= t.size()) {
            // The data after \bin is raw bytes in which braces mean nothing, so it is jumped over
            // by its length.
            if (qstrnicmp(t.constData() + p - 1, "bin", 3) == 0 && p + 3 <= t.size() && EkChars::isDigit(t.at(p + 2))) {
                int q = p + 3; // the first digit
                qint64 count = 0;
                while (q <= t.size() && EkChars::isDigit(t.at(q - 1)))
                    count = EkChars::withDigit(count, t.at(q++ - 1));
                // Here q stands on the delimiter behind the digits. In \bin3 {}{} the jump passes
                // the blank and the three bytes {}{ and lands on the last brace, which counts
                // again. The limit keeps a too large length at the end of the template.
                p = int(std::min<qint64>(q + 1 + count, t.size() + 1));
            } else {
                ++p; // an escaped brace does not count
            }
            continue;
        }
        depth += c == '{' ? 1 : (c == '}' ? -1 : 0);
    }
    m_report.setTemplatePos(std::min<int>(p, int(t.size()) + 1));
}

void EkCommandScanner::extendText()
{
    m_report.commandBuffer().WriteCmText(m_report.templatePos());
}

// Called just after a backslash. A true result means the table word is recorded and the caller
// must not record it again; FInTable and FTableRowOpen carry the row state between calls.
bool EkCommandScanner::handleTableWord(int backslashPos)
{
    EkCommandBuffer &buffer = m_report.commandBuffer();
    if (m_report.templateContinuesWith("TROWD") || m_report.PeekTemplate(5).toUpper() == "INTBL") {
        const bool rowOpened = m_report.templateContinuesWith("TROWD");
        // The row start takes the position of the backslash and is written before the text is
        // extended, so the table word itself falls inside the row.
        buffer.writeEmptyRecord(ckRowStart, backslashPos);
        m_report.FInTable = true;
        if (rowOpened)
            m_report.FTableRowOpen = true;
        extendText();
        return true;
    }
    if (m_report.templateContinuesWith("ROW")) {
        // The word is skipped and recorded as text first, so the row-end record comes after \row
        // and not before it.
        m_report.SkipTemplate(3);
        extendText();
        buffer.writeEmptyRecord(ckRowEnd, m_report.templatePos());
        m_report.FInTable = false;
        m_report.FTableRowOpen = false;
        return true;
    }
    // A row known from \intbl alone ends at \pard. After \trowd the flag FTableRowOpen blocks
    // this, and the row lasts until \row.
    if (m_report.FInTable && !m_report.FTableRowOpen && m_report.PeekTemplate(4).toUpper() == "PARD") {
        m_report.SkipTemplate(4);
        extendText();
        buffer.writeEmptyRecord(ckRowEnd, m_report.templatePos());
        m_report.FInTable = false;
        return true;
    }
    return false;
}

QString EkCommandScanner::FindNextCommand()
{
    while (!m_report.TemplateEof()) {
        const int at = m_report.templatePos();
        const char c = m_report.ReadTemplateChar();
        // A byte 26 stored as the last byte of the template has a position equal to the size and
        // still counts as text; one read from beyond the end stops the scan.
        if (c == 26 && m_report.TemplateEof() && at > m_report.templateBytes().size())
            break;
        // Noted before the table words are handled, since their continue would otherwise skip it.
        // ReadCommandParagraph looks back to this position.
        if (c == '\\' && atBoundaryMark())
            m_report.FLastBoundaryPnt = at;
        if (c == '{') {
            // These branches continue without pushing a skip count, so a reader has to consume the
            // group's closing brace too, or that brace would pop a count belonging to an outer
            // group.
            if (!m_report.isFontTableRead() && m_report.templateContinuesWith("\\FONTTBL")) {
                m_report.ReadFontTable();
                continue;
            }
            if (!m_report.isColorTableRead() && m_report.templateContinuesWith("\\COLORTBL")) {
                m_report.ReadColorTable();
                continue;
            }
            if (!m_report.isStyleSheetRead() && m_report.templateContinuesWith("\\STYLESHEET")) {
                m_report.ReadStyleSheet();
                continue;
            }
            if (!m_report.isDocInfoRead() && m_report.templateContinuesWith("\\INFO")) {
                m_report.ReadDocInfo();
                continue;
            }
            if (atUnscannedGroup()) {
                skipGroup();
                m_report.commandBuffer().writeEmptyRecord(ckGroup, m_report.templatePos());
                continue;
            }
            m_report.FUcStack.append(m_report.FUnicodeSkipCount);
        } else if (c == '}') {
            m_report.FUnicodeSkipCount = m_report.popUnicodeSkipCount();
        } else if (c == '\\') {
            const QByteArray next = m_report.PeekTemplate(3);
            if ((next.at(0) == 'u' || next.at(0) == 'U') && (next.at(1) == 'c' || next.at(1) == 'C') && EkChars::isDigit(next.at(2)))
                m_report.FUnicodeSkipCount = ucNumber(m_report.PeekTemplate(8).mid(2));
            if (handleTableWord(at))
                continue;
            if (atCommandMark()) {
                m_report.FKwdPnt = at;
                QString raw;
                // After a failed attempt the position is just behind the opening mark, so what
                // followed it is scanned again as ordinary document content.
                if (readCommand(raw))
                    return raw;
                continue;
            }
        }
        extendText();
    }
    return QString();
}

namespace {

// The quote spelling starting at `c` that opens a quote (none open) or closes `openQuote`.
const QuoteSpelling *quoteAt(const TEkBaseRTFReport &report, char c, int openQuote)
{
    // With no quote open, any opening spelling fits; otherwise it must be a closing one of the
    // same family, so other quote characters inside a quote are plain text.
    const bool opening = openQuote == 0;
    for (const QuoteSpelling &q : quoteSpellings) {
        if (opening ? !q.opens : (!q.closes || q.family != openQuote))
            continue;
        const int length = int(qstrlen(q.spelling));
        if (q.spelling[0] != c)
            continue;
        if (length == 1)
            return &q;
        // The first character is already read, so length bytes cover the rest of the spelling plus
        // one byte behind it, which the word-end test below needs.
        const QByteArray next = report.PeekTemplate(length);
        if (qstrnicmp(next.constData(), q.spelling + 1, length - 1) != 0)
            continue;
        // A control word has to end here: \rquote followed by another letter is a different word.
        // Hexadecimal escapes have no letter after the backslash and skip this test.
        if (EkChars::isLetter(q.spelling[1]) && EkChars::isLetter(next.at(length - 1)))
            continue;
        return &q;
    }
    return nullptr;
}

} // namespace

void EkCommandScanner::skipChars(int count)
{
    for (int i = 0; i < count; ++i)
        m_report.ReadTemplateChar();
}

void EkCommandScanner::skipMarkRest()
{
    skipChars(m_report.PeekTemplate(1).at(0) == '\\' ? 1 : 3);
}

// Starts behind the first backslash of the opening mark and succeeds at the next mark outside
// quotes. It gives up at the length limit, at the end of the template, or at an unquoted boundary
// word or unscanned group, so a stray mark can't swallow the following paragraphs.
bool EkCommandScanner::readCommand(QString &raw)
{
    const EkCodePage &codePage = m_report.codePage();
    skipMarkRest();
    const int resume = m_report.templatePos();
    raw.clear();
    m_quote = 0;
    int count = 0;
    while (count < maxCommandLength && !m_report.TemplateEof()) {
        const char c = m_report.ReadTemplateChar();
        if (const QuoteSpelling *q = quoteAt(m_report, c, m_quote)) {
            const int length = int(qstrlen(q->spelling));
            // Single-byte curly quotes enter the raw text as Unicode without going through the
            // code page, while RTF spellings stay as they are for DecodeCommandText.
            raw += QString::fromUtf8(q->text);
            skipChars(length - 1);
            count += length;
            if (m_quote == 0) {
                m_quote = q->family;
                continue;
            }
            // The blank that ends a control word belongs to it, so it stays behind the word in the
            // raw text, where DecodeCommandText drops both together.
            if ((q->family == 2 || q->family == 8) && EkChars::isLetter(q->spelling[1]) && m_report.PeekTemplate(1).at(0) == ' ') {
                raw += QLatin1Char(' ');
                skipChars(1);
                ++count;
            }
            m_quote = 0;
            continue;
        }
        const QByteArray next = m_report.PeekTemplate(3);
        if (c == '\\' && atCommandMark()) {
            if (m_quote == 0) {
                skipMarkRest();
                return true;
            }
            // A mark typed inside quotes is part of the quoted text.
            if (next.at(0) == '\\') {
                raw += QStringLiteral("\\\\");
                count += 2;
            } else {
                raw += QStringLiteral("\\'5") + QLatin1Char(next.at(2));
                count += 4;
            }
            skipMarkRest();
            continue;
        }
        // The escape is copied whole, because its apostrophe, read alone in the next round, would
        // be taken for an opening or closing quote.
        if (c == '\\' && next.at(0) == '\'') {
            raw += QStringLiteral("\\'") + QLatin1Char(next.at(1)) + QLatin1Char(next.at(2));
            skipChars(3);
            count += 4;
            continue;
        }
        // Copied whole for the same reason: a lone tilde is a quote of family 7.
        if (c == '\\' && next.at(0) == '~') {
            raw += QStringLiteral("\\~");
            skipChars(1);
            count += 2;
            continue;
        }
        raw += codePage.toChar(c);
        if (m_quote == 0 && ((c == '\\' && atBoundaryMark()) || (c == '{' && atUnscannedGroup())))
            break;
        ++count;
    }
    // Not a command: the opening mark stays in the document as text.
    m_report.setTemplatePos(resume);
    m_quote = 0;
    extendText();
    return false;
}

namespace {

bool isVisible(char16_t u)
{
    // Left out are the codes below 32, the backslash (92), ^ (94), the braces (123 and 125) and
    // everything above 63739. Line breaks inside a command thus end up in the formatting.
    return (u >= 32 && u <= 91) || u == 93 || (u >= 95 && u <= 122) || u == 124 || (u >= 126 && u <= 63739);
}

int leadingNumber(const QString &text)
{
    int value = 0;
    for (QChar c : text) {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

int hexValue(QChar c)
{
    const int v = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
    return v;
}

// Pass 2: blanks go, except inside quotes and between "[" and "]"; the brackets go too.
QString withoutUnprotectedBlanks(const QString &text)
{
    // For example, a + 'x y' becomes a+'x y', and [my field] becomes my field. Brackets inside
    // quotes are kept, and brackets don't nest: the first closing one ends the protection.
    QString result;
    QChar quote;
    bool bracket = false;
    for (QChar c : text) {
        if (!quote.isNull()) {
            result += c;
            if (EkQuotes::IsClosingQuote(quote, c))
                quote = QChar();
        } else if (EkQuotes::IsQuoteChar(c)) {
            quote = c;
            result += c;
        } else if (c == QLatin1Char('[') || c == QLatin1Char(']')) {
            bracket = c == QLatin1Char('[');
        } else if (c != QLatin1Char(' ') || bracket) {
            result += c;
        }
    }
    return result.trimmed();
}

} // namespace

void EkCommandScanner::DecodeCommandText(const QString &raw, QString &command, QString &formatting)
{
    // The padding lets the look-ahead read past the end of raw without leaving w, and a control
    // word cut off by the end finds a blank behind it.
    const QString w = raw + QString(10, QLatin1Char(' '));
    command.clear();
    formatting.clear();
    int dropping = 0;
    const auto add = [&](QChar ch) {
        if (dropping > 0) {
            --dropping;
            return;
        }
        command += ch;
    };
    // A control word is its letters, an optional signed number and one blank delimiter.
    const auto copyControlWord = [&](int &i) {
        // In \fs24 Total this moves \fs24 and its blank to the formatting and goes on at T; a
        // backslash before a non-letter takes just that one character along.
        int end = i + 1;
        if (!w.at(end).isLetter()) {
            end += 1;
        } else {
            while (end < raw.size() && EkChars::isLetterOrDigit(w.at(end)) && !w.at(end).isDigit())
                ++end;
            if (w.at(end) == QLatin1Char('-') && w.at(end + 1).isDigit())
                ++end;
            while (end < raw.size() && w.at(end).isDigit())
                ++end;
            if (end < raw.size() && w.at(end) == QLatin1Char(' '))
                ++end;
        }
        formatting += w.mid(i, end - i);
        i = end;
    };
    const auto namedWord = [&](int i, const char *word) {
        const int length = int(qstrlen(word));
        return w.mid(i, length) == QLatin1String(word) && !EkChars::isLetterOrDigit(w.at(i + length));
    };
    int i = 0;
    while (i < raw.size()) {
        const QChar ch = w.at(i);
        const char16_t u = ch.unicode();
        if (u == '\\') {
            const QChar n = w.at(i + 1);
            // An escape counts as one character, so \'41 gives 4 * 16 + 1 = 65, the letter A, and
            // as a fallback it uses up one drop.
            if (n == QLatin1Char('\'') && hexValue(w.at(i + 2)) >= 0 && hexValue(w.at(i + 3)) >= 0) {
                const int byte = hexValue(w.at(i + 2)) * 16 + hexValue(w.at(i + 3));
                if (byte > 0)
                    add(m_report.codePage().toChar(char(byte)));
                i += 4;
            } else if ((n == QLatin1Char('u') || n == QLatin1Char('U')) && w.at(i + 2).isDigit()) {
                int end = i + 2;
                while (end < raw.size() && w.at(end).isDigit())
                    ++end;
                command += QChar(char16_t(w.mid(i + 2, end - i - 2).toInt()));
                if (w.at(end) == QLatin1Char(' '))
                    ++end;
                i = end;
                dropping = m_report.FUnicodeSkipCount;
            } else if (n == QLatin1Char('u') || n == QLatin1Char('U')) {
                if ((w.at(i + 2) == QLatin1Char('c') || w.at(i + 2) == QLatin1Char('C')) && w.at(i + 3).isDigit())
                    m_report.FUnicodeSkipCount = leadingNumber(w.mid(i + 3, 6));
                copyControlWord(i);
            } else if (QStringLiteral("\\{}~").contains(n)) {
                // \~ turns into an ordinary blank, so the second pass removes it unless quotes or
                // brackets protect it.
                add(n == QLatin1Char('~') ? QChar(' ') : n);
                i += 2;
            } else if (namedWord(i, "\\lquote") || namedWord(i, "\\rquote")) {
                // Both single curly quotes become the straight apostrophe, whereas the double ones
                // below keep their direction.
                add(QLatin1Char('\''));
                i += 7 + (w.at(i + 7) == QLatin1Char(' ') ? 1 : 0);
            } else if (namedWord(i, "\\ldblquote") || namedWord(i, "\\rdblquote")) {
                add(namedWord(i, "\\ldblquote") ? QChar(0x201C) : QChar(0x201D));
                i += 10 + (w.at(i + 10) == QLatin1Char(' ') ? 1 : 0);
            } else {
                copyControlWord(i);
            }
        } else if (u == '{') {
            m_report.FUcStack.append(m_report.FUnicodeSkipCount);
            if (w.mid(i + 1, 4) == QLatin1String("\\*\\pn") && (w.at(i + 5) == QLatin1Char(' ') || w.at(i + 5).isLetter())) {
                int depth = 0;
                int end = i;
                do {
                    depth += w.at(end) == QLatin1Char('{') ? 1 : (w.at(end) == QLatin1Char('}') ? -1 : 0);
                    ++end;
                } while (depth > 0 && end < raw.size());
                formatting += w.mid(i, end - i);
                m_report.FUnicodeSkipCount = m_report.popUnicodeSkipCount();
                i = end;
            } else {
                formatting += ch;
                ++i;
            }
        } else if (u == '}') {
            formatting += ch;
            m_report.FUnicodeSkipCount = m_report.popUnicodeSkipCount();
            ++i;
        } else if (isVisible(u)) {
            add(ch);
            ++i;
        } else {
            formatting += ch;
            ++i;
        }
    }
    command = withoutUnprotectedBlanks(command.trimmed());
}

QString EkCommandScanner::ReadCommandParagraph()
{
    const QByteArray &t = m_report.templateBytes();
    const EkCodePage &codePage = m_report.codePage();
    // The trial decodings in visibleText change the skip count and its stack, so both are saved
    // here and put back before returning.
    const int savedSkip = m_report.FUnicodeSkipCount;
    const QList<int> savedStack = m_report.FUcStack;
    const auto visibleText = [&](int from, int to) {
        QString command, formatting;
        DecodeCommandText(codePage.decode(t.mid(from - 1, to - from)), command, formatting);
        return !command.isEmpty();
    };
    bool preceded = false;
    // The stretch from the last boundary word up to the opening mark is decoded; the boundary word
    // itself goes to the formatting, so just real text counts as preceding.
    if (m_report.FLastBoundaryPnt != -1 && m_report.FLastBoundaryPnt < m_report.FKwdPnt)
        preceded = visibleText(m_report.FLastBoundaryPnt, m_report.FKwdPnt);

    const int start = m_report.templatePos();
    int par = -1;
    for (int p = start; p + 3 <= t.size(); ++p) {
        if (t.at(p - 1) == '\\' && qstrnicmp(t.constData() + p, "par", 3) == 0) {
            const char after = p + 4 <= t.size() ? t.at(p + 3) : ' ';
            // \pard and other longer words are passed over; \par at the very end of the template
            // is accepted, as the missing byte counts as a blank.
            if (after == ' ' || !(EkChars::isLetter(after) || EkChars::isDigit(after))) {
                par = p;
                break;
            }
        }
    }
    QString result;
    if (par > 0 && !preceded && !visibleText(start, par)) {
        // FindNextCommand won't read this \par any more, so it is noted as the last boundary here.
        m_report.FLastBoundaryPnt = par;
        result = codePage.decode(t.mid(start - 1, par - start));
        // Four characters cover \par, and a blank behind it is its delimiter and goes too. If the
        // paragraph holds other visible text, the position stays where it was and the result is
        // empty.
        int after = par + 4;
        if (after <= t.size() && t.at(after - 1) == ' ')
            ++after;
        m_report.setTemplatePos(after);
    }
    m_report.FUnicodeSkipCount = savedSkip;
    m_report.FUcStack = savedStack;
    return result;
}
