/*
 * Renames the occurrences of a name together while the user edits one of them. A caret move inside
 * a range collects the whole-word matches as pairs of marks; an edit within the current one queues
 * renameOthers(), which copies its new text over the rest. m_edited is the index of the occurrence
 * being typed in, or -1 when nothing is followed. The two flags keep the signals from rebuilding
 * or ending this state while a rename is waiting or running.
 */
#include "Vell_EditorSyncRanges.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

bool syncNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Decides what typing exactly at the mark does. For a name from 10 to 13, a letter typed at 10
// leaves the start mark at 10, and one typed at 13 moves the end mark to 14, so the name grows at
// both ends.
QTextCursor syncMark(QTextDocument *document, int position, bool keepBeforeTyping)
{
    QTextCursor mark(document);
    mark.setPosition(position);
    mark.setKeepPositionOnInsert(keepBeforeTyping);
    return mark;
}

} // namespace

TEditorSyncRanges::TEditorSyncRanges(QPlainTextEdit &editor)
    : QObject(&editor)
    , m_editor(editor)
{
    connect(&editor, &QPlainTextEdit::cursorPositionChanged, this, &TEditorSyncRanges::caretMoved);
    connect(editor.document(), &QTextDocument::contentsChange, this, &TEditorSyncRanges::textChanged);
}

bool TEditorSyncRanges::CreateFromSelection()
{
    const QTextCursor selection = m_editor.textCursor();
    if (!selection.hasSelection())
        return false;
    QTextDocument *document = m_editor.document();
    const QTextBlock firstBlock = document->findBlock(selection.selectionStart());
    const QTextBlock lastBlock = document->findBlock(selection.selectionEnd());
    for (const auto &[first, last] : Lines())
        if (first <= lastBlock.blockNumber() + 1 && last >= firstBlock.blockNumber() + 1)
            return false;
    // A block's length counts its line separator, so one less gives the end of the text: a block
    // at 20 holding "end;" has length 5 and ends at 24.
    m_ranges.append({syncMark(document, firstBlock.position(), true),
                     syncMark(document, lastBlock.position() + lastBlock.length() - 1, false)});
    std::sort(m_ranges.begin(), m_ranges.end(),
              [](const TRange &a, const TRange &b) { return a.first.position() < b.first.position(); });
    // The caret has not moved, so the name under it is looked up here for the new range.
    caretMoved();
    return true;
}

bool TEditorSyncRanges::RemoveEndingAt(int line)
{
    for (qsizetype i = 0; i < m_ranges.size(); ++i)
        if (m_ranges.at(i).last.blockNumber() + 1 == line) {
            m_ranges.removeAt(i);
            caretMoved();
            return true;
        }
    return false;
}

void TEditorSyncRanges::Clear()
{
    m_ranges.clear();
    stopFollowing();
}

QList<std::pair<int, int>> TEditorSyncRanges::Lines() const
{
    QList<std::pair<int, int>> lines;
    for (const TRange &range : m_ranges)
        lines.append({range.first.blockNumber() + 1, range.last.blockNumber() + 1});
    return lines;
}

bool TEditorSyncRanges::EndsAt(int line) const
{
    return std::any_of(m_ranges.cbegin(), m_ranges.cend(),
                       [line](const TRange &range) { return range.last.blockNumber() + 1 == line; });
}

// Both ends count as inside, so a caret at the very end of the last line is still in the range.
std::optional<int> TEditorSyncRanges::rangeAt(int position) const
{
    for (qsizetype i = 0; i < m_ranges.size(); ++i)
        if (position >= m_ranges.at(i).first.position() && position <= m_ranges.at(i).last.position())
            return int(i);
    return std::nullopt;
}

void TEditorSyncRanges::stopFollowing()
{
    m_occurrences.clear();
    m_edited = -1;
}

