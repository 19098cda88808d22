#pragma once

#include <QString>
#include <QStringView>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QColor;
class QTextDocument;

// The lexing steps that the highlighters of the code editors share. A
// highlighter walks each line with them; every step colours the token it
// reads with the format given and returns the position after it.
class TCodeHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit TCodeHighlighter(QTextDocument *document);

    static QTextCharFormat MakeFormat(const QColor &colour, bool bold = false, bool italic = false);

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
};
