#include "HostileInput.h"
#include "RawTestClient.h"
#include "ServerTestClient.h"

#include <Oxal_AsyncReplies.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_ResolveDelta.h>
#include <TavrionTestServer.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_ServerOptions.h>

#include <Oxal_FbAttachment.h>
#include <Oxal_FbError.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbTransaction.h>

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <thread>

// An ordinary logged-in user who sends, over the wire, what the client never
// would: the server keeps serving everyone else, bounds what he can take and
// keeps other users' replies and sessions from him.
class TestHostileUser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void nativeFunctionLibrariesAreRefused();
    void dynamicStatementsAreRefused_data();
    void dynamicStatementsAreRefused();
    void externalDataSourceIsRefusedByTheEngine_data();
    void externalDataSourceIsRefusedByTheEngine();
    void monitoringTablesAreRefused_data();
    void monitoringTablesAreRefused();
    void personsAreWrittenByTheRightsOfTheirKind_data();
    void personsAreWrittenByTheRightsOfTheirKind();
    void blocksAndTextsWithoutThemRun_data();
    void blocksAndTextsWithoutThemRun();
    void replyBeyondTheCapIsStoppedWhileOthersAreServed_data();
    void replyBeyondTheCapIsStoppedWhileOthersAreServed();
    void bombFrameDelaysNoOtherClient();
    void asyncRepliesReachOnlyTheirNode();
    void nodeIdOfAConnectedNodeIsRefused();
    void deactivatedUsersSessionIsRefused();
    void passwordChangeEndsHisOtherSessions();
    void overlongUserNameIsAnOrdinaryRefusal();
    void idleSessionEnds();
    void endedSessionLetsGoAtOnce_data();
    void endedSessionLetsGoAtOnce();
    void refusalTakesAsLongForAnUnknownUser();
    void repeatedRefusalsSlowDownWithoutLockingOut();

private:
    static TTavrionTestServer::Options serverOptions();
    static TTavrionTestServer::Options guardedOptions();

    TTavrionTestServer m_server{serverOptions()};
    // A server of its own for what counts time and refusals.
    TTavrionTestServer m_guarded{guardedOptions()};
    // The demo office, for what its secretary tries.
    TTestOffice m_office;
    bool m_onlySeesPersonsMade = false;
};

namespace {

const QString HostileClerkPassword = QStringLiteral("CLERK1");
// A user of the demo office whose role may see the persons of every kind
// and change none.
const QString OnlySeesPersons = QStringLiteral("ONLYSEES");
constexpr int OnlySeesPersonsRole = 913; // far above the demo office's own roles

QCborArray plainStatement(const QString &sql)
{
    return {sql, Oxal_ParamsToCbor({})};
}

TOxalReply open(TServerTestClient &client, const QString &sql)
{
    return client.call(OxalService::Main, OxalFunction::QueryOpen, plainStatement(sql));
}

TOxalReply execute(TServerTestClient &client, const QString &sql)
{
    return client.call(OxalService::Main, OxalFunction::QueryExecute, plainStatement(sql));
}

bool answersQueries(TServerTestClient &client)
{
    const TOxalReply reply = open(client, QStringLiteral("select count(*) from RDB$RELATIONS"));
    return !reply.isError();
}

TOxalReply loginReply(TServerTestClient &client, const QString &node, const QString &user, const QString &password)
{
    return client.call(OxalService::Advf, OxalFunction::Login,
                       {node, QStringLiteral("127.0.0.1"), QStringLiteral("PC-TEST"), QStringLiteral("VELL"),
                        QStringLiteral("1.0"), Uni_UpperCase(user), Uni_UpperCase(password), 1});
}

QString countOf(TTavrionTestServer &server, const QString &sql, const QString &node)
{
    return server.query(sql, {node}).rows.at(0).at(0).toString();
}

TOxalReply lockRow(TServerTestClient &client, const QString &node, int row)
{
    return client.call(OxalService::Advf, QStringLiteral("REQUEST_LOCK"),
                       {node, QString(), QString(), 9, QString::number(row), 1, QString(), QString()});
}

qint64 loginMs(TServerTestClient &client, const QString &user, const QString &password, qint64 *value = nullptr)
{
    static int node = 3000000000;
    QElapsedTimer timer;
    timer.start();
    const TOxalReply reply = loginReply(client, QString::number(++node), user, password);
    if (value)
        *value = reply.value.toInteger(-100000);
    return timer.elapsed();
}

// A busy machine only ever adds to a login's time, so the quickest of a few
// tries is the closest to what the login itself costs.
qint64 quickest(const QList<qint64> &values)
{
    return *std::min_element(values.begin(), values.end());
}

} // namespace

