// The script window running scripts on the offscreen platform: the run-only
// screen's marker, compile errors, the START and FINISH lines, the busy
// state, breaking off a run (also one that never polls RT_Continue), run-time
// errors, the progress display and the settings that the next window finds.

#include "ScriptEditorTestEnv.h"

#include <Oxal_HTMLSBar.h>
#include <Oxal_IniFiles.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Script.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_WindLib.h>
#include <Oxal_WrappingActionBar.h>
#include <Vell_ApplScriptFormF.h>
#include <Vell_EditorFrame.h>

#include <QMdiSubWindow>

#include <QCheckBox>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Compared as a whole, so a change of wording in the window must be made here too.
const QString refusedText = u"To Script που έχετε φορτώσει δεν μπορεί να τρέξει από την Οθόνη αυτή!"_s;
const QString breakQuestion = u"Θέλετε να διακόψετε την διαδικασία;"_s;
// Positions, counted from 1, in the question's buttons "^Ά&κυρο" and "&ΟΚ": 2 agrees to the break,
// 1 is the default and lets the run go on.
constexpr int breakOk = 2;
constexpr int breakDefault = 1;

// Polls RT_Continue, reporting progress as it goes.
const QString pollingScript = u"var i: Integer;\n"
                              "begin\n"
                              "  while RT_Continue do begin\n"
                              "    i := i + 1;\n"
                              "    PrBar_Upd(i mod 10);\n"
                              "  end;\n"
                              "  ResMemo.Lines.Add('Διακοπή μετά από γύρους');\n"
                              "end."_s;

// Never reads RT_Continue and never reaches PrBar_Upd.
const QString runawayScript = u"var i: Integer; begin\n  while True do i := i + 1;\nend."_s;

// The lines on line 1 so, then the text, before a script of `lines` lines in all.
QString scriptWithLines(int lines, int markerLine, const QString &marker)
{
    QStringList text;
    for (int line = 1; line < lines; ++line)
        text << (line == markerLine ? u"// "_s + marker : u"// σχόλιο"_s);
    text << u"begin ResMemo.Lines.Add('έτρεξε'); end."_s;
    return text.join(u'\n');
}

} // namespace

// Triggering DoRunL returns only when the run has ended, so whatever has to happen during a run is
// arranged beforehand with whileRunning(), and the results are read right after the trigger. A
// script gets into the window as plain text with setScript() or as a file with loadScript(). Each
// test has its own environment, recorder and window.
class TestScriptForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void openingShowsTheScreenOfTheAttribute_data();
    void openingShowsTheScreenOfTheAttribute();
    void secondOpenBringsTheWindowForward();
    void runOnlyScreenNeedsTheMarker_data();
    void runOnlyScreenNeedsTheMarker();
    void compileErrorShowsItsPosition();
    void goodRunIsBusyThenIdle();
    void breakAnsweredByDefaultChangesNothing();
    void runawayLoopEndsOnTheSecondOk();
    void runTimeErrorEndsTheRun_data();
    void runTimeErrorEndsTheRun();
    void runNamesFollowTheWindow();
    void progressDisplayInTheStatusBar();
    void clrEmptiesTheResults();
    void settingsComeBackInTheNextWindow();
    void freshDialogsStartInTheProgramsScripts();
    void theMainTitleIsGivenBackOnLeaving();

private:
    TApplScriptFormF *open(int attribute);
    void setScript(const QString &text);
    QString loadScript(const QString &text);
    void whileRunning(std::function<void()> step);
    // Empty lines are dropped, so a line break at the end of the memo does not count. A good run
    // of a script that adds one line gives three: START, the line, FINISH.
    QStringList results() const { return m_form->ResMemo->toPlainText().split(u'\n', Qt::SkipEmptyParts); }
    int messagesWith(const QString &text) const;
    bool shownInRunToolBar(const QWidget *widget) const;

    std::unique_ptr<TScriptEditorTestEnv> m_env;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Becomes null when the window is deleted, which the tests of closing wait for; the helpers
    // use it unchecked.
    QPointer<TApplScriptFormF> m_form;
};

