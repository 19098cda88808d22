/*
 * Runs the client data module against a live test server and database, with a recording proxy
 * between them so that the requests can be counted and read. A typical test builds queries, binds
 * them with an Assign call, loads them with GetMulti, edits and posts rows locally, then sends the
 * changes with one of the resolve calls. The result is checked by reading the tables through the
 * server object, not through the client. Server, proxy and login are set up once and shared by the
 * tests, while the two case tables are refilled and the recordings cleared before each run.
 */
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>
#include <Tavrion_RecordingProxy.h>
#include "ScriptedPeer.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_KbmClientSP.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Protocol.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_ServerError.h>
#include <Oxal_ServerRefusal.h>
#include <Oxal_MessageHook.h>
#include <Oxal_TableImage.h>

#include <QtTest>

#include <memory>

namespace {

// Tests address these columns by position as well as by name, for instance field 2 for C_AMOUNT,
// so the order of the select list matters. The order by clauses fix the row order that the
// comparisons rely on.
const QString CasesSql = QStringLiteral("select C_ID, C_NAME, C_AMOUNT, C_DATE from T_CASES order by C_ID");
const QString ActsSql = QStringLiteral("select A_ID, A_CASE, A_TEXT from T_CASE_ACTS order by A_ID");
const QString UsersSql = QStringLiteral("select USR_ID, USR_DIAKR from T_USERS");

// Builds a query that is not bound to a data module yet; an Assign call must follow before it can
// load. The object name matters because refusal texts quote it, as in ResolvingActsQ for ActsQ.
// Table and keys may stay empty for queries that are only read, and the table also for those
// written back by field origin. The caller owns the result.
std::unique_ptr<TOxalKbmClientQuery> query(const QString &name, const QString &sql, const QString &table = {},
                                           const QString &keys = {})
{
    auto q = std::make_unique<TOxalKbmClientQuery>();
    q->setObjectName(name);
    q->setSQL(sql);
    q->setTableName(table);
    q->setKeyFields(keys);
    return q;
}

// Collects one column in row order. The index must exist in each row, since at() does not accept
// one out of range; an image without rows gives an empty list.
QList<QVariant> column(const TOxalTableImage &image, int index)
{
    QList<QVariant> values;
    for (const QList<QVariant> &row : image.rows)
        values.append(row.at(index));
    return values;
}

} // namespace

class TestClientQueries : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void threeQueriesLoadInOneRequest();
    void oneQueryStillSendsTheLeadingValues();
    void multiQueryReloadsAnOpenQuery();
    void shortMultiQueryReplyIsAnError();
    void openBindsItsParameters_data();
    void openBindsItsParameters();
    void headerAndDetailAreWrittenInOneCall();
    void aRefusedRowStoresNothingAndKeepsTheEdits();
    void refusalShowsTheDatabasesTextAlone_data();
    void refusalShowsTheDatabasesTextAlone();
    void executeQueriesRunInTheSameTransaction();
    void writeBackByOriginTouchesOnlyOriginFields();
    void columnAddedSinceAWriteBackIsWritten();
    void namesTheDatabaseLacksAreRefused_data();
    void namesTheDatabaseLacksAreRefused();
    void closedQueriesTakePartHarmlessly();
    void originOperations_data();
    void originOperations();
    void originOperationsOnAClosedQueryChangeNothing();
    void removeLoginDeletesOnlyThatNode();
    void requiredFlagsClearOnAClosedQueryToo();
    void newQueriesAreBoundAndOwned();
    void storedProceduresRunByName_data();
    void storedProceduresRunByName();
    void unknownProcedureIsRefused();

private:
    void resetTables();

    // Members are destroyed in reverse order, so the client goes before the proxy it talks to, and
    // the proxy before the server.
    TTestOffice m_server;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWorkstation> m_client;
    // Takes the message boxes the client would show, so that a test can count them, read them and
    // queue the button to press.
    TOxalMessageRecorder m_messages;
};

// Prepares the schema, then the connection. QtTest calls this once before the first test, and a
// failed check here keeps the tests from running.
void TestClientQueries::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_server.execute(QStringLiteral(
        "create table T_CASES (C_ID integer not null primary key, C_NAME varchar(40) not null, "
        "C_AMOUNT numeric(15,2), C_DATE date)"));
    // The foreign key makes the order of inserts and deletes matter, and the check refuses one
    // particular text, which lets a test get a row rejected on demand.
    m_server.execute(QStringLiteral(
        "create table T_CASE_ACTS (A_ID integer not null primary key, "
        "A_CASE integer not null references T_CASES (C_ID), "
        "A_TEXT varchar(60) not null check (A_TEXT <> 'ΛΑΘΟΣ'))"));
    // The ampersand is there on purpose: the box must show it escaped.
    m_server.execute(QStringLiteral("create exception E_CASE_CLOSED 'Η υπόθεση έχει κλείσει & δεν αλλάζει!'"));
    m_server.execute(QStringLiteral("grant usage on exception E_CASE_CLOSED to public"));
    // The new name selects the way an update fails. ΚΛΕΙΣΤΗ raises the exception with its own
    // text, ΜΗΔΕΝ divides by zero and so gives an error that has no such text. Inserts do not fire
    // the trigger.
    m_server.execute(QStringLiteral(
        "create trigger TRG_CASE_CLOSED for T_CASES before update as begin "
        "if (new.C_NAME = 'ΚΛΕΙΣΤΗ') then exception E_CASE_CLOSED; "
        "if (new.C_NAME = 'ΜΗΔΕΝ') then new.C_AMOUNT = 1 / 0; end"));
    // Without a suspend this procedure returns its single set of outputs when executed.
    m_server.execute(QStringLiteral(
        "create procedure SP_ADD (A integer, B integer) returns (S integer) as begin S = A + B; end"));
    // Each suspend hands out a row, so this one is read like a table: N = 3 gives 1, 2 and 3, and
    // N = 0 gives no rows.
    m_server.execute(QStringLiteral(
        "create procedure SP_COUNT_TO (N integer) returns (I integer) as begin I = 1; "
        "while (I <= N) do begin suspend; I = I + 1; end end"));
    // The proxy is given the server's port and the workstation the proxy's, so what the
    // workstation sends passes through the recorder.
    m_proxy = std::make_unique<TRecordingProxy>(m_server.port());
    m_client = std::make_unique<TTestWorkstation>(m_proxy->port());
    // The global points into m_client and is valid only as long as that object lives.
    Appl_Info = &m_client->info;
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_client->logIn(TTestOffice::adminUser(), TTestOffice::adminPassword())));
}

