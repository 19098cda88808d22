// The script window's editing half on the offscreen platform, with script
// files in a temporary folder: which tab a file takes, the last files, the
// questions before changes are lost, the status bar and the user settings.

#include "ScriptEditorTestEnv.h"

#include <TavrionLibreOffice.h>

#include <Oxal_FileDialogs.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_IniFiles.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Vell_BaseScriptFormF.h>
#include <Vell_EditorFindDialog.h>
#include <Vell_EditorAutoReplace.h>
#include <Vell_EditorFrame.h>
#include <Vell_EditorKeyMapping.h>
#include <Vell_EditorLexerProps.h>
#include <Vell_EditorMacro.h>
#include <Vell_EditorOptions.h>
#include <Vell_EditorSpeller.h>
#include <Vell_EditorStyles.h>
#include <Vell_EditorSyntaxTree.h>
#include <Vell_EditorTabPage.h>
#include <Vell_PascalHighlighter.h>
#include <Vell_SqlHighlighter.h>
#include <Oxal_WrappingActionBar.h>

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCheckBox>
#include <QInputDialog>
#include <QKeySequenceEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTextBlock>
#include <QTextLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Flattens the outline depth first into one string per item, so a test can compare the whole tree
// with one list. A nested item gets two leading blanks: "var Step" below "procedure Add" comes out
// as "  var Step". Deeper levels get the same two blanks, so the list tells top level from nested
// and no more.
QStringList scriptFormTreeTexts(const QTreeWidget *tree)
{
    QStringList texts;
    // The iterator takes a non-const tree, hence the cast; the loop only reads through it and ends
    // when it yields a null item after the last one.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        texts << QString((*it)->parent() ? 2 : 0, u' ') + (*it)->text(0);
    return texts;
}

// Looks a panel up by its index, for which callers pass the form's own constants such as
// CaretPanel. The cast lifts the const of the parameter for a lookup that changes nothing.
QString scriptFormPanel(const TBaseScriptFormF &form, int panel)
{
    return const_cast<TBaseScriptFormF &>(form).StatusBar->Panels().Items(panel)->Text();
}

} // namespace

// Qt Test runs init() before and cleanup() after each test, and before each row of a _data
// function, so a test starts with a fresh form, folder and message recorder. Nobody sits at the
// screen: message boxes take answers queued in m_messages, file dialogs take names from
// m_dialogAnswers, and Qt's modal dialogs are answered by a timer started just before the action
// that opens them.
class TestBaseScriptForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void newTabTakesTheFirstFile();
    void secondFileLeavesOneTab();
    void sameFileThroughALinkAsksToReload();
    void namesDifferingInCaseAreTwoFiles();
    void missingFileIsReported();
    void lexerFollowsTheFileAndTheMenu_data();
    void lexerFollowsTheFileAndTheMenu();
    void htmlExportKeepsTheColours();
    void rtfExportIsReadWithItsColours();
    void nonPrintedCharactersFollowTheTab();
    void applicationTitleFollowsTheTab();
    void commandLineOpensTheFile_data();
    void commandLineOpensTheFile();
    void unreadableFileLeavesTheTab_data();
    void unreadableFileLeavesTheTab();
    void lastFilesKeepFifteen();
    void emptyLastFilesPopup();
    void deletedLastFileLeavesTheList();
    void changedLastFileChoiceAsks();
    void loadOnAChangedTabAsks_data();
    void loadOnAChangedTabAsks();
    void saveAsAddsTheExtension();
    void newScript_data();
    void newScript();
    void typingMarksTheWindowChanged();
    void incrementalSearchInTheStatusBar();
    void errorShownOnTheScriptPage();
    void goToLineAsksTheLine();
    void syntaxTreeFollowsTheTabAndMovesTheCaret();
    void findInTreeGoesRound();
    void secondViewShowsTheSameText();
    void suggestionReplacesTheMisspeltWord();
    void macroRecordsAndReplaysTheKeys();
    void multiReplaceGroupRunsInOneStep();
    void autoReplacePairsMoveToTheirOwnFile();
    void replaceAllThroughTheDialog();
    void rightClickOnATabSelectsIt();
    void activatingTheApplicationFocusesTheEditor();
    void zoomBoxShowsPercentages();
    void everyEditingActionIsInSight();
    void keyMappingChangesAndKeepsTheKeys();
    void settingsComeBackInTheNextWindow();
    void loadedFilesComeBackInTheNextWindow();
    void optionsShapeTypingInEveryTabAndComeBack();
    void lexerPropertiesRecolourTheEditorsAndComeBack();
    void stylesFilesLinesThatCannotBeReadArePassedOver();

private:
    TBaseScriptFormF *newForm();
    // Asks the form on each call, so the result changes with the current tab. A test that has to
    // follow one particular frame keeps its pointer before it loads a file or switches tabs.
    TEditorFrame *editor() const { return m_form->CurrentFrame(); }
    QTextCharFormat formatAt(int position) const;
    // The file dialogs answer with these names, one per dialog.
    void answerDialogs(const QStringList &names);

    // Gives the temporary script folder and the path of the user settings file. It has to outlive
    // the form, which reads and writes files there.
    std::unique_ptr<TScriptEditorTestEnv> m_env;
    // count() runs on through the whole test, so a second question is checked as 2, not as another
    // 1.
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Several tests delete the form and make another one. The guarded pointer turns null on
    // deletion, so cleanup() can delete whatever is left without asking which state the test ended
    // in.
    QPointer<TBaseScriptFormF> m_form;
    // Taken from the front, one name per dialog. Once it is empty, a dialog ends as if the user
    // had cancelled it.
    QStringList m_dialogAnswers;
    // Copies made as each dialog opens, before the answer is filled in. They show what the form
    // proposed, such as InitialDir, and their number tells whether a dialog came up at all.
    QList<TOxalFileDialog> m_dialogs;
};

// The form comes last because it reads its settings while starting and may already show messages
// or dialogs, so the folder, the recorder and the dialog runner must be in place by then.
void TestBaseScriptForm::init()
{
    m_env = std::make_unique<TScriptEditorTestEnv>();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_dialogs.clear();
    m_dialogAnswers.clear();
    // The runner is one for the whole program and captures this test object, so it stays in force
    // until cleanup() puts an empty one in its place.
    Oxal_SetFileDialogRunner([this](TOxalFileDialog &dialog, QWidget *) {
        m_dialogs.append(dialog);
        // False stands for a cancelled dialog and leaves the name untouched. A dialog that a test
        // did not expect therefore returns at once instead of waiting for a user.
        if (m_dialogAnswers.isEmpty())
            return false;
        dialog.FileName = m_dialogAnswers.takeFirst();
        return true;
    });
    m_form = newForm();
}

// Runs after a failed test too, so it relies on nothing the test should have reached. The form is
// deleted while the recorder and the temporary folder still exist.
void TestBaseScriptForm::cleanup()
{
    Oxal_SetFileDialogRunner({});
    // Does nothing when a test stopped between deleting the form and making the next one, since
    // the pointer is null then.
    delete m_form;
    TEditorStyles::Shared().ResetToDefaults(); // one table for the whole program
    m_messages.reset();
    m_env.reset();
}

// Returns a form without a parent, so the caller owns it; the tests put it in m_form, which
// cleanup() deletes. Settings files must be written before this call, as EControl_Init() is where
// a new window starts up with them.
TBaseScriptFormF *TestBaseScriptForm::newForm()
{
    auto *form = new TBaseScriptFormF;
    form->EControl_Init();
    form->show();
    return form;
}

// Replaces the names still waiting rather than adding to them, so one call has to list the answers
// for all the dialogs that follow.
void TestBaseScriptForm::answerDialogs(const QStringList &names)
{
    m_dialogAnswers = names;
}

// A new window has one untouched "Untitled" tab, and the first file goes into that tab. Comparing
// the frame's pointer before and after the load shows that the frame was reused, not replaced by a
// similar one.
void TestBaseScriptForm::newTabTakesTheFirstFile()
{
    QCOMPARE(m_form->EditorTabs->count(), 1);
    TEditorFrame *first = editor();
    QCOMPARE(m_form->EditorTabs->tabText(0), u"Untitled"_s);
    // Must be asked before the load, while the tab is still empty.
    QVERIFY(m_form->ZeroFrameCanBeClosed());
    const QString path = m_env->write(u"one.ipas"_s, u"begin end."_s);
    QVERIFY(m_form->HighLevel_Load_SourceFile(path));
    QCOMPARE(m_form->EditorTabs->count(), 1);
    QCOMPARE(editor(), first);
    QCOMPARE(editor()->toPlainText(), u"begin end."_s);
    QCOMPARE(m_form->EditorTabs->tabText(0), u"one.ipas"_s);
    QCOMPARE(m_form->LoadedSFName, path);
    QCOMPARE(m_form->FRT_LoadedScriptFName, path);
    QVERIFY(m_form->DoSaveL->isEnabled());
    // The file's folder is remembered, not its full name; loadOnAChangedTabAsks() checks that the
    // next dialog starts there.
    QCOMPARE(m_form->lastCodePath_Load, m_env->files());
}