// The user's role, every stored password hash, and what the owner sees of
// the metadata (tables, columns, triggers, procedures, grants): none of it
// may move.
static QString standingOf(TTavrionTestServer &server, qint64 userId)
{
    QStringList parts;
    const auto firstOf = [&](const QString &sql, const QList<QVariant> &parameters = {}) {
        parts.append(server.query(sql, parameters).rows.value(0).value(0).toString());
    };
    firstOf(QStringLiteral("select USR_ROLE from T_USERS where USR_ID = ?"), {userId});
    for (const QList<QVariant> &row : server.query(QStringLiteral("select UPW_USER_ID, UPW_HASH from T_USER_PASSWORDS order by 1")).rows)
        parts.append(row.value(0).toString() + u':' + row.value(1).toString());
    firstOf(QStringLiteral("select count(*) from RDB$RELATIONS"));
    firstOf(QStringLiteral("select count(*) from RDB$RELATION_FIELDS"));
    firstOf(QStringLiteral("select count(*) from RDB$TRIGGERS"));
    firstOf(QStringLiteral("select count(*) from RDB$PROCEDURES"));
    firstOf(QStringLiteral("select count(*) from RDB$USER_PRIVILEGES"));
    return parts.join(u'/');
}

TTavrionTestServer::Options TestHostileUser::serverOptions()
{
    TTavrionTestServer::Options options;
    options.configure = [](TTavrionServerOptions &server) {
        server.maxReplyRows = 100000;
        server.maxReplyBytes = 16 * 1024 * 1024;
    };
    return options;
}

// The waits after refused logins are a quarter of an office's: the same
// steps, still long beside a login's own time.
constexpr TTavrionLoginDelays GuardedLoginDelays{250 / 4, 4000 / 4};

TTavrionTestServer::Options TestHostileUser::guardedOptions()
{
    TTavrionTestServer::Options options;
    options.configure = [](TTavrionServerOptions &server) {
        server.sessionIdleSeconds = 2;
        server.loginDelays = GuardedLoginDelays;
    };
    return options;
}

void TestHostileUser::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_server.addUser(QStringLiteral("CLERK"), HostileClerkPassword);
    QVERIFY2(m_guarded.start(), qPrintable(m_guarded.errorText()));
    m_guarded.addUser(QStringLiteral("CLERK"), HostileClerkPassword);
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
}

// A library function declared with the wrong signature would take the whole
// server down when called. A user may not declare one, and the engine
// refuses every native library, also one that an administrator's tool
// declared on the database.
void TestHostileUser::nativeFunctionLibrariesAreRefused()
{
    TServerTestClient clerk;
    QVERIFY(clerk.connectTo(m_server.port()));
    QVERIFY(clerk.login(QStringLiteral("2000000001"), QStringLiteral("CLERK"), HostileClerkPassword) > 0);
    const QString declare = QStringLiteral(
        "declare external function WRONG_ABS integer returns integer by value entry_point 'IB_UDF_abs' "
        "module_name 'ib_udf'");
    QVERIFY(execute(clerk, declare).isError());
    const TOxalReply inBlock = execute(clerk, QStringLiteral("execute block as begin execute statement '%1'; end")
                                                  .arg(QString(declare).replace(u'\'', QStringLiteral("''"))));
    QVERIFY(inBlock.isError());

    m_server.execute(declare);
    const TOxalReply called = open(clerk, QStringLiteral("select WRONG_ABS(-1) from RDB$DATABASE"));
    QVERIFY(called.isError());
    QVERIFY2(called.error.contains(QStringLiteral("module name or entrypoint could not be found")),
             qPrintable(called.error));
    QVERIFY(answersQueries(clerk));
    TServerTestClient other;
    QVERIFY(other.connectTo(m_server.port()));
    QVERIFY(other.login(QStringLiteral("2000000002"), QStringLiteral("CLERK"), HostileClerkPassword) > 0);
    QVERIFY(answersQueries(other));
}

// A dynamic statement opens whatever its text says: on the embedded engine
// even an attachment of the owner's without a password. Every form is
// refused, however it is written, and changes nothing.
void TestHostileUser::dynamicStatementsAreRefused_data()
{
    QTest::addColumn<bool>("reads");
    QTest::addColumn<QString>("sql");
    const QString database = m_office.databasePath();
    const QString promote = QStringLiteral("update T_USERS set USR_ROLE = 1");
    QTest::newRow("plain") << false << QStringLiteral("execute block as begin execute statement '%1'; end").arg(promote);
    QTest::newRow("as the owner elsewhere")
        << false << QStringLiteral("execute block as begin execute statement '%1' on external data source '%2' "
                                   "as user 'SYSDBA' password ''; end").arg(promote, database);
    QTest::newRow("with a role, autonomous")
        << false << QStringLiteral("EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT '%1' WITH AUTONOMOUS TRANSACTION "
                                   "ON EXTERNAL '%2' AS USER 'SYSDBA' ROLE 'RDB$ADMIN'; END").arg(promote, database);
    QTest::newRow("split by a comment")
        << false << QStringLiteral("execute block as begin ExEcUtE/* -- */StAtEmEnT '%1' on external '%2' "
                                   "as user 'SYSDBA'; end").arg(promote, database);
    QTest::newRow("split by lines")
        << false << QStringLiteral("execute block as begin execute -- a remark\n\r\nstatement 'create table T_X (X integer)'; end");
    QTest::newRow("reading the hashes")
        << true << QStringLiteral("execute block returns (H varchar(200)) as begin for execute statement "
                                  "'select UPW_HASH from T_USER_PASSWORDS' on external '%1' as user 'SYSDBA' "
                                  "into :H do suspend; end").arg(database);
}

