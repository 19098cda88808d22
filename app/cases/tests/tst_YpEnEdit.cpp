// Working on the actions of a case in its window, on the offscreen platform
// against a real server of the test office: deleting new and stored
// actions, the locks that keep a second client off the case, the re-read
// with its return point, finding by ID, work timers and threads. The
// collection case Ε-302/2026 of the demo office carries actions on every
// page and threads 1 to 3.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>
#include <Tavrion_WindowDriver.h>

#include <OxalGlobals.h>
#include <Oxal_ActionLocks.h>
#include <Oxal_Alert.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_Edit.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridDataController.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_ScriptModules.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_Strings.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_DurationQuestion.h>
#include <Vell_ApplInfo.h>
#include <Vell_CategTree.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_OneEnClass.h>
#include <Vell_OneEnCustomF.h>
#include <Vell_ProductScriptModule.h>
#include <Vell_TelInfo.h>
#include <Vell_UserRightsLoad.h>
#include <Vell_YpEnF.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Drives one case's action window the way a user would: a test opens it, triggers its menu actions
// and then checks the in-memory action and thread tables, the recorded messages and, where storing
// matters, the rows on the server. Answers to message boxes and input dialogs are set up before
// the trigger, since the call that asks does not return until it is answered. One server, two
// logged-in stations and one main form serve the whole run, so a stored change stays for later
// tests, while an unstored one goes with the window in cleanup(). Locks are checked by letting the
// second station ask for the same case.
constexpr int EnergTable = 1024;
constexpr int EconomTable = 2048;

// Closes every lock-holder window a refused lock shows.
class THolderCloser : public QObject
{
public:
    // The lock-holder window is modal and would block the call under test in its own event loop.
    // The timer keeps firing inside that loop, so the window is closed from there and the call can
    // return its refusal.
    THolderCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto *window = qobject_cast<TOxalOneLockF *>(QApplication::activeModalWidget())) {
                ++shown;
                window->CloseB->click();
            }
        });
        m_timer.start(10);
    }
    // Counts the windows closed, so a test can prove that a lock was refused visibly and not just
    // silently.
    int shown = 0;

private:
    QTimer m_timer;
};

// Does nothing for a null pointer or a widget of another class, because the cast then yields null.
// A caller that needs the box to exist has to check that itself.
void tickBox(QWidget *box)
{
    if (auto *check = qobject_cast<TOxalHTMLCheckBox *>(box))
        check->SetChecked(true);
}

// The open action card, none when no card is open.
TOneEnCustomF *openCard()
{
    // Searches every widget of the application, hidden ones included, and takes the first card. A
    // card left over from an earlier test would be found too, which is why the tests close theirs
    // and flush its deferred delete.
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *card = qobject_cast<TOneEnCustomF *>(widget))
            return card;
    return nullptr;
}

} // namespace

class TestYpEnEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase() before this slot although it is declared later. After that the
    // tests run in declaration order, and init() and cleanup() surround each data row, not just
    // each test.
    void durationQuestionMinutes_data();
    void durationQuestionMinutes();
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void addingToAnExpiredCaseAsksFirst_data();
    void addingToAnExpiredCaseAsksFirst();
    void deletingANewActionRemovesItAtOnce();
    void deletingAStoredActionMarksItUntilTheStore();
    void ledgerMadeActionIsNotDeleted();
    void feesLevel3CannotOpenAStoredFee();
    void locksKeepTheSecondClientOff();
    void refreshKeepingChangesKeepsTheLocks();
    void refreshStandsOnTheSameAction();
    void findByIdSwitchesToThePage();
    void findByIdMissingSaysSo();
    void workTimer_data();
    void workTimer();
    void workTimerOfAnUnknownTypeIsKept();
    void threadProposalIsHighestPlusOne();
    void takenThreadNumberKeepsTheDialogOpen();
    void deletingAThreadMovesItsActions();
    void generalThreadCannotBeChanged();
    void oneThreadPerOpponent();
    void threadsForThreeOpponentsOneWithAThread();
    void insertRightDecidesAtThePicker();
    void pickedTypeCardTakesTheFirstKeys_data();
    void pickedTypeCardTakesTheFirstKeys();
    void feesLevel3OpensANewFee();
    void firstThreadOfACaseIsOne();
    void threadColumnTexts_data();
    void threadColumnTexts();
    void opponentThreadTexts();
    void applyingAThreadToTheSelectedActions();
    void amendingAThread();
    void threadChangeNeedsTheCase();
    void enterOpensTheCurrentAction();
    void calledPhoneText_data();
    void creditorDatedDebtorsAreAskedAbout_data();
    void creditorDatedDebtorsAreAskedAbout();
    void calledPhoneText();

private:
    // A caseId of 0 stands for the collection case in m_case. The result is null when no window
    // was made.
    TYpEnF *open(int caseId = 0);
    // The row of AllEnT of a stored action of the table not made by a ledger document.
    int storedAction(TYpEnF &window, int table, bool fee = false);
    // Returns nothing because QVERIFY leaves its function with a plain return. A failed check here
    // ends this helper, not the test that called it.
    void selectOnPage(TYpEnF &window, int table, int enId);
    QStringList messageTexts() const;

    // Members are destroyed in reverse order, so the server declared first outlives the stations
    // that are connected to it.
    TTestOffice m_office;
    QTemporaryDir m_dir;
    std::unique_ptr<TTestWorkstation> m_station;
    std::unique_ptr<TTestWorkstation> m_other;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Held by value and reached by the application through global pointers. Whatever a test
    // changes in it, such as telephony lists or customer numbers, lasts into the next test unless
    // it is cleared.
    TVell_ApplInfo m_info;
    // Becomes null by itself once the window is deleted. cleanup() waits for exactly that, so the
    // window may also go away during a test without leaving a dangling pointer.
    QPointer<TYpEnF> m_window;
    int m_case = 0;
    // The fees level that init() replaced, given back in cleanup() so that a test running with
    // level 3 does not affect the next one.
    QVariant m_feesLevel;
};

// Number and noun must agree after rounding: 0.6 is shown as 1 and takes the singular, while 0
// takes the plural just as 2 does.
void TestYpEnEdit::durationQuestionMinutes_data()
{
    QTest::addColumn<double>("present");
    QTest::addColumn<QString>("minutes");
    QTest::newRow("one minute") << 1.0 << u"(<b>1</b> λεπτό)"_s;
    QTest::newRow("rounded to one") << 0.6 << u"(<b>1</b> λεπτό)"_s;
    QTest::newRow("two minutes") << 2.0 << u"(<b>2</b> λεπτά)"_s;
    QTest::newRow("none") << 0.0 << u"(<b>0</b> λεπτά)"_s;
}

// Needs no window. The minutes already present vary by row, while the second duration stays at 90,
// so its text is the same in each row.
void TestYpEnEdit::durationQuestionMinutes()
{
    QFETCH(double, present);
    QFETCH(QString, minutes);
    const QString question = Vell_DurationChargedQuestion(present, 90);
    QVERIFY2(question.contains(u"απασχόληση <b>"_s) && question.contains(minutes), qPrintable(question));
    QVERIFY(question.contains(u"(<b>90</b> λεπτά)"_s));
}

