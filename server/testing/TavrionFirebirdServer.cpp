/*
 * Runs a Firebird server process for tests out of a temporary root folder. The first start() lays
 * out the root, has isql make the security database there, launches the server and polls its port
 * until a connection succeeds. Later starts skip the first two steps, so port and password stay
 * the same. Both isql and the server get the environment built in Private, which points them at
 * that root. A failing step returns false and leaves its reason for errorText().
 */
#include "TavrionFirebirdServer.h"

#include <Oxal_FbRoot.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>
#include <sys/prctl.h>

namespace {

// Bounds against a hang only: on a busy machine a program starts late.
constexpr int HangGuardMs = 60000;

const QString ServerProgram = QStringLiteral(TAVRION_FIREBIRD_SERVER_PROGRAM);
const QString IsqlProgram = QStringLiteral(TAVRION_FIREBIRD_ISQL);
const QString SecurityScript = QStringLiteral(TAVRION_FIREBIRD_SECURITY_SQL);

// Listening on port 0 lets the system pick an unused port. The probe closes as it goes out of
// scope, which releases the port for the server; a result of 0 means that listening failed.
quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// Four 32-bit words from the system's generator give 16 bytes, written as 32 hex digits. Only 0-9
// and a-f occur, so the password can stand between single quotes in the isql script without
// escaping.
QString randomPassword()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

struct TTavrionFirebirdServer::Private
{
    // Declared before process and so destroyed after it: the folder is removed only once the
    // process object is gone.
    QTemporaryDir root;
    QProcess process;
    quint16 port = 0;
    QString password = randomPassword();
    QString error;
    // Set once the root and the security database both exist; a failed preparation leaves it
    // false, and the next start() begins it anew.
    bool prepared = false;

    QString path(const QString &name) const { return root.filePath(name); }

    // The server and the tools run on this root alone, never on the
    // embedded engine's, nor with a login from the environment.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FIREBIRD"), root.path());
        env.insert(QStringLiteral("FIREBIRD_LOCK"), path(QStringLiteral("lock")));
        env.remove(QStringLiteral("ISC_USER"));
        env.remove(QStringLiteral("ISC_PASSWORD"));
        return env;
    }

    bool fail(const QString &reason)
    {
        error = reason;
        return false;
    }
};

TTavrionFirebirdServer::TTavrionFirebirdServer()
    : d(std::make_unique<Private>())
{
}

TTavrionFirebirdServer::~TTavrionFirebirdServer()
{
    stop();
}

bool TTavrionFirebirdServer::start()
{
    if (isRunning())
        return true;
    // The order matters: isql needs the folders, firebird.conf and engine parts that prepareRoot()
    // puts in place, and it is not run when that step fails.
    if (!d->prepared && !(prepareRoot() && makeSecurityDatabase()))
        return false;
    d->prepared = true;
    d->process.setProcessEnvironment(d->environment());
    d->process.setWorkingDirectory(d->root.path());
    d->process.setProcessChannelMode(QProcess::MergedChannels);
    // A test program that dies leaves no server behind.
    d->process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    d->process.start(ServerProgram, {});
    if (!d->process.waitForStarted(HangGuardMs))
        return d->fail(QStringLiteral("the Firebird server %1 did not start: %2").arg(ServerProgram, d->process.errorString()));
    return waitUntilListening();
}

bool TTavrionFirebirdServer::prepareRoot()
{
    if (!QFile::exists(ServerProgram))
        return d->fail(QStringLiteral("no Firebird server program at %1 (scripts/deps installs firebird3.0-server)")
                           .arg(ServerProgram));
    if (!d->root.isValid())
        return d->fail(QStringLiteral("no temporary folder for the Firebird server"));
    d->port = freePort();
    if (d->port == 0)
        return d->fail(QStringLiteral("no free port for the Firebird server"));
    QDir folder(d->root.path());
    if (!folder.mkpath(QStringLiteral("lock")) || !folder.mkpath(QStringLiteral("data")))
        return d->fail(QStringLiteral("cannot make the Firebird server's folders in %1").arg(d->root.path()));
    // As an office's server must be set up: no native libraries, no
    // external files, and reached on loopback only here.
    const QString config = QStringLiteral("ServerMode = Super\n"
                                          "RemoteServicePort = %1\n"
                                          "RemoteBindAddress = 127.0.0.1\n"
                                          "UdfAccess = None\n"
                                          "ExternalFileAccess = None\n"
                                          "SecurityDatabase = %2\n"
                                          "IpcName = TAVRION_TEST_%1\n")
                               .arg(d->port)
                               .arg(d->path(QStringLiteral("security3.fdb")));
    // Both %1 markers above took the port, as arg() replaces every occurrence of the
    // lowest-numbered marker: port 40123 gives RemoteServicePort = 40123 and IpcName =
    // TAVRION_TEST_40123, so servers on different ports get different IPC names.
    if (!writeFile(d->path(QStringLiteral("firebird.conf")), config.toUtf8()))
        return d->fail(QStringLiteral("cannot write the Firebird server's firebird.conf"));
    return Oxal_FbLinkEngineParts(d->root.path(), &d->error);
}