void TestHostileUser::dynamicStatementsAreRefused()
{
    QFETCH(bool, reads);
    QFETCH(QString, sql);
    TServerTestClient secretary;
    QVERIFY(secretary.connectTo(m_office.port()));
    const qint64 secretaryId = secretary.login(QStringLiteral("2000000031"), QStringLiteral("sofia"), TTestOffice::demoPassword());
    QVERIFY(secretaryId > 0);
    // Her attachment is open, with the grants it brings.
    QVERIFY(answersQueries(secretary));
    const QString before = standingOf(m_office, secretaryId);
    QVERIFY(!before.startsWith(u'/'));
    QCOMPARE(m_office.query(QStringLiteral("select count(*) from T_USER_PASSWORDS")).rows.value(0).value(0).toInt(), 5);
    const TOxalReply reply = reads ? open(secretary, sql) : execute(secretary, sql);
    QVERIFY(reply.isError());
    QVERIFY2(reply.error.contains(QStringLiteral("EXECUTE STATEMENT")), qPrintable(reply.error));
    QCOMPARE(standingOf(m_office, secretaryId), before);
    QVERIFY(answersQueries(secretary));
}

// Each kind of person has its own rights: the secretary edits customers and
// adds notaries, but once her own rights row takes the opponents from her
// she can neither change, add nor make one, however she words it; a user
// who may only see persons changes none; nobody but the users' editors
// touches a user's person row.
void TestHostileUser::personsAreWrittenByTheRightsOfTheirKind_data()
{
    QTest::addColumn<bool>("secretary"); // else a user who may only see persons
    QTest::addColumn<QString>("sql");    // %1: a customer, %2: an opponent
    QTest::addColumn<QString>("outcome"); // "ran", or a part of the error
    const QString kindOf = QStringLiteral("είδους %1");
    const QString noPermission = QStringLiteral("no permission");
    QTest::newRow("a customer changed") << true << "update T_SYNALL set SY_FNAME = 'Νέο' where SY_ID = %1" << "ran";
    QTest::newRow("a notary added")
        << true << "insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME) values (gen_id(GEN_SY_ID, 1), 32, 'Νέος')" << "ran";
    QTest::newRow("an opponent changed")
        << true << "update T_SYNALL set SY_FNAME = 'Νέο' where SY_ID = %2" << kindOf.arg(2);
    QTest::newRow("an opponent added")
        << true << "insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME) values (gen_id(GEN_SY_ID, 1), 2, 'Νέος')"
        << kindOf.arg(2);
    QTest::newRow("an opponent made a customer") << true << "update T_SYNALL set SY_KIND = 1 where SY_ID = %2" << kindOf.arg(2);
    QTest::newRow("a customer made an opponent") << true << "update T_SYNALL set SY_KIND = 2 where SY_ID = %1" << kindOf.arg(2);
    QTest::newRow("every person in one statement")
        << true << "update T_SYNALL set SY_FNAME = 'Νέο' where SY_ID in (%1, %2)" << kindOf.arg(2);
    QTest::newRow("a user's person row")
        << true << "update T_SYNALL set SY_FNAME = 'Νέο' where SY_KIND = 512" << kindOf.arg(512);
    QTest::newRow("a customer removed") << true << "delete from T_SYNALL where SY_ID = %1" << noPermission;
    QTest::newRow("a customer changed by one who only sees")
        << false << "update T_SYNALL set SY_FNAME = 'Νέο' where SY_ID = %1" << noPermission;
}

void TestHostileUser::personsAreWrittenByTheRightsOfTheirKind()
{
    QFETCH(bool, secretary);
    QFETCH(QString, sql);
    QFETCH(QString, outcome);
    constexpr int OpponentsSelection = 2;
    // Made here, not with the office: the tests before count its passwords.
    if (!m_onlySeesPersonsMade) {
        m_office.execute(QStringLiteral("insert into T_ROLES (ROLE_ID, ROLE_NAME) values (?, 'Μόνο ανάγνωση')"), {OnlySeesPersonsRole});
        m_office.execute(QStringLiteral("insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY) "
                                        "select 0, ?, SEL_ID, 1 from T_SELECTIONS where SEL_ID between 1 and 7"),
                         {OnlySeesPersonsRole});
        const int reader = m_office.addUser(OnlySeesPersons, HostileClerkPassword);
        m_office.execute(QStringLiteral("update T_USERS set USR_ROLE = ? where USR_ID = ?"), {OnlySeesPersonsRole, reader});
        m_onlySeesPersonsMade = true;
    }
    const auto newPerson = [&](int kind) {
        const int id = m_office.query(QStringLiteral("select gen_id(GEN_SY_ID, 1) from RDB$DATABASE")).rows[0][0].toInt();
        m_office.execute(QStringLiteral("insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME) values (?, ?, 'Δοκιμή', 'Παλαιό')"),
                         {id, kind});
        return id;
    };
    const int customer = newPerson(1);
    const int opponent = newPerson(2);
    TServerTestClient user;
    QVERIFY(user.connectTo(m_office.port()));
    const qint64 userId = secretary ? user.login(QStringLiteral("2000000041"), QStringLiteral("sofia"), TTestOffice::demoPassword())
                                    : user.login(QStringLiteral("2000000041"), OnlySeesPersons, HostileClerkPassword);
    QVERIFY(userId > 0);
    m_office.execute(QStringLiteral("insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY, "
                                    "USE_I_INSERT, USE_I_UPDATE, USE_I_DELETE) values (0, ?, ?, 1, 0, 0, 0)"),
                     {userId, OpponentsSelection});
    const QString persons = QStringLiteral("select SY_ID, SY_KIND, SY_FNAME from T_SYNALL where SY_ID >= ? or SY_KIND = 512 "
                                           "order by SY_ID");
    const auto standing = [&] {
        QStringList rows;
        for (const QList<QVariant> &row : m_office.query(persons, {customer}).rows)
            rows.append(row.value(0).toString() + u':' + row.value(1).toString() + u':' + row.value(2).toString());
        return rows.join(u'|');
    };
    const QString before = standing();
    const TOxalReply reply = execute(user, QString(sql).replace(QStringLiteral("%1"), QString::number(customer))
                                               .replace(QStringLiteral("%2"), QString::number(opponent)));
    if (outcome == QLatin1String("ran")) {
        QVERIFY2(!reply.isError(), qPrintable(reply.error));
        QVERIFY(standing() != before);
    } else {
        QVERIFY(reply.isError());
        QVERIFY2(reply.error.contains(outcome, Qt::CaseInsensitive), qPrintable(reply.error));
        QCOMPARE(standing(), before);
    }
    m_office.execute(QStringLiteral("delete from T_USER_SELECTIONS where USE_USER_ID = ?"), {userId});
    m_office.execute(QStringLiteral("delete from T_SYNALL where SY_ID >= ? and SY_KIND <> 512"), {customer});
}