void TestBaseScriptForm::secondFileLeavesOneTab()
{
    QVERIFY(m_form->HighLevel_Load_SourceFile(m_env->write(u"one.ipas"_s, u"1"_s)));
    QVERIFY(m_form->HighLevel_Load_SourceFile(m_env->write(u"two.ipas"_s, u"2"_s)));
    // An object given to deleteLater() stays alive until its DeferredDelete event is handled.
    // Sending those events here makes the counts below cover only what really remains.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_form->EditorTabs->count(), 1);
    QCOMPARE(m_form->GetFrames().size(), 1);
    QCOMPARE(editor()->toPlainText(), u"2"_s);
    QCOMPARE(m_form->EditorTabs->tabText(0), u"two.ipas"_s);
    // The first file was not edited, so replacing it loses nothing and no question is due.
    QCOMPARE(m_messages->count(), 0);
}

// Whether a file is already loaded is decided by the file itself and not by its name, so a
// symbolic link to it leads to the reload question instead of a second copy.
void TestBaseScriptForm::sameFileThroughALinkAsksToReload()
{
    const QString path = m_env->write(u"one.ipas"_s, u"as loaded"_s);
    const QString link = m_env->files() + u"/other-name.ipas"_s;
    QVERIFY(QFile::link(path, link));
    QVERIFY(m_form->HighLevel_Load_SourceFile(path));
    // The disk now differs from the editor, so the text shows whether a reload took place.
    m_env->write(u"one.ipas"_s, u"changed on disk"_s);

    // Answer 2 declines the reload. The call still returns true, because the wanted file is the
    // one in the tab.
    m_messages->queueAnswer(2);
    QVERIFY(m_form->HighLevel_Load_SourceFile(link));
    QCOMPARE(m_messages->count(), 1);
    // The question names the path the file was first loaded under, not the link that was asked
    // for.
    QCOMPARE(m_messages->last().text, u"Whould you like to reload file "_s + path + u'?');
    QCOMPARE(editor()->toPlainText(), u"as loaded"_s);

    // Answer 1 reloads. The count of 2 shows that declining once does not silence the question.
    m_messages->queueAnswer(1);
    QVERIFY(m_form->HighLevel_Load_SourceFile(link));
    QCOMPARE(m_messages->count(), 2);
    QCOMPARE(editor()->toPlainText(), u"changed on disk"_s);
    QCOMPARE(m_form->EditorTabs->count(), 1);
}

// Needs a file system that tells capitals from small letters; on another one the second write
// would overwrite the first file. Two entries in the last files and no reload question show that
// the form keeps the names apart as well.
void TestBaseScriptForm::namesDifferingInCaseAreTwoFiles()
{
    QVERIFY(m_form->HighLevel_Load_SourceFile(m_env->write(u"a.ipas"_s, u"lower"_s)));
    QVERIFY(m_form->HighLevel_Load_SourceFile(m_env->write(u"A.ipas"_s, u"upper"_s)));
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(editor()->toPlainText(), u"upper"_s);
    QCOMPARE(m_form->LastFnList.size(), 2);
}

void TestBaseScriptForm::missingFileIsReported()
{
    const QString missing = m_env->files() + u"/missing.ipas"_s;
    // Puts the name in the list beforehand, so that its removal after the failed load can be seen.
    m_form->LastFnList = {missing};
    QVERIFY(!m_form->HighLevel_Load_SourceFile(missing));
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"File<br>"_s + missing + u"<br> not found!"_s);
    QVERIFY(m_form->LastFnList.isEmpty());
    QVERIFY(m_form->LoadedSFName.isEmpty());
}

// All rows load the same text, which holds words and a comment that the lexers treat differently,
// so only the extension makes a difference. Pascal gives colours on black, SQL colours on another
// background, plain text neither. The row in capitals shows that the extension's case does not
// count.
void TestBaseScriptForm::lexerFollowsTheFileAndTheMenu_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("lexer");
    QTest::addColumn<bool>("black");
    QTest::addColumn<bool>("coloured"); // the first line gets token colours
    QTest::newRow("ipas") << u"run.ipas"_s << u"Pascal Script"_s << true << true;
    QTest::newRow("pas, in capitals") << u"UNIT.PAS"_s << u"Pascal Script"_s << true << true;
    QTest::newRow("sql") << u"query.sql"_s << u"SQL"_s << false << true;
    QTest::newRow("anything else") << u"notes.txt"_s << u"Plain Text"_s << false << false;
}

// The file's extension chooses the lexer, which the button shows and the
// "Available Syntaxes" menu changes.
void TestBaseScriptForm::lexerFollowsTheFileAndTheMenu()
{
    QFETCH(QString, file);
    QFETCH(QString, lexer);
    QFETCH(bool, black);
    QFETCH(bool, coloured);
    QVERIFY(m_form->HighLevel_Load_SourceFile(m_env->write(file, u"select begin end; // x"_s)));
    // A syntax highlighter keeps its colours as extra formats in the block's layout and may do so
    // only when events are handled, so pending events run first. An empty list means that no token
    // of the first line is coloured.
    const auto colouredNow = [this] {
        QCoreApplication::processEvents();
        return !editor()->document()->firstBlock().layout()->formats().isEmpty();
    };
    QCOMPARE(m_form->LexerButton->text(), lexer);
    // For the rows with false this asks only that the background is not black, whatever else it
    // may be.
    QCOMPARE(editor()->palette().color(QPalette::Base) == QColor(Qt::black), black);
    QCOMPARE(colouredNow(), coloured);

    // The first entry is the menu's heading and the lexers follow it. Exactly the entry that bears
    // the button's text has to be the first checked one.
    const QList<QAction *> choices = m_form->LexerButton->menu()->actions();
    QCOMPARE(choices.first()->text(), u"Available Syntaxes"_s);
    const auto checked = std::find_if(choices.begin(), choices.end(), [](QAction *choice) { return choice->isChecked(); });
    QVERIFY(checked != choices.end());
    QCOMPARE((*checked)->text(), lexer);
    const auto plain = std::find_if(choices.begin(), choices.end(),
                                    [](QAction *choice) { return choice->text() == u"Plain Text"_s; });
    QVERIFY(plain != choices.end());
    (*plain)->trigger();
    // In the row for notes.txt the plain lexer was chosen already, so there the trigger has to
    // leave it in force and not switch it off.
    QCOMPARE(m_form->LexerButton->text(), u"Plain Text"_s);
    QVERIFY(editor()->palette().color(QPalette::Base) != QColor(Qt::black));
    QVERIFY(!colouredNow());
}

// The exported page, read by Python's own HTML parser: the body on the
// editor's black, a reserved word in a coloured span, the text whole.
void TestBaseScriptForm::htmlExportKeepsTheColours()
{
    const QString python = QStandardPaths::findExecutable(u"python3"_s);
    if (python.isEmpty())
        QSKIP("no python3 to parse the page");
    QVERIFY(m_form->HighLevel_Load_SourceFile(m_env->write(u"shown.ipas"_s, u"begin // a < b\nend."_s)));
    QCoreApplication::processEvents(); // the lexer colours the text
    const QString page = m_env->files() + u"/shown.html"_s;
    answerDialogs({page});
    m_form->ExportHtmlL->trigger();
    QVERIFY(QFileInfo(page).isFile());
    QProcess parser;
    // The script keeps a stack of styles: a start tag pushes its style and an end tag pops one. It
    // prints the style of body and span, prints "run" with any text whose style names a colour,
    // and at the end prints the whole text as a Python literal.
    parser.start(python, {u"-c"_s, u"import sys, html.parser\n"
                                   "class P(html.parser.HTMLParser):\n"
                                   "    def __init__(self):\n"
                                   "        super().__init__(); self.style = []; self.text = ''\n"
                                   "    def handle_starttag(self, tag, attrs):\n"
                                   "        self.style.append(dict(attrs).get('style', ''))\n"
                                   "        if tag in ('body', 'span'): print(tag, self.style[-1])\n"
                                   "    def handle_endtag(self, tag): self.style.pop()\n"
                                   "    def handle_data(self, data):\n"
                                   "        if self.style and 'color' in self.style[-1] and data.strip(): print('run', data)\n"
                                   "        self.text += data\n"
                                   "p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read()); print('text', repr(p.text))\n"_s,
                          page});
    QVERIFY(parser.waitForFinished(60000));
    QCOMPARE(parser.exitCode(), 0);
    const QString parsed = QString::fromUtf8(parser.readAllStandardOutput());
    // The output, not the page's source, is searched, so these checks hold whatever spacing or
    // attribute order the export uses.
    QVERIFY2(parsed.contains(u"body background:#000000;"_s), qPrintable(parsed));
    QVERIFY2(parsed.contains(u"run begin"_s), qPrintable(parsed));
    // Python's repr shows a line break as backslash and n, hence the doubled backslashes. The file
    // name comes first, then the script with its "<" read back from the markup, and the closing
    // quote shows that no text follows.
    QVERIFY2(parsed.contains(u"shown.ipas\\nbegin // a < b\\nend.\\n'"_s), qPrintable(parsed));
}