// QtTest calls this before each test and each data row, so rows of a table-driven test do not see
// each other's changes. Clearing the proxy also drops the login request, which lets tests count
// from zero.
void TestClientQueries::init()
{
    resetTables();
    m_proxy->clear();
    m_messages.clear();
}

// Acts are deleted before cases and inserted after them, because each act refers to a case. Case 2
// has a null amount and date, and its doubled quote is stored as O'Brien. Other tables are not
// touched, so a test that writes elsewhere has to tidy up or use names of its own.
void TestClientQueries::resetTables()
{
    m_server.execute(QStringLiteral("delete from T_CASE_ACTS"));
    m_server.execute(QStringLiteral("delete from T_CASES"));
    m_server.execute(QStringLiteral("insert into T_CASES values (1, 'Παπαδόπουλος', 150.25, '2026-03-01')"));
    m_server.execute(QStringLiteral("insert into T_CASES values (2, 'O''Brien', null, null)"));
    m_server.execute(QStringLiteral("insert into T_CASE_ACTS values (10, 1, 'Αγωγή')"));
    m_server.execute(QStringLiteral("insert into T_CASE_ACTS values (11, 1, 'Προθεσμία')"));
    m_server.execute(QStringLiteral("insert into T_CASE_ACTS values (12, 2, 'Κλήση')"));
}

// Checks the request on the wire first, then what each query made of its share of the reply.
void TestClientQueries::threeQueriesLoadInOneRequest()
{
    TOxal_ClientKbm_DM &dm = m_client->dm;
    auto cases = query(QStringLiteral("CasesQ"), CasesSql);
    auto acts = query(QStringLiteral("ActsQ"), ActsSql);
    auto users = query(QStringLiteral("UsersQ"), UsersSql);
    dm.Assign_Queries({cases.get(), acts.get(), users.get()});
    QVERIFY(dm.GetMulti({cases.get(), acts.get(), users.get()}));

    const QList<TOxalRequest> sent = m_proxy->requests();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].service, OxalService::Multi);
    QCOMPARE(sent[0].function, OxalFunction::MultiSql);
    const QString node = m_client->info.NodeID;
    // Four leading values come before the statements, which follow in the order of the list given
    // to GetMulti. Three queries thus make seven arguments.
    QCOMPARE(sent[0].args, (QCborArray{node, QStringLiteral("wbwb"), node, m_client->user.User_id, CasesSql, ActsSql, UsersSql}));

    QCOMPARE(cases->recordCount(), 2);
    QCOMPARE(acts->recordCount(), 3);
    // The number of users depends on how the test server was set up, so it is asked for instead of
    // written down.
    QCOMPARE(users->recordCount(), m_server.query(QStringLiteral("select count(*) from T_USERS")).rows.at(0).at(0).toInt());
    QCOMPARE(cases->fieldCount(), 4);
    QCOMPARE(cases->field(0)->name(), QStringLiteral("C_ID"));
    QCOMPARE(cases->field(2)->type(), TOxalFieldType::Decimal);
    QCOMPARE(cases->field(2)->scale(), 2);
    QCOMPARE(cases->field(3)->type(), TOxalFieldType::Date);
    // The query was given no table name, yet its loaded field knows the table and column it came
    // from.
    QCOMPARE(cases->field(1)->origin(), QStringLiteral("T_CASES.C_NAME"));
    cases->first();
    QCOMPARE(cases->fieldByName(QStringLiteral("C_NAME")).asString(), QStringLiteral("Παπαδόπουλος"));
    QCOMPARE(cases->fieldByName(QStringLiteral("C_DATE")).asDate(), QDate(2026, 3, 1));
    for (TOxalKbmClientQuery *q : {cases.get(), acts.get(), users.get()}) {
        QVERIFY(q->isActive());
        QVERIFY(!q->hasChanges());
        QVERIFY(q->Duration() >= 0 && q->Duration() < 1);
    }
}

void TestClientQueries::oneQueryStillSendsTheLeadingValues()
{
    auto cases = query(QStringLiteral("CasesQ"), CasesSql);
    m_client->dm.Assign_Queries({cases.get()});
    QVERIFY(m_client->dm.GetMulti({cases.get()}));
    const QList<TOxalRequest> sent = m_proxy->requests(OxalFunction::MultiSql);
    QCOMPARE(sent.size(), 1);
    // The four leading values plus one statement. A single query takes the same multi-query route
    // as several do.
    QCOMPARE(sent[0].args.size(), 5);
    QCOMPARE(cases->recordCount(), 2);
}

// A reload replaces the rows and drops changes not yet sent: the deleted record is back, giving 2
// again, and nothing is pending.
void TestClientQueries::multiQueryReloadsAnOpenQuery()
{
    auto cases = query(QStringLiteral("CasesQ"), CasesSql, QStringLiteral("T_CASES"), QStringLiteral("C_ID"));
    m_client->dm.Assign_Queries({cases.get()});
    QVERIFY(m_client->dm.GetMulti({cases.get()}));
    QVERIFY(cases->deleteRecord());
    QVERIFY(cases->hasChanges());
    QVERIFY(m_client->dm.GetMulti({cases.get()}));
    QCOMPARE(cases->recordCount(), 2);
    QVERIFY(!cases->hasChanges());
}