// The environment and its main window come first, as the script window is opened within them. The
// recorder is there before any test can cause a message.
void TestScriptForm::init()
{
    m_env = std::make_unique<TScriptEditorTestEnv>();
    m_env->main->show();
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

// Also runs when a test stopped at a failed check, so the window may still be open or already
// gone. The window is removed while the recorder can still take its messages and the environment
// still stands.
void TestScriptForm::cleanup()
{
    if (m_form) {
        m_form->immed_exit = true;
        m_form->CloseWindow();
    }
    delete m_form;
    m_messages.reset();
    m_env.reset();
}

// Attribute 255 gives the editor and 0 the run-only screen. If a script window is open already,
// that one is returned and keeps its own attribute.
TApplScriptFormF *TestScriptForm::open(int attribute)
{
    Vell_ShowApplScript(attribute);
    m_form = qobject_cast<TApplScriptFormF *>(Find_WindowForm(TApplScriptFormF::WindowKind, 0));
    return m_form;
}

void TestScriptForm::setScript(const QString &text)
{
    m_form->CurrentFrame()->setPlainText(text);
}

// Goes through a real file, because the window's caption, its list of last files and the START and
// FINISH lines show the path; it is returned for comparing with them.
QString TestScriptForm::loadScript(const QString &text)
{
    const QString path = m_env->write(u"Εργασία.ipas"_s, text);
    m_form->HighLevel_Load_SourceFile(path);
    return path;
}

// Runs `step` once a run is under way and its Break shows, as a user
// presses it when he sees it: on a busy machine a run starts later than any
// fixed delay after Run, and a Break before it would go unanswered.
void TestScriptForm::whileRunning(std::function<void()> step)
{
    // The timer belongs to the window, and the window is the context of the connection, so neither
    // outlives it.
    auto *watch = new QTimer(m_form);
    connect(watch, &QTimer::timeout, m_form, [this, watch, step = std::move(step)] {
        // Waits for both: a run under way and a Break that can be pressed. Should Break never be
        // enabled, the step would not run.
        if (!m_form->Form_Is_Busy || !m_form->DobreakL->isEnabled())
            return;
        // Stopped before the step, as the step may show a question or set up the next
        // whileRunning(), and must not be entered a second time.
        watch->stop();
        // The timer is deleted later and not here, since `step` lives in the connection that is
        // being carried out.
        watch->deleteLater();
        step();
    });
    watch->start(10);
}

int TestScriptForm::messagesWith(const QString &text) const
{
    // Matches by part of the text, so callers need not know what the window puts around it.
    int count = 0;
    for (const TOxalMessageRequest &request : m_messages->messages())
        count += request.text.contains(text) ? 1 : 0;
    return count;
}

// A tool bar shows its widgets through their actions.
bool TestScriptForm::shownInRunToolBar(const QWidget *widget) const
{
    // Looks for the tool bar action that holds the widget and gives the action's visibility. A
    // widget not in the tool bar counts as not shown.
    for (QAction *action : m_form->RunToolBar->actions()) {
        if (m_form->RunToolBar->widgetForAction(action) == widget)
            return action->isVisible();
    }
    return false;
}

// The two screens are one window; the attribute alone decides the caption and whether editing is
// offered.
void TestScriptForm::openingShowsTheScreenOfTheAttribute_data()
{
    QTest::addColumn<int>("attribute");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("editing");
    QTest::newRow("editor") << 255 << u"Zeph Script Editor..."_s << true;
    QTest::newRow("run-only screen") << 0 << u"Run Zeph Script..."_s << false;
}

void TestScriptForm::openingShowsTheScreenOfTheAttribute()
{
    QFETCH(int, attribute);
    QFETCH(QString, caption);
    QFETCH(bool, editing);
    QVERIFY(open(attribute));
    QCOMPARE(m_form->Perm_Attr, quint8(attribute));
    QCOMPARE(m_form->BasCaption(), caption);
    QCOMPARE(m_form->IniSection, u"RUN_SCRIPTS"_s);
    QCOMPARE(m_form->PageControl->isTabVisible(m_form->PageControl->indexOf(m_form->ScriptTab)), editing);
    QCOMPARE(shownInRunToolBar(m_form->DebugOn), editing);
    QVERIFY(shownInRunToolBar(m_form->TestOn));
    // isVisibleTo() asks whether the tool bar would show if the window did, which makes the check
    // independent of the main window's state.
    QCOMPARE(m_form->EditorToolBar1->isVisibleTo(m_form), editing);
    QCOMPARE(m_form->EditorToolBar2->isVisibleTo(m_form), editing);
    // In the run-only screen the saving actions must be disabled as well as hidden, so hiding
    // alone is not enough here.
    for (TOxalAction *action : {m_form->DoSaveL, m_form->NewScriptL, m_form->DoSaveAsL}) {
        QCOMPARE(action->isVisible(), editing);
        if (!editing)
            QVERIFY(!action->isEnabled());
    }
    // Break is shown only during a run.
    QVERIFY(!m_form->DobreakL->isVisible());
    QCOMPARE(m_form->DoRunL->shortcut(), QKeySequence(Qt::Key_F9));
    QCOMPARE(m_form->DoRunL->text(), u"Εκτέλεση"_s);
    const QString path = loadScript(u"begin end."_s);
    // The loaded file's path follows the caption in square brackets.
    QCOMPARE(m_form->BasCaption(), caption + u" [ "_s + path + u" ]"_s);
    // Loading in the run-only screen leaves saving off.
    QCOMPARE(m_form->DoSaveL->isEnabled(), editing);
}

void TestScriptForm::secondOpenBringsTheWindowForward()
{
    QVERIFY(open(255));
    TApplScriptFormF *first = m_form;
    // Asks for the run-only screen while the editor is open: there must still be one window, the
    // first, with its attribute left at 255.
    Vell_ShowApplScript(0);
    TOxalArrayOfForm windows;
    QCOMPARE(Get_OpenWindowsByKind(TApplScriptFormF::WindowKind, windows), 1);
    QCOMPARE(windows.first(), first);
    QCOMPARE(first->Perm_Attr, quint8(255));
}

// The marker counts only in the first 11 lines and only in its exact spelling, but it may stand
// anywhere in a line and in either form of comment.
void TestScriptForm::runOnlyScreenNeedsTheMarker_data()
{
    QTest::addColumn<int>("attribute");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("runs");
    // This row and the next hold the limit from both sides: 11 is accepted, 12 refused.
    QTest::newRow("marker on line 11") << 0 << scriptWithLines(14, 11, u"SCRIPT_LEVEL=0"_s) << true;
    QTest::newRow("marker on line 12") << 0 << scriptWithLines(14, 12, u"SCRIPT_LEVEL=0"_s) << false;
    QTest::newRow("blanks on line 1") << 0 << scriptWithLines(3, 1, u"SCRIPT_LEVEL = 0"_s) << false;
    QTest::newRow("small letters") << 0 << scriptWithLines(3, 1, u"script_level=0"_s) << false;
    QTest::newRow("inside a longer line") << 0 << scriptWithLines(3, 2, u"ΕΠΙΠΕΔΟ: SCRIPT_LEVEL=0 (για όλους)"_s) << true;
    // The marker comes after the final "end.", so it is sought in the text and not in the program
    // part. Being shorter than 11 lines must not matter either.
    QTest::newRow("script of two lines") << 0 << u"begin ResMemo.Lines.Add('έτρεξε'); end.\n{SCRIPT_LEVEL=0}"_s << true;
    QTest::newRow("editor needs none") << 255 << scriptWithLines(3, 1, u"τίποτε"_s) << true;
}

void TestScriptForm::runOnlyScreenNeedsTheMarker()
{
    QFETCH(int, attribute);
    QFETCH(QString, text);
    QFETCH(bool, runs);
    QVERIFY(open(attribute));
    setScript(text);
    // Drops whatever opening the window may have reported, so the counts below are those of the
    // run.
    m_messages->clear();
    m_form->DoRunL->trigger();
    if (runs) {
        QCOMPARE(m_messages->count(), 0);
        QCOMPARE(results().size(), 3);
        QVERIFY(results().at(0).contains(u"START  SCRIPT"_s));
        QCOMPARE(results().at(1), u"έτρεξε"_s);
        return;
    }
    // A refusal is one warning with a single button. Not even the START line is written, since the
    // check comes before the run.
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, refusedText);
    QCOMPARE(m_messages->last().kind, int(mkWarning));
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QCOMPARE(m_messages->last().escButton, 0);
    QVERIFY(results().isEmpty());
}