// Made as the package makes the system's own, by the engine's own tool on
// the server's root, with SYSDBA's password set at once.
bool TTavrionFirebirdServer::makeSecurityDatabase()
{
    const QString script = QStringLiteral("create database '%1' user SYSDBA;\n"
                                          "input '%2';\n"
                                          "commit;\n"
                                          "create or alter user SYSDBA password '%3';\n"
                                          "commit;\n")
                               .arg(d->path(QStringLiteral("security3.fdb")), SecurityScript, d->password);
    QProcess isql;
    isql.setProcessEnvironment(d->environment());
    isql.setWorkingDirectory(d->root.path());
    isql.setProcessChannelMode(QProcess::MergedChannels);
    // With -bail isql ends at the first failing statement with a nonzero exit code, which the
    // check below turns into a failure.
    isql.start(IsqlProgram, {QStringLiteral("-q"), QStringLiteral("-bail")});
    if (!isql.waitForStarted(HangGuardMs))
        return d->fail(QStringLiteral("%1 did not start: %2").arg(IsqlProgram, isql.errorString()));
    isql.write(script.toUtf8());
    // End of input is what makes isql finish: the script has no quit, so without this
    // waitForFinished() would run into its time limit.
    isql.closeWriteChannel();
    if (!isql.waitForFinished(HangGuardMs) || isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        return d->fail(QStringLiteral("the Firebird server's security database was not made: %1")
                           .arg(QString::fromLocal8Bit(isql.readAll())));
    return true;
}

bool TTavrionFirebirdServer::waitUntilListening()
{
    const QDeadlineTimer patience(HangGuardMs);
    while (!patience.hasExpired()) {
        if (d->process.state() != QProcess::Running)
            return d->fail(QStringLiteral("the Firebird server ended at its start: %1")
                               .arg(QString::fromLocal8Bit(d->process.readAll())));
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, d->port);
        if (probe.waitForConnected(200))
            return true;
        // A refused connection can fail well before the 200 ms are up, so this pause paces the
        // attempts.
        QThread::msleep(20);
    }
    return d->fail(QStringLiteral("the Firebird server does not listen on port %1").arg(d->port));
}

void TTavrionFirebirdServer::stop()
{
    // processId() is 0 when there is no process, and kill() with 0 would signal the test program's
    // own process group.
    if (d->process.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(d->process.processId()), SIGTERM);
    if (!d->process.waitForFinished(3000)) {
        d->process.kill();
        d->process.waitForFinished(5000);
    }
}

bool TTavrionFirebirdServer::isRunning() const
{
    return d->process.state() == QProcess::Running;
}

const QString &TTavrionFirebirdServer::errorText() const
{
    return d->error;
}

quint16 TTavrionFirebirdServer::port() const
{
    return d->port;
}

TOxalFbLogin TTavrionFirebirdServer::owner() const
{
    TOxalFbLogin login;
    login.user = QStringLiteral("SYSDBA");
    login.password = d->password;
    return login;
}

QString TTavrionFirebirdServer::dataFolder() const
{
    return d->path(QStringLiteral("data"));
}

QString TTavrionFirebirdServer::databaseOnServer(const QString &file) const
{
    return QStringLiteral("127.0.0.1/%1:%2/%3").arg(d->port).arg(dataFolder(), file);
}

TTavrionFirebirdServer *TTavrionFirebirdServer::shared(QString *error)
{
    // Made on the first call and destroyed at program exit, where its destructor stops the
    // process. Since start() runs on every call, a server that was stopped is started again. The
    // caller must pass a non-null error and does not own the result.
    static TTavrionFirebirdServer server;
    if (!server.start()) {
        *error = server.errorText();
        return nullptr;
    }
    return &server;
}
