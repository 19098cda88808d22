/*
 * Edits whole lines and searches or replaces text in the editor. The line commands take the blocks
 * touched by the selection, 0-based here, rewrite them in one undo step and leave those lines
 * selected; most pass a function for one line to editLines, while moving lines replaces the text
 * in one piece. Searches go through findFrom, which selects the match and wraps round once;
 * ReplaceAll alone runs straight through. The incremental search keeps its text and starting point
 * between key presses.
 */
#include "Vell_EditorFrame.h"

#include <QKeyEvent>
#include <QTextBlock>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString toolsCommentMark = u"//"_s;

// A tab counts as one character here, not as TabWidth columns.
int toolsLeadingBlanks(const QString &line)
{
    int count = 0;
    while (count < line.size() && (line.at(count) == u' ' || line.at(count) == u'\t'))
        ++count;
    return count;
}

} // namespace

QPair<int, int> TEditorFrame::selectedBlocks() const
{
    const QTextCursor cursor = textCursor();
    const QTextBlock first = document()->findBlock(cursor.selectionStart());
    QTextBlock last = document()->findBlock(cursor.selectionEnd());
    // A selection that ends at a line's start leaves that line alone.
    if (cursor.hasSelection() && last.position() == cursor.selectionEnd() && last != first)
        last = last.previous();
    return {first.blockNumber(), last.blockNumber()};
}