void TestScriptForm::compileErrorShowsItsPosition()
{
    QVERIFY(open(255));
    // The results are brought to the front first, so that the change back to the script tab can be
    // seen.
    m_form->PageControl->setCurrentWidget(m_form->ResultsTab);
    setScript(u"var i: Integer;\nbegin\n  i := 1;\n  x := 2;\n  ResMemo.Lines.Add('έτρεξε');\nend."_s);
    m_form->DoRunL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Undeclared identifier: 'x' στη θέση: 4:3!"_s);
    // The script is compiled as a whole before it starts, so the valid lines leave nothing behind,
    // not even START.
    QVERIFY(results().isEmpty());
    QCOMPARE(m_form->CurrentFrame()->CaretLine(), 4);
    QCOMPARE(m_form->PageControl->currentWidget(), m_form->ScriptTab);
    QVERIFY(!m_form->Form_Is_Busy);
}

void TestScriptForm::goodRunIsBusyThenIdle()
{
    QVERIFY(open(255));
    const QString path = loadScript(pollingScript);
    // The starting values are the opposite of what is expected, so the checks below fail if the
    // step never ran.
    struct {
        bool run = true, load = true, exit = true, save = true, breakShown = false, readOnly = false, busy = false;
        bool closed = true;
    } meanwhile;
    whileRunning([&] {
        // The values in braces are taken from left to right and must keep the order of the
        // struct's members. CloseWindow() comes last so that the others show the state before the
        // attempt to close.
        meanwhile = {m_form->DoRunL->isEnabled(),   m_form->DoLoadL->isEnabled(),  m_form->DoExitL->isEnabled(),
                     m_form->DoSaveL->isEnabled(),  m_form->DobreakL->isVisible(), m_form->CurrentFrame()->isReadOnly(),
                     m_form->Form_Is_Busy,          m_form->CloseWindow()};
        // Queued after CloseWindow(), whose refusal shows a message of its own, and before the
        // trigger, which asks the question at once.
        m_messages->queueAnswer(breakOk);
        m_form->DobreakL->trigger();
    });
    m_form->DoRunL->trigger();
    QVERIFY(!meanwhile.run && !meanwhile.load && !meanwhile.exit && !meanwhile.save);
    QVERIFY(meanwhile.breakShown && meanwhile.readOnly && meanwhile.busy);
    QVERIFY2(!meanwhile.closed, "the window closed while its script ran");
    QVERIFY(m_form);
    QCOMPARE(messagesWith(m_form->mess_FormCantBeClosed), 1);
    QCOMPARE(messagesWith(breakQuestion), 1);
    // The last message is the question, as the refusal to close came before it.
    QCOMPARE(m_messages->last().buttons, (QStringList{u"^Ά&κυρο"_s, u"&ΟΚ"_s}));
    QCOMPARE(m_messages->last().kind, int(mkQuestion));
    QCOMPARE(m_messages->last().escButton, 1);

    const QStringList lines = results();
    // The middle line stands after the script's loop: a script that polls RT_Continue leaves its
    // loop and runs on to its end, so FINISH is written as well.
    QCOMPARE(lines.size(), 3);
    const QString stamp = u"\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d"_s;
    // The path is escaped because its dots would otherwise match any character. START is followed
    // by two blanks and FINISH by one, which keeps the lines aligned.
    QVERIFY2(QRegularExpression(u"^"_s + stamp + u" START  SCRIPT <"_s + QRegularExpression::escape(path) + u">$"_s)
                 .match(lines.at(0)).hasMatch(), qPrintable(lines.at(0)));
    QCOMPARE(lines.at(1), u"Διακοπή μετά από γύρους"_s);
    QVERIFY2(QRegularExpression(u"^"_s + stamp + u" FINISH SCRIPT <"_s + QRegularExpression::escape(path) + u">$"_s)
                 .match(lines.at(2)).hasMatch(), qPrintable(lines.at(2)));
    QVERIFY(m_form->DoRunL->isEnabled() && m_form->DoLoadL->isEnabled() && m_form->DoExitL->isEnabled());
    QVERIFY(m_form->DoSaveL->isEnabled());
    QVERIFY(!m_form->DobreakL->isVisible() && !m_form->DobreakL->isEnabled());
    QVERIFY(!m_form->CurrentFrame()->isReadOnly());
    QVERIFY(!m_form->Form_Is_Busy);
    // Agreeing to the break had cleared it; it must be set again for the next run.
    QVERIFY(m_form->Proc_Continue);
    // A run ended through RT_Continue is not an error.
    QVERIFY(m_form->EMemo->toPlainText().isEmpty());
}