// The occurrences of the name under the caret in its range, whole names only.
void TEditorSyncRanges::caretMoved()
{
    // After a typed letter the edited name differs from the others, and a new search would lose
    // them; the marks must last until renameOthers() has run.
    if (m_renaming || m_renamePending)
        return;
    stopFollowing();
    const int caret = m_editor.textCursor().position();
    const std::optional<int> range = rangeAt(caret);
    if (!range)
        return;
    // The plain text has one character for each block separator, so its indexes are also document
    // positions.
    const QString text = m_editor.document()->toPlainText();
    int start = caret;
    while (start > 0 && syncNameChar(text.at(start - 1)))
        --start;
    int end = caret;
    while (end < text.size() && syncNameChar(text.at(end)))
        ++end;
    if (start == end)
        return;
    const QString name = text.mid(start, end - start);
    const int from = m_ranges.at(*range).first.position();
    const int to = m_ranges.at(*range).last.position();
    QTextDocument *document = m_editor.document();
    // The search is case-sensitive and stays within the range. For "count" the match inside
    // "count1" is dropped, as a name character follows it.
    for (int at = int(text.indexOf(name, from)); at >= 0 && at + name.size() <= to;
         at = int(text.indexOf(name, at + name.size()))) {
        const bool whole = (at == 0 || !syncNameChar(text.at(at - 1)))
                           && (at + name.size() >= text.size() || !syncNameChar(text.at(at + name.size())));
        if (!whole)
            continue;
        // Taken before the append, so the size is the index this occurrence is about to get.
        if (at == start)
            m_edited = int(m_occurrences.size());
        m_occurrences.append({syncMark(document, at, true), syncMark(document, at + int(name.size()), false)});
    }
}

// m_edited must be a valid index here; renameOthers() checks that first.
QString TEditorSyncRanges::editedName() const
{
    const TOccurrence &edited = m_occurrences.at(m_edited);
    // A mark's anchor moves with text typed at it even where its position
    // stays: the name is read from the positions alone.
    QTextCursor name(m_editor.document());
    name.setPosition(edited.start.position());
    name.setPosition(edited.end.position(), QTextCursor::KeepAnchor);
    return name.selectedText();
}

// The document may not change while it reports a change: the others are
// renamed once the user's edit is done.
void TEditorSyncRanges::textChanged(int position, int, int)
{
    if (m_renaming || m_edited < 0)
        return;
    const TOccurrence &edited = m_occurrences.at(m_edited);
    // An edit outside the followed name ends the following, even if a rename is already queued;
    // renameOthers() then finds m_edited at -1 and does nothing.
    if (position < edited.start.position() || position > edited.end.position()) {
        stopFollowing();
        return;
    }
    // Several edits before the event loop runs again share one rename, which reads the name as it
    // stands by then.
    if (m_renamePending)
        return;
    m_renamePending = true;
    QMetaObject::invokeMethod(this, &TEditorSyncRanges::renameOthers, Qt::QueuedConnection);
}

void TEditorSyncRanges::renameOthers()
{
    m_renamePending = false;
    if (m_edited < 0)
        return;
    // A name typed over from its first letter is empty for a moment.
    const QString name = editedName();
    // The marks are kept, so the next letter typed there starts the rename again.
    if (name.isEmpty())
        return;
    // A blank or an operator typed into the name means it is no longer one name; the others keep
    // their last text.
    if (!std::all_of(name.cbegin(), name.cend(), syncNameChar)) {
        stopFollowing();
        return;
    }
    m_renaming = true;
    QTextCursor edit(m_editor.document());
    // Joins the user's own edit, so that one undo takes back the typing and the renames together.
    edit.joinPreviousEditBlock();
    for (qsizetype i = 0; i < m_occurrences.size(); ++i) {
        if (i == m_edited)
            continue;
        edit.setPosition(m_occurrences.at(i).start.position());
        edit.setPosition(m_occurrences.at(i).end.position(), QTextCursor::KeepAnchor);
        if (edit.selectedText() != name)
            edit.insertText(name);
    }
    // The document reports the changes when the block ends, so m_renaming may be cleared only
    // after this.
    edit.endEditBlock();
    m_renaming = false;
}