// The order matters: the server must run before the stations can use its port, the stations must
// be logged in before users and help tables are read through their data module, and the global
// pointers must be set before the main form is shown.
void TestYpEnEdit::initTestCase()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(m_dir.filePath(u"Private"_s)));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // What the cases' setup entry registers for every script: the office's
    // common action-card script reads the action through it.
    Oxal_RegisterScriptModule(std::make_shared<TFunctions>());
    m_station = std::make_unique<TTestWorkstation>(m_office.port(), u"PC-01"_s);
    // A failed login ends the setup here. Qt Test then skips the test functions, so none of them
    // runs against half-built globals.
    QVERIFY(m_station->logInDrainingByHand(u"DEMO"_s, Uni_UpperCase(TTestOffice::demoPassword())));
    m_other = std::make_unique<TTestWorkstation>(m_office.port(), u"PC-02"_s);
    QVERIFY(m_other->logInAsAdmin());
    m_info.Init_Info();
    m_info.Appl_Level = 600;
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    // Points into m_station, so it is valid just as long as that station lives. cleanupTestCase()
    // clears it once the station is gone.
    User_Info = &m_station->user;
    // Private files and settings go to the temporary directory, so a run neither reads nor changes
    // those of the person running it.
    m_info.FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
    m_info.FilesInfo->IniFName = m_dir.filePath(u"Private/Tavrion.ini"_s);
    m_info.FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    m_globals = std::make_unique<TVellGlobF>();
    m_info.Appl_GlobalsForm = m_globals.get();
    m_info.Appl_DataModule = &m_station->dm;
    Vell_ReLoad_CurrUser(*m_globals, m_station->dm, m_station->user, false, false);
    Vell_Load_HelpTables(*m_globals, m_station->dm, 255, u"04.107"_s);
    m_main = Test_ShowMainForm(1200, 900);
    // The case is found by its archive number and its ID is read from the server, so the tests do
    // not depend on the number the demo data gave it.
    const TOxalTableImage found = m_office.query(u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {u"Ε-302/2026"_s});
    QVERIFY(!found.rows.isEmpty());
    m_case = found.rows.at(0).at(0).toInt();
}

// A new recorder for each row is what lets tests compare the complete message list: texts and
// unused answers of an earlier row cannot leak in.
void TestYpEnEdit::init()
{
    Init_GlWindArray();
    m_info.MainForm = m_main.get();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_feesLevel = Tavrion_SetCachedQueryLevel(*m_globals, 100003, 10);
}

// Qt Test calls this after a failed check too, so a test that stops halfway still loses its window
// and gives back the fees level.
void TestYpEnEdit::cleanup()
{
    if (m_window) {
        // Tests often end with unstored marks. Dropping the changed flag first keeps the close
        // from depending on what the test left behind.
        m_window->is_changed = false;
        m_window->CloseWindow();
    }
    // Runs the event loop until the window is really deleted. Going on earlier would let its state
    // reach into the next test, which opens the same case again.
    QTRY_VERIFY(m_window.isNull());
    // Deferred deletes wait for control to return to the right event loop level. Sending them
    // explicitly removes closed windows now, before the window array is set up anew.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Falls back to level 10, the level init() sets, when no earlier level was known.
    Tavrion_SetCachedQueryLevel(*m_globals, 100003, m_feesLevel.isNull() ? 10 : m_feesLevel.toInt());
    m_messages.reset();
    Init_GlWindArray();
}

// Takes things down in the reverse order of initTestCase(): main form, globals, second station,
// first station. The global pointers are cleared after that.
void TestYpEnEdit::cleanupTestCase()
{
    m_main.reset();
    m_globals.reset();
    m_other.reset();
    m_station.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

// The window is remembered in m_window, so cleanup() closes it without the test having to do so.
// Opening a second case in one test would replace that pointer and leave the first window out of
// cleanup().
TYpEnF *TestYpEnEdit::open(int caseId)
{
    m_window = Vell_ShowCaseActions(caseId ? caseId : m_case);
    if (m_window)
        m_window->show();
    return m_window;
}

// Searching by properties instead of a fixed ID keeps the tests independent: one that deletes an
// action on the server does not take away the row another expects. On success the cursor of AllEnT
// stays on the row found; 0 means that no row fits.
int TestYpEnEdit::storedAction(TYpEnF &window, int table, bool fee)
{
    TOxalDataSet &all = *window.AllEnT;
    for (all.first(); !all.eof(); all.next())
        if (all.fieldByName(u"PHYS_TABLEID"_s).asInteger() == table
            && all.fieldByName(u"ENCALC_MEMSTATUS"_s).asInteger() == 2 && all.fieldByName(u"EN_INT1"_s).asInteger() < 1
            && all.fieldByName(u"ET_KODID"_s).asString().startsWith(u"04001"_s) == fee)
            return all.fieldByName(u"EN_ID"_s).asInteger();
    return 0;
}

// The menu actions work on the current row of the page, so moving the cursor of AllEnT is not
// enough. The key is the pair of table and ID, because an ID alone does not say which table the
// action belongs to.
void TestYpEnEdit::selectOnPage(TYpEnF &window, int table, int enId)
{
    window.SelectPage(0);
    QVERIFY(window.PageTable(0)->locate(u"PHYS_TABLEID;EN_ID"_s, {table, enId}));
}

// Gives the texts in the order shown since init(). Comparing with an empty list therefore proves
// that nothing was said at all, while a test expecting several messages looks at the last one.
QStringList TestYpEnEdit::messageTexts() const
{
    QStringList texts;
    for (const TOxalMessageRequest &message : m_messages->messages())
        texts.append(message.text);
    return texts;
}

// The answer is the number of the button chosen: here 1 is cancel and 2 is yes. Other questions in
// these tests count their buttons differently.
void TestYpEnEdit::addingToAnExpiredCaseAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("pickerOpens");
    QTest::newRow("cancel stops") << 1 << false;
    QTest::newRow("yes opens the picker") << 2 << true;
}

