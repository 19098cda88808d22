// The network information window against a real server, with other
// workstations logged in and holding locks: the two lists, the page it
// opens on, and the three releases with their rights.
#include "LoginAnswer.h"
#include "ShellTestEnv.h"

#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_ServerError.h>
#include <Oxal_TableImage.h>
#include <Tavrion_TestWorkstation.h>
#include <Vell_BaseMain.h>
#include <Vell_LoginF.h>
#include <Vell_NetwInfoF.h>
#include <Vell_PaintedTabs.h>
#include <Vell_RecTypes.h>

#include <QPushButton>
#include <QTabBar>

using namespace Qt::StringLiterals;

namespace {

// Combines today's date with a given time, so the lock rows and the window's replaced clock in a
// test lie on the same day.
QDateTime netwTestToday(int h, int m, int s)
{
    return QDateTime(QDate::currentDate(), QTime(h, m, s));
}

// Compares the stored value, not the displayed text, and gives the first matching row or -1. Tests
// find rows this way because the order in which the stations are listed is not fixed by them.
int netwTestRowOf(TOxalGridDBTableView *view, const QString &field, const QVariant &value)
{
    const int column = view->indexOfColumn(view->columnByFieldName(field));
    for (int row = 0; row < view->rowCount(); ++row)
        if (view->value(row, column) == value)
            return row;
    return -1;
}

} // namespace

// A test logs the program in with startAs(), adds other clients with otherStation() where it needs
// them, and opens the window with openOn(). Results are checked twice over: in the grids, which
// show what the window has read, and through locks(), which asks the database itself.
class TestNetwInfo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cutOff_data();
    void cutOff();
    void showsUsersAndLocks();
    void lockWindowLeavesAnOpenWindowOnItsPage();
    void lockWindowOpensTheRecordsPage();
    void oldLocksReleaseKeepsRecentOnes();
    void wholeTableLockIsReleasedForAnotherClient();
    void workstationReleaseByAnAdministrator();
    void rightWithoutAdministratorRole();
    void withoutTheRightNothingIsReleased();
    void emptyGridButtonsDoNothing();
    void f9ReadsAgain();

private:
    // The program logged in as `name`; the demo role 11 holds right 100001
    // for querying, and for deleting too when `withRight`.
    void startAs(const QString &name, const QString &password, bool withRight = false);
    // Null when no such window is open afterwards, so callers check the pointer first.
    TDEPNetwInfoF *openOn(int page);
    std::unique_ptr<TTestWorkstation> otherStation(const QString &station, const QString &user = u"giorgos"_s);
    int locks(const QString &where = u"1 = 1"_s);
    void selectLock(TDEPNetwInfoF &window, qint64 rowId);

    QList<QList<QVariant>> releaseRights();

    // One office for the class; each test leaves it with no lock, no one
    // logged in and the release right as the demo office has it.
    TTestOffice m_office;
    // The rows of right 100001 as they stood before the first test; cleanup() writes them back.
    QList<QList<QVariant>> m_releaseRights;
    // Made anew by startAs() for each test and ended in cleanup().
    std::unique_ptr<TShellTestEnv> m_env;
};

// The server is started once for the class. "Update or insert" lets the selection row 100001 be
// there already, and the rights are noted before any startAs() can change them.
void TestNetwInfo::initTestCase()
{
    QVERIFY(TShellTestEnv::startOffice(m_office));
    m_office.execute(u"update or insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (100001, 'Απελευθέρωση εγγραφών') "
                     "matching (SEL_ID)"_s);
    m_releaseRights = releaseRights();
}

// The program is ended first, so that it no longer works on the tables being put back. Clients
// made by otherStation() are locals of the test and are already gone by now.
void TestNetwInfo::cleanup()
{
    m_env.reset();
    m_office.execute(u"delete from T_LOCK_RECS"_s);
    // Deleting first removes the rows startAs() added; the loop then restores the noted ones with
    // their old RSE_ID values.
    m_office.execute(u"delete from T_ROLE_SELECTIONS where RSE_SEL_ID = 100001"_s);
    for (const QList<QVariant> &row : m_releaseRights)
        m_office.execute(u"insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, RSE_I_INSERT, "
                         "RSE_I_UPDATE, RSE_I_DELETE) values (?, ?, ?, ?, ?, ?, ?)"_s,
                         row);
    // Logins may take a moment to disappear after their clients end, so the count is polled.
    // Without this wait the next test could find a leftover station in its user list.
    QTRY_COMPARE(m_office.query(u"select count(*) from T_LOGINS"_s).rows[0][0].toInt(), 0);
}