// Shown on demand for the current tab; another tab keeps its own choice.
void TestBaseScriptForm::rtfExportIsReadWithItsColours()
{
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("no LibreOffice to read the document");
    // Braces and the backslash are control characters in RTF and Greek lies outside ASCII, so this
    // short text makes the export escape each of them. The braces also form a Pascal comment,
    // which gives a second colour beside the keywords'.
    QVERIFY(m_form->HighLevel_Load_SourceFile(m_env->write(u"shown.ipas"_s, u"begin { Καλή {χρονιά} \\ }\nend."_s)));
    QCoreApplication::processEvents(); // the lexer colours the text
    const QString document = m_env->files() + u"/shown.rtf"_s;
    answerDialogs({document});
    m_form->ExportRtfL->trigger();
    QVERIFY(QFileInfo(document).isFile());
    QString error;
    // The converter names its result after the document and puts it in the given folder, which is
    // where shown.html is read from below. The 120000 is a limit in milliseconds, and error
    // carries the reason into the failure message.
    QVERIFY2(runLibreOffice({u"--convert-to"_s, u"html"_s, u"--outdir"_s, m_env->files(), document}, 120000, error),
             qPrintable(error));
    const QString page = m_env->read(m_env->files() + u"/shown.html"_s);
    QVERIFY2(page.contains(u"Καλή {χρονιά}"_s), qPrintable(page)); // braces and Greek escaped and read back
    QVERIFY2(page.contains(u"\\ }"_s), qPrintable(page));
    QVERIFY2(page.contains(u"#ffd700"_s, Qt::CaseInsensitive), qPrintable(page)); // the keywords' gold
    QVERIFY2(page.contains(u"#7fbf7f"_s, Qt::CaseInsensitive), qPrintable(page)); // the comment's green
}

// The choice belongs to the tab, while the one action shows and changes that of the current tab.
// With the first tab on and the second off, a state shared by the window would fail the last two
// checks.
void TestBaseScriptForm::nonPrintedCharactersFollowTheTab()
{
    TEditorFrame *first = editor();
    QVERIFY(!first->ShowsNonPrinted());
    m_form->NonPrintedL->trigger();
    QVERIFY(first->ShowsNonPrinted());
    // Looks at the document's own text option as well, since that flag is what makes Qt draw the
    // marks.
    QVERIFY(first->document()->defaultTextOption().flags().testFlag(QTextOption::ShowTabsAndSpaces));
    TEditorFrame *second = m_form->CreateFrame();
    QVERIFY(second->ShowsNonPrinted()); // a new tab starts as the action says
    m_form->NonPrintedL->trigger();
    QVERIFY(!second->ShowsNonPrinted());
    // The tab widget holds the frame's parent page and not the frame, so the page is what must be
    // passed here.
    m_form->EditorTabs->setCurrentWidget(first->parentWidget());
    QVERIFY(m_form->NonPrintedL->isChecked());
    QVERIFY(first->ShowsNonPrinted());
}

// The application's display name shows the current tab's title while the form lives and goes back
// to the earlier name when the form is deleted.
void TestBaseScriptForm::applicationTitleFollowsTheTab()
{
    delete m_form;
    // Set while no form exists, so that the next form finds this name on starting and has it to
    // restore at the end.
    QGuiApplication::setApplicationDisplayName(u"Tavrion"_s);
    m_form = newForm();
    TEditorFrame *first = editor();
    QVERIFY(m_form->HighLevel_Load_SourceFile(m_env->write(u"one.ipas"_s, u"begin end."_s)));
    QCOMPARE(QGuiApplication::applicationDisplayName(), u"one.ipas"_s);
    TEditorFrame *second = m_form->CreateFrame();
    QCOMPARE(QGuiApplication::applicationDisplayName(), u"Untitled"_s);
    second->insertPlainText(u"x"_s);
    QCOMPARE(QGuiApplication::applicationDisplayName(), u"Untitled*"_s);
    // The second tab is still changed, yet the name loses its star: only the current tab counts.
    m_form->EditorTabs->setCurrentWidget(first->parentWidget());
    QCOMPARE(QGuiApplication::applicationDisplayName(), u"one.ipas"_s);
    delete m_form;
    m_form = nullptr;
    QCOMPARE(QGuiApplication::applicationDisplayName(), u"Tavrion"_s);
}

// The first row passes an empty second argument rather than leaving it out. The "rw" row shows
// that the whole argument must be "r" in either case, so a word that merely begins with r does not
// refuse edits.
void TestBaseScriptForm::commandLineOpensTheFile_data()
{
    QTest::addColumn<QString>("second"); // the argument after the file
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("the file alone") << QString() << false;
    QTest::newRow("r") << u"r"_s << true;
    QTest::newRow("R") << u"R"_s << true;
    QTest::newRow("anything else") << u"rw"_s << false;
}

// The first argument opens in the first tab; "r" after it refuses edits.
void TestBaseScriptForm::commandLineOpensTheFile()
{
    QFETCH(QString, second);
    QFETCH(bool, readOnly);
    const QString path = m_env->write(u"start.ipas"_s, u"begin end."_s);
    delete m_form;
    // newForm() does not fit here, because the arguments have to be set before EControl_Init() and
    // show() run.
    m_form = new TBaseScriptFormF;
    m_form->StartArguments = {path, second};
    m_form->EControl_Init();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form, 60000));
    QCOMPARE(m_form->EditorTabs->count(), 1);
    QCOMPARE(editor()->toPlainText(), u"begin end."_s);
    QCOMPARE(m_form->LoadedSFName, path);
    QCOMPARE(editor()->ReadOnly(), readOnly);
    editor()->setFocus();
    // Puts the caret behind "end.", so that the typed text lands at the end and the expected
    // string stays simple.
    editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor(), u" x"_s);
    QCOMPARE(editor()->toPlainText(), readOnly ? u"begin end."_s : u"begin end. x"_s);
    // Refusing edits holds for the window and not for the first file alone: a tab made later takes
    // it over.
    QCOMPARE(m_form->CreateFrame()->ReadOnly(), readOnly);
}

void TestBaseScriptForm::unreadableFileLeavesTheTab_data()
{
    QTest::addColumn<bool>("directory"); // else a file its reader may not read
    QTest::newRow("a folder under the name") << true;
    QTest::newRow("a file without read permission") << false;
}

// The tab, and the name that Save writes to, stay the earlier script's.
void TestBaseScriptForm::unreadableFileLeavesTheTab()
{
    QFETCH(bool, directory);
    // Permission bits do not stop root, who would load the file and fail the checks below.
    if (!directory && ::geteuid() == 0)
        QSKIP("root reads every file");
    const QString kept = m_env->write(u"kept.ipas"_s, u"begin kept end."_s);
    QVERIFY(m_form->HighLevel_Load_SourceFile(kept));
    const QString unreadable = m_env->files() + u"/unreadable.ipas"_s;
    if (directory) {
        // A folder with a script's name exists but cannot be read as a file, so a mere check for
        // existence would let it through.
        QVERIFY(QDir().mkpath(unreadable));
    } else {
        m_env->write(u"unreadable.ipas"_s, u"secret"_s);
        // Leaves the owner the right to write but not to read, so the file is found and opening it
        // for reading fails.
        QVERIFY(QFile::setPermissions(unreadable, QFile::WriteOwner));
    }
    m_form->OpenFile(unreadable);
    QCOMPARE(m_messages->count(), 1);
    // Only the start is compared, since what follows the file name is not the same for both rows.
    QVERIFY(m_messages->last().text.startsWith(unreadable + u"<br>"_s));
    QCOMPARE(editor()->toPlainText(), u"begin kept end."_s);
    QVERIFY(editor()->IsTheFile(kept));
    QCOMPARE(m_form->LoadedSFName, kept);
    QCOMPARE(m_form->EditorTabs->tabText(0), u"kept.ipas"_s);
}

