// New items of the diary on the offscreen platform, against a real server of
// the demo office reached through a recording proxy, with a second client
// for the locks: the question of a new item, the free card of free events
// and tasks (new, another handler's, its lock of case 0, delete, the memo
// length) and the wizard that makes an action of a case for the action card.

#include <Oxal_CheckedComboBox.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_SchedulerView.h>
#include <Tavrion_DateTyping.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>
#include <Tavrion_WindowDriver.h>

#include <OxalGlobals.h>
#include <Oxal_ActionLocks.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ButEdit.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_IniFiles.h>
#include <Oxal_LangLib.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_ScriptModules.h>
#include <Oxal_TableImage.h>
#include <Oxal_TimeEdit.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_Diary.h>
#include <Vell_DiaryNewEv.h>
#include <Vell_GetACaseF.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_OneEnClass.h>
#include <Vell_OneEnCustomF.h>
#include <Vell_OneEnFree.h>
#include <Vell_ProductScriptModule.h>
#include <Vell_Registry.h>
#include <Vell_SetupDiary.h>
#include <Vell_ShowEnCard.h>
#include <Vell_TreeCodes.h>
#include <Vell_UserRightsLoad.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Drives the diary's windows through clicks, keys and direct calls, then checks the outcome in the
// window, in the recorded messages and by SQL on the office database. One desk, built in
// initTestCase and logged in through the proxy, serves the whole run, while init and cleanup renew
// the message recorder and remove windows, rows and locks around each test. Rows come either from
// addFreeAction, which remembers their IDs, or from cards stored with a subject beginning with
// 'Test'; cleanup relies on both marks. The helpers that open a window return null when it does
// not come up, so the tests check the pointer first.
const QDate NiDay(2031, 4, 7);
constexpr int NiFreeEvent = 981;
constexpr int NiFreeTask = 982;
constexpr int NiHearing = 1001; // keeps a status
constexpr int NiService = 1003; // keeps none
// The SEL_ID that tests set to 0 or 1 in the desk's rights to close or open another handler's
// items for editing.
constexpr int NiOthersRight = 100012;
const QString NiNoDateText = u"Πρέπει να συμπληρώσετε τουλάχιστον μια απο τις 2 ημερομηνίες..."_s;

// A time on the test day as a TDateTime, in which one day counts as 1. 10:00 therefore adds
// 600/1440, and tests multiply by 1440 to get back to minutes.
TDateTime niAt(const QTime &time)
{
    return Oxal_FromQDateTime(QDateTime(NiDay, time));
}

// Closes every lock-holder window shown, counting them.
void niCloseHolders(int &seen)
{
    // This only registers the answer, so it has to run before the click that brings the window up.
    // The counter is captured by reference and must live as long as such a window can appear.
    TTestWindowDriver::answer<TOxalOneLockF>(TOxalOneLockF::WindKind, [&seen](TOxalOneLockF *window) {
        ++seen;
        window->CloseB->click();
        return false;
    });
}

} // namespace

// Qt Test runs the private slots in the order declared, and calls init and cleanup around each
// data row, not just around each test. A slot ending in _data supplies the rows of the slot it is
// named after.
class TestDiaryNewItems : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void spanDecidesTaskOrEvent_data();
    void spanDecidesTaskOrEvent();
    void escapeInTheQuestionDoesNothing();
    void newFreeItemStoresAfterTheFirstChange_data();
    void newFreeItemStoresAfterTheFirstChange();
    void bothDatesEmptyStoreNothing();
    void typedFreeItemDate_data();
    void typedFreeItemDate();
    void tabFromTheDateGoesToTheStartTime();
    void anotherHandlersItemFollowsTheRight_data();
    void anotherHandlersItemFollowsTheRight();
    void editTakesTheLockOfCaseZeroFromTheOtherClient();
    void deletedFreeEventLeavesTheDiary();
    void storedCardMovesItsDiaryRow_data();
    void storedCardMovesItsDiaryRow();
    void secondOpeningBringsTheFirstCardForward();
    void memoLabelTellsTheLength();
    void previousNeverGoesBelowStepTwo();
    void generalCategoryIsRefusedWithThePickerOpen();
    void missingChoicesStopTheCreation_data();
    void missingChoicesStopTheCreation();
    void lockedCaseGetsNothing();
    void createdActionOpensInTheActionCard_data();
    void createdActionOpensInTheActionCard();

private:
    int cellInt(const QString &sql, const QVariantList &params = {});
    int addFreeAction(int type, int user, const QString &memo = u"Σημείωμα"_s, int caseId = 0);
    TOneEnFreeF *openFree(int id, TOxal_ClientKbm_DM &dm);
    TOneEnFreeF *startFree(TDateTime when, TDateTime upTo);
    TNewDiaryF *openDiary();
    void setCachedRight(int selection, int level);
    TNewTaskEventF *openWizard();
    void pickCase(TNewTaskEventF *wizard, int caseId);
    void pickType(TNewTaskEventF *wizard, int type);
    QList<TOxalFormF *> openOfKind(int kind) const;

    TTestOffice m_office;
    std::unique_ptr<TTestProductDesk> m_desk;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // IDs written by addFreeAction in the current test. Those rows have the subject 'Ραντεβού', so
    // the delete by the 'Test' prefix in cleanup would miss them.
    QList<int> m_fixtureActions;
    int m_demo = 0;
    int m_giorgos = 0;
    int m_case = 0;
};

