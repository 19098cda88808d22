/*
 * Sends alarm-data and backup requests to a test server and checks both halves of each exchange:
 * the immediate reply that accepts the request, and the later message that carries its outcome. A
 * TAsyncClient logs in under a node name of its own and subscribes to that node's replies; its
 * awaitReply turns the next message back into a reply. A refused backup is not an error reply but
 * an ordinary one whose RES_INT line is 1, with the reason in RES_DESCR. The tests share one
 * server and one backup folder, so each uses file names of its own.
 */
#include "FileMode.h"
#include "ServerTestClient.h"

#include <TavrionTestServer.h>

#include <Oxal_AsyncReplies.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbServices.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_TableImage.h>

#include <QtTest>


// Asynchronous requests at a real server: the request ID comes back at once,
// the outcome later as a message to the requesting node only; the backup
// writes only inside the server's backup folder.
class TestAsyncRequests : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Runs before any test that adds users, which its expected row count depends on.
    void alarmDataAnswersTheIdThenTheRows();
    void failedRequestArrivesAsAnErrorMessage();
    void refusedRequestSendsNoMessage();
    void waitedRequestIsAnsweredWhileAnAsyncOneRuns();
    void backupRestoresToADatabaseThatOpens();
    void backupOutsideTheFolderIsRefused_data();
    void backupOutsideTheFolderIsRefused();
    void backupIsPrivate();
    void backupFollowsNoSymbolicLink();
    void backupNeedsTheBackupRight_data();
    void backupNeedsTheBackupRight();
    void failedBackupLeavesTheEarlierFile();
    void backupsRunOneAtATime();

private:
    TTavrionTestServer m_server;
};

namespace {

// Gives A000000001, A000000002 and so on: the number is padded with zeros to nine digits. The
// names must differ, since replies are told apart by node alone.
QString newAsyncNode()
{
    static int count = 0;
    return QStringLiteral("A%1").arg(++count, 9, 10, QLatin1Char('0'));
}

// A logged-in client that hears only the replies addressed to its node.
struct TAsyncClient
{
    // A constructor cannot return a failure, so the outcome is left in ok, which a test must check
    // before using the client. The chain stops at the first step that fails: connecting, logging
    // in, subscribing.
    explicit TAsyncClient(quint16 port, const QString &user = QStringLiteral("ADMIN"),
                          const QString &password = QStringLiteral("ADMIN1"))
    {
        // For node A000000001 the pattern matches RES.VELL_CLUSTER.SRV.A000000001.ALARM_DATA: the
        // star stands for one part of the subject, the closing sign for the rest.
        ok = client.connectTo(port) && client.login(node, user, password) > 0
             && client.subscribe({QStringLiteral("RES.VELL_CLUSTER.*.%1.>").arg(node)});
    }
    // Takes one message and decodes it. Silence until the timeout and an unreadable message both
    // become a failure with ID -1, so a caller's isError check covers them too.
    TOxalReply awaitReply(int timeoutMs = 20000)
    {
        TOxalReply reply;
        const QList<TOxalMessage> messages = client.messages(1, timeoutMs);
        if (messages.isEmpty() || !Oxal_AsyncReplyFromMessage(messages.first(), reply))
            return TOxalReply::failure(-1, QStringLiteral("no asynchronous reply"));
        return reply;
    }
    // Initialized before the constructor's body runs, which already needs it for the login and the
    // subscription.
    QString node = newAsyncNode();
    TServerTestClient client;
    bool ok = false;
};

// Returns only the reply that accepts or rejects the request. The backup's own outcome comes later
// to the given node, so that must be the node of a client that listens.
TOxalReply backup(TServerTestClient &client, const QString &node, const QString &file, const QString &switches = {},
                  const QString &databaseUser = QStringLiteral("SYSDBA"), const QString &databasePassword = {})
{
    return client.call(OxalService::Backup, OxalFunction::Backup,
                       {node, QStringLiteral("127.0.0.1"), QStringLiteral("PC-TEST"), file, switches, databaseUser,
                        databasePassword});
}

// The backup's outcome: RES_INT of its reply lines, -1 when none came.
qint64 backupResult(const QString &file, quint16 port, const QString &databaseUser = QStringLiteral("SYSDBA"),
                    const QString &databasePassword = {})
{
    // A fresh client for each backup, so no message of an earlier one can be taken for this
    // outcome. The result is 0 for a backup made and 1 for one refused or failed; -1 means that
    // the exchange itself broke down.
    TAsyncClient asker(port);
    if (!asker.ok || backup(asker.client, asker.node, file, {}, databaseUser, databasePassword).isError())
        return -1;
    const TOxalReply later = asker.awaitReply(60000);
    return later.isError() ? -1 : Oxal_LineInteger(later.value.toString(), QStringLiteral("RES_INT")).value_or(-1);
}

// A file that cannot be opened reads as empty, so compare the result with contents that are not
// empty.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestAsyncRequests::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
}