// Rewrites each line of the selection in one undo step and selects the lines.
void TEditorFrame::editLines(const std::function<QString(const QString &line)> &change)
{
    // The function is called once for each line, from top to bottom, even where nothing changes;
    // SortLines relies on that. It must not return a line break, as the block numbers would no
    // longer fit.
    if (isReadOnly())
        return;
    const auto [firstNumber, lastNumber] = selectedBlocks();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (int number = firstNumber; number <= lastNumber; ++number) {
        // Looked up anew in each round, because the lines rewritten before have shifted the
        // positions.
        const QTextBlock block = document()->findBlockByNumber(number);
        const QString changed = change(block.text());
        if (changed == block.text())
            continue;
        cursor.setPosition(block.position());
        // The length of a block includes its line break, which is left out so that lines do not
        // join.
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(changed);
    }
    cursor.endEditBlock();
    const QTextBlock first = document()->findBlockByNumber(firstNumber);
    const QTextBlock last = document()->findBlockByNumber(lastNumber);
    cursor.setPosition(first.position());
    cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void TEditorFrame::IndentLines()
{
    const QString indent(m_options.TabWidth, u' ');
    editLines([&indent](const QString &line) { return indent + line; });
}

void TEditorFrame::UnindentLines()
{
    editLines([this](const QString &line) {
        if (line.startsWith(u'\t'))
            return line.mid(1);
        // With a TabWidth of 4, six leading spaces become two, and a line with only two loses
        // both. A tab in front counts as a full step and goes alone.
        return line.mid(qMin(toolsLeadingBlanks(line), m_options.TabWidth));
    });
}

void TEditorFrame::CommentLines()
{
    editLines([](const QString &line) { return toolsCommentMark + line; });
}

void TEditorFrame::UncommentLines()
{
    editLines([](const QString &line) {
        // The mark is also found behind leading blanks, which stay: "  //x" becomes "  x". Only
        // one mark goes, so a line commented twice needs two calls.
        const int blanks = toolsLeadingBlanks(line);
        if (line.mid(blanks, toolsCommentMark.size()) != toolsCommentMark)
            return line;
        return line.left(blanks) + line.mid(blanks + toolsCommentMark.size());
    });
}

void TEditorFrame::MoveLinesUp()
{
    moveLines(-1);
}

void TEditorFrame::MoveLinesDown()
{
    moveLines(1);
}

void TEditorFrame::SortLines()
{
    const auto [firstNumber, lastNumber] = selectedBlocks();
    // All lines are read before the first is rewritten, since editLines overwrites them in place.
    // Both take the same selection, so there is one sorted line for each call.
    QStringList lines;
    for (int number = firstNumber; number <= lastNumber; ++number)
        lines.append(document()->findBlockByNumber(number).text());
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
    qsizetype next = 0;
    editLines([&lines, &next](const QString &) { return lines.at(next++); });
}

// The lines of the selection change places with the line above or below.
void TEditorFrame::moveLines(int direction)
{
    const auto [firstNumber, lastNumber] = selectedBlocks();
    const int neighbour = direction < 0 ? firstNumber - 1 : lastNumber + 1;
    if (isReadOnly() || neighbour < 0 || neighbour >= blockCount())
        return;
    QStringList lines;
    for (int number = firstNumber; number <= lastNumber; ++number)
        lines.append(document()->findBlockByNumber(number).text());
    const QString other = document()->findBlockByNumber(neighbour).text();
    const int top = qMin(firstNumber, neighbour);
    const int bottom = qMax(lastNumber, neighbour);
    // Moving blocks 3 and 4 up takes block 2 as neighbour, replaces blocks 2 to 4 by 3, 4, 2 and
    // then selects blocks 2 and 3.
    const QString moved = direction < 0 ? lines.join(u'\n') + u'\n' + other : other + u'\n' + lines.join(u'\n');
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    const QTextBlock bottomBlock = document()->findBlockByNumber(bottom);
    cursor.setPosition(document()->findBlockByNumber(top).position());
    cursor.setPosition(bottomBlock.position() + bottomBlock.length() - 1, QTextCursor::KeepAnchor);
    cursor.insertText(moved);
    cursor.endEditBlock();
    const QTextBlock first = document()->findBlockByNumber(firstNumber + direction);
    const QTextBlock last = document()->findBlockByNumber(lastNumber + direction);
    cursor.setPosition(first.position());
    cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

// Selects the match and returns true; if there is none, the caret stays where it was. After
// wrapping, the only match in the text may be found again.
bool TEditorFrame::findFrom(const QString &text, QTextDocument::FindFlags flags, int position)
{
    if (text.isEmpty())
        return false;
    QTextCursor found = document()->find(text, position, flags);
    if (found.isNull()) {
        // Round the end of the text once, as the user expects of "find next".
        const int restart = flags & QTextDocument::FindBackward ? document()->characterCount() - 1 : 0;
        found = document()->find(text, restart, flags);
    }
    if (found.isNull())
        return false;
    setTextCursor(found);
    return true;
}

bool TEditorFrame::FindNext(const QString &text, QTextDocument::FindFlags flags)
{
    const QTextCursor cursor = textCursor();
    // Starts at the far edge of the selection so that the current match is not found again: for a
    // match at 10 to 14, forwards from 14 and backwards from 10.
    return findFrom(text, flags, flags & QTextDocument::FindBackward ? cursor.selectionStart() : cursor.selectionEnd());
}

bool TEditorFrame::ReplaceNext(const QString &text, const QString &by, QTextDocument::FindFlags flags)
{
    QTextCursor cursor = textCursor();
    const Qt::CaseSensitivity sensitivity =
        flags & QTextDocument::FindCaseSensitively ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Replaces only if the selection is the searched text; otherwise the call just moves to the
    // next match. The result tells whether another match was found, not whether one was replaced.
    if (!isReadOnly() && cursor.hasSelection() && cursor.selectedText().compare(text, sensitivity) == 0) {
        cursor.insertText(by);
        setTextCursor(cursor);
    }
    return FindNext(text, flags & ~QTextDocument::FindBackward);
}

int TEditorFrame::ReplaceAll(const QString &text, const QString &by, QTextDocument::FindFlags flags)
{
    if (isReadOnly() || text.isEmpty())
        return 0;
    flags &= ~QTextDocument::FindBackward;
    int count = 0;
    QTextCursor edit(document());
    edit.beginEditBlock();
    QTextCursor found = document()->find(text, 0, flags);
    while (!found.isNull()) {
        found.insertText(by);
        ++count;
        // Goes on behind the inserted text and does not wrap, so a replacement that contains the
        // searched text is not replaced again: "a" by "aa" in "aaa" stops after three.
        found = document()->find(text, found.position(), flags);
    }
    edit.endEditBlock();
    return count;
}

void TEditorFrame::StartIncrementalSearch(QTextDocument::FindFlags flags)
{
    m_incremental = true;
    m_incrementalText.clear();
    m_incrementalFlags = flags;
    // Each key searches from this fixed place, so a longer text can keep its match and a shorter
    // one returns to an earlier match.
    m_incrementalStart = textCursor().selectionStart();
    Q_EMIT IncrementalSearchChanged(true, m_incrementalText);
}

void TEditorFrame::StopIncrementalSearch()
{
    if (!m_incremental)
        return;
    m_incremental = false;
    Q_EMIT IncrementalSearchChanged(false, m_incrementalText);
}

// True means the key is used up. With "cap cat", typing "ca" selects in "cap", a "t" moves to
// "cat", and Backspace goes back to "cap". A text that is not found is kept, and the last match
// stays selected.
bool TEditorFrame::incrementalKey(QKeyEvent *event)
{
    if (!m_incremental)
        return false;
    const QString typed = event->text();
    const bool printable = typed.size() == 1 && typed.at(0).isPrint()
                           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (event->key() == Qt::Key_Backspace) {
        m_incrementalText.chop(1);
    } else if (printable) {
        m_incrementalText += typed;
    } else {
        StopIncrementalSearch();
        // Esc only ends the search; other keys go on to do their work.
        return event->key() == Qt::Key_Escape;
    }
    // Once the last letter is deleted, the caret returns to where the search began.
    if (m_incrementalText.isEmpty()) {
        QTextCursor cursor = textCursor();
        cursor.setPosition(m_incrementalStart);
        setTextCursor(cursor);
    } else {
        findFrom(m_incrementalText, m_incrementalFlags, m_incrementalStart);
    }
    Q_EMIT IncrementalSearchChanged(true, m_incrementalText);
    return true;
}