void TestYpEnEdit::addingToAnExpiredCaseAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, pickerOpens);
    TYpEnF *window = open();
    QVERIFY(window);
    // Set on the open window, not on the server, so the case is expired for this row alone.
    window->Case_Status = 1980;
    m_messages->queueAnswer(answer);
    window->AddByTreeCodeL->trigger();
    QCOMPARE(messageTexts(),
             QStringList{u"Πρόκειται να καταχωρήσετε ενέργεια σε μία Λήξασα Υπόθεση!<br>Είσθε Σίγουροι;"_s});
    TOxalFormF *picker = Find_WindowForm(TGetEnTypeF::WindowKind, 0);
    QCOMPARE(picker != nullptr, pickerOpens);
    if (picker) {
        // Checks that the window asked for the picker with the reason for adding, as the same
        // picker kind carries a reason in its parameters.
        QCOMPARE(qobject_cast<TGetEnTypeF *>(picker)->Params.Reason, 1);
        // The picker is a window of its own and is not the one cleanup() closes, so it has to be
        // closed and flushed here.
        picker->CloseWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void TestYpEnEdit::deletingANewActionRemovesItAtOnce()
{
    TYpEnF *window = open();
    QVERIFY(window);
    const int before = window->AllEnT->recordCount();
    // A row that exists in memory alone is built by hand: a negative ID and status 1. It must be
    // posted before selectOnPage() can find it on the page.
    window->AllEnT->last();
    window->AllEnT->append();
    window->AllEnT->fieldByName(u"EN_ID"_s).setInteger(-101);
    window->AllEnT->fieldByName(u"PHYS_TABLEID"_s).setInteger(EnergTable);
    window->AllEnT->fieldByName(u"ENCALC_MEMSTATUS"_s).setInteger(1);
    window->AllEnT->fieldByName(u"ET_KODID"_s).setString(u"010010000000"_s);
    window->AllEnT->post();
    selectOnPage(*window, EnergTable, -101);
    m_messages->queueAnswer(1);
    window->DelEnergeiaL->trigger();
    // The count is back to where it was, so the row is gone and not just marked. Nothing on the
    // server needs guarding for such a row, hence neither the special lock nor an entry in the
    // lock list may remain.
    QCOMPARE(window->AllEnT->recordCount(), before);
    QVERIFY(!window->SpecialLockWritten);
    QVERIFY(m_station->dm.ActionLocks().LEnT().isEmpty());
}

// Deletion has two steps. The trigger sets status 4 and takes the lock while the server still has
// the row; the store then removes it from both places.
void TestYpEnEdit::deletingAStoredActionMarksItUntilTheStore()
{
    TYpEnF *window = open();
    QVERIFY(window);
    const int enId = storedAction(*window, EnergTable);
    QVERIFY(enId > 0);
    selectOnPage(*window, EnergTable, enId);
    m_messages->queueAnswer(1);
    window->DelEnergeiaL->trigger();
    QVERIFY(window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, {EnergTable, enId}));
    QCOMPARE(window->AllEnT->fieldByName(u"ENCALC_MEMSTATUS"_s).asInteger(), 4);
    QVERIFY(window->SpecialLockWritten);
    // Asks the server directly, because the window's own table would not show whether the deletion
    // had already been sent.
    QCOMPARE(m_office.query(u"select count(*) from T_ENERG where EN_ID = ?"_s, {enId}).rows.at(0).at(0).toInt(), 1);
    window->DoStoreRecL->trigger();
    QCOMPARE(m_office.query(u"select count(*) from T_ENERG where EN_ID = ?"_s, {enId}).rows.at(0).at(0).toInt(), 0);
    QVERIFY(!window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, {EnergTable, enId}));
}

void TestYpEnEdit::ledgerMadeActionIsNotDeleted()
{
    TYpEnF *window = open();
    QVERIFY(window);
    const int enId = storedAction(*window, EconomTable);
    QVERIFY(enId > 0);
    QVERIFY(window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, {EconomTable, enId}));
    window->AllEnT->edit();
    // storedAction() leaves out rows with EN_INT1 of 1 or more, so an ordinary row is taken and
    // turned into a ledger-made one in memory. The server copy stays as it was.
    window->AllEnT->fieldByName(u"EN_INT1"_s).setInteger(5);
    window->AllEnT->post();
    selectOnPage(*window, EconomTable, enId);
    m_messages->queueAnswer(1);
    window->DelEnergeiaL->trigger();
    QCOMPARE(m_messages->last().text, u"Η κίνηση αυτή έχει δημιουργηθεί μέσω Πράξης και δεν μπορεί να μεταβληθεί / "
                                      "διαγραφεί απευθείας!"_s);
    QVERIFY(window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, {EconomTable, enId}));
    // Still 2: the refusal must come before the row is marked, and before the lock is written, or
    // a later store would act on it.
    QCOMPARE(window->AllEnT->fieldByName(u"ENCALC_MEMSTATUS"_s).asInteger(), 2);
    QVERIFY(!window->SpecialLockWritten);
}

void TestYpEnEdit::feesLevel3CannotOpenAStoredFee()
{
    // Set before the window opens, so the reduced level holds from its first use. cleanup()
    // restores the old one.
    Tavrion_SetCachedQueryLevel(*m_globals, 100003, 3);
    TYpEnF *window = open();
    QVERIFY(window);
    const int enId = storedAction(*window, EconomTable, true);
    QVERIFY(enId > 0);
    selectOnPage(*window, EconomTable, enId);
    window->OpenEnergeiaL->trigger();
    QCOMPARE(messageTexts(), QStringList{u"Έχετε Περιορισμένη Πρόσβαση στις Κινήσεις Αμοιβών!<br>Η "
                                         "μεταβολή/διαγραφή Ενέργειας δεν επιτρέπεται!"_s});
    QVERIFY(!Find_WindowForm(521, 0));
}

// Client A's mark holds the case; B is refused until A has stored.
void TestYpEnEdit::locksKeepTheSecondClientOff()
{
    // Must exist before the second station asks for the lock, since the refusal opens a modal
    // window that nothing else would close.
    THolderCloser closer;
    TYpEnF *window = open();
    QVERIFY(window);
    const int enId = storedAction(*window, EconomTable);
    QVERIFY(enId > 0);
    selectOnPage(*window, EconomTable, enId);
    m_messages->queueAnswer(1);
    window->DelEnergeiaL->trigger();
    QVERIFY(window->SpecialLockWritten);
    TOxalActionLocks &other = m_other->dm.ActionLocks();
    // The second station asks for a new lock on the same case and gets -1 for refused. After the
    // store the same call yields 1, which shows that the first mark was the obstacle.
    QCOMPARE(other.Lock_YpEnRec(m_case, EnergTable, 1, {}, TOxalActionLocks::InActionsWindow), -1);
    // Stored, nothing is left for the locks to guard: the case is free.
    window->DoStoreRecL->trigger();
    QVERIFY(!window->SpecialLockWritten);
    QCOMPARE(other.Lock_YpEnRec(m_case, EnergTable, 1, {}, TOxalActionLocks::InActionsWindow), 1);
    // The lock just granted belongs to the second station, which stays logged in for the whole
    // run. Left in place it would shut later tests out of the case.
    other.Release_WindowRows(m_case);
}

// The deletion is never stored, so the action is still on the server for later tests.
void TestYpEnEdit::refreshKeepingChangesKeepsTheLocks()
{
    THolderCloser closer;
    TYpEnF *window = open();
    QVERIFY(window);
    const int enId = storedAction(*window, EnergTable);
    QVERIFY(enId > 0);
    selectOnPage(*window, EnergTable, enId);
    m_messages->queueAnswer(1);
    window->DelEnergeiaL->trigger();
    QVERIFY(window->is_changed);
    // Answers the refresh question with the choice that keeps the changes. The re-read then has to
    // put status 4 back on the fresh row and hold the lock throughout, which the second station's
    // refusal confirms.
    m_messages->queueAnswer(2);
    window->DoRefreshL->trigger();
    QVERIFY(window->SpecialLockWritten);
    QVERIFY(window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, {EnergTable, enId}));
    QCOMPARE(window->AllEnT->fieldByName(u"ENCALC_MEMSTATUS"_s).asInteger(), 4);
    QCOMPARE(m_other->dm.ActionLocks().Lock_YpEnRec(m_case, EnergTable, 1, {}, TOxalActionLocks::InActionsWindow), -1);
}

