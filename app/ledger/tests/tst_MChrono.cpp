// The work timers on the offscreen platform against a real server of the
// test office: the timers file and its rounding, ticks late by a blocked main
// thread, the limit of new timers, breaks, ending into an open card, into a
// new telephone action of a case, the refused general type, closing, and a
// save that fails.

#include "ChronoTestDesk.h"

#include <Tavrion_TestOffice.h>

#include <OxalChrono.h>
#include <Oxal_ActionLocks.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_MemTableFile.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ScriptModules.h>
#include <Oxal_TableImage.h>
#include <Oxal_TimeEdit.h>
#include <Oxal_WindLib.h>
#include <Vell_CategTree.h>
#include <Vell_ChronoRec.h>
#include <Vell_ChronoTimeEd.h>
#include <Vell_GetACaseF.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_MChrono.h>
#include <Vell_ProductScriptModule.h>
#include <Vell_OneEnClass.h>
#include <Vell_OneEnCustomF.h>
#include <Vell_DataMod.h>
#include <Vell_Registry.h>
#include <Vell_SetupLedger.h>
#include <Vell_ShowEnCard.h>
#include <Vell_YpEnF.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

// Drives the timers window through its own commands, then checks the timers in memory, the timers
// file and the rows in the office's database. initTestCase() starts the office, logs one desk in
// and finds the case that actions are bound to. A test opens the window, adds timers with
// addTimer() or the real command, and ends or saves them; cleanup() empties and closes the window
// and deletes the actions listed in m_actions. Answers to message and memo boxes are arranged
// before the call that raises them, since an unanswered box would hold the test up.
class TestMChrono : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void minutesRoundSecondsHalfToEven_data();
    void minutesRoundSecondsHalfToEven();
    void fileKeepsTheTimeAndComments_data();
    void fileKeepsTheTimeAndComments();
    void unreadableFileIsToldAndOpensEmpty();
    void blockedMainThreadLosesNoSeconds();
    void tenTimersStopNewOnesButNotActionCards();
    void secondTimerForOneActionIsRefused();
    void newTimerPutsTheRunningOnesOnBreak();
    void changeTimeCarriesOver();
    void boundTimerEndsOnTheOpenCard_data();
    void boundTimerEndsOnTheOpenCard();
    void boundTimerWithoutACardGoesToTheCaseActions();
    void phoneTimerStoresANewAction();
    void storeAndChangeOpensTheNewActionsCard();
    void caseTextsAreShownAsTyped();
    void theCardsActionStartsATimerThroughTheRegistry();
    void generalTypeIsRefusedWithThePickerOpen();
    void casePickerAfterTheTypePickerTakesTheKeys();
    void closingNeedsAnEmptyWindowAndDeletesTheFile();
    void failedSaveKeepsThePreviousFile();
    void timersStayANarrowStripBesideAMaximizedWindow();
    void captionIsWrittenInGreekLetters();

private:
    TMChronoF *open();
    TChronoRec &addTimer(int kind, int hours, int minutes, int seconds);
    // A telephone timer of 12:40 ended on the test case: the picker answered.
    void endPhoneTimerOnTheCase(int button, const QString &memo, QString *question = nullptr);
    int lastGeneratedAction();
    int insertAction(int type, double duration, const QString &memo = u"Σύνταξη εξωδίκου"_s);
    std::unique_ptr<TOneEnClass> loadAction(int id);
    QStringList messageTexts() const;
    // Asked from the desk's settings on each call, so the tests look at the same path that the
    // desk is set up with.
    QString timersFile() const { return m_desk->info.ZephFilesInfo->ChronoSaveFName; }

    TTestOffice m_office;
    QTemporaryDir m_dir;
    std::unique_ptr<TChronoTestDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Ids in T_ENERG that cleanup() deletes. insertAction() and lastGeneratedAction() fill it; an
    // action made in another way has to be added by its test.
    QList<int> m_actions;
    // Values the window passed to SetChronoActionType_Holder since init(). Opening is expected to
    // give 2 and closing to give 1.
    QList<int> m_displayTypes;
    int m_case = 0;
    // Start of the timer that endPhoneTimerOnTheCase() ended. It is kept here because the timer
    // itself is gone when the stored action is compared with it.
    TDateTime m_lastStart = 0;
    // insertAction() raises it before use, so the first id is 81001. It is not reset between
    // tests, so ids do not repeat within a run.
    int m_nextId = 81000;
};

void TestMChrono::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(m_dir.filePath(u"Private"_s)));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // What the cases' setup entry registers for every script: the office's
    // common action-card script reads the action through it.
    Oxal_RegisterScriptModule(std::make_shared<TFunctions>());
    m_desk = std::make_unique<TChronoTestDesk>(m_office.port(), m_dir.filePath(u"Private/"_s));
    QVERIFY(m_desk->logIn());
    m_desk->info.MainWindow_Hooks.SetChronoActionType_Holder = [this](int type) { m_displayTypes << type; };
    // The case is found by its archive number, so its id need not be known here. The check below
    // guards the at(0) that follows it.
    const TOxalTableImage found = m_office.query(u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {u"Ε-302/2026"_s});
    QVERIFY(!found.rows.isEmpty());
    m_case = found.rows.at(0).at(0).toInt();
}

void TestMChrono::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_displayTypes.clear();
    // Each test starts without a timers file, so a file found later was written by that test.
    QFile::remove(timersFile());
}

