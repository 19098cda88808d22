#include "ServerTestClient.h"

#include <Oxal_AsyncReplies.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_ResolveDelta.h>
#include <TavrionTestServer.h>
#include <Tavrion_ServerOptions.h>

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
    void replyBeyondTheCapIsStoppedWhileOthersAreServed_data();
    void replyBeyondTheCapIsStoppedWhileOthersAreServed();
    void asyncRepliesReachOnlyTheirNode();

private:
    TTavrionTestServer m_server{serverOptions()};
    static TTavrionTestServer::Options serverOptions();
};

namespace {

const QString ClerkPassword = QStringLiteral("CLERK1");

QCborArray statement(const QString &sql)
{
    return {sql, Oxal_ParamsToCbor({})};
}

TOxalReply open(TServerTestClient &client, const QString &sql)
{
    return client.call(OxalService::Main, OxalFunction::QueryOpen, statement(sql));
}

TOxalReply execute(TServerTestClient &client, const QString &sql)
{
    return client.call(OxalService::Main, OxalFunction::QueryExecute, statement(sql));
}

bool answersQueries(TServerTestClient &client)
{
    const TOxalReply reply = open(client, QStringLiteral("select count(*) from RDB$RELATIONS"));
    return !reply.isError();
}

} // namespace

TTavrionTestServer::Options TestHostileUser::serverOptions()
{
    TTavrionTestServer::Options options;
    options.configure = [](TTavrionServerOptions &server) {
        server.maxReplyRows = 100000;
        server.maxReplyBytes = 16 * 1024 * 1024;
    };
    return options;
}

void TestHostileUser::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_server.addUser(QStringLiteral("CLERK"), ClerkPassword);
}

// A library function declared with the wrong signature would take the whole
// server down when called. A user may not declare one, and the engine
// refuses every native library, also one that an administrator's tool
// declared on the database.
void TestHostileUser::nativeFunctionLibrariesAreRefused()
{
    TServerTestClient clerk;
    QVERIFY(clerk.connectTo(m_server.port()));
    QVERIFY(clerk.login(QStringLiteral("2000000001"), QStringLiteral("CLERK"), ClerkPassword) > 0);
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
    QVERIFY(other.login(QStringLiteral("2000000002"), QStringLiteral("CLERK"), ClerkPassword) > 0);
    QVERIFY(answersQueries(other));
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
    QVERIFY(hostile.login(QStringLiteral("2000000003"), QStringLiteral("CLERK"), ClerkPassword) > 0);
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
        : statement(sql);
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

// A node that subscribes to everything hears no other node's asynchronous
// replies, and a reply it forges reaches nobody, while its ordinary messages
// still go out.
void TestHostileUser::asyncRepliesReachOnlyTheirNode()
{
    const QString askerNode = QStringLiteral("2000000005");
    TServerTestClient asker;
    QVERIFY(asker.connectTo(m_server.port()));
    QVERIFY(asker.login(askerNode, QStringLiteral("CLERK"), ClerkPassword) > 0);
    QVERIFY(asker.subscribe({QStringLiteral("RES.VELL_CLUSTER.*.%1.>").arg(askerNode), QStringLiteral("NOTE.>")}));
    TServerTestClient eavesdropper;
    QVERIFY(eavesdropper.connectTo(m_server.port()));
    QVERIFY(eavesdropper.login(QStringLiteral("2000000006"), QStringLiteral("CLERK"), ClerkPassword) > 0);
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

QTEST_MAIN(TestHostileUser)
#include "tst_HostileUser.moc"
