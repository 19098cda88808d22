/*
 * Makes the server cut its replies into small parts and checks that the client puts them together
 * again, for a single query, a multi-query, a query that fails midway and a decoded reply. The
 * workstation connects through a recording proxy, which keeps the requests and the frames of each
 * reply. A case makes its request, takes the request's id from the proxy and examines the frames
 * under that id, then compares the rows with what the test server returns directly. The proxy's
 * record is cleared before each case, since the checks expect exactly one request.
 */
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Protocol.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_ServerError.h>
#include <Oxal_TableImage.h>
#include <Tavrion_ServerOptions.h>

#include <QtTest>

#include <memory>

namespace {

// Small parts, so that a result of a few thousand rows takes many frames.
constexpr qint64 LargeReplyPartBytes = 8 * 1024;
// What a part's frame adds to its bytes: the length, the flags and the map around them.
constexpr qint64 LargeReplyFrameOverhead = 32;
// Enough for well over ten parts: the names alone, with twelve Greek letters of two bytes each,
// come to about 86,000 bytes against 8,192 in a part.
constexpr int LargeReplyRows = 3000;

const QString LargeRowsSql = QStringLiteral(
    "select R_ID, R_NAME, R_AMOUNT, R_DAY, R_NOTE from T_LARGE_ROWS order by R_ID");

TTavrionTestServer::Options smallPartsOptions()
{
    TTavrionTestServer::Options options;
    // Runs on the server's options before it starts; only the size of a part differs from the
    // defaults.
    options.configure = [](TTavrionServerOptions &server) { server.replyPartBytes = LargeReplyPartBytes; };
    return options;
}

std::unique_ptr<TOxalKbmClientQuery> largeQuery(const QString &sql)
{
    // Not yet tied to a data module: the caller has to pass it to Assign_Queries before opening
    // it.
    auto query = std::make_unique<TOxalKbmClientQuery>();
    query->setObjectName(QStringLiteral("LargeQ"));
    query->setSQL(sql);
    return query;
}

} // namespace

// A result larger than one frame of the server goes in parts and arrives
// whole in the client's dataset, still as one request.
class TestLargeReplies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void aResultOfManyFramesOpensWhole();
    void aMultiQueryOfManyFramesLoadsEveryQuery();
    void aFailureAfterSomePartsIsTheReplyAndTheConnectionGoesOn();
    void aDecodedReplyIsJoinedToo();

private:
    qint64 onlyRequestId(const QString &function) const;
    void verifyInParts(qint64 id) const;

    // The options go in at construction, long before initTestCase starts the server.
    TTestOffice m_server{smallPartsOptions()};
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWorkstation> m_client;
};

void TestLargeReplies::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_server.execute(QStringLiteral("create table T_LARGE_ROWS (R_ID integer not null primary key, R_NAME varchar(40), "
                                    "R_AMOUNT numeric(15, 2), R_DAY date, R_NOTE varchar(20))"));
    // Built on the server in one statement instead of 3000 requests. The values vary by row: row 7
    // has the amount 8.75 and, like each seventh row, a null note, so nulls are spread over the
    // parts as well.
    m_server.execute(QStringLiteral(
        "execute block as declare i integer = 1; begin while (i <= %1) do begin "
        "insert into T_LARGE_ROWS values (:i, 'ΠΑΠΑΔΟΠΟΥΛΟΣ ' || :i, :i * 1.25, dateadd(mod(:i, 365) day to date '2026-01-01'), "
        "iif(mod(:i, 7) = 0, null, 'σημείωση')); i = i + 1; end end").arg(LargeReplyRows));
    m_proxy = std::make_unique<TRecordingProxy>(m_server.port());
    // Given the proxy's port and not the server's, so that its traffic is recorded.
    m_client = std::make_unique<TTestWorkstation>(m_proxy->port());
    Appl_Info = &m_client->info;
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_client->logIn(TTestOffice::adminUser(), TTestOffice::adminPassword())));
}

void TestLargeReplies::init()
{
    // Drops the login and the traffic of earlier cases, which onlyRequestId would count.
    m_proxy->clear();
}

// Gives the id of the one request sent since init, or -1 when there were none, several, or one for
// another function. This is how the cases prove that many frames still answer a single request.
qint64 TestLargeReplies::onlyRequestId(const QString &function) const
{
    const QList<TOxalRequest> sent = m_proxy->requests();
    if (sent.size() != 1 || sent.at(0).function != function)
        return -1;
    return sent.at(0).id;
}

// Several frames, every one of them within a part and its frame, parts up
// to the last.
void TestLargeReplies::verifyInParts(qint64 id) const
{
    // Waits for the closing frame, as the proxy may still be recording; the test for an empty list
    // comes first because constLast needs an element.
    QTRY_VERIFY(!m_proxy->replyFrames(id).isEmpty() && m_proxy->replyFrames(id).constLast().ends());
    const QList<TRecordingProxy::ReplyFrame> frames = m_proxy->replyFrames(id);
    QVERIFY2(frames.size() > 10, qPrintable(QString::number(frames.size())));
    // No frame may exceed 8,192 + 32 = 8,224 bytes.
    for (const TRecordingProxy::ReplyFrame &frame : frames)
        QVERIFY2(frame.bytes <= LargeReplyPartBytes + LargeReplyFrameOverhead, qPrintable(QString::number(frame.bytes)));
    QVERIFY(std::all_of(frames.cbegin(), frames.cend(), [](const auto &frame) { return frame.part; }));
    // Leaves out the last frame, which the wait above has already found to be the end. Stepping
    // back from cend needs a list that isn't empty, which the count above ensures.
    QVERIFY(std::none_of(frames.cbegin(), frames.cend() - 1, [](const auto &frame) { return frame.ends(); }));
}

