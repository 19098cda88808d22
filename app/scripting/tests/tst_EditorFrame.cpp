// One editor tab on the offscreen platform, driven by keys: auto-replace,
// bookmarks, the error line, line tools, search, titles and files.

#include "ScriptEditorTestEnv.h"

#include <Oxal_MessageRecorder.h>
#include <Vell_EditorFrame.h>
#include <Vell_EditorSpeller.h>
#include <Vell_EditorSyncRanges.h>

#include <QFileInfo>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QToolTip>
#include <QTextBlock>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// No line break follows the last line, so the document has exactly count lines: 3 gives "line1",
// "line2" and "line3".
QString editorFrameLines(int count)
{
    QStringList lines;
    for (int line = 1; line <= count; ++line)
        lines.append(u"line"_s + QString::number(line));
    return lines.join(u'\n');
}

void editorFrameSelectLines(TEditorFrame &editor, int first, int last)
{
    QTextCursor cursor(editor.document()->findBlockByNumber(first - 1));
    cursor.setPosition(editor.document()->findBlockByNumber(last - 1).position() + 2, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

// Lines 1-7 a procedure with an inner block 4-6, 8-10 the main block.
const QString editorFrameFoldedScript = u"procedure Run;\n"
                                        "begin\n"
                                        "  if True then\n"
                                        "  begin\n"
                                        "    X;\n"
                                        "  end;\n"
                                        "end;\n"
                                        "begin\n"
                                        "  Run;\n"
                                        "end."_s;

// Folding works by making blocks invisible, so the folded lines can be read straight from the
// document. The result counts from 1, like the editor's own line numbers.
QList<int> editorFrameHiddenLines(const TEditorFrame &editor)
{
    QList<int> hidden;
    for (QTextBlock block = editor.document()->firstBlock(); block.isValid(); block = block.next())
        if (!block.isVisible())
            hidden.append(block.blockNumber() + 1);
    return hidden;
}

// The words the highlighter underlined as misspelt, in text order.
QStringList editorFrameMisspelt(const TEditorFrame &editor)
{
    // The highlighter's formats are kept in each block's layout and not in the document's
    // character formats, so they are read from there.
    QStringList words;
    for (QTextBlock block = editor.document()->firstBlock(); block.isValid(); block = block.next())
        for (const QTextLayout::FormatRange &range : block.layout()->formats())
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline) {
                const QString text = block.text().mid(range.start, range.length);
                // One word can be spread over several format ranges. A piece whose preceding text
                // ends with the last word collected is joined to it, so "wro" followed by "ld" is
                // reported once as "wrold".
                if (words.isEmpty() || !block.text().mid(0, range.start).endsWith(words.last()))
                    words.append(text);
                else
                    words.last() += text;
            }
    return words;
}

// The point lies three pixels inside the column of fold marks. Its height comes from the text's
// coordinates but is used in the gutter's, so the two must start at the same height. The line also
// has to be in view.
QPoint editorFrameFoldMark(const TEditorFrame &editor, int line)
{
    const QTextCursor at(editor.document()->findBlockByNumber(line - 1));
    return {editor.FoldMarksLeft() + 3, editor.cursorRect(at).center().y()};
}

// Built like editorFrameFoldMark, but for the column that holds the "+" and "-" of the sync
// ranges.
QPoint editorFrameSyncMark(const TEditorFrame &editor, int line)
{
    const QTextCursor at(editor.document()->findBlockByNumber(line - 1));
    return {editor.SyncMarksLeft() + 3, editor.cursorRect(at).center().y()};
}

// Lines 2 to 4 hold the range; "total" stands inside and outside it, and
// inside a longer name.
const QString editorFrameSyncScript = u"var total: Integer;\n"
                                      "begin\n"
                                      "  total := 0;\n"
                                      "  total := total + totals;\n"
                                      "end;\n"
                                      "ShowMessage(total);"_s;

// Selects lines first to last (1-based) as a user drags over them.
void editorFrameDragOverLines(TEditorFrame &editor, int first, int last)
{
    QTextCursor selection(editor.document()->findBlockByNumber(first - 1));
    // Ends two characters into the last line. The script's lines are longer than that, so the last
    // line counts as selected without being covered in full.
    selection.setPosition(editor.document()->findBlockByNumber(last - 1).position() + 2, QTextCursor::KeepAnchor);
    editor.setTextCursor(selection);
}

// Types over the name under line:column (1-based), one key at a time.
void editorFrameRetype(TEditorFrame &editor, int line, int column, int remove, const QString &typed)
{
    // Delete removes forwards from the caret, so column is where the name begins. With remove at 0
    // the keys only insert, and a column just behind the name lengthens it.
    editor.SetCaret(line, column);
    for (int i = 0; i < remove; ++i)
        QTest::keyClick(&editor, Qt::Key_Delete);
    QTest::keyClicks(&editor, typed);
    // Lets work that the editor has put in the event queue finish before the caller compares the
    // text.
    QCoreApplication::processEvents();
}

} // namespace

