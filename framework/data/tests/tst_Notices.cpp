/*
 * Runs two workstations against one real server and checks what each gets from the other and from
 * its own asynchronous requests. A notice is published by one station, awaited with
 * waitForMessages on the other and handed to its hooks by an explicit drain. The hooks write short
 * texts to one shared list, which is compared with the expected calls. Asynchronous replies take
 * another path: a registered receiver that waits for the request's ID gets them from the event
 * loop. Stations are made anew for each test, while the server and its database stay for the whole
 * run.
 */
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <Oxal_AsyncReceiver.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Protocol.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_SectionsCondition.h>
#include <Oxal_TableImage.h>

#include <QtTest>

namespace {

// Every hook call of a drain, as a short text.
QStringList *hookCalls = nullptr;

// The hooks are registered outside the test class, so they reach its list through this pointer,
// which initTestCase sets before any hook can run.
void note(const QString &call)
{
    hookCalls->append(call);
}

// Reactions as the product registers them: by logical table ID, a whole
// table, one record, or settings sections.
void registerRecordingHooks(TOxalNoticeHooks &hooks)
{
    // 16 has one table reaction, 27 has two, 61 only a record reaction and 202 both kinds, so the
    // data rows can try each combination. The ID is captured by value because the loop variable is
    // gone when the hook runs.
    for (int table : {16, 27, 202})
        hooks.OnTable(table, [table] { note(QStringLiteral("table %1").arg(table)); });
    for (int table : {61, 202})
        hooks.OnRecord(table, [table](int record, int action) {
            note(QStringLiteral("record %1 %2 %3").arg(table).arg(record).arg(action));
        });
    // Registered after the loop, to show that a second reaction is added to the first and runs
    // after it.
    hooks.OnTable(27, [] { note(QStringLiteral("second reaction 27")); });
    hooks.OnSections(1000, [](const QString &condition) { note(QStringLiteral("DbIni ") + condition); });
    hooks.NewIEmails = [](const QString &list) { note(QStringLiteral("IEmails ") + list); };
    hooks.InstMessages = [](const QString &list) { note(QStringLiteral("InstMessages ") + list); };
    hooks.TelServer_Reconnect = [] { note(QStringLiteral("TelServer")); };
}

// A requester such as the reminders: it waits for one request ID.
class TTestReceiver : public TOxalAsyncReceiver
{
public:
    bool WaitsFor(qint64 requestId) const override { return requestId == pendingId; }
    void Receive_ASyncReply(const TOxalReply &reply) override
    {
        replies.append(reply);
        // Noted inside the call, since afterwards nothing would tell which thread made it.
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    }
    // Requests that succeed have IDs above 0, so a receiver left at -1 takes none of their
    // replies.
    qint64 pendingId = -1;
    QList<TOxalReply> replies;
    bool onMainThread = false;
};

} // namespace

// Change notices, peer messages and asynchronous replies between two
// workstations on one real server.
class TestNotices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void noticeReachesTheHookOfItsTable_data();
    void noticeReachesTheHookOfItsTable();
    void ownNoticeDoesNotComeBack();
    void oldNodesNoticesAreAnotherNodes();
    void emailsAndMessagesOfOneTickGoTogether();
    void telephonyNoticeOnlyForTheMainApplication();
    void sectionsNoticeReloadsTheSettings();
    void sectionsNoticeOfAnotherFormIsIgnored_data();
    void sectionsNoticeOfAnotherFormIsIgnored();
    void emptyNoticeIsIgnored();
    void asyncReplyReachesItsReceiverOnTheMainThread();
    void asyncReplyWithUnknownIdIsDropped();
    void receiverAddedFirstIsAskedFirst();
    void waitingRequestAndAsyncReplyDoNotDeadlock();
    void backupReplyReachesTheBackupWindow();
    void actionSetDataArrivesWithItsRows();
    void refusedLoadOfAnActionSetKeepsNoSet();
    void unreadEmailCountIsStored_data();
    void unreadEmailCountIsStored();

private:
    // Declared before the stations and so destroyed after them, which keeps the server alive for
    // as long as they are.
    TTestOffice m_server;
    TOxalMessageRecorder m_messages;
    QStringList m_calls;
    std::unique_ptr<TTestWorkstation> m_a;
    std::unique_ptr<TTestWorkstation> m_b;
};