// The re-read refills the table and so loses the cursor. Both ID and table are compared, because
// standing on an action of another table with the same number would be wrong.
void TestYpEnEdit::refreshStandsOnTheSameAction()
{
    TYpEnF *window = open();
    QVERIFY(window);
    const int enId = storedAction(*window, EconomTable);
    QVERIFY(enId > 0);
    QVERIFY(window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, {EconomTable, enId}));
    window->DoRefreshL->trigger();
    QCOMPARE(window->AllEnT->fieldByName(u"EN_ID"_s).asInteger(), enId);
    QCOMPARE(window->AllEnT->fieldByName(u"PHYS_TABLEID"_s).asInteger(), EconomTable);
}

void TestYpEnEdit::findByIdSwitchesToThePage()
{
    TYpEnF *window = open();
    QVERIFY(window);
    const int enId = storedAction(*window, EconomTable);
    QVERIFY(enId > 0);
    // Starts on page 1, where the economic action is not listed, so finding it requires the switch
    // to page 2 and not just a move of the cursor.
    window->SelectPage(1);
    // Registered before the trigger, because the trigger runs the dialog modally. Input 1 is the
    // ID and input 2 the kind, chosen by the table number stored with the combo entry.
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [enId](TSimpleInputForm *dialog) {
        qobject_cast<TOxalNumEdit *>(dialog->co[1].input)->SetValue(enId);
        qobject_cast<TOxalComboBox *>(dialog->co[2].input)->SelectByObjAsInt(EconomTable, false);
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
    window->FindEnByIDL->trigger();
    QCOMPARE(messageTexts(), QStringList());
    QCOMPARE(window->CurrentPage(), 2);
    QCOMPARE(window->PageTable(2)->fieldByName(u"EN_ID"_s).asInteger(), enId);
}

void TestYpEnEdit::findByIdMissingSaysSo()
{
    TYpEnF *window = open();
    QVERIFY(window);
    window->SelectPage(1);
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [](TSimpleInputForm *dialog) {
        qobject_cast<TOxalNumEdit *>(dialog->co[1].input)->SetValue(99);
        qobject_cast<TOxalComboBox *>(dialog->co[2].input)->SelectByObjAsInt(EconomTable, false);
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
    window->FindEnByIDL->trigger();
    QCOMPARE(messageTexts(), QStringList{u"Η ενέργεια με ID <b>99</b><br>καί Είδους: <b>Οικονομικές</b> ΔΕΝ βρέθηκε!"_s});
    // A failed search leaves the user on the page he was on.
    QCOMPARE(window->CurrentPage(), 1);
}

// The action has 90 minutes and the timer brings 30: adding gives 120, replacing gives 30, and
// cancelling keeps 90 with -1 as the result.
void TestYpEnEdit::workTimer_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("result");
    QTest::newRow("add") << 1 << 120.0 << 0;
    QTest::newRow("replace") << 2 << 30.0 << 0;
    QTest::newRow("cancel") << 3 << 90.0 << -1;
}

void TestYpEnEdit::workTimer()
{
    QFETCH(int, answer);
    QFETCH(double, stored);
    QFETCH(int, result);
    TYpEnF *window = open();
    QVERIFY(window);
    const int enId = storedAction(*window, EnergTable);
    QVERIFY(enId > 0);
    QVERIFY(window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, {EnergTable, enId}));
    const int type = window->AllEnT->fieldByName(u"EN_CATEG"_s).asInteger();
    // Writing through the table directly does not touch the status, so it is still 2 before the
    // timer is applied. That makes the later 8 the work of the timer update alone.
    window->AllEnT->edit();
    window->AllEnT->fieldByName(u"EN_DURATION"_s).setFloat(90);
    window->AllEnT->post();
    m_messages->queueAnswer(answer);
    QCOMPARE(window->Update_with_Chrono(type, enId, 30), result);
    // The question must show both durations in hours and minutes: 90 / 60 is 1.50 and 30 / 60 is
    // 0.50.
    QVERIFY(m_messages->last().text.contains(u"<b>1.50</b> ώρες (<b>90</b> λεπτά)"_s));
    QVERIFY(m_messages->last().text.contains(u"<b>0.50</b> ώρες (<b>30</b> λεπτά)"_s));
    QVERIFY(window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, {EnergTable, enId}));
    QCOMPARE(window->AllEnT->fieldByName(u"EN_DURATION"_s).asFloat(), stored);
    QCOMPARE(window->AllEnT->fieldByName(u"ENCALC_MEMSTATUS"_s).asInteger(), result == 0 ? 8 : 2);
}

// The action exists but the type number does not, so the call reports -1 and must not flag the
// window as changed.
void TestYpEnEdit::workTimerOfAnUnknownTypeIsKept()
{
    TYpEnF *window = open();
    QVERIFY(window);
    const int enId = storedAction(*window, EnergTable);
    QCOMPARE(window->Update_with_Chrono(987654, enId, 30), -1);
    QVERIFY(!window->is_changed);
}

// The demo threads end at 3, so 4 is proposed. After a thread numbered 7 is made the proposal is
// 8, which shows that it follows the highest number and does not fill the gap at 4. Nothing is
// stored, so later tests again find threads 1 to 3.
void TestYpEnEdit::threadProposalIsHighestPlusOne()
{
    TYpEnF *window = open();
    QVERIFY(window);
    int proposed = 0;
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [&proposed](TSimpleInputForm *dialog) {
        proposed = int(qobject_cast<TOxalNumEdit *>(dialog->co[1].input)->Value());
        dialog->UndoB->click();
        return false;
    });
    QCOMPARE(window->Create_New_Thread(), -1);
    QCOMPARE(proposed, 4);
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [](TSimpleInputForm *dialog) {
        qobject_cast<TOxalNumEdit *>(dialog->co[1].input)->SetValue(7);
        qobject_cast<TOxalEdit *>(dialog->co[2].input)->setText(u"Πλειστηριασμός"_s);
        qobject_cast<TOxalComboBox *>(dialog->co[3].input)->setCurrentIndex(1);
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
    const int id = window->Create_New_Thread();
    QVERIFY(id > 0);
    QVERIFY(window->ThreadQ->locate(u"THR_ID"_s, id));
    QCOMPARE(window->ThreadQ->fieldByName(u"THR_CASENUM"_s).asInteger(), 7);
    // The list shows the number padded to three digits, so 7 appears as 007.
    QVERIFY(window->NhmaList->Lines().contains(u"[007]  Πλειστηριασμός"_s));
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [&proposed](TSimpleInputForm *dialog) {
        proposed = int(qobject_cast<TOxalNumEdit *>(dialog->co[1].input)->Value());
        dialog->UndoB->click();
        return false;
    });
    window->Create_New_Thread();
    QCOMPARE(proposed, 8);
}

void TestYpEnEdit::takenThreadNumberKeepsTheDialogOpen()
{
    TYpEnF *window = open();
    QVERIFY(window);
    bool stillOpen = false;
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [&stillOpen](TSimpleInputForm *dialog) {
        qobject_cast<TOxalNumEdit *>(dialog->co[1].input)->SetValue(2);
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        // Read right after the click on OK: the refusal must leave the dialog open for another
        // number. It then has to be cancelled, or Create_New_Thread() would never return.
        stillOpen = dialog->isVisible();
        dialog->UndoB->click();
        return false;
    });
    const int before = window->ThreadQ->recordCount();
    QCOMPARE(window->Create_New_Thread(), -1);
    QVERIFY(stillOpen);
    QVERIFY(messageTexts().contains(u"Υπάρχει ήδη Νήμα στην υπόθεση με τον αριθμό που δώσατε!"_s));
    QCOMPARE(window->ThreadQ->recordCount(), before);
}