// Each test, and each row of a data table, gets a new editor that stands alone in its own window
// with an empty text. Input goes in as key and mouse events or through the editor's methods, and
// the outcome is read from its text, marks and signals. Questions and errors end up in the message
// recorder, so no dialog waits for an answer.
class TestEditorFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void autoReplaceOnTriggers_data();
    void autoReplaceOnTriggers();
    void bookmarkByKeys();
    void bookmarkFollowsItsLine();
    void errorLineUntilTyping();
    void anotherTextTakesNoMarks();
    void lineTools_data();
    void lineTools();
    void replaceAllLeavesNone();
    void findNextGoesRound();
    void incrementalSearchByKeys();
    void titleFollowsFileAndChanges();
    void overwriteReadOnlyFile_data();
    void overwriteReadOnlyFile();
    void failedSaveKeepsTheChanges();
    void sameFileThroughLinksNotByCase();
    void formattingSideFileFollowsTheBookmarks();
    void fileKeepsItsEncodingAndLineEnds_data();
    void fileKeepsItsEncodingAndLineEnds();
    void foldingHidesAndShowsTheBlock();
    void spellingMarksStringsAndCommentsOnly();
    void tokenHintNamesTheRule_data();
    void tokenHintNamesTheRule();
    void hintColoursFollowTheLexer_data();
    void hintColoursFollowTheLexer();
    void userWordsAreKept();
    void foldsFollowEditsAndTheSideFile();
    void syncRangeRenamesTheNameInItsLines_data();
    void syncRangeRenamesTheNameInItsLines();
    void syncRangeFromTheGutter();

private:
    // Holds the folder the scripts are written to. It is declared first, so it outlasts the editor
    // and the recorder, and cleanup releases them in the same order.
    std::unique_ptr<TScriptEditorTestEnv> m_env;
    std::unique_ptr<TEditorFrame> m_editor;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestEditorFrame::init()
{
    m_env = std::make_unique<TScriptEditorTestEnv>();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_editor = std::make_unique<TEditorFrame>();
    // In force in every test here, so keys typed elsewhere must not form one of these words
    // followed by a trigger.
    m_editor->AutoReplace().SetPairs({{u"fbn"_s, u"FieldByName"_s}, {u"proc"_s, u"procedure"_s}});
    m_editor->resize(600, 400);
    m_editor->show();
    // Caret rectangles and mouse clicks need a window that is laid out and on screen. If this
    // fails, QTest skips the test function.
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get(), 60000));
}

void TestEditorFrame::cleanup()
{
    m_editor.reset();
    m_messages.reset();
    m_env.reset();
}

void TestEditorFrame::autoReplaceOnTriggers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // The dot ends the word on its left, so only "fbn" is looked up and "Q1." stays as typed.
    QTest::newRow("parenthesis") << u"Q1.fbn("_s << u"Q1.FieldByName("_s;
    QTest::newRow("blank") << u"proc "_s << u"procedure "_s;
    QTest::newRow("semicolon") << u"x.fbn;"_s << u"x.FieldByName;"_s;
    // The lookup ignores case, and the replacement is spelled as in the pair, whatever case was
    // typed.
    QTest::newRow("any case") << u"FBN("_s << u"FieldByName("_s;
    // A dot is not a trigger, so the abbreviation stays even though it is a complete word.
    QTest::newRow("no trigger") << u"fbn."_s << u"fbn."_s;
    // The whole word before the trigger has to match; "fbn" at the start of "fbnx" is not enough.
    QTest::newRow("longer word") << u"fbnx("_s << u"fbnx("_s;
}

void TestEditorFrame::autoReplaceOnTriggers()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    // Sent key by key, because the replacing happens while typing; text set in one go would not
    // pass through the triggers.
    QTest::keyClicks(m_editor.get(), typed);
    QCOMPARE(m_editor->toPlainText(), expected);
}

