/*
 * Runs the client's record set calls against a real test server and checks the numbers they return
 * as well as the rows stored in T_RECSETS and T_RECSET_DET. One workstation stays logged in for
 * the whole run and reaches the server through a recording proxy, so a test can read the effect
 * from the database and the request from the proxy. Stored sets stay between tests, which is why
 * tests make their own sets or compare a count taken before and after. A scripted peer replaces
 * the server where an incomplete reply is needed.
 */
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>
#include <Tavrion_RecordingProxy.h>
#include "ScriptedPeer.h"

#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_KbmMemRecSet.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Protocol.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_ServerError.h>
#include <Oxal_ServerRefusal.h>
#include <Oxal_TableImage.h>

#include <QtTest>

#include <memory>

namespace {

// Builds a statement with one single-column row per ID. The parts are joined with union all
// because a plain union would merge duplicates before the call under test saw them: {7, 8, 7, 9}
// gives four rows. An empty list gives an empty text, not a select without rows.
QString selectOf(const QList<int> &ids)
{
    QStringList parts;
    for (int id : ids)
        parts.append(QStringLiteral("select %1 from rdb$database").arg(id));
    return parts.join(QStringLiteral(" union all "));
}

} // namespace

// Qt Test runs the private slots in the order they are declared here. A slot ending in _data is
// not a test itself: it supplies the rows for the test of the same name, which then runs once per
// row.
class TestRecSets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void makeStoresTheSelectedRecordsOnce();
    void unionIntersectionAndDifference();
    void operationsSendTheirVisibility_data();
    void operationsSendTheirVisibility();
    void copyKeepsTheTypeAndCanDropRemovedMembers();
    void attributeRemovesAndRestoresMembers();
    void attributeOfAnUnknownSetIsRefused();
    void actionSetCarriesEachSubTable();
    void badSetListsAreRefused();
    void failedOperationsAnswerANegativeSetID();
    void replyWithoutAKeyIsAnError();
    void builderWritesHeaderAndMembers();
    void builderFailureKeepsTheRowsAndSaysWhy();
    void lastOpenedRecordsAreKeptPerUserAndType();
    void deletingASetTakesItsMembers();
    void descriptionsAreKeptInTheSearchForm_data();
    void descriptionsAreKeptInTheSearchForm();

private:
    int makeSet(const QList<int> &ids, int setType = 34);

    // Members are destroyed in reverse order, so the workstation goes before the proxy it talks
    // to, and the proxy before the server behind it. Keep this order when adding members.
    TTestOffice m_server;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWorkstation> m_client;
    // Collects the messages shown during a test, and can answer one with a button queued
    // beforehand.
    TOxalMessageRecorder m_messages;
};

// Runs once, before the first test. The order is fixed: the proxy needs the port of a started
// server, and the workstation needs the port of the proxy.
void TestRecSets::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_server.port());
    m_client = std::make_unique<TTestWorkstation>(m_proxy->port());
    // The global must point to this workstation before it logs in. It stays valid for all tests
    // because m_client lives as long as the test object.
    Appl_Info = &m_client->info;
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_client->logIn(TTestOffice::adminUser(), TTestOffice::adminPassword())));
}

// Runs before each test, so request and message counts start from zero and the log in is not among
// the recorded requests. The database is not reset.
void TestRecSets::init()
{
    m_proxy->clear();
    m_messages.clear();
}

// Makes a set with category 0 and returns its ID. The record count is dropped, and a failed make
// comes back as -1 for the caller's own checks to catch.
int TestRecSets::makeSet(const QList<int> &ids, int setType)
{
    int setId = -1;
    int recs = -1;
    m_client->dm.RecSet_make(setType, 0, QStringLiteral("Αναζήτηση"), selectOf(ids), setId, recs);
    return setId;
}

