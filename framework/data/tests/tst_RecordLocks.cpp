/*
 * Checks record locks between workstations on one real server, and the in-memory list that lets
 * several action cards share one server lock on their case. Lock_OneRec answers 1 when the lock is
 * granted, 0 when another holder has it and -1 when the reply is unusable; a refusal also opens a
 * modal window about the holder. TOxalActionLocks builds on these calls, keeps counted rows in
 * LEnT and gives the server lock back when the last row of the case goes. Modal windows would
 * block a test, so a timer reads and closes them while the lock call is still running.
 */
#include "ScriptedPeer.h"
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <Oxal_ActionLocks.h>
#include <Oxal_BitBtn.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Protocol.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// A workstation with the product's table mapping: logical IDs 101 to 199 are
// stored as the ID minus 100.
struct TLockClient : TTestWorkstation
{
    TLockClient(quint16 port, const QString &station) : TTestWorkstation(port, station)
    {
        // Both ends of the range are included: 101 becomes 1 and 199 becomes 99, while 100 and 200
        // stay as they are.
        dm.TableIds = [](int id) { return id >= 101 && id <= 199 ? id - 100 : id; };
    }
};

// What a holder window showed before the test closed it.
struct THolderWindowSeen
{
    // Counts the windows closed. The other fields describe the latest one and are empty or false
    // if none appeared.
    int count = 0;
    QString caption;
    bool registered = false;
    QString dispCaption;
    QString holder;
    QString startedLabel;
    QString when;
};

// Watches for holder windows while the test runs and closes each one.
class THolderWindowCloser : public QObject
{
public:
    // The lock call does not return while its window is open, but the window's own event loop
    // still runs this timer. The closer must therefore exist before the call, and the struct it
    // fills must outlive it.
    explicit THolderWindowCloser(THolderWindowSeen &seen) : m_seen(seen)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // Gives null when there is no modal window or it is of another kind. Such a window is
            // left open.
            auto *window = qobject_cast<TOxalOneLockF *>(QApplication::activeModalWidget());
            if (!window)
                return;
            ++m_seen.count;
            m_seen.caption = window->windowTitle();
            // The key does not count: any key finds the window of its kind.
            m_seen.registered = Find_WindowForm(TOxalOneLockF::WindKind, 4711) == window;
            // Everything is read before the click, because the window may be gone once it is
            // closed.
            m_seen.dispCaption = window->DispB->text();
            m_seen.holder = window->HTMLabel1->GetFullHTMLText();
            m_seen.startedLabel = window->Label22->text();
            m_seen.when = window->Label2->text();
            window->CloseB->click();
        });
        m_timer.start(10);
    }

private:
    THolderWindowSeen &m_seen;
    QTimer m_timer;
};

// Counts the locks on one row for all workstations together. A count query gives one row even when
// nothing matches, so the first value can be read without a check.
int serverLocks(TTavrionTestServer &server, int table, int row)
{
    return server.query(QStringLiteral("select count(*) from T_LOCK_RECS where LCK_TABLEID = ? and LCK_ROWID = ?"),
                        {table, row}).rows[0][0].toInt();
}

} // namespace

// Record locks and the in-memory action locks, with two workstations on one
// real server.
class TestClientRecordLocks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void refusedUserSeesTheHolder();
    void droppedHolderFreesTheRecord();
    void noHookShowsTheUnassignedText();
    void wholeTableAndMappedIds_data();
    void wholeTableAndMappedIds();
    void twoCardsOfOneCaseShareTheCaseLock();
    void sameActionTwiceCountsTwice();
    void windowKindKeepsTheMarkerRow();
    void negativeKindRemovesWhateverTheCount();
    void releasingWhatWasNeverLocked();
    void refusedCaseLockTakesNoRow();
    void replyThatIsNotALockObject_data();
    void replyThatIsNotALockObject();
    void caseLockGoneAtTheServerIsTold();
    void diagnosticsWorkstationIsToldOfAMissingLock();
    void stationLocksAreDeleted();

private:
    // One server serves all tests, so they use different row numbers to keep a leftover lock from
    // disturbing another test.
    TTestOffice m_server;
    TOxalMessageRecorder m_messages;
    int m_mariaId = 0;
};