void TestEditorFrame::bookmarkByKeys()
{
    m_editor->setPlainText(editorFrameLines(20));
    m_editor->GoToLine(10);
    // Ctrl+Shift with a digit sets or removes that bookmark on the caret's line, while Ctrl with
    // the digit alone jumps to it.
    QTest::keyClick(m_editor.get(), Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_editor->BookmarkLine(3), 10);
    QCOMPARE(m_editor->GutterHint(10), u"Bookmark 3"_s);
    QCOMPARE(m_editor->GutterHint(9), QString());
    auto *gutter = m_editor->findChild<QWidget *>(u"EditorGutter"_s);
    QVERIFY(gutter && gutter->width() > 0);
    // The middle of the caret's line. It serves both to ask for the line number and to place the
    // pointer over the gutter.
    const int y = int(m_editor->cursorRect().center().y());
    QCOMPARE(m_editor->LineAt(y), 10);
    // The tooltip event is sent by hand, so the test does not depend on a resting pointer or on
    // the hover delay.
    QHelpEvent hint(QEvent::ToolTip, QPoint(2, y), gutter->mapToGlobal(QPoint(2, y)));
    QApplication::sendEvent(gutter, &hint);
    QCOMPARE(QToolTip::text(), u"Bookmark 3"_s);

    m_editor->GoToLine(1);
    QTest::keyClick(m_editor.get(), Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(m_editor->CaretLine(), 10);

    QTest::keyClick(m_editor.get(), Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_editor->BookmarkLine(3), 0);
    m_editor->GoToLine(1);
    QTest::keyClick(m_editor.get(), Qt::Key_3, Qt::ControlModifier);
    // Jumping to a bookmark that is not set leaves the caret where it was.
    QCOMPARE(m_editor->CaretLine(), 1);
}

// Lines added above a bookmark carry it down with its text.
void TestEditorFrame::bookmarkFollowsItsLine()
{
    m_editor->setPlainText(editorFrameLines(5));
    m_editor->GoToLine(4);
    m_editor->ToggleBookmark(0);
    m_editor->GoToLine(1);
    QTest::keyClick(m_editor.get(), Qt::Key_Return);
    QTest::keyClick(m_editor.get(), Qt::Key_Return);
    QCOMPARE(m_editor->BookmarkLine(0), 6);
    QCOMPARE(m_editor->document()->findBlockByNumber(5).text(), u"line4"_s);
}

void TestEditorFrame::errorLineUntilTyping()
{
    m_editor->setPlainText(editorFrameLines(8));
    m_editor->ShowErrorAt(4, 3);
    QCOMPARE(m_editor->CaretLine(), 4);
    QCOMPARE(m_editor->CaretColumn(), 3);
    QCOMPARE(m_editor->ErrorLine(), 4);
    QCOMPARE(m_editor->extraSelections().size(), 1);
    QCOMPARE(m_editor->extraSelections().first().cursor.blockNumber(), 3);

    // Moving about keeps the mark; only a change of the text clears it.
    QTest::keyClick(m_editor.get(), Qt::Key_Down);
    QCOMPARE(m_editor->ErrorLine(), 4);
    QTest::keyClicks(m_editor.get(), u"x"_s);
    QCOMPARE(m_editor->ErrorLine(), 0);
    QVERIFY(m_editor->extraSelections().isEmpty());
}

void TestEditorFrame::anotherTextTakesNoMarks()
{
    m_editor->setPlainText(editorFrameLines(8));
    m_editor->GoToLine(3);
    m_editor->ToggleBookmark(2);
    m_editor->ShowErrorAt(5, 1);
    // The new text has enough lines to hold both marks, so they are gone because the text was
    // replaced and not because their lines are missing.
    QVERIFY(m_editor->LoadFile(m_env->write(u"other.ipas"_s, editorFrameLines(6))));
    QCOMPARE(m_editor->BookmarkLine(2), 0);
    QCOMPARE(m_editor->ErrorLine(), 0);
    QVERIFY(m_editor->extraSelections().isEmpty());

    m_editor->ToggleBookmark(7);
    // Text loaded from a record takes another way in than a file, and it has to drop the bookmarks
    // just the same.
    m_editor->LoadFromRec(u"begin end."_s, u"Stored"_s);
    QCOMPARE(m_editor->BookmarkLine(7), 0);
}

void TestEditorFrame::lineTools_data()
{
    // An index into the list of methods in lineTools; the two orders have to be kept in step.
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("indent") << 0 << u"a\nb\nc\nd"_s << u"a\n  b\n  c\nd"_s;
    // At most one level goes, either two blanks or one tab: three blanks leave one, and the tab
    // disappears whole.
    QTest::newRow("unindent") << 1 << u"a\n   b\n\tc\nd"_s << u"a\n b\nc\nd"_s;
    // The slashes go to the very start of the line, before its indentation, which is kept behind
    // them.
    QTest::newRow("comment") << 2 << u"a\nb\n  c\nd"_s << u"a\n//b\n//  c\nd"_s;
    // Here the slashes are found behind the indentation, and a selected line without them is left
    // alone.
    QTest::newRow("uncomment") << 3 << u"a\n  //b\nc\nd"_s << u"a\n  b\nc\nd"_s;
    QTest::newRow("move up") << 4 << u"a\nb\nc\nd"_s << u"b\nc\na\nd"_s;
    QTest::newRow("move down") << 5 << u"a\nb\nc\nd"_s << u"a\nd\nb\nc"_s;
    // The outer lines are out of order on purpose: only the two selected lines are sorted, and the
    // first and last stay where they are.
    QTest::newRow("sort") << 6 << u"δ\nγ\nβ\nα"_s << u"δ\nβ\nγ\nα"_s;
}

// Each tool works on lines 2 and 3 selected, in one undo step.
void TestEditorFrame::lineTools()
{
    QFETCH(int, tool);
    QFETCH(QString, before);
    QFETCH(QString, after);
    m_editor->setPlainText(before);
    editorFrameSelectLines(*m_editor, 2, 3);
    const QList<void (TEditorFrame::*)()> tools = {&TEditorFrame::IndentLines,  &TEditorFrame::UnindentLines,
                                                   &TEditorFrame::CommentLines, &TEditorFrame::UncommentLines,
                                                   &TEditorFrame::MoveLinesUp,  &TEditorFrame::MoveLinesDown,
                                                   &TEditorFrame::SortLines};
    (m_editor.get()->*tools.at(tool))();
    QCOMPARE(m_editor->toPlainText(), after);
    // A single undo has to bring back all the lines, so a tool that edited each line as a step of
    // its own would fail here.
    m_editor->undo();
    QCOMPARE(m_editor->toPlainText(), before);
}

void TestEditorFrame::replaceAllLeavesNone()
{
    m_editor->setPlainText(u"Q1.Open;\nQ1.First;\nwhile not Q1.Eof do"_s);
    // The result is the number of places replaced, one on each line.
    QCOMPARE(m_editor->ReplaceAll(u"Q1"_s, u"Q2"_s, {}), 3);
    QVERIFY(!m_editor->toPlainText().contains(u"Q1"_s));
    QCOMPARE(m_editor->toPlainText().count(u"Q2"_s), 3);
    // A replacement holding the text sought does not run on forever.
    QCOMPARE(m_editor->ReplaceAll(u"Q2"_s, u"Q2Q2"_s, {}), 3);
}

void TestEditorFrame::findNextGoesRound()
{
    m_editor->setPlainText(u"abc x abc x"_s);
    // Column 8 is position 7, inside the second "abc", which starts at 6. Nothing matches from
    // there to the end, so the search has to start again at the top and find position 0.
    m_editor->SetCaret(1, 8);
    QVERIFY(m_editor->FindNext(u"abc"_s, {}));
    QCOMPARE(m_editor->textCursor().selectionStart(), 0);
    QVERIFY(m_editor->FindNext(u"abc"_s, {}));
    QCOMPARE(m_editor->textCursor().selectionStart(), 6);
    // Going round does not loosen the match: with case sensitivity on, the whole text is searched
    // and "ABC" is still not found.
    QVERIFY(!m_editor->FindNext(u"ABC"_s, QTextDocument::FindCaseSensitively));
}

void TestEditorFrame::incrementalSearchByKeys()
{
    m_editor->setPlainText(u"Q1.Open;\nQ2.Open;"_s);
    // The signal carries whether the search is on and the text sought so far, in that order.
    QSignalSpy changes(m_editor.get(), &TEditorFrame::IncrementalSearchChanged);
    m_editor->StartIncrementalSearch({});
    // While the search is on, the keys extend the text sought and are not inserted; the last check
    // confirms that the script is unchanged.
    QTest::keyClicks(m_editor.get(), u"q2"_s);
    QCOMPARE(m_editor->textCursor().selectedText(), u"Q2"_s);
    QCOMPARE(m_editor->CaretLine(), 2);
    QCOMPARE(changes.last().at(1).toString(), u"q2"_s);
    QTest::keyClick(m_editor.get(), Qt::Key_Backspace);
    QCOMPARE(m_editor->IncrementalText(), u"q"_s);
    QCOMPARE(m_editor->CaretLine(), 1);
    QTest::keyClick(m_editor.get(), Qt::Key_Escape);
    QVERIFY(!m_editor->InIncrementalSearch());
    QCOMPARE(changes.last().at(0).toBool(), false);
    QCOMPARE(m_editor->toPlainText(), u"Q1.Open;\nQ2.Open;"_s);
}

void TestEditorFrame::titleFollowsFileAndChanges()
{
    QCOMPARE(m_editor->GetTitle(), u"Untitled"_s);
    QVERIFY(m_editor->IsNewFile());
    // Any unsaved change adds the star to the title; loading a file or a record takes it away
    // again.
    QTest::keyClicks(m_editor.get(), u"x"_s);
    QCOMPARE(m_editor->GetTitle(), u"Untitled*"_s);

    const QString path = m_env->write(u"first.ipas"_s, u"begin end."_s);
    QSignalSpy titles(m_editor.get(), &TEditorFrame::TitleChanged);
    QVERIFY(m_editor->LoadFile(path));
    QCOMPARE(m_editor->GetTitle(), u"first.ipas"_s);
    QCOMPARE(m_editor->FileName(), path);
    QCOMPARE(titles.last().at(0).toString(), u"first.ipas"_s);
    QTest::keyClicks(m_editor.get(), u"y"_s);
    QCOMPARE(titles.last().at(0).toString(), u"first.ipas*"_s);

    // A stored script has no file, so the name passed along with it becomes the title.
    m_editor->LoadFromRec(u"showmessage('a');"_s, u"Εκτύπωση λίστας"_s);
    QCOMPARE(m_editor->GetTitle(), u"Εκτύπωση λίστας"_s);

    QString error;
    // A failed load reports why through the second argument and must leave the text in the editor
    // as it was.
    QVERIFY(!m_editor->LoadFile(m_env->files() + u"/missing.ipas"_s, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(m_editor->toPlainText(), u"showmessage('a');"_s);
}

void TestEditorFrame::overwriteReadOnlyFile_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("No") << 2 << false;
    QTest::newRow("Yes") << 1 << true;
}

void TestEditorFrame::overwriteReadOnlyFile()
{
    QFETCH(int, answer);
    QFETCH(bool, written);
    const QString path = m_env->write(u"locked.ipas"_s, u"old"_s);
    // Takes away the owner's right to write, which is what makes SaveFile ask.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    m_editor->setPlainText(u"new"_s);
    // Setting the whole text leaves a QPlainTextEdit unmodified, so the change is declared by
    // hand; otherwise the last check would prove nothing in the "No" row.
    m_editor->SetModified(true);
    // Queued beforehand, because the question is asked and answered inside SaveFile.
    m_messages->queueAnswer(answer);
    QCOMPARE(m_editor->SaveFile(path), written);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Do you want to overwrite read only file?"_s);
    // The file and the changed flag have to agree: after "No" the old content stays on disk and
    // the text still counts as unsaved.
    QCOMPARE(TScriptEditorTestEnv::read(path), written ? u"new"_s : u"old"_s);
    QCOMPARE(m_editor->IsModified(), !written);
}

// A file that cannot be written is reported, and the text stays unsaved.
void TestEditorFrame::failedSaveKeepsTheChanges()
{
    QTest::keyClicks(m_editor.get(), u"begin"_s);
    // The folder does not exist and saving does not create it, so the write fails.
    QVERIFY(!m_editor->SaveFile(m_env->files() + u"/no/such/folder/a.ipas"_s));
    QCOMPARE(m_messages->count(), 1);
    // Only the beginning is compared, since the rest of the message may differ with the path and
    // the system.
    QVERIFY(m_messages->last().text.startsWith(u"Could not save file<br>"_s));
    QVERIFY(m_editor->IsModified());
    // The path of the failed save is not taken over, so the text still belongs to no file.
    QVERIFY(m_editor->IsNewFile());
}

// The ".ecfrm" file beside a script keeps its bookmarks and caret; a save
// without bookmarks deletes it.
void TestEditorFrame::formattingSideFileFollowsTheBookmarks()
{
    const QString path = m_env->write(u"marked.ipas"_s, editorFrameLines(8));
    const QString side = TEditorFrame::FormattingFileName(path);
    QCOMPARE(side, path + u".ecfrm"_s);
    QVERIFY(m_editor->LoadFile(path));
    m_editor->SetCaret(3, 1);
    m_editor->ToggleBookmark(2);
    m_editor->SetCaret(6, 4);
    m_editor->ToggleBookmark(7);
    QVERIFY(m_editor->SaveFile(path));
    QVERIFY(QFileInfo(side).isFile());

    // A second editor shares nothing with the first in memory, so the marks it shows can only come
    // from the disk.
    TEditorFrame again;
    QVERIFY(again.LoadFile(path));
    QCOMPARE(again.BookmarkLine(2), 3);
    QCOMPARE(again.BookmarkLine(7), 6);
    QCOMPARE(again.BookmarkLine(0), 0);
    QCOMPARE(again.CaretLine(), 6);
    QCOMPARE(again.CaretColumn(), 4);

    again.ToggleBookmark(7); // the caret is on its line
    again.SetCaret(3, 1);
    again.ToggleBookmark(2);
    QVERIFY(again.SaveFile(path));
    QVERIFY(!QFileInfo::exists(side));
    // The first editor still had both bookmarks in memory. Loading the file again replaces them
    // with what the disk holds, which is now nothing.
    QVERIFY(m_editor->LoadFile(path));
    QCOMPARE(m_editor->BookmarkLine(2), 0);
}

void TestEditorFrame::foldingHidesAndShowsTheBlock()
{
    m_editor->setPlainText(editorFrameFoldedScript);
    // Works out the blocks at once, so the fold calls that follow do not depend on when the editor
    // would do it by itself.
    m_editor->UpdateOutline();
    QCOMPARE(m_editor->FoldEnd(1), 7);
    QCOMPARE(m_editor->FoldEnd(4), 6);
    QCOMPARE(m_editor->FoldEnd(3), 0);
    auto *gutter = m_editor->findChild<QWidget *>(u"EditorGutter"_s);
    QVERIFY(gutter);

    QTest::mouseClick(gutter, Qt::LeftButton, {}, editorFrameFoldMark(*m_editor, 4));
    // The line that opens the block stays visible and carries the mark; the lines after it are
    // hidden, up to and including its "end".
    QCOMPARE(editorFrameHiddenLines(*m_editor), (QList<int>{5, 6}));
    QVERIFY(m_editor->IsFolded(4));
    QTest::mouseClick(gutter, Qt::LeftButton, {}, editorFrameFoldMark(*m_editor, 4));
    QCOMPARE(editorFrameHiddenLines(*m_editor), QList<int>());
    QTest::mouseClick(gutter, Qt::LeftButton, {}, editorFrameFoldMark(*m_editor, 3)); // no block begins there
    QCOMPARE(editorFrameHiddenLines(*m_editor), QList<int>());

    m_editor->SetCaret(9, 1);
    m_editor->FoldAll();
    QCOMPARE(editorFrameHiddenLines(*m_editor), (QList<int>{2, 3, 4, 5, 6, 7})); // the caret's block stays open
    QVERIFY(!m_editor->IsFolded(8));
    m_editor->GoToLine(5); // a caret sent into a fold opens what hides it
    QVERIFY(m_editor->textCursor().block().isVisible());
    QCOMPARE(editorFrameHiddenLines(*m_editor), QList<int>());
    m_editor->FoldAll();
    m_editor->UnfoldAll();
    QCOMPARE(editorFrameHiddenLines(*m_editor), QList<int>());

    // The text is the same as before, so the blocks disappear because of the lexer alone.
    m_editor->SetLexer(TEditorLexer::Sql); // only Pascal Script has blocks
    QCOMPARE(m_editor->FoldEnd(1), 0);
}

void TestEditorFrame::spellingMarksStringsAndCommentsOnly()
{
    TEditorSpeller speller;
    // Without dictionaries no word can be judged, so the test is skipped and not failed.
    if (!speller.IsAvailable())
        QSKIP("no Hunspell dictionaries on this machine");
    m_editor->SetSpeller(&speller);
    // Three lines each hold one misspelt word in a comment or a string. The last line has misspelt
    // identifiers in plain code, and the second also names SQL and FieldByName; none of these may
    // be marked.
    m_editor->setPlainText(u"// Καλημέρα κόσμε, ένα λάθοος εδώ\n"
                           "{ a wrold of SQL and FieldByName }\n"
                           "Writeln('Το λάθος και το σφάλμμα');\n"
                           "Lathoos := Wrold;"_s);
    QCOMPARE(editorFrameMisspelt(*m_editor), (QStringList{u"λάθοος"_s, u"wrold"_s, u"σφάλμμα"_s}));

    const QTextCursor onWord(m_editor->document()->findBlockByNumber(1));
    QTextCursor at(onWord);
    // Five steps right of the line's start is inside "wrold", which begins at position 4 after "{
    // a ".
    at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 5);
    const QTextCursor word = m_editor->MisspeltWordAt(m_editor->cursorRect(at).center());
    QCOMPARE(word.selectedText(), u"wrold"_s);
    QVERIFY(speller.Suggestions(word.selectedText()).contains(u"world"_s));
    QVERIFY(speller.Suggestions(u"λάθοος"_s).contains(u"λάθος"_s));
    at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 9); // on "SQL"
    QVERIFY(m_editor->MisspeltWordAt(m_editor->cursorRect(at).center()).isNull());

    // Plain text has no strings or comments, so the same words lose their marks.
    m_editor->SetLexer(TEditorLexer::PlainText);
    QCOMPARE(editorFrameMisspelt(*m_editor), QStringList());
    m_editor->SetLexer(TEditorLexer::PascalScript);
    // The Pascal lexer is back, so only the missing speller explains the empty result. This also
    // detaches the editor from a speller that ends with this test.
    m_editor->SetSpeller(nullptr);
    QCOMPARE(editorFrameMisspelt(*m_editor), QStringList());
}

