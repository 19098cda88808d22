#include "FileMode.h"
#include "ServerTestClient.h"

#include <TavrionFirebirdServer.h>
#include <TavrionTestServer.h>
#include <Tavrion_ServerOptions.h>

#include <Oxal_AsyncReplies.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbServices.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_TableImage.h>

#include <QRegularExpression>
#include <QtTest>

#include <atomic>
#include <thread>


// The office database on a real Firebird server, as an office that outgrew
// one machine runs it: the application server rides out the engine's
// restart and backs up through the engine's own services manager.
class TestFirebirdServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void engineRestartLosesNoCommittedWrite();
    void loginAfterAnEngineRestartGetsLiveAttachments();
    void backupIsWrittenByTheEnginesServicesManager();
    void engineStoppedMidBackupLeavesTheEarlierFileWhole();
    void twoOfficesOnOneEngineKeepTheirOwnClientUsers();
    void refusedClientUserIsNotTakenForAnOutage();

private:
    static TTavrionTestServer::Options onEngine(TTavrionFirebirdServer *engine);

    TTavrionFirebirdServer m_engine;
    TTavrionTestServer m_server{onEngine(&m_engine)};
};

namespace {

constexpr int RestartClients = 10;
const QString ProbeSection = QStringLiteral("RESTART_PROBE");

TOxalReply sendSql(TServerTestClient &client, const QString &function, const QString &sql)
{
    return client.call(OxalService::Main, function, {sql, Oxal_ParamsToCbor({})});
}

// What one client of the restart saw.
struct TRestartTally
{
    std::atomic<int> committed{0};
    std::atomic<int> wrongAnswers{0};
    QStringList errors; // the client's own thread writes them
};

// Writes its rows one by one and reads its count back after each: a failed
// write is sent again until it stands (a key already there says the failed
// one had committed), a failed read is asked again.
void writeAndReadBack(quint16 port, int number, const std::atomic<bool> &stop, TRestartTally &tally)
{
    TServerTestClient client;
    if (!client.connectTo(port)
        || client.login(QString::number(3100000000 + number), TTavrionTestServer::adminUser(),
                        TTavrionTestServer::adminPassword()) != 1) {
        tally.errors.append(QStringLiteral("no login"));
        ++tally.wrongAnswers;
        return;
    }
    const QString count = QStringLiteral("select count(*) from T_DBINI where INI_SECTION = '%1' and INI_VAR starting with 'C%2.'")
                              .arg(ProbeSection).arg(number);
    const QDeadlineTimer patience(45000);
    for (int row = 0; !stop && !patience.hasExpired(); ++row) {
        const QString insert = QStringLiteral("insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE) "
                                              "values (%1, '%2', 'C%3.%4', 'x')")
                                   .arg(900000000 + number * 100000 + row).arg(ProbeSection).arg(number).arg(row);
        for (;;) {
            const TOxalReply written = sendSql(client, OxalFunction::QueryExecute, insert);
            if (!written.isError() || written.error.contains(QStringLiteral("PRIMARY or UNIQUE KEY")))
                break;
            tally.errors.append(written.error);
            if (patience.hasExpired())
                return;
            QThread::msleep(50);
        }
        ++tally.committed;
        for (;;) {
            const TOxalReply read = sendSql(client, OxalFunction::QueryOpen, count);
            TOxalTableImage image;
            if (!read.isError() && Oxal_TableImageFromCbor(read.value.toArray().at(0), image)) {
                if (image.rows.value(0).value(0).toInt() != tally.committed)
                    ++tally.wrongAnswers;
                break;
            }
            tally.errors.append(read.error);
            if (patience.hasExpired())
                return;
            QThread::msleep(50);
        }
    }
}

// A client of the administrator that has read through its own attachment:
// empty, or what went wrong.
QString readsAsAdmin(TServerTestClient &client, quint16 port, const QString &node)
{
    if (!client.connectTo(port) || client.login(node, TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword()) != 1)
        return QStringLiteral("no login");
    const TOxalReply read = sendSql(client, OxalFunction::QueryOpen, QStringLiteral("select count(*) from T_USERS"));
    return read.isError() ? read.error : QString();
}

int totalOf(const std::array<TRestartTally, RestartClients> &tallies)
{
    int total = 0;
    for (const TRestartTally &tally : tallies)
        total += tally.committed;
    return total;
}

bool eachHasCommitted(const std::array<TRestartTally, RestartClients> &tallies, const std::array<int, RestartClients> &beyond)
{
    for (int i = 0; i < RestartClients; ++i)
        if (tallies[i].committed < beyond[i])
            return false;
    return true;
}

} // namespace