void TestAsyncRequests::alarmDataAnswersTheIdThenTheRows()
{
    TAsyncClient asker(m_server.port());
    // Logged in as the same user but under another node, so its silence shows that delivery goes
    // by node and not by user.
    TAsyncClient other(m_server.port());
    QVERIFY(asker.ok && other.ok);
    const TOxalReply accepted = asker.client.call(OxalService::Set, OxalFunction::AlarmData,
                                                  {QStringLiteral("select USR_ID, USR_NAME from T_USERS order by USR_ID")});
    QVERIFY2(!accepted.isError(), qPrintable(accepted.error));
    QVERIFY(accepted.value.isInteger());
    // The immediate answer's value is the request's own ID, the one the later message must carry.
    QCOMPARE(accepted.value.toInteger(), accepted.id);

    const QList<TOxalMessage> messages = asker.client.messages(1, 10000);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().subject, QStringLiteral("RES.VELL_CLUSTER.SRV.%1.ALARM_DATA").arg(asker.node));
    TOxalReply later;
    QVERIFY(Oxal_AsyncReplyFromMessage(messages.first(), later));
    QCOMPARE(later.id, accepted.id);
    QVERIFY(!later.isError());
    TOxalTableImage due;
    // The outcome is an array of two, with the rows as a table image in the second place.
    QVERIFY(later.value.isArray() && later.value.toArray().size() == 2);
    QVERIFY(Oxal_TableImageFromCbor(later.value.toArray().at(1), due));
    // ADMIN is the only user at this point.
    QCOMPARE(due.rows.size(), 1);
    QCOMPARE(due.rows[0][1].toString(), QStringLiteral("ADMIN"));
    // Silence can only be checked by waiting a while, here 300 ms. The asker has its message by
    // now.
    QVERIFY(other.client.messages(1, 300).isEmpty()); // addressed to the asker only
}

void TestAsyncRequests::failedRequestArrivesAsAnErrorMessage()
{
    TAsyncClient asker(m_server.port());
    QVERIFY(asker.ok);
    const TOxalReply accepted = asker.client.call(OxalService::Set, OxalFunction::AlarmData,
                                                  {QStringLiteral("select NO_SUCH_COLUMN from T_USERS")});
    // The faulty column does not stop the request from being accepted; the error comes with the
    // later message.
    QVERIFY(!accepted.isError());
    const TOxalReply later = asker.awaitReply();
    QCOMPARE(later.id, accepted.id);
    QVERIFY(later.isError());
    QVERIFY2(later.error.contains(QLatin1String("NO_SUCH_COLUMN")), qPrintable(later.error));
}

