// The card of the scripts kept in the database, on the offscreen platform over
// the demo office, against a real server reached through a recording proxy:
// the pop-up of cached scripts, loading into a locked editor, the question
// about unsaved changes, storing the text with the caches and marks that
// follow, and a second workstation that reloads the row on its notice.

#include "Vell_EditorFrame.h"
#include "Vell_ScriptRecF.h"

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Script.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_FormScript.h>
#include <Vell_HelpTableReloads.h>

#include <QAction>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Upper limit only: the polling comparison that uses it ends as soon as the values match.
constexpr int NoticeWaitMs = 60000;
constexpr int CaseCardScript = 100300;
constexpr int DemoActionsScript = 1;
constexpr int DemoActionCardScript = 3;
constexpr int DemoStampProposal = 2001;
constexpr int DemoPropertyCardScript = 37061;
constexpr int DraftScript = 2;
const QString caseCardDescr = u"Σενάριο καρτέλας υπόθεσης"_s;
const QString unsavedQuestion = u"Έχετε Ακαταχώρητες Αλλαγές στο Φορτωμένο Κώδικα!<br>Αν φορτώσετε το επιλεγμένο "
                                "αρχείο θα χαθούν!!<br>Θέλετε να συνεχίσετε;"_s;

// Rows the tests add beside the demo office's and remove again.
struct TTestScriptRow
{
    int id;
    int categ;
    const char *code;
};
constexpr TTestScriptRow ActionCardScript{100529, 100529, "DEFAULT"};
// Shares category and code with ActionCardScript and differs only in its id, so a store that
// picked the form script by category would be caught.
constexpr TTestScriptRow OtherActionCardRow{7529, 100529, "DEFAULT"};
constexpr TTestScriptRow Creditor142Script{9142, 1, "4142"};
constexpr TTestScriptRow Creditor901Script{9901, 1, "4901"};
constexpr TTestScriptRow TestRows[] = {ActionCardScript, OtherActionCardRow, Creditor142Script, Creditor901Script};

// Returns the script ids of the popup in display order. The first action is the heading, so mid(1)
// leaves it out.
QList<int> itemTags(const QMenu &popup)
{
    QList<int> tags;
    for (QAction *action : popup.actions().mid(1))
        tags.append(action->data().toInt());
    return tags;
}

// Searches the desk's cached script table row by row for the id. A missing row gives a marker text
// rather than an empty string, so that it can't be mistaken for a script with no text.
QString cachedSource(const TVellGlobF &globals, int scriptId)
{
    const TOxalDataSet &scripts = *globals.RTScriptsT;
    for (int row = 0; row < scripts.recordCount(); ++row) {
        if (scripts.valueAt(row, scripts.fieldIndex(u"SCRIPT_ID"_s)).toInt() == scriptId)
            return scripts.stringAt(row, scripts.fieldIndex(u"SCRIPT_SOURCE"_s));
    }
    return u"<not cached>"_s;
}

} // namespace

// All the tests share one office, two desks and one main window, while the card and the message
// recorder are new for each test and each data row. Texts stored by one test stay in the database
// and the caches for the next, so a test must set or read its own starting values.
class TestScriptRec : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensOnceLockedWithNothingLoaded();
    void popupListsTheCachedScriptsInOrder();
    void choosingAScriptShowsItLocked();
    void unsavedChangesAreAskedAbout_data();
    void unsavedChangesAreAskedAbout();
    void storeWritesOnlyTheTextAndReachesTheOtherWorkstation();
    void storeMarksOnlyTheFormScriptOfItsRow_data();
    void storeMarksOnlyTheFormScriptOfItsRow();
    void storeClearsEveryCreditorScriptsMark();
    void storeWithNothingLoadedSendsNothing();