void TestYpEnEdit::deletingAThreadMovesItsActions()
{
    TYpEnF *window = open();
    QVERIFY(window);
    const TOxalTableImage second = m_office.query(
        u"select THR_ID from T_THREADS where THR_CASE = ? and THR_CASENUM = 2"_s, {m_case});
    const int thread = second.rows.at(0).at(0).toInt();
    const int enId = storedAction(*window, EnergTable);
    QVERIFY(window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, {EnergTable, enId}));
    // Puts an action on thread 2 in memory, so that the deletion has something to move whatever
    // the demo data holds.
    window->AllEnT->edit();
    window->AllEnT->fieldByName(u"EN_THREAD"_s).setInteger(thread);
    window->AllEnT->post();
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [thread](TSimpleInputForm *dialog) {
        qobject_cast<TOxalComboBox *>(dialog->co[1].input)->SelectByObjAsInt(thread, false);
        // Object value 0 is the general thread, the target for the actions of the deleted one.
        qobject_cast<TOxalComboBox *>(dialog->co[2].input)->SelectByObjAsInt(0, false);
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
    window->DelThreadL->trigger();
    QCOMPARE(messageTexts(), QStringList());
    QVERIFY(window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, {EnergTable, enId}));
    QCOMPARE(window->AllEnT->fieldByName(u"EN_THREAD"_s).asInteger(), 0);
    // The moved action counts as changed, so the next store would write its new thread. The list
    // then holds 3 entries: the general thread, 1 and 3.
    QCOMPARE(window->AllEnT->fieldByName(u"ENCALC_MEMSTATUS"_s).asInteger(), 8);
    QVERIFY(!window->ThreadQ->locate(u"THR_ID"_s, thread));
    QCOMPARE(window->NhmaList->Count(), 3);
}

