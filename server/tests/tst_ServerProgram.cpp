/*
 * Runs the built server program as a process of its own and judges it from outside: by its exit
 * code, its output, the files it leaves and the answers on its port. The tests start it through
 * startServer, which waits for the ready line and gives the port, or 0 where the program refuses
 * to serve. Tests that need a finished database take a copy of the one made in initTestCase, each
 * under its own name in a shared temporary folder. A server that came up is ended by a signal and
 * waited for before its results are read.
 */
#include "RawTestClient.h"
#include "ServerTestClient.h"

#include <TavrionTestServer.h>

#include <Oxal_ResolveDelta.h>


#include <QNetworkInterface>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// The tavrion-server program itself: its command line, its one ready line,
// the creation of a database and a clean end on SIGTERM.
class TestServerProgram : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before the other slots; officeDatabase depends on the database it leaves.
    void initTestCase();
    void badCommandLines_data();
    void badCommandLines();
    void newDatabaseNeedsAdminPassword_data();
    void newDatabaseNeedsAdminPassword();
    void createsServesAndEndsOnTerm();
    void listensOnlyOnTheNamedAddress();
    void termEndsALongQuery();
    void loadsNeitherQtGuiNorWidgets();
    void logGoesToStandardErrorOrItsFile();
    void backupKilledHalfWayLeavesTheEarlierFile();

private:
    // Starts the program; returns the port of its ready line, 0 when none came.
    quint16 startServer(QProcess &process, const QStringList &args, const QString &adminPassword);
    // An office database as a server makes one, copied from the one the
    // tests keep: making one takes far longer than what the tests check
    // with it (createsServesAndEndsOnTerm makes its own).
    QString officeDatabase(const QString &name);
    QString m_program;
    // Shared by all tests and removed with the object, so each file in it needs a name no other
    // test uses.
    QTemporaryDir m_folder;
    TTavrionTestServer m_made; // started once, for the database it leaves
};

void TestServerProgram::initTestCase()
{
    // Without the variable the path is just /bin/tavrion-server, and the check below prints it
    // when nothing is there.
    m_program = qEnvironmentVariable("TAVRION_BUILD_DIR") + QStringLiteral("/bin/tavrion-server");
    QVERIFY2(QFile::exists(m_program), qPrintable(m_program));
    QVERIFY(m_folder.isValid());
    QVERIFY2(m_made.start(), qPrintable(m_made.errorText()));
    // Stopped before the first copy is taken, so that no server has the file open while it is
    // copied. The object itself stays, as officeDatabase asks it for the path.
    m_made.stop();
}

quint16 TestServerProgram::startServer(QProcess &process, const QStringList &args, const QString &adminPassword)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A password set in the environment of the test run must not reach the program, or the cases
    // without one would test nothing. An empty adminPassword leaves the variable unset, not empty.
    env.remove(QStringLiteral("TAVRION_ADMIN_PASSWORD"));
    if (!adminPassword.isEmpty())
        env.insert(QStringLiteral("TAVRION_ADMIN_PASSWORD"), adminPassword);
    process.setProcessEnvironment(env);
    process.start(m_program, args);
    if (!process.waitForStarted(60000))
        return 0;
    // Ends with a whole line or with the process, so a program that refuses its command line does
    // not hold the test up. No event loop runs here: waitForReadyRead is what takes in the output
    // and notices the end of the process.
    while (!process.canReadLine() && process.state() == QProcess::Running)
        process.waitForReadyRead(200);
    const QByteArray line = process.readLine();
    // When the process ended in the middle of a line, readLine gives the rest without a line
    // break; such a line is not taken for a port.
    if (!line.startsWith("listening on ") || !line.endsWith('\n'))
        return 0;
    // The text before the port is 13 characters long: "listening on 40123\n" leaves "40123\n",
    // trimmed and read as 40123. Text that is no number gives 0, the same as no ready line.
    return quint16(line.mid(13).trimmed().toUInt());
}

QString TestServerProgram::officeDatabase(const QString &name)
{
    const QString path = m_folder.filePath(name);
    // QFile::copy does not overwrite, so a name used twice gives an empty string, as does a failed
    // copy. Callers check for it before they start a server.
    return QFile::copy(m_made.databasePath(), path) ? path : QString();
}