void TestEditorFrame::tokenHintNamesTheRule_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column"); // 1-based, of a character inside the token
    QTest::addColumn<QString>("hint");
    QTest::newRow("reserved word") << 1 << 3 << u"Token: begin\nRule: Reserved Word\nToken pos: 1:1"_s;
    // The pointer is at column 12, yet the hint gives the whole comment and the column where it
    // starts, 7.
    QTest::newRow("comment, a misspelt word in it") << 1 << 12 << u"Token: // σημειωσι εδώ\nRule: Comment\nToken pos: 1:7"_s;
    QTest::newRow("string") << 2 << 10 << u"Token: 'abc'\nRule: String\nToken pos: 2:8"_s;
    QTest::newRow("number") << 2 << 3 << u"Token: 42\nRule: Number\nToken pos: 2:3"_s;
    // The second line has 12 characters, so column 40 is far behind its end and the hint has to be
    // empty.
    QTest::newRow("beyond the line") << 2 << 40 << QString();
}

void TestEditorFrame::tokenHintNamesTheRule()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, hint);
    m_editor->setPlainText(u"begin // σημειωσι εδώ\n  42 + 'abc'"_s);
    const QTextBlock block = m_editor->document()->findBlockByNumber(line - 1);
    QTextCursor at(block);
    at.setPosition(block.position() + std::min(column - 1, int(block.length()) - 1));
    QPoint point = m_editor->cursorRect(at).center();
    // For column 40 the point moves 40 - 13 + 2 = 29 average character widths to the right of the
    // line's end, into empty space.
    if (column > block.length())
        point.rx() += m_editor->fontMetrics().averageCharWidth() * (column - int(block.length()) + 2);
    else
        point.rx() += m_editor->fontMetrics().averageCharWidth() / 2; // on the character, not before it
    QCOMPARE(m_editor->TokenHint(point), hint);
}