void TestMChrono::cleanup()
{
    // The window refuses to close while it holds timers, so they are deleted first. The queued 2
    // is the yes to the question that deleting them all asks.
    if (TMChronoF *form = Vell_ChronosForm()) {
        m_messages->queueAnswer(2);
        form->DeleteAllLExecute();
        form->CloseWindow();
    }
    for (int kind : {TOneEnRestF::WindowKind, TGetACaseF::WindowKind, TGetEnTypeF::WindowKind, 301}) {
        QList<TOxalFormF *> open;
        // The windows are gathered into a list before any is closed, because closing them changes
        // the set of open windows.
        Get_OpenWindowsByKind(kind, open);
        for (TOxalFormF *window : std::as_const(open)) {
            window->immed_exit = true;
            window->CloseWindow();
        }
    }
    // The tests share one case, so locks left by an opened card would still be there for the next
    // test. The case's locks are released here, and the lock table is emptied below.
    m_desk->station.dm.ActionLocks().Release_WindowRows(m_case);
    for (int id : std::as_const(m_actions))
        m_office.execute(u"delete from T_ENERG where EN_ID = ?"_s, {id});
    m_actions.clear();
    m_office.execute(u"delete from T_LOCK_RECS"_s);
    // Windows closed above may still wait for their deferred deletion. It is run now, while the
    // recorder can still take a message.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_messages.reset();
}

void TestMChrono::cleanupTestCase()
{
    m_desk->forget();
    m_desk.reset();
}

// Gives null when no window came up, which the callers check. The wait of up to 60 seconds only
// lets the window appear; its result is dropped, so a late window does not fail here.
TMChronoF *TestMChrono::open()
{
    Vell_ShowChronos();
    TMChronoF *form = Vell_ChronosForm();
    if (form)
        (void)QTest::qWaitForWindowExposed(form, 60000);
    return form;
}

// Makes a timer without the memo box of the real command. The window must be open already, as the
// pointer is not checked. The new timer is the last one, so it is made current before
// ApplyChangedTime(), which takes no index.
TChronoRec &TestMChrono::addTimer(int kind, int hours, int minutes, int seconds)
{
    TMChronoF *form = Vell_ChronosForm();
    TChronoRec &chrono = form->Create_OneChrono_Rec(Qt::darkGreen, Qt::yellow);
    chrono.TheChrono->IntValue1 = kind;
    // A telephone timer has its action type from the start. The other kind gets 0, and ending such
    // a timer leads to the type picker before the case picker.
    chrono.TheChrono->IntValue2 = kind == ChronoKindPhone ? TMChronoF::PhoneEnType : 0;
    form->SetCurrentChrono(form->ChronoCount() - 1);
    form->ApplyChangedTime(hours, minutes, seconds);
    return chrono;
}

// Writes the row straight into T_ENERG, past the program's own saving, and notes the id for
// cleanup(). The duration is in minutes: 30 is later shown to the user as half an hour.
int TestMChrono::insertAction(int type, double duration, const QString &memo)
{
    const int id = ++m_nextId;
    m_office.execute(u"insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, "
                     "EN_MEMO, EN_DURATION) values (?, 1, 1, ?, ?, 1, current_date, '+', ?, ?)"_s,
                     {id, type, m_case, memo, duration});
    m_actions << id;
    return id;
}

// Gives null when the action cannot be loaded; the tests check it before they use the record.
std::unique_ptr<TOneEnClass> TestMChrono::loadAction(int id)
{
    auto record = std::make_unique<TOneEnClass>(m_desk->station.dm);
    if (!record->LoadDirectly_FromDb(1024, id))
        return nullptr;
    return record;
}

QStringList TestMChrono::messageTexts() const
{
    QStringList texts;
    for (const TOxalMessageRequest &message : m_messages->messages())
        texts << message.text;
    return texts;
}

// Goes the whole way from a new telephone timer to the chosen case. The button answers the last
// box: 1 cancels and keeps the timer, 2 stores the action, 3 stores it and opens its card. The
// time of 0:12:40 is charged as 13 minutes. A failed QVERIFY leaves only this helper, so the
// calling test goes on to its own checks.
void TestMChrono::endPhoneTimerOnTheCase(int button, const QString &memo, QString *question)
{
    TMChronoF *form = open();
    QVERIFY(form);
    // Arranged before NewChronoLExecute(), which raises the box. The same holds for the second
    // answer, set just before DoSelect().
    Chrono_AnswerMemoBox(2, u"Κλήση από τον πελάτη"_s, true);
    form->NewChronoLExecute();
    form->SetCurrentChrono(form->ChronoCount() - 1);
    form->ApplyChangedTime(0, 12, 40);
    // Copied before the timer is ended, because a successful end removes it from the window.
    m_lastStart = form->Chrono(form->ChronoCount() - 1).TheChrono->When1;
    form->CloseOneL->trigger();
    auto *picker = qobject_cast<TGetACaseF *>(Find_WindowForm(TGetACaseF::WindowKind, 0));
    QVERIFY(picker);
    QVERIFY(picker->BasCaption().endsWith(TMChronoF::CasePickerSuffix));
    // The search goes by id, so the list holds this one case and DoSelect() needs no further
    // choice.
    picker->ChooseKey(TGetACaseF::KeyID);
    picker->ED1->setText(QString::number(m_case));
    QVERIFY(picker->Make_CaseList());
    Chrono_AnswerMemoBox(button, memo, true, question);
    picker->DoSelect();
}