private:
    TVell_ScriptRecF *open();
    void choose(TVell_ScriptRecF *card, int scriptId);
    void editAndStore(TVell_ScriptRecF *card, const QString &text);

    // Declared first and so destroyed last: the proxy and both desks connect to this office.
    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestDesk> m_demo;
    std::unique_ptr<TTestDesk> m_other;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestScriptRec::initTestCase()
{
    Oxal_InitFrameworkTexts();
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The rows go in before either desk logs in, because the expected popup list includes them.
    for (const TTestScriptRow &row : TestRows) {
        m_office.execute(u"insert into T_RT_SCRIPTS (RSCR_ID, RSCR_CATEG, RSCR_CODE, RSCR_DESCR, RSCR_LANG, RSCR_MEMO, "
                         "RSCR_USER_INS) values (?, ?, ?, ?, 1, 'begin end.', 7)"_s,
                         {row.id, row.categ, QString::fromLatin1(row.code), u"Δοκιμή %1"_s.arg(row.id)});
    }
    // This desk connects straight to the office and not through the proxy, so its traffic never
    // adds to the recorded requests.
    m_other = std::make_unique<TTestDesk>(m_office, u"PC-GIORGOS"_s);
    QVERIFY(m_other->logIn(u"GIORGOS"_s, TTestOffice::demoPassword()));
    m_other->client.handNoticesSoon();
    // Only the second desk gets these hooks here. They let its script cache follow a store made on
    // the other desk.
    Vell_Install_HelpTableReloads(m_other->client.dm.NoticeHooks, *m_other->globals, m_other->client.dm, {}, {});
    // The proxy stands between the administrator's desk and the office, so m_proxy->requests()
    // shows what that desk sends.
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    // The office's administrator: the only one the database lets change stored scripts.
    m_demo = std::make_unique<TTestDesk>(m_proxy->port(), u"PC-ADMIN"_s);
    QVERIFY(m_demo->logIn(TTestOffice::adminUser(), TTestOffice::adminPassword()));
    // The editor's settings folders and the window's settings file.
    m_demo->client.info.FilesInfo->Appl_Path = m_demo->dir.filePath(u"Appl/"_s);
    m_demo->client.info.FilesInfo->IniFName = m_demo->dir.filePath(u"Tavrion.ini"_s);
    m_main = Test_ShowMainForm(1200, 800);
}

// Takes things down from the user to the used: the main window before the desk it works on, and
// the administrator's desk before the proxy it is connected through.
void TestScriptRec::cleanupTestCase()
{
    m_main.reset();
    Test_ForgetCurrentDesk();
    m_demo.reset();
    m_other.reset();
    m_proxy.reset();
}

void TestScriptRec::init()
{
    Test_BeginWindowTest(*m_demo, *m_main);
    // A new recorder for each run starts with a count of zero and no queued answers, which the
    // exact message counts in the tests rely on.
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestScriptRec::cleanup()
{
    // The card goes while the recorder is still alive. The cancel case ends with unsaved changes,
    // so a message raised during the discard would still find a recorder.
    Test_DiscardWindowOfKind(TVell_ScriptRecF::WindowKind);
    m_messages.reset();
}

TVell_ScriptRecF *TestScriptRec::open()
{
    Vell_ShowScriptRec();
    return Test_ShownWindow<TVell_ScriptRecF>();
}

// Picks a script as a user would, by triggering its popup item, so loading and any question about
// unsaved changes happen before this returns.
void TestScriptRec::choose(TVell_ScriptRecF *card, int scriptId)
{
    for (QAction *item : card->DbScriptsPopup->actions()) {
        if (item->isEnabled() && item->data().toInt() == scriptId) {
            item->trigger();
            return;
        }
    }
    // QFAIL records the failure and leaves only this helper. The calling test runs on with
    // whatever script the card had before.
    QFAIL(qPrintable(u"no item for script %1"_s.arg(scriptId)));
}

// Replaces the whole text of the loaded script by typing and stores it with the card's shortcut. A
// script must already be chosen, since the edit action is what unlocks the editor.
void TestScriptRec::editAndStore(TVell_ScriptRecF *card, const QString &text)
{
    card->DoEnterEditL->trigger();
    TEditorFrame *editor = card->CurrentFrame();
    editor->setFocus();
    // With everything selected, the first typed character replaces the old text.
    editor->selectAll();
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        // Return is pressed between lines and not after the last: "begin\n{ x }\nend." gives three
        // typed lines and two key presses, with no line break at the end.
        if (i > 0)
            QTest::keyClick(editor, Qt::Key_Return);
        TTestWindowDriver::typeText(editor, lines.at(i));
    }
    // F12 is the shortcut of DoStoreRecL, so the store runs through the action and not by a direct
    // call.
    QTest::keyClick(editor, Qt::Key_F12);
}