void TestRecSets::makeStoresTheSelectedRecordsOnce()
{
    int setId = -1;
    int recs = -1;
    // Four rows are selected but 7 occurs twice, so three members are expected.
    m_client->dm.RecSet_make(34, 5, QStringLiteral("Υποθέσεις"), selectOf({7, 8, 7, 9}), setId, recs);
    QVERIFY(setId > 0);
    QCOMPARE(recs, 3);
    // The header must carry the type and category passed in, the logged in user, and both counts
    // at 3, since no member of a new set has been removed. Attribute 0 is what a plain make
    // stores.
    const TOxalTableImage header = m_server.query(QStringLiteral(
        "select RST_RECTYPE, RST_CATEG, RST_ATTR, RST_USER, RST_NUMOFRECS, RST_NUMOFRECS_ACT, RST_DESCR "
        "from T_RECSETS where RST_ID = ?"), {setId});
    QCOMPARE(header.rows.size(), 1);
    QCOMPARE(header.rows[0], (QList<QVariant>{qint64(34), qint64(5), qint64(0), qint64(m_client->user.User_id), qint64(3),
                                              qint64(3), QStringLiteral("Υποθέσεις")}));
    const TOxalTableImage members = m_server.query(QStringLiteral(
        "select RSD_REC from T_RECSET_DET where RSD_RECSET = ? and RSD_ATTR = 1 order by RSD_REC"), {setId});
    QCOMPARE(members.rows.size(), 3);
}

// With a = {1, 2, 3} and b = {3, 4}, the union has 4 members because 3 counts once, the
// intersection is {3}, and a minus b is {1, 2}.
void TestRecSets::unionIntersectionAndDifference()
{
    TOxal_ClientKbm_DM &dm = m_client->dm;
    const int a = makeSet({1, 2, 3});
    const int b = makeSet({3, 4});
    const QString both = QStringLiteral("%1,%2").arg(a).arg(b);
    int setId = -1;
    int recs = -1;
    int active = -1;
    dm.RecSet_Union(both, QStringLiteral("Ένωση"), 34, 0, setId, recs, active);
    QCOMPARE(recs, 4);
    QCOMPARE(active, 4);
    // Each operation overwrites setId with the ID of its new set, so the members have to be
    // queried before the next call.
    dm.RecSet_Intersect(both, QStringLiteral("Τομή"), 34, 0, setId, recs, active);
    QCOMPARE(recs, 1);
    QCOMPARE(m_server.query(QStringLiteral("select RSD_REC from T_RECSET_DET where RSD_RECSET = ?"), {setId}).rows[0][0],
             QVariant(qint64(3)));
    // The order of the two sets matters: b minus a would leave only 4, with a count of 1.
    dm.RecSet_A_minus_B(a, b, 34, 0, QStringLiteral("Διαφορά"), setId, recs, active);
    QCOMPARE(recs, 2);
    const TOxalTableImage rest = m_server.query(QStringLiteral(
        "select RSD_REC from T_RECSET_DET where RSD_RECSET = ? order by RSD_REC"), {setId});
    QCOMPARE(rest.rows, (QList<QList<QVariant>>{{qint64(1)}, {qint64(2)}}));
    QCOMPARE(m_server.query(QStringLiteral("select RST_NUMOFRECS from T_RECSETS where RST_ID = ?"), {setId}).rows[0][0],
             QVariant(qint64(2)));
}

// The second column is the RST_ATTR value expected in the new set's header: 0 after make, -1 after
// copy, and 1 after union, intersection and difference. Only "union plus" passes the value itself,
// here 3.
void TestRecSets::operationsSendTheirVisibility_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("attr");
    QTest::newRow("make") << "make" << 0;
    QTest::newRow("copy") << "copy" << -1;
    QTest::newRow("union") << "union" << 1;
    QTest::newRow("intersect") << "intersect" << 1;
    QTest::newRow("minus") << "minus" << 1;
    QTest::newRow("union plus") << "unionPlus" << 3;
}

void TestRecSets::operationsSendTheirVisibility()
{
    QFETCH(QString, operation);
    QFETCH(int, attr);
    TOxal_ClientKbm_DM &dm = m_client->dm;
    const int a = makeSet({1, 2});
    const int b = makeSet({2});
    const QString both = QStringLiteral("%1,%2").arg(a).arg(b);
    // The "make" row matches no branch below, so setId stays at the set built by makeSet and that
    // header is checked.
    int setId = a;
    int recs = 0;
    int active = 0;
    if (operation == QLatin1String("copy"))
        dm.RecSet_Copy(a, 0, false, QStringLiteral("Αντίγραφο"), setId, recs, active);
    else if (operation == QLatin1String("union"))
        dm.RecSet_Union(both, QStringLiteral("Ένωση"), 34, 0, setId, recs, active);
    else if (operation == QLatin1String("unionPlus"))
        dm.RecSet_Union_Plus(both, QStringLiteral("Ένωση"), 34, 0, 3, setId, recs, active);
    else if (operation == QLatin1String("intersect"))
        dm.RecSet_Intersect(both, QStringLiteral("Τομή"), 34, 0, setId, recs, active);
    else if (operation == QLatin1String("minus"))
        dm.RecSet_A_minus_B(a, b, 34, 0, QStringLiteral("Διαφορά"), setId, recs, active);
    QCOMPARE(m_server.query(QStringLiteral("select RST_ATTR from T_RECSETS where RST_ID = ?"), {setId}).rows[0][0],
             QVariant(qint64(attr)));
    const QList<TOxalRequest> sent = m_proxy->requests();
    // The newest recorded request belongs to the operation under test, or to the second makeSet in
    // the "make" row. Its first argument has to be the ID of the logged in user.
    QCOMPARE(sent.constLast().args.at(0), QCborValue(m_client->user.User_id));
}