// The column order must match the insert in cleanup(), which passes each row straight to its seven
// placeholders.
QList<QList<QVariant>> TestNetwInfo::releaseRights()
{
    return m_office
        .query(u"select RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE "
               "from T_ROLE_SELECTIONS where RSE_SEL_ID = 100001 order by RSE_ID"_s)
        .rows;
}

// The rights are written before the program logs in. Role 1 gets query and delete in each case,
// role 11 only when withRight is set; otherwise role 11 keeps what the demo office gave it.
void TestNetwInfo::startAs(const QString &name, const QString &password, bool withRight)
{
    m_env = std::make_unique<TShellTestEnv>(&m_office);
    // Matching on role and selection overwrites an existing row instead of adding a second one for
    // the same pair.
    for (int role : withRight ? QList<int>{1, 11} : QList<int>{1})
        m_env->server.execute(u"update or insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, "
                              "RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE) values (gen_id(GEN_RSE_ID, 1), ?, 100001, 1, 0, 0, 1) "
                              "matching (RSE_ROLE_ID, RSE_SEL_ID)"_s, {role});
    m_env->knowServer();
    Shell_AnswerLoginWith(name, password);
    QVERIFY(m_env->startUp());
    // Drops the messages of the start-up, so that the counts in the tests begin at 0.
    m_env->recorder->clear();
}

// Goes through the program's own display call and then looks the window up by its kind. With the
// window already open the same one comes back, still on its old page, so the page argument counts
// only for a new window.
TDEPNetwInfoF *TestNetwInfo::openOn(int page)
{
    Appl_Info->HoldersInfo->Appl_DisplayNetworkInfo_Holder(page);
    return qobject_cast<TDEPNetwInfoF *>(Find_WindowForm(TDEPNetwInfoF::WindowKind, 0));
}

// Logs a second client in under its own station name. Null when the answer to the login is not a
// user ID. The caller must hold the pointer for as long as the station is to take part.
std::unique_ptr<TTestWorkstation> TestNetwInfo::otherStation(const QString &station, const QString &user)
{
    auto client = std::make_unique<TTestWorkstation>(m_env->server, station);
    if (!TOxal_ClientKbm_DM::IsUserID(client->logIn(user, TTestOffice::demoPassword())))
        return nullptr;
    return client;
}

// The condition is pasted into the SQL as it stands; the default 1 = 1 counts the whole table.
int TestNetwInfo::locks(const QString &where)
{
    return m_env->server.query(u"select count(*) from T_LOCK_RECS where "_s + where).rows[0][0].toInt();
}

// The releases act on the dataset's current row, so this moves the cursor of LQ instead of
// clicking in the grid, and then reads the field back to be sure of the row.
void TestNetwInfo::selectLock(TDEPNetwInfoF &window, qint64 rowId)
{
    window.PG->setCurrentIndex(TDEPNetwInfoF::RecordsPage);
    QVERIFY(window.LQ->locate(u"LCK_ROWID"_s, rowId));
    QCOMPARE(window.LQ->fieldByName(u"LCK_ROWID"_s).asLargeInt(), rowId);
}

// The cut-off is the minute of "now" less two, at second 59. For 10:31:20 that is 10:29:59, and
// the same for 10:31:00, so the seconds play no part. A lock is thus spared for at least 61 and at
// most 120 seconds. The last row goes from 0:01 back to 23:59 of the day before, here also over a
// month's end.
void TestNetwInfo::cutOff_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("cutOff");
    const QDate day(2026, 3, 1);
    QTest::newRow("seconds become 59") << QDateTime(day, QTime(10, 31, 20)) << QDateTime(day, QTime(10, 29, 59));
    QTest::newRow("whole minute") << QDateTime(day, QTime(10, 31, 0)) << QDateTime(day, QTime(10, 29, 59));
    QTest::newRow("over midnight") << QDateTime(day, QTime(0, 1, 10)) << QDateTime(day.addDays(-1), QTime(23, 59, 59));
}

void TestNetwInfo::cutOff()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, cutOff);
    QCOMPARE(TDEPNetwInfoF::OldLocksCutOff(now), cutOff);
}

