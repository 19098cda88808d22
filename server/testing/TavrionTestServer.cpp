#include "TavrionTestServer.h"

#include "TavrionFirebirdServer.h"
#include "TavrionTestDatabases.h"

#include <Tavrion_DatabaseSetup.h>
#include <Tavrion_PasswordHash.h>
#include <Tavrion_PasswordStore.h>
#include <Tavrion_Schema.h>
#include <Tavrion_Server.h>
#include <Tavrion_ServerOptions.h>
#include <Tavrion_TableGrants.h>

#include <Oxal_FbAttachment.h>
#include <Oxal_FbError.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_TableImage.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <limits>
#include <mutex>
#include <optional>

struct TTavrionTestServer::Private
{
    Options options;
    QTemporaryDir folder;
    QThread thread;
    QObject anchor; // lives on `thread`; the server's calls run through it
    TTavrionServer *server = nullptr;
    // The tests' own attachment for execute() and query(): attaching costs
    // more than most of the statements a test sends. Gone at every stop.
    std::mutex directMutex;
    std::optional<TOxalFbAttachment> direct;
    quint16 port = 0;
    QString error;

    template<typename F> void onServerThread(F &&f)
    {
        QMetaObject::invokeMethod(&anchor, std::forward<F>(f), Qt::BlockingQueuedConnection);
    }
};

TTavrionTestServer::TTavrionTestServer()
    : TTavrionTestServer(Options())
{
}

TTavrionTestServer::TTavrionTestServer(const Options &options)
    : d(std::make_unique<Private>())
{
    d->options = options;
    Tavrion_UsePlainEventLoops();
    d->thread.setObjectName(QStringLiteral("TavrionTestServer"));
    d->anchor.moveToThread(&d->thread);
    d->thread.start();
}

TTavrionTestServer::~TTavrionTestServer()
{
    stop();
    d->thread.quit();
    d->thread.wait();
}

bool TTavrionTestServer::start()
{
    if (d->server)
        return true;
    if (!d->folder.isValid()) {
        d->error = QStringLiteral("no temporary folder");
        return false;
    }
    if (!findFirebirdServer())
        return false;
    const TTavrionServerOptions options = serverOptions();
    if (makesItsDatabase() && !QFileInfo::exists(databaseFile()) && !copyFreshDatabase(databaseFile(), &d->error))
        return false;
    bool started = false;
    d->onServerThread([&] {
        d->server = new TTavrionServer(options);
        started = d->server->start(&d->error);
        d->port = started ? d->server->port() : 0;
        if (!started) {
            delete d->server;
            d->server = nullptr;
        }
    });
    return started;
}

bool TTavrionTestServer::findFirebirdServer()
{
    if (d->options.firebirdServer || !qEnvironmentVariableIsSet("TAVRION_TEST_FIREBIRD_SERVER"))
        return true;
    d->options.firebirdServer = TTavrionFirebirdServer::shared(&d->error);
    return d->options.firebirdServer != nullptr;
}

TTavrionServerOptions TTavrionTestServer::serverOptions() const
{
    TTavrionServerOptions options;
    options.database = databasePath();
    if (d->options.firebirdServer)
        options.owner = d->options.firebirdServer->owner();
    options.port = d->port;
    options.listenAddress = QHostAddress::LocalHost;
    options.compress = d->options.compress;
    options.adminPassword = adminPassword();
    options.backupFolder = backupFolder();
    options.logFile = logFile();
    if (!d->options.schemaFolder.isEmpty())
        options.schemaFolder = d->options.schemaFolder;
    if (d->options.maxConnections > 0)
        options.maxConnections = d->options.maxConnections;
    // Every workstation of a test connects from 127.0.0.1, where an office
    // has an address for each: the one address has no limit of its own on
    // the connections that have not logged in yet.
    options.maxBeforeLoginPerAddress = std::numeric_limits<int>::max();
    // Tests log the administrator in from many workstations at once; the
    // test of the cap on one user's connections sets its own.
    options.maxConnectionsPerUser = 0;
    // A few spare attachments, so that every test's logins take them as an
    // office's do, without every test server holding a morning's worth.
    options.spareOwnerAttachments = 2;
    options.spareClientAttachments = 1;
    if (d->options.configure)
        d->options.configure(options);
    return options;
}

QString TTavrionTestServer::freshDatabaseKey() const
{
    const TTavrionServerOptions options = serverOptions();
    QStringList scripts;
    for (const TTavrionSchemaScript &script : Tavrion_SchemaScripts(options.schemaFolder))
        scripts.append(script.path);
    const QFileInfo server(QStringLiteral(TAVRION_SERVER_LIBRARY));
    // The last text names how it is made beyond the scripts and the server.
    return Tavrion_TestDatabaseKey(scripts, {options.adminPassword, QString::number(server.size()),
                                             QString::number(server.lastModified().toMSecsSinceEpoch()),
                                             QStringLiteral("granted as at a start")});
}

bool TTavrionTestServer::makesItsDatabase() const
{
    return d->options.database.isEmpty();
}