TTavrionTestServer::Options TestFirebirdServer::onEngine(TTavrionFirebirdServer *engine)
{
    TTavrionTestServer::Options options;
    options.firebirdServer = engine;
    return options;
}

void TestFirebirdServer::initTestCase()
{
    QVERIFY2(m_engine.start(), qPrintable(m_engine.errorText()));
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    QVERIFY(m_server.databasePath().startsWith(QStringLiteral("127.0.0.1/%1:").arg(m_engine.port())));
}

// Ten clients write and read while the engine stops and starts again. Each
// sees an error or a retried success, never a wrong count; the application
// server attaches again by itself; every committed row is there.
void TestFirebirdServer::engineRestartLosesNoCommittedWrite()
{
    std::array<TRestartTally, RestartClients> tallies;
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (int i = 0; i < RestartClients; ++i)
        clients.emplace_back([&, i] { writeAndReadBack(m_server.port(), i, stop, tallies[i]); });
    const auto joinAll = [&] {
        stop = true;
        for (std::thread &client : clients)
            if (client.joinable())
                client.join();
    };
    const auto joinedAtAnyEnd = qScopeGuard(joinAll);
    std::array<int, RestartClients> before{};
    before.fill(5);
    QTRY_VERIFY_WITH_TIMEOUT(eachHasCommitted(tallies, before), 60000);

    m_engine.stop();
    QTest::qWait(300); // clients meet the engine away
    QVERIFY2(m_engine.start(), qPrintable(m_engine.errorText()));

    std::array<int, RestartClients> after{};
    for (int i = 0; i < RestartClients; ++i)
        after[i] = tallies[i].committed + 5;
    QTRY_VERIFY_WITH_TIMEOUT(eachHasCommitted(tallies, after), 60000);
    joinAll();


    QStringList errors;
    for (int i = 0; i < RestartClients; ++i) {
        QCOMPARE(tallies[i].wrongAnswers.load(), 0);
        errors += tallies[i].errors;
    }
    QVERIFY2(!errors.isEmpty(), "the restart went unnoticed");
    for (const QString &error : std::as_const(errors))
        QVERIFY2(error.startsWith(QStringLiteral("the database is out of reach, the request may be sent again: ")),
                 qPrintable(error));
    const QString stored = QStringLiteral("select count(*) from T_DBINI where INI_SECTION = ?");
    QCOMPARE(m_server.query(stored, {ProbeSection}).rows.value(0).value(0).toInt(), totalOf(tallies));
    for (int i = 0; i < RestartClients; ++i)
        QCOMPARE(m_server.query(QStringLiteral("select count(*) from T_DBINI where INI_SECTION = ? and INI_VAR starting with ?"),
                                {ProbeSection, QStringLiteral("C%1.").arg(i)})
                     .rows.value(0).value(0).toInt(),
                 tallies[i].committed.load());
}