// Sixteen loads are one more than the list holds: the oldest name drops out and the newest stands
// first.
void TestBaseScriptForm::lastFilesKeepFifteen()
{
    QStringList paths;
    for (int index = 1; index <= 16; ++index) {
        // Each file contains its own number, so the editor's text tells which one was loaded.
        paths.append(m_env->write(u"file%1.ipas"_s.arg(index), QString::number(index)));
        QVERIFY(m_form->HighLevel_Load_SourceFile(paths.last()));
    }
    QCOMPARE(m_form->LastFnList.size(), 15);
    QVERIFY(!m_form->LastFnList.contains(paths.first()));
    QCOMPARE(m_form->LastFnList.first(), paths.last());

    m_form->Fill_LastPopup();
    const QList<QAction *> items = m_form->LastPopup->actions();
    // A disabled heading at 0 and fifteen files after it. Item 15 is therefore the oldest name
    // kept, paths.at(1), which is file2.ipas with the text "2".
    QCOMPARE(items.size(), 16);
    QCOMPARE(items.at(0)->text(), u"Τελευταία Ανοιγμένα Αρχεία"_s);
    QVERIFY(!items.at(0)->isEnabled());
    QCOMPARE(items.at(1)->text(), u"1. "_s + paths.last());
    QCOMPARE(items.at(15)->text(), u"15. "_s + paths.at(1));
    QVERIFY(m_form->LastPopup->minimumWidth() >= 200);

    // Choosing an item loads that file.
    items.at(15)->trigger();
    QCOMPARE(editor()->toPlainText(), u"2"_s);
}

void TestBaseScriptForm::emptyLastFilesPopup()
{
    // Returns while the pop-up is still open, so the checks below can look at it without a timer.
    m_form->DispLastOpenedLExecute();
    const QList<QAction *> items = m_form->LastPopup->actions();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.at(0)->text(), u"Δεν υπάρχουν Αρχεία"_s);
    QVERIFY(m_form->LastPopup->isVisible());
    // An open pop-up takes mouse and keyboard input, so it is closed before the test ends.
    m_form->LastPopup->hide();
}

// A file can vanish after it entered the list. Choosing it then gives a message, takes out that
// one name and leaves the loaded script as it was.
void TestBaseScriptForm::deletedLastFileLeavesTheList()
{
    const QString gone = m_env->write(u"gone.ipas"_s, u"gone"_s);
    const QString kept = m_env->write(u"kept.ipas"_s, u"kept"_s);
    QVERIFY(m_form->HighLevel_Load_SourceFile(gone));
    QVERIFY(m_form->HighLevel_Load_SourceFile(kept));
    QVERIFY(QFile::remove(gone));
    m_form->Fill_LastPopup();
    // Item 0 is the heading, 1 is kept.ipas as the newest and 2 is gone.ipas, so the order of the
    // two loads above matters.
    m_form->LastPopup->actions().at(2)->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Το Αρχείο:<br>"_s + gone + u"<br>δεν βρέθηκε"_s);
    QCOMPARE(m_form->LastFnList, QStringList{kept});
    QCOMPARE(editor()->toPlainText(), u"kept"_s);
}

void TestBaseScriptForm::changedLastFileChoiceAsks()
{
    const QString first = m_env->write(u"first.ipas"_s, u"first"_s);
    const QString second = m_env->write(u"second.ipas"_s, u"second"_s);
    QVERIFY(m_form->HighLevel_Load_SourceFile(first));
    QVERIFY(m_form->HighLevel_Load_SourceFile(second));
    // The caret stands at the start after a load, so the text becomes "edited second".
    QTest::keyClicks(editor(), u"edited "_s);

    m_messages->queueAnswer(1);
    // The argument counts the last files from 0 with the newest first: 0 is second.ipas and 1 is
    // first.ipas.
    m_form->LastFileClick(1);
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.startsWith(u"Έχετε Ακαταχώρητες Αλλαγές στο Φορτωμένο Κώδικα!<br>"_s));
    QCOMPARE(m_messages->last().buttons, (QStringList{u"^Ά&κυρο"_s, u"&Ναί"_s}));
    QCOMPARE(editor()->toPlainText(), u"edited second"_s);

    // Answer 2 goes on and drops the edits; the file on disk keeps the text it had, as the last
    // line checks.
    m_messages->queueAnswer(2);
    m_form->LastFileClick(1);
    QCOMPARE(editor()->toPlainText(), u"first"_s);
    QCOMPARE(TScriptEditorTestEnv::read(second), u"second"_s);
}

// The answer is the number of the button, counted from 1. "shown" is the editor's text afterwards
// and "onDisk" the content of the file that was being edited, so the rows tell discarding from
// saving: both end with "second" in the editor, but only saving writes "edited first".
void TestBaseScriptForm::loadOnAChangedTabAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("onDisk");
    QTest::newRow("Ά&κυρο stops") << 1 << u"edited first"_s << u"first"_s;
    QTest::newRow("Όχ&ι discards") << 2 << u"second"_s << u"first"_s;
    QTest::newRow("Ναί saves first") << 3 << u"second"_s << u"edited first"_s;
}

void TestBaseScriptForm::loadOnAChangedTabAsks()
{
    QFETCH(int, answer);
    QFETCH(QString, shown);
    QFETCH(QString, onDisk);
    const QString first = m_env->write(u"first.ipas"_s, u"first"_s);
    const QString second = m_env->write(u"second.ipas"_s, u"second"_s);
    QVERIFY(m_form->HighLevel_Load_SourceFile(first));
    QTest::keyClicks(editor(), u"edited "_s);
    answerDialogs({second});
    // Queued before the trigger, because the question, the dialog and the load all take place
    // inside that one call.
    m_messages->queueAnswer(answer);
    m_form->DoLoadL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Save changes to <br>"_s + first + u'?');
    QCOMPARE(m_messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"Όχ&ι"_s, u"^&Ναί"_s}));
    // Esc counts as the first button, so leaving the question that way loses no edits.
    QCOMPARE(m_messages->last().escButton, 1);
    // The question comes before the file dialog: after cancelling, no dialog opens at all.
    QCOMPARE(m_dialogs.size(), answer == 1 ? 0 : 1);
    QCOMPARE(editor()->toPlainText(), shown);
    QCOMPARE(TScriptEditorTestEnv::read(first), onDisk);
    // Without this guard the cancelled row would read the first element of an empty list.
    if (answer != 1) {
        QCOMPARE(m_dialogs.first().InitialDir, m_env->files());
        QCOMPARE(m_dialogs.first().DefaultExt, u"ipas"_s);
        QCOMPARE(m_form->LoadedSFName, second);
    }
}

void TestBaseScriptForm::saveAsAddsTheExtension()
{
    QTest::keyClicks(editor(), u"begin end."_s);
    // A text that was never saved has no file to go to, so Save stays off until Save As has given
    // it one.
    QVERIFY(!m_form->DoSaveL->isEnabled());
    const QString chosen = m_env->files() + u"/report"_s;
    answerDialogs({chosen});
    m_form->DoSaveAsL->trigger();
    // No folder is remembered yet in a new window, so the dialog starts in the home folder.
    QCOMPARE(m_dialogs.first().InitialDir, QDir::homePath());
    // The chosen name "report" has no extension, so the script lands in report.ipas and that full
    // name is the one remembered below.
    QCOMPARE(TScriptEditorTestEnv::read(chosen + u".ipas"_s), u"begin end."_s);
    QCOMPARE(m_form->LoadedSFName, chosen + u".ipas"_s);
    QCOMPARE(m_form->lastCodePath_Save, m_env->files());
    QCOMPARE(m_form->LastFnList.first(), chosen + u".ipas"_s);
    QVERIFY(m_form->DoSaveL->isEnabled());
    QVERIFY(!m_form->is_changed);
    QCOMPARE(m_form->EditorTabs->tabText(0), u"report.ipas"_s);

    QTest::keyClicks(editor(), u"x"_s);
    m_form->DoSaveL->trigger();
    // Still the one dialog from Save As: Save writes straight to the known file.
    QCOMPARE(m_dialogs.size(), 1);
    QCOMPARE(TScriptEditorTestEnv::read(chosen + u".ipas"_s), u"begin end.x"_s);
}

void TestBaseScriptForm::newScript_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("&Ναί") << 2 << true;
    QTest::newRow("Ά&κυρο") << 1 << false;
}

// Clearing drops the text, the file name, the changed mark and the right to Save together.
// Cancelling has to leave the same items alone, or a later Save could write to the wrong place.
void TestBaseScriptForm::newScript()
{
    QFETCH(int, answer);
    QFETCH(bool, cleared);
    const QString path = m_env->write(u"one.ipas"_s, u"begin end."_s);
    QVERIFY(m_form->HighLevel_Load_SourceFile(path));
    QTest::keyClicks(editor(), u"x"_s);
    // Leaves the script page first, so that the return to it after clearing can be seen.
    m_form->PageControl->setCurrentWidget(m_form->ResultsTab);
    m_messages->queueAnswer(answer);
    m_form->NewScriptL->trigger();
    QCOMPARE(m_messages->last().text, u"Νέο Script (Σβήσιμο τρέχοντος). Eίσθε σίγουροι;"_s);
    QCOMPARE(m_messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"&Ναί"_s}));
    // A frame that was replaced may still wait for its deletion; it must be gone before the frames
    // are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_form->GetFrames().size(), 1);
    if (cleared) {
        QCOMPARE(editor()->toPlainText(), QString());
        QCOMPARE(m_form->EditorTabs->tabText(0), u"Untitled"_s);
        QVERIFY(!m_form->DoSaveL->isEnabled());
        QVERIFY(m_form->LoadedSFName.isEmpty());
        QVERIFY(m_form->FRT_LoadedScriptFName.isEmpty());
        QVERIFY(!m_form->is_changed);
        QCOMPARE(m_form->PageControl->currentWidget(), m_form->ScriptTab);
    } else {
        QCOMPARE(editor()->toPlainText(), u"xbegin end."_s);
        QVERIFY(m_form->DoSaveL->isEnabled());
        QCOMPARE(m_form->LoadedSFName, path);
    }
}

