#pragma once

#include "Vell_EditorAutoReplace.h"
#include "Vell_EditorLexer.h"
#include "Vell_EditorOptions.h"
#include "Vell_ScriptFileText.h"

#include <Oxal_ScriptOutline.h>

#include <QPair>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <array>
#include <functional>

class QPaintEvent;
class QPainter;
class QPrinter;
class QTimer;
class TEditorGutter;
class TCodeHighlighter;
class TEditorSpeller;
class TEditorSyncRanges;

// One editor tab of a script window: the "Pascal Script" text on a black
// background with its line-number gutter, bookmarks 0 to 9 (Ctrl+Shift+digit
// sets or clears, Ctrl+digit goes there), the marked error line, line tools,
// search and auto-replace, and the file or stored script it shows.
class TEditorFrame : public QPlainTextEdit
{
    Q_OBJECT
public:
    static constexpr int BookmarkCount = 10;

    explicit TEditorFrame(QWidget *parent = nullptr);
    ~TEditorFrame() override;

    // --- What the tab shows -------------------------------------------------
    // The file's full name, or the stored script's description; empty for a new text.
    const QString &FileName() const { return m_fileName; }
    void SetFileName(const QString &name);
    int DbRecID = 0; // the stored script shown, 0 for files
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }

    // False, with the reason in error, when the file cannot be read; the
    // tab then stays as it was.
    bool LoadFile(const QString &name, QString *error = nullptr);
    // A file read before (see Vell_ReadScriptFile) becomes the tab's.
    void ShowFile(const QString &name, const TScriptFileText &read);
    // Asks before writing over a read-only file; false when it was not
    // written. The file keeps the encoding and line ends it was read with.
    // Its formatting side file (see FormattingFileName) is written when the
    // tab has bookmarks, and an earlier one deleted when it has none.
    bool SaveFile(const QString &name);
    // The side file beside a script that keeps its bookmarks and caret:
    // the script's name + ".ecfrm". Read when the script is shown.
    static QString FormattingFileName(const QString &scriptName);
    void LoadFromRec(const QString &text, const QString &description);
    // The same file: exact names after links and "." and ".." are resolved.
    bool IsTheFile(const QString &name) const;
    bool IsNewFile() const { return m_fileName.isEmpty(); }
    // The name part of the file, "Untitled" when none, "*" while modified.
    QString GetTitle() const;
    bool IsModified() const;
    void SetModified(bool modified);
    static QString CanonicalName(const QString &name);

    // --- Look ----------------------------------------------------------------
    // The file's extension chooses the lexer when a file is shown; the
    // "Available Syntaxes" menu changes it. Pascal Script shows on black,
    // the others on the window's colour.
    TEditorLexer Lexer() const { return m_lexer; }
    void SetLexer(TEditorLexer lexer);
    int Zoom() const { return m_zoom; }
    void SetZoom(int percent);
    const TEditorOptions &Options() const { return m_options; }
    void SetOptions(const TEditorOptions &options);
    bool WordWrap() const;
    void SetWordWrap(bool on);
    // Blanks, tabs and line ends drawn as marks.
    bool ShowsNonPrinted() const;
    void SetShowNonPrinted(bool on);

    // --- The caret (1-based) -------------------------------------------------
    int CaretLine() const;
    int CaretColumn() const;
    void SetCaret(int line, int column);
    void GoToLine(int line);

    // --- Lines: the caret's line or every line of the selection --------------
    void IndentLines();
    void UnindentLines();
    void CommentLines();
    void UncommentLines();
    void MoveLinesUp();
    void MoveLinesDown();
    // In the order of the user's language (Greek letters too).
    void SortLines();

    // --- Search ----------------------------------------------------------------
    bool FindNext(const QString &text, QTextDocument::FindFlags flags);
    // Replaces the selection when it is the text sought, then finds the next one.
    bool ReplaceNext(const QString &text, const QString &by, QTextDocument::FindFlags flags);
    // The number of places replaced, in one undo step.
    int ReplaceAll(const QString &text, const QString &by, QTextDocument::FindFlags flags);
    // While it runs, typed characters extend the text sought, Backspace
    // shortens it and any other key ends it.
    void StartIncrementalSearch(QTextDocument::FindFlags flags);
    void StopIncrementalSearch();
    bool InIncrementalSearch() const { return m_incremental; }
    const QString &IncrementalText() const { return m_incrementalText; }

    // --- Bookmarks and the error line (1-based lines, 0 for none) -----------
    void ToggleBookmark(int number);
    void GotoBookmark(int number);
    int BookmarkLine(int number) const;
    // "Bookmark " + the numbers of the line's bookmarks, empty for none.
    QString GutterHint(int line) const;
    // Puts the caret there and marks the line until the text changes.
    void ShowErrorAt(int line, int column);
    int ErrorLine() const { return m_errorLine; }

    // --- Structure: what the syntax tree shows, and folding (1-based lines) ---
    // Pascal Script only; read again a moment after the text changes, and at once here.
    const TOxalScriptOutline &Outline() const { return m_outline; }
    void UpdateOutline();
    // Hears the reading of a long text, for a progress bar.
    std::function<void(int done, int total)> OutlineProgress;
    // The last line of the fold that begins on the line; 0 when none begins there.
    int FoldEnd(int line) const;
    bool IsFolded(int line) const;
    void ToggleFold(int line);
    void FoldAll();
    void UnfoldAll();
    // Where the gutter's fold marks begin; a click there folds or unfolds.
    int FoldMarksLeft() const;
    void GutterClicked(const QPoint &at);

    // --- Spelling of strings and comments --------------------------------------
    // The speller stays the caller's; none stops the checking.
    void SetSpeller(const TEditorSpeller *speller);
    const TEditorSpeller *Speller() const { return m_speller; }
    // After the speller learnt a word.
    void RecheckSpelling();
    // The word under the point of the viewport, selected, when the speller
    // does not know it; a null cursor otherwise.
    QTextCursor MisspeltWordAt(const QPoint &at) const;

    TEditorAutoReplace &AutoReplace() { return m_autoReplace; }
    const TEditorAutoReplace &AutoReplace() const { return m_autoReplace; }

    // --- Sync ranges: a name renamed once is renamed in the whole range ---------
    TEditorSyncRanges &SyncRanges() { return *m_sync; }
    // Where the gutter's sync marks are: "Create sync range" on the last line
    // of a selection, "Remove sync range" on the last line of a range.
    int SyncMarksLeft() const;
    static constexpr int SyncMarkWidth = 9;

    // --- The token hint -----------------------------------------------------------
    // "Token: " text, "Rule: " the lexer's rule and "Token pos: " line:column
    // of the token under the point of the viewport; empty over no token.
    QString TokenHint(const QPoint &at) const;

    // --- The gutter's side -------------------------------------------------------
    int GutterWidth() const;
    void PaintGutter(QPaintEvent *event);
    int LineAt(int y) const;