void TestDiaryNewItems::initTestCase()
{
    // The default locale reaches only QLocale objects built afterwards, so it is set before texts
    // and windows are made.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    Oxal_InitFrameworkTexts();
    Vell_InitEnTypeRoots();
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    const QString userOf = u"select USR_ID from T_USERS where USR_DIAKR = ?"_s;
    // The query compares the name exactly, so it is passed in capitals. A name that is not found
    // gives -1 and fails the check on the IDs below.
    m_demo = cellInt(userOf, {Uni_UpperCase(u"demo"_s)});
    m_giorgos = cellInt(userOf, {Uni_UpperCase(u"giorgos"_s)});
    m_case = cellInt(u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {u"Α-101/2026"_s});
    QVERIFY(m_demo > 0 && m_giorgos > 0 && m_case > 0);
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    // The desk gets the proxy's port instead of the server's, so its requests are recorded and a
    // test can count them.
    m_desk = std::make_unique<TTestProductDesk>(m_proxy->port(), u"PC-DIARY"_s);
    m_desk->info.Appl_Level = 600;
    // memoLabelTellsTheLength expects this number as the allowed maximum in its message.
    m_desk->info.En_Memo_MaxLen = 300;
    // New actions keep the handler they are given (the slot's), by the
    // workstation's rule.
    m_desk->info.DefUV.NewEnerg_DefUser = 0;
    // logIn gives back the user's ID, which confirms that the desk works as demo, the user whose
    // items the tests treat as their own.
    QCOMPARE(m_desk->logIn(), m_demo);
    m_desk->loadCaches();
    m_desk->main = Test_ShowMainForm(1300, 900);
    Vell_SetupDiary(m_desk->addRegistry());
    // The office's action card script reaches the product's module, which the
    // cases' setup entry registers for every script.
    Oxal_RegisterScriptModule(std::make_shared<TFunctions>());
}

void TestDiaryNewItems::cleanupTestCase()
{
    // Members are destroyed in reverse order of declaration, which would take the proxy before the
    // desk. Resetting the desk here ends it while the proxy and the server still stand.
    m_desk.reset();
}

void TestDiaryNewItems::init()
{
    Init_GlWindArray();
    // openDiary writes its settings to this file; a leftover would shape the diary of the next
    // test.
    QFile::remove(m_desk->dir.filePath(u"Private/Diary.ini"_s));
    // A new recorder for each run, so that neither queued answers nor recorded messages pass from
    // one test to the next.
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_proxy->clear();
}

void TestDiaryNewItems::cleanup()
{
    // openOfKind returns its own list, so closing windows inside the loop does not disturb the
    // iteration.
    for (int kind : {TOneEnFreeF::WindowKind, TNewTaskEventF::WindowKind, TOneEnRestF::WindowKind,
                     TGetACaseF::WindowKind, TGetEnTypeF::WindowKind, TNewDiaryF::WindowKind})
        for (TOxalFormF *form : openOfKind(kind)) {
            form->immed_exit = true;
            form->CloseWindow();
        }
    // Carries out pending deleteLater calls now; otherwise a closed window could live on into the
    // next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The desk is shared, and a test may have changed its rights through setCachedRight, so the
    // current user is loaded again.
    Vell_ReLoad_CurrUser(*m_desk->globals, *m_desk->dm, m_desk->user, false, false);
    for (int id : std::as_const(m_fixtureActions))
        m_office.execute(u"delete from T_ENERG where EN_ID = ?"_s, {id});
    m_fixtureActions.clear();
    // Rows stored through a card have IDs the test never chose, so they are found by subject. A
    // new test that stores a card must keep the 'Test' prefix, or its row stays for the tests that
    // follow.
    m_office.execute(u"delete from T_ENERG where EN_DI_SUBJECT starting with 'Test'"_s);
    // Clears the locks of both clients, including those left when a test stopped at a failed
    // check.
    m_office.execute(u"delete from T_LOCK_RECS"_s);
    m_messages.reset();
}

// Gives the first cell of the first row as a number. No row gives -1, so a failed lookup differs
// from a count of 0; a null cell also reads as 0.
int TestDiaryNewItems::cellInt(const QString &sql, const QVariantList &params)
{
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? -1 : rows.rows.at(0).at(0).toInt();
}

// Writes the row straight into the table, past the cards: the test day at 9:00, 30 minutes. With a
// case ID and a type such as NiHearing it makes an action of a case as well, which
// storedCardMovesItsDiaryRow uses.
int TestDiaryNewItems::addFreeAction(int type, int user, const QString &memo, int caseId)
{
    // Taken from the database's generator before the insert, so calls do not collide and the test
    // knows the ID for opening and deleting the row.
    const int id = cellInt(u"select gen_id(GEN_ENERG_ID, 1) from rdb$database"_s);
    m_office.execute(u"insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, "
                     "EN_DURATION, EN_STATUS, EN_MEMO, EN_DI_SUBJECT) values (?, 1, 1, ?, ?, ?, ?, ?, 30, '-', ?, "
                     "'Ραντεβού')"_s,
                     {id, type, caseId, user, QDateTime(NiDay, QTime(0, 0)), QDateTime(NiDay, QTime(9, 0)), memo});
    m_fixtureActions << id;
    return id;
}

QList<TOxalFormF *> TestDiaryNewItems::openOfKind(int kind) const
{
    QList<TOxalFormF *> open;
    Get_OpenWindowsByKind(kind, open);
    return open;
}