void TestBaseScriptForm::typingMarksTheWindowChanged()
{
    QVERIFY(m_form->HighLevel_Load_SourceFile(m_env->write(u"one.ipas"_s, u"first\nsecond"_s)));
    QCOMPARE(scriptFormPanel(*m_form, TBaseScriptFormF::ModifiedPanel), QString());
    QCOMPARE(scriptFormPanel(*m_form, TBaseScriptFormF::InsertPanel), u"Insert"_s);
    QVERIFY(!m_form->windowTitle().contains(u"[*]"_s));
    // Takes line and column, both counted from 1. Typing "ab" moves the caret from column 1 to 3,
    // and the status bar then shows the column first: "3 : 2".
    editor()->SetCaret(2, 1);
    QTest::keyClicks(editor(), u"ab"_s);
    QCOMPARE(m_form->EditorTabs->tabText(0), u"one.ipas*"_s);
    QCOMPARE(scriptFormPanel(*m_form, TBaseScriptFormF::ModifiedPanel), u"Modified"_s);
    QVERIFY(m_form->is_changed);
    QVERIFY(m_form->Caption().endsWith(u" [*]"_s));
    QCOMPARE(scriptFormPanel(*m_form, TBaseScriptFormF::CaretPanel), u"Col/Line: <b>3 : 2</b>"_s);
    // The Insert key changes the mode without touching the text.
    QTest::keyClick(editor(), Qt::Key_Insert);
    QCOMPARE(scriptFormPanel(*m_form, TBaseScriptFormF::InsertPanel), u"Overwrite"_s);
}

// While the search runs, the status bar shows one plain text in place of its panels. Keys typed in
// the editor go to the search text and not into the script.
void TestBaseScriptForm::incrementalSearchInTheStatusBar()
{
    editor()->setPlainText(u"Q1.Open;\nQ2.Open;"_s);
    m_form->IncSearchL->trigger();
    QVERIFY(editor()->InIncrementalSearch());
    QTest::keyClicks(editor(), u"Q2"_s);
    QVERIFY(m_form->StatusBar->SimplePanel());
    QCOMPARE(m_form->StatusBar->SimpleText(), u"Search for: Q2"_s);
    // "Q2" stands on the second line, so the caret has already moved while the search is still
    // open.
    QCOMPARE(editor()->CaretLine(), 2);
    // Esc ends the search and leaves the window open.
    QTest::keyClick(editor(), Qt::Key_Escape);
    QVERIFY(!m_form->StatusBar->SimplePanel());
    QVERIFY(m_form->isVisible());
    QCOMPARE(scriptFormPanel(*m_form, TBaseScriptFormF::CaretPanel), u"Col/Line: <b>3 : 2</b>"_s);
}

void TestBaseScriptForm::errorShownOnTheScriptPage()
{
    editor()->setPlainText(u"begin\n  x := 1\n  y := 2;\n  z := ;\nend."_s);
    m_form->PageControl->setCurrentWidget(m_form->ErrorsTab);
    m_form->ShowErrorAt(4, 3);
    QCOMPARE(m_form->PageControl->currentWidget(), m_form->ScriptTab);
    QCOMPARE(editor()->CaretLine(), 4);
    QCOMPARE(editor()->CaretColumn(), 3);
    QCOMPARE(editor()->ErrorLine(), 4);
    QCOMPARE(scriptFormPanel(*m_form, TBaseScriptFormF::CaretPanel), u"Col/Line: <b>3 : 4</b>"_s);
    QTest::keyClicks(editor(), u"z"_s);
    // Zero means that no line is marked. The first edit takes the mark away, since the text is no
    // longer the one the error was reported for.
    QCOMPARE(editor()->ErrorLine(), 0);
}

void TestBaseScriptForm::goToLineAsksTheLine()
{
    editor()->setPlainText(u"1\n2\n3\n4\n5\n6"_s);
    // trigger() does not return while the modal dialog is open. The timer is started before it and
    // fires inside the dialog's own event loop, where it fills in the value and accepts. The other
    // tests with modal dialogs work in the same way.
    QTimer::singleShot(0, this, [] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->setIntValue(5);
        dialog->accept();
    });
    m_form->GotoLineL->trigger();
    QCOMPARE(editor()->CaretLine(), 5);
}

void TestBaseScriptForm::syntaxTreeFollowsTheTabAndMovesTheCaret()
{
    const QString first = m_env->write(u"first.ipas"_s, u"var Total: Integer;\n"
                                                        "procedure Add(N: Integer);\n"
                                                        "var Step: Integer;\n"
                                                        "begin Total := Total + N; end;\n"
                                                        "begin\n"
                                                        "  Add(1);\n"
                                                        "end."_s);
    const QString second = m_env->write(u"second.ipas"_s, u"function Twice(X: Integer): Integer;\nbegin Result := X * 2; end;\n"_s);
    QVERIFY(m_form->HighLevel_Load_SourceFile(first));
    QTreeWidget *tree = m_form->SyntaxTree->Tree;
    QVERIFY(tree->isVisibleTo(m_form));
    QCOMPARE(scriptFormTreeTexts(tree),
             (QStringList{u"var Total"_s, u"procedure Add"_s, u"  var Step"_s, u"Main Block"_s}));

    QTreeWidgetItem *add = tree->topLevelItem(1);
    // The item's rectangle is given in the viewport's coordinates, so the click goes to the
    // viewport and not to the tree widget.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(add).center());
    QCOMPARE(editor()->CaretLine(), 2);
    // The click hands the keyboard back to the editor, so typing can go on at the place it led to.
    QCOMPARE(m_form->focusWidget(), editor());

    // "end." is four characters long, so column 5 is just behind its full stop.
    editor()->SetCaret(7, 5);
    editor()->textCursor().insertText(u"\nprocedure Later; begin end;"_s); // after "end.": still read
    // Asked for outright, so the next check does not depend on when the editor would refresh the
    // outline by itself.
    editor()->UpdateOutline();
    QCOMPARE(tree->topLevelItemCount(), 3); // text after the main block's end is no declaration

    // Loads through a new frame, since loading through the form would put the file in the tab that
    // is open.
    QVERIFY(m_form->CreateFrame()->LoadFile(second));
    QCOMPARE(m_form->EditorTabs->count(), 2);
    QCOMPARE(scriptFormTreeTexts(tree), QStringList{u"function Twice"_s});
    m_form->EditorTabs->setCurrentIndex(0);
    QCOMPARE(tree->topLevelItemCount(), 3);

    m_form->HideTreeL->trigger();
    QVERIFY(!tree->isVisibleTo(m_form));
    QCOMPARE(tree->topLevelItemCount(), 0); // a hidden tree reads nothing
    m_form->HideTreeL->trigger();
    QVERIFY(tree->isVisibleTo(m_form));
    // Shown again, the tree is filled from the current text: still three items at the top level.
    QCOMPARE(tree->topLevelItemCount(), 3);
    m_form->CollapseTreeL->trigger();
    // Item 1 is "procedure Add", which can be folded because "var Step" lies below it.
    QVERIFY(!tree->topLevelItem(1)->isExpanded());
    m_form->ExpandTreeL->trigger();
    QVERIFY(tree->topLevelItem(1)->isExpanded());
}

// "cases" matches without regard to capitals. The search goes from LoadCases to SaveCases, passes
// over Print and starts again at the top, so it ends on LoadCases.
void TestBaseScriptForm::findInTreeGoesRound()
{
    editor()->setPlainText(u"procedure LoadCases; begin end;\n"
                           "procedure SaveCases; begin end;\n"
                           "procedure Print; begin end;\n"_s);
    editor()->UpdateOutline();
    QTreeWidget *tree = m_form->SyntaxTree->Tree;
    QTimer::singleShot(0, this, [] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->setTextValue(u"cases"_s);
        dialog->accept();
    });
    m_form->FindInTreeL->trigger();
    QCOMPARE(tree->currentItem()->text(0), u"procedure LoadCases"_s);
    m_form->FindNextInTreeL->trigger();
    QCOMPARE(tree->currentItem()->text(0), u"procedure SaveCases"_s);
    m_form->FindNextInTreeL->trigger();
    QCOMPARE(tree->currentItem()->text(0), u"procedure LoadCases"_s);
    // A search without a match returns false and leaves the current item where it was.
    QVERIFY(!m_form->SyntaxTree->Find(u"Nothing"_s));
    QCOMPARE(tree->currentItem()->text(0), u"procedure LoadCases"_s);
}