void TestScriptForm::breakAnsweredByDefaultChangesNothing()
{
    QVERIFY(open(255));
    setScript(pollingScript);
    // Both begin as false, so they can only pass if the step has run and read them.
    bool procContinue = false;
    bool rtContinue = false;
    whileRunning([&] {
        m_messages->queueAnswer(breakDefault);
        m_form->DobreakL->trigger();
        procContinue = m_form->Proc_Continue;
        // Read from the running script, to show that the script's own flag is untouched as well as
        // the window's.
        rtContinue = m_form->TheScript().variable(u"RT_Continue"_s).flag();
        // A second break, this time agreed to, is needed because the script would otherwise poll
        // forever and the trigger below would not return.
        whileRunning([&] {
            m_messages->queueAnswer(breakOk);
            m_form->DobreakL->trigger();
        });
    });
    m_form->DoRunL->trigger();
    QVERIFY(procContinue);
    QVERIFY(rtContinue);
    QCOMPARE(messagesWith(breakQuestion), 2);
    QVERIFY(results().last().contains(u"FINISH SCRIPT"_s));
}

// The script never polls: the heartbeat lets the timer in, the first "&ΟΚ"
// clears RT_Continue to no avail, the second stops the run.
void TestScriptForm::runawayLoopEndsOnTheSecondOk()
{
    QVERIFY(open(255));
    setScript(runawayScript);
    bool firstLeftItRunning = false;
    whileRunning([&] {
        m_messages->queueAnswer(breakOk);
        m_form->DobreakL->trigger();
        // After the first agreement the flag is cleared but the run goes on, as this script never
        // looks at it.
        firstLeftItRunning = !m_form->Proc_Continue && m_form->Form_Is_Busy;
        // Relies on Break staying enabled after the first agreement, since whileRunning() waits
        // for that before it presses again.
        whileRunning([&] {
            m_messages->queueAnswer(breakOk);
            m_form->DobreakL->trigger();
        });
    });
    m_form->DoRunL->trigger();
    QVERIFY(firstLeftItRunning);
    const QString errors = m_form->EMemo->toPlainText();
    QVERIFY2(errors.contains(u"Script stopped"_s) && errors.contains(u"2:"_s), qPrintable(errors));
    QCOMPARE(messagesWith(u"Script stopped"_s), 1);
    QCOMPARE(m_form->CurrentFrame()->CaretLine(), 2);
    QVERIFY(!m_form->Form_Is_Busy);
    QVERIFY(m_form->DoRunL->isEnabled());
    // A stopped run has no FINISH line, which is how it differs from a script that ended by
    // itself.
    QVERIFY(!results().last().contains(u"FINISH"_s));

    // The window must be usable after a forced stop. The line is taken from the end, next to last
    // before FINISH, so it does not matter what the first run left in the memo.
    setScript(u"begin ResMemo.Lines.Add('δεύτερη'); end."_s);
    m_form->DoRunL->trigger();
    QCOMPARE(results().value(results().size() - 2), u"δεύτερη"_s);
    QVERIFY(results().last().contains(u"FINISH SCRIPT"_s));
}