// A stored free action opened as the diary opens it, through the dispatcher.
TOneEnFreeF *TestDiaryNewItems::openFree(int id, TOxal_ClientKbm_DM &dm)
{
    // The dm passed in decides through which client's connection the record works, which lets one
    // test hold cards of two clients.
    auto record = std::make_unique<TOneEnClass>(dm);
    record->BaseForm_IntWindKind = TNewDiaryF::WindowKind;
    if (!record->LoadDirectly_FromDb(1024, id))
        return nullptr;
    // The record is moved into the call and is gone from here, so the card is found again by
    // window kind and action ID.
    Vell_ShowEnCard(std::move(record));
    return qobject_cast<TOneEnFreeF *>(Find_WindowForm(TOneEnFreeF::WindowKind, id));
}

// The new item of the slot, answered "Ελευθέρου Κειμένου".
TOneEnFreeF *TestDiaryNewItems::startFree(TDateTime when, TDateTime upTo)
{
    // The answer has to wait in the recorder before the call that asks. Buttons count from 1, so 2
    // is the middle one.
    m_messages->queueAnswer(2);
    Vell_StartNewTaskEvent(m_demo, when, upTo);
    const QList<TOxalFormF *> cards = openOfKind(TOneEnFreeF::WindowKind);
    // Gives null with no card open and also with more than one, so a test cannot use this while
    // another free card is open.
    return cards.size() == 1 ? qobject_cast<TOneEnFreeF *>(cards.constFirst()) : nullptr;
}

// The diary on the test day, with free items of the demo user loaded.
TNewDiaryF *TestDiaryNewItems::openDiary()
{
    // The settings are written before the diary is shown, because afterwards the test picks the
    // user and asks for the data itself.
    TOxalIniFile ini(m_desk->dir.filePath(u"Private/Diary.ini"_s));
    ini.WriteString(u"DIARY"_s, u"AutoLoadOnDisplayOn"_s, u"0"_s);
    ini.WriteString(u"DIARY"_s, u"Who_Concern"_s, u"3"_s);
    ini.WriteString(u"DIARY"_s, u"AlsoNoCaseMovesOn"_s, u"1"_s);
    Vell_ShowDiary();
    auto *diary = qobject_cast<TNewDiaryF *>(Find_WindowForm(TNewDiaryF::WindowKind, 0));
    if (!diary)
        return nullptr;
    // Leaves only the demo user checked. The position in the list is not fixed, so the entry is
    // found by its ID after everything has been unchecked.
    diary->UserCB->SetUnCheckedAll();
    for (int i = 0; i < diary->UserCB->ItemCount(); ++i)
        if (diary->UserCB->ItemID(i) == m_demo)
            diary->UserCB->SetChecked(i, true);
    diary->Set_Diary_Resources();
    if (!diary->Async_Ask_BothData(NiDay, NiDay.addDays(1)))
        return nullptr;
    // The call above only starts the two requests. The wait keeps the event loop running until
    // events and tasks have each reported 1; if either does not, the wait runs out and the helper
    // returns null.
    if (!QTest::qWaitFor([diary] {
            return diary->Async_Event_Request_Res == 1 && diary->Async_Task_Request_Res == 1;
        }))
        return nullptr;
    return diary;
}

// Edits the row of the selection if there is one and appends it otherwise, so setting the same
// right twice does not leave two rows. It changes the shared desk, so a test that depends on a
// right should set it itself.
void TestDiaryNewItems::setCachedRight(int selection, int level)
{
    TOxalDataSet &rights = *m_desk->globals->PermT;
    if (rights.locate(u"SEL_ID"_s, selection)) {
        rights.edit();
    } else {
        rights.append();
        rights.fieldByName(u"SEL_ID"_s).setInteger(selection);
    }
    rights.fieldByName(u"USE_I_QUERY"_s).setInteger(level);
    rights.post();
}

// The slot belongs to giorgos while demo is logged in, so a card that took the logged-in user
// instead of the slot's handler would be noticed. The span of 11:00 to 11:45 comes back later as
// minute 660 and a duration of 45.
TNewTaskEventF *TestDiaryNewItems::openWizard()
{
    Vell_ShowNewTaskEvent(m_giorgos, niAt(QTime(11, 0)), niAt(QTime(11, 45)));
    return qobject_cast<TNewTaskEventF *>(Find_WindowForm(TNewTaskEventF::WindowKind, 0));
}

// The case picker, driven by the case's ID.
void TestDiaryNewItems::pickCase(TNewTaskEventF *wizard, int caseId)
{
    wizard->SelectCaseB->click();
    auto *picker = qobject_cast<TGetACaseF *>(Find_WindowForm(TGetACaseF::WindowKind, 0));
    // A failed check here leaves only this helper; the calling test is marked as failed but
    // carries on with its next line.
    QVERIFY(picker);
    picker->ChooseKey(TGetACaseF::KeyID);
    picker->ED1->setText(QString::number(caseId));
    QVERIFY(picker->Make_CaseList());
    picker->DoSelect();
    QCOMPARE(wizard->yp_id, caseId);
}

// The type picker, answering with the type as the tree does.
void TestDiaryNewItems::pickType(TNewTaskEventF *wizard, int type)
{
    wizard->TypeB->click();
    auto *picker = qobject_cast<TGetEnTypeF *>(Find_WindowForm(TGetEnTypeF::WindowKind, 0));
    QVERIFY(picker);
    // The chosen type travels through Var_Arr[0], so it must be there before CallBack runs. The
    // test calls CallBack in place of a choice in the tree.
    m_desk->info.Var_Arr[0] = type;
    wizard->CallBack(picker, TNewTaskEventF::TypeAnswer, nullptr);
}