void TestYpEnEdit::generalThreadCannotBeChanged()
{
    TYpEnF *window = open();
    QVERIFY(window);
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [](TSimpleInputForm *dialog) {
        qobject_cast<TOxalComboBox *>(dialog->co[1].input)->SelectByObjAsInt(0, false);
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
    window->AmendThreadL->trigger();
    QCOMPARE(messageTexts(), QStringList{u"Δεν επιτρέπεται η μεταβολή του Βασικού Νήματος!"_s});
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [](TSimpleInputForm *dialog) {
        qobject_cast<TOxalComboBox *>(dialog->co[1].input)->SelectByObjAsInt(0, false);
        // A target other than the thread being deleted is chosen, so the refusal can be put down
        // to the general thread itself. The list keeps its 4 entries.
        qobject_cast<TOxalComboBox *>(dialog->co[2].input)->setCurrentIndex(1);
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
    window->DelThreadL->trigger();
    QCOMPARE(m_messages->last().text, u"To Βασικό Νήμα της υπόθεσης δεν μπορεί να διαγραφεί!"_s);
    QCOMPARE(window->NhmaList->Count(), 4);
}

// Both opponents of the case already have a thread: without the check box
// nothing is made, with it one each from the start; a taken number stops.
void TestYpEnEdit::oneThreadPerOpponent()
{
    TYpEnF *window = open();
    QVERIFY(window);
    // Sets up the dialog answer and then triggers the action, as a fresh answer is needed for each
    // run. The three runs share one window and build on each other's thread count.
    const auto run = [window](int start, bool evenWithThread) {
        TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind,
                                                    [start, evenWithThread](TSimpleInputForm *dialog) {
                                                        qobject_cast<TOxalNumEdit *>(dialog->co[1].input)->SetValue(start);
                                                        if (evenWithThread)
                                                            tickBox(dialog->co[2].input);
                                                        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
                                                        return false;
                                                    });
        window->MultiAddThreadL->trigger();
    };
    const int before = window->ThreadQ->recordCount();
    run(201, false);
    QCOMPARE(window->ThreadQ->recordCount(), before);
    // Number 2 is taken, so the first thread already collides and the whole run stops. The count
    // shows that no thread was made before the stop.
    run(2, true);
    QCOMPARE(m_messages->last().text, u"Υπάρχει ήδη Νήμα με No: 2<br>H διαδικασία διακόπτεται!"_s);
    QCOMPARE(window->ThreadQ->recordCount(), before);
    run(201, true);
    QCOMPARE(window->ThreadQ->recordCount(), before + 2);
    // With start 201 the two opponents get 201 and 202, counted up by one for each thread made.
    QVERIFY(window->ThreadQ->locate(u"THR_CASENUM"_s, 202));
    QVERIFY(window->ThreadQ->fieldByName(u"THR_DESCR"_s).asString().startsWith(u"{"_s));
}

// The third opponent joins the case for this test only.
void TestYpEnEdit::threadsForThreeOpponentsOneWithAThread()
{
    // Inserted before the window opens, because its list of opponents is read from the server
    // then.
    m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND) values (gen_id(GEN_CRY_ID, 1), ?, "
                     "(select SY_ID from T_SYNALL where SY_AFM = '045123787'), 2)"_s,
                     {m_case});
    struct Leave {
        TTestOffice &office;
        int caseId;
        // Being a destructor, it also runs when a failed check leaves the test early, so later
        // tests find the case with its two opponents again.
        ~Leave()
        {
            office.execute(u"delete from T_CROSSYP where CRY_YP = ? and CRY_KIND = 2 and CRY_PERSON = (select SY_ID "
                           "from T_SYNALL where SY_AFM = '045123787')"_s,
                           {caseId});
        }
    } leave{m_office, m_case};
    TYpEnF *window = open();
    QVERIFY(window);
    QCOMPARE(window->AntiQ->recordCount(), 3);
    QVERIFY(window->ThreadQ->locate(u"THR_CASENUM"_s, 2));
    window->ThreadQ->edit();
    // Takes the opponent away from thread 2 in memory. Of the three opponents one still has a
    // thread and two have none.
    window->ThreadQ->fieldByName(u"THR_ANTI"_s).setInteger(0);
    window->ThreadQ->post();
    const int before = window->ThreadQ->recordCount();
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [](TSimpleInputForm *dialog) {
        // The dialog is accepted as it opens, so its own start number is tested as well. The
        // opponent with a thread uses up no number: 201 and 202 are made, 203 is not.
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
    window->MultiAddThreadL->trigger();
    QCOMPARE(messageTexts(), QStringList());
    QCOMPARE(window->ThreadQ->recordCount(), before + 2);
    QVERIFY(window->ThreadQ->locate(u"THR_CASENUM"_s, 201));
    QVERIFY(window->ThreadQ->locate(u"THR_CASENUM"_s, 202));
    QVERIFY(!window->ThreadQ->locate(u"THR_CASENUM"_s, 203));
}

void TestYpEnEdit::insertRightDecidesAtThePicker()
{
    TYpEnF *window = open();
    QVERIFY(window);
    const int enId = storedAction(*window, EnergTable);
    QVERIFY(window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, {EnergTable, enId}));
    const int type = window->AllEnT->fieldByName(u"EN_CATEG"_s).asInteger();
    const QString code = window->AllEnT->fieldByName(u"ET_KODID"_s).asString();
    window->AddByTreeCodeL->trigger();
    TOxalFormF *picker = Find_WindowForm(TGetEnTypeF::WindowKind, 0);
    QVERIFY(picker);
    // A row with an insert number of -1 withdraws the right for this type code. The table belongs
    // to the globals of the whole run and must be cleaned again before the test ends.
    TOxalDataSet &restrictions = *m_globals->EnTypesRestrT;
    restrictions.append();
    restrictions.fieldByName(u"ENTYPE_TREECODE"_s).setString(code);
    restrictions.fieldByName(u"ENTYPE_INS_NUM"_s).setFloat(-1);
    restrictions.post();
    // Plays the picker's part by hand: the chosen type is handed over in slot 0 of the shared
    // array, just before the window's callback is called.
    Appl_Info->Var_Arr[0] = type;
    window->CallBack(picker, TGetEnTypeF::WindowKind, nullptr);
    QCOMPARE(messageTexts(), QStringList{u"Ανεπαρκή Δικαιώματα για την Εισαγωγή αυτού του Είδους Ενέργειας!"_s});
    // After the refusal the picker stays open and no card appears, so the user can choose another
    // type.
    QVERIFY(Find_WindowForm(TGetEnTypeF::WindowKind, 0));
    QVERIFY(!openCard());
    // The cursor must stand on the row added above, since deleteRecord() removes the current one.
    QVERIFY(restrictions.locate(u"ENTYPE_TREECODE"_s, code));
    restrictions.deleteRecord();
    Appl_Info->Var_Arr[0] = type;
    window->CallBack(picker, TGetEnTypeF::WindowKind, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With the restriction gone the same choice succeeds: the picker closes and a card opens on an
    // action with a negative ID, the sign of one not yet stored.
    QTRY_VERIFY(!Find_WindowForm(TGetEnTypeF::WindowKind, 0));
    TOneEnCustomF *card = openCard();
    QVERIFY(card);
    QCOMPARE(card->internWindKind, 520);
    QCOMPARE(card->BaseEnClass->EData.En_Categ, type);
    QVERIFY(card->BaseEnClass->EData.En_ID < 0);
    card->immed_exit = true;
    card->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The date typed at once after choosing in the picker reaches the new card
// whole: the card is the active window with the keyboard in its date before
// the choice's own handling ends, and nothing queued takes it away.
void TestYpEnEdit::pickedTypeCardTakesTheFirstKeys_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("typed");
    QTest::newRow("double click") << false << u"28/12/2026"_s;
    QTest::newRow("Enter") << true << u"02/02/2027"_s;
}

void TestYpEnEdit::pickedTypeCardTakesTheFirstKeys()
{
    QFETCH(bool, byEnter);
    QFETCH(QString, typed);
    // Closes the card on every way out, a failed check included. cleanup() closes the case window,
    // not cards.
    struct TCardCloser {
        ~TCardCloser()
        {
            if (TOneEnCustomF *card = openCard()) {
                card->immed_exit = true;
                card->CloseWindow();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    } closer;
    TYpEnF *window = open();
    QVERIFY(window);
    window->BringToFront();
    QVERIFY(QTest::qWaitForWindowActive(window->window()));
    window->AddByTreeCodeL->trigger();
    auto *picker = qobject_cast<TGetEnTypeF *>(Find_WindowForm(TGetEnTypeF::WindowKind, 0));
    QVERIFY(picker);
    // Takes the first node below the top level whose code starts with 01, so the test does not
    // rely on a particular entry of the tree.
    QTreeWidgetItem *progress = nullptr;
    for (QTreeWidgetItemIterator it(picker->YpL); *it && !progress; ++it)
        if (TVell_CategF::NodeLevel(*it) > 1 && TVell_CategF::NodeCode(*it).startsWith(u"01"_s))
            progress = *it;
    QVERIFY(progress);
    picker->YpL->scrollToItem(progress);
    // Scrolling may take effect later, so this waits until the point really hits the item. The
    // click position is computed after that, or it could land on another row.
    QTRY_VERIFY(picker->YpL->itemAt(picker->YpL->visualItemRect(progress).center()) == progress);
    const QPoint at = picker->YpL->visualItemRect(progress).center();
    QTest::mouseClick(picker->YpL->viewport(), Qt::LeftButton, {}, at);
    if (byEnter) {
        // A null widget makes Qt Test send the key to whatever has the keyboard at that moment, as
        // real typing would.
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Return);
    } else {
        QTest::mouseDClick(picker->YpL->viewport(), Qt::LeftButton, {}, at);
    }
    // No wait stands between the choice and the typing, on purpose: it would hide first characters
    // that go to the picker or get lost. Each character looks up its receiver anew, so a change of
    // focus halfway would show in the text.
    QTest::keyClicks(static_cast<QWidget *>(nullptr), typed);
    QTRY_VERIFY(openCard());
    QTRY_COMPARE(openCard()->DateEd->text(), typed);
}

// Only stored fee actions are closed to a fees-level-3 user.
void TestYpEnEdit::feesLevel3OpensANewFee()
{
    Tavrion_SetCachedQueryLevel(*m_globals, 100003, 3);
    TYpEnF *window = open();
    QVERIFY(window);
    const int enId = storedAction(*window, EconomTable, true);
    QVERIFY(window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, {EconomTable, enId}));
    window->AllEnT->edit();
    // Turns a stored fee into a new one by its status alone. Action, page and user level are as in
    // the refused case, so the status is what decides.
    window->AllEnT->fieldByName(u"ENCALC_MEMSTATUS"_s).setInteger(1);
    window->AllEnT->post();
    selectOnPage(*window, EconomTable, enId);
    window->OpenEnergeiaL->trigger();
    QCOMPARE(messageTexts(), QStringList());
    TOneEnCustomF *card = openCard();
    QVERIFY(card);
    QCOMPARE(card->BaseEnClass->EData.En_ID, enId);
    card->immed_exit = true;
    card->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The case is made without threads and read back by its archive number. It stays on the server for
// the rest of the run, so no other test may use that number.
void TestYpEnEdit::firstThreadOfACaseIsOne()
{
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, "
                     "YP_PLACE) values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '045123787'), 0, "
                     "'Νέα υπόθεση χωρίς νήματα', 1910, 'Κ-901/2026', 'ΦΑΚ-901', 1, 0)"_s);
    const TOxalTableImage found = m_office.query(u"select YP_ID from T_YPOTHES where YP_ARC1 = 'Κ-901/2026'"_s);
    QVERIFY(!found.rows.isEmpty());
    TYpEnF *window = open(found.rows.at(0).at(0).toInt());
    QVERIFY(window);
    int proposed = 0;
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [&proposed](TSimpleInputForm *dialog) {
        proposed = int(qobject_cast<TOxalNumEdit *>(dialog->co[1].input)->Value());
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
    const int id = window->Create_New_Thread();
    QCOMPARE(proposed, 1);
    QVERIFY(id > 0);
    // Two entries: the general thread, which is listed without having been created here, and the
    // new one.
    QCOMPARE(window->NhmaList->Count(), 2);
    window->DoStoreRecL->trigger();
    QCOMPARE(m_office.query(u"select THR_CASENUM from T_THREADS where THR_ID = ?"_s, {id}).rows.at(0).at(0).toInt(), 1);
}

// An empty value gives an empty text, 0 the general thread, and an unknown ID a visible
// placeholder. The grid column treats 0 and a value that is not a number alike, as no opponent
// set, and names the ID it cannot find.
void TestYpEnEdit::threadColumnTexts_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("no thread") << u"thread"_s << QVariant() << QString();
    QTest::newRow("general thread") << u"thread"_s << QVariant(0) << u"[000]  Γενικό Νήμα"_s;
    QTest::newRow("thread not in the case") << u"thread"_s << QVariant(987654) << u"???"_s;
    QTest::newRow("opponent of the general thread") << u"threadAnti"_s << QVariant(0) << u"Μ.Ο."_s;
    QTest::newRow("opponent of a missing thread") << u"threadAnti"_s << QVariant(987654) << u"???"_s;
    QTest::newRow("grid: no opponent") << u"gridAnti"_s << QVariant(0) << u"Δεν έχει Ορισθεί"_s;
    QTest::newRow("grid: not a number") << u"gridAnti"_s << QVariant(u"x"_s) << u"Δεν έχει Ορισθεί"_s;
    QTest::newRow("grid: not an opponent") << u"gridAnti"_s << QVariant(987654) << u"(987654) Δεν βρέθηκε!"_s;
}

void TestYpEnEdit::threadColumnTexts()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    TYpEnF *window = open();
    QVERIFY(window);
    const QString shown = column == u"thread"_s       ? window->ThreadColumnText(value)
                          : column == u"threadAnti"_s ? window->ThreadAntiColumnText(value)
                                                      : window->ThreadGridAntiText(value);
    QCOMPARE(shown, text);
}