// A step of 0 reads the generator without moving it. The value is the new action's id as long as
// nothing else has drawn from the generator since. The call also hands the id to cleanup() for
// deletion.
int TestMChrono::lastGeneratedAction()
{
    const int id = m_office.query(u"select gen_id(GEN_ENERG_ID, 0) from rdb$database"_s).rows.at(0).at(0).toInt();
    m_actions << id;
    return id;
}

void TestMChrono::minutesRoundSecondsHalfToEven_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("charged");
    QTest::newRow("1:20:30 half a minute stays") << 1 << 20 << 30 << 80;
    QTest::newRow("1:20:31 goes up") << 1 << 20 << 31 << 81;
    // The seconds are rounded alone and then added. 30 seconds are 0.5 minute, which goes to the
    // even 0, so 1:21:30 gives 60 + 21 + 0 = 81. Rounding 81.5 as a whole would give 82.
    QTest::newRow("1:21:30 not 82") << 1 << 21 << 30 << 81;
    // 59 of 60 seconds lie above the half and round to 1, so a timer under a minute can still be
    // charged.
    QTest::newRow("0:00:59") << 0 << 0 << 59 << 1;
    QTest::newRow("0:00:00") << 0 << 0 << 0 << 0;
}

void TestMChrono::minutesRoundSecondsHalfToEven()
{
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(int, charged);
    QCOMPARE(Vell_ChronoMinutes(hours, minutes, seconds), charged);
}

void TestMChrono::fileKeepsTheTimeAndComments_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<double>("duration");
    // The file keeps seconds, unlike the minutes of a stored action: 1 x 3600 + 20 x 60 + 30 =
    // 4830.
    QTest::newRow("1:20:30") << 1 << 20 << 30 << 4830.0;
    QTest::newRow("0:00:59") << 0 << 0 << 59 << 59.0;
    // 12 x 3600 + 59 x 60 + 1 = 46741.
    QTest::newRow("12:59:01") << 12 << 59 << 1 << 46741.0;
}

// Rows are written from the last timer to the first; the comments survive.
void TestMChrono::fileKeepsTheTimeAndComments()
{
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(double, duration);
    TMChronoF *form = open();
    QVERIFY(form);
    TChronoRec &timed = addTimer(ChronoKindPhone, hours, minutes, seconds);
    timed.TheChrono->StrValue1 = u"Κλήση κ. Σταυρίδη για 50% του ποσού"_s;
    // With this second timer in the window the telephone timer is on break. The checks below
    // expect it inactive in the file and after reading back, and the new one active.
    addTimer(ChronoKindOther, 0, 5, 0);
    Vell_SaveCurrentChronos();
    TOxalDataSet rows;
    Oxal_RestoreMemTableFile(rows, timersFile());
    QCOMPARE(rows.recordCount(), 2);
    QStringList columns;
    for (int index = 0; index < rows.fieldCount(); ++index)
        columns << rows.field(index)->name();
    // Names and order are compared together, so a column added, renamed or moved fails here.
    QCOMPARE(columns, (QStringList{u"CH_KIND"_s, u"CH_CASE"_s, u"CH_CUST"_s, u"CH_ENERG"_s, u"CH_ENTYPE"_s,
                                   u"CH_ANTI"_s, u"CH_DURATION"_s, u"CH_START"_s, u"CH_BREAK"_s, u"CH_USER"_s,
                                   u"CH_MEMO"_s, u"CH_ACTIVE"_s}));
    // The telephone timer was added first, so it stands in the last row.
    rows.last();
    QCOMPARE(rows.fieldByName(u"CH_DURATION"_s).asFloat(), duration);
    QCOMPARE(rows.fieldByName(u"CH_KIND"_s).asInteger(), int(ChronoKindPhone));
    QCOMPARE(rows.fieldByName(u"CH_ENTYPE"_s).asInteger(), TMChronoF::PhoneEnType);
    QVERIFY(!rows.fieldByName(u"CH_ACTIVE"_s).asBoolean());

    // Read back in the file's order: the last timer comes first.
    Vell_LoadCurrentChronos(timersFile());
    // The window still held its two timers when the file was read. A count of 2 and not 4 shows
    // that loading replaces them.
    QCOMPARE(form->ChronoCount(), 2);
    const TOxalChrono &reloaded = *form->Chrono(1).TheChrono;
    QCOMPARE(reloaded.ChrHour(), hours);
    QCOMPARE(reloaded.ChrMinute(), minutes);
    QCOMPARE(reloaded.ChrSecond(), seconds);
    QCOMPARE(reloaded.StrValue1, u"Κλήση κ. Σταυρίδη για 50% του ποσού"_s);
    // The file has no column for the colour, so after reading back it has to follow from the kind.
    QCOMPARE(reloaded.palette().color(QPalette::Window), TMChronoF::PhoneColour);
    QCOMPARE(form->Chrono(0).TheChrono->palette().color(QPalette::Window), TMChronoF::OtherColour);
    QVERIFY(!reloaded.Active);
    QVERIFY(form->Chrono(1).BrLabel && !form->Chrono(1).BrLabel->isHidden());
    QVERIFY(form->Chrono(0).TheChrono->Active);
    // A timer that was never on break may have no label at all, so both a null and a hidden label
    // pass.
    QVERIFY(!form->Chrono(0).BrLabel || form->Chrono(0).BrLabel->isHidden());
    QCOMPARE(form->Chrono(0).TheChrono->text(), u"0:05:00"_s);
}