void TestEditorFrame::hintColoursFollowTheLexer_data()
{
    QTest::addColumn<int>("lexer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QColor>("fore");
    QTest::newRow("Pascal Script") << int(TEditorLexer::PascalScript) << u"begin end."_s
                                   << u"Token: begin\nRule: Reserved Word\nToken pos: 1:1"_s << QColor(0x41, 0x41, 0x41)
                                   << QColor(0x87, 0xce, 0xeb);
    QTest::newRow("SQL") << int(TEditorLexer::Sql) << u"select 1 from T_USERS"_s
                         << u"Token: select\nRule: Keyword\nToken pos: 1:1"_s << QColor(0xff, 0xff, 0xc6)
                         << QColor(0x00, 0x00, 0x80);
}

void TestEditorFrame::hintColoursFollowTheLexer()
{
    QFETCH(int, lexer);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(QColor, back);
    QFETCH(QColor, fore);
    m_editor->SetLexer(TEditorLexer(lexer));
    // Read once the lexer has set its colours, and compared at the end to show that colouring the
    // tip did not change the editor.
    const QColor lexerBase = m_editor->palette().color(QPalette::Base);
    m_editor->setPlainText(text);
    // The caret's rectangle lies before the first letter, so four pixels to the right put the
    // pointer on the first token.
    const QPoint point = m_editor->cursorRect(QTextCursor(m_editor->document())).center() + QPoint(4, 0);
    QHelpEvent help(QEvent::ToolTip, point, m_editor->viewport()->mapToGlobal(point));
    QApplication::sendEvent(m_editor->viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), hint);
    // Qt offers no access to the tip's widget, so it is found among the top-level windows by its
    // class name. A hidden one does not count.
    QWidget *tip = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            tip = widget;
    QVERIFY(tip);
    // The colours are read through the roles that the tip itself paints with, so the check does
    // not assume which palette entries were set.
    QCOMPARE(tip->palette().color(tip->backgroundRole()), back);
    QCOMPARE(tip->palette().color(tip->foregroundRole()), fore);
    QCOMPARE(m_editor->viewport()->palette().color(QPalette::Base), lexerBase); // the text's own colours stay
    // Hides the tip, so that the next row does not find this one still on screen.
    QToolTip::hideText();
}

