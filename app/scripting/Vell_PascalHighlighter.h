#pragma once

#include "Vell_CodeHighlighter.h"

#include <QTextCharFormat>

#include <array>

class QTextDocument;

// The token kinds of the "Pascal Script" lexer, each with its own format.
enum TPascalTokenKind { ptPlain, ptKeyword, ptComment, ptString, ptNumber, ptCharCode, ptTokenKinds };

// Colours the Pascal Script of a script editor, for its black background:
// reserved words, the three comment kinds ("//" to the end of the line,
// "{ }" and "(* *)" across lines), quoted strings with doubled quotes,
// numbers (decimal and "$" hexadecimal) and character codes ("#13", "#$0D").
class TPascalHighlighter : public TCodeHighlighter
{
    Q_OBJECT
public:
    explicit TPascalHighlighter(QTextDocument *document);

    static const QTextCharFormat &TokenFormat(TPascalTokenKind kind);
    static bool IsReservedWord(const QString &word);

protected:
    void highlightBlock(const QString &text) override;

private:
    // Block states: the comment still open at the end of a line.
    enum TOpenComment { ocNone = -1, ocBrace = 1, ocParenStar = 2 };

    int finishComment(const QString &text, int from, int searchFrom, TOpenComment open);
    int scanNumber(const QString &text, int from);
    int scanCharCode(const QString &text, int from);
    int scanWord(const QString &text, int from);
};