// `message` is only a part of the error text. The three rows cover an error in a library function,
// an exception the script raises itself and the refusal to free an object that is not the
// script's.
void TestScriptForm::runTimeErrorEndsTheRun_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("message");
    QTest::newRow("conversion") << u"i := StrToInt('α');"_s << u"'α'"_s;
    QTest::newRow("raised by the script") << u"raise Exception.Create('Λείπει το αρχείο');"_s
                                          << u"Λείπει το αρχείο"_s;
    QTest::newRow("program object freed") << u"ResMemo.Free;"_s << u"belongs to the program"_s;
}

void TestScriptForm::runTimeErrorEndsTheRun()
{
    QFETCH(QString, statement);
    QFETCH(QString, message);
    QVERIFY(open(255));
    setScript(u"var i: Integer;\nbegin\n  "_s + statement + u"\n  ResMemo.Lines.Add('μετά');\nend."_s);
    m_form->DoRunL->trigger();
    const QString errors = m_form->EMemo->toPlainText();
    QVERIFY2(errors.contains(message) && errors.contains(u"3:"_s), qPrintable(errors));
    // The message shows the same text as the error memo, and it shows it once.
    QCOMPARE(messagesWith(errors), 1);
    QCOMPARE(m_messages->last().kind, int(mkStop));
    // Only START is left: neither the statement after the error nor FINISH was reached.
    QCOMPARE(results().size(), 1);
    QVERIFY(results().first().contains(u"START"_s));
    QVERIFY(!m_form->Form_Is_Busy);
    QVERIFY(m_form->DoRunL->isEnabled());
    QVERIFY(!m_form->CurrentFrame()->isReadOnly());
    QCOMPARE(m_form->CurrentFrame()->CaretLine(), 3);
}