void TestEditorFrame::userWordsAreKept()
{
    TEditorSpeller speller;
    if (!speller.IsAvailable())
        QSKIP("no Hunspell dictionaries on this machine");
    // The file holds a line that is no entry and a word in another section; loading has to get
    // past the first and ignore the second.
    const QString file = m_env->write(u"DictionaryCng.Ini"_s, u"garbage line\n[Other]\nWord=Zqxwvk\n"_s);
    speller.LoadUserWords(file);
    QVERIFY(!speller.IsCorrect(u"Zqxwvk"_s)); // another section's words are not the user's
    QVERIFY(!speller.IsCorrect(u"Ταυρίωνας"_s));
    QVERIFY(speller.AddUserWord(u"Ταυρίωνας"_s));
    // Added with a capital and accepted in lower case.
    QVERIFY(speller.IsCorrect(u"ταυρίωνας"_s));

    // A new speller has only the file to go by, so this shows that AddUserWord wrote the word to
    // disk at once.
    TEditorSpeller again;
    again.LoadUserWords(file);
    QVERIFY(again.IsCorrect(u"Ταυρίωνας"_s));
    again.LoadUserWords(m_env->files() + u"/missing/DictionaryCng.Ini"_s); // no file: no words, no fault
    // This speller knew the word a moment ago, so loading another file replaces the user's words
    // and does not add to them.
    QVERIFY(!again.IsCorrect(u"Ταυρίωνας"_s));
    QVERIFY(again.AddUserWord(u"Ταυρίωνας"_s)); // the folder is made
    QVERIFY(QFileInfo::exists(m_env->files() + u"/missing/DictionaryCng.Ini"_s));
}