void TestDiaryNewItems::spanDecidesTaskOrEvent_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("type");
    // 14 min 24 s are 864 seconds, exactly 0.01 of a day of 86400. The first two rows stand on
    // either side of that limit: 863 seconds make a task, 864 an event.
    QTest::newRow("14 min 23 s is a task") << 14 * 60 + 23 << NiFreeTask;
    QTest::newRow("14 min 24 s is an event") << 14 * 60 + 24 << NiFreeEvent;
    QTest::newRow("now to now (new task) is a task") << 0 << NiFreeTask;
    QTest::newRow("an hour is an event") << 3600 << NiFreeEvent;
}

// A free item opens at once in a new card of no case, as the diary's own.
void TestDiaryNewItems::spanDecidesTaskOrEvent()
{
    QFETCH(int, seconds);
    QFETCH(int, type);
    const QDateTime start(NiDay, QTime(10, 0));
    TOneEnFreeF *card
        = startFree(Oxal_FromQDateTime(start), Oxal_FromQDateTime(start.addSecs(seconds)));
    QVERIFY(card);
    const TOxalMessageRequest &question = m_messages->messages().constFirst();
    QCOMPARE(question.buttons, (QStringList{u"^Αφορά Υπόθεση"_s, u"Ελευθέρου Κειμένου"_s, u"Άκυρο"_s}));
    // Escape stands for the third button, "Άκυρο", by the same count from 1 that makes 2 the free
    // text in startFree.
    QCOMPARE(question.escButton, 3);
    QVERIFY(question.text.startsWith(type == NiFreeTask ? u"Επιλέγξτε αν η εργασία"_s : u"Επιλέγξτε αν το συμβάν"_s));
    const TOneEnClass &record = *card->BaseEnClass;
    QCOMPARE(record.EData.En_Categ, type);
    QCOMPARE(record.EData.DbTblID, 1024);
    QCOMPARE(record.EData.En_Ypoth, 0);
    QCOMPARE(record.BaseForm_IntWindKind, TNewDiaryF::WindowKind);
    QVERIFY(record.NewInsertedRec && record.DirectDbUpd);
    // Nothing has been stored yet, and the record of a new item carries an ID below zero until
    // then.
    QVERIFY(record.EData.En_ID < 0);
    QCOMPARE(record.EData.En_User, m_demo);
    // 10:00 is 10/24 of a day, and times 1440 that is 600 minutes. Rounding absorbs the small
    // error of the fraction.
    QCOMPARE(qRound(card->TimeEd->Value() * 1440), 600);
    QCOMPARE(card->open_mode, TOneEnFreeF::ModeNew);
    QVERIFY(!card->EditL->isVisible());
    QVERIFY(card->DatePanel->isEnabled());
    QVERIFY(!card->SubjectEd->isReadOnly());
    QCOMPARE(card->BasCaption(), type == NiFreeTask ? u"Νέα Εργασία"_s : u"Νέο Συμβάν"_s);
}

void TestDiaryNewItems::escapeInTheQuestionDoesNothing()
{
    // No answer is queued here, unlike in startFree, so the question ends without a choice and
    // must leave neither a card nor the wizard behind.
    Vell_StartNewTaskEvent(m_demo, niAt(QTime(10, 0)), niAt(QTime(11, 0)));
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(openOfKind(TOneEnFreeF::WindowKind).isEmpty());
    QVERIFY(openOfKind(TNewTaskEventF::WindowKind).isEmpty());
}

void TestDiaryNewItems::newFreeItemStoresAfterTheFirstChange_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("type");
    QTest::newRow("event") << 3600 << NiFreeEvent;
    QTest::newRow("task") << 0 << NiFreeTask;
}

// F12 does nothing before a change; after one the row is written with no
// case, the title trimmed and the duration in minutes, and the open diary
// shows it.
void TestDiaryNewItems::newFreeItemStoresAfterTheFirstChange()
{
    QFETCH(int, seconds);
    QFETCH(int, type);
    TNewDiaryF *diary = openDiary();
    QVERIFY(diary);
    const QDateTime start(NiDay, QTime(10, 0));
    // A QPointer turns null when the card is destroyed, which is how the test sees that storing
    // closed it. A plain pointer would be left dangling.
    QPointer<TOneEnFreeF> card
        = startFree(Oxal_FromQDateTime(start), Oxal_FromQDateTime(start.addSecs(seconds)));
    QVERIFY(card);
    card->StoreL->trigger();
    QVERIFY(card);
    QVERIFY(!card->StoreL->isEnabled());
    // The field holds a fraction of a day: 90/1440 is 0.0625. The database must later show 90, in
    // minutes.
    card->DurationEd->SetValue(90.0 / 1440);
    card->SubjectEd->setFocus();
    // The blanks are typed on purpose: the query below asks for the exact title, so the row is
    // found only if the leading ones were removed.
    QTest::keyClicks(card->SubjectEd, u"  Test dentist  "_s);
    QVERIFY(card->StoreL->isEnabled());
    // Qt gives the keyboard focus only within the active window, and nobody activates one on the
    // offscreen platform, so the test does so before sending F12.
    QApplication::setActiveWindow(card->window());
    card->SubjectEd->setFocus();
    QTest::keyClick(card->SubjectEd, Qt::Key_F12);
    QTRY_VERIFY(!card);
    const TOxalTableImage rows = m_office.query(
        u"select EN_ID, EN_YPOTH, EN_CATEG, EN_DURATION, EN_DURATION_CONF, EN_USER from T_ENERG "
        "where EN_DI_SUBJECT = 'Test dentist'"_s);
    QCOMPARE(rows.rows.size(), 1);
    const QVariantList row = rows.rows.constFirst();
    QCOMPARE(row.at(1).toInt(), 0);
    QCOMPARE(row.at(2).toInt(), type);
    QCOMPARE(row.at(3).toDouble(), 90.0);
    QCOMPARE(row.at(4).toDouble(), 90.0);
    QCOMPARE(row.at(5).toInt(), m_demo);
    // The diary keeps tasks and events in separate data sets, so the type decides where the new
    // row has to appear.
    TOxalDataSet &shown = type == NiFreeTask ? *diary->TasksFT : *diary->EventsMT;
    QVERIFY(shown.locate(u"EN_ID"_s, row.at(0).toInt()));
}

