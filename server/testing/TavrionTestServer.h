#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class TOxalFbAttachment;
class TTavrionFirebirdServer;
struct TOxalTableImage;
struct TTavrionServerOptions;

// A real tavrion-server for tests: started in this process on its own thread,
// on a free port of 127.0.0.1, over a fresh embedded database in a temporary
// folder, as made from schema/ with the first administrator "ADMIN" (password
// adminPassword()); the made database is kept and copied for later servers. Clients talk to it over TCP exactly as with the program.
//
//     TTavrionTestServer server;
//     QVERIFY2(server.start(), qPrintable(server.errorText()));
//     transport.connectToServer(server.host(), server.port(), 5000);
//
// The database can be read and changed directly (execute, query) to set up a
// case or check what the server wrote; addUser makes a login account.
class TTavrionTestServer
{
public:
    struct Options
    {
        bool compress = false; // the server's --compress
        QString database;      // an existing database to open; empty: a fresh one
        QString schemaFolder;  // the schema scripts; empty: the built-in ones
        int maxConnections = 0; // 0: the server's default
        // The Firebird server that holds the fresh database, reached over
        // its port as SYSDBA; none: the embedded engine, unless the
        // environment variable TAVRION_TEST_FIREBIRD_SERVER is set, which
        // puts every fresh database of the program on one shared server.
        TTavrionFirebirdServer *firebirdServer = nullptr;
        // Changes the server's other settings before each start.
        std::function<void(TTavrionServerOptions &)> configure;
    };

    TTavrionTestServer();
    explicit TTavrionTestServer(const Options &options);
    ~TTavrionTestServer();
    TTavrionTestServer(const TTavrionTestServer &) = delete;
    TTavrionTestServer &operator=(const TTavrionTestServer &) = delete;

    // After a stop, starts again on the same port and database, as an office
    // server that was restarted.
    bool start();
    // Closes every connection and stops listening; the database stays.
    void stop();
    const QString &errorText() const;

    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const;
    // The database as the server names it: a file, or host/port:file.
    QString databasePath() const;
    // The server's backup folder (made by the first backup).
    QString backupFolder() const;
    int connectionCount() const;
    // The server's log (see tavrion-server --log-file), kept across restarts.
    QString logFile() const;
    QString logText() const;
    static QString adminUser() { return QStringLiteral("ADMIN"); }
    static QString adminPassword() { return QStringLiteral("ADMIN1"); }

    // A direct attachment of the test's own, as the database's owner.
    TOxalFbAttachment attachAsOwner() const;
    // Direct access to the database, each call in a transaction of its own.
    void execute(const QString &sql, const QList<QVariant> &parameters = {});
    TOxalTableImage query(const QString &sql, const QList<QVariant> &parameters = {});
    // A user row that can log in with `shortName` and `password` (stored as
    // the login sends them, upper-cased) unless `active` is false. Its ID.
    int addUser(const QString &shortName, const QString &password, bool active = true);

protected:
    // A fresh database as the server makes one, at `path`: copied from the
    // one made for the same scripts and server (see TavrionTestDatabases.h).
    bool copyFreshDatabase(const QString &path, QString *error) const;
    // What decides that database's contents.
    QString freshDatabaseKey() const;
    // Gives the database at `path` the privileges a server's start gives
    // every user who may log in, as a made database is kept: each copy's
    // first start then finds them granted instead of granting them again.
    bool grantAsAServerStarts(const QString &path, QString *error) const;
    // True when the server makes its own database (none was named).
    bool makesItsDatabase() const;

private:
    TTavrionServerOptions serverOptions() const;
    // Where the fresh database's file goes on this machine.
    QString databaseFile() const;
    bool findFirebirdServer();
    template<typename Work> auto onDirectAttachment(Work &&work);

    struct Private;
    std::unique_ptr<Private> d;
};
