/*
 * Starts the server from its command line and environment. main() declares the options with their
 * defaults, checks the values together before the server is started, copies them into
 * TTavrionServerOptions and runs the event loop until the process is told to quit. Values that
 * fail the checks print the usage and return 2, a failed start prints its error and returns 1, and
 * otherwise the event loop's own code is returned.
 */
#include "Tavrion_DatabaseLocation.h"
#include "Tavrion_Server.h"
#include "Tavrion_UnsentBytes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <Oxal_LocalTimeZone.h>
#include <Oxal_QuitOnTermination.h>

namespace {

// A database on a Firebird server has no folder of ours by default: its
// backups need --backup-folder.
QString defaultBackupFolder(const QString &database)
{
    const TTavrionDatabaseLocation location = TTavrionDatabaseLocation::parse(database);
    if (!location.isEmbedded())
        return {};
    // For /srv/data/office.fdb this gives /srv/data/backup; a relative database path is resolved
    // against the current directory.
    return QFileInfo(location.file).absoluteDir().filePath(QStringLiteral("backup"));
}

// The clients' database user must be a plain name, and neither the owner
// nor the engine's administrator or one of its own names: the clients'
// statements would run with every privilege, and on a Firebird server the
// start would give that user a new password.
bool isClientUserName(const QString &name, const QString &owner)
{
    // A letter and up to 62 more characters, so 63 at most. The comparisons below ignore case
    // because Firebird folds unquoted names to upper case, so sysdba is refused like SYSDBA.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return plainName.match(name).hasMatch() && name.compare(owner, Qt::CaseInsensitive) != 0
        && name.compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) != 0
        && !name.startsWith(QStringLiteral("RDB$"), Qt::CaseInsensitive);
}

const char usage[] = "usage: tavrion-server --database PATH [--port N] [--listen ADDRESS] [--compress] "
                     "[--backup-folder DIR] [--log-file FILE] [--max-unread-mb N] [--max-unsent-mb N] [--client-user NAME] "
                     "[--login-timeout SECONDS] [--max-before-login N] [--max-before-login-per-address N] "
                     "[--max-connections-per-user N]\n";