void TestServerProgram::badCommandLines_data()
{
    QTest::addColumn<QStringList>("args");
    // The one row without a database. The others name one, so the option that follows it is the
    // only thing wrong with them.
    QTest::newRow("no database") << QStringList{QStringLiteral("--port"), QStringLiteral("0")};
    QTest::newRow("port not a number") << QStringList{QStringLiteral("--database"), QStringLiteral("x.fdb"), QStringLiteral("--port"), QStringLiteral("ten")};
    // The largest port is 65535. Cut down to 16 bits, 70000 would become 4464, a port that looks
    // valid.
    QTest::newRow("port too large") << QStringList{QStringLiteral("--database"), QStringLiteral("x.fdb"), QStringLiteral("--port"), QStringLiteral("70000")};
    QTest::newRow("listen not an address") << QStringList{QStringLiteral("--database"), QStringLiteral("x.fdb"), QStringLiteral("--listen"), QStringLiteral("office-server")};
    QTest::newRow("unread bound not a number") << QStringList{QStringLiteral("--database"), QStringLiteral("x.fdb"), QStringLiteral("--max-unread-mb"), QStringLiteral("lots")};
    QTest::newRow("unread bound zero") << QStringList{QStringLiteral("--database"), QStringLiteral("x.fdb"), QStringLiteral("--max-unread-mb"), QStringLiteral("0")};
    QTest::newRow("unsent budget not a number") << QStringList{QStringLiteral("--database"), QStringLiteral("x.fdb"), QStringLiteral("--max-unsent-mb"), QStringLiteral("half")};
    QTest::newRow("login time-out zero") << QStringList{QStringLiteral("--database"), QStringLiteral("x.fdb"), QStringLiteral("--login-timeout"), QStringLiteral("0")};
    QTest::newRow("cap before login not a number") << QStringList{QStringLiteral("--database"), QStringLiteral("x.fdb"), QStringLiteral("--max-before-login"), QStringLiteral("many")};
    QTest::newRow("cap per address negative") << QStringList{QStringLiteral("--database"), QStringLiteral("x.fdb"), QStringLiteral("--max-before-login-per-address"), QStringLiteral("-8")};
    // The double quote would close a quoted name inside an SQL statement and the rest would be
    // read as part of the statement.
    QTest::newRow("client user not a plain name") << QStringList{QStringLiteral("--database"), QStringLiteral("x.fdb"), QStringLiteral("--client-user"), QStringLiteral("OFFICE\" password 'x")};
    // SYSDBA is the owner in Firebird; in small letters it has to be recognised just the same.
    QTest::newRow("client user the owner") << QStringList{QStringLiteral("--database"), QStringLiteral("x.fdb"), QStringLiteral("--client-user"), QStringLiteral("sysdba")};
    // Firebird keeps names that begin with RDB$ for itself.
    QTest::newRow("client user the engine's own") << QStringList{QStringLiteral("--database"), QStringLiteral("x.fdb"), QStringLiteral("--client-user"), QStringLiteral("RDB$ADMIN")};
}

void TestServerProgram::badCommandLines()
{
    QFETCH(QStringList, args);
    QProcess process;
    // The password "pw" is shorter than the "abc" that newDatabaseNeedsAdminPassword sees refused
    // with exit code 1. The 2 expected below therefore shows that the command line is judged
    // before the password.
    QCOMPARE(startServer(process, args, QStringLiteral("pw")), 0);
    // startServer can return on the end of the output, before the process is seen to end; the exit
    // code counts only after that.
    QTRY_COMPARE(process.state(), QProcess::NotRunning);
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardError().contains("usage: tavrion-server --database PATH [--port N] [--listen ADDRESS] [--compress]"));
}

void TestServerProgram::newDatabaseNeedsAdminPassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("none") << QString();
    QTest::newRow("three characters") << QStringLiteral("abc");
    // The login dialog takes 32 characters: a longer password could never be typed in.
    QTest::newRow("33 characters") << QString(33, u'a');
}

void TestServerProgram::newDatabaseNeedsAdminPassword()
{
    QFETCH(QString, password);
    // The rows share this name. A file left behind by one row would be opened by the next as an
    // existing database, which needs no password, so the check at the end guards the following row
    // too.
    const QString database = m_folder.filePath(QStringLiteral("refused.fdb"));
    QProcess process;
    QCOMPARE(startServer(process, {QStringLiteral("--database"), database, QStringLiteral("--port"), QStringLiteral("0")}, password), 0);
    QTRY_COMPARE(process.state(), QProcess::NotRunning);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardError().contains("TAVRION_ADMIN_PASSWORD"));
    QVERIFY(!QFile::exists(database));
}