void TestScriptForm::runNamesFollowTheWindow()
{
    QVERIFY(open(255));
    // Ticked before the run, while DebugOn is left as it is, so the script meets one flag that is
    // set and one that is not.
    m_form->TestOn->setChecked(true);
    setScript(u"var Grid: TOxalcxGridFormF;\nbegin\n"
              "  if RT_TestOnly then ResMemo.Lines.Add('δοκιμή');\n"
              "  if not RT_DebugOn then ResMemo.Lines.Add('χωρίς debug');\n"
              "  ResMemo.Lines.Add(RT_ApplExeForm.ClassName);\n"
              "  Grid := RT_ApplExeForm;\n"
              "  ErrMemo.Lines.Add(Grid.ClassName);\n"
              "end."_s);
    m_form->DoRunL->trigger();
    // The text of the last message is asked for only when there is one.
    QVERIFY2(m_messages->count() == 0, qPrintable(m_messages->count() ? m_messages->last().text : QString()));
    // Leaves out START in front and FINISH behind. The class name is that of the window itself,
    // also when read through a variable declared as TOxalcxGridFormF.
    QCOMPARE(results().mid(1, 3), (QStringList{u"δοκιμή"_s, u"χωρίς debug"_s, u"TApplScriptFormF"_s}));
    QCOMPARE(m_form->EMemo->toPlainText(), u"TApplScriptFormF"_s);
}

void TestScriptForm::progressDisplayInTheStatusBar()
{
    QVERIFY(open(255));
    TOxalHTMLStatusPanels &panels = m_form->StatusBar->Panels();
    setScript(u"begin PrBar_Init(10, 'Εξαγωγή'); PrBar_Upd(5); end."_s);
    m_form->DoRunL->trigger();
    // The run is over, yet the text and the bar stay until a script calls PrBar_Finish.
    QCOMPARE(panels.Items(TScriptFormF::ProgressInfoPanel)->Text(), u"Εξαγωγή"_s);
    const TProgressStyle &progress = panels.Items(TScriptFormF::ProgressPanel)->Progress();
    // Position 5 of 10 gives 50 percent.
    QCOMPARE(progress.GaugePercentage(), 50);
    QVERIFY(progress.ShowPercentage());
    // Finishing in a second run shows that the display belongs to the window and not to one run.
    // `progress` is a reference, so the checks below read the new state.
    setScript(u"begin PrBar_Finish; end."_s);
    m_form->DoRunL->trigger();
    QCOMPARE(panels.Items(TScriptFormF::ProgressInfoPanel)->Text(), QString());
    QCOMPARE(progress.Position(), 0);
    QVERIFY(!progress.ShowPercentage());
}

void TestScriptForm::clrEmptiesTheResults()
{
    QVERIFY(open(255));
    setScript(u"begin ResMemo.Lines.Add('γραμμή'); end."_s);
    m_form->DoRunL->trigger();
    // Makes sure there is something to empty, or the last check would prove nothing.
    QVERIFY(!results().isEmpty());
    QTest::mouseClick(m_form->ClrButton, Qt::LeftButton);
    QVERIFY(results().isEmpty());
}

