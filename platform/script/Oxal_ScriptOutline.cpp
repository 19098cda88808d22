/*
 * Turns script source into a tree of named declarations and a list of foldable line ranges. The
 * lexer splits the text into tokens, and a reader walks them once, front to back, through a shared
 * position that each method picks up where the last one left it. Declarations and routines are
 * read by mutual recursion, so a nested routine becomes a child of the one around it. Statements
 * are skipped, leaving only folds, and multi-line comments add theirs at the end.
 */
#include "Oxal_ScriptOutline.h"

#include "Oxal_ScriptLexer.h"

#include <QSet>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace {

using Item = TOxalScriptOutlineItem;
using Token = TOxalScriptToken;

constexpr int outlineProgressStep = 2000;

// Words that cannot be taken as a declared name, so a list of names under `var`, `const` or `type`
// ends at the next section, heading or block.
const QSet<QString> &outlineSectionWords()
{
    static const QSet<QString> words{u"VAR"_s,      u"CONST"_s, u"TYPE"_s, u"PROCEDURE"_s, u"FUNCTION"_s,
                                     u"BEGIN"_s,    u"END"_s,   u"USES"_s, u"PROGRAM"_s,   u"LABEL"_s,
                                     u"FORWARD"_s};
    return words;
}

class OutlineReader
{
public:
    // The callback is held by reference and must outlive the reader.
    OutlineReader(std::vector<Token> tokens, const std::function<void(int, int)> &progress)
        : m_tokens(std::move(tokens)), m_progress(progress)
    {
    }

    TOxalScriptOutline read(const std::vector<std::pair<int, int>> &comments)
    {
        TOxalScriptOutline outline;
        readDeclarations(outline.items);
        if (isWord("BEGIN")) {
            outline.items.push_back({Item::Kind::MainBlock, u"begin"_s, token().line, {}});
            skipBlock();
        }
        for (const auto &comment : comments)
            addFold(comment.first, comment.second);
        for (const auto &[first, last] : m_folds)
            outline.folds.emplace_back(first, last);
        return outline;
    }

private:
    const Token &token() const { return m_tokens[m_pos]; }
    bool atEnd() const { return token().kind == Token::Kind::End; }
    bool isWord(const char *upper) const
    {
        return token().kind == Token::Kind::Identifier && token().upper == QLatin1String(upper);
    }
    bool isSymbol(const char *text) const
    {
        return token().kind == Token::Kind::Symbol && token().text == QLatin1String(text);
    }
    bool isName() const
    {
        return token().kind == Token::Kind::Identifier && !outlineSectionWords().contains(token().upper);
    }
    // Only openers closed by an "end" belong here, because skipBlock pairs each of them with one;
    // `repeat` closes with `until` and stays out.
    bool isBlockOpener() const
    {
        return isWord("BEGIN") || isWord("CASE") || isWord("TRY") || isWord("RECORD") || isWord("ASM");
    }

    void next()
    {
        // The position never moves beyond the End token, so token() stays a valid index; the list
        // must therefore finish with one.
        if (atEnd())
            return;
        ++m_pos;
        if (m_progress && m_pos % outlineProgressStep == 0)
            m_progress(int(m_pos), int(m_tokens.size()));
    }

    void addFold(int first, int last)
    {
        // A range within one line leaves nothing to fold.
        if (last <= first)
            return;
        auto [at, added] = m_folds.emplace(first, last);
        if (!added)
            at->second = std::max(at->second, last);
    }

    void readDeclarations(std::vector<Item> &items)
    {
        while (!atEnd()) {
            if (isWord("VAR")) {
                next();
                while (isName())
                    readNamed(items, Item::Kind::Variable, ":");
            } else if (isWord("CONST")) {
                next();
                while (isName())
                    readNamed(items, Item::Kind::Constant, "=");
            } else if (isWord("TYPE")) {
                next();
                while (isName())
                    readNamed(items, Item::Kind::Type, "=");
            } else if (isWord("PROCEDURE") || isWord("FUNCTION")) {
                readRoutine(items);
            } else if (isWord("PROGRAM") || isWord("USES") || isWord("LABEL")) {
                skipPastSemicolon();
            } else {
                // The token is left unread: on a `begin`, the caller decides whether it opens a
                // routine's body or the main block.
                return;
            }
        }
    }

