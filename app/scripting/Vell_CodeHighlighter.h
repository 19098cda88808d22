#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include "Vell_EditorLexer.h"

class QTextDocument;
class TEditorSpeller;

// The lexing steps that the highlighters of the code editors share. A
// highlighter walks each line with them; every step colours the token it
// reads with the format given and returns the position after it.
class TCodeHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    // The lexer's styles colour it, and colour it again when they change.
    TCodeHighlighter(QTextDocument *document, TEditorLexer lexer);

    // Words of strings and comments that the speller does not know are
    // underlined; none turns it off.
    void SetSpeller(const TEditorSpeller *speller);
    // The words worth checking: three letters or more, no capitals inside
    // (names such as FieldByName and SQL are code, not prose).
    static bool IsSpellCheckedWord(QStringView word);
    // The name of the lexer's rule that gave a token this format, for the
    // editor's token hint; empty when none did.
    QString RuleOf(const QTextCharFormat &format) const;

protected:
    static bool IsWordStart(QChar c);
    // Letters, digits, "_" and any of `extra`.
    static bool IsWordChar(QChar c, QStringView extra = {});
    static bool IsHexDigit(QChar c);
    static int SkipDigits(const QString &text, int from, bool hex);
    static int WordEnd(const QString &text, int from, QStringView extra = {});

    // From `from` to the end of the line.
    int ScanToLineEnd(const QString &text, int from, const QTextCharFormat &format);
    // A text between `quote`s in which a doubled quote stands for one; an
    // unclosed one ends with the line.
    int ScanQuoted(const QString &text, int from, QChar quote, const QTextCharFormat &format);
    // Digits with a decimal part and an exponent, each when present.
    int ScanDecimal(const QString &text, int from, const QTextCharFormat &format);
    // A comment from its opening (or the line's start when it is carried over)
    // to `closing`, searched from `searchFrom`; unclosed, it takes the rest of
    // the line and leaves `openState` as the block state for the next line.
    int FinishBlockComment(const QString &text, int from, int searchFrom, const QString &closing, int openState,
                           const QTextCharFormat &format);
    // Underlines what the speller does not know in text[from, to).
    void MarkMisspelt(const QString &text, int from, int to);

private:
    TEditorLexer m_lexer;
    const TEditorSpeller *m_speller = nullptr;
};
