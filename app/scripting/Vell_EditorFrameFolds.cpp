/*
 * Folds blocks of a script away by hiding their lines. The outline gives each block as a pair of
 * first and last line, 1-based, and m_folded holds a cursor in the first line of each folded one.
 * The methods here change m_folded first and then call applyFolds, which works out from both what
 * is visible. The outline has to be up to date before folds are set, because a line that starts no
 * block in it cannot be folded.
 */
#include "Vell_EditorFrame.h"
#include "Vell_EditorSyncRanges.h"

#include "Vell_EditorGutter.h"

#include <QTextBlock>
#include <QTimer>

#include <algorithm>

namespace {

// Long enough that typing does not read the text again at every key.
constexpr int foldsOutlineDelayMs = 400;

} // namespace

void TEditorFrame::setUpOutline()
{
    m_outlineTimer->setSingleShot(true);
    m_outlineTimer->setInterval(foldsOutlineDelayMs);
    connect(m_outlineTimer, &QTimer::timeout, this, &TEditorFrame::UpdateOutline);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TEditorFrame::revealCaret);
}

void TEditorFrame::UpdateOutline()
{
    // A direct call makes a pending run needless. With another lexer the outline becomes empty, so
    // every fold opens below.
    m_outlineTimer->stop();
    m_outline = m_lexer == TEditorLexer::PascalScript ? Oxal_ScriptOutline(toPlainText(), OutlineProgress)
                                                      : TOxalScriptOutline();
    // A fold whose block is gone (its "begin" deleted) opens again.
    m_folded.erase(std::remove_if(m_folded.begin(), m_folded.end(),
                                  [this](const QTextCursor &at) { return FoldEnd(at.blockNumber() + 1) == 0; }),
                   m_folded.end());
    applyFolds();
    Q_EMIT OutlineChanged();
}

int TEditorFrame::FoldEnd(int line) const
{
    const auto &folds = m_outline.folds;
    const auto at = std::lower_bound(folds.begin(), folds.end(), std::pair<int, int>(line, 0));
    return at != folds.end() && at->first == line ? at->second : 0;
}

bool TEditorFrame::IsFolded(int line) const
{
    return std::any_of(m_folded.begin(), m_folded.end(),
                       [line](const QTextCursor &at) { return at.blockNumber() + 1 == line; });
}

void TEditorFrame::ToggleFold(int line)
{
    if (FoldEnd(line) == 0)
        return;
    if (IsFolded(line)) {
        m_folded.erase(std::remove_if(m_folded.begin(), m_folded.end(),
                                      [line](const QTextCursor &at) { return at.blockNumber() + 1 == line; }),
                       m_folded.end());
    } else {
        // A cursor instead of a number lets the fold move along when lines are inserted above it.
        m_folded.append(QTextCursor(document()->findBlockByNumber(line - 1)));
        // The caret may not stay where nobody sees it.
        if (CaretLine() > line && CaretLine() <= FoldEnd(line))
            SetCaret(line, 1);
    }
    applyFolds();
}

void TEditorFrame::FoldAll()
{
    m_folded.clear();
    for (const auto &fold : m_outline.folds)
        m_folded.append(QTextCursor(document()->findBlockByNumber(fold.first - 1)));
    applyFolds();
    // Has to follow applyFolds, since it goes by the visibility of the caret's block.
    revealCaret();
}

void TEditorFrame::UnfoldAll()
{
    m_folded.clear();
    applyFolds();
}

QList<int> TEditorFrame::foldedLines() const
{
    QList<int> lines;
    for (const QTextCursor &at : m_folded)
        lines.append(at.blockNumber() + 1);
    std::sort(lines.begin(), lines.end());
    return lines;
}

void TEditorFrame::foldLines(const QList<int> &lines)
{
    m_folded.clear();
    // Drops duplicates and lines that start no block, such as the 0 of an unreadable number.
    for (int line : lines)
        if (FoldEnd(line) > 0 && !IsFolded(line))
            m_folded.append(QTextCursor(document()->findBlockByNumber(line - 1)));
    applyFolds();
}

void TEditorFrame::applyFolds()
{
    std::vector<char> hidden(size_t(blockCount()) + 1, 0);
    for (const QTextCursor &at : m_folded) {
        const int first = at.blockNumber() + 1;
        // The first line stays visible to carry the mark: (3,7) hides 4 to 7. The outline can be
        // older than the text, so blockCount() keeps the index inside the vector.
        for (int line = first + 1; line <= std::min(FoldEnd(first), blockCount()); ++line)
            hidden[size_t(line)] = 1;
    }
    bool changed = false;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        const bool visible = !hidden[size_t(block.blockNumber() + 1)];
        if (block.isVisible() != visible) {
            block.setVisible(visible);
            changed = true;
        }
    }
    // setVisible only flags a block; the layout measures again once the contents are marked dirty.
    if (changed)
        document()->markContentsDirty(0, document()->characterCount());
    viewport()->update();
    m_gutter->update();
}

void TEditorFrame::revealCaret()
{
    const int line = CaretLine();
    if (textCursor().block().isVisible())
        return;
    m_folded.erase(std::remove_if(m_folded.begin(), m_folded.end(),
                                  [this, line](const QTextCursor &at) {
                                      const int first = at.blockNumber() + 1;
                                      return first < line && line <= FoldEnd(first);
                                  }),
                   m_folded.end());
    applyFolds();
}

void TEditorFrame::GutterClicked(const QPoint &at)
{
    const int line = LineAt(at.y());
    if (at.x() >= FoldMarksLeft()) {
        ToggleFold(line);
    } else if (at.x() >= SyncMarksLeft() && at.x() < SyncMarksLeft() + SyncMarkWidth) {
        // The same test as in paintSyncMark, so a click does what the drawn box shows.
        if (line == selectionLastLine())
            m_sync->CreateFromSelection();
        else
            m_sync->RemoveEndingAt(line);
        m_gutter->update();
    }
}