// Both views edit one document, but each has its own caret and scroll position. The page is a
// splitter with the second view in its first pane.
void TestBaseScriptForm::secondViewShowsTheSameText()
{
    auto *page = qobject_cast<TEditorTabPage *>(editor()->parentWidget());
    QVERIFY(page);
    QPlainTextEdit *slave = page->Slave();
    QCOMPARE(slave->objectName(), u"EditorSlave"_s);
    QCOMPARE(page->sizes().first(), 1); // until the splitter is dragged
    // Opens the second view, so both have room to show text and a scroll position of their own.
    // The 80 lines below are more than fit in 200 pixels.
    page->setSizes({200, 200});
    QStringList lines;
    for (int line = 1; line <= 80; ++line)
        lines << u"Writeln('%1');"_s.arg(line);
    editor()->setPlainText(lines.join(u'\n'));
    QCOMPARE(slave->toPlainText(), editor()->toPlainText());
    QCOMPARE(slave->palette().color(QPalette::Base), editor()->palette().color(QPalette::Base));

    editor()->GoToLine(70);
    // Block numbers count from 0, so block 2 is the third line, "Writeln('3');", and that is the
    // line the X lands on.
    slave->setTextCursor(QTextCursor(slave->document()->findBlockByNumber(2)));
    QCOMPARE(editor()->CaretLine(), 70); // each view its own caret
    QVERIFY(editor()->verticalScrollBar()->value() > 0);
    QCOMPARE(slave->verticalScrollBar()->value(), 0); // and its own scroll
    QTest::keyClicks(slave, u"X"_s);
    QCOMPARE(editor()->document()->findBlockByNumber(2).text(), u"XWriteln('3');"_s);
    QVERIFY(editor()->IsModified());
}

void TestBaseScriptForm::suggestionReplacesTheMisspeltWord()
{
    // There is no speller until the thread has delivered one, and it may then still report that no
    // dictionary was found.
    QTRY_VERIFY_WITH_TIMEOUT(editor()->Speller(), 60000); // read on its own thread
    if (!editor()->Speller()->IsAvailable())
        QSKIP("no Hunspell dictionaries on this machine");
    editor()->setPlainText(u"// ένα λάθοος εδώ"_s);
    QTextCursor at(editor()->document()->firstBlock());
    // "// ένα " takes seven characters, so position 9 lies inside the misspelt word, behind its
    // second letter.
    at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 9);
    const QPoint point = editor()->cursorRect(at).center();
    // Sent straight to the viewport with both local and global positions, as a real right click
    // would bring them.
    QContextMenuEvent click(QContextMenuEvent::Mouse, point, editor()->viewport()->mapToGlobal(point));
    QApplication::sendEvent(editor()->viewport(), &click);
    QMenu *menu = m_form->findChild<QMenu *>(u"SpellingPopup"_s);
    QVERIFY(menu);
    QAction *suggestion = nullptr;
    // Searched by its text, because the number and order of suggestions depend on the dictionary
    // installed.
    for (QAction *action : menu->actions())
        if (action->text() == u"λάθος"_s)
            suggestion = action;
    QVERIFY(suggestion);
    QVERIFY(menu->actions().contains(m_form->FindL)); // the editor's own pop-up follows
    suggestion->trigger();
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed pop-up goes
    QCOMPARE(editor()->toPlainText(), u"// ένα λάθος εδώ"_s);

    editor()->setPlainText(u"// Ταυρίωνας"_s);
    // The same point serves again: the new word runs from position 3 to 12, so position 9 is
    // inside it as well.
    QApplication::sendEvent(editor()->viewport(), &click);
    menu = m_form->findChild<QMenu *>(u"SpellingPopup"_s);
    QVERIFY(menu);
    for (QAction *action : menu->actions())
        if (action->text() == u"Add to Dictionary"_s)
            action->trigger();
    menu->close();
    // The word counts as correct at once and is also written to a file beside the user settings.
    QVERIFY(editor()->Speller()->IsCorrect(u"Ταυρίωνας"_s));
    QVERIFY(m_env->read(QFileInfo(m_env->userSettingsFile()).absolutePath() + u"/DictionaryCng.Ini"_s)
                .contains(u"Word=Ταυρίωνας"_s));
}

// Recording takes the keys themselves, not the text they produce, so a movement with Shift is kept
// too. The same action starts and stops it. The macro is then saved, read by a second window, and
// finally met as a damaged file.
void TestBaseScriptForm::macroRecordsAndReplaysTheKeys()
{
    m_form->RecordMacroL->trigger();
    QVERIFY(!m_form->PlayMacroL->isEnabled());
    for (const QString &letter : {u"Α"_s, u"β"_s}) { // QTest types only ASCII
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
        QApplication::sendEvent(editor(), &press);
    }
    QTest::keyClicks(editor(), u";"_s);
    QTest::keyClick(editor(), Qt::Key_Return);
    QTest::keyClick(editor(), Qt::Key_Left, Qt::ShiftModifier); // the shortcut-free keys count too
    m_form->RecordMacroL->trigger();
    // Two Greek letters, the semicolon, Return and Shift+Left make five keys.
    QCOMPARE(m_form->Macro->Keys().size(), 5);
    // Also drops the selection that Shift+Left made; the replay would otherwise type over the
    // selected line break.
    editor()->moveCursor(QTextCursor::End);
    m_form->PlayMacroL->trigger();
    QCOMPARE(editor()->toPlainText(), u"Αβ;\nΑβ;\n"_s);
    // With the changed marks cleared, close() has nothing to ask about, and the test has queued no
    // answer.
    editor()->SetModified(false);
    m_form->is_changed = false;
    QVERIFY(m_form->close());
    const QString macroFile = QFileInfo(m_env->userSettingsFile()).absolutePath() + u"/UserMacros.mcr"_s;
    QVERIFY(QFile::exists(macroFile));

    delete m_form;
    m_form = newForm();
    m_form->PlayMacroL->trigger();
    QCOMPARE(editor()->toPlainText(), u"Αβ;\n"_s);
    editor()->SetModified(false);
    m_form->is_changed = false;
    QVERIFY(m_form->close());

    QFile damaged(macroFile);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // The count promises three keys, but there is one line and it does not describe a key. The new
    // window must start with an empty macro, and playing that types nothing.
    damaged.write("[Macro]\nCount=3\nKey1=not,a,key\n");
    damaged.close();
    delete m_form;
    m_form = newForm();
    QVERIFY(m_form->Macro->Keys().isEmpty());
    m_form->PlayMacroL->trigger();
    QCOMPARE(editor()->toPlainText(), QString());
}

void TestBaseScriptForm::multiReplaceGroupRunsInOneStep()
{
    const QString file = QFileInfo(m_env->userSettingsFile()).absolutePath() + u"/UserMultiReplace.mrpl"_s;
    QFile groups(file);
    QVERIFY(groups.open(QIODevice::WriteOnly));
    // A name in brackets opens a group, and each pair has a tab between the old text and the new.
    // The comment line and the line without a tab make no pair and must not spoil the group around
    // them.
    groups.write(u"; the user's groups\n[Ονόματα]\nQ1.\tQCases.\nOpen\tActive := True\nno tab here\n[Other]\nx\ty\n"_s.toUtf8());
    groups.close();
    const QString text = u"Q1.Open;\nQ1.First;\nx := 1;"_s;
    editor()->setPlainText(text);
    // The menu is filled when it is about to show, so the signal is sent by hand instead of
    // opening it.
    Q_EMIT m_form->MultiReplaceMenu->aboutToShow();
    const QList<QAction *> items = m_form->MultiReplaceMenu->actions();
    QCOMPARE(items.size(), 4); // two groups, a separator and the groups' editing
    QCOMPARE(items.at(0)->text(), u"Ονόματα"_s);
    QCOMPARE(items.at(3), m_form->EditMultiReplaceL);
    items.at(0)->trigger();
    // "Q1." is replaced twice and "Open" once, which gives the 3 in the message. The x stays,
    // because its pair belongs to the group that was not chosen.
    QCOMPARE(editor()->toPlainText(), u"QCases.Active := True;\nQCases.First;\nx := 1;"_s);
    QCOMPARE(m_messages->last().text, u"3 replacements made."_s);
    // One undo has to take back all three replacements.
    editor()->undo();
    QCOMPARE(editor()->toPlainText(), text);

    // With the file gone, the editing action has to create one before it can open it.
    QFile::remove(file);
    m_form->EditMultiReplaceL->trigger(); // a file to start from opens in a tab
    QVERIFY(QFile::exists(file));
    QCOMPARE(editor()->FileName(), QFileInfo(file).absoluteFilePath());
}