void TestHostileUser::externalDataSourceIsRefusedByTheEngine_data()
{
    QTest::addColumn<bool>("asTheSecretary");
    QTest::addColumn<QString>("inner");
    QTest::newRow("the secretary's attachment opens the owner's") << true << QStringLiteral("as user 'SYSDBA'");
    QTest::newRow("the secretary's attachment takes the administrator's role")
        << true << QStringLiteral("as user 'TAVRION_CLIENT' role 'TAVRION_U1'");
    QTest::newRow("even the owner's attachment") << false << QStringLiteral("as user 'SYSDBA' password ''");
}

// Past the server's text guard (a program on the database host attaching as
// the server does for her): the engine itself refuses the attachment an
// external data source would open, and nothing changes.
void TestHostileUser::externalDataSourceIsRefusedByTheEngine()
{
    QFETCH(bool, asTheSecretary);
    QFETCH(QString, inner);
    TServerTestClient secretary;
    QVERIFY(secretary.connectTo(m_office.port()));
    const qint64 secretaryId = secretary.login(QStringLiteral("2000000034"), QStringLiteral("sofia"), TTestOffice::demoPassword());
    QVERIFY(secretaryId > 0);
    QVERIFY(answersQueries(secretary)); // her role and its grants are there
    const QString before = standingOf(m_office, secretaryId);
    TOxalFbLogin login;
    if (asTheSecretary) {
        login.user = QStringLiteral("TAVRION_CLIENT");
        login.role = QStringLiteral("TAVRION_U%1").arg(secretaryId);
    }
    TOxalFbAttachment attachment = TOxalFbAttachment::attach(m_office.databasePath(), login);
    TOxalFbTransaction transaction(attachment);
    const QString block = QStringLiteral("execute block as begin execute statement 'update T_USERS set USR_ROLE = 1 "
                                         "where USR_ID = %1' on external data source '%2' %3; end")
                              .arg(secretaryId).arg(m_office.databasePath(), inner);
    try {
        Oxal_FbExecute(transaction, block);
        transaction.commit();
        QFAIL("the engine opened the external data source");
    } catch (const EOxalFbError &refused) {
        QVERIFY2(refused.message().contains(QStringLiteral("opened from inside the database")), qPrintable(refused.message()));
    }
    QCOMPARE(standingOf(m_office, secretaryId), before);
}

// Every client attachment is the one database user, so the monitoring
// tables would show each user every other user's statements with the values
// typed into them. Refused by what the plan reads, not by the text.
void TestHostileUser::monitoringTablesAreRefused_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("statements") << QStringLiteral("select MON$SQL_TEXT from MON$STATEMENTS");
    QTest::newRow("under an alias") << QStringLiteral("select s.MON$SQL_TEXT from MON$STATEMENTS s");
    QTest::newRow("joined") << QStringLiteral("select a.MON$USER from RDB$DATABASE d join MON$ATTACHMENTS a on 1 = 1");
    QTest::newRow("a quoted name") << QStringLiteral("select 1 from \"MON$ATTACHMENTS\"");
    QTest::newRow("inside a block")
        << QStringLiteral("execute block returns (T varchar(100)) as begin for select MON$REMOTE_ADDRESS "
                          "from MON$ATTACHMENTS into :T do suspend; end");
}

void TestHostileUser::monitoringTablesAreRefused()
{
    QFETCH(QString, sql);
    TServerTestClient clerk;
    QVERIFY(clerk.connectTo(m_server.port()));
    QVERIFY(clerk.login(QStringLiteral("2000000032"), QStringLiteral("CLERK"), HostileClerkPassword) > 0);
    const TOxalReply reply = open(clerk, sql);
    QVERIFY(reply.isError());
    QVERIFY2(reply.error.contains(QStringLiteral("πίνακες παρακολούθησης (MON$")), qPrintable(reply.error));
    QVERIFY(answersQueries(clerk));
}