// A scripted peer answers two statements with one table image. The data module throws, but only
// after filling the queries it had images for, so a caller that catches the error may find some
// queries loaded and the rest closed.
void TestClientQueries::shortMultiQueryReplyIsAnError()
{
    TOxalTableImage image;
    TOxalImageField id;
    id.name = QStringLiteral("ID");
    id.type = QStringLiteral("integer");
    image.fields = {id};
    image.rows = {{qint64(5)}};
    TScriptedPeer peer;
    // The scripted login number 5 is what logIn must return below.
    peer.answer(OxalFunction::Login, 5, QStringLiteral("token"));
    peer.answer(OxalFunction::MultiSql, Oxal_ImagesToCbor({image}));
    TTestWorkstation client(peer.port());
    // The login has to come before GetMulti, as in the shared setup; the peer accepts these
    // credentials because its answer is scripted.
    QCOMPARE(client.logIn(QStringLiteral("X"), QStringLiteral("Y")), 5);
    auto first = query(QStringLiteral("FirstQ"), QStringLiteral("select 5 ID from rdb$database"));
    auto second = query(QStringLiteral("SecondQ"), QStringLiteral("select 6 ID from rdb$database"));
    client.dm.Assign_Queries({first.get(), second.get()});
    QVERIFY_THROWS_EXCEPTION(EOxalServerError, client.dm.GetMulti({first.get(), second.get()}));
    QCOMPARE(first->recordCount(), 1);
    QVERIFY(!second->isActive());
}

void TestClientQueries::openBindsItsParameters_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("parameters");
    QTest::addColumn<QList<QVariant>>("ids");
    QTest::newRow("integer") << QStringLiteral("select C_ID from T_CASES where C_ID = ?") << QVariantList{2} << QList<QVariant>{qint64(2)};
    QTest::newRow("text with a quote") << QStringLiteral("select C_ID from T_CASES where C_NAME = ?")
                                       << QVariantList{QStringLiteral("O'Brien")} << QList<QVariant>{qint64(2)};
    // The value travels apart from the statement and is compared as a plain name, which no case
    // has. Pasted into the SQL text it would match both rows.
    QTest::newRow("text that looks like SQL") << QStringLiteral("select C_ID from T_CASES where C_NAME = ?")
                                              << QVariantList{QStringLiteral("x' or '1'='1")} << QList<QVariant>{};
    QTest::newRow("date") << QStringLiteral("select C_ID from T_CASES where C_DATE = ?")
                          << QVariantList{QDate(2026, 3, 1)} << QList<QVariant>{qint64(1)};
    // In SQL a comparison with null is never true, so even case 2, whose amount is null, is not
    // found.
    QTest::newRow("null matches nothing") << QStringLiteral("select C_ID from T_CASES where C_AMOUNT = ?")
                                          << QVariantList{QVariant()} << QList<QVariant>{};
}

// Opens a single query by itself, without GetMulti. Parameters must be set before OxalOpen, since
// they are sent with the statement.
void TestClientQueries::openBindsItsParameters()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, parameters);
    QFETCH(QList<QVariant>, ids);
    // NewQuery makes the data module the parent. Deleting the query here first is fine, because a
    // QObject takes itself off its parent's list when it is destroyed.
    std::unique_ptr<TOxalKbmClientQuery> q(m_client->dm.NewQuery());
    q->setSQL(sql);
    q->setParams(parameters);
    q->OxalOpen();
    QList<QVariant> got;
    for (int row = 0; row < q->recordCount(); ++row)
        got.append(q->imageValueAt(row, 0));
    QCOMPARE(got, ids);
    // Both cases must still be there, whatever text was bound.
    QCOMPARE(m_server.query(QStringLiteral("select count(*) from T_CASES")).rows[0][0], QVariant(qint64(2)));
}

// Mixes an insert, an update and deletes over two related tables, and expects one request to carry
// them all.
void TestClientQueries::headerAndDetailAreWrittenInOneCall()
{
    TOxal_ClientKbm_DM &dm = m_client->dm;
    auto cases = query(QStringLiteral("CasesQ"), CasesSql, QStringLiteral("T_CASES"), QStringLiteral("C_ID"));
    auto acts = query(QStringLiteral("ActsQ"), ActsSql, QStringLiteral("T_CASE_ACTS"), QStringLiteral("A_ID"));
    dm.Assign_Queries({cases.get(), acts.get()});
    QVERIFY(dm.GetMulti({cases.get(), acts.get()}));

    QVERIFY(cases->append());
    cases->fieldByName(QStringLiteral("C_ID")).setInteger(3);
    cases->fieldByName(QStringLiteral("C_NAME")).setString(QStringLiteral("Νέα υπόθεση"));
    cases->fieldByName(QStringLiteral("C_AMOUNT")).setString(QStringLiteral("99.50"));
    // Posting only moves the edits into the query's pending changes; the database sees nothing
    // before SmartResolve.
    QVERIFY(cases->post());
    QVERIFY(acts->append());
    acts->fieldByName(QStringLiteral("A_ID")).setInteger(13);
    acts->fieldByName(QStringLiteral("A_CASE")).setInteger(3);
    acts->fieldByName(QStringLiteral("A_TEXT")).setString(QStringLiteral("Κατάθεση"));
    QVERIFY(acts->post());
    QVERIFY(acts->locate(QStringLiteral("A_ID"), 10));
    QVERIFY(acts->edit());
    acts->fieldByName(QStringLiteral("A_TEXT")).setString(QStringLiteral("Αγωγή αναβλήθηκε"));
    QVERIFY(acts->post());
    QVERIFY(acts->locate(QStringLiteral("A_ID"), 12));
    QVERIFY(acts->deleteRecord());
    // Drops the load from the recording, so that the count below is that of the write-back alone.
    m_proxy->clear();

    // Cases stand before acts in the list, since act 13 refers to the new case 3 and the foreign
    // key needs that case to exist first.
    QVERIFY(dm.SmartResolve({cases.get(), acts.get()}));
    QCOMPARE(m_proxy->requests().size(), 1);
    QCOMPARE(m_messages.count(), 0);
    QVERIFY(!cases->hasChanges());
    QVERIFY(!acts->hasChanges());
    const TOxalTableImage storedCases = m_server.query(QStringLiteral("select C_ID, C_NAME, C_AMOUNT from T_CASES order by C_ID"));
    QCOMPARE(column(storedCases, 0), (QList<QVariant>{qint64(1), qint64(2), qint64(3)}));
    QCOMPARE(storedCases.rows[2][1], QVariant(QStringLiteral("Νέα υπόθεση")));
    // Decimals come back as text with the column's two places, so the comparison is with 99.50 and
    // not with a number.
    QCOMPARE(storedCases.rows[2][2], QVariant(QStringLiteral("99.50")));
    const TOxalTableImage storedActs = m_server.query(ActsSql);
    // From 10, 11 and 12, act 12 was deleted and 13 added; 10 only changed its text.
    QCOMPARE(column(storedActs, 0), (QList<QVariant>{qint64(10), qint64(11), qint64(13)}));
    QCOMPARE(storedActs.rows[0][2], QVariant(QStringLiteral("Αγωγή αναβλήθηκε")));
}