void TestScriptRec::opensOnceLockedWithNothingLoaded()
{
    Vell_ShowScriptRec();
    Vell_ShowScriptRec();
    // Two calls must leave a single card, because the second shows the existing one again.
    QCOMPARE(m_main->findChildren<TVell_ScriptRecF *>().size(), 1);
    auto *card = Test_ShownWindow<TVell_ScriptRecF>();
    QVERIFY(card);
    // A Rec_ID of 0 means that no script is loaded.
    QCOMPARE(card->Rec_ID, 0);
    QCOMPARE(card->EditorTabs->count(), 1);
    QVERIFY(card->CurrentFrame()->ReadOnly());
    QVERIFY(card->CurrentFrame()->toPlainText().isEmpty());
    QCOMPARE(card->BasCaption(), u"Μεταβολή Script Εφαρμογής"_s);
    QVERIFY(!card->DoRunL->isVisible() && !card->DoRunL->isEnabled());
    QVERIFY(!card->DoEnterEditL->isVisible());
    QCOMPARE(card->DoStoreRecL->shortcut(), QKeySequence(Qt::Key_F12));
    QCOMPARE(card->DoStoreRecL->toolTip(), u"Καταχώρηση στην Βάση"_s);
    QCOMPARE(card->DoRefreshL->toolTip(), u"Ανανέωση από την Βάση"_s);
    QCOMPARE(card->IniSection, u"A_REC_SCRIPT"_s);
}

void TestScriptRec::popupListsTheCachedScriptsInOrder()
{
    TVell_ScriptRecF *card = open();
    QVERIFY(card);
    const QList<QAction *> items = card->DbScriptsPopup->actions();
    QVERIFY(!items.isEmpty());
    QCOMPARE(items.first()->text(), u"Διαθέσιμα Scripts"_s);
    // The order is ascending by id, so the test rows fall between the demo office's: 7529, 9142
    // and 9901 come after 2001 and before 37061.
    const QList<int> expected{DemoActionsScript,    DemoActionCardScript, DemoStampProposal,
                              OtherActionCardRow.id, Creditor142Script.id, Creditor901Script.id,
                              DemoPropertyCardScript, CaseCardScript, ActionCardScript.id};
    QCOMPARE(itemTags(*card->DbScriptsPopup), expected);
    // The full comparison above already excludes this id. The separate check states the rule that
    // script 2 is not offered.
    QVERIFY(!itemTags(*card->DbScriptsPopup).contains(DraftScript));
    // Index 0 is the heading, so the first script, id 1, is at index 1.
    QCOMPARE(items.at(1)->text(), u"Κοινό σενάριο ενεργειών υπόθεσης"_s);
    QVERIFY(card->DbScriptsPopup->minimumWidth() >= 200);
}

void TestScriptRec::choosingAScriptShowsItLocked()
{
    TVell_ScriptRecF *card = open();
    choose(card, CaseCardScript);
    QCOMPARE(card->Rec_ID, CaseCardScript);
    // The expected text is read directly from the office, so the card isn't compared with the
    // desk's own cache. The id is written out in the query and must change together with
    // CaseCardScript.
    const auto stored = m_office.read(u"select RSCR_MEMO from T_RT_SCRIPTS where RSCR_ID = 100300"_s);
    QVERIFY(!stored->isEmpty());
    stored->first();
    QCOMPARE(card->CurrentFrame()->toPlainText(), stored->fieldByName(u"RSCR_MEMO"_s).asString());
    // Guards the comparison above, which two empty texts would also pass.
    QVERIFY(card->CurrentFrame()->toPlainText().contains(u"begin"_s));
    QVERIFY(card->CurrentFrame()->ReadOnly());
    QCOMPARE(card->CurrentFrame()->DbRecID, CaseCardScript);
    QCOMPARE(card->EditorTabs->tabText(0), caseCardDescr);
    QCOMPARE(card->BasCaption(), u"Μεταβολή Script Εφαρμογής [Script ID:100300 - Σενάριο καρτέλας υπόθεσης]"_s);
    QVERIFY(card->DoEnterEditL->isVisible() && card->DoEnterEditL->isEnabled());
    QVERIFY(!card->is_changed);
}