// What the collection workbench composes, and texts that only name the
// refused words, still run.
void TestHostileUser::blocksAndTextsWithoutThemRun_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("a block") << QStringLiteral("execute block returns (N integer) as begin N = 1; suspend; end");
    QTest::newRow("the words in a literal") << QStringLiteral("select 'execute statement' from RDB$DATABASE");
    QTest::newRow("the words in a remark") << QStringLiteral("select 1 from RDB$DATABASE -- execute statement");
    QTest::newRow("in an alternative literal") << QStringLiteral("select q'{execute statement}' from RDB$DATABASE");
    QTest::newRow("a quoted name") << QStringLiteral("select 1 \"EXECUTE\" from RDB$DATABASE");
    QTest::newRow("a table named like one") << QStringLiteral("select count(*) from V_USERS_SHARED where USR_DIAKR = 'MON$X'");
}

void TestHostileUser::blocksAndTextsWithoutThemRun()
{
    QFETCH(QString, sql);
    TServerTestClient secretary;
    QVERIFY(secretary.connectTo(m_office.port()));
    QVERIFY(secretary.login(QStringLiteral("2000000033"), QStringLiteral("sofia"), TTestOffice::demoPassword()) > 0);
    const TOxalReply reply = open(secretary, sql);
    QVERIFY2(!reply.isError(), qPrintable(reply.error));
}

void TestHostileUser::replyBeyondTheCapIsStoppedWhileOthersAreServed_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("error");
    const QString fourFold = QStringLiteral("select * from RDB$FIELDS a, RDB$FIELDS b, RDB$FIELDS c, RDB$FIELDS d");
    QTest::newRow("four-fold cross join") << OxalFunction::QueryOpen << fourFold << "more than";
    QTest::newRow("many rows") << OxalFunction::QueryOpen
                               << "select a.RDB$FIELD_TYPE from RDB$FIELDS a, RDB$FIELDS b, RDB$FIELDS c" << "100000 rows";
    QTest::newRow("many bytes") << OxalFunction::QueryOpen
                                << "select cast(lpad('', 8000, 'x') as varchar(8000)) from RDB$FIELDS a, RDB$FIELDS b"
                                << "16 MB";
    QTest::newRow("in a multi-query") << OxalFunction::MultiSql << fourFold << "more than";
}

// The query past the cap is stopped on the database and answered with the
// cap's error, while another client's queries go on being answered.
void TestHostileUser::replyBeyondTheCapIsStoppedWhileOthersAreServed()
{
    QFETCH(QString, function);
    QFETCH(QString, sql);
    QFETCH(QString, error);
    TServerTestClient hostile;
    QVERIFY(hostile.connectTo(m_server.port()));
    QVERIFY(hostile.login(QStringLiteral("2000000003"), QStringLiteral("CLERK"), HostileClerkPassword) > 0);
    TServerTestClient bystander;
    QVERIFY(bystander.connectTo(m_server.port()));
    QVERIFY(bystander.login(QStringLiteral("2000000004"), TTavrionTestServer::adminUser(),
                            TTavrionTestServer::adminPassword()) > 0);

    std::atomic<bool> done{false};
    std::atomic<int> answered{0}, failed{0};
    std::thread others([&] {
        while (!done) {
            if (answersQueries(bystander))
                ++answered;
            else
                ++failed;
        }
    });
    const QCborArray args = function == OxalFunction::MultiSql
        ? QCborArray{QStringLiteral("2000000003"), QString(), QStringLiteral("2000000003"), 0, sql}
        : plainStatement(sql);
    const QString service = function == OxalFunction::MultiSql ? OxalService::Multi : OxalService::Main;
    const TOxalReply reply = hostile.call(service, function, args, 60000);
    done = true;
    others.join();
    QVERIFY(reply.isError());
    QVERIFY2(reply.error.contains(error), qPrintable(reply.error));
    QVERIFY(answered > 0);
    QCOMPARE(failed.load(), 0);
    QVERIFY(answersQueries(hostile));
}

// A small frame that inflates to 250 MiB is inflated beside the network
// thread: another client's replies come as fast as ever meanwhile.
void TestHostileUser::bombFrameDelaysNoOtherClient()
{
    const QByteArray bomb = HostileInput::bomb(250 * HostileInput::MiB);
    QVERIFY(bomb.size() < 300 * 1024);
    TServerTestClient bystander;
    QVERIFY(bystander.connectTo(m_server.port()));
    QVERIFY(bystander.login(QStringLiteral("2000000014"), QStringLiteral("CLERK"), HostileClerkPassword) > 0);
    QVERIFY(answersQueries(bystander));

    TRawTestClient hostile(m_server.port());
    QVERIFY(!hostile.login(QStringLiteral("2000000015"), QStringLiteral("CLERK"), HostileClerkPassword).isEmpty());
    std::atomic<bool> done{false};
    std::atomic<qint64> slowest{0};
    std::atomic<int> answered{0};
    std::thread others([&] {
        while (!done) {
            QElapsedTimer timer;
            timer.start();
            if (answersQueries(bystander))
                ++answered;
            slowest = std::max(slowest.load(), timer.elapsed());
        }
    });
    QTest::qWait(300);
    const qint64 before = slowest.exchange(0); // what a busy machine costs without the bomb
    QElapsedTimer bombTime;
    bombTime.start();
    QVERIFY(hostile.send(bomb));
    QVERIFY(hostile.closedByServer(30000));
    const qint64 handled = bombTime.elapsed();
    done = true;
    others.join();
    QVERIFY(answered > 0);
    // On a loaded machine the bomb itself takes many seconds: no reply may
    // then wait more than a tenth of it.
    QVERIFY2(slowest < before + 100 || slowest * 10 < handled, qPrintable(QStringLiteral("slowest reply %1 ms (%2 ms before) while the bomb took %3 ms")
                                                    .arg(slowest.load()).arg(before).arg(handled)));
}