// One bad row among good ones in two queries must undo the whole request, while the client keeps
// what was typed so that it can be corrected and sent again.
void TestClientQueries::aRefusedRowStoresNothingAndKeepsTheEdits()
{
    TOxal_ClientKbm_DM &dm = m_client->dm;
    auto cases = query(QStringLiteral("CasesQ"), CasesSql, QStringLiteral("T_CASES"), QStringLiteral("C_ID"));
    auto acts = query(QStringLiteral("ActsQ"), ActsSql, QStringLiteral("T_CASE_ACTS"), QStringLiteral("A_ID"));
    dm.Assign_Queries({cases.get(), acts.get()});
    QVERIFY(dm.GetMulti({cases.get(), acts.get()}));
    QVERIFY(cases->locate(QStringLiteral("C_ID"), 1));
    QVERIFY(cases->edit());
    cases->fieldByName(QStringLiteral("C_NAME")).setString(QStringLiteral("Αλλαγμένο"));
    QVERIFY(cases->post());
    QVERIFY(acts->locate(QStringLiteral("A_ID"), 11));
    QVERIFY(acts->deleteRecord());
    QVERIFY(acts->append());
    acts->fieldByName(QStringLiteral("A_ID")).setInteger(14);
    acts->fieldByName(QStringLiteral("A_CASE")).setInteger(1);
    // This text breaks the check on A_TEXT, so the database refuses the row.
    acts->fieldByName(QStringLiteral("A_TEXT")).setString(QStringLiteral("ΛΑΘΟΣ"));
    QVERIFY(acts->post());

    // The answer must be queued before the call that shows the box. It presses the details button,
    // which brings up a second box; hence a count of 2, with the details as the last message.
    m_messages.queueAnswer(OxalDb_RefusalDetailsButton);
    // Besides silencing the warning, this makes the test fail if the warning does not come, so it
    // also checks that the refusal is logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^the server refused: Error in Table's ResolvingActsQ")));
    QVERIFY(!dm.SmartResolve({cases.get(), acts.get()}));
    QCOMPARE(m_messages.count(), 2);
    const QString details = m_messages.last().text;
    QVERIFY2(details.startsWith(QStringLiteral("Error in Table's ResolvingActsQ<br>")), qPrintable(details));
    QVERIFY2(details.contains(QStringLiteral("A_ID=14")), qPrintable(details));
    QVERIFY2(details.contains(QStringLiteral("ΛΑΘΟΣ")), qPrintable(details));
    // nothing stored: the header change and the delete before the bad row are undone
    QCOMPARE(m_server.query(QStringLiteral("select C_NAME from T_CASES where C_ID = 1")).rows[0][0],
             QVariant(QStringLiteral("Παπαδόπουλος")));
    // Still three: act 11 is back and act 14 was never stored.
    QCOMPARE(m_server.query(QStringLiteral("select count(*) from T_CASE_ACTS")).rows[0][0], QVariant(qint64(3)));
    // what was typed is still there, and goes in once mended
    QVERIFY(cases->hasChanges());
    QVERIFY(acts->hasChanges());
    QCOMPARE(cases->fieldByName(QStringLiteral("C_NAME")).asString(), QStringLiteral("Αλλαγμένο"));
    QVERIFY(acts->locate(QStringLiteral("A_ID"), 14));
    QVERIFY(acts->edit());
    acts->fieldByName(QStringLiteral("A_TEXT")).setString(QStringLiteral("Σωστό"));
    QVERIFY(acts->post());
    QVERIFY(dm.SmartResolve({cases.get(), acts.get()}));
    QCOMPARE(m_server.query(QStringLiteral("select C_NAME from T_CASES where C_ID = 1")).rows[0][0],
             QVariant(QStringLiteral("Αλλαγμένο")));
    // The delete of act 11 stayed pending through the refusal and went in with the corrected act
    // 14, leaving 10, 12 and 14.
    QCOMPARE(column(m_server.query(ActsSql), 0), (QList<QVariant>{qint64(10), qint64(12), qint64(14)}));
}

void TestClientQueries::refusalShowsTheDatabasesTextAlone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // The box text is HTML, so the exception's ampersand is expected as an entity.
    QTest::newRow("the database's exception") << QStringLiteral("ΚΛΕΙΣΤΗ")
                                              << QStringLiteral("Η υπόθεση έχει κλείσει &amp; δεν αλλάζει!");
    // A division by zero has no wording meant for users, so the general update-failed text stands
    // in.
    QTest::newRow("a refusal without a text of its own") << QStringLiteral("ΜΗΔΕΝ")
                                                         << Oxal_Texts.common.updateFailedDatabaseMessage;
}