void TestRecSets::copyKeepsTheTypeAndCanDropRemovedMembers()
{
    TOxal_ClientKbm_DM &dm = m_client->dm;
    const int source = makeSet({5, 6, 7}, 2);
    int recs = 0;
    int active = 0;
    // Attribute 0 marks member 6 as removed but leaves its row in place, so the source now has 3
    // members, of which 2 are active.
    QCOMPARE(dm.RecSet_Set_RecsAttr(source, 0, 0, QString(), QStringLiteral("6"), recs, active), 1);
    int copyId = -1;
    // With true the removed member is left behind, giving 2 and 2. With false it is copied along
    // with its mark, giving 3 and 2.
    dm.RecSet_Copy(source, 0, true, QStringLiteral("Μόνο ενεργά"), copyId, recs, active);
    QCOMPARE(recs, 2);
    QCOMPARE(active, 2);
    dm.RecSet_Copy(source, 0, false, QStringLiteral("Όλα"), copyId, recs, active);
    QCOMPARE(recs, 3);
    QCOMPARE(active, 2);
    // The copy call takes no record type, so type 2 can only come from the source set.
    QCOMPARE(m_server.query(QStringLiteral("select RST_RECTYPE from T_RECSETS where RST_ID = ?"), {copyId}).rows[0][0],
             QVariant(qint64(2)));
}

// Removing 11, 12 and 14 from {11, 12, 13, 14} keeps the total at 4 and leaves only 13 active.
// Setting attribute 1 on 12 brings it back, so 2 are active, and the header's stored count has to
// follow.
void TestRecSets::attributeRemovesAndRestoresMembers()
{
    TOxal_ClientKbm_DM &dm = m_client->dm;
    const int setId = makeSet({11, 12, 13, 14});
    int recs = 0;
    int active = 0;
    // the marked rows as the grids give them: lines led by a comment
    QCOMPARE(dm.RecSet_Set_RecsAttr(setId, 0, 0, QString(), QStringLiteral("/*1*/ 11,12\n/*3*/ 14"), recs, active), 1);
    QCOMPARE(recs, 4);
    QCOMPARE(active, 1);
    QCOMPARE(dm.RecSet_Set_RecsAttr(setId, 1, 0, QString(), QStringLiteral("12"), recs, active), 1);
    QCOMPARE(active, 2);
    QCOMPARE(m_server.query(QStringLiteral("select RST_NUMOFRECS_ACT from T_RECSETS where RST_ID = ?"), {setId}).rows[0][0],
             QVariant(qint64(2)));
}

// A set ID that does not exist gives the return code -21 and no exception.
void TestRecSets::attributeOfAnUnknownSetIsRefused()
{
    int recs = -1;
    int active = -1;
    QCOMPARE(m_client->dm.RecSet_Set_RecsAttr(999999, 0, 0, QString(), QStringLiteral("1"), recs, active), -21);
}