void TestMChrono::unreadableFileIsToldAndOpensEmpty()
{
    // The text has column names and a row, but not the form of a memory-table file. Loading must
    // tell the user once and still leave an open window with no timers.
    QFile file(timersFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("CH_KIND;CH_CASE\n103;0\n");
    file.close();
    Vell_LoadCurrentChronos(timersFile());
    TMChronoF *form = Vell_ChronosForm();
    QVERIFY(form);
    QCOMPARE(form->ChronoCount(), 0);
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.contains(u"not a memory-table file"_s));
}

// The tick is late when the main thread is busy; the seconds are not lost.
void TestMChrono::blockedMainThreadLosesNoSeconds()
{
    TMChronoF *form = open();
    QVERIFY(form);
    TChronoRec &chrono = addTimer(ChronoKindPhone, 0, 0, 0);
    // The first tick settles the display, so the seconds read next are a fixed starting point for
    // the comparison.
    Vell_TickChronos();
    const int before = chrono.TheChrono->ChrSecond();
    // Sleeping stops the event loop, so no tick can come in between. The next call has to make up
    // all three seconds by itself; from 0 the text becomes 0:00:03.
    QThread::sleep(3);
    Vell_TickChronos();
    QCOMPARE(chrono.TheChrono->ChrSecond(), before + 3);
    QCOMPARE(chrono.TheChrono->text(), u"0:00:%1"_s.arg(before + 3, 2, 10, QChar(u'0')));
}

void TestMChrono::tenTimersStopNewOnesButNotActionCards()
{
    TMChronoF *form = open();
    QVERIFY(form);
    for (int index = 0; index < TMChronoF::MaxNewChronos; ++index)
        addTimer(index % 2 ? ChronoKindPhone : ChronoKindOther, 0, index, 0);
    // No box comes up: the test would wait for it.
    form->NewChronoL->trigger();
    // The same request by the free function, after the window's own command: neither may go past
    // the limit.
    Vell_NewChrono();
    QCOMPARE(form->ChronoCount(), TMChronoF::MaxNewChronos);
    const std::unique_ptr<TOneEnClass> record = loadAction(insertAction(1001, 0));
    QVERIFY(record);
    // A timer bound to an action is let in above the limit. It is the last one, at index
    // MaxNewChronos, as counting starts at 0.
    Vell_StartChronoForEnerg(*record);
    QCOMPARE(form->ChronoCount(), TMChronoF::MaxNewChronos + 1);
    const TOxalChrono &bound = *form->Chrono(TMChronoF::MaxNewChronos).TheChrono;
    QCOMPARE(bound.IntValue1, int(ChronoKindBound));
    // A bound timer takes the action's id, case and memo from the record; the memo is the default
    // text of insertAction().
    QCOMPARE(bound.IntValue4, record->EData.En_ID);
    QCOMPARE(bound.IntValue3, m_case);
    QCOMPARE(bound.StrValue1, u"Σύνταξη εξωδίκου"_s);
}

void TestMChrono::secondTimerForOneActionIsRefused()
{
    const std::unique_ptr<TOneEnClass> record = loadAction(insertAction(1001, 0));
    QVERIFY(record);
    // Starting a timer for an action opens the window by itself, so open() is not called here.
    Vell_StartChronoForEnerg(*record);
    TMChronoF *form = Vell_ChronosForm();
    QVERIFY(form);
    QCOMPARE(form->ChronoCount(), 1);
    // The second start for the same action adds no timer and tells the user once.
    Vell_StartChronoForEnerg(*record);
    QCOMPARE(form->ChronoCount(), 1);
    QCOMPARE(messageTexts(), QStringList{u"Έχετε ανοίξει ήδη Χρονομετρητή για την ενέργεια αυτή!..."_s});
}

void TestMChrono::newTimerPutsTheRunningOnesOnBreak()
{
    TMChronoF *form = open();
    QVERIFY(form);
    // The blanks around the text are there on purpose: the timer is expected to keep it trimmed.
    Chrono_AnswerMemoBox(2, u"  Κλήση Παπαδόπουλου  "_s, true);
    form->NewChronoLExecute();
    // Button 3 makes a timer of the other kind, which has no action type yet, while button 2 above
    // made a telephone timer.
    Chrono_AnswerMemoBox(3);
    form->NewChronoLExecute();
    QCOMPARE(form->ChronoCount(), 2);
    const TOxalChrono &phone = *form->Chrono(0).TheChrono;
    const TOxalChrono &other = *form->Chrono(1).TheChrono;
    QCOMPARE(phone.IntValue1, int(ChronoKindPhone));
    QCOMPARE(phone.IntValue2, TMChronoF::PhoneEnType);
    QCOMPARE(phone.StrValue1, u"Κλήση Παπαδόπουλου"_s);
    QCOMPARE(other.IntValue1, int(ChronoKindOther));
    QCOMPARE(other.IntValue2, 0);
    QVERIFY(!phone.Active);
    QVERIFY(other.Active);
    form->SetCurrentChrono(0);
    QVERIFY(form->ContinueL->isEnabled());
    QVERIFY(!form->BreakL->isEnabled());
    QVERIFY(!form->CaseCardL->isEnabled());
    // Continuing one timer does not stop the others, so both run now. Only the start of a new
    // timer put the first one on break.
    form->ContinueL->trigger();
    QVERIFY(phone.Active);
    QVERIFY(other.Active);
    // When2 is 0 while a timer runs and holds a time once it is on break, as the checks after
    // BreakL show.
    QCOMPARE(phone.When2, 0.0);
    form->BreakL->trigger();
    QVERIFY(!phone.Active);
    QVERIFY(phone.When2 > 0);
    QVERIFY(form->Chrono(0).ThePanel->toolTip().contains(u"Λήξη: "_s));
}

