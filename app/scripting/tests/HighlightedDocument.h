#pragma once

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

// The token kind whose format a highlighter gave the character at a line and
// column, or -1; Highlighter::TokenFormat names the format of each kind
// below KindCount.
template <class Highlighter, class Kind, int KindCount>
int Test_HighlightedKindAt(const QTextDocument &document, int line, int column)
{
    const QTextBlock block = document.findBlockByNumber(line);
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (column < range.start || column >= range.start + range.length)
            continue;
        for (int kind = 0; kind < KindCount; ++kind) {
            if (range.format == Highlighter::TokenFormat(Kind(kind)))
                return kind;
        }
    }
    return -1;
}

// A document coloured by a highlighter of its own, laid out as in an editor:
// a document tells of its changes only once it has a layout.
template <class Highlighter, class Kind, int KindCount>
class TTestHighlightedDocument
{
public:
    int kindAt(int line, int column) const
    {
        return Test_HighlightedKindAt<Highlighter, Kind, KindCount>(document, line, column);
    }
    void appendToLine(int line, const QString &text)
    {
        QTextCursor cursor(document.findBlockByNumber(line));
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText(text);
    }

    QTextDocument document;
    Highlighter highlighter{laidOut(document)};

private:
    static QTextDocument *laidOut(QTextDocument &document)
    {
        document.documentLayout();
        return &document;
    }
};