void TestAsyncRequests::refusedRequestSendsNoMessage()
{
    // A bare client, because TAsyncClient would log in. It listens to every subject under RES, so
    // a message to any node would be noticed.
    TServerTestClient client;
    QVERIFY(client.connectTo(m_server.port()));
    QVERIFY(client.subscribe({QStringLiteral("RES.>")}));
    const TOxalReply refused = client.call(OxalService::Set, OxalFunction::AlarmData, {QStringLiteral("select 1 from RDB$DATABASE")});
    // The statement itself is valid, so the refusal is due to the login alone, and it comes in the
    // immediate reply.
    QCOMPARE(refused.error, QStringLiteral("not logged in"));
    QVERIFY(client.messages(1, 300).isEmpty());
}

void TestAsyncRequests::waitedRequestIsAnsweredWhileAnAsyncOneRuns()
{
    TAsyncClient asker(m_server.port());
    QVERIFY(asker.ok);
    // Joins a system table with itself twice without a condition, so the work grows with the cube
    // of its rows: 200 rows would make 8,000,000 combinations. That keeps the request busy while
    // the next one is answered.
    QVERIFY(!asker.client.call(OxalService::Set, OxalFunction::AlarmData,
                               {QStringLiteral("select count(*) from RDB$TYPES a, RDB$TYPES b, RDB$TYPES c")}).isError());
    const TOxalReply lock = asker.client.call(OxalService::Advf, OxalFunction::RequestLock,
                                              {asker.node, QString(), QString(), 9, QStringLiteral("1"), 1, QString(), QString()});
    QVERIFY2(!lock.isError(), qPrintable(lock.error));
    // A timeout of 0 does not wait for the outcome. The check holds only while the count takes
    // longer than the lock request.
    QVERIFY(asker.client.messages(1, 0).isEmpty()); // the slow one is still running
    // The slow request must still finish properly after the other was answered in between.
    QVERIFY(!asker.awaitReply(60000).isError());
}

void TestAsyncRequests::backupRestoresToADatabaseThatOpens()
{
    TAsyncClient asker(m_server.port());
    QVERIFY(asker.ok);
    const TOxalReply accepted = backup(asker.client, asker.node, QStringLiteral("office.fbk"), QStringLiteral("-b -v -t"));
    QVERIFY2(!accepted.isError(), qPrintable(accepted.error));
    const TOxalReply later = asker.awaitReply(60000);
    QVERIFY2(!later.isError(), qPrintable(later.error));
    const QString lines = later.value.toString();
    // Compared as an optional, so a reply without the RES_INT line fails instead of passing for 0.
    QCOMPARE(Oxal_LineInteger(lines, QStringLiteral("RES_INT")), std::optional<qint64>(0));
    QVERIFY(Oxal_LineInteger(lines, QStringLiteral("DURATION")).has_value());
    const QString file = QDir(m_server.backupFolder()).filePath(QStringLiteral("office.fbk"));
    QVERIFY(QFileInfo(file).size() > 0);

    // Declared before the attachment and the transaction, so the folder is removed only after both
    // are gone.
    QTemporaryDir restored;
    const QString database = restored.filePath(QStringLiteral("restored.fdb"));
    // Restoring and then querying the copy shows that the file is a usable backup, which its size
    // alone would not.
    Oxal_FbRestore(file, database);
    TOxalFbAttachment attachment = TOxalFbAttachment::attach(database);
    TOxalFbTransaction transaction(attachment);
    QCOMPARE(Oxal_FbQueryImage(transaction, QStringLiteral("select USR_NAME from T_USERS")).rows[0][0].toString(),
             QStringLiteral("ADMIN"));
}

// The first seven rows pair a refused file name with no switches; the last pairs an acceptable
// name with a refused switch.
void TestAsyncRequests::backupOutsideTheFolderIsRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("switches");
    QTest::newRow("parent") << QStringLiteral("../escape.fbk") << QString();
    QTest::newRow("absolute") << QStringLiteral("/tmp/escape.fbk") << QString();
    QTest::newRow("subfolder") << QStringLiteral("sub/escape.fbk") << QString();
    // The doubled backslash is one character in the name. On Linux it is no separator, so this
    // name must be refused by a rule of its own.
    QTest::newRow("backslash") << QStringLiteral("..\\escape.fbk") << QString();
    QTest::newRow("dots") << QStringLiteral("..") << QString();
    QTest::newRow("empty") << QString() << QString();
    // This name has no separator and would stay inside the folder, so it is refused for the name
    // itself.
    QTest::newRow("an unfinished backup's") << QStringLiteral(".unfinished-backup.ok.fbk") << QString();
    QTest::newRow("unknown switch") << QStringLiteral("ok.fbk") << QStringLiteral("-b -se localhost:service_mgr");
}