void TestMChrono::changeTimeCarriesOver()
{
    TMChronoF *form = open();
    QVERIFY(form);
    addTimer(ChronoKindOther, 0, 0, 0);
    form->SetCurrentChrono(0);
    form->ChangeTimeL->trigger();
    QVERIFY(form->TimeEditor);
    form->TimeEditor->HoursEd->setValue(1);
    // 75 is more than an hour's minutes and carries over: 1:75:30 becomes 2:15:30.
    form->TimeEditor->MinutesEd->setValue(75);
    form->TimeEditor->SecondsEd->setValue(30);
    // Return in the last field applies the three values; no button is pressed.
    QTest::keyClick(form->TimeEditor->SecondsEd, Qt::Key_Return);
    const TOxalChrono &clock = *form->Chrono(0).TheChrono;
    QCOMPARE(clock.text(), u"2:15:30"_s);
}

// The timer stands at 45 minutes and present is the action's own duration in minutes. Answer 2
// adds, 30 + 45 = 75; answer 3 replaces, giving 45; answer 1 cancels and leaves 30. With 0 present
// no question is expected, so the answer 0 means that none is queued.
void TestMChrono::boundTimerEndsOnTheOpenCard_data()
{
    QTest::addColumn<double>("present");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("questions");
    QTest::newRow("added to 0:30") << 30.0 << 2 << 75 << 1;
    QTest::newRow("replacing 0:30") << 30.0 << 3 << 45 << 1;
    QTest::newRow("no duration, no question") << 0.0 << 0 << 45 << 0;
    QTest::newRow("cancelled keeps the timer") << 30.0 << 1 << 30 << 1;
}

void TestMChrono::boundTimerEndsOnTheOpenCard()
{
    QFETCH(double, present);
    QFETCH(int, answer);
    QFETCH(int, expected);
    QFETCH(int, questions);
    const int id = insertAction(1001, present);
    std::unique_ptr<TOneEnClass> record = loadAction(id);
    QVERIFY(record);
    // The card takes over the record, so from here on it is reached through card->BaseEnClass.
    Vell_ShowEnCard(std::move(record));
    auto *card = qobject_cast<TOneEnCustomF *>(Find_WindowForm(TOneEnRestF::WindowKind, id));
    QVERIFY(card);
    Vell_StartChronoForEnerg(*card->BaseEnClass);
    TMChronoF *form = Vell_ChronosForm();
    QVERIFY(form);
    form->SetCurrentChrono(0);
    form->ApplyChangedTime(0, 45, 0);
    if (answer > 0)
        m_messages->queueAnswer(answer);
    form->CloseOneL->trigger();
    QCOMPARE(m_messages->count(), questions);
    if (questions > 0)
        QVERIFY(m_messages->last().text.contains(u"<b>0.50</b> ώρες (<b>30</b> λεπτά)"_s));
    // The field holds a fraction of a day: 45 minutes are 45 / 1440 = 0.03125. Multiplying by 1440
    // gives minutes again, and qRound takes off the floating-point remainder.
    QCOMPARE(qRound(card->DurationEd->Value() * 1440), expected);
    QCOMPARE(form->ChronoCount(), answer == 1 ? 1 : 0);
    // Cancelling is the one answer that leaves the card unchanged; the card is in edit in all four
    // rows, the cancelled one included.
    QCOMPARE(card->is_changed, answer != 1);
    QVERIFY(card->IsInEdit);
}

void TestMChrono::boundTimerWithoutACardGoesToTheCaseActions()
{
    const int id = insertAction(1001, 0);
    const std::unique_ptr<TOneEnClass> record = loadAction(id);
    QVERIFY(record);
    Vell_StartChronoForEnerg(*record);
    TMChronoF *form = Vell_ChronosForm();
    QVERIFY(form);
    form->SetCurrentChrono(0);
    // 80 minutes and 31 seconds; the seconds lie above the half, so the duration becomes 81.
    form->ApplyChangedTime(1, 20, 31);
    form->CloseOneL->trigger();
    // No card of the action is open, so ending the timer opens the case's list of actions and sets
    // the duration in the row with that id.
    auto *actions = qobject_cast<TYpEnF *>(Find_WindowForm(TYpEnF::WindowKind, m_case));
    QVERIFY(actions);
    QVERIFY(actions->AllEnT->locate(u"EN_ID"_s, id));
    QCOMPARE(actions->AllEnT->fieldByName(u"EN_DURATION"_s).asFloat(), 81.0);
    QCOMPARE(form->ChronoCount(), 0);
}