void TestNetwInfo::showsUsersAndLocks()
{
    startAs(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    auto other = otherStation(u"PC-B"_s);
    QVERIFY(other);
    QCOMPARE(other->dm.Lock_OneRec(9, 55, u"Υπόθεση 55"_s), 1);
    auto *main = qobject_cast<TVell_BaseMainF *>(Appl_Info->MainForm);
    // The menu command itself opens the window; openOn(0) then has to find one that works like any
    // other.
    main->DoNetwInfoL->trigger();
    TDEPNetwInfoF *window = openOn(0);
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Συνδεδεμένοι Χειριστές & «Κλειδωμένες» Εγγραφές"_s);
    QCOMPARE(window->PG->currentIndex(), 0);
    QCOMPARE(window->PG->tabText(0), u"Χειριστές"_s);
    // isVisibleTo() tells whether the button would show within the window, whatever the state of
    // the window itself. The release buttons change with the page.
    QVERIFY(window->UnlockB->isVisibleTo(window));
    QVERIFY(!window->unlockOneB->isVisibleTo(window));
    // Two logins: this program's own and PC-B.
    QCOMPARE(window->View2->rowCount(), 2);
    QStringList captions;
    for (int i = 0; i < window->View2->columnCount(); ++i)
        captions << window->View2->column(i)->caption;
    QCOMPARE(captions, (QStringList{u"ID Χειριστή"_s, u"Χειριστής"_s, u"Σταθμός Εργασίας"_s, u"Σύνδεση"_s,
                                    u"Εφαρμογή"_s, u"Έκδοση Εφαρμογής"_s, u"Κόμβος"_s, u"Διεύθυνση IP"_s}));
    const int giorgos = netwTestRowOf(window->View2, u"LG_STATION"_s, u"PC-B"_s);
    QVERIFY(giorgos >= 0);
    // Column 1 is the second caption above, the user's name.
    QCOMPARE(window->View2->displayText(giorgos, 1), u"Γιώργος Αντωνίου"_s);

    window->PG->setCurrentIndex(TDEPNetwInfoF::RecordsPage);
    QVERIFY(!window->UnlockB->isVisibleTo(window));
    QVERIFY(window->UnlockAllB->isVisibleTo(window));
    QCOMPARE(window->View1->rowCount(), 1);
    // The "?" is a starting value that the call is to replace with the caption of record type 9,
    // the type used for the lock.
    QString tableCaption = u"?"_s;
    Vell_Get_RecTypeCaption(9, tableCaption);
    QCOMPARE(window->View1->displayText(0, 0), tableCaption);
    QCOMPARE(window->View1->displayText(0, 1), u"Υπόθεση 55"_s);
    QCOMPARE(window->View1->displayText(0, 3), u"Γιώργος Αντωνίου"_s);

    // The active tab is drawn filled with the light orange.
    QTabBar *bar = window->PG->tabBar();
    // The colours are read from a picture of the bar. Two pixels in from the lower right corner
    // lies clear of both the tab's edge and its caption.
    const QImage tabs = bar->grab().toImage();
    const QRect active = bar->tabRect(1);
    QCOMPARE(tabs.pixel(active.right() - 2, active.bottom() - 2), TVell_PaintedTabs::ActiveTabColor);
    // The other tab must differ, or a bar painted in one colour throughout would pass.
    QVERIFY(tabs.pixel(bar->tabRect(0).right() - 2, bar->tabRect(0).bottom() - 2) != TVell_PaintedTabs::ActiveTabColor);
}

// The second request asks for page 1 while the window stands on page 0. It must give the same
// window and leave the user on the page being read.
void TestNetwInfo::lockWindowLeavesAnOpenWindowOnItsPage()
{
    startAs(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    TDEPNetwInfoF *window = openOn(0);
    QVERIFY(window);
    QCOMPARE(openOn(1), window);
    QCOMPARE(window->PG->currentIndex(), TDEPNetwInfoF::UsersPage);
}

void TestNetwInfo::lockWindowOpensTheRecordsPage()
{
    startAs(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    TDEPNetwInfoF *window = openOn(1);
    QVERIFY(window);
    QCOMPARE(window->PG->currentIndex(), TDEPNetwInfoF::RecordsPage);
    QVERIFY(window->unlockOneB->isVisibleTo(window));
}

// With the clock at 10:31:20 the cut-off is 10:29:59. Lock 701 lies exactly on it and goes, so the
// limit is inclusive; lock 702, taken at 10:30:05 and 75 seconds old, stays.
void TestNetwInfo::oldLocksReleaseKeepsRecentOnes()
{
    startAs(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    // Written straight into the table, since the test needs times of its own choosing. This comes
    // before the window opens, so that its first reading finds both rows.
    for (auto [row, when] : {std::pair{701, netwTestToday(10, 29, 59)}, std::pair{702, netwTestToday(10, 30, 5)}})
        m_env->server.execute(u"insert into T_LOCK_RECS (LCK_TABLEID, LCK_ROWID, LCK_NODEID, LCK_USRID, LCK_WHENINFO, "
                              "LCK_DESCR) values (9, ?, 'NODE-OLD', 1, ?, 'Υπόθεση')"_s, {row, when});
    TDEPNetwInfoF *window = openOn(1);
    window->Clock = [] { return netwTestToday(10, 31, 20); };
    // Answers count from 1: 2 is the second button, "&Ναί". It is queued before the click because
    // the question comes up during it.
    m_env->recorder->queueAnswer(2);
    QTest::mouseClick(window->UnlockAllB, Qt::LeftButton);
    QCOMPARE(m_env->recorder->count(), 1);
    QCOMPARE(m_env->recorder->last().buttons, (QStringList{u"^Ά&κυρο"_s, u"&Ναί"_s}));
    QCOMPARE(locks(u"LCK_ROWID = 701"_s), 0);
    QCOMPARE(locks(u"LCK_ROWID = 702"_s), 1);
    QCOMPARE(window->View1->rowCount(), 1);
}

// The last check is the point of the test: a third client can take the table lock once the
// holder's is released, though the holder is still logged in.
void TestNetwInfo::wholeTableLockIsReleasedForAnotherClient()
{
    startAs(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    auto holder = otherStation(u"PC-B"_s);
    auto waiting = otherStation(u"PC-C"_s, u"demo"_s);
    QVERIFY(holder && waiting);
    QCOMPARE(holder->dm.Lock_OneLogicTable(50), 1);
    TDEPNetwInfoF *window = openOn(1);
    // A lock on a whole table has no row of its own and carries -9999 in LCK_ROWID.
    selectLock(*window, -9999);
    m_env->recorder->queueAnswer(2);
    QTest::mouseClick(window->unlockOneB, Qt::LeftButton);
    QCOMPARE(m_env->recorder->count(), 1);
    QCOMPARE(locks(u"LCK_TABLEID = 50"_s), 0);
    QCOMPARE(window->View1->rowCount(), 0);
    QCOMPARE(waiting->dm.Lock_OneLogicTable(50), 1);
}

// Releasing a workstation removes both of its locks and its login too, so the user list shrinks
// from two rows to the administrator's own.
void TestNetwInfo::workstationReleaseByAnAdministrator()
{
    startAs(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    auto other = otherStation(u"PC-B"_s);
    QVERIFY(other);
    QCOMPARE(other->dm.Lock_OneRec(9, 61, u"Υπόθεση"_s), 1);
    QCOMPARE(other->dm.Lock_OneRec(9, 62, u"Υπόθεση"_s), 1);
    TDEPNetwInfoF *window = openOn(0);
    // Puts the cursor on PC-B; the release takes the current row of UQ, and the program's own
    // login is listed there as well.
    QVERIFY(window->UQ->locate(u"LG_STATION"_s, u"PC-B"_s));
    m_env->recorder->queueAnswer(2);
    QTest::mouseClick(window->UnlockB, Qt::LeftButton);
    QCOMPARE(m_env->recorder->count(), 1);
    QCOMPARE(m_env->recorder->last().text, Oxal_Texts.admin.releaseUserLocksQuestion);
    QCOMPARE(locks(), 0);
    QCOMPARE(m_env->server.query(u"select count(*) from T_LOGINS where LIN_NODEID = ?"_s, {other->info.NodeID}).rows[0][0].toInt(), 0);
    QCOMPARE(window->View2->rowCount(), 1);
}

// A user of role 11 with the right may release one lock or the old ones, but not a whole
// workstation, which asks for an administrator. The three buttons are tried in that order and the
// message count rises by one each time.
void TestNetwInfo::rightWithoutAdministratorRole()
{
    startAs(u"demo"_s, TTestOffice::demoPassword(), true);
    QCOMPARE(User_Info->User_Role, 11);
    auto other = otherStation(u"PC-B"_s);
    QVERIFY(other);
    QCOMPARE(other->dm.Lock_OneRec(9, 71, u"Υπόθεση"_s), 1);
    // An hour old, so it is past the cut-off by the real clock, which this test leaves in place.
    // Lock 71 is too fresh for that and goes through the single release.
    m_env->server.execute(u"insert into T_LOCK_RECS (LCK_TABLEID, LCK_ROWID, LCK_NODEID, LCK_USRID, LCK_WHENINFO) "
                          "values (9, 72, 'NODE-OLD', 1, ?)"_s, {QDateTime::currentDateTime().addSecs(-3600)});
    TDEPNetwInfoF *window = openOn(1);
    QVERIFY(window->can_unlock);
    selectLock(*window, 71);
    m_env->recorder->queueAnswer(2);
    QTest::mouseClick(window->unlockOneB, Qt::LeftButton);
    QCOMPARE(m_env->recorder->count(), 1);
    QCOMPARE(locks(u"LCK_ROWID = 71"_s), 0);
    m_env->recorder->queueAnswer(2);
    QTest::mouseClick(window->UnlockAllB, Qt::LeftButton);
    QCOMPARE(m_env->recorder->count(), 2);
    QCOMPARE(locks(), 0);

    // A new lock gives the refused release something to spare: the final count of 1 shows that it
    // was left alone.
    QCOMPARE(other->dm.Lock_OneRec(9, 73, u"Υπόθεση"_s), 1);
    window->PG->setCurrentIndex(TDEPNetwInfoF::UsersPage);
    // No answer is queued for this one; the message offers nothing but "Άκυρο".
    QTest::mouseClick(window->UnlockB, Qt::LeftButton);
    QCOMPARE(m_env->recorder->count(), 3);
    QCOMPARE(m_env->recorder->last().text, Oxal_Texts.admin.releaseUserLocksAdministratorsOnly);
    QCOMPARE(m_env->recorder->last().buttons, QStringList{u"^Άκυρο"_s});
    QCOMPARE(locks(), 1);
}

// Without the right both buttons on the records page answer with the refusal and the lock stays.
void TestNetwInfo::withoutTheRightNothingIsReleased()
{
    startAs(u"sofia"_s, TTestOffice::demoPassword());
    auto other = otherStation(u"PC-B"_s);
    QVERIFY(other);
    QCOMPARE(other->dm.Lock_OneRec(9, 81, u"Υπόθεση"_s), 1);
    TDEPNetwInfoF *window = openOn(1);
    QVERIFY(!window->can_unlock);
    selectLock(*window, 81);
    QTest::mouseClick(window->unlockOneB, Qt::LeftButton);
    QCOMPARE(m_env->recorder->count(), 1);
    QCOMPARE(m_env->recorder->last().text, u"Δεν έχετε τα απαραίτητα δικαιώματα για αυτή την ενέργεια!"_s);
    QTest::mouseClick(window->UnlockAllB, Qt::LeftButton);
    QCOMPARE(m_env->recorder->count(), 2);
    QCOMPARE(m_env->recorder->last().text, u"Δεν έχετε τα απαραίτητα δικαιώματα για αυτή την ενέργεια!"_s);
    QCOMPARE(locks(), 1);
    // Nor may the user delete the rows behind the window's back.
    std::unique_ptr<TOxalKbmClientQuery> sneak(Oxal_ApplDataModule()->NewQuery());
    sneak->setSQL(u"delete from T_LOCK_RECS"_s);
    // The query goes through the program's own connection, so the exception shows that the server
    // refuses the delete by itself, whatever the window allows.
    QVERIFY_THROWS_EXCEPTION(EOxalServerError, sneak->ExecSQL());
    QCOMPARE(locks(), 1);
}

// On an empty list neither button may even ask: no answer is queued and no message may be
// recorded.
void TestNetwInfo::emptyGridButtonsDoNothing()
{
    startAs(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    TDEPNetwInfoF *window = openOn(1);
    QCOMPARE(window->View1->rowCount(), 0);
    QTest::mouseClick(window->unlockOneB, Qt::LeftButton);
    QTest::mouseClick(window->UnlockAllB, Qt::LeftButton);
    QCOMPARE(m_env->recorder->count(), 0);
}

// The other station logs in and takes its lock after the window has read its lists. F9 must
// therefore bring in the lock on the visible page and also the second login on the hidden one.
void TestNetwInfo::f9ReadsAgain()
{
    startAs(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    TDEPNetwInfoF *window = openOn(1);
    QCOMPARE(window->View1->rowCount(), 0);
    auto other = otherStation(u"PC-B"_s);
    QVERIFY(other);
    QCOMPARE(other->dm.Lock_OneRec(9, 91, u"Υπόθεση"_s), 1);
    QTest::keyClick(window, Qt::Key_F9);
    QCOMPARE(window->View1->rowCount(), 1);
    QCOMPARE(window->View2->rowCount(), 2);
}

QTEST_MAIN(TestNetwInfo)
#include "tst_NetwInfo.moc"