void TestDiaryNewItems::bothDatesEmptyStoreNothing()
{
    QPointer<TOneEnFreeF> card = startFree(niAt(QTime(10, 0)), niAt(QTime(11, 0)));
    QVERIFY(card);
    QTest::keyClicks(card->SubjectEd, u"Test without a date"_s);
    // 0 stands for an empty date here, which leaves the card with neither of its two dates.
    card->DateEd->SetDate(0);
    // The question of the new item is already recorded; without this the count of 1 below would
    // include it.
    m_messages->clear();
    card->StoreL->trigger();
    QVERIFY(card);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, NiNoDateText);
    QCOMPARE(cellInt(u"select count(*) from T_ENERG where EN_DI_SUBJECT starting with 'Test'"_s), 0);
}

void TestDiaryNewItems::typedFreeItemDate_data()
{
    Test_AddTypedDateColumns();
    Test_AddTypedDateRows();
}

// The day of a new free event typed over the slot's day and stored with F12:
// stored on the typed day, or refused with the message and the focus back,
// nothing written.
void TestDiaryNewItems::typedFreeItemDate()
{
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QDate, date);
    QPointer<TOneEnFreeF> card = startFree(niAt(QTime(10, 0)), niAt(QTime(11, 0)));
    QVERIFY(card);
    QApplication::setActiveWindow(card->window());
    card->SubjectEd->setFocus();
    QTest::keyClicks(card->SubjectEd, u"Test typed day"_s);
    m_messages->clear();
    QVERIFY(Test_TypeDate(card->DateEd, typed, leave));
    // The key goes to whichever widget has the focus after the typing, since the row decides
    // through "leave" whether the date field was left first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    const QString stored = u"select EN_DATE from T_ENERG where EN_DI_SUBJECT = 'Test typed day'"_s;
    if (date.isValid()) {
        QTRY_VERIFY(!card);
        QCOMPARE(m_office.query(stored).rows.value(0).value(0).toDate(), date);
        return;
    }
    QTRY_COMPARE(m_messages->count(), 1);
    // An empty field counts as a missing date and gets the message about the two dates; text that
    // makes no date gets the other message.
    QCOMPARE(m_messages->last().text, typed.isEmpty() ? NiNoDateText : u"Μη αποδεκτή ημερομηνία"_s);
    QVERIFY(card);
    QVERIFY(m_office.query(stored).rows.isEmpty());
    QTRY_VERIFY(card->DateEd->hasFocus());
    // The refused text has to stay as typed, so that the user can correct it instead of starting
    // again.
    QCOMPARE(card->DateEd->text(), typed);
}

// The date's own buttons are not stops: after Tab the typed time is the
// start's, and the date keeps its text.
void TestDiaryNewItems::tabFromTheDateGoesToTheStartTime()
{
    QPointer<TOneEnFreeF> card = startFree(niAt(QTime(10, 0)), niAt(QTime(11, 0)));
    QVERIFY(card);
    QApplication::setActiveWindow(card->window());
    card->DateEd->setFocus();
    const QString date = card->DateEd->text();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(card->TimeEd));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(card->DurationEd));
    // One step back from the duration is the start time again. The digits go to the focus widget
    // rather than to TimeEd by name, so a wrong stop would show in the date's text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClicks(QApplication::focusWidget(), u"1130"_s);
    QCOMPARE(card->DateEd->text(), date);
}

void TestDiaryNewItems::anotherHandlersItemFollowsTheRight_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("editable");
    QTest::newRow("another's, without the right") << false << 0 << false;
    QTest::newRow("another's, with the right") << false << 1 << true;
    // An own item stays editable with the right at 0: the right matters only for items of other
    // handlers.
    QTest::newRow("own, without the right") << true << 0 << true;
}

void TestDiaryNewItems::anotherHandlersItemFollowsTheRight()
{
    QFETCH(bool, own);
    QFETCH(int, right);
    QFETCH(bool, editable);
    setCachedRight(NiOthersRight, right);
    TOneEnFreeF *card = openFree(addFreeAction(NiFreeEvent, own ? m_demo : m_giorgos), *m_desk->dm);
    QVERIFY(card);
    QCOMPARE(card->open_mode, TOneEnFreeF::ModeExisting);
    // A stored item opens for reading in each of the rows; the right decides only whether the edit
    // and delete actions are available.
    QVERIFY(!card->DatePanel->isEnabled());
    QVERIFY(card->SubjectEd->isReadOnly());
    QCOMPARE(card->EditL->isEnabled(), editable);
    QCOMPARE(card->DeleteL->isEnabled(), editable);
    // Also triggered where it is disabled. A disabled QAction ignores the call, so the card stays
    // out of edit and no lock row is written.
    card->EditL->trigger();
    QCOMPARE(card->IsInEdit, editable);
    QCOMPARE(card->DatePanel->isEnabled(), editable);
    QCOMPARE(cellInt(u"select count(*) from T_LOCK_RECS where LCK_ROWID = 0"_s), editable ? 1 : 0);
}