void TestMChrono::phoneTimerStoresANewAction()
{
    TMChronoF *form = open();
    QVERIFY(form);
    // The case is handled by another user than the one who timed it.
    const int timing = m_desk->station.user.User_id;
    // The value is kept as a QVariant, so a case without a handler gets its null back.
    const QList<QVariant> handlers =
        m_office.query(u"select YP_USER from T_YPOTHES where YP_ID = ?"_s, {m_case}).rows.at(0);
    const int other = m_office.query(u"select first 1 USR_ID from T_USERS where USR_ID <> ? and USR_ID > 1"_s, {timing})
                          .rows.at(0).at(0).toInt();
    m_office.execute(u"update T_YPOTHES set YP_USER = ? where YP_ID = ?"_s, {other, m_case});
    // Puts the handler back also when a failed check leaves the test early, since the other tests
    // use the same case.
    const auto restore = qScopeGuard([&] {
        m_office.execute(u"update T_YPOTHES set YP_USER = ? where YP_ID = ?"_s, {handlers.at(0), m_case});
    });
    endPhoneTimerOnTheCase(2, u"Ενημέρωση για την πορεία της εκτέλεσης"_s);
    QCOMPARE(form->ChronoCount(), 0);
    const int generated = lastGeneratedAction();
    const TOxalTableImage stored = m_office.query(
        u"select EN_CATEG, EN_DURATION, EN_DATE, EN_TIME, EN_MEMO, EN_YPOTH, CR_USER, EN_USER, EN_DIKAST from T_ENERG "
        "where EN_ID = ?"_s,
        {generated});
    QCOMPARE(stored.rows.size(), 1);
    const QList<QVariant> &row = stored.rows.at(0);
    QCOMPARE(row.at(0).toInt(), TMChronoF::PhoneEnType);
    QCOMPARE(row.at(1).toDouble(), 13.0);
    // Date and time come from the timer's start and not from the moment of storing. The time is
    // compared as text, to the second, so a difference in fractions does not fail.
    QCOMPARE(row.at(2).toDateTime().date(), Oxal_ToQDate(m_lastStart));
    QCOMPARE(row.at(3).toDateTime().time().toString(u"hh:mm:ss"_s), Oxal_ToQTime(m_lastStart).toString(u"hh:mm:ss"_s));
    QCOMPARE(row.at(4).toString(), u"Ενημέρωση για την πορεία της εκτέλεσης"_s);
    QCOMPARE(row.at(5).toInt(), m_case);
    QCOMPARE(row.at(6).toInt(), m_desk->station.user.User_id);
    // The user who timed it, not the case's handler, with the case's court.
    const QList<QVariant> caseRow =
        m_office.query(u"select YP_USER, YP_DIKAST from T_YPOTHES where YP_ID = ?"_s, {m_case}).rows.at(0);
    QCOMPARE(caseRow.at(0).toInt(), other);
    // Makes sure that the case has a court; with 0 on both sides the comparison below would prove
    // nothing.
    QVERIFY(caseRow.at(1).toInt() > 0);
    QCOMPARE(row.at(7).toInt(), timing);
    QCOMPARE(row.at(8).toInt(), caseRow.at(1).toInt());
    QVERIFY(m_office.query(u"select count(*) from T_ENSH_MOVES where ENSHMOVE_ENID = ?"_s, {generated})
                .rows.at(0).at(0).toInt() == 0);
}

void TestMChrono::storeAndChangeOpensTheNewActionsCard()
{
    endPhoneTimerOnTheCase(3, u"Συνεννόηση για την εξώδικη επίλυση"_s);
    // The new action's id is read from the generator, as the card is looked up by it.
    const int generated = lastGeneratedAction();
    auto *card = qobject_cast<TOneEnCustomF *>(Find_WindowForm(TOneEnRestF::WindowKind, generated));
    QVERIFY(card);
    QCOMPARE(card->BaseEnClass->EData.En_Memo, u"Συνεννόηση για την εξώδικη επίλυση"_s);
    QCOMPARE(card->BaseEnClass->EData.En_Duration, 13.0);
}

// A subject with mark-up and a "%" is shown as typed, and cancelling keeps the timer.
void TestMChrono::caseTextsAreShownAsTyped()
{
    // Kept so that the shared case gets its own subject back for the other tests.
    const QVariant subject =
        m_office.query(u"select YP_THEMA from T_YPOTHES where YP_ID = ?"_s, {m_case}).rows.at(0).at(0);
    m_office.execute(u"update T_YPOTHES set YP_THEMA = ? where YP_ID = ?"_s, {u"Αγωγή <i>%5</i> 100%"_s, m_case});
    QString question;
    endPhoneTimerOnTheCase(1, QString(), &question);
    // The subject is restored ahead of the checks, because a failed QVERIFY leaves the function at
    // once.
    m_office.execute(u"update T_YPOTHES set YP_THEMA = ? where YP_ID = ?"_s, {subject, m_case});
    // The angle brackets must come out escaped, or the text would turn italic. The %5 must stay,
    // although a later QString::arg() on the finished text could take it for a placeholder.
    QVERIFY2(question.contains(u"Θέμα: <b>Αγωγή &lt;i&gt;%5&lt;/i&gt; 100%</b>"_s), qPrintable(question));
    QVERIFY(question.contains(u"<b>13</b>"_s));
    QCOMPARE(Vell_ChronosForm()->ChronoCount(), 1);
}

