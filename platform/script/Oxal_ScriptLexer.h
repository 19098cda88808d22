#pragma once

#include <QString>

#include <utility>
#include <vector>

// A token of Pascal source. Keywords and identifiers carry their upper-case
// spelling in `upper`, so that the parser compares names case-insensitively.
struct TOxalScriptToken
{
    enum class Kind : quint8 { End, Identifier, Integer, Real, String, Symbol };
    Kind kind = Kind::End;
    QString text;   // identifiers as written, string contents, symbols
    QString upper;  // identifiers in upper case
    qint64 integer = 0;
    double real = 0;
    int line = 1;
    int column = 1;
};

// Splits source into tokens; skips the three kinds of comment ({ }, (* *)
// and //) and compiler directives.
class TOxalScriptLexer
{
public:
    explicit TOxalScriptLexer(const QString &source);
    // False with `error`, `line` and `column` set when the source holds an
    // unterminated string or comment, or a character Pascal does not use.
    bool tokenize(std::vector<TOxalScriptToken> &tokens, QString &error, int &line, int &column);
    // The first and last line of every { } or (* *) comment that spans
    // lines, in the order met; an editor folds them.
    const std::vector<std::pair<int, int>> &multiLineComments() const { return m_multiLineComments; }

private:
    bool skipBlanksAndComments(QString &error);
    bool readString(TOxalScriptToken &token, QString &error);
    void readNumber(TOxalScriptToken &token);
    QChar peek(int ahead = 0) const;
    void advance();

    const QString &m_source;
    int m_pos = 0;
    int m_line = 1;
    int m_column = 1;
    int m_commentLine = 1;   // where the comment being skipped began
    int m_commentColumn = 1;
    std::vector<std::pair<int, int>> m_multiLineComments;
};