// Edit mode holds the lock of case 0: client B's free card cannot enter edit
// until the card of A closes.
void TestDiaryNewItems::editTakesTheLockOfCaseZeroFromTheOtherClient()
{
    TTestWorkstation other(m_office, u"PC-B"_s);
    QVERIFY(other.logInAsAdmin());
    setCachedRight(NiOthersRight, 1);
    QPointer<TOneEnFreeF> cardA = openFree(addFreeAction(NiFreeEvent, m_demo), *m_desk->dm);
    QVERIFY(cardA);
    cardA->EditL->trigger();
    QVERIFY(cardA->LockWritten);
    QCOMPARE(m_office.query(u"select LCK_DESCR from T_LOCK_RECS where LCK_ROWID = 0"_s).rows.value(0).value(0),
             QVariant(u"(Συμβάν/Ενέργεια ID: %1)"_s.arg(cardA->BaseEnClass->EData.En_ID)));
    // B opens a different item, and of the other type, so what blocks it is the common lock of
    // case 0 and not a lock on A's item.
    TOneEnFreeF *cardB = openFree(addFreeAction(NiFreeTask, m_demo), other.dm);
    QVERIFY(cardB);
    int seen = 0;
    niCloseHolders(seen);
    cardB->EditL->trigger();
    QVERIFY(!cardB->IsInEdit);
    QVERIFY(!cardB->LockWritten);
    QVERIFY(!cardB->DatePanel->isEnabled());
    cardA->CloseWindow();
    QTRY_VERIFY(!cardA);
    QCOMPARE(cellInt(u"select count(*) from T_LOCK_RECS where LCK_ROWID = 0"_s), 0);
    // The same card tries again without being reopened: once A's lock row is gone, a second click
    // is enough.
    cardB->EditL->trigger();
    QVERIFY(cardB->IsInEdit);
    QVERIFY(cardB->DatePanel->isEnabled());
    // The card's record works through B's connection, which ends here.
    cardB->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestDiaryNewItems::deletedFreeEventLeavesTheDiary()
{
    // The row is written before the diary opens, so it is part of the loaded data and its
    // disappearance can be checked.
    const int id = addFreeAction(NiFreeEvent, m_demo);
    TNewDiaryF *diary = openDiary();
    QVERIFY(diary);
    QVERIFY(diary->EventsMT->locate(u"EN_ID"_s, id));
    QPointer<TOneEnFreeF> card = openFree(id, *m_desk->dm);
    QVERIFY(card);
    // "Ά&κυρο" first: nothing is deleted.
    m_messages->queueAnswer(1);
    card->DeleteL->trigger();
    QVERIFY(card);
    QCOMPARE(cellInt(u"select count(*) from T_ENERG where EN_ID = ?"_s, {id}), 1);
    // Now the second button, which confirms. The row must leave the table and the open diary, and
    // the lock on case 0 must not stay behind.
    m_messages->queueAnswer(2);
    card->DeleteL->trigger();
    QTRY_VERIFY(!card);
    QCOMPARE(cellInt(u"select count(*) from T_ENERG where EN_ID = ?"_s, {id}), 0);
    QVERIFY(!diary->EventsMT->locate(u"EN_ID"_s, id));
    QCOMPARE(cellInt(u"select count(*) from T_LOCK_RECS where LCK_ROWID = 0"_s), 0);
}

namespace {

// The card in edit, a later hour and a new text, stored.
template <class Card>
void niEditAndStore(Card *card, QAction *store)
{
    // Both card classes share the names EditL, TimeEd and EnMemoEd, but their store actions are
    // named differently, so the caller passes that action.
    card->EditL->trigger();
    card->TimeEd->SetValue(Oxal_FromQTime(QTime(11, 15)));
    card->EnMemoEd->setPlainText(u"Μετά τη μεταβολή"_s);
    // Taken before storing, since the card destroys itself afterwards. Callers must not use their
    // own pointer after this function returns.
    QPointer<Card> alive(card);
    store->trigger();
    QTRY_VERIFY(alive.isNull());
}

} // namespace

void TestDiaryNewItems::storedCardMovesItsDiaryRow_data()
{
    QTest::addColumn<bool>("free");
    QTest::newRow("free event, its card") << true;
    QTest::newRow("case's hearing, the action card") << false;
}

// The card opened from the diary stores straight to the database; the
// diary shows the stored hour and text at once, without a reload.
void TestDiaryNewItems::storedCardMovesItsDiaryRow()
{
    QFETCH(bool, free);
    const int id = addFreeAction(free ? NiFreeEvent : NiHearing, m_demo, u"Σημείωμα"_s, free ? 0 : m_case);
    TNewDiaryF *diary = openDiary();
    QVERIFY(diary);
    // The scheduler selects by the diary's own DI_ID, not by the action's EN_ID, so the one is
    // looked up from the other.
    const QVariant eventId = diary->EventsMT->lookup(u"EN_ID"_s, {id}, u"DI_ID"_s);
    QVERIFY(eventId.isValid());
    // The menu's edit action works on the selected event, so the selection comes first.
    diary->Scheduler->selectEvent(eventId.toLongLong());
    const QList<QAction *> menu = diary->EventMenu->actions();
    // The entry is found by its caption, so a change to the menu text must be repeated here.
    const auto edit = std::find_if(menu.begin(), menu.end(),
                                   [](QAction *action) { return action->text() == u"Μεταβολή Συμβάντος"_s; });
    QVERIFY(edit != menu.end());
    (*edit)->trigger();
    if (free) {
        auto *card = qobject_cast<TOneEnFreeF *>(Find_WindowForm(TOneEnFreeF::WindowKind, id));
        QVERIFY(card);
        niEditAndStore(card, card->StoreL);
    } else {
        auto *card = qobject_cast<TOneEnCustomF *>(Find_WindowForm(TOneEnRestF::WindowKind, id));
        QVERIFY(card);
        niEditAndStore(card, card->StoreEnL);
    }
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(cellInt(u"select count(*) from T_ENERG where EN_ID = ? and EN_MEMO = ?"_s, {id, u"Μετά τη μεταβολή"_s}),
             1);
    // locate also moves the data set to the row, which the two field checks below read from.
    QVERIFY(diary->EventsMT->locate(u"EN_ID"_s, id));
    QCOMPARE(diary->EventsMT->fieldByName(u"EN_MEMO"_s).asString(), u"Μετά τη μεταβολή"_s);
    QCOMPARE(diary->EventsMT->fieldByName(u"EN_TIME"_s).asDateTime().time(), QTime(11, 15));
}

void TestDiaryNewItems::secondOpeningBringsTheFirstCardForward()
{
    const int id = addFreeAction(NiFreeTask, m_demo);
    TOneEnFreeF *first = openFree(id, *m_desk->dm);
    QVERIFY(first);
    TOneEnFreeF *second = openFree(id, *m_desk->dm);
    // The second call loads a new record, yet the window found must be the very same one, with no
    // second card of that kind.
    QCOMPARE(second, first);
    QCOMPARE(openOfKind(TOneEnFreeF::WindowKind).size(), 1);
    QCOMPARE(first->BaseEnClass->EData.En_ID, id);
}

void TestDiaryNewItems::memoLabelTellsTheLength()
{
    TOneEnFreeF *card = openFree(addFreeAction(NiFreeEvent, m_demo, u"Δώδεκα γράμ."_s), *m_desk->dm);
    QVERIFY(card);
    // Six letters, a blank and five more characters make 12. Counting UTF-8 bytes would give 22,
    // since each Greek letter takes two.
    QCOMPARE(card->EnMemoEd->toPlainText().size(), 12);
    QTest::mouseClick(card->MemoLab, Qt::LeftButton);
    QCOMPARE(m_messages->last().text, u"Αριθμός Χαρ/ρων: <b>12</b> από Μέγιστο Επιτρεπτό: <b>300</b>"_s);
}

void TestDiaryNewItems::previousNeverGoesBelowStepTwo()
{
    TNewTaskEventF *wizard = openWizard();
    QVERIFY(wizard);
    QCOMPARE(wizard->Step(), 1);
    QVERIFY(wizard->PrevB->isHidden());
    wizard->NextB->click();
    QCOMPARE(wizard->Step(), 2);
    // Steps count from 1 and pages from 0, so step 2 is page 1.
    QCOMPARE(wizard->Pages->currentIndex(), 1);
    // Step 1 cannot be reached again: the button leaves the wizard on step 2, though it does lead
    // back from step 3.
    wizard->PrevB->click();
    QCOMPARE(wizard->Step(), 2);
    wizard->NextB->click();
    QCOMPARE(wizard->Step(), 3);
    QVERIFY(!wizard->CreateB->isHidden());
    QVERIFY(wizard->NextB->isHidden());
    wizard->PrevB->click();
    QCOMPARE(wizard->Step(), 2);
}

void TestDiaryNewItems::generalCategoryIsRefusedWithThePickerOpen()
{
    // Each underscore in the pattern matches one character, so this finds a type whose code has
    // ten zeros after its first two places.
    const int general = cellInt(u"select first 1 ET_ID from T_ENTYPES where ET_KODID like '__0000000000'"_s);
    QVERIFY(general > 0);
    TNewTaskEventF *wizard = openWizard();
    QVERIFY(wizard);
    pickType(wizard, general);
    QCOMPARE(m_messages->last().text, u"Δεν επιτρέπεται η επιλογή Γενικής Κατηγορίας!"_s);
    QVERIFY(Find_WindowForm(TGetEnTypeF::WindowKind, 0));
    QCOMPARE(wizard->EnType(), 0);
    // The refusal left the wizard without a type; a proper type is then accepted and only now does
    // the picker close.
    pickType(wizard, NiHearing);
    QCOMPARE(wizard->EnType(), NiHearing);
    QCOMPARE(wizard->NewEnType_Has_status, u"+"_s);
    QTRY_VERIFY(!Find_WindowForm(TGetEnTypeF::WindowKind, 0));
}

void TestDiaryNewItems::missingChoicesStopTheCreation_data()
{
    QTest::addColumn<bool>("withCase");
    QTest::addColumn<bool>("withType");
    QTest::addColumn<QString>("message");
    // With both choices missing the message is about the type, so the type is checked before the
    // case.
    QTest::newRow("nothing chosen") << false << false << u"Δεν έχετε επιλέξει Είδος Συμβάντος/Εργασίας..."_s;
    QTest::newRow("no type") << true << false << u"Δεν έχετε επιλέξει Είδος Συμβάντος/Εργασίας..."_s;
    QTest::newRow("no case") << false << true << u"Δεν έχετε επιλέξει Υπόθεση"_s;
}

void TestDiaryNewItems::missingChoicesStopTheCreation()
{
    QFETCH(bool, withCase);
    QFETCH(bool, withType);
    QFETCH(QString, message);
    TNewTaskEventF *wizard = openWizard();
    QVERIFY(wizard);
    if (withCase)
        pickCase(wizard, m_case);
    if (withType)
        pickType(wizard, NiHearing);
    m_messages->clear();
    // Called directly because the wizard is still on step 1, where the create button is not yet
    // reached.
    wizard->CreateLExecute();
    QCOMPARE(m_messages->last().text, message);
    QCOMPARE(m_messages->last().kind, int(mkStop));
    QVERIFY(Find_WindowForm(TNewTaskEventF::WindowKind, 0));
    QVERIFY(openOfKind(TOneEnRestF::WindowKind).isEmpty());
}

// Client B edits one of the case's actions: the wizard shows the holder and
// makes nothing.
void TestDiaryNewItems::lockedCaseGetsNothing()
{
    TTestWorkstation other(m_office, u"PC-B"_s);
    QVERIFY(other.logInAsAdmin());
    // B's lock names action 1 of the case, not the action about to be made, so it is the case as a
    // whole that is closed to the wizard.
    QCOMPARE(other.dm.ActionLocks().Lock_YpEnRec(m_case, 1024, 1, u"Δοκιμή"_s, 2), 1);
    TNewTaskEventF *wizard = openWizard();
    QVERIFY(wizard);
    pickCase(wizard, m_case);
    pickType(wizard, NiHearing);
    int seen = 0;
    niCloseHolders(seen);
    wizard->CreateLExecute();
    QCOMPARE(seen, 1);
    QVERIFY(Find_WindowForm(TNewTaskEventF::WindowKind, 0));
    QVERIFY(openOfKind(TOneEnRestF::WindowKind).isEmpty());
    // Released with the same case, table, action and last argument as it was taken, and the result
    // of 1 shows that B still held it.
    QCOMPARE(other.dm.ActionLocks().Release_YpEnRec(m_case, 1024, 1, 2), 1);
}

void TestDiaryNewItems::createdActionOpensInTheActionCard_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("status");
    // A type that keeps a status starts with "-", one that keeps none gets "*".
    QTest::newRow("type with a status") << NiHearing << u"-"_s;
    QTest::newRow("type without") << NiService << u"*"_s;
}