void TestRecSets::actionSetCarriesEachSubTable()
{
    TOxal_ClientKbm_DM &dm = m_client->dm;
    // The request is sent directly and the raw reply text is kept, so that its keys can be read
    // one by one below.
    const QString lines = [&] {
        const TOxalReply reply = dm.Request(OxalService::Set, OxalFunction::RecSetActionsMake,
                                            {m_client->user.User_id, 0, QStringLiteral("Ενέργειες"), 0,
                                             selectOf({1, 2}), QString(), selectOf({2})});
        return reply.value.toString();
    }();
    QCOMPARE(Oxal_LineInteger(lines, QStringLiteral("SET_RECS")), std::optional<qint64>(3));
    // The set's type is the sum of the member types it holds, 1024 + 4096 = 5120. Record 2 is
    // selected under both types and counts twice, which makes 3 records.
    QCOMPARE(Oxal_LineInteger(lines, QStringLiteral("SET_RECTYPE")), std::optional<qint64>(1024 + 4096));
    const qint64 setId = Oxal_LineInteger(lines, QStringLiteral("SET_ID")).value_or(-1);
    const TOxalTableImage members = m_server.query(QStringLiteral(
        "select RSD_RECTYPE, RSD_REC from T_RECSET_DET where RSD_RECSET = ? order by RSD_RECTYPE, RSD_REC"), {setId});
    QCOMPARE(members.rows, (QList<QList<QVariant>>{{qint64(1024), qint64(1)}, {qint64(1024), qint64(2)},
                                                   {qint64(4096), qint64(2)}}));
    int recs = 0;
    int active = 0;
    // A record ID alone would be ambiguous here, so the key is written as type:record. Only record
    // 2 of type 4096 is removed, and 3 - 1 = 2 stay active.
    QCOMPARE(dm.RecSet_Set_MultiKeysRecsAttr(int(setId), 0, 0, QString(), QStringLiteral("4096:2"), recs, active), 1);
    QCOMPARE(active, 2);
}

// Text that is not a plain list of IDs has to raise an exception and must not leave a new set
// header behind. The count is compared with its value at the start because earlier tests have left
// sets in the table.
void TestRecSets::badSetListsAreRefused()
{
    const int before = m_server.query(QStringLiteral("select count(*) from T_RECSETS")).rows[0][0].toInt();
    int setId = -1;
    int recs = -1;
    int active = -1;
    QVERIFY_THROWS_EXCEPTION(EOxalServerError, m_client->dm.RecSet_Union(QStringLiteral("1) or (1=1"), QString(), 34, 0,
                                                                          setId, recs, active));
    QVERIFY_THROWS_EXCEPTION(EOxalServerError, m_client->dm.RecSet_Set_RecsAttr(1, 0, 0, QString(),
                                                                                 QStringLiteral("1; delete"), recs, active));
    QCOMPARE(m_server.query(QStringLiteral("select count(*) from T_RECSETS")).rows[0][0].toInt(), before);
}

void TestRecSets::failedOperationsAnswerANegativeSetID()
{
    const int before = m_server.query(QStringLiteral("select count(*) from T_RECSETS")).rows[0][0].toInt();
    // Starts at 0 so that the -1 expected below shows that the failed call wrote it. Such a
    // failure is reported through setId and a count of 0, not through an exception.
    int setId = 0;
    int recs = -1;
    m_client->dm.RecSet_make(34, 0, QStringLiteral("Κακή"), QStringLiteral("select nothing from nowhere"), setId, recs);
    QCOMPARE(setId, -1);
    QCOMPARE(recs, 0);
    int active = -1;
    m_client->dm.RecSet_Copy(999999, 0, false, QStringLiteral("Χωρίς πηγή"), setId, recs, active);
    QCOMPARE(setId, -1);
    QCOMPARE(m_server.query(QStringLiteral("select count(*) from T_RECSETS")).rows[0][0].toInt(), before);
}

void TestRecSets::replyWithoutAKeyIsAnError()
{
    TScriptedPeer peer;
    peer.answer(OxalFunction::Login, 5, QStringLiteral("token"));
    // The reply has the set's ID but no record count.
    peer.answer(OxalFunction::RecSetMake, QStringLiteral("SET_ID=77\r\n"));
    TTestWorkstation client(peer.port());
    QCOMPARE(client.logIn(QStringLiteral("X"), QStringLiteral("Y")), 5);
    int setId = -1;
    int recs = -1;
    QVERIFY_THROWS_EXCEPTION(EOxalServerError, client.dm.RecSet_make(34, 0, QString(), QStringLiteral("select 1 from rdb$database"),
                                                                     setId, recs));
    // The values are read in turn: the ID has already been assigned when the missing count raises
    // the exception, and recs keeps its starting value. A caller that catches the exception must
    // not take setId as proof of success.
    QCOMPARE(setId, 77);
    QCOMPARE(recs, -1);
}