// What the user reads of a refused store is the database's own Greek text in
// a box of its own size, with "Λεπτομέρειες" for the rest; the whole of what
// the server said goes to the log.
void TestClientQueries::refusalShowsTheDatabasesTextAlone()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    TOxal_ClientKbm_DM &dm = m_client->dm;
    auto cases = query(QStringLiteral("CasesQ"), CasesSql, QStringLiteral("T_CASES"), QStringLiteral("C_ID"));
    dm.Assign_Queries({cases.get()});
    QVERIFY(dm.GetMulti({cases.get()}));
    QVERIFY(cases->locate(QStringLiteral("C_ID"), 1));
    QVERIFY(cases->edit());
    // The name decides which branch of the trigger refuses the update.
    cases->fieldByName(QStringLiteral("C_NAME")).setString(name);
    QVERIFY(cases->post());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^the server refused: Error in Table's ResolvingCasesQ")));
    QVERIFY(!dm.SmartResolve({cases.get()}));
    // No answer was queued for the details button, so the first box is also the last.
    QCOMPARE(m_messages.count(), 1);
    QCOMPARE(m_messages.last().text, shown);
    QCOMPARE(m_messages.last().kind, int(mkStop));
    QCOMPARE(m_messages.last().buttons.size(), 2);
    // The button constant counts from one and the list from zero, hence the subtraction.
    QCOMPARE(m_messages.last().buttons.at(OxalDb_RefusalDetailsButton - 1), QStringLiteral("&Λεπτομέρειες"));
    QVERIFY(cases->hasChanges());
}

// An execute query carries a statement to run on write-back instead of rows to store. It must
// share the transaction of the row changes beside it, so that a failure in one undoes the other.
void TestClientQueries::executeQueriesRunInTheSameTransaction()
{
    TOxal_ClientKbm_DM &dm = m_client->dm;
    auto cases = query(QStringLiteral("CasesQ"), CasesSql, QStringLiteral("T_CASES"), QStringLiteral("C_ID"));
    auto rename = query(QStringLiteral("RenameQ"), QStringLiteral("update T_CASES set C_NAME = ? where C_ID = ?"));
    rename->setParams({QStringLiteral("Μετονομασία"), 2});
    // Marks the query as a statement to execute. It is never opened, so it stays closed
    // throughout.
    rename->setTransactionOperation(TOxalKbmClientQuery::TTransactionOperation::Execute);
    dm.Assign_Queries({cases.get(), rename.get()});
    QVERIFY(dm.GetMulti({cases.get()}));
    QVERIFY(cases->append());
    cases->fieldByName(QStringLiteral("C_ID")).setInteger(1); // a key the table already has
    cases->fieldByName(QStringLiteral("C_NAME")).setString(QStringLiteral("Διπλό"));
    QVERIFY(cases->post());

    // The rename comes first in the list and the duplicate key after it. Case 2 keeping its old
    // name shows that the rename was rolled back.
    QVERIFY(!dm.OxalSmartResolve({rename.get(), cases.get()}, false));
    QCOMPARE(m_server.query(QStringLiteral("select C_NAME from T_CASES where C_ID = 2")).rows[0][0],
             QVariant(QStringLiteral("O'Brien")));
    // Takes the appended row with the duplicate key out of the pending changes, after which the
    // same list goes through.
    QVERIFY(cases->deleteRecord());
    QVERIFY(dm.OxalSmartResolve({rename.get(), cases.get()}, false));
    QCOMPARE(m_server.query(QStringLiteral("select C_NAME from T_CASES where C_ID = 2")).rows[0][0],
             QVariant(QStringLiteral("Μετονομασία")));
    // the plain form leaves a closed execute query out
    rename->setParams({QStringLiteral("Ξανά"), 2});
    // The call succeeds although the statement is not run, so a true result alone does not prove
    // that it was.
    QVERIFY(dm.SmartResolve({rename.get()}));
    QCOMPARE(m_server.query(QStringLiteral("select C_NAME from T_CASES where C_ID = 2")).rows[0][0],
             QVariant(QStringLiteral("Μετονομασία")));
}

// Loads a join and writes back only the columns of one of its tables. The origin of each field
// decides where it goes, so the query needs key fields but no table name.
void TestClientQueries::writeBackByOriginTouchesOnlyOriginFields()
{
    TOxal_ClientKbm_DM &dm = m_client->dm;
    auto joined = query(QStringLiteral("JoinedQ"), QStringLiteral(
        "select A_ID, A_TEXT, C_NAME from T_CASE_ACTS join T_CASES on C_ID = A_CASE order by A_ID"),
        {}, QStringLiteral("A_ID"));
    dm.Assign_Queries_WOrigin({joined.get()});
    QVERIFY(dm.GetMulti({joined.get()}));
    // This has to follow the load, because a closed query ignores it. The table name is put in
    // upper case and the prefix is matched in any case; a field outside the prefix loses its
    // origin, as C_NAME does.
    joined->SetOrigins_ByPrefix(QStringLiteral("t_case_acts"), QStringLiteral("a_"));
    QCOMPARE(joined->fieldByName(QStringLiteral("A_TEXT")).origin(), QStringLiteral("T_CASE_ACTS.A_TEXT"));
    QCOMPARE(joined->fieldByName(QStringLiteral("C_NAME")).origin(), QString());
    QVERIFY(joined->locate(QStringLiteral("A_ID"), 11));
    QVERIFY(joined->edit());
    joined->fieldByName(QStringLiteral("A_TEXT")).setString(QStringLiteral("Νέο κείμενο"));
    // Changed on purpose, so that there is something the write-back has to leave out.
    joined->fieldByName(QStringLiteral("C_NAME")).setString(QStringLiteral("Δεν γράφεται"));
    QVERIFY(joined->post());
    m_proxy->clear();
    QVERIFY(dm.SmartResolve_WOrigin({joined.get()}));
    // A field without an origin is not even sent.
    QCborArray sent;
    QVERIFY(m_proxy->requests(OxalFunction::Resolve).value(0).decodedArgs(sent));
    // CBOR keeps text as plain UTF-8 bytes, so a field name can be looked for in the encoded
    // arguments without walking their structure.
    const QByteArray delta = sent.toCborValue().toCbor();
    QVERIFY(delta.contains("A_TEXT"));
    QVERIFY(!delta.contains("C_NAME"));
    QCOMPARE(m_server.query(QStringLiteral("select A_TEXT from T_CASE_ACTS where A_ID = 11")).rows[0][0],
             QVariant(QStringLiteral("Νέο κείμενο")));
    QCOMPARE(m_server.query(QStringLiteral("select C_NAME from T_CASES where C_ID = 1")).rows[0][0],
             QVariant(QStringLiteral("Παπαδόπουλος")));
}