// A node that subscribes to everything hears no other node's asynchronous
// replies, and a reply it forges reaches nobody, while its ordinary messages
// still go out.
void TestHostileUser::asyncRepliesReachOnlyTheirNode()
{
    const QString askerNode = QStringLiteral("2000000005");
    TServerTestClient asker;
    QVERIFY(asker.connectTo(m_server.port()));
    QVERIFY(asker.login(askerNode, QStringLiteral("CLERK"), HostileClerkPassword) > 0);
    QVERIFY(asker.subscribe({QStringLiteral("RES.VELL_CLUSTER.*.%1.>").arg(askerNode), QStringLiteral("NOTE.>")}));
    TServerTestClient eavesdropper;
    QVERIFY(eavesdropper.connectTo(m_server.port()));
    QVERIFY(eavesdropper.login(QStringLiteral("2000000006"), QStringLiteral("CLERK"), HostileClerkPassword) > 0);
    QVERIFY(eavesdropper.subscribe({QStringLiteral(">")}));

    const TOxalReply accepted = asker.call(OxalService::Set, OxalFunction::AlarmData,
                                           {QStringLiteral("select USR_ID from T_USERS")});
    QVERIFY2(!accepted.isError(), qPrintable(accepted.error));
    QCOMPARE(asker.messages(1, 10000).size(), 1);
    QVERIFY(eavesdropper.messages(1, 500).isEmpty());

    TOxalReply forged = TOxalReply::success(accepted.id + 1, 7);
    QVERIFY(eavesdropper.transport.publish(Oxal_AsyncReplyMessage(
        Oxal_AsyncReplySubject(QStringLiteral("VELL_CLUSTER"), askerNode, OxalFunction::AlarmData), forged)));
    QVERIFY(eavesdropper.transport.publish({QStringLiteral("NOTE.HELLO"), {1}}));
    const QList<TOxalMessage> heard = asker.messages(3, 1000);
    QCOMPARE(heard.size(), 2);
    QCOMPARE(heard.last().subject, QStringLiteral("NOTE.HELLO"));
}

// A node ID seen in a refused lockRow's answer does not let another user log in
// under it, and so neither release the first user's locks nor remove his
// login row; once the node has left, its ID is free again.
void TestHostileUser::nodeIdOfAConnectedNodeIsRefused()
{
    const QString node = QStringLiteral("2000000007");
    const QString logins = QStringLiteral("select count(*) from T_LOGINS where LIN_NODEID = ?");
    const QString locks = QStringLiteral("select count(*) from T_LOCK_RECS where LCK_NODEID = ?");
    auto first = std::make_unique<TServerTestClient>();
    QVERIFY(first->connectTo(m_server.port()));
    QVERIFY(first->login(node, TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword()) > 0);
    QVERIFY(!lockRow(*first, node, 7).isError());

    TServerTestClient intruder;
    QVERIFY(intruder.connectTo(m_server.port()));
    const TOxalReply refused = loginReply(intruder, node, QStringLiteral("CLERK"), HostileClerkPassword);
    QVERIFY(refused.isError());
    QVERIFY2(refused.error.contains(QStringLiteral("another connection")), qPrintable(refused.error));
    QVERIFY(refused.session.isEmpty());
    intruder.transport.disconnectFromServer();
    QCOMPARE(countOf(m_server, logins, node), QStringLiteral("1"));
    QCOMPARE(countOf(m_server, locks, node), QStringLiteral("1"));
    QVERIFY(answersQueries(*first));

    first.reset();
    QTRY_COMPARE(countOf(m_server, logins, node), QStringLiteral("0"));
    TServerTestClient later;
    QVERIFY(later.connectTo(m_server.port()));
    QVERIFY(later.login(node, QStringLiteral("CLERK"), HostileClerkPassword) > 0);
}