void TestAsyncRequests::backupOutsideTheFolderIsRefused()
{
    QFETCH(QString, file);
    QFETCH(QString, switches);
    TAsyncClient asker(m_server.port());
    QVERIFY(asker.ok);
    // The request is accepted even with a bad name or switch; the refusal follows in the later
    // message.
    QVERIFY(!backup(asker.client, asker.node, file, switches).isError());
    const TOxalReply later = asker.awaitReply();
    QVERIFY(!later.isError());
    QCOMPARE(Oxal_LineInteger(later.value.toString(), QStringLiteral("RES_INT")), std::optional<qint64>(1));
    // A missing RES_DESCR line and a blank one both fail here: a refusal has to give its reason.
    QVERIFY(!Oxal_LineValue(later.value.toString(), QStringLiteral("RES_DESCR")).value_or(QString()).isEmpty());
    // All three places are checked for every row, whichever name was sent. A file already there
    // from elsewhere would fail the test, so no other test may write to these names.
    QVERIFY(!QFileInfo::exists(QDir(m_server.backupFolder()).filePath(QStringLiteral("../escape.fbk"))));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/escape.fbk")));
    QVERIFY(!QFileInfo::exists(QDir(m_server.backupFolder()).filePath(QStringLiteral("ok.fbk"))));
}

// Only the server's user may read a backup, also one written over an older
// file that others could read.
void TestAsyncRequests::backupIsPrivate()
{
    const QString file = QDir(m_server.backupFolder()).filePath(QStringLiteral("private.fbk"));
    QCOMPARE(backupResult(QStringLiteral("private.fbk"), m_server.port()), 0);
    QCOMPARE(modeOf(file), mode_t(0600));
    QVERIFY(QFileInfo(file).size() > 0);
    // Opens the finished backup to group and others, mode 0644, so that the second run has to
    // bring it back to 0600.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup));
    QCOMPARE(backupResult(QStringLiteral("private.fbk"), m_server.port()), 0);
    QCOMPARE(modeOf(file), mode_t(0600));
}

// A link planted in the backup folder under the backup's name does not make
// the server write where it points.
void TestAsyncRequests::backupFollowsNoSymbolicLink()
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("precious.txt"));
    QFile precious(target);
    QVERIFY(precious.open(QIODevice::WriteOnly) && precious.write("keep") == 4);
    precious.close();
    // No backup need have run before this test, and the link can only be made in a folder that
    // exists.
    QDir().mkpath(m_server.backupFolder());
    QVERIFY(QFile::link(target, QDir(m_server.backupFolder()).filePath(QStringLiteral("linked.fbk"))));
    // The backup must be refused, not merely written elsewhere; the file the link names is then
    // read to show it is unchanged.
    QCOMPARE(backupResult(QStringLiteral("linked.fbk"), m_server.port()), 1);
    QVERIFY(precious.open(QIODevice::ReadOnly));
    QCOMPARE(precious.readAll(), QByteArray("keep"));
    QVERIFY(!QFileInfo::exists(elsewhere.filePath(QStringLiteral("missing.txt"))));
    // A link to nothing is a case of its own: an existence check that follows links says no file
    // is there, yet opening the name for writing would create the file it points to.
    QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("missing.txt")),
                        QDir(m_server.backupFolder()).filePath(QStringLiteral("dangling.fbk"))));
    QCOMPARE(backupResult(QStringLiteral("dangling.fbk"), m_server.port()), 1);
    QVERIFY(!QFileInfo::exists(elsewhere.filePath(QStringLiteral("missing.txt"))));
}