bool TTavrionTestServer::copyFreshDatabase(const QString &path, QString *error) const
{
    const TTavrionServerOptions options = serverOptions();
    if (!Tavrion_PrepareEngine(options, error))
        return false;
    return Tavrion_CopyTestDatabase(freshDatabaseKey(), path, [this, &options](const QString &made, QString *buildError) {
        TTavrionServerOptions making = options;
        making.database = made;
        // A test's database is thrown away: its commits, from the schema's
        // first on, need not wait for the disk.
        making.forcedWrites = false;
        return Tavrion_PrepareDatabase(making, buildError) && grantAsAServerStarts(made, buildError);
    }, error);
}

bool TTavrionTestServer::grantAsAServerStarts(const QString &path, QString *error) const
{
    const TTavrionServerOptions options = serverOptions();
    try {
        TTavrionTableGrants(options.clientUser).ensureForEveryone(TOxalFbAttachment::attach(path, options.owner));
    } catch (const EOxalFbError &failure) {
        *error = failure.message();
        return false;
    }
    return true;
}

void TTavrionTestServer::stop()
{
    {
        std::lock_guard lock(d->directMutex);
        d->direct.reset();
    }
    if (!d->server)
        return;
    d->onServerThread([this] {
        delete d->server;
        d->server = nullptr;
    });
}

const QString &TTavrionTestServer::errorText() const
{
    return d->error;
}

quint16 TTavrionTestServer::port() const
{
    return d->port;
}

QString TTavrionTestServer::databasePath() const
{
    if (!d->options.database.isEmpty())
        return d->options.database;
    if (d->options.firebirdServer)
        return d->options.firebirdServer->databaseOnServer(QFileInfo(databaseFile()).fileName());
    return databaseFile();
}

// On a Firebird server every test server of the program has a file of its
// own in the server's one data folder.
QString TTavrionTestServer::databaseFile() const
{
    if (d->options.firebirdServer)
        return QDir(d->options.firebirdServer->dataFolder())
            .filePath(QFileInfo(d->folder.path()).fileName() + QStringLiteral(".fdb"));
    return d->folder.filePath(QStringLiteral("tavrion.fdb"));
}

QString TTavrionTestServer::backupFolder() const
{
    return d->folder.filePath(QStringLiteral("backup"));
}

QString TTavrionTestServer::logFile() const
{
    return d->folder.filePath(QStringLiteral("server.log"));
}

QString TTavrionTestServer::logText() const
{
    QFile file(logFile());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

int TTavrionTestServer::connectionCount() const
{
    int count = 0;
    d->onServerThread([&] { count = d->server ? d->server->connectionCount() : 0; });
    return count;
}

TOxalFbAttachment TTavrionTestServer::attachAsOwner() const
{
    return TOxalFbAttachment::attach(databasePath(), serverOptions().owner);
}

template<typename Work> auto TTavrionTestServer::onDirectAttachment(Work &&work)
{
    std::lock_guard lock(d->directMutex);
    // One lost with the engine's restart is opened anew.
    if (!d->direct || !d->direct->isAlive())
        d->direct.emplace(attachAsOwner());
    TOxalFbTransaction transaction(*d->direct);
    return work(transaction);
}

// A change of rights commits a new rights version, and so does the server
// as it grants a user's role what changed: the two can meet on the version
// row, where the later is refused, as a user's change would be, and is tried
// again.
void TTavrionTestServer::execute(const QString &sql, const QList<QVariant> &parameters)
{
    constexpr int Tries = 5;
    for (int tried = 1;; ++tried) {
        try {
            onDirectAttachment([&](TOxalFbTransaction &transaction) {
                Oxal_FbExecute(transaction, sql, parameters);
                transaction.commit();
            });
            return;
        } catch (const EOxalFbError &error) {
            if (!error.isUpdateConflict() || tried == Tries)
                throw;
            QThread::msleep(20);
        }
    }
}

TOxalTableImage TTavrionTestServer::query(const QString &sql, const QList<QVariant> &parameters)
{
    return onDirectAttachment([&](TOxalFbTransaction &transaction) {
        return Oxal_FbQueryImage(transaction, sql, parameters);
    });
}

int TTavrionTestServer::addUser(const QString &shortName, const QString &password, bool active)
{
    const TOxalTableImage next = query(QStringLiteral("select gen_id(GEN_USER_ID, 1) from RDB$DATABASE"));
    const int id = next.rows.at(0).at(0).toInt();
    const QString name = Tavrion_LoginText(shortName);
    const QString hash = Tavrion_HashPassword(Tavrion_LoginText(password));
    onDirectAttachment([&](TOxalFbTransaction &transaction) {
        Oxal_FbExecute(transaction, QStringLiteral("insert into T_USERS (USR_ID, USR_NAME, USR_UNAME, USR_ROLE, "
                                                   "USR_DIAKR, USR_ACT, USR_CONNECT) values (?, ?, ?, 1, ?, ?, '+')"),
                       {id, shortName, name, name, active ? QStringLiteral("+") : QStringLiteral("-")});
        Tavrion_StorePasswordHash(transaction, id, hash);
        transaction.commit();
    });
    return id;
}
