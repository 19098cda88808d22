#include "Vell_EditorFrame.h"

#include "Vell_CodeHighlighter.h"
#include "Vell_EditorSpeller.h"

#include <QTextBlock>
#include <QTextLayout>

void TEditorFrame::SetSpeller(const TEditorSpeller *speller)
{
    m_speller = speller;
    if (m_highlighter)
        m_highlighter->SetSpeller(speller);
}

void TEditorFrame::RecheckSpelling()
{
    if (m_highlighter)
        m_highlighter->rehighlight();
}

QTextCursor TEditorFrame::MisspeltWordAt(const QPoint &at) const
{
    QTextCursor word = cursorForPosition(at);
    word.select(QTextCursor::WordUnderCursor);
    if (!m_speller || !m_highlighter || !word.hasSelection())
        return {};
    // The highlighter has underlined what it found: only that is misspelt,
    // so that a word of the code itself never offers a suggestion.
    const QTextBlock block = word.block();
    const int inBlock = word.selectionStart() - block.position();
    for (const QTextLayout::FormatRange &range : block.layout()->formats())
        if (range.start <= inBlock && inBlock < range.start + range.length
            && range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            return word;
    return {};
}