// In the two right columns 1 is a row that grants, 0 a row that withholds. The user's row
// overrides the role's, but only where the role has one: role 0 with user 1 is allowed, no role
// row with user 1 is not.
void TestAsyncRequests::backupNeedsTheBackupRight_data()
{
    QTest::addColumn<int>("roleRight");
    QTest::addColumn<int>("userRight");
    QTest::addColumn<bool>("allowed");
    // -1: no row of that kind.
    QTest::newRow("no right") << -1 << -1 << false;
    QTest::newRow("the role's right") << 1 << -1 << true;
    QTest::newRow("the role's right, taken from the user") << 1 << 0 << false;
    QTest::newRow("the user's own row without the role's") << -1 << 1 << false;
    QTest::newRow("the role's row without the right, given to the user") << 0 << 1 << true;
}

void TestAsyncRequests::backupNeedsTheBackupRight()
{
    QFETCH(int, roleRight);
    QFETCH(int, userRight);
    QFETCH(bool, allowed);
    constexpr int role = 5;
    // Each data row gets a new user, so a T_USER_SELECTIONS row written for an earlier one has no
    // effect. The role is shared, so its rights are deleted and written anew below.
    static int users = 0;
    const QString name = QStringLiteral("BACKER%1").arg(++users);
    const int user = m_server.addUser(name, QStringLiteral("backer-1"));
    // Inserts the role for the first data row and updates it for the later ones.
    m_server.execute(QStringLiteral("update or insert into T_ROLES (ROLE_ID, ROLE_NAME, ROLE_UNAME) "
                                    "values (?, 'Συνεργάτες', 'ΣΥΝΕΡΓΑΤΕΣ') matching (ROLE_ID)"), {role});
    m_server.execute(QStringLiteral("update T_USERS set USR_ROLE = ? where USR_ID = ?"), {role, user});
    m_server.execute(QStringLiteral("delete from T_ROLE_SELECTIONS where RSE_ROLE_ID = ?"), {role});
    // -1 writes no row, while 0 writes one that withholds the right; the two must stay distinct.
    // Both tables refer to the same selection, 100001.
    if (roleRight >= 0)
        m_server.execute(QStringLiteral("insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY) "
                                        "values (gen_id(GEN_RSE_ID, 1), ?, 100001, ?)"), {role, roleRight});
    if (userRight >= 0)
        m_server.execute(QStringLiteral("insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY) "
                                        "values (gen_id(GEN_USE_ID, 1), ?, 100001, ?)"), {user, userRight});
    // Named after the user, such as BACKER1.fbk, so the existence check cannot meet the file of an
    // earlier data row.
    const QString file = name + QStringLiteral(".fbk");
    TAsyncClient asker(m_server.port(), name, QStringLiteral("backer-1"));
    QVERIFY(asker.ok);
    QVERIFY(!backup(asker.client, asker.node, file).isError());
    const TOxalReply later = asker.awaitReply(60000);
    QVERIFY2(!later.isError(), qPrintable(later.error));
    const QString lines = later.value.toString();
    QCOMPARE(Oxal_LineInteger(lines, QStringLiteral("RES_INT")), std::optional<qint64>(allowed ? 0 : 1));
    // The file must exist exactly when the backup was allowed, so a refusal that still wrote
    // something fails.
    QCOMPARE(QFileInfo::exists(QDir(m_server.backupFolder()).filePath(file)), allowed);
    if (!allowed)
        QCOMPARE(Oxal_LineValue(lines, QStringLiteral("RES_DESCR")).value_or(QString()),
                 QStringLiteral("Δεν έχετε δικαίωμα λήψης αντιγράφων ασφαλείας."));
}