// The card reaches the ledger by the routine's name only.
void TestMChrono::theCardsActionStartsATimerThroughTheRegistry()
{
    // The registry is built on this local object, so it is reset at the end of the function,
    // before the object goes.
    TVell_DM registryDM(m_desk->info, m_desk->station.user);
    m_desk->info.Registry = std::make_unique<TVell_Registry>(m_desk->info, registryDM);
    Vell_SetupLedger(*m_desk->info.Registry);
    QVERIFY(m_desk->info.Registry->HasWindow(TMChronoF::WindowKind));
    // Vell_SetupLedger() has to fill these hooks, through which the rest of the program reaches
    // the timers.
    QVERIFY(m_desk->info.MainWindow_Hooks.Chronos_Tick_Holder);
    QVERIFY(m_desk->info.MainWindow_Hooks.SaveCurrentChronos_Holder);
    QVERIFY(m_desk->info.Holders_Info.LoadCurrentChronos_Holder);
    const int id = insertAction(1001, 0);
    std::unique_ptr<TOneEnClass> record = loadAction(id);
    QVERIFY(record);
    Vell_ShowEnCard(std::move(record));
    auto *card = qobject_cast<TOneEnCustomF *>(Find_WindowForm(TOneEnRestF::WindowKind, id));
    QVERIFY(card);
    // The card is put into edit first; its timer command is then expected to be enabled.
    card->EditLExecute();
    QVERIFY(card->StartTimerL->isEnabled());
    card->StartTimerL->trigger();
    TMChronoF *form = Vell_ChronosForm();
    QVERIFY(form);
    QCOMPARE(form->ChronoCount(), 1);
    QCOMPARE(form->Chrono(0).TheChrono->IntValue4, id);
    m_desk->info.Registry.reset();
}

void TestMChrono::generalTypeIsRefusedWithThePickerOpen()
{
    TMChronoF *form = open();
    QVERIFY(form);
    Chrono_AnswerMemoBox(3);
    form->NewChronoLExecute();
    form->SetCurrentChrono(0);
    form->CloseOneL->trigger();
    TOxalFormF *picker = Find_WindowForm(TGetEnTypeF::WindowKind, 0);
    QVERIFY(picker);
    // The picker's choice travels in Var_Arr, the type's id first and its tree code second. The
    // test fills both and calls CallBack() itself, in place of a choice in the picker.
    Appl_Info->Var_Arr[0] = 81;
    Appl_Info->Var_Arr[1] = u"100000000000"_s;
    form->CallBack(picker, TGetEnTypeF::WindowKind, nullptr);
    QCOMPARE(messageTexts(), QStringList{u"Δεν επιτρέπεται η επιλογή Γενικής Κατηγορίας!"_s});
    QCOMPARE(form->Chrono(0).TheChrono->IntValue2, 0);
    // After the refusal the same picker is still open, so the user can choose again, and the timer
    // still has no type.
    QCOMPARE(Find_WindowForm(TGetEnTypeF::WindowKind, 0), picker);
    Appl_Info->Var_Arr[0] = 1007;
    Appl_Info->Var_Arr[1] = u"100010000000"_s;
    form->CallBack(picker, TGetEnTypeF::WindowKind, nullptr);
    // A closed picker may still wait for its deletion; this runs it, so that the search below does
    // not find it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(form->Chrono(0).TheChrono->IntValue2, 1007);
    QVERIFY(!Find_WindowForm(TGetEnTypeF::WindowKind, 0));
    // With a valid type set, the way goes on to the choice of the case.
    QVERIFY(Find_WindowForm(TGetACaseF::WindowKind, 0));
}

// The case picker that follows a type chosen with a double click has the
// keyboard: what the user types at once lands in its search field.
void TestMChrono::casePickerAfterTheTypePickerTakesTheKeys()
{
    TMChronoF *form = open();
    QVERIFY(form);
    Chrono_AnswerMemoBox(3);
    form->NewChronoLExecute();
    form->SetCurrentChrono(0);
    // Simulated keys go to the focused widget, so the window has to be the active one before the
    // pickers open.
    form->BringToFront();
    QVERIFY(QTest::qWaitForWindowActive(form->window()));
    form->CloseOneL->trigger();
    auto *typePicker = qobject_cast<TGetEnTypeF *>(Find_WindowForm(TGetEnTypeF::WindowKind, 0));
    QVERIFY(typePicker);
    QTreeWidgetItem *type = nullptr;
    // Takes the first node deeper than level 1; the loop ends as soon as one is found.
    for (QTreeWidgetItemIterator it(typePicker->YpL); *it && !type; ++it)
        if (TVell_CategF::NodeLevel(*it) > 1)
            type = *it;
    QVERIFY(type);
    typePicker->YpL->scrollToItem(type);
    // Scrolling may settle only after some events. The test waits until the item is really found
    // at its own centre, and only then takes the point for the mouse.
    QTRY_VERIFY(typePicker->YpL->itemAt(typePicker->YpL->visualItemRect(type).center()) == type);
    const QPoint at = typePicker->YpL->visualItemRect(type).center();
    // A real double click begins with a plain click at the same point, so both are sent.
    QTest::mouseClick(typePicker->YpL->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(typePicker->YpL->viewport(), Qt::LeftButton, {}, at);
    auto *casePicker = qobject_cast<TGetACaseF *>(Find_WindowForm(TGetACaseF::WindowKind, 0));
    QVERIFY(casePicker);
    // With no widget named, QTest sends the keys to whatever has the focus. They reach the search
    // field only if the case picker took the keyboard by itself.
    QTest::keyClicks(static_cast<QWidget *>(nullptr), u"302"_s);
    QTRY_COMPARE(casePicker->ED1->text(), u"302"_s);
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Tab);
    // The focus may move to another field, but it must stay inside the case picker.
    QTRY_VERIFY(casePicker->isAncestorOf(QApplication::focusWidget()));
}