void TestHostileUser::deactivatedUsersSessionIsRefused()
{
    const int userId = m_server.addUser(QStringLiteral("LEAVING"), HostileClerkPassword);
    const QString node = QStringLiteral("2000000008");
    TServerTestClient leaving;
    QVERIFY(leaving.connectTo(m_server.port()));
    QCOMPARE(leaving.login(node, QStringLiteral("LEAVING"), HostileClerkPassword), userId);
    QVERIFY(!lockRow(leaving, node, 8).isError());
    QVERIFY(answersQueries(leaving));

    TServerTestClient admin;
    QVERIFY(admin.connectTo(m_server.port()));
    QVERIFY(admin.login(QStringLiteral("2000000009"), TTavrionTestServer::adminUser(),
                        TTavrionTestServer::adminPassword()) > 0);
    const TOxalReply deactivated = execute(admin, QStringLiteral("update T_USERS set USR_ACT = '-' where USR_ID = %1")
                                                      .arg(userId));
    QVERIFY2(!deactivated.isError(), qPrintable(deactivated.error));

    const TOxalReply next = open(leaving, QStringLiteral("select count(*) from RDB$RELATIONS"));
    QVERIFY(next.isError());
    QCOMPARE(next.error, QStringLiteral("not logged in"));
    QVERIFY(open(leaving, QStringLiteral("select count(*) from RDB$RELATIONS")).isError());
    QCOMPARE(countOf(m_server, QStringLiteral("select count(*) from T_LOCK_RECS where LCK_NODEID = ?"), node),
             QStringLiteral("0"));
    QVERIFY(answersQueries(admin));
}

// Whoever logged in with the old password is logged out; the user who
// changed it goes on.
void TestHostileUser::passwordChangeEndsHisOtherSessions()
{
    m_server.addUser(QStringLiteral("CHANGER"), HostileClerkPassword);
    TServerTestClient changer, elsewhere;
    QVERIFY(changer.connectTo(m_server.port()) && elsewhere.connectTo(m_server.port()));
    QVERIFY(changer.login(QStringLiteral("2000000010"), QStringLiteral("CHANGER"), HostileClerkPassword) > 0);
    QVERIFY(elsewhere.login(QStringLiteral("2000000011"), QStringLiteral("CHANGER"), HostileClerkPassword) > 0);
    const TOxalReply changed = changer.call(OxalService::Advf, OxalFunction::ChangePassword,
                                            {Uni_UpperCase(HostileClerkPassword), Uni_UpperCase(QStringLiteral("NEWPASS1"))});
    QVERIFY2(!changed.isError(), qPrintable(changed.error));
    QCOMPARE(changed.value.toInteger(), 1);
    QCOMPARE(open(elsewhere, QStringLiteral("select 1 from RDB$DATABASE")).error, QStringLiteral("not logged in"));
    QVERIFY(answersQueries(changer));
}

void TestHostileUser::overlongUserNameIsAnOrdinaryRefusal()
{
    TServerTestClient client;
    QVERIFY(client.connectTo(m_server.port()));
    const TOxalReply reply = loginReply(client, QStringLiteral("2000000012"), QString(200, u'Α'), HostileClerkPassword);
    QVERIFY2(!reply.isError(), qPrintable(reply.error));
    QCOMPARE(reply.value.toInteger(), -12);
    QVERIFY(client.login(QStringLiteral("2000000012"), QStringLiteral("CLERK"), HostileClerkPassword) > 0);
}

// An idle session ends; its node stays its connection's, and the user logs
// in again on it.
void TestHostileUser::idleSessionEnds()
{
    const QString node = QStringLiteral("2000000013");
    TServerTestClient client;
    QVERIFY(client.connectTo(m_guarded.port()));
    QVERIFY(client.login(node, QStringLiteral("CLERK"), HostileClerkPassword) > 0);
    QTest::qWait(1000);
    QVERIFY(answersQueries(client)); // a request keeps it alive
    QTest::qWait(1000);
    QVERIFY(answersQueries(client));
    QTest::qWait(3000);
    QCOMPARE(open(client, QStringLiteral("select 1 from RDB$DATABASE")).error, QStringLiteral("not logged in"));
    TServerTestClient other;
    QVERIFY(other.connectTo(m_guarded.port()));
    QVERIFY(loginReply(other, node, QStringLiteral("CLERK"), HostileClerkPassword).isError());
    QVERIFY(client.login(node, QStringLiteral("CLERK"), HostileClerkPassword) > 0);
    QVERIFY(answersQueries(client));
}

namespace {

// The lock's return code (1: taken).
int lockCode(TServerTestClient &client, const QString &node, const QString &row)
{
    const TOxalReply reply = client.call(OxalService::Advf, OxalFunction::RequestLock,
                                         {node, QStringLiteral("VELL"), QStringLiteral("PC-TEST"), 9, row,
                                          0, QStringLiteral("127.0.0.1"), QStringLiteral("Καρτέλα υπόθεσης")});
    TOxalLockInfo info;
    info.retCode = -100;
    if (!reply.isError())
        TOxalLockInfo::fromCbor(reply.value, info);
    return info.retCode;
}

} // namespace

void TestHostileUser::endedSessionLetsGoAtOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("idle time-out") << QStringLiteral("idle");
    QTest::newRow("logged out by his password change elsewhere") << QStringLiteral("password");
    QTest::newRow("deactivated, seen at his request elsewhere") << QStringLiteral("deactivated");
}