void TestServerProgram::createsServesAndEndsOnTerm()
{
    const QString database = m_folder.filePath(QStringLiteral("office.fdb"));
    // With port 0 the system picks a free port, so tests do not collide with other programs; the
    // ready line is the way to learn which one it was.
    const QStringList args{QStringLiteral("--database"), database, QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--compress")};
    for (int run = 0; run < 2; ++run) { // the second run opens what the first created, without a password
        QProcess process;
        const quint16 port = startServer(process, args, run == 0 ? QStringLiteral("secret") : QString());
        QVERIFY2(port > 0, process.readAllStandardError().constData());
        {
            TServerTestClient client;
            QVERIFY(client.connectTo(port));
            // The database is created with "secret" and the login sends "SECRET": the case of the
            // password makes no difference. In the second run this also shows that the password
            // was kept in the database.
            QCOMPARE(client.login(QStringLiteral("0123456789"), QStringLiteral("ADMIN"), QStringLiteral("SECRET")), 1);
        }
        ::kill(pid_t(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(60000));
        // A process that SIGTERM ends by default counts as CrashExit. NormalExit with code 0 means
        // the program caught the signal and returned by itself.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(process.readAllStandardOutput(), QByteArray()); // nothing after the one ready line
    }
}

// A server for one machine answers on the loopback only: another address of
// the machine finds nobody listening.
void TestServerProgram::listensOnlyOnTheNamedAddress()
{
    // Ends up as the last IPv4 address that is not a loopback one; which one it is does not
    // matter. It stays null on a machine without a network, and the test is skipped.
    QHostAddress other;
    for (const QHostAddress &address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            other = address;
    if (other.isNull())
        QSKIP("the machine has no address but the loopback");
    const QString database = officeDatabase(QStringLiteral("listen.fdb"));
    QVERIFY(!database.isEmpty());
    QProcess process;
    const quint16 port = startServer(process, {QStringLiteral("--database"), database, QStringLiteral("--port"), QStringLiteral("0"),
                                               QStringLiteral("--listen"), QStringLiteral("127.0.0.1")},
                                     QString());
    QVERIFY2(port > 0, process.readAllStandardError().constData());
    TServerTestClient loopback;
    // Shows that the server does answer on this port, so the failure below is due to the address
    // and not to a dead server.
    QVERIFY(loopback.connectTo(port));
    QTcpSocket outside;
    outside.connectToHost(other, port);
    QVERIFY(!outside.waitForConnected(3000));
    // A time-out would prove less: a packet filter can cause it as well. Refused means that the
    // machine answered and nobody listens there.
    QCOMPARE(outside.error(), QAbstractSocket::ConnectionRefusedError);
    ::kill(pid_t(process.processId()), SIGTERM);
    QVERIFY(process.waitForFinished(60000));
}

// A statement that would run for hours is cancelled on the database, and the
// server is gone soon after SIGTERM.
void TestServerProgram::termEndsALongQuery()
{
    const QString database = officeDatabase(QStringLiteral("long.fdb"));
    QVERIFY(!database.isEmpty());
    QProcess process;
    const quint16 port = startServer(process, {QStringLiteral("--database"), database, QStringLiteral("--port"),
                                               QStringLiteral("0")}, QString());
    QVERIFY2(port > 0, process.readAllStandardError().constData());
    // The raw client sends a request and reads the reply in separate steps, so the test can go on
    // while the statement runs.
    TRawTestClient client(port);
    const QString session = client.login(QStringLiteral("0123456780"), TTavrionTestServer::adminUser(),
                                         TTavrionTestServer::adminPassword());
    QVERIFY(!session.isEmpty());
    // The loop counts to 100,000,000,000; at ten million steps a second that takes 10,000 seconds,
    // nearly three hours. The suspend comes after the loop, so no row can be fetched before the
    // count is done.
    TOxalRequest request = TRawTestClient::request(
        2, OxalService::Main, OxalFunction::QueryOpen,
        {QStringLiteral("execute block returns (N bigint) as declare I bigint = 0; "
                        "begin while (I < 100000000000) do I = I + 1; N = I; suspend; end"),
         Oxal_ParamsToCbor({})});
    // Without the session the server would answer at once that nobody is logged in, and no
    // statement would run.
    request.session = session;
    QVERIFY(client.send(request));
    // No reply within a second. An error in the statement would bring one, so this also makes sure
    // that the signal meets a running query.
    QVERIFY(!client.next(1000)); // still running

    // Gone long before the hours of the statement, however busy the machine.
    ::kill(pid_t(process.processId()), SIGTERM);
    // This limit is the real check: a server that waited for the statement would still be running
    // after 60 seconds.
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

void TestServerProgram::loadsNeitherQtGuiNorWidgets()
{
    QProcess ldd;
    // Lists the libraries linked into the program, directly or through others. A plug-in opened at
    // run time does not show here, which is why the second half looks at the running process.
    ldd.start(QStringLiteral("ldd"), {m_program});
    QVERIFY(ldd.waitForFinished(60000));
    const QByteArray linked = ldd.readAllStandardOutput();
    QVERIFY2(linked.contains("libQt6Core.so"), linked.constData()); // ldd did list the libraries
    QVERIFY2(!linked.contains("libQt6Gui.so") && !linked.contains("libQt6Widgets.so"), linked.constData());

    // Nor does it load them while it serves (plug-ins included).
    QProcess process;
    const QString database = officeDatabase(QStringLiteral("loaded.fdb"));
    QVERIFY(!database.isEmpty());
    QVERIFY(startServer(process, {QStringLiteral("--database"), database, QStringLiteral("--port"), QStringLiteral("0")},
                        QString()) > 0);
    // On Linux this file lists what is mapped into the memory of the process, libraries loaded
    // later included. It goes away with the process, so it has to be read before the signal.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    // Guards the next check: an empty or unreadable list would contain neither library and pass.
    QVERIFY(mapped.contains("libQt6Core.so"));
    QVERIFY(!mapped.contains("libQt6Gui.so") && !mapped.contains("libQt6Widgets.so"));
    ::kill(pid_t(process.processId()), SIGTERM);
    QVERIFY(process.waitForFinished(60000));
}

void TestServerProgram::logGoesToStandardErrorOrItsFile()
{
    const QString database = officeDatabase(QStringLiteral("logged.fdb"));
    QVERIFY(!database.isEmpty());
    const QString logFile = m_folder.filePath(QStringLiteral("server.log"));
    const QStringList base{QStringLiteral("--database"), database, QStringLiteral("--port"), QStringLiteral("0")};
    // Two runs on the same database: first the log goes to standard error, then to the file.
    for (const bool toFile : {false, true}) {
        QProcess process;
        const quint16 port = startServer(process, toFile ? base + QStringList{QStringLiteral("--log-file"), logFile} : base,
                                         QString());
        QVERIFY(port > 0);
        {
            TServerTestClient client;
            QVERIFY(client.connectTo(port));
            // A refused login puts the user name into the log and gives the password a chance to
            // slip in. It is all capitals already, so the plain search below finds it even if it
            // was upper-cased on the way.
            QCOMPARE(client.login(QStringLiteral("0123456789"), QStringLiteral("ADMIN"), QStringLiteral("BADPASS77")), -12);
        }
        ::kill(pid_t(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(60000));
        QFile file(logFile);
        // Read after the process has ended, so the last line is in it. A log file that cannot be
        // opened gives an empty text, and the first check below fails.
        const QByteArray log = toFile ? (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray())
                                      : process.readAllStandardError();
        QVERIFY2(log.contains("server started: database "), log.constData());
        // The log holds the name as the login sent it, so the expected text goes through the same
        // Uni_UpperCase; a plain "ADMIN" would not match.
        QVERIFY2(log.contains("login refused: user \"" + Uni_UpperCase(QStringLiteral("ADMIN")).toUtf8() + "\" from 127.0.0.1"),
                 log.constData());
        QVERIFY2(log.contains("server stopped\n"), log.constData());
        QVERIFY(!log.contains("BADPASS77"));
        // With a log file the log goes there alone and not to both places.
        if (toFile)
            QCOMPARE(process.readAllStandardError(), QByteArray());
    }
}

// The server killed outright while a backup is being written: the earlier
// backup of that name is still there, and the next start removes what the
// unfinished one left.
void TestServerProgram::backupKilledHalfWayLeavesTheEarlierFile()
{
    const QString database = officeDatabase(QStringLiteral("killed.fdb"));
    QVERIFY(!database.isEmpty());
    {
        // enough data that the backup takes a while to write
        TTavrionTestServer::Options options;
        // Fills the very file the program opens later. The filler is destroyed at the end of this
        // block, before the program starts.
        options.database = database;
        TTavrionTestServer filler(options);
        QVERIFY2(filler.start(), qPrintable(filler.errorText()));
        filler.execute(QStringLiteral("create table T_BULK (B_TEXT varchar(4000))"));
        // 40,000 rows of 4,000 characters make 160 million characters. lpad fills up on the left,
        // so row 7 is 3,999 times x and then the 7.
        filler.execute(QStringLiteral("execute block as declare I integer = 0; begin "
                                      "while (I < 40000) do begin insert into T_BULK values (lpad(:I, 4000, 'x')); "
                                      "I = I + 1; end end"));
    }
    const QString folder = m_folder.filePath(QStringLiteral("killed-backups"));
    QVERIFY(QDir().mkpath(folder));
    const QString earlier = QDir(folder).filePath(QStringLiteral("daily.fbk"));
    QFile file(earlier);
    // The text is 18 bytes long. It need not be a real backup: it is compared byte for byte after
    // the kill.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("yesterday's backup") == 18);
    file.close();
    // The backup grows under this name beside the earlier file, which therefore stays whole until
    // the new one is done. The leading dot makes it a hidden file, hence QDir::Hidden in the
    // listing at the end.
    const QString unfinished = QDir(folder).filePath(QStringLiteral(".unfinished-backup.daily.fbk"));
    const QString logFile = m_folder.filePath(QStringLiteral("killed.log"));
    // Both starts use the same arguments: the second has to find the same backup folder, and what
    // it logs is read from the same file.
    const QStringList args{QStringLiteral("--database"), database, QStringLiteral("--port"), QStringLiteral("0"),
                           QStringLiteral("--backup-folder"), folder, QStringLiteral("--log-file"), logFile};

    QProcess process;
    const quint16 port = startServer(process, args, QString());
    QVERIFY2(port > 0, process.readAllStandardError().constData());
    TRawTestClient client(port);
    const QString session = client.login(QStringLiteral("0123456781"), TTavrionTestServer::adminUser(),
                                         TTavrionTestServer::adminPassword());
    QVERIFY(!session.isEmpty());
    // The backup is asked for by its plain file name; the folder comes from the command line of
    // the server.
    TOxalRequest request = TRawTestClient::request(
        2, OxalService::Backup, OxalFunction::Backup,
        {QStringLiteral("0123456781"), QStringLiteral("127.0.0.1"), QStringLiteral("PC-TEST"), QStringLiteral("daily.fbk"),
         QString(), QStringLiteral("SYSDBA"), QString()});
    request.session = session;
    request.kind = OxalCallKind::Async;
    QVERIFY(client.send(request));
    // Past 1,048,576 bytes the backup is surely being written. QFileInfo keeps what it has read,
    // so a new one is made for each try; for a file that does not exist yet the size is 0 and the
    // wait goes on.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(unfinished).size() > 1024 * 1024, 60000);
    ::kill(pid_t(process.processId()), SIGKILL);
    QVERIFY(process.waitForFinished(60000));
    // SIGKILL cannot be caught, so no code of the server had a chance to tidy up.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QFile log(logFile);
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Had the backup ended first, the kill would have interrupted nothing and the checks below
    // would prove nothing.
    QVERIFY2(!log.readAll().contains(" done in "), "the backup ended before the server was killed");
    log.close();
    // Has to be there now, or its absence after the restart would say nothing about the removal.
    QVERIFY(QFile::exists(unfinished));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("yesterday's backup"));
    file.close();

    QProcess restarted;
    QVERIFY(startServer(restarted, args, QString()) > 0);
    // Checked without waiting: the removal has to be done before the ready line is printed.
    QVERIFY(!QFile::exists(unfinished));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("daily.fbk")});
    ::kill(pid_t(restarted.processId()), SIGTERM);
    QVERIFY(restarted.waitForFinished(60000));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("removed the unfinished backup .unfinished-backup.daily.fbk"));
}

// Runs with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestServerProgram)
#include "tst_ServerProgram.moc"