void TestEditorFrame::foldsFollowEditsAndTheSideFile()
{
    const QString path = m_env->write(u"folded.ipas"_s, editorFrameFoldedScript);
    const QString side = TEditorFrame::FormattingFileName(path);
    QVERIFY(m_editor->LoadFile(path));
    m_editor->ToggleFold(4);
    m_editor->SetCaret(1, 1);
    m_editor->textCursor().insertText(u"var A: Integer;\n"_s);
    m_editor->UpdateOutline();
    QVERIFY(m_editor->IsFolded(5)); // the fold moved with its line
    QCOMPARE(editorFrameHiddenLines(*m_editor), (QList<int>{6, 7}));
    QVERIFY(m_editor->SaveFile(path));
    QVERIFY(QFileInfo(side).isFile()); // folds alone keep the side file

    TEditorFrame again;
    QVERIFY(again.LoadFile(path));
    QVERIFY(again.IsFolded(5));
    QCOMPARE(editorFrameHiddenLines(again), (QList<int>{6, 7}));

    QTextCursor inner(again.document()->findBlockByNumber(4)); // "begin" of the folded block
    inner.select(QTextCursor::LineUnderCursor);
    inner.insertText(u"  X;"_s);
    again.UpdateOutline();
    QVERIFY(!again.IsFolded(5)); // its block is gone: nothing stays hidden
    QCOMPARE(editorFrameHiddenLines(again), QList<int>());
    // With neither folds nor bookmarks left there is nothing to keep, so saving removes the side
    // file.
    QVERIFY(again.SaveFile(path));
    QVERIFY(!QFileInfo::exists(side));
}

void TestEditorFrame::fileKeepsItsEncodingAndLineEnds_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");   // the first line as the editor shows it
    QTest::addColumn<QString>("typed");   // typed at the end before saving
    QTest::addColumn<QByteArray>("saved");
    // "// Σχόλιο" and "Γειά" in the Greek Windows code page
    const QByteArray greek = "// \xd3\xf7\xfc\xeb\xe9\xef\r\nbegin ShowMessage('\xc3\xe5\xe9\xdc'); end.\r\n";
    // No text is typed in this row, so loading and saving alone must give back the same bytes.
    QTest::newRow("Windows-1253 with CR LF, byte for byte") << greek << u"// Σχόλιο"_s << QString() << greek;
    // The five Greek letters typed are saved as one byte each, so adding to the file does not
    // change its encoding.
    QTest::newRow("Windows-1253 keeps its code page for Greek typed in")
        << greek << u"// Σχόλιο"_s << u"// ΤΈΛΟΣ"_s << greek + "// \xd4\xb8\xcb\xcf\xd3";
    // The code page has no "Ж", so the whole file is rewritten as UTF-8, including the Greek it
    // already held. The line ends stay CR LF.
    QTest::newRow("Windows-1253 turns UTF-8 for what it cannot hold")
        << greek << u"// Σχόλιο"_s << u"// Ж"_s
        << QString(u"// Σχόλιο\r\nbegin ShowMessage('Γειά'); end.\r\n// Ж"_s).toUtf8();
    const QByteArray utf8 = u"// Σχόλιο\nend.\n"_s.toUtf8();
    QTest::newRow("UTF-8 with LF") << utf8 << u"// Σχόλιο"_s << QString() << utf8;
}