// An option's whole number of at least 1; 0 when it is none.
int positive(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    // Zero can stand for failure because it is itself refused. Text that is no number or does not
    // fit an int, such as 3000000000, leaves ok false.
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    return ok && value > 0 ? value : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    Oxal_ReadLocalTimeZoneOnce();
    Tavrion_UsePlainEventLoops();
    Tavrion_ReturnFreedMemory();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavrion-server"));

    QCommandLineParser parser;
    // A default-built set of options supplies several of the values shown in the help and used for
    // options left out, so they are not written a second time here.
    const TTavrionServerOptions defaults;
    parser.setApplicationDescription(QStringLiteral("Tavrion application server"));
    parser.addHelpOption();
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("The database: a file, or host:path."), QStringLiteral("PATH"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("The TCP port (0: any free one)."), QStringLiteral("N"), QStringLiteral("10021"));
    const QCommandLineOption listen(QStringLiteral("listen"),
        QStringLiteral("The address to listen on (default: every address of the machine)."), QStringLiteral("ADDRESS"));
    const QCommandLineOption compress(QStringLiteral("compress"), QStringLiteral("Deflate every frame sent."));
    const QCommandLineOption backupFolder(QStringLiteral("backup-folder"),
        QStringLiteral("The folder that backups are written to (default: \"backup\" beside an embedded database)."),
        QStringLiteral("DIR"));
    const QCommandLineOption logFile(QStringLiteral("log-file"),
        QStringLiteral("Append the server's log to this file (default: standard error)."), QStringLiteral("FILE"));
    const QCommandLineOption maxUnread(QStringLiteral("max-unread-mb"),
        QStringLiteral("What one client may leave unread before it is dropped, in MiB."), QStringLiteral("N"),
        QStringLiteral("64"));
    // Defaults are passed as text and come back through the same checks as typed values. The
    // budget is at least 256 MiB, so the division cannot give the 0 that positive() refuses.
    const QString defaultUnsentMb = QString::number(Tavrion_DefaultUnsentBudget() / (1024 * 1024));
    const QCommandLineOption maxUnsent(QStringLiteral("max-unsent-mb"),
        QStringLiteral("What the server may hold for all its clients of replies not yet sent, in MiB; past it "
                       "large replies are refused (an eighth of the machine's memory)."),
        QStringLiteral("N"), defaultUnsentMb);
    const QCommandLineOption clientUser(QStringLiteral("client-user"),
        QStringLiteral("The database user of the clients' statements; one of its own for each office on a "
                       "Firebird server."), QStringLiteral("NAME"), defaults.clientUser);
    const QCommandLineOption loginTimeout(QStringLiteral("login-timeout"),
        QStringLiteral("How long a connection may stay without a login before it is closed."), QStringLiteral("SECONDS"),
        QString::number(defaults.loginTimeoutSeconds));
    const QCommandLineOption maxBeforeLogin(QStringLiteral("max-before-login"),
        QStringLiteral("Connections held at once that have not logged in (a quarter of the %1 that the server "
                       "serves).").arg(defaults.maxConnections), QStringLiteral("N"),
        QString::number(defaults.beforeLoginCap()));
    const QCommandLineOption maxBeforeLoginPerAddress(QStringLiteral("max-before-login-per-address"),
        QStringLiteral("Of those, the ones from one remote address."), QStringLiteral("N"),
        QString::number(defaults.maxBeforeLoginPerAddress));
    const QCommandLineOption maxPerUser(QStringLiteral("max-connections-per-user"),
        QStringLiteral("Connections logged in as one user at once."), QStringLiteral("N"),
        QString::number(defaults.maxConnectionsPerUser));
    parser.addOptions({database, port, listen, compress, backupFolder, logFile, maxUnread, maxUnsent, clientUser,
                       loginTimeout, maxBeforeLogin, maxBeforeLoginPerAddress, maxPerUser});
    // process() ends the program itself for --help and for unknown options, so what follows sees a
    // command line that parsed.
    parser.process(app);

    TTavrionServerOptions options;
    // The owner's login on a Firebird server, from where Firebird's own tools take it.
    if (qEnvironmentVariableIsSet("ISC_USER"))
        options.owner.user = qEnvironmentVariable("ISC_USER");
    // Unlike the user, which keeps its built-in value when ISC_USER is unset, the password is
    // overwritten in any case, with an empty string when ISC_PASSWORD is unset.
    options.owner.password = qEnvironmentVariable("ISC_PASSWORD");
    bool portOk = false;
    // toUInt() takes numbers past 65535, so the range check below is needed before the quint16
    // cast: 65537 would otherwise become port 1.
    const uint portNumber = parser.value(port).toUInt(&portOk);
    // Text that is no IP address gives a null QHostAddress, which the check below refuses; host
    // names are not looked up.
    const QHostAddress listenAddress = parser.isSet(listen) ? QHostAddress(parser.value(listen)) : QHostAddress(QHostAddress::Any);
    bool maxUnreadOk = false;
    const qint64 maxUnreadMb = parser.value(maxUnread).toLongLong(&maxUnreadOk);
    // isClientUserName() compares with the owner, so ISC_USER must have been read by now.
    if (!parser.isSet(database) || !portOk || portNumber > 65535 || listenAddress.isNull() || !maxUnreadOk
        || maxUnreadMb < 1 || !isClientUserName(parser.value(clientUser), options.owner.user)
        || !positive(parser, maxUnsent) || !positive(parser, loginTimeout) || !positive(parser, maxBeforeLogin)
        || !positive(parser, maxBeforeLoginPerAddress) || !positive(parser, maxPerUser)) {
        QTextStream(stderr) << usage;
        return 2;
    }

    options.database = parser.value(database);
    options.port = quint16(portNumber);
    options.listenAddress = listenAddress;
    options.compress = parser.isSet(compress);
    options.adminPassword = qEnvironmentVariable("TAVRION_ADMIN_PASSWORD");
    options.backupFolder = parser.isSet(backupFolder) ? parser.value(backupFolder) : defaultBackupFolder(options.database);
    options.logFile = parser.value(logFile);
    options.maxUnreadBytes = maxUnreadMb * 1024 * 1024;
    // Widened before multiplying: 4096 MiB is 4294967296 bytes, more than an int holds.
    options.maxUnsentBytes = qint64(positive(parser, maxUnsent)) * 1024 * 1024;
    options.clientUser = parser.value(clientUser);
    options.loginTimeoutSeconds = positive(parser, loginTimeout);
    options.maxBeforeLogin = positive(parser, maxBeforeLogin);
    options.maxBeforeLoginPerAddress = positive(parser, maxBeforeLoginPerAddress);
    options.maxConnectionsPerUser = positive(parser, maxPerUser);

    // Declared after app and so destroyed before it, as Qt objects that use the event loop need.
    TTavrionServer server(options);
    QString error;
    if (!server.start(&error)) {
        QTextStream(stderr) << "tavrion-server: " << error << '\n';
        return 1;
    }
    Oxal_QuitOnTermination(app);
    // The port is asked of the server, since --port 0 leaves the choice to the system. Qt::endl
    // flushes, so a program reading the output through a pipe sees the line at once.
    QTextStream(stdout) << "listening on " << server.port() << Qt::endl;
    const int rc = app.exec();
    server.stop();
    return rc;
}