// A thread of an opponent names the opponent in both columns.
void TestYpEnEdit::opponentThreadTexts()
{
    TYpEnF *window = open();
    QVERIFY(window);
    QVERIFY(window->ThreadQ->locate(u"THR_CASENUM"_s, 1));
    const int thread = window->ThreadQ->fieldByName(u"THR_ID"_s).asInteger();
    const int anti = window->ThreadQ->fieldByName(u"THR_ANTI"_s).asInteger();
    QVERIFY(window->AntiQ->locate(u"SY_ID"_s, anti));
    const QString name = window->AntiQ->fieldByName(u"SY_NAME"_s).asString();
    QCOMPARE(window->ThreadGridAntiText(anti), u"(%1) "_s.arg(anti) + name);
    QVERIFY(window->ThreadAntiColumnText(thread).startsWith(u"(%1) "_s.arg(anti) + name));
}

// Two actions of the progress page, selected in the grid, go to thread 3.
void TestYpEnEdit::applyingAThreadToTheSelectedActions()
{
    TYpEnF *window = open();
    QVERIFY(window);
    window->SelectPage(1);
    TOxalDataSet *page = window->PageTable(1);
    QVERIFY(page->recordCount() >= 3);
    const int third = m_office.query(u"select THR_ID from T_THREADS where THR_CASE = ? and THR_CASENUM = 3"_s, {m_case})
                          .rows.at(0)
                          .at(0)
                          .toInt();
    const int idField = page->fieldIndex(u"EN_ID"_s);
    // IDs are noted before the change, because row positions are no safe way back to the same
    // actions afterwards. Rows 0 and 2 are chosen and row 1 is left between them, which shows that
    // a selection is not treated as a range.
    const QList<int> chosen{page->valueAt(0, idField).toInt(), page->valueAt(2, idField).toInt()};
    const int untouched = page->valueAt(1, idField).toInt();
    window->EnView->dataController().selectRow(0);
    window->EnView->dataController().selectRow(2);
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [third](TSimpleInputForm *dialog) {
        qobject_cast<TOxalComboBox *>(dialog->co[1].input)->SelectByObjAsInt(third, false);
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
    window->ApplyThreadL->trigger();
    for (int enId : chosen) {
        QVERIFY(window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, {EnergTable, enId}));
        QCOMPARE(window->AllEnT->fieldByName(u"EN_THREAD"_s).asInteger(), third);
        QCOMPARE(window->AllEnT->fieldByName(u"ENCALC_MEMSTATUS"_s).asInteger(), 8);
    }
    QVERIFY(window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, {EnergTable, untouched}));
    // The unselected action keeps status 2, so the store that follows has no reason to write it.
    QCOMPARE(window->AllEnT->fieldByName(u"ENCALC_MEMSTATUS"_s).asInteger(), 2);
    window->DoStoreRecL->trigger();
    QCOMPARE(m_office.query(u"select EN_THREAD from T_ENERG where EN_ID = ?"_s, {chosen.first()}).rows.at(0).at(0).toInt(),
             third);
}

// Choosing thread 3 fills its values; a new number and description are kept.
void TestYpEnEdit::amendingAThread()
{
    TYpEnF *window = open();
    QVERIFY(window);
    QVERIFY(window->ThreadQ->locate(u"THR_CASENUM"_s, 3));
    const int third = window->ThreadQ->fieldByName(u"THR_ID"_s).asInteger();
    QString filled;
    // The thread is chosen first because the choice fills the other inputs; values typed before it
    // would be overwritten. The filled description is captured before it is replaced.
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [third, &filled](TSimpleInputForm *dialog) {
        qobject_cast<TOxalComboBox *>(dialog->co[1].input)->SelectByObjAsInt(third, false);
        filled = qobject_cast<TOxalEdit *>(dialog->co[3].input)->text();
        qobject_cast<TOxalNumEdit *>(dialog->co[2].input)->SetValue(30);
        qobject_cast<TOxalEdit *>(dialog->co[3].input)->setText(u"Ρύθμιση οφειλής"_s);
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
    window->AmendThreadL->trigger();
    QCOMPARE(messageTexts(), QStringList());
    QCOMPARE(filled, u"Διαπραγμάτευση ρύθμισης"_s);
    QVERIFY(window->ThreadQ->locate(u"THR_ID"_s, third));
    QCOMPARE(window->ThreadQ->fieldByName(u"THR_CASENUM"_s).asInteger(), 30);
    QVERIFY(window->NhmaList->Lines().contains(u"[030]  Ρύθμιση οφειλής"_s));
    QVERIFY(window->is_changed);
}

// While another client holds the case no thread is made.
void TestYpEnEdit::threadChangeNeedsTheCase()
{
    THolderCloser closer;
    TOxalActionLocks &other = m_other->dm.ActionLocks();
    // The second station takes the case before the window is opened, so this window never holds
    // it.
    QCOMPARE(other.Lock_YpEnRec(m_case, EnergTable, 1, {}, TOxalActionLocks::InActionsWindow), 1);
    TYpEnF *window = open();
    QVERIFY(window);
    const int before = window->ThreadQ->recordCount();
    // Watched only while this test runs: a dialog would be cancelled and counted.
    int asked = 0;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&asked] {
        // The timer also runs inside a modal loop, so an unexpected dialog is cancelled and the
        // test fails on the count instead of hanging.
        if (auto *dialog = qobject_cast<TSimpleInputForm *>(Find_WindowForm(TSimpleInputForm::WindowKind, 0));
            dialog && dialog->isVisible()) {
            ++asked;
            dialog->UndoB->click();
        }
    });
    watch.start(10);
    QCOMPARE(window->Create_New_Thread(), -1);
    watch.stop();
    // Released before the checks, because a failing check leaves the function at once and the case
    // would stay locked for later tests.
    other.Release_WindowRows(m_case);
    QCOMPARE(asked, 0);
    QCOMPARE(window->ThreadQ->recordCount(), before);
    QVERIFY(!window->SpecialLockWritten);
    QTRY_VERIFY(closer.shown > 0);
}