void TestScriptRec::unsavedChangesAreAskedAbout_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("loaded");
    // Answers are button positions counted from 1 in the order the question lists them: 1 is
    // cancel, which is also the Esc button, and 2 is yes.
    QTest::newRow("cancel keeps the changes") << 1 << CaseCardScript;
    QTest::newRow("yes loads the other script") << 2 << DemoActionsScript;
}

void TestScriptRec::unsavedChangesAreAskedAbout()
{
    QFETCH(int, answer);
    QFETCH(int, loaded);
    TVell_ScriptRecF *card = open();
    choose(card, CaseCardScript);
    card->DoEnterEditL->trigger();
    QVERIFY(!card->CurrentFrame()->ReadOnly());
    // Typing at the end adds to the loaded text instead of putting the change at its start.
    card->CurrentFrame()->moveCursor(QTextCursor::End);
    TTestWindowDriver::typeText(card->CurrentFrame(), u"\n{ αλλαγή }"_s);
    QVERIFY(card->is_changed);
    const QString edited = card->CurrentFrame()->toPlainText();

    // The answer must be queued first, because the question is asked and answered inside choose().
    m_messages->queueAnswer(answer);
    choose(card, DemoActionsScript);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, unsavedQuestion);
    QCOMPARE(m_messages->last().buttons, (QStringList{u"^Ά&κυρο"_s, u"&Ναί"_s}));
    QCOMPARE(m_messages->last().escButton, 1);
    // After cancel the card must still hold 100300, although another item was triggered. After yes
    // it holds script 1.
    QCOMPARE(card->Rec_ID, loaded);
    if (answer == 1) {
        QCOMPARE(card->CurrentFrame()->toPlainText(), edited);
        QVERIFY(card->is_changed);
        QVERIFY(!card->CurrentFrame()->ReadOnly());
    } else {
        QCOMPARE(card->CurrentFrame()->toPlainText(), u"begin end."_s);
        QVERIFY(!card->is_changed);
        QVERIFY(card->CurrentFrame()->ReadOnly());
    }
}

void TestScriptRec::storeWritesOnlyTheTextAndReachesTheOtherWorkstation()
{
    // Names the columns that a store must leave alone. RSCR_MEMO is missing on purpose, and a
    // column added here is compared by the loop below without further change.
    const QString before = u"select RSCR_CATEG, RSCR_CODE, RSCR_DESCR, RSCR_LANG, RSCR_USER_INS, RSCR_WHEN_INS "
                           "from T_RT_SCRIPTS where RSCR_ID = 7529"_s;
    const auto unchanged = m_office.read(before);
    QVERIFY(!unchanged->isEmpty());
    unchanged->first();
    TVell_ScriptRecF *card = open();
    choose(card, OtherActionCardRow.id);
    const QString text = u"begin\n{ νέο κείμενο }\nend."_s;
    m_proxy->clear();
    editAndStore(card, text);

    const auto stored = m_office.read(u"select * from T_RT_SCRIPTS where RSCR_ID = 7529"_s);
    QVERIFY(!stored->isEmpty());
    stored->first();
    QCOMPARE(stored->fieldByName(u"RSCR_MEMO"_s).asString(), text);
    // Goes through the columns of the earlier read and finds each by name in the new one, since
    // "select *" may return them in another order.
    for (int column = 0; column < unchanged->fieldCount(); ++column) {
        const QString name = unchanged->field(column)->name();
        QCOMPARE(stored->fieldByName(name).value(), unchanged->field(column)->value());
    }
    QVERIFY(!card->is_changed);
    QVERIFY(!card->CurrentFrame()->ReadOnly()); // stored, still editable
    // The storing desk's own cache must be right at once, with no waiting.
    QCOMPARE(cachedSource(*m_demo->globals, OtherActionCardRow.id), text);
    // The other desk learns of the change by a notice that arrives later, so its cache is polled
    // while events are processed.
    QTRY_COMPARE_WITH_TIMEOUT(cachedSource(*m_other->globals, OtherActionCardRow.id), text, NoticeWaitMs);
}