void TestNotices::initTestCase()
{
    Oxal_InitFrameworkTexts();
    // The cluster name is part of the message subjects; it must equal the one in the subjects that
    // the tests below write by hand.
    Oxal_ClusterName = QStringLiteral("VELL_CLUSTER");
    hookCalls = &m_calls;
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
}

void TestNotices::init()
{
    m_calls.clear();
    m_a = std::make_unique<TTestWorkstation>(m_server.port(), QStringLiteral("PC-A"));
    m_b = std::make_unique<TTestWorkstation>(m_server.port(), QStringLiteral("PC-B"));
    // The tests call drain themselves, so they decide when queued notices reach the hooks.
    QVERIFY(m_a->logInDrainingByHand(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    QVERIFY(m_b->logInDrainingByHand(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    // Both stations write to the same list, so each test drains only the station whose reactions
    // it wants to see.
    registerRecordingHooks(m_a->dm.NoticeHooks);
    registerRecordingHooks(m_b->dm.NoticeHooks);
}

void TestNotices::cleanup()
{
    // The stations go first: a message raised while they close is still counted, and a failed
    // comparison, which returns at once, cannot leave them open.
    m_a.reset();
    m_b.reset();
    QCOMPARE(m_messages.count(), 0);
}

void TestNotices::noticeReachesTheHookOfItsTable_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("calls");
    // This value in place of a record number marks a notice about the whole table.
    const int whole = -9999;
    QTest::newRow("whole table") << 16 << whole << 0 << QStringList{QStringLiteral("table 16")};
    // A notice about one record does not fall back to the table's reaction, nor, in the row for
    // 61, the other way round.
    QTest::newRow("one record of a table-only ID") << 16 << 5 << 0 << QStringList();
    QTest::newRow("two reactions, in order") << 27 << whole << 0
                                             << QStringList{QStringLiteral("table 27"), QStringLiteral("second reaction 27")};
    QTest::newRow("one record") << 61 << 7 << 3 << QStringList{QStringLiteral("record 61 7 3")};
    QTest::newRow("whole table of a record-only ID") << 61 << whole << 0 << QStringList();
    QTest::newRow("both kinds, whole") << 202 << whole << 0 << QStringList{QStringLiteral("table 202")};
    QTest::newRow("both kinds, one record") << 202 << 3 << 4 << QStringList{QStringLiteral("record 202 3 4")};
    QTest::newRow("unknown table") << 77 << whole << 0 << QStringList();
}

void TestNotices::noticeReachesTheHookOfItsTable()
{
    QFETCH(int, table);
    QFETCH(int, record);
    QFETCH(int, action);
    QFETCH(QStringList, calls);
    QVERIFY(m_a->dm.Publish_NeedUpdMsg_ARec(table, record, action));
    // Rows that expect no call wait for the message as well; without this they would pass before
    // anything had arrived.
    QVERIFY(m_b->dm.waitForMessages(1));
    m_b->dm.drain();
    QCOMPARE(m_calls, calls);
}

void TestNotices::ownNoticeDoesNotComeBack()
{
    QVERIFY(m_a->dm.Publish_NeedUpdMsg_ATable(16));
    // Seeing the notice at the other station first proves that it was sent, so the silence at the
    // sender afterwards means something.
    QVERIFY(m_b->dm.waitForMessages(1));
    QVERIFY(!m_a->dm.waitForMessages(1, 300));
    m_a->dm.drain();
    QVERIFY(m_calls.isEmpty());
}

void TestNotices::oldNodesNoticesAreAnotherNodes()
{
    // A new login gives the station a new node ID. Messages under the old one no longer count as
    // its own and have to run its hooks.
    const QString oldNode = m_a->info.NodeID;
    m_a->dm.DoDisconnect();
    QVERIFY(m_a->logInDrainingByHand(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    QVERIFY(m_a->info.NodeID != oldNode);
    // The third part of the subject names the sending node. The other station publishes here under
    // the first one's former ID.
    QVERIFY(m_b->dm.Publish(QStringLiteral("MSG.VELL_CLUSTER.%1.NEED_UPD").arg(oldNode), {27, -9999, 0}));
    QVERIFY(m_a->dm.waitForMessages(1));
    m_a->dm.drain();
    QCOMPARE(m_calls, (QStringList{QStringLiteral("table 27"), QStringLiteral("second reaction 27")}));
}

void TestNotices::emailsAndMessagesOfOneTickGoTogether()
{
    for (int id : {11, 12, 13})
        QVERIFY(m_a->dm.Send_Peer2Peer_IEmail(54, id));
    for (int id : {21, 22})
        QVERIFY(m_a->dm.Send_Peer2Peer_Msg(55, id));
    QVERIFY(m_a->dm.Publish_NeedUpdMsg_ATable(16));
    // Three emails, two messages and one table notice make six.
    QVERIFY(m_b->dm.waitForMessages(6));
    m_b->dm.drain();
    // The table notice was published last but runs first: emails and messages are collected during
    // the drain and then handed over as one list of IDs each.
    QCOMPARE(m_calls, (QStringList{QStringLiteral("table 16"), QStringLiteral("IEmails (11,12,13"),
                                   QStringLiteral("InstMessages (21,22)")}));
    m_calls.clear();
    m_b->dm.drain(); // the queues are empty now
    QVERIFY(m_calls.isEmpty());
}

void TestNotices::telephonyNoticeOnlyForTheMainApplication()
{
    // Only the application kind differs between the two halves. The same notice does nothing under
    // 10102 and reconnects under 10101.
    m_b->info.Appl_Kind = 10102;
    QVERIFY(m_a->dm.Publish_NeedUpdMsg_ATable(999));
    QVERIFY(m_b->dm.waitForMessages(1));
    m_b->dm.drain();
    QVERIFY(m_calls.isEmpty());
    m_b->info.Appl_Kind = 10101;
    QVERIFY(m_a->dm.Publish_NeedUpdMsg_ATable(999));
    // The count goes on across a drain, so the second notice is awaited as number 2 although the
    // first has been handled.
    QVERIFY(m_b->dm.waitForMessages(2));
    m_b->dm.drain();
    QCOMPARE(m_calls, QStringList{QStringLiteral("TelServer")});
}

void TestNotices::sectionsNoticeReloadsTheSettings()
{
    const QString condition = Oxal_SectionsCondition({QStringLiteral("ΓΕΝΙΚΑ"), QStringLiteral("O'Brien|2")});
    // Each section becomes a prefix test. The quote in O'Brien is doubled so that it stays inside
    // the SQL text, and the bar is left as it is.
    QCOMPARE(condition, QStringLiteral("(INI_SECTION like 'ΓΕΝΙΚΑ%') OR (INI_SECTION like 'O''Brien|2%')"));
    QVERIFY(m_a->dm.Publish_NeedUpdMsg_Sections(1000, condition));
    QVERIFY(m_b->dm.waitForMessages(1));
    m_b->dm.drain();
    QCOMPARE(m_calls, QStringList{QStringLiteral("DbIni ") + condition});
}

void TestNotices::sectionsNoticeOfAnotherFormIsIgnored_data()
{
    QTest::addColumn<QCborArray>("values");
    // Each row departs in one way from the text Oxal_SectionsCondition builds, and the hook must
    // not run for it.
    QTest::newRow("always true") << QCborArray{1000, QStringLiteral("1=1")};
    QTest::newRow("appended statement") << QCborArray{1000, QStringLiteral("(INI_SECTION like 'A%'); delete from T_USERS")};
    QTest::newRow("appended condition") << QCborArray{1000, QStringLiteral("(INI_SECTION like 'A%') OR 1=1")};
    QTest::newRow("lone quote") << QCborArray{1000, QStringLiteral("(INI_SECTION like 'A' or 'x'='x%')")};
    QTest::newRow("empty") << QCborArray{1000, QString()};
    QTest::newRow("not a text") << QCborArray{1000, 5};
    // SQL would read this like the upper-case form, yet it is ignored: the form of the text
    // decides, not its meaning.
    QTest::newRow("lower-case or") << QCborArray{1000, QStringLiteral("(INI_SECTION like 'A%') or (INI_SECTION like 'B%')")};
}

void TestNotices::sectionsNoticeOfAnotherFormIsIgnored()
{
    QFETCH(QCborArray, values);
    // Published by subject and raw values, since one row sends a number where the condition text
    // belongs.
    QVERIFY(m_a->dm.Publish(QStringLiteral("MSG.VELL_CLUSTER.%1.NEED_UPD_SECTION").arg(m_a->info.NodeID), values));
    QVERIFY(m_b->dm.waitForMessages(1));
    m_b->dm.drain();
    QVERIFY(m_calls.isEmpty());
}

void TestNotices::emptyNoticeIsIgnored()
{
    // All four kinds of message are sent without values, so the drain has to check the length
    // before it reads a table, an ID or a condition.
    for (const QString &kind : {QStringLiteral("NEED_UPD"), QStringLiteral("IEMAIL"), QStringLiteral("IMESSAGE"),
                                QStringLiteral("NEED_UPD_SECTION")})
        QVERIFY(m_a->dm.Publish(QStringLiteral("MSG.VELL_CLUSTER.%1.%2").arg(m_a->info.NodeID, kind), {}));
    QVERIFY(m_b->dm.waitForMessages(4));
    m_b->dm.drain();
    QVERIFY(m_calls.isEmpty());
}

void TestNotices::asyncReplyReachesItsReceiverOnTheMainThread()
{
    TTestReceiver reminders;
    // The receiver is a local object known to the station by its address, so it is removed before
    // the function ends.
    m_a->dm.AddAsyncReceiver(&reminders);
    // The ID is known only when the call returns. Setting it then is early enough, because no
    // reply is handed over until the event loop runs.
    reminders.pendingId = m_a->dm.Request_Async(OxalService::Set, OxalFunction::AlarmData,
                                                {QStringLiteral("select USR_NAME from T_USERS")});
    QVERIFY(reminders.pendingId > 0);
    QVERIFY(reminders.replies.isEmpty()); // handed over from the event loop only
    QVERIFY(m_a->dm.AwaitsAsyncReplies());
    // QTRY_COMPARE runs the event loop while it waits, and that is what delivers the reply.
    QTRY_COMPARE(reminders.replies.size(), 1);
    QVERIFY(!m_a->dm.AwaitsAsyncReplies());
    QVERIFY(reminders.onMainThread);
    const TOxalReply &reply = reminders.replies.first();
    QCOMPARE(reply.id, reminders.pendingId);
    TOxalTableImage due;
    // Element 1 of the reply array holds the rows as a table image.
    QVERIFY(reply.value.isArray() && Oxal_TableImageFromCbor(reply.value.toArray().at(1), due));
    QCOMPARE(due.rows[0][0].toString(), QStringLiteral("ADMIN"));
    m_a->dm.RemoveAsyncReceiver(&reminders);
}

void TestNotices::asyncReplyWithUnknownIdIsDropped()
{
    TTestReceiver diary, backup;
    m_a->dm.AddAsyncReceiver(&diary);
    m_a->dm.AddAsyncReceiver(&backup);
    // One receiver waits for an ID this request does not get and the other stays at -1, so neither
    // claims the reply.
    diary.pendingId = 999999;
    const qint64 id = m_a->dm.Request_Async(OxalService::Set, OxalFunction::AlarmData,
                                            {QStringLiteral("select 1 from RDB$DATABASE")});
    QVERIFY(id > 0);
    QVERIFY(m_a->dm.waitForMessages(1));
    // A reply nobody takes still ends the wait for it.
    QTRY_VERIFY(!m_a->dm.AwaitsAsyncReplies());
    QVERIFY(diary.replies.isEmpty());
    QVERIFY(backup.replies.isEmpty());
    m_a->dm.RemoveAsyncReceiver(&diary);
    m_a->dm.RemoveAsyncReceiver(&backup);
}

// The reminders join after the diary yet are asked before it.
void TestNotices::receiverAddedFirstIsAskedFirst()
{
    TTestReceiver diary, reminders;
    m_a->dm.AddAsyncReceiver(&diary);
    // The second argument puts this receiver ahead of those already added.
    m_a->dm.AddAsyncReceiver(&reminders, true);
    const qint64 id = m_a->dm.Request_Async(OxalService::Set, OxalFunction::AlarmData,
                                            {QStringLiteral("select 1 from RDB$DATABASE")});
    QVERIFY(id > 0);
    // Both wait for the same ID, so only the order of asking decides. The first to accept gets the
    // reply and the diary must get nothing.
    diary.pendingId = reminders.pendingId = id;
    QTRY_COMPARE(reminders.replies.size(), 1);
    QVERIFY(diary.replies.isEmpty());
    m_a->dm.RemoveAsyncReceiver(&diary);
    m_a->dm.RemoveAsyncReceiver(&reminders);
}

void TestNotices::waitingRequestAndAsyncReplyDoNotDeadlock()
{
    TTestReceiver reminders;
    m_a->dm.AddAsyncReceiver(&reminders);
    reminders.pendingId = m_a->dm.Request_Async(OxalService::Set, OxalFunction::AlarmData,
                                                {QStringLiteral("select USR_NAME from T_USERS")});
    // The reply message arrives while the main thread waits for this lock.
    QCOMPARE(m_a->dm.Lock_OneRec(9, 4242, QString()), 1);
    // The reply has now reached the station but not its receiver. The release below is one more
    // request that must go through in that state.
    QVERIFY(m_a->dm.waitForMessages(1));
    QCOMPARE(m_a->dm.Release_OneLock(9, 4242), 1);
    // Only here does the event loop run and hand the reply over.
    QTRY_COMPARE(reminders.replies.size(), 1);
    m_a->dm.RemoveAsyncReceiver(&reminders);
}

void TestNotices::backupReplyReachesTheBackupWindow()
{
    TTestReceiver backupWindow;
    m_a->dm.AddAsyncReceiver(&backupWindow);
    backupWindow.pendingId = m_a->dm.Get_BackUp(QStringLiteral("client.fbk"), QStringLiteral("-b"),
                                                QStringLiteral("SYSDBA"), QString());
    QVERIFY(backupWindow.pendingId > 0);
    // A backup of the whole database can outlast the macro's default five seconds, so up to a
    // minute is allowed.
    QTRY_COMPARE_WITH_TIMEOUT(backupWindow.replies.size(), 1, 60000);
    const QString lines = backupWindow.replies.first().value.toString();
    // Compared as an optional, so a missing RES_INT line is not mistaken for the result 0.
    QCOMPARE(Oxal_LineInteger(lines, QStringLiteral("RES_INT")), std::optional<qint64>(0));
    // QFileInfo gives size 0 for a file that does not exist, so this checks both that the backup
    // is there and that it is not empty.
    QVERIFY(QFileInfo(QDir(m_server.backupFolder()).filePath(QStringLiteral("client.fbk"))).size() > 0);
    m_a->dm.RemoveAsyncReceiver(&backupWindow);
}

namespace {

// The seven arguments of the action set (actions 7 and 8 of the progress
// table, action 8 of the related files), then the load statement.
QCborArray actionSetDataArgs(int userId, const QString &loadSql)
{
    // The first select yields records 7 and 8 and the second record 8, so a full set has three
    // rows of two record types.
    return {userId, 0, QStringLiteral("Diary"), 0,
            QStringLiteral("select 7 from RDB$DATABASE union all select 8 from RDB$DATABASE"), QString(),
            QStringLiteral("select 8 from RDB$DATABASE"), loadSql};
}

} // namespace

void TestNotices::actionSetDataArrivesWithItsRows()
{
    TTestReceiver diary;
    m_a->dm.AddAsyncReceiver(&diary);
    // The load statement is written before the set exists, so it says THE__SET__ID where the new
    // set's ID belongs; the rows compared below show that the ID was put in.
    diary.pendingId = m_a->dm.Request_Async(
        OxalService::Set, OxalFunction::RecSetActionsData,
        // The set belongs to the session's user, whoever the arguments name.
        actionSetDataArgs(999, QStringLiteral("select RSD_RECTYPE, RSD_REC from T_RECSET_DET where "
                                                             "RSD_RECSET = THE__SET__ID order by RSD_RECTYPE, RSD_REC")));
    QVERIFY(diary.pendingId > 0);
    QTRY_COMPARE(diary.replies.size(), 1);
    QVERIFY(diary.onMainThread);
    const QCborArray reply = diary.replies.first().value.toArray();
    const QString lines = reply.at(0).toString();
    QCOMPARE(Oxal_LineInteger(lines, QStringLiteral("SET_RECS")), std::optional<qint64>(3));
    // The record types found in the set are added up: 1024 for records 7 and 8, 4096 for the other
    // 8, together 5120.
    QCOMPARE(Oxal_LineInteger(lines, QStringLiteral("SET_RECTYPE")), std::optional<qint64>(1024 + 4096));
    // A missing line becomes -1 and fails the next check.
    const qint64 setId = Oxal_LineInteger(lines, QStringLiteral("SET_ID")).value_or(-1);
    QVERIFY(setId > 0);
    TOxalTableImage rows;
    QVERIFY(Oxal_TableImageFromCbor(reply.at(1), rows));
    // The order by in the load statement fixes the row order, so the lists can be compared
    // directly.
    QCOMPARE(rows.rows, (QList<QList<QVariant>>{{qint64(1024), qint64(7)}, {qint64(1024), qint64(8)},
                                                {qint64(4096), qint64(8)}}));
    // Read straight from the database: the owner is the logged-in user and not the 999 passed in
    // the arguments.
    QCOMPARE(m_server.query(QStringLiteral("select RST_USER from T_RECSETS where RST_ID = ?"), {setId}).rows[0][0].toInt(),
             m_a->user.User_id);
    m_a->dm.RemoveAsyncReceiver(&diary);
}

void TestNotices::refusedLoadOfAnActionSetKeepsNoSet()
{
    // Other tests leave their sets in the shared database, so the count is compared with its
    // earlier value and not with 0.
    const int before = m_server.query(QStringLiteral("select count(*) from T_RECSETS")).rows[0][0].toInt();
    TTestReceiver diary;
    m_a->dm.AddAsyncReceiver(&diary);
    diary.pendingId = m_a->dm.Request_Async(OxalService::Set, OxalFunction::RecSetActionsData,
                                            actionSetDataArgs(m_a->user.User_id, QStringLiteral("select nothing from nowhere")));
    QTRY_COMPARE(diary.replies.size(), 1);
    const QCborArray reply = diary.replies.first().value.toArray();
    // A refused load still sends a reply of the usual shape, with SET_ID -1 and an empty table
    // image, so the receiver is not left waiting.
    QCOMPARE(Oxal_LineInteger(reply.at(0).toString(), QStringLiteral("SET_ID")), std::optional<qint64>(-1));
    TOxalTableImage rows;
    QVERIFY(Oxal_TableImageFromCbor(reply.at(1), rows));
    QVERIFY(rows.rows.isEmpty());
    // The set needed for the load must be gone again when its statement fails.
    QCOMPARE(m_server.query(QStringLiteral("select count(*) from T_RECSETS")).rows[0][0].toInt(), before);
    m_a->dm.RemoveAsyncReceiver(&diary);
}

void TestNotices::unreadEmailCountIsStored_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("three") << 3;
}

void TestNotices::unreadEmailCountIsStored()
{
    QFETCH(int, count);
    // Starts from a value no row expects, so a count that was never stored cannot pass, not even
    // in the row for 0.
    m_a->info.IMessEmailInfo->UnReaden_IEmailsCnt = -5;
    // A constant select takes the place of the real query, so the result does not depend on the
    // emails in the database.
    m_a->dm.UnReadenIEmailsQ->setSQL(QStringLiteral("select %1 from RDB$DATABASE").arg(count));
    m_a->dm.Check_for_New_IEmails();
    QCOMPARE(m_a->info.IMessEmailInfo->UnReaden_IEmailsCnt, count);
    // The query must be closed after the count is read, ready for the next check.
    QVERIFY(!m_a->dm.UnReadenIEmailsQ->isActive());
}

// A QCoreApplication is enough here: it gives the event loop and the main thread that the reply
// tests need, without a display.
QTEST_GUILESS_MAIN(TestNotices)
#include "tst_Notices.moc"