Q_SIGNALS:
    void TitleChanged(const QString &title);
    // The caret, the modified state or the insert mode changed.
    void StatusChanged();
    void IncrementalSearchChanged(bool active, const QString &text);
    void OutlineChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void applyLook();
    void applyFont();
    void applyColours();
    void applyHintColours();
    // Enter under the line's indent, Tab as blanks, as the options say: true
    // when the key was used.
    bool optionsKey(QKeyEvent *event);
    void updateGutterWidth();
    void updateGutter(const QRect &rect, int dy);
    void updateExtraSelections();
    // A text of its own takes neither the bookmarks nor the error line of the one before.
    void clearMarks();
    void setUpOutline();
    void paintFoldMark(QPainter &painter, const QRect &row, bool folded) const;
    void paintSyncMark(QPainter &painter, const QRect &row, int line) const;
    // The line on which a selection ends, 0 without one.
    int selectionLastLine() const;
    void applyFolds();
    // A caret moved into a folded block unfolds what hides it.
    void revealCaret();
    QList<int> foldedLines() const;
    void foldLines(const QList<int> &lines);
    void readFormatting(const QString &scriptName);
    void writeFormatting(const QString &scriptName);
    void textEdited();
    bool bookmarkKey(QKeyEvent *event);
    bool incrementalKey(QKeyEvent *event);
    void autoReplaceBefore(QKeyEvent *event);
    bool findFrom(const QString &text, QTextDocument::FindFlags flags, int position);
    // The first and last block numbers that a line tool acts on.
    QPair<int, int> selectedBlocks() const;
    void editLines(const std::function<QString(const QString &line)> &change);
    void moveLines(int direction);

    QString m_fileName;
    TScriptFileText m_stored; // how the file's bytes hold the text (its text left empty)
    int m_zoom = 100;
    TEditorOptions m_options;
    TEditorLexer m_lexer = TEditorLexer::PascalScript;
    TCodeHighlighter *m_highlighter; // none for plain text
    const TEditorSpeller *m_speller = nullptr;
    TEditorGutter *m_gutter;
    TEditorSyncRanges *m_sync;
    TEditorAutoReplace m_autoReplace;
    std::array<QTextCursor, BookmarkCount> m_bookmarks;
    int m_errorLine = 0;
    QString m_textAtError;
    bool m_incremental = false;
    QString m_incrementalText;
    QTextDocument::FindFlags m_incrementalFlags;
    int m_incrementalStart = 0;
    TOxalScriptOutline m_outline;
    QTimer *m_outlineTimer;
    QList<QTextCursor> m_folded; // at the first line of each folded block, moving with edits
};