void TestScriptRec::storeMarksOnlyTheFormScriptOfItsRow_data()
{
    QTest::addColumn<int>("scriptId");
    QTest::addColumn<bool>("marked");
    QTest::newRow("the action card's form script") << ActionCardScript.id << true;
    QTest::newRow("another row of the same category") << OtherActionCardRow.id << false;
}

void TestScriptRec::storeMarksOnlyTheFormScriptOfItsRow()
{
    QFETCH(int, scriptId);
    QFETCH(bool, marked);
    const std::shared_ptr<TVell_FormScript> actionCard = m_demo->globals->Get_Needed_FormScript(529);
    QVERIFY(actionCard);
    // The script objects outlive a single data row, so both marks are set by hand. The first row's
    // MustReread would otherwise still be there in the second.
    actionCard->Tag = TVell_FormScript::Compiled;
    // A control: form script 300 belongs to row 100300, which is not stored here, so its mark must
    // stay as it is in both cases.
    const std::shared_ptr<TVell_FormScript> caseCard = m_demo->globals->Get_Needed_FormScript(300);
    QVERIFY(caseCard);
    caseCard->Tag = TVell_FormScript::Compiled;

    TVell_ScriptRecF *card = open();
    choose(card, scriptId);
    editAndStore(card, u"begin { %1 } end."_s.arg(scriptId));
    QCOMPARE(card->Rec_ID, scriptId);
    // Storing row 100529 must mark form script 529 for rereading. Storing row 7529 must not,
    // though its category is also 100529.
    QCOMPARE(actionCard->Tag == TVell_FormScript::MustReread, marked);
    QCOMPARE(caseCard->Tag, int(TVell_FormScript::Compiled));
}

void TestScriptRec::storeClearsEveryCreditorScriptsMark()
{
    TVellGlobF &globals = *m_demo->globals;
    const std::shared_ptr<TVell_FormScript> creditor142 = globals.Get_Needed_CreditorScript(142);
    const std::shared_ptr<TVell_FormScript> creditor901 = globals.Get_Needed_CreditorScript(901);
    QVERIFY(creditor142 && creditor901);
    QCOMPARE(creditor142->Tag, int(TVell_FormScript::Loaded));
    QVERIFY(!globals.Get_Needed_CreditorScript(144)); // no stored row

    TVell_ScriptRecF *card = open();
    choose(card, Creditor142Script.id);
    const QString text = u"begin { εντολή 142 } end."_s;
    editAndStore(card, text);
    QCOMPARE(creditor142->Tag, int(TVell_FormScript::MustReread));
    // Only the row of creditor 142 was stored, yet 901 is marked as well: a creditor store marks
    // both held scripts, not just its own.
    QCOMPARE(creditor901->Tag, int(TVell_FormScript::MustReread));
    // Asking for the script again is what rereads it. The object held since the start then returns
    // to Loaded, so the getter refreshes that same object.
    QCOMPARE(globals.Get_Needed_CreditorScript(142)->Script.source(), text);
    QCOMPARE(creditor142->Tag, int(TVell_FormScript::Loaded));
}

void TestScriptRec::storeWithNothingLoadedSendsNothing()
{
    TVell_ScriptRecF *card = open();
    // Cleared after the card is open, so requests made while opening it don't count.
    m_proxy->clear();
    QCOMPARE(card->DoStoreRecLExecute(), int(TVell_ScriptRecF::NothingLoaded));
    QTest::keyClick(card, Qt::Key_F12);
    // The absence of a request can't be polled for, so events run for a fixed time in which a late
    // one would show up.
    QTest::qWait(200);
    QCOMPARE(m_proxy->requests().size(), 0);
    QCOMPARE(m_messages->count(), 0);
}

QTEST_MAIN(TestScriptRec)
#include "tst_ScriptRec.moc"
