/*
 * Colours Pascal Script one line at a time, scanning from left to right. The first character or
 * two choose a scanner, which formats its token and returns the position after it, so each pass
 * moves forward. The block state carries an open comment from one line to the next. Comments and
 * strings are also passed to the spelling check.
 */
#include "Vell_PascalHighlighter.h"

#include "Vell_EditorStyles.h"

#include <QSet>

using namespace Qt::StringLiterals;

TPascalHighlighter::TPascalHighlighter(QTextDocument *document)
    : TCodeHighlighter(document, TEditorLexer::PascalScript)
{
}

const QTextCharFormat &TPascalHighlighter::TokenFormat(TPascalTokenKind kind)
{
    return TEditorStyles::Shared().Format(TEditorLexer::PascalScript, kind);
}

// The words are stored in lower case and the argument is lowered before the lookup, so "Begin" and
// "BEGIN" both match. A new entry must be in lower case or it will not be found.
bool TPascalHighlighter::IsReservedWord(const QString &word)
{
    static const QSet<QString> words = {
        u"and"_s, u"array"_s, u"as"_s, u"begin"_s, u"break"_s, u"case"_s, u"class"_s, u"const"_s,
        u"constructor"_s, u"continue"_s, u"destructor"_s, u"div"_s, u"do"_s, u"downto"_s, u"else"_s,
        u"end"_s, u"except"_s, u"exit"_s, u"false"_s, u"finally"_s, u"for"_s, u"function"_s, u"goto"_s,
        u"if"_s, u"in"_s, u"inherited"_s, u"is"_s, u"label"_s, u"mod"_s, u"nil"_s, u"not"_s, u"of"_s,
        u"or"_s, u"procedure"_s, u"program"_s, u"property"_s, u"raise"_s, u"record"_s, u"repeat"_s,
        u"set"_s, u"shl"_s, u"shr"_s, u"string"_s, u"then"_s, u"to"_s, u"true"_s, u"try"_s, u"type"_s,
        u"until"_s, u"uses"_s, u"var"_s, u"while"_s, u"with"_s, u"xor"_s,
    };
    return words.contains(word.toLower());
}

void TPascalHighlighter::highlightBlock(const QString &text)
{
    // The line counts as closed until a comment is found to run past its end. Without this reset,
    // a line whose comment was since closed would keep its old state.
    setCurrentBlockState(ocNone);
    int pos = 0;
    const int carried = previousBlockState();
    // A carried comment has no opening on this line, so both the colouring and the search for its
    // close begin at 0.
    if (carried == ocBrace || carried == ocParenStar)
        pos = finishComment(text, 0, 0, TOpenComment(carried));
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        // At the last character this is a null QChar, so the two-character tests fail without
        // reading past the end.
        const QChar next = pos + 1 < text.size() ? text.at(pos + 1) : QChar();
        const int start = pos;
        if (c == u'/' && next == u'/') {
            pos = ScanToLineEnd(text, pos, TokenFormat(ptComment));
            MarkMisspelt(text, start, pos);
        } else if (c == u'{') {
            pos = finishComment(text, pos, pos + 1, ocBrace);
        } else if (c == u'(' && next == u'*') {
            // The search starts after both opening characters, so that in "(*)" the star is not
            // taken for part of the close.
            pos = finishComment(text, pos, pos + 2, ocParenStar);
        } else if (c == u'\'') {
            pos = ScanQuoted(text, pos, u'\'', TokenFormat(ptString));
            MarkMisspelt(text, start, pos);
        } else if (c.isDigit() || (c == u'$' && IsHexDigit(next))) {
            pos = scanNumber(text, pos);
        } else if (c == u'#') {
            pos = scanCharCode(text, pos);
        } else if (IsWordStart(c)) {
            pos = scanWord(text, pos);
        } else {
            // One character is taken at a time here, which also covers a '$' with no hexadecimal
            // digit after it.
            setFormat(pos, 1, TokenFormat(ptPlain));
            ++pos;
        }
    }
}

// From the comment's opening (or the line's start when it is carried over)
// to its close, or to the line's end with the comment open into the next line.
int TPascalHighlighter::finishComment(const QString &text, int from, int searchFrom, TOpenComment open)
{
    const int end = FinishBlockComment(text, from, searchFrom, open == ocBrace ? u"}"_s : u"*)"_s, open,
                                       TokenFormat(ptComment));
    MarkMisspelt(text, from, end);
    return end;
}

int TPascalHighlighter::scanNumber(const QString &text, int from)
{
    if (text.at(from) != u'$')
        return ScanDecimal(text, from, TokenFormat(ptNumber));
    const int pos = SkipDigits(text, from + 1, true);
    setFormat(from, pos - from, TokenFormat(ptNumber));
    return pos;
}

int TPascalHighlighter::scanCharCode(const QString &text, int from)
{
    int pos = from + 1;
    if (pos < text.size() && text.at(pos) == u'$')
        pos = SkipDigits(text, pos + 1, true);
    else
        pos = SkipDigits(text, pos, false);
    // For "#13" at 0 the scan ends at 3, past from + 1, and the token is a character code. A '#'
    // alone ends at 1 and stays plain.
    setFormat(from, pos - from, TokenFormat(pos > from + 1 ? ptCharCode : ptPlain));
    return pos;
}

int TPascalHighlighter::scanWord(const QString &text, int from)
{
    const int pos = WordEnd(text, from);
    // The whole word is compared, so the "end" in "ending" is not coloured.
    const QString word = text.mid(from, pos - from);
    setFormat(from, pos - from, TokenFormat(IsReservedWord(word) ? ptKeyword : ptPlain));
    return pos;
}