// The server keeps the tables and columns a client's write-backs named; one
// added since is still found.
void TestClientQueries::columnAddedSinceAWriteBackIsWritten()
{
    TOxal_ClientKbm_DM &dm = m_client->dm;
    // A table of its own, because the test alters it while the case tables keep their columns for
    // the other tests.
    m_server.execute(QStringLiteral("create table T_GROWING (G_ID integer not null primary key, G_A varchar(10))"));
    // Runs one full round with a fresh query: load, set origins, append, fill, post and write
    // back. It returns false as soon as loading, posting or storing fails.
    const auto insertRow = [&](const QString &sql, int id) {
        auto rows = query(QStringLiteral("GrowingQ"), sql, {}, QStringLiteral("G_ID"));
        dm.Assign_Queries_WOrigin({rows.get()});
        if (!dm.GetMulti({rows.get()}))
            return false;
        rows->SetOrigins_ByPrefix(QStringLiteral("T_GROWING"), QStringLiteral("G_"));
        rows->append();
        // The first field takes the number and each other one a text made from it. With id 2 and
        // three columns the row is 2, τιμή 2, τιμή 2, so a column added later is filled without
        // naming it here.
        for (int i = 0; i < rows->fieldCount(); ++i)
            rows->field(i)->setString(i == 0 ? QString::number(id) : QStringLiteral("τιμή %1").arg(id));
        return rows->post() && dm.SmartResolve_WOrigin({rows.get()});
    };
    // The first round makes the server look up the table while it has two columns. Only then does
    // the column added next test whether a remembered list is brought up to date.
    QVERIFY(insertRow(QStringLiteral("select G_ID, G_A from T_GROWING"), 1));
    m_server.execute(QStringLiteral("alter table T_GROWING add G_B varchar(10)"));
    QVERIFY(insertRow(QStringLiteral("select G_ID, G_A, G_B from T_GROWING"), 2));
    QCOMPARE(m_server.query(QStringLiteral("select G_B from T_GROWING where G_ID = 2")).rows[0][0],
             QVariant(QStringLiteral("τιμή 2")));
}

// A row with an empty origin tests the query's table and key names; a row with an origin tests the
// name set on a field and leaves the table empty.
void TestClientQueries::namesTheDatabaseLacksAreRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("origin");
    QTest::newRow("table with SQL in it") << QStringLiteral("T_CASES where 1=1; --") << QStringLiteral("C_ID") << QString();
    QTest::newRow("unknown table") << QStringLiteral("T_NOPE") << QStringLiteral("C_ID") << QString();
    // The table exists here, so it is the key name alone that has to be refused.
    QTest::newRow("key that is no column") << QStringLiteral("T_CASES") << QStringLiteral("C_ID=C_ID or 1") << QString();
    QTest::newRow("origin with SQL in it") << QString() << QStringLiteral("C_ID") << QStringLiteral("T_CASES.C_NAME = 'x', C_ID");
    // The origin points to another table than the one the key C_ID belongs to.
    QTest::newRow("origin in a table without its key") << QString() << QStringLiteral("C_ID") << QStringLiteral("T_USERS.USR_PASSW");
}

// Table, key and origin names become part of a statement and cannot be bound as values, so the
// server has to know them before it writes. The queries load normally; the refusal comes at
// write-back.
void TestClientQueries::namesTheDatabaseLacksAreRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, keys);
    QFETCH(QString, origin);
    TOxal_ClientKbm_DM &dm = m_client->dm;
    auto cases = query(QStringLiteral("CasesQ"), CasesSql, table, keys);
    if (origin.isEmpty())
        dm.Assign_Queries({cases.get()});
    else
        dm.Assign_Queries_WOrigin({cases.get()});
    QVERIFY(dm.GetMulti({cases.get()}));
    if (!origin.isEmpty())
        cases->fieldByName(QStringLiteral("C_NAME")).setOrigin(origin);
    QVERIFY(cases->locate(QStringLiteral("C_ID"), 1));
    QVERIFY(cases->edit());
    cases->fieldByName(QStringLiteral("C_NAME")).setString(QStringLiteral("Αλλαγή"));
    QVERIFY(cases->post());
    bool stored = true;
    // A refusal may arrive as a false result or as an exception, depending on where it is found.
    // Both count as not stored.
    try {
        stored = origin.isEmpty() ? dm.SmartResolve({cases.get()}) : dm.SmartResolve_WOrigin({cases.get()});
    } catch (const EOxalServerError &) {
        stored = false;
    }
    QVERIFY(!stored);
    QVERIFY(cases->hasChanges());
    QCOMPARE(m_server.query(QStringLiteral("select C_NAME from T_CASES where C_ID = 1")).rows[0][0],
             QVariant(QStringLiteral("Παπαδόπουλος")));
}