void TestYpEnEdit::enterOpensTheCurrentAction()
{
    TYpEnF *window = open();
    QVERIFY(window);
    const int enId = storedAction(*window, EnergTable);
    selectOnPage(*window, EnergTable, enId);
    window->activateWindow();
    window->EnGrid->setFocus();
    // Focus may rest on a child of the grid, or nowhere on this platform. The key goes to the
    // widget with focus, or to the grid itself if there is none.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window->EnGrid, Qt::Key_Return);
    TOneEnCustomF *card = openCard();
    QVERIFY(card);
    QCOMPARE(card->BaseEnClass->EData.En_ID, enId);
    card->immed_exit = true;
    card->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A successful call names the last number dialled. A failed one names both in calling order, or
// just the last when the flag is off. A type in neither list, or a person who is not an opponent,
// gives an empty text.
void TestYpEnEdit::calledPhoneText_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("opponent");
    QTest::addColumn<bool>("allOnFail");
    QTest::addColumn<QString>("phones");
    QTest::newRow("successful call: the last number") << u"success"_s << true << true << u"{{Τηλ: 6944000002 }}"_s;
    QTest::newRow("failed call: all numbers") << u"fail"_s << true << true << u"{{Τηλ: 2101000001,6944000002 }}"_s;
    QTest::newRow("failed call: the last number") << u"fail"_s << true << false << u"{{Τηλ: 6944000002 }}"_s;
    QTest::newRow("not a call type") << u"none"_s << true << true << QString();
    QTest::newRow("person not an opponent") << u"success"_s << false << true << QString();
}

void TestYpEnEdit::calledPhoneText()
{
    QFETCH(QString, root);
    QFETCH(bool, opponent);
    QFETCH(bool, allOnFail);
    QFETCH(QString, phones);
    TYpEnF *window = open();
    QVERIFY(window);
    const int enId = storedAction(*window, EnergTable);
    QVERIFY(window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, {EnergTable, enId}));
    const int type = window->AllEnT->fieldByName(u"EN_CATEG"_s).asInteger();
    const QString code = window->AllEnT->fieldByName(u"ET_KODID"_s).asString();
    TTelephony_Info &tel = *m_info.Tel_Info;
    // The action's own type is placed in one of the two lists, which makes it a successful or a
    // failed call type for this row. For the value none both lists stay empty.
    tel.TelSuccRootID_Arr = root == u"success"_s ? QList<qint32>{type} : QList<qint32>{};
    tel.TelFailRootID_Arr = root == u"fail"_s ? QList<qint32>{type} : QList<qint32>{};
    window->AntiQ->first();
    const int person = opponent ? window->AntiQ->fieldByName(u"SY_ID"_s).asInteger() : 987654;
    const QString name = window->AntiQ->fieldByName(u"SY_NAME"_s).asString();
    const QString father = window->AntiQ->fieldByName(u"SY_PNAME"_s).asString();
    // The call list is shared by all rows through m_info, so it is emptied before the two calls
    // are added.
    tel.LastPersonTelCalls->ZeroData();
    tel.LastPersonTelCalls->AddACall(name, person, code, u"2101000001"_s, u"Σταθερό"_s, 1, 0, 11);
    tel.LastPersonTelCalls->AddACall(name, person, code, u"6944000002"_s, u"Κινητό"_s, 1, 0, 12);
    const QString text = window->Get_CalledPhoneNr(type, code, allOnFail);
    // Cleared before the checks, since these leave the function early on a failure or an empty
    // expectation.
    tel.TelSuccRootID_Arr.clear();
    tel.TelFailRootID_Arr.clear();
    if (phones.isEmpty()) {
        QCOMPARE(text, QString());
        return;
    }
    // Name and father's name are put in by one arg() call, so a percent sign with a digit in the
    // name would not be taken for a placeholder.
    QCOMPARE(text, phones + u" {{Κληθείς: [%1] %2 (Πατρ: %3) }}"_s.arg(person).arg(name, father));
}

// The extra question appears for creditors 143 and 144 but not for 140. Unticked it leaves out the
// dated opponent, so 1 of 2 threads is made; ticked or not asked, both are made.
void TestYpEnEdit::creditorDatedDebtorsAreAskedAbout_data()
{
    QTest::addColumn<int>("creditor");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<int>("made");
    QTest::newRow("Corvane, unticked: the dated debtor is skipped") << 143 << false << 1;
    QTest::newRow("Tarnwell-Corvane, ticked: both") << 144 << true << 2;
    QTest::newRow("another creditor: no such box, both") << 140 << false << 2;
}

// The first opponent has a creditor date without a creditor number.
void TestYpEnEdit::creditorDatedDebtorsAreAskedAbout()
{
    QFETCH(int, creditor);
    QFETCH(bool, tick);
    QFETCH(int, made);
    TYpEnF *window = open();
    QVERIFY(window);
    m_info.CollCust.CustomerIDs.clear();
    // Maps the creditor number of the row to the customer of the open case, so the case counts as
    // that creditor's. It has to follow open(), which supplies the customer number.
    m_info.CollCust.CustomerIDs[creditor] = window->yp_custid;
    const bool boxShown = creditor != 140;
    window->AntiQ->first();
    window->AntiQ->edit();
    // The first opponent gets a date with number 0 and the second gets no date, so exactly one of
    // the two falls under the question.
    window->AntiQ->fieldByName(u"CRY_DATE1"_s).setValue(QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    window->AntiQ->fieldByName(u"CRY_NUM1"_s).setInteger(0);
    window->AntiQ->post();
    window->AntiQ->next();
    window->AntiQ->edit();
    window->AntiQ->fieldByName(u"CRY_DATE1"_s).setValue(QVariant());
    window->AntiQ->post();
    bool thirdBox = false;
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [tick, &thirdBox](TSimpleInputForm *dialog) {
        // Ticked in each row, because both opponents already have a thread and would otherwise be
        // skipped for that reason. The number of threads made then depends on the creditor date
        // alone.
        tickBox(dialog->co[2].input);
        // The input pointer is null when the dialog has no third box, which is how its absence is
        // noticed for creditor 140.
        thirdBox = dialog->co[3].input != nullptr;
        if (tick && thirdBox)
            tickBox(dialog->co[3].input);
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
    const int before = window->ThreadQ->recordCount();
    window->MultiAddThreadL->trigger();
    m_info.CollCust.CustomerIDs.clear();
    QCOMPARE(thirdBox, boxShown);
    QCOMPARE(window->ThreadQ->recordCount(), before + made);
}

QTEST_MAIN(TestYpEnEdit)
#include "tst_YpEnEdit.moc"