// Pairs found in the settings file are taken over and, on closing, written to a file of their own.
// From then on that file is the one that counts.
void TestBaseScriptForm::autoReplacePairsMoveToTheirOwnFile()
{
    delete m_form;
    {
        // The block ends the life of the ini object before the new form opens the same file.
        TOxalIniFile old(m_env->userSettingsFile());
        TEditorAutoReplace pairs;
        pairs.SetPairs({{u"qo"_s, u"Query.Open"_s}});
        pairs.Store(old, u"AutoReplaceObj"_s);
    }
    m_form = newForm();
    QCOMPARE(editor()->AutoReplace().Replacement(u"qo"_s), u"Query.Open"_s); // from where they were
    QVERIFY(m_form->close());
    const QString pairsFile = QFileInfo(m_env->userSettingsFile()).absolutePath() + u"/UserAutoReplace.arpl"_s;
    QVERIFY(QFile::exists(pairsFile));
    {
        TOxalIniFile old(m_env->userSettingsFile());
        TEditorAutoReplace pairs;
        // A different value in the old place shows which of the two files the next window reads.
        pairs.SetPairs({{u"qo"_s, u"Changed"_s}});
        pairs.Store(old, u"AutoReplaceObj"_s);
    }
    delete m_form;
    m_form = newForm();
    QCOMPARE(editor()->AutoReplace().Replacement(u"qo"_s), u"Query.Open"_s); // their own file wins now
}

void TestBaseScriptForm::replaceAllThroughTheDialog()
{
    editor()->setPlainText(u"Q1.Open;\nQ1.First;\nQ1.Close;"_s);
    m_form->ReplaceL->trigger();
    // The dialog does not block: the trigger returns with it open, so the test can work its fields
    // directly.
    QVERIFY(m_form->FindDialog && m_form->FindDialog->isVisible());
    QVERIFY(m_form->FindDialog->ReplaceAllB->isVisibleTo(m_form->FindDialog));
    QTest::keyClicks(m_form->FindDialog->FindEd, u"Q1"_s);
    QTest::keyClicks(m_form->FindDialog->ReplaceEd, u"Q2"_s);
    QTest::mouseClick(m_form->FindDialog->ReplaceAllB, Qt::LeftButton);
    QCOMPARE(editor()->toPlainText(), u"Q2.Open;\nQ2.First;\nQ2.Close;"_s);
    QCOMPARE(m_form->FindDialog->ResultLabel->text(), u"3 occurrence(s) replaced"_s);

    // The find mode hides the replacement; its options steer the next find.
    m_form->FindL->trigger();
    QVERIFY(!m_form->FindDialog->ReplaceAllB->isVisibleTo(m_form->FindDialog));
    m_form->FindDialog->FindEd->setText(u"q2.c"_s);
    m_form->FindDialog->MatchCaseCh->setChecked(true);
    QTest::mouseClick(m_form->FindDialog->FindNextB, Qt::LeftButton);
    QCOMPARE(m_form->FindDialog->ResultLabel->text(), u"Search string 'q2.c' not found"_s);
    m_form->FindDialog->MatchCaseCh->setChecked(false);
    QTest::mouseClick(m_form->FindDialog->FindNextB, Qt::LeftButton);
    QCOMPARE(editor()->CaretLine(), 3);
    QCOMPARE(editor()->textCursor().selectedText(), u"Q2.C"_s);
}

void TestBaseScriptForm::rightClickOnATabSelectsIt()
{
    // The tab's rectangle is used for the click, so the window has to be laid out and on the
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_form, 60000));
    QTabBar *tabs = m_form->PageControl->tabBar();
    QTest::mouseClick(tabs, Qt::RightButton, {}, tabs->tabRect(2).center());
    QCOMPARE(m_form->PageControl->currentWidget(), m_form->ErrorsTab);
}

void TestBaseScriptForm::activatingTheApplicationFocusesTheEditor()
{
    m_form->activateWindow();
    // A widget has the keyboard focus only in the active window, so without this wait the focus
    // checks could fail for the wrong reason.
    QVERIFY(QTest::qWaitForWindowActive(m_form, 60000));
    m_form->ZoomBox->setFocus();
    QVERIFY(!editor()->hasFocus());
    // Sent to the application object itself, in place of the event Qt delivers when the user comes
    // back from another program.
    QEvent activated(QEvent::ApplicationActivate);
    QCoreApplication::sendEvent(qApp, &activated);
    QVERIFY(editor()->hasFocus());

    // On another page the focus stays where it is.
    m_form->PageControl->setCurrentWidget(m_form->ResultsTab);
    m_form->PageControl->setFocus();
    QCoreApplication::sendEvent(qApp, &activated);
    QVERIFY(!editor()->hasFocus());
}

void TestBaseScriptForm::zoomBoxShowsPercentages()
{
    QCOMPARE(m_form->ZoomBox->count(), 12);
    QCOMPARE(m_form->ZoomBox->itemText(0), u"50 %"_s);
    QCOMPARE(m_form->ZoomBox->itemText(11), u"200 %"_s);
    QCOMPARE(m_form->ZoomBox->currentText(), u"100 %"_s);
    const qreal normal = editor()->font().pointSizeF();
    // Each entry carries its percentage as a number beside the text "200 %", so it is found by the
    // number.
    m_form->ZoomBox->setCurrentIndex(m_form->ZoomBox->findData(200));
    QCOMPARE(editor()->Zoom(), 200);
    // The size is measured against the one read at 100 %, so the check does not depend on the
    // default font size.
    QCOMPARE(editor()->font().pointSizeF(), normal * 2);
    QCOMPARE(editor()->font().family(), u"DejaVu Sans Mono"_s);
}

void TestBaseScriptForm::everyEditingActionIsInSight()
{
    QVERIFY(QTest::qWaitForWindowExposed(m_form, 60000));
    for (TOxalWrappingActionBar *bar : {m_form->EditorToolBar1, m_form->EditorToolBar2, m_form->TreeToolBar}) {
        // Takes the buttons that the bar has really made and tests each one's place against the
        // bar's own rectangle; geometry() is relative to that bar.
        const QList<QToolButton *> buttons = bar->findChildren<QToolButton *>();
        QVERIFY(buttons.size() >= 5);
        for (const QToolButton *button : buttons) {
            QVERIFY2(button->isVisible(), qPrintable(button->text()));
            QVERIFY2(bar->rect().contains(button->geometry()), qPrintable(button->text())); // no button cut off
        }
    }
    QVERIFY(m_form->LexerButton->isVisible());
    QVERIFY(m_form->ZoomBox->isVisible());
}

// A command takes a new key at once, a key already in use is refused with a message naming its
// owner, and the accepted key is found again by the next window.
void TestBaseScriptForm::keyMappingChangesAndKeepsTheKeys()
{
    const QKeySequence chosen(u"Ctrl+Alt+L"_s);
    QTimer::singleShot(0, this, [this, chosen] {
        auto *dialog = qobject_cast<TEditorKeyMappingDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto rowOf = [dialog](const QString &command) {
            return dialog->Table->findItems(command, Qt::MatchExactly).value(0)->row();
        };
        dialog->Table->setCurrentCell(rowOf(u"Go to Line..."_s), 0);
        QCOMPARE(dialog->KeyEd->keySequence(), QKeySequence(u"Ctrl+G"_s));
        dialog->KeyEd->setKeySequence(chosen);
        // Setting the keys from code does not count as finished typing, so the signal that makes
        // the dialog take them over is sent by hand.
        Q_EMIT dialog->KeyEd->editingFinished();
        dialog->Table->setCurrentCell(rowOf(u"Find..."_s), 0);
        dialog->KeyEd->setKeySequence(chosen); // another command's key is refused
        Q_EMIT dialog->KeyEd->editingFinished();
        QVERIFY(m_messages->last().text.contains(u"Go to Line..."_s));
        // After the refusal the field shows Find's old key again. That key is asked from Qt
        // because it differs between platforms.
        QCOMPARE(dialog->KeyEd->keySequence(), QKeySequence::keyBindings(QKeySequence::Find).value(0));
        dialog->accept();
    });
    m_form->KeyMappingL->trigger();
    QCOMPARE(m_form->GotoLineL->shortcut(), chosen);
    QCOMPARE(m_form->FindL->shortcut(), QKeySequence::keyBindings(QKeySequence::Find).value(0));
    QVERIFY(m_form->close());
    delete m_form;
    m_form = newForm();
    QCOMPARE(m_form->GotoLineL->shortcut(), chosen);
}