    // "A, B: Integer;" or "Max = 10;": the names before the separator, then the rest of the declaration.
    void readNamed(std::vector<Item> &items, Item::Kind kind, const char *separator)
    {
        while (isName()) {
            items.push_back({kind, token().text, token().line, {}});
            next();
            if (!isSymbol(","))
                break;
            next();
        }
        // The ":" is accepted for every kind because a typed constant such as "Max: Integer = 10;"
        // has it before its "=".
        if (isSymbol(separator) || isSymbol(":"))
            skipPastSemicolon();
        else if (!atEnd() && !isName() && !outlineSectionWords().contains(token().upper))
            next(); // a stray token: pass it so that the reading goes on
    }

    void readRoutine(std::vector<Item> &items)
    {
        const int line = token().line;
        const Item::Kind kind = isWord("FUNCTION") ? Item::Kind::Function : Item::Kind::Procedure;
        next();
        QString name;
        // Dotted names are joined, as in "TForm.Click"; the parameter list, the result's ":" or
        // the ";" ends the name.
        while (token().kind == Token::Kind::Identifier || isSymbol(".")) {
            name += token().text;
            next();
        }
        skipPastSemicolon();
        // A forward heading yields no item, so the routine is listed once, where its body stands.
        if (isWord("FORWARD")) {
            skipPastSemicolon();
            return;
        }
        Item routine{kind, name, line, {}};
        readDeclarations(routine.children);
        if (isWord("BEGIN")) {
            const int last = skipBlock();
            // This fold starts at the heading, while skipBlock has already added one from the
            // `begin` line.
            addFold(line, last);
            if (isSymbol(";"))
                next();
        }
        items.push_back(std::move(routine));
    }

    // To the ";" that ends a declaration or heading, past brackets and records.
    void skipPastSemicolon()
    {
        // Semicolons inside brackets do not count: in "(A: Integer; B: string);" the first is met
        // at depth 1 and only the last ends the heading.
        int depth = 0;
        while (!atEnd()) {
            if (isSymbol("(") || isSymbol("[")) {
                ++depth;
            } else if (isSymbol(")") || isSymbol("]")) {
                depth = std::max(0, depth - 1);
            } else if (isWord("RECORD")) {
                skipBlock();
                // skipBlock has already moved past the record's "end", so another next() would
                // lose the ";" behind it.
                continue;
            } else if (isSymbol(";") && depth == 0) {
                next();
                return;
            } else if (depth == 0 && (isWord("BEGIN") || isWord("PROCEDURE") || isWord("FUNCTION"))) {
                return; // a missing ";": the next part begins here
            }
            next();
        }
    }

    // From an opener to its matching "end", folding each block met; the line of that "end".
    int skipBlock()
    {
        // The current token must be an opener, as the callers check, so that the stack is filled
        // before any "end" pops it.
        std::vector<std::pair<int, bool>> open; // first line, is a record
        do {
            // A `case` directly inside a record is its variant part and shares the record's "end";
            // pushing it would leave the record waiting for a second one.
            if (isBlockOpener() && !(isWord("CASE") && !open.empty() && open.back().second)) {
                open.emplace_back(token().line, isWord("RECORD"));
            } else if (isWord("END")) {
                addFold(open.back().first, token().line);
                open.pop_back();
                if (open.empty()) {
                    const int line = token().line;
                    next();
                    return line;
                }
            }
            next();
        } while (!atEnd());
        // The text ended with blocks still open: they get no fold here, and the last token's line
        // serves as the end.
        return token().line;
    }

    std::vector<Token> m_tokens;
    const std::function<void(int, int)> &m_progress;
    size_t m_pos = 0;
    // First line to last line, kept sorted so that the folds come out in line order.
    std::map<int, int> m_folds;
};

} // namespace

TOxalScriptOutline Oxal_ScriptOutline(const QString &source, const std::function<void(int done, int total)> &progress)
{
    TOxalScriptLexer lexer(source);
    std::vector<Token> tokens;
    QString error;
    int line = 0;
    int column = 0;
    // After a lexer error the list is closed with a token at the error's line, so an outline is
    // still returned.
    if (!lexer.tokenize(tokens, error, line, column)) {
        Token end;
        end.line = line;
        tokens.push_back(end);
    }
    OutlineReader reader(std::move(tokens), progress);
    TOxalScriptOutline outline = reader.read(lexer.multiLineComments());
    if (progress)
        progress(1, 1);
    return outline;
}