// Latin look-alikes in a Greek word read the same but are other letters: a
// search for the window by its name would not find it.
void TestMChrono::captionIsWrittenInGreekLetters()
{
    TMChronoF *form = open();
    QVERIFY(form);
    QCOMPARE(form->BasCaption(), u"ΧΡΟΝΟΜΕΤΡΗΤΕΣ..."_s);
    // Looks for Latin capitals only. The Greek capital alpha is U+0391 while the Latin A is
    // U+0041, though the two look alike on screen.
    for (const QChar letter : form->windowTitle())
        QVERIFY2(!(letter >= u'A' && letter <= u'Z'), qPrintable(form->windowTitle()));
}

void TestMChrono::closingNeedsAnEmptyWindowAndDeletesTheFile()
{
    TMChronoF *form = open();
    QVERIFY(form);
    QCOMPARE(m_displayTypes, QList<int>{2});
    addTimer(ChronoKindPhone, 0, 1, 0);
    // The file is written now, so that its absence at the end shows a deletion.
    Vell_SaveCurrentChronos();
    QVERIFY(QFile::exists(timersFile()));
    // Refused, since a timer is left: one message is told, and window and file stay as they were.
    form->CloseWindow();
    QCOMPARE(messageTexts(), QStringList{TMChronoF::NotEmptyText});
    QCOMPARE(Vell_ChronosForm(), form);
    QVERIFY(QFile::exists(timersFile()));
    m_messages->queueAnswer(2);
    form->DeleteAllLExecute();
    QCOMPARE(form->ChronoCount(), 0);
    form->CloseWindow();
    // The window is deleted by a posted event, so it is sent before the search for the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Vell_ChronosForm());
    QVERIFY(!QFile::exists(timersFile()));
    QCOMPARE(m_displayTypes, (QList<int>{2, 1}));
}

// A write that fails half-way leaves the file of the minute before whole.
void TestMChrono::failedSaveKeepsThePreviousFile()
{
    TMChronoF *form = open();
    QVERIFY(form);
    addTimer(ChronoKindPhone, 0, 7, 0);
    addTimer(ChronoKindOther, 0, 3, 0);
    // Writes the good file with two timers. The third, added next, tells the two states of the
    // file apart.
    Vell_SaveCurrentChronos();
    addTimer(ChronoKindOther, 0, 1, 0);
    rlimit kept{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &kept), 0);
    // A write beyond the size limit raises SIGXFSZ, which by default ends the process. Ignored,
    // the write fails with an error that the save can handle.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = kept;
    // Only the soft limit is lowered, to 16 bytes. The hard limit stays, so the process may raise
    // the soft one again afterwards.
    tiny.rlim_cur = 16;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    Vell_SaveCurrentChronos();
    // Lifted before any check, because the limit holds for the whole process and its other files.
    setrlimit(RLIMIT_FSIZE, &kept);
    std::signal(SIGXFSZ, previousSignal);
    TOxalDataSet rows;
    Oxal_RestoreMemTableFile(rows, timersFile());
    QCOMPARE(rows.recordCount(), 2);
    // The failure leaves no lasting state: the next save writes all three timers.
    Vell_SaveCurrentChronos();
    Oxal_RestoreMemTableFile(rows, timersFile());
    QCOMPARE(rows.recordCount(), 3);
}

// Opened or activated while another window is maximized, the timers stay a
// normal window of their own width at the top right of the area.
void TestMChrono::timersStayANarrowStripBesideAMaximizedWindow()
{
    auto *other = TOxalFormF::CreateMDI<TVell_FormF>(4622, 1, true, false);
    QVERIFY(other);
    // Closes the other window also when a check fails and the test returns early.
    const auto closeOther = qScopeGuard([other] {
        other->immed_exit = true;
        other->CloseWindow();
    });
    other->MdiFrame()->showMaximized();
    TMChronoF *form = open();
    QVERIFY(form);
    QMdiSubWindow *frame = form->MdiFrame();
    const QWidget *area = frame->mdiArea()->viewport();
    // right() is the last column inside the frame, so the frame ends 4 pixels before the right
    // edge of the area, whose last column is width - 1.
    const auto placed = [&] {
        return !frame->isMaximized() && form->width() == TMChronoF::FormWidth && frame->y() == 0
               && frame->geometry().right() == area->width() - 1 - 4;
    };
    // The window may take its place only after some events, so the condition is tried again until
    // it holds.
    QTRY_VERIFY(placed());
    // The second round activates a window that is already open, where the first one opened it
    // beside the maximized window.
    other->BringToFront();
    other->MdiFrame()->showMaximized();
    form->BringToFront();
    QTRY_VERIFY(placed());
}

QTEST_MAIN(TestMChrono)
#include "tst_MChrono.moc"