// A session that ended while its connection stays, by its own idleness or
// by what happened on another connection, hears no more notices, and its
// login row and locks go within a sweep, without a request of its own.
void TestHostileUser::endedSessionLetsGoAtOnce()
{
    QFETCH(QString, how);
    static int round = 0;
    const QString endingNode = QString::number(2000000100 + 3 * round), elsewhereNode = QString::number(2000000101 + 3 * round),
                  otherNode = QString::number(2000000102 + 3 * round);
    const QString lockedRow = QString::number(77 + round);
    ++round;
    const bool idle = how == QLatin1String("idle");
    TTavrionTestServer &server = idle ? m_guarded : m_server;
    const QString user = idle ? QStringLiteral("CLERK") : QStringLiteral("ENDING%1").arg(round);
    const int userId = idle ? 0 : server.addUser(user, HostileClerkPassword);
    TServerTestClient ending;
    QVERIFY(ending.connectTo(server.port()));
    QVERIFY(ending.login(endingNode, user, HostileClerkPassword) > 0);
    QVERIFY(ending.subscribe({QStringLiteral("MSG.>")}));
    QCOMPARE(lockCode(ending, endingNode, lockedRow), 1);
    const QString loginRows = QStringLiteral("select count(*) from T_LOGINS where LIN_NODEID = '%1'").arg(endingNode);
    QCOMPARE(server.query(loginRows).rows[0][0].toInt(), 1);

    TServerTestClient elsewhere;
    QVERIFY(elsewhere.connectTo(server.port()));
    if (how == QLatin1String("password")) {
        QVERIFY(elsewhere.login(elsewhereNode, user, HostileClerkPassword) > 0);
        const TOxalReply changed = elsewhere.call(OxalService::Advf, OxalFunction::ChangePassword,
                                                  {Uni_UpperCase(HostileClerkPassword), Uni_UpperCase(QStringLiteral("NEWPASS1"))});
        QCOMPARE(changed.value.toInteger(), 1);
    } else if (how == QLatin1String("deactivated")) {
        QVERIFY(elsewhere.login(elsewhereNode, user, HostileClerkPassword) > 0);
        server.execute(QStringLiteral("update T_USERS set USR_ACT = '-' where USR_ID = ?"), {userId});
        QCOMPARE(open(elsewhere, QStringLiteral("select 1 from RDB$DATABASE")).error, QStringLiteral("not logged in"));
    }
    // Within a sweep: a quarter of the idle limit, at most a second.
    QTRY_COMPARE_WITH_TIMEOUT(server.query(loginRows).rows[0][0].toInt(), 0, idle ? 5000 : 2500);
    TServerTestClient other;
    QVERIFY(other.connectTo(server.port()));
    QVERIFY(other.login(otherNode, TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword()) > 0);
    QVERIFY(other.subscribe({QStringLiteral("MSG.>")}));
    QCOMPARE(lockCode(other, otherNode, lockedRow), 1);
    QVERIFY(other.transport.publish({QStringLiteral("MSG.VELL_CLUSTER.%1.IMESSAGE").arg(otherNode), {1, QStringLiteral("Γεια")}}));
    QCOMPARE(other.messages(1, 5000).size(), 1);
    QCOMPARE(ending.messages(1, 500).size(), 0);
    QVERIFY(ending.transport.isConnected());
    QCOMPARE(open(ending, QStringLiteral("select 1 from RDB$DATABASE")).error, QStringLiteral("not logged in"));
    QCOMPARE(lockCode(other, otherNode, lockedRow), 1); // still his, the refused request changed nothing
    if (idle) {
        QVERIFY(ending.login(endingNode, user, HostileClerkPassword) > 0);
        QVERIFY(answersQueries(ending));
    }
}

// The refusal's time does not tell whether the name exists: an unknown
// user's password is hashed too.
void TestHostileUser::refusalTakesAsLongForAnUnknownUser()
{
    TServerTestClient client;
    QVERIFY(client.connectTo(m_guarded.port()));
    QList<qint64> unknown, known;
    for (int i = 0; i < 3; ++i) {
        unknown.append(loginMs(client, QStringLiteral("NOBODY%1").arg(i), QStringLiteral("GUESS")));
        known.append(loginMs(client, TTavrionTestServer::adminUser(), QStringLiteral("GUESS%1").arg(i)));
    }
    QVERIFY2(quickest(unknown) * 2 > quickest(known),
             qPrintable(QStringLiteral("unknown %1 ms, known %2 ms").arg(quickest(unknown)).arg(quickest(known))));
    qint64 value = 0;
    loginMs(client, TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword(), &value);
    QVERIFY(value > 0);
}

// Guessing one user's password gets ever slower, and he still logs in.
void TestHostileUser::repeatedRefusalsSlowDownWithoutLockingOut()
{
    TServerTestClient client;
    QVERIFY(client.connectTo(m_guarded.port()));
    QList<qint64> times;
    // each refusal past the third makes the next attempt wait, doubling: the
    // eighth waits eight times the fifth. A busy machine only adds to a
    // login's time, so each attempt is held at least its wait, less the
    // moment between the refusal and the next try.
    for (int i = 0; i < 8; ++i)
        times.append(loginMs(client, QStringLiteral("CLERK"), QStringLiteral("GUESS%1").arg(i)));
    for (int i = 4; i < 8; ++i) {
        const qint64 wait = qint64(GuardedLoginDelays.firstMs) << (i - 4);
        QVERIFY2(times.at(i) >= wait * 4 / 5, qPrintable(QStringLiteral("attempt %1 took %2 ms").arg(i + 1).arg(times.at(i))));
    }
    qint64 value = 0;
    loginMs(client, QStringLiteral("CLERK"), HostileClerkPassword, &value);
    QVERIFY(value > 0);
}

QTEST_MAIN(TestHostileUser)
#include "tst_HostileUser.moc"