// Both resolve calls accept a query that was never opened, report success and still send their
// request. They differ in what they list.
void TestClientQueries::closedQueriesTakePartHarmlessly()
{
    auto cases = query(QStringLiteral("CasesQ"), CasesSql, QStringLiteral("T_CASES"), QStringLiteral("C_ID"));
    m_client->dm.Assign_Queries({cases.get()});
    QVERIFY(m_client->dm.SmartResolve({cases.get()}));
    QVERIFY(m_client->dm.OxalSmartResolve({cases.get()}, true));
    const QList<TOxalRequest> sent = m_proxy->requests(OxalFunction::Resolve);
    QCOMPARE(sent.size(), 2);
    // The first argument holds the queries taking part. SmartResolve leaves the closed one out,
    // which gives an empty list, while OxalSmartResolve lists it.
    QCOMPARE(sent[0].args[0].toArray().size(), 0);
    QCOMPARE(sent[1].args[0].toArray().size(), 1);
}

// Each row names an operation and the origins the four fields must have after it; an empty entry
// means the field ends up without one. The fields already have origins from the load, so the empty
// entries show that these are cleared.
void TestClientQueries::originOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("excluded");
    QTest::addColumn<QStringList>("more");
    QTest::addColumn<QStringList>("origins"); // of A_ID, A_TEXT, C_ID, C_NAME

    const QString acts = QStringLiteral("T_CASE_ACTS.");
    QTest::newRow("all, one excluded") << "all" << "t_case_acts" << "" << QStringList{"A_TEXT"} << QStringList{}
                                       << QStringList{acts + "A_ID", "", acts + "C_ID", acts + "C_NAME"};
    // With no table passed, the query's own name is used, and own becomes OWN.
    QTest::newRow("all, own table") << "all" << "" << "" << QStringList{} << QStringList{}
                                    << QStringList{"OWN.A_ID", "OWN.A_TEXT", "OWN.C_ID", "OWN.C_NAME"};
    // Exclusions are compared letter for letter, so a_text does not hold back A_TEXT.
    QTest::newRow("exclusion is exact") << "all" << "T_CASE_ACTS" << "" << QStringList{"a_text"} << QStringList{}
                                        << QStringList{acts + "A_ID", acts + "A_TEXT", acts + "C_ID", acts + "C_NAME"};
    QTest::newRow("prefix in any case") << "prefix" << "T_CASE_ACTS" << "a_" << QStringList{} << QStringList{}
                                        << QStringList{acts + "A_ID", acts + "A_TEXT", "", ""};
    // Both A_ fields match the prefix, then A_ID is taken out by the exclusion.
    QTest::newRow("prefix plus") << "prefixPlus" << "T_CASE_ACTS" << "A_" << QStringList{"A_ID"} << QStringList{}
                                 << QStringList{"", acts + "A_TEXT", "", ""};
    // Fields with the prefix, less the excluded ones, plus the extra ones. The extra names match
    // in any case, as c_name does for C_NAME.
    QTest::newRow("complex") << "complex" << "t_case_acts" << "A_" << QStringList{"A_TEXT"} << QStringList{"c_name"}
                             << QStringList{acts + "A_ID", "", "", acts + "C_NAME"};
    // Unlike the plain call, this one does not fall back on the query's own table, so the origin
    // starts with a bare dot.
    QTest::newRow("complex, empty table stays empty") << "complex" << "" << "A_" << QStringList{} << QStringList{}
                                                      << QStringList{".A_ID", ".A_TEXT", "", ""};
    // The data module's static version keeps the table name as it was passed, without turning it
    // to upper case.
    QTest::newRow("data module's, table as passed") << "module" << "t_case_acts" << "c_" << QStringList{} << QStringList{}
                                                    << QStringList{"", "", "t_case_acts.C_ID", "t_case_acts.C_NAME"};
}

void TestClientQueries::originOperations()
{
    QFETCH(QString, operation);
    QFETCH(QString, table);
    QFETCH(QString, prefix);
    QFETCH(QStringList, excluded);
    QFETCH(QStringList, more);
    QFETCH(QStringList, origins);
    // The lower-case table name is needed by the row that expects the OWN origins.
    auto q = query(QStringLiteral("JoinedQ"), QStringLiteral(
        "select A_ID, A_TEXT, C_ID, C_NAME from T_CASE_ACTS join T_CASES on C_ID = A_CASE"), QStringLiteral("own"));
    m_client->dm.Assign_Queries({q.get()});
    QVERIFY(m_client->dm.GetMulti({q.get()}));
    if (operation == QLatin1String("all"))
        q->SetOrigins(table, excluded);
    else if (operation == QLatin1String("prefix"))
        q->SetOrigins_ByPrefix(table, prefix);
    else if (operation == QLatin1String("prefixPlus"))
        q->SetOrigins_ByPrefixPlus(table, prefix, excluded);
    else if (operation == QLatin1String("complex"))
        q->SetOrigins_ByPrefix_Complex(table, prefix, excluded, more);
    else
        TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*q, table, prefix);
    QStringList got;
    for (int i = 0; i < q->fieldCount(); ++i)
        got.append(q->field(i)->origin());
    QCOMPARE(got, origins);
}

// Fields outlive closing and keep their origins from the load. Had the calls taken effect, C_NAME
// would now belong to T_OTHER.
void TestClientQueries::originOperationsOnAClosedQueryChangeNothing()
{
    auto q = query(QStringLiteral("CasesQ"), CasesSql, QStringLiteral("T_CASES"));
    m_client->dm.Assign_Queries({q.get()});
    QVERIFY(m_client->dm.GetMulti({q.get()}));
    q->close();
    q->SetOrigins(QStringLiteral("T_OTHER"), {});
    q->SetOrigins_ByPrefix(QStringLiteral("T_OTHER"), QStringLiteral("C_"));
    QCOMPARE(q->fieldByName(QStringLiteral("C_NAME")).origin(), QStringLiteral("T_CASES.C_NAME"));
}