void TestEditorFrame::fileKeepsItsEncodingAndLineEnds()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    // Used only to get a path in the scripts folder; the content is then written as raw bytes,
    // since an encoding chosen by the helper would defeat the test.
    const QString path = m_env->write(u"old.ipas"_s, QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(stored) == stored.size());
    file.close();
    QVERIFY(m_editor->LoadFile(path));
    // The split is made at the line feed alone, so a carriage return left in the text would show
    // up at the end of this line.
    QCOMPARE(m_editor->toPlainText().section(u'\n', 0, 0), shown);
    // A row with nothing typed leaves the document untouched between loading and saving.
    if (!typed.isEmpty()) {
        m_editor->moveCursor(QTextCursor::End);
        m_editor->insertPlainText(typed);
    }
    QVERIFY(m_editor->SaveFile(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
}

void TestEditorFrame::sameFileThroughLinksNotByCase()
{
    const QString lower = m_env->write(u"a.ipas"_s, u"lower"_s);
    // The two names differ only in case, so the test needs a file system that keeps them as
    // separate files.
    const QString upper = m_env->write(u"A.ipas"_s, u"upper"_s);
    const QString link = m_env->files() + u"/link.ipas"_s;
    QVERIFY(QFile::link(lower, link));
    QVERIFY(m_editor->LoadFile(lower));
    QVERIFY(m_editor->IsTheFile(link));
    // The same file reached by a detour through the parent folder; paths have to be resolved
    // before they are compared.
    QVERIFY(m_editor->IsTheFile(m_env->files() + u"/../scripts/a.ipas"_s));
    QVERIFY(!m_editor->IsTheFile(upper));
}

// The test functions defined below this line are already declared in the class, which is all that
// the macro and the moc output need.
QTEST_MAIN(TestEditorFrame)
#include "tst_EditorFrame.moc"

void TestEditorFrame::syncRangeRenamesTheNameInItsLines_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // All five letters are deleted before "sum" is typed, so the link between the places has to
    // survive a moment when the name is empty. "totals" and the two uses outside the range keep
    // their names.
    QTest::newRow("renamed at its start") << 3 << 5 << u"sum"_s
                                          << u"var total: Integer;\nbegin\n  sum := 0;\n  sum := sum + totals;\nend;\n"
                                             "ShowMessage(total);"_s;
    QTest::newRow("lengthened at its end") << 8 << 0 << u"s2"_s
                                           << u"var total: Integer;\nbegin\n  totals2 := 0;\n  totals2 := totals2 + "
                                              "totals;\nend;\nShowMessage(total);"_s;
    // A blank cannot be part of a name, so it and the "x" after it appear only at the caret.
    QTest::newRow("a blank ends the renaming") << 8 << 0 << u" x"_s
                                               << u"var total: Integer;\nbegin\n  total x := 0;\n  total := total + "
                                                  "totals;\nend;\nShowMessage(total);"_s;
}

// Only whole names inside the range follow, in the undo step of the edit.
void TestEditorFrame::syncRangeRenamesTheNameInItsLines()
{
    QFETCH(int, column);
    QFETCH(int, removed);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    m_editor->setPlainText(editorFrameSyncScript);
    editorFrameDragOverLines(*m_editor, 2, 4);
    QVERIFY(m_editor->SyncRanges().CreateFromSelection());
    // Each range is given as its first and last line, counted from 1 and both included.
    QCOMPARE(m_editor->SyncRanges().Lines(), (QList<std::pair<int, int>>{{2, 4}}));
    editorFrameRetype(*m_editor, 3, column, removed, typed);
    QCOMPARE(m_editor->toPlainText(), expected);
    // Changing names inside the range neither moves nor removes it.
    QCOMPARE(m_editor->SyncRanges().Lines(), (QList<std::pair<int, int>>{{2, 4}}));
}

// The "+" on the selection's last line makes the range, the "-" on the
// range's last line removes it; without it, renaming changes one name.
void TestEditorFrame::syncRangeFromTheGutter()
{
    m_editor->setPlainText(editorFrameSyncScript);
    auto *gutter = m_editor->findChild<QWidget *>(u"EditorGutter"_s);
    QVERIFY(gutter);
    editorFrameDragOverLines(*m_editor, 3, 4);
    QTest::mouseClick(gutter, Qt::LeftButton, {}, editorFrameSyncMark(*m_editor, 3)); // not the selection's last line
    QVERIFY(m_editor->SyncRanges().Lines().isEmpty());
    QTest::mouseClick(gutter, Qt::LeftButton, {}, editorFrameSyncMark(*m_editor, 4));
    QCOMPARE(m_editor->SyncRanges().Lines(), (QList<std::pair<int, int>>{{3, 4}}));
    // A selection that shares even one line with a range is refused, so ranges cannot overlap.
    editorFrameDragOverLines(*m_editor, 2, 3);
    QVERIFY(!m_editor->SyncRanges().CreateFromSelection()); // line 3 is taken
    QTextCursor caret = m_editor->textCursor();
    caret.clearSelection();
    m_editor->setTextCursor(caret);
    QTest::mouseClick(gutter, Qt::LeftButton, {}, editorFrameSyncMark(*m_editor, 4));
    QVERIFY(m_editor->SyncRanges().Lines().isEmpty());
    editorFrameRetype(*m_editor, 3, 3, 5, u"sum"_s);
    QCOMPARE(m_editor->document()->findBlockByNumber(3).text(), u"  total := total + totals;"_s);
}