// The case's threads and opponents come in one request, and the card gets
// the case, the type, the slot's handler and time, and the status.
void TestDiaryNewItems::createdActionOpensInTheActionCard()
{
    QFETCH(int, type);
    QFETCH(QString, status);
    TNewTaskEventF *wizard = openWizard();
    QVERIFY(wizard);
    // Emptied just before the case is picked, so the single request counted below belongs to that
    // choice and not to opening the wizard.
    m_proxy->clear();
    pickCase(wizard, m_case);
    QCOMPARE(m_proxy->requests(OxalFunction::MultiSql).size(), 1);
    QVERIFY(!wizard->CaseInfoLab->GetFullHTMLText().isEmpty());
    QCOMPARE(wizard->ThreadQ->recordCount(),
             cellInt(u"select count(*) from T_THREADS where THR_CASE = ?"_s, {m_case}));
    QCOMPARE(wizard->AntiQ->recordCount(),
             cellInt(u"select count(*) from T_CROSSYP where CRY_YP = ? and CRY_KIND = 2"_s, {m_case}));
    pickType(wizard, type);
    wizard->NextB->click();
    wizard->NextB->click();
    QVERIFY(wizard->SummaryLab->GetFullHTMLText().contains(u"Α-101/2026"_s));
    QPointer<TNewTaskEventF> closing = wizard;
    QApplication::setActiveWindow(wizard->window());
    wizard->CreateB->setFocus();
    QTest::keyClick(wizard->CreateB, Qt::Key_F12);
    QTRY_VERIFY(!closing);
    const QList<TOxalFormF *> cards = openOfKind(TOneEnRestF::WindowKind);
    QCOMPARE(cards.size(), 1);
    auto *card = qobject_cast<TOneEnCustomF *>(cards.constFirst());
    QVERIFY(card);
    const TOneEnClass &record = *card->BaseEnClass;
    QCOMPARE(record.EData.En_Ypoth, m_case);
    QCOMPARE(record.EData.En_Categ, type);
    QCOMPARE(record.EData.En_User, m_giorgos);
    // The date holds the day alone, at midnight; the hour is kept apart in En_Time as a fraction
    // of a day, 660 minutes for 11:00.
    QCOMPARE(record.EData.En_Date, niAt(QTime(0, 0)));
    QCOMPARE(qRound(record.EData.En_Time * 1440), 11 * 60);
    // The duration of the record is in minutes already, unlike the card's duration field, so it is
    // not multiplied.
    QCOMPARE(qRound(record.EData.En_Duration), 45);
    QCOMPARE(record.EData.En_Status, status);
    // The action exists only in the open card so far; it is marked as new and will go straight to
    // the database when stored.
    QVERIFY(record.NewInsertedRec && record.DirectDbUpd);
    QCOMPARE(record.BaseForm_IntWindKind, TNewDiaryF::WindowKind);
    QCOMPARE(record.ThreadMT().recordCount(),
             cellInt(u"select count(*) from T_THREADS where THR_CASE = ?"_s, {m_case}));
}

// Supplies main with a QApplication, which the windows need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestDiaryNewItems)
#include "tst_DiaryNewItems.moc"
