#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTextCursor>

#include <optional>

class QPlainTextEdit;

// Sync ranges of an editor: whole lines in which renaming one occurrence of
// a name renames every other occurrence of the same name in the range, in
// the same undo step. The ranges move with the text; a range is made from
// the lines of a selection and removed from the line where it ends.
class TEditorSyncRanges : public QObject
{
    Q_OBJECT
public:
    explicit TEditorSyncRanges(QPlainTextEdit &editor);

    // Over the lines of the selection; false without a selection or over a
    // line another range already holds.
    bool CreateFromSelection();
    // The range that ends on the line (1-based); false when none does.
    bool RemoveEndingAt(int line);
    void Clear();
    // First and last line (1-based) of each range, in text order.
    QList<std::pair<int, int>> Lines() const;
    bool EndsAt(int line) const;

private:
    struct TRange
    {
        QTextCursor first; // the start of its first line, kept before text typed there
        QTextCursor last;  // the end of its last line
    };
    struct TOccurrence
    {
        QTextCursor start;
        QTextCursor end;
    };

    std::optional<int> rangeAt(int position) const;
    void caretMoved();
    void textChanged(int position, int removed, int added);
    void renameOthers();
    QString editedName() const;
    void stopFollowing();

    QPlainTextEdit &m_editor;
    QList<TRange> m_ranges;
    // The name under the caret while the caret is in a range.
    QList<TOccurrence> m_occurrences;
    int m_edited = -1;
    bool m_renaming = false;
    bool m_renamePending = false;
};