// The attachments opened ahead of logins die with the engine: the first
// login after its restart is not handed one of them, and new ones are made.
void TestFirebirdServer::loginAfterAnEngineRestartGetsLiveAttachments()
{
    // The test's own reads may meet the engine still starting; on a loaded
    // machine the spares come back well after the engine does.
    const auto adminAttachments = [this] {
        try {
            return m_server.query(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ROLE = 'TAVRION_U1'"))
                .rows.value(0).value(0).toInt();
        } catch (const std::exception &) {
            return -1;
        }
    };
    QTRY_VERIFY_WITH_TIMEOUT(adminAttachments() >= 1, 60000);
    m_engine.stop();
    QVERIFY2(m_engine.start(), qPrintable(m_engine.errorText()));
    {
        TServerTestClient client;
        QCOMPARE(readsAsAdmin(client, m_server.port(), QStringLiteral("3100000101")), QString());
    }
    QTRY_VERIFY_WITH_TIMEOUT(adminAttachments() >= 1, 60000);
    TServerTestClient next;
    QCOMPARE(readsAsAdmin(next, m_server.port(), QStringLiteral("3100000102")), QString());
}

namespace {

// Asks the server for a backup named `name` as the administrator at `node`; the
// finished reply's lines, or empty with the reason in `error` (also when the
// reply doesn't come).
QString askBackup(TServerTestClient &client, quint16 port, const QString &node, const QString &name, QString *error)
{
    if (!client.connectTo(port)
        || client.login(node, TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword()) != 1
        || !client.subscribe({QStringLiteral("RES.VELL_CLUSTER.*.%1.>").arg(node)})) {
        *error = QStringLiteral("no login");
        return {};
    }
    // No database password from the client: the server uses its own.
    const TOxalReply accepted = client.call(OxalService::Backup, OxalFunction::Backup,
                                            {node, QStringLiteral("127.0.0.1"), QStringLiteral("PC-TEST"), name,
                                             QString(), QString(), QString()});
    if (accepted.isError()) {
        *error = accepted.error;
        return {};
    }
    const QList<TOxalMessage> messages = client.messages(1, 60000);
    TOxalReply done;
    if (messages.size() != 1 || !Oxal_AsyncReplyFromMessage(messages.first(), done) || done.isError()) {
        *error = messages.isEmpty() ? QStringLiteral("no reply") : done.error;
        return {};
    }
    return done.value.toString();
}

QByteArray contentOf(const QString &file)
{
    QFile opened(file);
    return opened.open(QIODevice::ReadOnly) ? opened.readAll() : QByteArray();
}

bool writeFile(const QString &file, const QByteArray &content)
{
    QFile opened(file);
    return opened.open(QIODevice::WriteOnly) && opened.write(content) == content.size();
}

} // namespace

// The engine writes the file on its own host, in the folder tavrion-server
// names there, as the engine's own user, under a name of its own that the
// reply gives; it restores to a database that opens, and the earlier file of
// the name asked for is left as it was.
void TestFirebirdServer::backupIsWrittenByTheEnginesServicesManager()
{
    QVERIFY(QDir().mkpath(m_server.backupFolder()));
    const QString earlier = QDir(m_server.backupFolder()).filePath(QStringLiteral("office.fbk"));
    const QByteArray earlierContent("an earlier backup of the office");
    QVERIFY(writeFile(earlier, earlierContent));
    TServerTestClient client;
    QString error;
    const QString lines = askBackup(client, m_server.port(), QStringLiteral("3100000100"), QStringLiteral("office.fbk"), &error);
    QVERIFY2(!lines.isEmpty(), qPrintable(error));
    QCOMPARE(Oxal_LineInteger(lines, QStringLiteral("RES_INT")), std::optional<qint64>(0));

    const QString written = Oxal_LineValue(lines, QStringLiteral("RES_FILE")).value_or(QString());
    QVERIFY2(QRegularExpression(QStringLiteral("^office_\\d{8}_\\d{6}\\.fbk$")).match(written).hasMatch(), qPrintable(written));
    QCOMPARE(contentOf(earlier), earlierContent);
    const QString file = QDir(m_server.backupFolder()).filePath(written);
    QVERIFY(QFileInfo(file).size() > 0);
    const mode_t umaskNow = ::umask(0);
    ::umask(umaskNow);
    QCOMPARE(modeOf(file), mode_t(0666 & ~umaskNow)); // the engine's umask, here inherited from the test
    QCOMPARE(QFileInfo(file).ownerId(), uint(::getuid()));

    const QString restored = m_engine.databaseOnServer(QStringLiteral("restored.fdb"));
    Oxal_FbRestore(file, restored, EOxalFbRestoreMode::CreateOnly, m_engine.owner());
    TOxalFbAttachment attachment = TOxalFbAttachment::attach(restored, m_engine.owner());
    TOxalFbTransaction transaction(attachment);
    QCOMPARE(Oxal_FbQueryImage(transaction, QStringLiteral("select USR_NAME from T_USERS where USR_ID = 1")).rows[0][0].toString(),
             TTavrionTestServer::adminUser());

    // A second backup of the same name, within the same second or not, takes
    // another new name.
    TServerTestClient again;
    const QString second = askBackup(again, m_server.port(), QStringLiteral("3100000104"), QStringLiteral("office.fbk"), &error);
    QVERIFY2(!second.isEmpty(), qPrintable(error));
    const QString secondName = Oxal_LineValue(second, QStringLiteral("RES_FILE")).value_or(QString());
    QVERIFY(secondName != written);
    QVERIFY(QFileInfo(file).size() > 0);
}

// The engine stops while it writes a backup: the file of the name asked for,
// an earlier backup, is still whole.
void TestFirebirdServer::engineStoppedMidBackupLeavesTheEarlierFileWhole()
{
    QVERIFY(QDir().mkpath(m_server.backupFolder()));
    const QString earlier = QDir(m_server.backupFolder()).filePath(QStringLiteral("kept.fbk"));
    const QByteArray earlierContent("the backup of last night");
    QVERIFY(writeFile(earlier, earlierContent));
    std::atomic<bool> replied{false};
    QString lines;
    QString error;
    std::thread asker([&] {
        TServerTestClient client;
        lines = askBackup(client, m_server.port(), QStringLiteral("3100000105"), QStringLiteral("kept.fbk"), &error);
        replied = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(m_server.logText().contains(QStringLiteral("kept_")) || replied, 60000);
    m_engine.stop();
    asker.join();
    QVERIFY2(m_engine.start(), qPrintable(m_engine.errorText()));
    QCOMPARE(contentOf(earlier), earlierContent);
    // Whether the stop came before or after the engine's end, the reply
    // names a file other than the earlier one.
    if (!lines.isEmpty())
        QVERIFY(Oxal_LineValue(lines, QStringLiteral("RES_FILE")).value_or(QString()) != QStringLiteral("kept.fbk"));
}

// A second office on the same Firebird server sets up its own client user
// when it starts; the first office's clients, attaching after that, still
// get in, and each office's clients run as its own user.
void TestFirebirdServer::twoOfficesOnOneEngineKeepTheirOwnClientUsers()
{
    const QString secondUser = QStringLiteral("TAVRION_OFFICE_B");
    TTavrionTestServer::Options options = onEngine(&m_engine);
    options.configure = [secondUser](TTavrionServerOptions &server) { server.clientUser = secondUser; };
    TTavrionTestServer second(options);
    QVERIFY2(second.start(), qPrintable(second.errorText()));
    QVERIFY(second.databasePath() != m_server.databasePath());

    TServerTestClient ofSecond;
    QCOMPARE(readsAsAdmin(ofSecond, second.port(), QStringLiteral("3100000201")), QString());
    TServerTestClient ofFirst;
    QCOMPARE(readsAsAdmin(ofFirst, m_server.port(), QStringLiteral("3100000202")), QString());
    const QString clientUsers = QStringLiteral("select distinct trim(MON$USER) from MON$ATTACHMENTS "
                                               "where MON$ROLE starting with 'TAVRION_U'");
    QCOMPARE(second.query(clientUsers).rows, (QList<QList<QVariant>>{{secondUser}}));
    QCOMPARE(m_server.query(clientUsers).rows, (QList<QList<QVariant>>{{QStringLiteral("TAVRION_CLIENT")}}));
}

// The engine refuses the client user's password (changed behind the
// server's back): the request says the login is refused, not that the
// database is away and the request may be sent again.
void TestFirebirdServer::refusedClientUserIsNotTakenForAnOutage()
{
    const QString clientUser = QStringLiteral("TAVRION_OFFICE_C");
    TTavrionTestServer::Options options = onEngine(&m_engine);
    options.configure = [clientUser](TTavrionServerOptions &server) {
        server.clientUser = clientUser;
        server.spareClientAttachments = 0;
    };
    TTavrionTestServer office(options);
    QVERIFY2(office.start(), qPrintable(office.errorText()));
    office.execute(QStringLiteral("alter user %1 password 'Changed-Elsewhere-9'").arg(clientUser));

    TServerTestClient client;
    QVERIFY(client.connectTo(office.port()));
    QCOMPARE(client.login(QStringLiteral("3100000301"), TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword()),
             qint64(1));
    const TOxalReply read = sendSql(client, OxalFunction::QueryOpen, QStringLiteral("select count(*) from T_USERS"));
    QVERIFY(read.isError());
    QVERIFY2(read.error.startsWith(QStringLiteral("the database refuses the server's login")), qPrintable(read.error));
    QVERIFY2(!read.error.contains(QStringLiteral("may be sent again")), qPrintable(read.error));
}

QTEST_GUILESS_MAIN(TestFirebirdServer)
#include "tst_FirebirdServer.moc"
