/*
 * Turns Pascal source into a flat list of tokens in one forward pass. tokenize() alternates
 * between skipping blanks and comments and reading one token, whose kind its first character
 * decides. The helpers share one cursor, and advance() is what moves it, so that line and column
 * stay in step with the position. The lexer refers to the caller's source string without copying
 * it, so that string must outlive it. The cursor is not reset, so one lexer serves one tokenize()
 * call.
 */
#include "Oxal_ScriptLexer.h"

namespace {

bool isIdentifierStart(QChar c)
{
    // Letters are Unicode letters, so Greek names are identifiers too.
    return c.isLetter() || c == QLatin1Char('_');
}

bool isIdentifierPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

TOxalScriptLexer::TOxalScriptLexer(const QString &source) : m_source(source)
{
}

QChar TOxalScriptLexer::peek(int ahead) const
{
    // Past the end this gives a null character, which is no digit, letter, quote or symbol, so
    // callers can look ahead without checking the length.
    int at = m_pos + ahead;
    return at < m_source.size() ? m_source[at] : QChar();
}

void TOxalScriptLexer::advance()
{
    // Reads the source directly, so the caller must know that a character is left.
    if (m_source[m_pos] == QLatin1Char('\n')) {
        ++m_line;
        m_column = 1;
    } else {
        ++m_column;
    }
    ++m_pos;
}

bool TOxalScriptLexer::skipBlanksAndComments(QString &error)
{
    while (m_pos < m_source.size()) {
        QChar c = peek();
        if (c.isSpace()) {
            advance();
        } else if (c == QLatin1Char('/') && peek(1) == QLatin1Char('/')) {
            // Stops before the line break, which the blank branch then consumes and counts.
            while (m_pos < m_source.size() && peek() != QLatin1Char('\n'))
                advance();
        } else if (c == QLatin1Char('{') || (c == QLatin1Char('(') && peek(1) == QLatin1Char('*'))) {
            bool brace = c == QLatin1Char('{');
            // Kept for two uses: an unterminated comment is reported where it opens, not at the
            // end of the source, and the line range below needs its first line.
            m_commentLine = m_line;
            m_commentColumn = m_column;
            advance();
            // Both opening characters go before the search for the end; otherwise the star in
            // "(*)" would also close the comment.
            if (!brace)
                advance();
            while (true) {
                if (m_pos >= m_source.size()) {
                    error = QStringLiteral("Unterminated comment");
                    return false;
                }
                // A comment ends only with its own kind of bracket and does not nest: "{ (* }" is
                // complete.
                if (brace && peek() == QLatin1Char('}')) {
                    advance();
                    break;
                }
                if (!brace && peek() == QLatin1Char('*') && peek(1) == QLatin1Char(')')) {
                    advance();
                    advance();
                    break;
                }
                advance();
            }
            if (m_line > m_commentLine)
                m_multiLineComments.emplace_back(m_commentLine, m_line);
        } else {
            break;
        }
    }
    return true;
}

// 'text' with '' for a quote, joined with #13 or #$0D character codes.
bool TOxalScriptLexer::readString(TOxalScriptToken &token, QString &error)
{
    token.kind = TOxalScriptToken::Kind::String;
    // Adjacent pieces build one token: 'a'#13'b' gives three characters, the middle one a carriage
    // return.
    while (peek() == QLatin1Char('\'') || peek() == QLatin1Char('#')) {
        if (peek() == QLatin1Char('\'')) {
            advance();
            while (true) {
                if (m_pos >= m_source.size() || peek() == QLatin1Char('\n')) {
                    error = QStringLiteral("Unterminated string");
                    return false;
                }
                if (peek() == QLatin1Char('\'')) {
                    // After a quote the next character decides. In 'it''s' a second quote follows,
                    // so the loop goes on and adds that one to the text; anything else ends this
                    // piece.
                    advance();
                    if (peek() != QLatin1Char('\''))
                        break;
                }
                token.text += peek();
                advance();
            }
        } else {
            advance();
            bool hex = peek() == QLatin1Char('$');
            if (hex)
                advance();
            QString digits;
            while (peek().isDigit() || (hex && QStringLiteral("abcdefABCDEF").contains(peek()))) {
                digits += peek();
                advance();
            }
            bool ok = false;
            uint code = digits.toUInt(&ok, hex ? 16 : 10);
            // A code fills one 16-bit character, so #65535 passes and #65536 fails. A # without
            // digits fails as well, since the empty text does not convert.
            if (!ok || code > 0xFFFF) {
                error = QStringLiteral("Invalid character code");
                return false;
            }
            token.text += QChar(char16_t(code));
        }
    }
    return true;
}

void TOxalScriptLexer::readNumber(TOxalScriptToken &token)
{
    QString digits;
    if (peek() == QLatin1Char('$')) {
        advance();
        while (peek().isDigit() || QStringLiteral("abcdefABCDEF").contains(peek())) {
            digits += peek();
            advance();
        }
        token.kind = TOxalScriptToken::Kind::Integer;
        // Read as unsigned and then reinterpreted, so that all 64 bits can be written:
        // $FFFFFFFFFFFFFFFF becomes -1.
        token.integer = qint64(digits.toULongLong(nullptr, 16));
        return;
    }
    while (peek().isDigit()) {
        digits += peek();
        advance();
    }
    bool real = false;
    // "1..5" is a range, not a real number.
    if (peek() == QLatin1Char('.') && peek(1).isDigit()) {
        real = true;
        digits += peek();
        advance();
        while (peek().isDigit()) {
            digits += peek();
            advance();
        }
    }
    // The exponent is taken only when a digit follows, directly or after a sign. "2e" therefore
    // yields the integer 2 and then the identifier e.
    if ((peek() == QLatin1Char('e') || peek() == QLatin1Char('E'))
        && (peek(1).isDigit() || ((peek(1) == QLatin1Char('+') || peek(1) == QLatin1Char('-')) && peek(2).isDigit()))) {
        real = true;
        digits += peek();
        advance();
        if (!peek().isDigit()) {
            digits += peek();
            advance();
        }
        while (peek().isDigit()) {
            digits += peek();
            advance();
        }
    }
    bool ok = false;
    // A whole number beyond the 64-bit range falls through and becomes a Real: 9223372036854775807
    // stays an Integer, 9223372036854775808 does not. A minus sign is a separate symbol token.
    if (!real) {
        token.integer = digits.toLongLong(&ok);
        if (ok) {
            token.kind = TOxalScriptToken::Kind::Integer;
            return;
        }
    }
    token.kind = TOxalScriptToken::Kind::Real;
    token.real = digits.toDouble();
}

bool TOxalScriptLexer::tokenize(std::vector<TOxalScriptToken> &tokens, QString &error, int &line, int &column)
{
    static const QString twoCharSymbols[] = {QStringLiteral(":="), QStringLiteral("<="), QStringLiteral(">="),
                                             QStringLiteral("<>"), QStringLiteral(".."), QStringLiteral("(."),
                                             QStringLiteral(".)")};
    static const QString oneCharSymbols = QStringLiteral("+-*/=<>()[].,;:^@");
    while (true) {
        if (!skipBlanksAndComments(error)) {
            line = m_commentLine;
            column = m_commentColumn;
            return false;
        }
        TOxalScriptToken token;
        // Taken after the blanks and before reading, so the token carries the place of its first
        // character; string errors are reported there too.
        token.line = m_line;
        token.column = m_column;
        // The token still has its default kind, End, so a successful list always closes with an
        // End token, even for empty source.
        if (m_pos >= m_source.size()) {
            tokens.push_back(token);
            return true;
        }
        QChar c = peek();
        if (isIdentifierStart(c)) {
            token.kind = TOxalScriptToken::Kind::Identifier;
            int start = m_pos;
            while (m_pos < m_source.size() && isIdentifierPart(peek()))
                advance();
            token.text = m_source.mid(start, m_pos - start);
            // Keywords are not told apart here. Host member names are upper-cased by the same
            // call, so the two spellings can be compared directly.
            token.upper = token.text.toUpper();
        } else if (c.isDigit() || (c == QLatin1Char('$') && peek(1).isLetterOrNumber())) {
            readNumber(token);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
            if (!readString(token, error)) {
                line = token.line;
                column = token.column;
                return false;
            }
        } else {
            token.kind = TOxalScriptToken::Kind::Symbol;
            // Pairs are tried before single characters, or ":=" would split into ":" and "=". "(*"
            // never gets here, because it was skipped as a comment.
            QString two = m_source.mid(m_pos, 2);
            bool matched = false;
            for (const QString &symbol : twoCharSymbols) {
                if (two == symbol) {
                    // The digraphs become plain brackets, so a(.1.) gives the same symbols as
                    // a[1].
                    token.text = symbol == QLatin1String("(.") ? QStringLiteral("[")
                               : symbol == QLatin1String(".)") ? QStringLiteral("]") : symbol;
                    advance();
                    advance();
                    matched = true;
                    break;
                }
            }
            if (!matched) {
                if (!oneCharSymbols.contains(c)) {
                    error = QStringLiteral("Illegal character '%1'").arg(c);
                    line = token.line;
                    column = token.column;
                    return false;
                }
                token.text = QString(c);
                advance();
            }
        }
        tokens.push_back(std::move(token));
    }
}