// Builds a set in memory and writes it in one go. The set has its ID from the start, while the
// member rows carry temporary negative keys that become positive when stored.
void TestRecSets::builderWritesHeaderAndMembers()
{
    TOxal_KbmMemRecSet set(m_client->dm);
    QVERIFY(set.SetID() > 0);
    TOxalKbmClientQuery &header = set.SetQ();
    QVERIFY(header.isEmpty() ? header.append() : header.edit());
    // The attribute is 1, and 7 ends up in RST_USER_INS, whereas RST_USER and RST_USER_UPD get the
    // logged in user.
    set.SetParams(QStringLiteral("Από σενάριο"), 34, 1, 7);
    set.Fill_SetRecord();
    QVERIFY(header.post());
    // The three calls cover the defaults: without a type, or with type 0, a member takes the set's
    // type 34, and without an attribute it is active. The third is added as removed, so the header
    // must store 3 records with 2 active.
    set.Add_DetailRecord(101);
    set.Add_DetailRecord(102, 1024);
    set.Add_DetailRecord(103, 0, 0);
    QCOMPARE(set.GetRecs(), 3);
    set.DetSetQ().first();
    QVERIFY(set.DetSetQ().fieldByName(QStringLiteral("RSD_ID")).asInteger() <= -100);
    // Starts with old text to show that a successful write clears it.
    QString message = QStringLiteral("old");
    QVERIFY(set.Write2Disk(message));
    QCOMPARE(message, QString());

    const TOxalTableImage stored = m_server.query(QStringLiteral(
        "select RST_DESCR, RST_USER, RST_USER_INS, RST_USER_UPD, RST_RECTYPE, RST_ATTR, RST_NUMOFRECS, RST_NUMOFRECS_ACT "
        "from T_RECSETS where RST_ID = ?"), {set.SetID()});
    const qint64 user = m_client->user.User_id;
    QCOMPARE(stored.rows, (QList<QList<QVariant>>{{QStringLiteral("Από σενάριο"), user, qint64(7), user, qint64(34),
                                                  qint64(1), qint64(3), qint64(2)}}));
    const TOxalTableImage members = m_server.query(QStringLiteral(
        "select RSD_ID, RSD_REC, RSD_RECTYPE, RSD_ATTR from T_RECSET_DET where RSD_RECSET = ? order by RSD_REC"), {set.SetID()});
    QCOMPARE(members.rows.size(), 3);
    for (const QList<QVariant> &row : members.rows)
        QVERIFY2(row[0].toLongLong() > 0, "members get positive keys");
    QCOMPARE(members.rows[0].mid(1), (QList<QVariant>{qint64(101), qint64(34), qint64(1)}));
    QCOMPARE(members.rows[1].mid(1), (QList<QVariant>{qint64(102), qint64(1024), qint64(1)}));
    QCOMPARE(members.rows[2].mid(1), (QList<QVariant>{qint64(103), qint64(34), qint64(0)}));
}

void TestRecSets::builderFailureKeepsTheRowsAndSaysWhy()
{
    TOxal_KbmMemRecSet set(m_client->dm);
    TOxalKbmClientQuery &header = set.SetQ();
    QVERIFY(header.append());
    set.SetParams(QStringLiteral("Διπλό"), 34);
    set.Fill_SetRecord();
    // Gives the header the key of a stored set, so the server must refuse the insert when the
    // builder writes.
    header.fieldByName(QStringLiteral("RST_ID")).setInteger(makeSet({1})); // a set that exists already
    QVERIFY(header.post());
    set.Add_DetailRecord(5);
    QString message;
    // Both the answer and the expected warning must be set up before the write. Pressing the
    // details button brings a second message, hence the count of 2 and the check on the last text.
    m_messages.queueAnswer(OxalDb_RefusalDetailsButton);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^the server refused: Error in Table's ResolvingSetQ")));
    QVERIFY(!set.Write2Disk(message));
    QCOMPARE(m_messages.count(), 2);
    QVERIFY(m_messages.last().text.startsWith(QStringLiteral("Error in Table's ResolvingSetQ")));
    // After the refusal the member is still in memory and still counts as a change, while the
    // server has no member stored under this set's ID.
    QCOMPARE(set.GetRecs(), 1);
    QVERIFY(set.DetSetQ().hasChanges());
    QCOMPARE(m_server.query(QStringLiteral("select count(*) from T_RECSET_DET where RSD_RECSET = ?"), {set.SetID()}).rows[0][0],
             QVariant(qint64(0)));
}