// A backup the engine refuses (its database user may read nothing) leaves
// the earlier file of that name, and nothing beside it.
void TestAsyncRequests::failedBackupLeavesTheEarlierFile()
{
    QVERIFY(QDir().mkpath(m_server.backupFolder()));
    const QString file = QDir(m_server.backupFolder()).filePath(QStringLiteral("kept.fbk"));
    QFile earlier(file);
    // The text is 18 bytes long, so a short write fails here and not in the later comparison.
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("yesterday's backup") == 18);
    earlier.close();
    // The name and folder are acceptable, so the failure comes from the backup itself, started
    // with a database user that has no access.
    QCOMPARE(backupResult(QStringLiteral("kept.fbk"), m_server.port(), QStringLiteral("NOBODY"), QStringLiteral("x")), 1);
    QCOMPARE(contentsOf(file), QByteArray("yesterday's backup"));
    // The stars on both sides and the Hidden filter also find names such as
    // .unfinished-backup.kept.fbk, so a partial file left behind would show up in the list.
    QCOMPARE(QDir(m_server.backupFolder()).entryList({QStringLiteral("*kept.fbk*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("kept.fbk")});
}

// Ten requests at once: each is answered, either with its backup or with
// the reason that another one runs, and no backup starts before the one
// before it has ended.
void TestAsyncRequests::backupsRunOneAtATime()
{
    constexpr int Requests = 10;
    // Held by pointer, so a growing vector moves only pointers and never a connected client.
    std::vector<std::unique_ptr<TAsyncClient>> askers;
    for (int i = 0; i < Requests; ++i) {
        askers.push_back(std::make_unique<TAsyncClient>(m_server.port()));
        QVERIFY(askers.back()->ok);
    }
    // All clients are logged in by now and no outcome is read until every request is out, so the
    // requests overlap. Waiting for each in turn would let one backup end before the next was
    // asked for.
    for (int i = 0; i < Requests; ++i)
        QVERIFY(!backup(askers[i]->client, askers[i]->node, QStringLiteral("turn%1.fbk").arg(i)).isError());
    int done = 0;
    for (int i = 0; i < Requests; ++i) {
        // Outcomes may come in any order across the clients, but each goes to its own node, so
        // reading them by index mixes nothing up.
        const TOxalReply later = askers[i]->awaitReply(60000);
        QVERIFY2(!later.isError(), qPrintable(later.error));
        const QString lines = later.value.toString();
        const bool made = Oxal_LineInteger(lines, QStringLiteral("RES_INT")) == std::optional<qint64>(0);
        if (!made)
            QCOMPARE(Oxal_LineValue(lines, QStringLiteral("RES_DESCR")).value_or(QString()),
                     QStringLiteral("Τρέχει ήδη άλλη λήψη αντιγράφου ασφαλείας στον server· ζητήστε τη ξανά όταν τελειώσει."));
        QCOMPARE(QFileInfo::exists(QDir(m_server.backupFolder()).filePath(QStringLiteral("turn%1.fbk").arg(i))), made);
        done += made ? 1 : 0;
    }
    QVERIFY(done >= 1);
    // At least one request must have met a running backup; if all ten were made, the refusal would
    // not have been tested.
    QVERIFY(done < Requests);
    // In the log each start is followed by its own end before the next start.
    bool running = false;
    // Only lines about this test's turn files count, since the log also holds the backups of
    // earlier tests. Start, done, start, done passes; a second start before a done fails at that
    // line, and so does a done without a start.
    for (const QString &line : m_server.logText().split(u'\n')) {
        if (!line.contains(QLatin1String("backup to")) || !line.contains(QLatin1String("turn")))
            continue;
        if (line.endsWith(QLatin1String(" started"))) {
            QVERIFY2(!running, qPrintable(line));
            running = true;
        } else if (line.contains(QLatin1String(" done in "))) {
            QVERIFY2(running, qPrintable(line));
            running = false;
        }
    }
    // The last start needs its end as well.
    QVERIFY(!running);
}

// The tests need an event loop but no windows, so the application is created without the GUI part.
QTEST_GUILESS_MAIN(TestAsyncRequests)
#include "tst_AsyncRequests.moc"