void TestScriptForm::settingsComeBackInTheNextWindow()
{
    QVERIFY(open(255));
    const QString path = loadScript(u"begin end."_s);
    // Set to another folder than the one the script is loaded from, so that mixing up the two
    // remembered paths would show.
    m_form->lastCodePath_Save = m_env->dir.path();
    // Wide enough for its tool bar's one row, the window fits where it was.
    m_form->MdiFrame()->setGeometry(37, 23, 940, 650);
    // The size is the form's own while the position is that of its frame, as the saved WRECT holds
    // them. Both this and the settings file's name must be read before closing, when the window is
    // still there.
    const QSize size = m_form->size();
    const QString settingsFile = m_form->SettingsFileName();
    QVERIFY(m_form->CloseWindow());
    // The next open() must not find the old window, so its deletion is waited for.
    QTRY_VERIFY(!m_form);
    QCOMPARE(TOxalIniFile(settingsFile).ReadString(u"RUN_SCRIPTS"_s, u"WRECT"_s, QString()),
             u"37,23,%1,%2"_s.arg(size.width()).arg(size.height()));

    // Reopened as the run-only screen: both screens share the section RUN_SCRIPTS, so settings
    // left by the editor come back here.
    QVERIFY(open(0));
    QCOMPARE(m_form->LastFnList, QStringList{path});
    QCOMPARE(m_form->lastCodePath_Load, m_env->files());
    QCOMPARE(m_form->lastCodePath_Save, m_env->dir.path());
    QCOMPARE(m_form->MdiFrame()->pos(), QPoint(37, 23));
}

void TestScriptForm::freshDialogsStartInTheProgramsScripts()
{
    const QString scripts = Appl_Info->FilesInfo->Appl_Path + u"Scripts"_s;
    // Made before the window opens, which picks its starting folders from what it finds then. With
    // no earlier settings, both dialogs begin in this folder.
    QVERIFY(QDir().mkpath(scripts));
    QVERIFY(open(255));
    QCOMPARE(m_form->lastCodePath_Load, scripts);
    QCOMPARE(m_form->lastCodePath_Save, scripts);
}

// The script's name stands in the program's title only while its window is
// the active one: another window, and the closed script window, give back
// the program's own.
void TestScriptForm::theMainTitleIsGivenBackOnLeaving()
{
    // The display name belongs to the whole application; a known value is set so that its return
    // can be recognised.
    QGuiApplication::setApplicationDisplayName(u"Tavrion"_s);
    QVERIFY(open(0));
    loadScript(u"begin end."_s);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::applicationDisplayName(), u"Εργασία.ipas"_s, 60000);

    constexpr int OtherKind = 9001;
    QPointer<TOxalFormF> other = TOxalFormF::CreateMDI<TOxalFormF>(OtherKind, 0, true, false);
    QVERIFY(other);
    other->show();
    // A click in the middle of the frame's top edge, 8 pixels down, falls on its title bar and
    // activates the window as a user would.
    QTest::mouseClick(other->MdiFrame(), Qt::LeftButton, {}, QPoint(other->MdiFrame()->width() / 2, 8));
    // The activation is waited for by itself, so a failure tells whether the window did not become
    // active or the title did not follow.
    QTRY_VERIFY_WITH_TIMEOUT(other->MdiFrame()->windowState().testFlag(Qt::WindowActive), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::applicationDisplayName(), u"Tavrion"_s, 60000);

    // Coming back must put the script's name in the title again, not only the first loading.
    QTest::mouseClick(m_form->MdiFrame(), Qt::LeftButton, {}, QPoint(m_form->MdiFrame()->width() / 2, 8));
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::applicationDisplayName(), u"Εργασία.ipas"_s, 60000);

    // Ctrl+F4 is sent to the script editor and closes the window from there.
    QTest::keyClick(m_form->CurrentFrame(), Qt::Key_F4, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!m_form, 60000);
    // Compared without waiting: once the window is gone, the title must already be the program's
    // own.
    QCOMPARE(QGuiApplication::applicationDisplayName(), u"Tavrion"_s);
    // cleanup() knows only the script window, so this one is removed here, before the environment
    // goes.
    delete other;
}

QTEST_MAIN(TestScriptForm)
#include "tst_ScriptForm.moc"