// The fourth argument limits how many records are kept per type, here 2. Opening 501, 502, 501 and
// 503 under type 34 leaves 503 and 501, because reopening 501 moved it ahead of 502. Record 900 is
// of type 1 and does not use up a place.
void TestRecSets::lastOpenedRecordsAreKeptPerUserAndType()
{
    TOxal_ClientKbm_DM &dm = m_client->dm;
    const qint64 user = m_client->user.User_id;
    dm.UpdDb_for_LastOpenRec(34, 501, 2, false);
    dm.UpdDb_for_LastOpenRec(34, 502, 2, true);
    dm.UpdDb_for_LastOpenRec(1, 900, 2, false);
    dm.UpdDb_for_LastOpenRec(34, 501, 2, false); // back to the top
    dm.UpdDb_for_LastOpenRec(34, 503, 2, false); // 502 falls out
    const QString sql = QStringLiteral(
        "select LASTACC_TABLE, LASTACC_REC, LASTACC_UPDATED from T_LAST_ACCESSED where LASTACC_USER = ? "
        "order by LASTACC_ID desc");
    const QList<QList<QVariant>> expected{{qint64(34), qint64(503), qint64(0)}, {qint64(34), qint64(501), qint64(0)},
                                          {qint64(1), qint64(900), qint64(0)}};
    // The calls are one-way and give no sign of completion, so the table is polled. Waiting here
    // also keeps the first five calls apart from the next two.
    QTRY_COMPARE_WITH_TIMEOUT(m_server.query(sql, {user}).rows, expected, 60000);
    dm.UpdDb_for_LastOpenRec(34, 501, 2, true);
    dm.UpdDb_for_LastOpenRec(34, 503, 2, false);
    // value(1) gives an empty list while there is no second row, where an index would fail during
    // polling. The last field turns to 1 because 501 was reopened with true.
    QTRY_COMPARE_WITH_TIMEOUT(m_server.query(sql, {user}).rows.value(1), (QList<QVariant>{qint64(34), qint64(501), qint64(1)}), 60000);
    const QList<TOxalRequest> calls = m_proxy->requests(OxalFunction::WriteLast);
    QCOMPARE(calls.size(), 7);
    QCOMPARE(calls[0].kind, OxalCallKind::OneWay);
    // The user's ID is not passed by the caller: the client puts it in third place.
    QCOMPARE(calls[0].args, (QCborArray{34, 501, user, 2, false}));
}

void TestRecSets::deletingASetTakesItsMembers()
{
    const int setId = makeSet({1, 2, 3});
    TOxalKbmClientQuery remove;
    m_client->dm.Assign_Queries({&remove});
    remove.setSQL(QStringLiteral("delete from T_RECSETS where RST_ID = ?"));
    remove.setParams({setId});
    // The result counts only the deleted header, so 1 is right although three members disappear
    // with it.
    QCOMPARE(remove.ExecSQL(), 1);
    QCOMPARE(m_server.query(QStringLiteral("select count(*) from T_RECSET_DET where RSD_RECSET = ?"), {setId}).rows[0][0],
             QVariant(qint64(0)));
}

void TestRecSets::descriptionsAreKeptInTheSearchForm_data()
{
    QTest::addColumn<QString>("descr");
    QTest::newRow("public in Latin letters") << QStringLiteral("my public set");
    QTest::newRow("accents") << QStringLiteral("Υποθέσεις Άρειου Πάγου ώρα ύψος");
    QTest::newRow("blanks, final sigma, diaeresis") << QStringLiteral("  Δοκιμές ΐ ΰ Ϊ ϋ  ");
    QTest::newRow("mixed scripts") << QStringLiteral("ABC xyz Αβγ");
}

void TestRecSets::descriptionsAreKeptInTheSearchForm()
{
    QFETCH(QString, descr);
    int setId = -1;
    int recs = -1;
    m_client->dm.RecSet_make(34, 0, descr, selectOf({1}), setId, recs);
    const QString stored = m_server.query(QStringLiteral("select RST_UDESCR from T_RECSETS where RST_ID = ?"), {setId})
                               .rows[0][0].toString();
    // RST_UDESCR has to equal what the client's own Uni_UpperCase makes of the description, blanks
    // at both ends included. Otherwise a search text converted on the client would not match.
    QCOMPARE(stored, Uni_UpperCase(descr));
    // The comparison works both ways: the Latin word must be found in the row that contains it and
    // must not turn up in the others.
    QVERIFY(stored.contains(Uni_UpperCase(QStringLiteral("PUBLIC"))) == descr.contains(QStringLiteral("public")));
}

// The class is declared in a .cpp file, so the generated .moc has to be included after it for the
// slots to be known.
QTEST_MAIN(TestRecSets)
#include "tst_RecSets.moc"