void TestClientRecordLocks::initTestCase()
{
    Oxal_InitFrameworkTexts();
    // The holder window writes the day name in the default locale, so it is fixed here and does
    // not depend on the machine.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    Oxal_ClusterName = QStringLiteral("VELL_CLUSTER");
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_mariaId = m_server.addUser(QStringLiteral("MARIA"), QStringLiteral("ΚΩΔΙΚΟΣ"));
}

void TestClientRecordLocks::init()
{
    m_messages.clear();
    // Workstations are local to each test, so a pointer set by an earlier test would refer to a
    // destroyed object.
    Appl_Info = nullptr;
}

// Follows one lock from grant through refusal to release. B's hook turns the holder's details into
// the HTML shown in the window, and its recorded arguments show what the server reported about A.
void TestClientRecordLocks::refusedUserSeesTheHolder()
{
    TLockClient a(m_server.port(), QStringLiteral("PC-A"));
    TLockClient b(m_server.port(), QStringLiteral("PC-B"));
    QVERIFY(a.logInDrainingByHand(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    QVERIFY(b.logInDrainingByHand(QStringLiteral("MARIA"), QStringLiteral("ΚΩΔΙΚΟΣ")));
    Appl_Info = &b.info;
    QList<QList<QVariant>> hookCalls;
    b.info.HoldersInfo->Appl_GetLockInfoText_Holder = [&](qint32 table, qint32 user, qint32 place, const QString &station,
                                                          const QString &applCode, const QString &ip) {
        hookCalls.append({table, user, place, station, applCode, ip});
        // The station name goes into HTML, so it is escaped first.
        return QStringLiteral("<b>%1</b> στο %2").arg(user).arg(OxalHTMLEscape(station));
    };

    QCOMPARE(a.dm.Lock_OneRec(9, 123, QStringLiteral("Υπόθεση")), 1);
    THolderWindowSeen seen;
    {
        // The closer lives only for this one call, so a window opened later in the test would not
        // be closed unnoticed.
        THolderWindowCloser closer(seen);
        QCOMPARE(b.dm.Lock_OneRec(9, 123, QStringLiteral("Υπόθεση")), 0);
    }
    QCOMPARE(seen.count, 1);
    QCOMPARE(seen.caption, QStringLiteral(" Πληροφορείστε..."));
    QVERIFY(seen.registered);
    QVERIFY(seen.dispCaption.isEmpty());
    QCOMPARE(FindOpenWindow(TOxalOneLockF::WindKind, 0), -1); // closed, its slot is free again
    QCOMPARE(seen.startedLabel, QStringLiteral("Η επεξεργασία ξεκίνησε:"));
    QCOMPARE(hookCalls.size(), 1);
    // The holder's address as the server saw his connection.
    QCOMPARE(hookCalls[0], (QList<QVariant>{9, 1, 0, QStringLiteral("PC-A"), QStringLiteral("VARESHv4_CLIENT"),
                                            QStringLiteral("127.0.0.1")}));
    QCOMPARE(seen.holder, QStringLiteral("<b>1</b> στο PC-A"));
    // Has to be read while A still holds the lock, as the release below deletes the row. The
    // window must show this stored time and not the time of the refusal.
    const QDateTime taken = m_server.query(QStringLiteral("select LCK_WHENINFO from T_LOCK_RECS where LCK_TABLEID = 9 and LCK_ROWID = 123"))
                                .rows[0][0].toDateTime();
    QCOMPARE(seen.when, QLocale().dayName(taken.date().dayOfWeek()) + taken.toString(QStringLiteral(", dd.MM.yyyy HH:mm")));

    QCOMPARE(a.dm.Release_OneLock(9, 123), 1);
    QCOMPARE(b.dm.Lock_OneRec(9, 123, QStringLiteral("Υπόθεση")), 1);
    QCOMPARE(b.dm.Release_OneLock(9, 123), 1);
    // Releasing a lock that is no longer held answers 0 and shows no message.
    QCOMPARE(b.dm.Release_OneLock(9, 123), 0);
    QCOMPARE(m_messages.count(), 0);
}

// A lock must not outlive its holder's connection. A is destroyed at the end of the inner block
// without releasing anything, and the server has to remove the lock itself.
void TestClientRecordLocks::droppedHolderFreesTheRecord()
{
    TLockClient b(m_server.port(), QStringLiteral("PC-B"));
    QVERIFY(b.logInDrainingByHand(QStringLiteral("MARIA"), QStringLiteral("ΚΩΔΙΚΟΣ")));
    THolderWindowSeen seen;
    THolderWindowCloser closer(seen);
    {
        TLockClient a(m_server.port(), QStringLiteral("PC-A"));
        QVERIFY(a.logInDrainingByHand(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
        QCOMPARE(a.dm.Lock_OneRec(9, 124, QString()), 1);
        QCOMPARE(b.dm.Lock_OneRec(9, 124, QString()), 0);
        QCOMPARE(seen.count, 1);
    }
    // The server notices the lost connection at some later moment, so the count is polled.
    QTRY_COMPARE(serverLocks(m_server, 9, 124), 0);
    QCOMPARE(b.dm.Lock_OneRec(9, 124, QString()), 1);
    // Still 1: the granted lock opened no second window.
    QCOMPARE(seen.count, 1);
}

// Without a hook the refusal still works, and the window shows a fixed text in place of the
// holder's details.
void TestClientRecordLocks::noHookShowsTheUnassignedText()
{
    TLockClient a(m_server.port(), QStringLiteral("PC-A"));
    TLockClient b(m_server.port(), QStringLiteral("PC-B"));
    QVERIFY(a.logInDrainingByHand(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    QVERIFY(b.logInDrainingByHand(QStringLiteral("MARIA"), QStringLiteral("ΚΩΔΙΚΟΣ")));
    QCOMPARE(a.dm.Lock_OneRec(12, 5, QString()), 1);
    THolderWindowSeen seen;
    THolderWindowCloser closer(seen);
    QCOMPARE(b.dm.Lock_OneRec(12, 5, QString()), 0);
    QCOMPARE(seen.holder, QStringLiteral("Unassigned Function Appl_GetLockInfoText_Holder!!!!"));
}

// Covers the first mapped ID, one in the middle, and IDs on both sides of the range that must
// reach the server unchanged.
void TestClientRecordLocks::wholeTableAndMappedIds_data()
{
    QTest::addColumn<int>("logical");
    QTest::addColumn<int>("stored");
    QTest::newRow("mapped") << 150 << 50;
    QTest::newRow("lowest mapped") << 101 << 1;
    QTest::newRow("not mapped") << 250 << 250;
    QTest::newRow("below the range") << 100 << 100;
}

void TestClientRecordLocks::wholeTableAndMappedIds()
{
    QFETCH(int, logical);
    QFETCH(int, stored);
    TLockClient a(m_server.port(), QStringLiteral("PC-A"));
    QVERIFY(a.logInDrainingByHand(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    QCOMPARE(a.dm.Lock_OneLogicTable(logical), 1);
    const TOxalTableImage rows = m_server.query(
        QStringLiteral("select LCK_ROWID, LCK_DESCR from T_LOCK_RECS where LCK_TABLEID = ? and LCK_NODEID = ?"),
        {stored, a.info.NodeID});
    QCOMPARE(rows.rows.size(), 1);
    // A lock on the whole table is an ordinary lock row with the reserved row number -9999 and a
    // fixed description. It is looked up under the stored table ID, so logical table 150 has to be
    // found as 50.
    QCOMPARE(rows.rows[0], (QList<QVariant>{qint64(-9999), QStringLiteral("Όλος ο Πίνακας")}));
    // The release takes the logical ID as well. If it were not mapped in the same way, the row
    // under the stored ID would remain.
    QCOMPARE(a.dm.Release_OneLogicTable(logical), 1);
    QCOMPARE(serverLocks(m_server, stored, -9999), 0);
}

// Two actions of case 500 give two rows in memory but a single server lock, held on table 9 with
// the case number as row. Releasing the first action must keep that lock, and only the second
// release removes it.
void TestClientRecordLocks::twoCardsOfOneCaseShareTheCaseLock()
{
    TLockClient a(m_server.port(), QStringLiteral("PC-A"));
    QVERIFY(a.logInDrainingByHand(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    TOxalActionLocks locks(a.dm, a.info);
    QCOMPARE(locks.Lock_YpEnRec(500, 1024, 1, QString(), TOxalActionLocks::InActionCard), 1);
    QCOMPARE(serverLocks(m_server, 9, 500), 1);
    QCOMPARE(locks.Lock_YpEnRec(500, 1024, 2, QString(), TOxalActionLocks::InActionCard), 1);
    QCOMPARE(locks.LEnT().size(), 2);
    QCOMPARE(locks.Release_YpEnRec(500, 1024, 1, TOxalActionLocks::InActionCard), 1);
    QCOMPARE(serverLocks(m_server, 9, 500), 1);
    QCOMPARE(locks.Release_YpEnRec(500, 1024, 2, TOxalActionLocks::InActionCard), 1);
    QCOMPARE(serverLocks(m_server, 9, 500), 0);
    QVERIFY(locks.LEnT().isEmpty());
    QCOMPARE(m_messages.count(), 0);
}

void TestClientRecordLocks::sameActionTwiceCountsTwice()
{
    TLockClient a(m_server.port(), QStringLiteral("PC-A"));
    QVERIFY(a.logInDrainingByHand(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    TOxalActionLocks locks(a.dm, a.info);
    QCOMPARE(locks.Lock_YpEnRec(501, 2048, 7, QString(), TOxalActionLocks::InActionCard), 1);
    // Answer 3 means that the same action was already locked: its count rises to 2 and no new row
    // is added. A caller that tests only for 1 would take this for a failure.
    QCOMPARE(locks.Lock_YpEnRec(501, 2048, 7, QString(), TOxalActionLocks::InActionCard), 3);
    QCOMPARE(locks.LEnT(), (QList<TOxalActionLocks::TLEnTRow>{{501, 2048, 7, 2, 2}}));
    // Each lock needs its own release. Both releases answer 1, although the first only lowers the
    // count from 2 to 1 and leaves the server lock in place.
    QCOMPARE(locks.Release_YpEnRec(501, 2048, 7, TOxalActionLocks::InActionCard), 1);
    QCOMPARE(serverLocks(m_server, 9, 501), 1);
    QCOMPARE(locks.Release_YpEnRec(501, 2048, 7, TOxalActionLocks::InActionCard), 1);
    QCOMPARE(serverLocks(m_server, 9, 501), 0);
}

void TestClientRecordLocks::windowKindKeepsTheMarkerRow()
{
    TLockClient a(m_server.port(), QStringLiteral("PC-A"));
    QVERIFY(a.logInDrainingByHand(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    TOxalActionLocks locks(a.dm, a.info);
    QCOMPARE(locks.Lock_YpEnRec(502, 1024, 3, QString(), TOxalActionLocks::InActionsWindow), 1);
    // The window kind adds a second row for the case, with action type 0 and action ID -1. It
    // marks the open window and keeps the case locked when no action is left.
    QCOMPARE(locks.LEnT(), (QList<TOxalActionLocks::TLEnTRow>{{502, 1024, 3, 1, 1}, {502, 0, -1, 1, 1}}));
    QCOMPARE(locks.Lock_YpEnRec(502, 1024, 4, QString(), TOxalActionLocks::InActionsWindow), 1);
    QCOMPARE(locks.LEnT().size(), 3); // still one marker
    QCOMPARE(locks.Release_YpEnRec(502, 1024, 3, TOxalActionLocks::InActionsWindow), 1);
    QCOMPARE(locks.Release_YpEnRec(502, 1024, 4, TOxalActionLocks::InActionsWindow), 1);
    // Both actions are released, yet the marker remains and the server lock with it.
    QCOMPARE(locks.LEnT(), (QList<TOxalActionLocks::TLEnTRow>{{502, 0, -1, 1, 1}}));
    QCOMPARE(serverLocks(m_server, 9, 502), 1);
    // Closing the window needs this separate call. It removes the marker, and as no other row is
    // left for the case, the server lock goes too.
    locks.Release_WindowRows(502);
    QVERIFY(locks.LEnT().isEmpty());
    QCOMPARE(serverLocks(m_server, 9, 502), 0);
    QCOMPARE(m_messages.count(), 0);
}

void TestClientRecordLocks::negativeKindRemovesWhateverTheCount()
{
    TLockClient a(m_server.port(), QStringLiteral("PC-A"));
    QVERIFY(a.logInDrainingByHand(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    TOxalActionLocks locks(a.dm, a.info);
    // Three locks on the same action make one row with count 3. The results are not checked here
    // because the second and third calls do not answer 1.
    for (int i = 0; i < 3; ++i)
        locks.Lock_YpEnRec(503, 4096, 9, QString(), TOxalActionLocks::InActionCard);
    QCOMPARE(locks.LEnT().first().Len_count, 3);
    // A negative kind ignores the count, so one call does what would otherwise take three
    // releases.
    QCOMPARE(locks.Release_YpEnRec(503, 4096, 9, -TOxalActionLocks::InActionCard), 1);
    QVERIFY(locks.LEnT().isEmpty());
    QCOMPARE(serverLocks(m_server, 9, 503), 0);
}

void TestClientRecordLocks::releasingWhatWasNeverLocked()
{
    TLockClient a(m_server.port(), QStringLiteral("PC-A"));
    QVERIFY(a.logInDrainingByHand(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    TOxalActionLocks locks(a.dm, a.info);
    QCOMPARE(locks.Lock_YpEnRec(504, 1024, 1, QString(), TOxalActionLocks::InActionCard), 1);
    const QList<TOxalActionLocks::TLEnTRow> before = locks.LEnT();
    // A release must match the action's ID and also the kind it was locked with. Each of these
    // calls has one of them wrong, so it answers -1 and changes neither the list nor the server
    // lock.
    QCOMPARE(locks.Release_YpEnRec(504, 1024, 2, TOxalActionLocks::InActionCard), -1);
    QCOMPARE(locks.Release_YpEnRec(504, 1024, 1, TOxalActionLocks::InActionsWindow), -1);
    QCOMPARE(locks.LEnT(), before);
    QCOMPARE(serverLocks(m_server, 9, 504), 1);
    QCOMPARE(m_messages.count(), 0); // no diagnostics workstation: nothing shown
}

void TestClientRecordLocks::refusedCaseLockTakesNoRow()
{
    TLockClient a(m_server.port(), QStringLiteral("PC-A"));
    TLockClient b(m_server.port(), QStringLiteral("PC-B"));
    QVERIFY(a.logInDrainingByHand(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    QVERIFY(b.logInDrainingByHand(QStringLiteral("MARIA"), QStringLiteral("ΚΩΔΙΚΟΣ")));
    TOxalActionLocks locksA(a.dm, a.info), locksB(b.dm, b.info);
    QCOMPARE(locksA.Lock_YpEnRec(505, 1024, 1, QString(), TOxalActionLocks::InActionCard), 1);
    THolderWindowSeen seen;
    THolderWindowCloser closer(seen);
    // TOxalActionLocks reports a refusal as -1, where Lock_OneRec answers 0. No row may be added,
    // or B's list would claim a case that A holds.
    QCOMPARE(locksB.Lock_YpEnRec(505, 1024, 2, QString(), TOxalActionLocks::InActionCard), -1);
    QCOMPARE(seen.count, 1);
    QVERIFY(locksB.LEnT().isEmpty());
}

// The first three rows are replies of the wrong form without an error text. The map shows that
// RETCODE 1 alone is not enough for a lock to count as granted. The last row is a refusal with its
// own text.
void TestClientRecordLocks::replyThatIsNotALockObject_data()
{
    QTest::addColumn<QCborValue>("value");
    QTest::addColumn<QString>("error");
    QTest::newRow("integer") << QCborValue(1) << QString();
    QTest::newRow("lines") << QCborValue(QStringLiteral("RETCODE=1")) << QString();
    QTest::newRow("map without the holder") << QCborValue(QCborMap{{QStringLiteral("RETCODE"), 1}}) << QString();
    QTest::newRow("refused with an error") << QCborValue() << QStringLiteral("no locks here");
}

void TestClientRecordLocks::replyThatIsNotALockObject()
{
    QFETCH(QCborValue, value);
    QFETCH(QString, error);
    TScriptedPeer peer;
    peer.answer(OxalFunction::Login, 1, QStringLiteral("token"));
    // The peer gives this answer to the lock request, so the client meets replies that the real
    // server is not asked to produce.
    peer.answer(OxalFunction::RequestLock, value, {}, error);
    TLockClient a(peer.port(), QStringLiteral("PC-A"));
    QVERIFY(a.logInDrainingByHand(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    THolderWindowSeen seen;
    THolderWindowCloser closer(seen);
    // None of these replies may pass for a lock or for a refusal by a holder: the result is -1, no
    // holder window opens, and the user gets one message.
    QCOMPARE(a.dm.Lock_OneRec(9, 1, QString()), -1);
    QCOMPARE(seen.count, 0);
    QCOMPARE(m_messages.count(), 1);
    // A refusal says why; any other reply is no lock object.
    QCOMPARE(m_messages.last().text, error.isEmpty() ? QStringLiteral("Μη υποστήριξη interface") : error);
}

// The row is deleted behind the client's back. The release still succeeds and clears the memory
// row, so the card can close, but the user is told that the server had no lock to remove.
void TestClientRecordLocks::caseLockGoneAtTheServerIsTold()
{
    TLockClient a(m_server.port(), QStringLiteral("PC-A"));
    QVERIFY(a.logInDrainingByHand(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    TOxalActionLocks locks(a.dm, a.info);
    QCOMPARE(locks.Lock_YpEnRec(506, 1024, 1, QString(), TOxalActionLocks::InActionCard), 1);
    m_server.execute(QStringLiteral("delete from T_LOCK_RECS where LCK_TABLEID = 9 and LCK_ROWID = 506"));
    QCOMPARE(locks.Release_YpEnRec(506, 1024, 1, TOxalActionLocks::InActionCard), 1);
    QVERIFY(locks.LEnT().isEmpty());
    QCOMPARE(m_messages.count(), 1);
    QCOMPARE(m_messages.last().text, QStringLiteral("Η προστασία εγγραφής δεν διεγράφη!!!"));
}

void TestClientRecordLocks::diagnosticsWorkstationIsToldOfAMissingLock()
{
    QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("tavrion.ini"));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[INSTALL_INFO]\nDiagnosticsPC=1\n");
    // Closing writes out the buffered text, which has to be on disk before the workstation reads
    // the file.
    file.close();
    TLockClient a(m_server.port(), QStringLiteral("PC-A"));
    // The path is set before the log in so that the setting is known when the locks are used.
    a.info.FilesInfo->IniFName = ini;
    QVERIFY(a.logInDrainingByHand(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    TOxalActionLocks locks(a.dm, a.info);
    // The result is -1, as on any other workstation. The setting only adds the message.
    QCOMPARE(locks.Release_YpEnRec(507, 1024, 1, TOxalActionLocks::InActionCard), -1);
    QCOMPARE(m_messages.count(), 1);
    QCOMPARE(m_messages.last().text,
             QStringLiteral("16.1.2009: Error during UnLock of Memory Record<br>Memory Lock Not Found!"));
}

// Any workstation can clear the locks of another one by its node ID. B removes both of A's locks,
// keeps its own on 603, and can then lock 601 itself although A is still connected.
void TestClientRecordLocks::stationLocksAreDeleted()
{
    TLockClient a(m_server.port(), QStringLiteral("PC-A"));
    TLockClient b(m_server.port(), QStringLiteral("PC-B"));
    QVERIFY(a.logInDrainingByHand(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    QVERIFY(b.logInDrainingByHand(QStringLiteral("MARIA"), QStringLiteral("ΚΩΔΙΚΟΣ")));
    QCOMPARE(a.dm.Lock_OneRec(9, 601, QString()), 1);
    QCOMPARE(a.dm.Lock_OneRec(9, 602, QString()), 1);
    QCOMPARE(b.dm.Lock_OneRec(9, 603, QString()), 1);
    // A node ID is a value, not a piece of the statement.
    QCOMPARE(b.dm.Delete_StationLocks(a.info.NodeID + QStringLiteral("' or '1'='1")), 0);
    // The result is the number of locks removed.
    QCOMPARE(b.dm.Delete_StationLocks(a.info.NodeID), 2);
    QCOMPARE(serverLocks(m_server, 9, 601) + serverLocks(m_server, 9, 602), 0);
    QCOMPARE(serverLocks(m_server, 9, 603), 1);
    QCOMPARE(b.dm.Lock_OneRec(9, 601, QString()), 1);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr); // the hourglass is gone again
    // B releases its locks one by one. An answer of 1 for 601 also confirms that the lock now
    // belongs to B.
    QCOMPARE(b.dm.Release_OneLock(9, 601), 1);
    QCOMPARE(b.dm.Release_OneLock(9, 603), 1);
}

// The holder windows are widgets, so the generated main() has to create a full QApplication.
QTEST_MAIN(TestClientRecordLocks)
#include "tst_RecordLocks.moc"