// Logins are removed by node name, and that name must be treated as a value whatever characters it
// holds.
void TestClientQueries::removeLoginDeletesOnlyThatNode()
{
    m_server.execute(QStringLiteral("insert into T_LOGINS (LIN_NODEID, LG_USERID) values ('AB''CD', 1)"));
    m_server.execute(QStringLiteral("insert into T_LOGINS (LIN_NODEID, LG_USERID) values ('OTHER', 1)"));
    m_client->dm.Remove_Login(QStringLiteral("AB'CD"));
    // Pasted into the statement, this text would make the condition true for each login. As a
    // value it names no node, so the other logins must remain, among them the client's own.
    m_client->dm.Remove_Login(QStringLiteral("' or 1=1 or LIN_NODEID='"));
    const TOxalTableImage left = m_server.query(QStringLiteral("select LIN_NODEID from T_LOGINS order by LIN_NODEID"));
    QVERIFY(!column(left, 0).contains(QStringLiteral("AB'CD")));
    QVERIFY(column(left, 0).contains(QStringLiteral("OTHER")));
    QVERIFY(column(left, 0).contains(m_client->info.NodeID));
    // init does not restore T_LOGINS, so the row left over is removed here.
    m_server.execute(QStringLiteral("delete from T_LOGINS where LIN_NODEID = 'OTHER'"));
}

// One query is closed and the other open when the flags are cleared, and both must lose them.
void TestClientQueries::requiredFlagsClearOnAClosedQueryToo()
{
    auto cases = query(QStringLiteral("CasesQ"), CasesSql);
    auto acts = query(QStringLiteral("ActsQ"), ActsSql);
    m_client->dm.Assign_Queries({cases.get(), acts.get()});
    QVERIFY(m_client->dm.GetMulti({cases.get(), acts.get()}));
    // C_NAME is declared not null, so it loads as required. Without this check the test could pass
    // with nothing to clear.
    QVERIFY(cases->fieldByName(QStringLiteral("C_NAME")).isRequired());
    cases->close();
    m_client->dm.DataSetsFieldsAsNoRequired({cases.get(), acts.get()});
    for (TOxalKbmClientQuery *q : {cases.get(), acts.get()})
        for (int i = 0; i < q->fieldCount(); ++i)
            QVERIFY(!q->field(i)->isRequired());
}

// Shows who deletes a new query: a form passed to NewFormQuery becomes its parent, with null the
// caller has to delete it, and NewQuery gives it to the data module. The new query also comes
// already bound to the module.
void TestClientQueries::newQueriesAreBoundAndOwned()
{
    QObject form;
    TOxalKbmClientQuery *owned = m_client->dm.NewFormQuery(&form);
    QCOMPARE(owned->parent(), &form);
    QCOMPARE(owned->Client(), &m_client->dm);
    QCOMPARE(owned->QueryService(), OxalService::Main);
    QCOMPARE(owned->QueryServiceVersion(), QStringLiteral("kbmMW_1.0"));
    QCOMPARE(owned->SessionName(), QStringLiteral("VELL_CL_SESSION"));
    std::unique_ptr<TOxalKbmClientQuery> free(m_client->dm.NewFormQuery(nullptr));
    QCOMPARE(free->parent(), nullptr);
    std::unique_ptr<TOxalKbmClientQuery> moduleOwned(m_client->dm.NewQuery());
    QCOMPARE(moduleOwned->parent(), &m_client->dm);
    auto byOrigin = query(QStringLiteral("OriginQ"), CasesSql);
    // Binding by origin differs from the plain form in the service the query is sent to; it
    // neither opens the query nor changes its SQL.
    m_client->dm.Assign_Queries_WOrigin({byOrigin.get()});
    QCOMPARE(byOrigin->QueryService(), OxalService::MainWithOrigin);
    QVERIFY(byOrigin->SQL() == QStringList{CasesSql}); // binding leaves the statement alone
    QVERIFY(!byOrigin->isActive());
}

// The two kinds of procedure are called differently in Firebird, but the client gives just a name
// and values. SP_ADD yields one row, 2 + 40 = 42, and SP_COUNT_TO one row for each suspend.
void TestClientQueries::storedProceduresRunByName_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QVariantList>("parameters");
    QTest::addColumn<QList<QVariant>>("output");
    QTest::newRow("executable") << QStringLiteral("SP_ADD") << QVariantList{2, 40} << QList<QVariant>{qint64(42)};
    QTest::newRow("selectable, name in lower case") << QStringLiteral("sp_count_to") << QVariantList{3}
                                                    << QList<QVariant>{qint64(1), qint64(2), qint64(3)};
}

void TestClientQueries::storedProceduresRunByName()
{
    QFETCH(QString, procedure);
    QFETCH(QVariantList, parameters);
    QFETCH(QList<QVariant>, output);
    TOxalKbmClientSP sp;
    // Binding comes before ExecProc. The object lives on the stack, so the test keeps ownership.
    m_client->dm.Assign_SP({&sp});
    sp.setProcedureName(procedure);
    sp.setParams(parameters);
    sp.ExecProc();
    QList<QVariant> got;
    // Outputs are read as rows in both cases, with the first output in column 0.
    for (int row = 0; row < sp.recordCount(); ++row)
        got.append(sp.imageValueAt(row, 0));
    QCOMPARE(got, output);
}

void TestClientQueries::unknownProcedureIsRefused()
{
    TOxalKbmClientSP sp;
    m_client->dm.Assign_SP({&sp});
    // The name has to match a procedure as a whole. Adding arguments to a real name, SP_ADD, does
    // not make it a call, and the error reaches the caller as an exception.
    sp.setProcedureName(QStringLiteral("SP_ADD(1,2); --"));
    QVERIFY_THROWS_EXCEPTION(EOxalServerError, sp.ExecProc());
}

// QTEST_MAIN supplies main, and the slots run in the order of their declaration, sharing the one
// login.
QTEST_MAIN(TestClientQueries)
#include "tst_ClientQueries.moc"