void TestLargeReplies::aResultOfManyFramesOpensWhole()
{
    auto query = largeQuery(LargeRowsSql);
    m_client->dm.Assign_Queries({query.get()});
    query->OxalOpen();

    verifyInParts(onlyRequestId(OxalFunction::QueryOpen));
    // The same statement asked of the test server itself, as the measure for what came through the
    // parts.
    const TOxalTableImage direct = m_server.query(LargeRowsSql);
    QCOMPARE(query->recordCount(), LargeReplyRows);
    QCOMPARE(query->fieldCount(), 5);
    // Types and origins of the fields have to survive the joining too, not just the values.
    QCOMPARE(query->field(2)->type(), TOxalFieldType::Decimal);
    QCOMPARE(query->field(1)->origin(), QStringLiteral("T_LARGE_ROWS.R_NAME"));
    int position = 0;
    // The position moves together with the dataset's cursor, so each record is held against the
    // row of the same place.
    for (query->first(); !query->eof(); query->next(), ++position) {
        const QList<QVariant> &row = direct.rows.at(position);
        QCOMPARE(query->fieldByName(QStringLiteral("R_ID")).asInteger(), row.at(0).toInt());
        QCOMPARE(query->fieldByName(QStringLiteral("R_NAME")).asString(), row.at(1).toString());
        QCOMPARE(query->fieldByName(QStringLiteral("R_AMOUNT")).asString(), row.at(2).toString());
        QCOMPARE(query->fieldByName(QStringLiteral("R_DAY")).asDate(), row.at(3).toDate());
        QCOMPARE(query->fieldByName(QStringLiteral("R_NOTE")).isNull(), row.at(4).isNull());
    }
    // The loop itself has passed 3000 records, whatever recordCount says.
    QCOMPARE(position, LargeReplyRows);
    // Loading the rows must not count as editing them.
    QVERIFY(!query->hasChanges());
}

void TestLargeReplies::aMultiQueryOfManyFramesLoadsEveryQuery()
{
    auto large = largeQuery(LargeRowsSql);
    // A small result behind the large one: it arrives properly only if the client finds where the
    // first one ends.
    auto small = largeQuery(QStringLiteral("select R_ID from T_LARGE_ROWS where R_ID <= 3"));
    m_client->dm.Assign_Queries({large.get(), small.get()});
    QVERIFY(m_client->dm.GetMulti({large.get(), small.get()}));

    // Both queries travel in one MultiSql request; two requests would make onlyRequestId give -1.
    verifyInParts(onlyRequestId(OxalFunction::MultiSql));
    QCOMPARE(large->recordCount(), LargeReplyRows);
    QCOMPARE(small->recordCount(), 3);
}

// The server meets the failing row after it has sent many parts: the client
// hears the failure, keeps none of the rows, and its next query is answered.
void TestLargeReplies::aFailureAfterSomePartsIsTheReplyAndTheConnectionGoesOn()
{
    // With 3000 rows the divisor is R_ID - 2990, so the division by zero comes at row 2990, after
    // 2989 good rows in key order.
    auto failing = largeQuery(QStringLiteral("select R_ID, R_NAME, 1 / (R_ID - %1) R_FAIL from T_LARGE_ROWS order by R_ID")
                                  .arg(LargeReplyRows - 10));
    m_client->dm.Assign_Queries({failing.get()});
    QVERIFY_THROWS_EXCEPTION(EOxalServerError, failing->OxalOpen());
    // The rows that had arrived before the failure don't leave the dataset open.
    QVERIFY(!failing->isActive());
    const qint64 id = onlyRequestId(OxalFunction::QueryOpen);
    // Waits here instead of calling verifyInParts, which demands that the last frame be a part
    // too.
    QTRY_VERIFY(!m_proxy->replyFrames(id).isEmpty() && m_proxy->replyFrames(id).constLast().ends());
    const QList<TRecordingProxy::ReplyFrame> frames = m_proxy->replyFrames(id);
    QVERIFY(frames.size() > 10);
    QVERIFY(!frames.constLast().part); // the error, in place of the last part

    // Goes over the same workstation, so leftover parts of the failed reply would disturb it.
    auto next = largeQuery(LargeRowsSql);
    m_client->dm.Assign_Queries({next.get()});
    next->OxalOpen();
    QCOMPARE(next->recordCount(), LargeReplyRows);
}

// A caller that takes the value decoded gets the same value, joined.
void TestLargeReplies::aDecodedReplyIsJoinedToo()
{
    // Bypasses the dataset: the value comes back as the data module has decoded it.
    const TOxalReply reply = m_client->dm.Request(OxalService::Main, OxalFunction::QueryOpen,
                                                  {LargeRowsSql, Oxal_ParamsToCbor({})});
    QVERIFY2(!reply.isError(), qPrintable(reply.error));
    verifyInParts(onlyRequestId(OxalFunction::QueryOpen));
    TOxalTableImage image;
    QVERIFY(reply.value.isArray());
    // The reply is an array whose first element is the table's image.
    QVERIFY(Oxal_TableImageFromCbor(reply.value.toArray().at(0), image));
    QCOMPARE(image.rows, m_server.query(LargeRowsSql).rows);
}

// Runs with a core application only, as no case opens a window.
QTEST_GUILESS_MAIN(TestLargeReplies)
#include "tst_LargeReplies.moc"