void TestBaseScriptForm::settingsComeBackInTheNextWindow()
{
    // An empty list of pairs brings the three defaults.
    QCOMPARE(editor()->AutoReplace().Replacement(u"pbn"_s), u"ParamByName"_s);
    QCOMPARE(editor()->AutoReplace().Pairs().size(), 3);
    m_form->ZoomBox->setCurrentIndex(m_form->ZoomBox->findData(150));
    QList<TEditorAutoReplace::TPair> pairs = editor()->AutoReplace().Pairs();
    pairs.append({u"sq"_s, u"SQL.Text"_s});
    editor()->AutoReplace().SetPairs(pairs);
    // Closing is the step that writes the settings; the new form below reads them back.
    QVERIFY(m_form->close());
    QVERIFY(QFile::exists(m_env->userSettingsFile()));

    delete m_form;
    m_form = newForm();
    QCOMPARE(m_form->ZoomBox->currentText(), u"150 %"_s);
    QCOMPARE(editor()->Zoom(), 150);
    // The three default pairs and the one added.
    QCOMPARE(editor()->AutoReplace().Pairs().size(), 4);
    // The semicolon ends the word "sq", which is then replaced by its long form, and the semicolon
    // follows it.
    QTest::keyClicks(editor(), u"Q1.sq;"_s);
    QCOMPARE(editor()->toPlainText(), u"Q1.SQL.Text;"_s);
}

// Only the list of names comes back. The script itself is not opened again: the next window has
// one tab that is still untouched.
void TestBaseScriptForm::loadedFilesComeBackInTheNextWindow()
{
    const QString path = m_env->write(u"one.ipas"_s, u"1"_s);
    QVERIFY(m_form->HighLevel_Load_SourceFile(path));
    QVERIFY(m_form->close());
    delete m_form;
    m_form = newForm();
    QCOMPARE(m_form->LastFnList, QStringList{path});
    QCOMPARE(m_form->GetFrames().size(), 1);
    QVERIFY(m_form->ZeroFrameCanBeClosed());
}

// Finds the highlighter's format for a position counted from the start of the document. Ranges
// count from their own block, so the block's position is subtracted first, and a range covers its
// start but not its end. In "begin end;" position 0 falls in the range of "begin". Text without a
// range gives an empty format.
QTextCharFormat TestBaseScriptForm::formatAt(int position) const
{
    const QTextBlock block = editor()->document()->findBlock(position);
    for (const QTextLayout::FormatRange &range : block.layout()->formats())
        if (position - block.position() >= range.start && position - block.position() < range.start + range.length)
            return range.format;
    return {};
}

void TestBaseScriptForm::optionsShapeTypingInEveryTabAndComeBack()
{
    QTimer::singleShot(0, this, [] {
        auto *dialog = qobject_cast<TEditorOptionsDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // With no settings stored yet, the dialog must open with the default options.
        QCOMPARE(dialog->Options(), TEditorOptions());
        dialog->TabWidthEd->setValue(4);
        dialog->FontSizeEd->setValue(12);
        dialog->accept();
    });
    m_form->OptionsL->trigger();
    QCOMPARE(editor()->font().pointSizeF(), 12.0);
    QTest::keyClicks(editor(), u"  begin"_s);
    QTest::keyClick(editor(), Qt::Key_Return); // under the line's text
    QTest::keyClicks(editor(), u"a"_s);
    QTest::keyClick(editor(), Qt::Key_Tab); // blanks to the next stop of four
    QTest::keyClicks(editor(), u"b"_s);
    // Return repeats the two blanks of the line above. The "a" then ends at column 3, so Tab adds
    // a single blank to reach the stop at 4, and "b" follows.
    QCOMPARE(editor()->toPlainText(), u"  begin\n  a b"_s);
    editor()->selectAll();
    // Each selected line moves right by one tab width: two blanks and four more make six.
    editor()->IndentLines();
    QCOMPARE(editor()->toPlainText(), u"      begin\n      a b"_s);

    QVERIFY(m_form->HighLevel_Load_SourceFile(m_env->write(u"other.ipas"_s, u"x"_s)));
    QCOMPARE(editor()->Options().TabWidth, 4);
    QVERIFY(m_form->close());
    delete m_form;
    m_form = newForm();
    QCOMPARE(editor()->Options().TabWidth, 4);
    QCOMPARE(editor()->Options().FontSize, 12);
    // Not touched in the dialog, and still on after being stored and read.
    QVERIFY(editor()->Options().AutoIndent);
}

// Accepted, the styles colour every editor of their lexer at once, and the
// user's file keeps only what differs from the shared one.
void TestBaseScriptForm::lexerPropertiesRecolourTheEditorsAndComeBack()
{
    QVERIFY(m_form->HighLevel_Load_SourceFile(m_env->write(u"one.ipas"_s, u"begin end;"_s)));
    QVERIFY(m_form->LexerPropsL->isEnabled());
    const QColor chosen(0xC0, 0x10, 0x10);
    QTimer::singleShot(0, this, [chosen] {
        auto *dialog = qobject_cast<TEditorLexerPropsDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), u"Lexer Properties - Pascal Script"_s);
        dialog->RulesList->setCurrentItem(dialog->RulesList->findItems(u"Reserved Word"_s, Qt::MatchExactly).value(0));
        QVERIFY(dialog->BoldOn->isChecked());
        dialog->SetCurrentColour(chosen);
        dialog->BoldOn->setChecked(false);
        QCOMPARE(dialog->RulesList->currentItem()->foreground().color(), chosen); // shown as it will be drawn
        dialog->accept();
    });
    m_form->LexerPropsL->trigger();
    // Position 0 is the b of "begin", so this is the colour the open editor really uses, without
    // loading the file again.
    QCOMPARE(formatAt(0).foreground().color(), chosen);
    QCOMPARE(formatAt(0).fontWeight(), int(QFont::Normal));
    // The changed format still leads back to its rule by name.
    QCOMPARE(TEditorStyles::Shared().RuleOf(TEditorLexer::PascalScript, formatAt(0)), u"Reserved Word"_s);
    // Each lexer has its own styles: the SQL keywords keep their colour when Pascal's change.
    QCOMPARE(TSqlHighlighter::TokenFormat(stKeyword).foreground().color(), QColor(0x00, 0x00, 0x80));

    QVERIFY(m_form->close());
    const QString folder = QFileInfo(m_env->userSettingsFile()).path() + u'/';
    QFile user(folder + u"UserStyles.ust"_s);
    QVERIFY(user.open(QIODevice::ReadOnly));
    // Only the changed rule is listed, without the word bold because that was switched off. The
    // SQL section is written though nothing in it differs, and blank lines are left out of the
    // comparison.
    QCOMPARE(QString::fromUtf8(user.readAll()).split(u'\n', Qt::SkipEmptyParts),
             (QStringList{u"[Pascal Script]"_s, u"Reserved Word=#c01010"_s, u"[SQL]"_s}));
    QFile shared(folder + u"SharedStyles.sst"_s);
    QVERIFY(shared.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(shared.readAll()).contains(u"Reserved Word=#ffd700 bold\n"_s));
    delete m_form;
    // The table outlives the form and would still hold the chosen colour. After the reset the
    // colour can only come from the user's file.
    TEditorStyles::Shared().ResetToDefaults();
    m_form = newForm();
    QCOMPARE(TPascalHighlighter::TokenFormat(ptKeyword).foreground().color(), chosen);
}

// Styles are read in layers: the defaults, then the shared file, then the user's. A line that
// makes no sense leaves the layer below it in force and does not stop the reading of the rest.
void TestBaseScriptForm::stylesFilesLinesThatCannotBeReadArePassedOver()
{
    delete m_form;
    const QString folder = QFileInfo(m_env->userSettingsFile()).path() + u'/';
    // No form has been closed in this test, so the settings folder may not exist yet.
    QVERIFY(QDir().mkpath(folder));
    auto writeFile = [](const QString &name, const QByteArray &text) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    writeFile(folder + u"SharedStyles.sst"_s, "[Pascal Script]\nComment=#00ff00 italic\nString=#101010\n");
    // One good line for String, then a colour without "#", an unknown word after a colour, a rule
    // that does not exist, a line without "=" and a section for an unknown lexer. String ends as
    // #202020, while Number, for example, keeps its default.
    writeFile(folder + u"UserStyles.ust"_s, "; the user's own\n[Pascal Script]\nString=#202020\nNumber=blue\n"
                                            "Character Code=#303030 underline\nNothing=#404040\nReserved Word\n"
                                            "[Cobol]\nIdentifier=#505050\n");
    m_form = newForm();
    const QList<TEditorStyle> defaults = TEditorStyles::DefaultStyles(TEditorLexer::PascalScript);
    const QList<TEditorStyle> &styles = TEditorStyles::Shared().Styles(TEditorLexer::PascalScript);
    // Comment stands only in the shared file, so it shows that layer: the new colour, not bold,
    // italic.
    QCOMPARE(styles.at(ptComment), (TEditorStyle{u"Comment"_s, QColor(0x00, 0xFF, 0x00), false, true}));
    QCOMPARE(styles.at(ptString).colour, QColor(0x20, 0x20, 0x20)); // the user's over the shared
    for (int kind : {ptNumber, ptCharCode, ptKeyword, ptPlain})
        QCOMPARE(styles.at(kind), defaults.at(kind));
}

// Supplies main() with an application object and runs the slots. The generated moc file is
// included after it, because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TestBaseScriptForm)
#include "tst_BaseScriptForm.moc"
