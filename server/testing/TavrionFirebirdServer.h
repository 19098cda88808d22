#pragma once

#include <Oxal_FbLogin.h>

#include <QString>

#include <memory>

// A real Firebird server for tests, as an office runs one on its database
// host: the installed server program in a process of its own, listening on
// a free port of 127.0.0.1, with a root folder of its own (its firebird.conf,
// its lock files, its security database) and a SYSDBA password drawn at
// random for it, never a built-in one. Databases go in its data folder and
// are reached as databaseOnServer() names them.
//
//     TTavrionFirebirdServer engine;
//     QVERIFY2(engine.start(), qPrintable(engine.errorText()));
//     TOxalFbAttachment::attach(engine.databaseOnServer("office.fdb"), engine.owner());
class TTavrionFirebirdServer
{
public:
    TTavrionFirebirdServer();
    ~TTavrionFirebirdServer();
    TTavrionFirebirdServer(const TTavrionFirebirdServer &) = delete;
    TTavrionFirebirdServer &operator=(const TTavrionFirebirdServer &) = delete;

    // The first start makes the root and the security database; a later one
    // starts the server again on the same port, root and databases.
    bool start();
    // Ends the server as its service would be stopped (SIGTERM), killing it
    // when it has not ended within 3 s, as it does not while attachments
    // work on. Its clients lose their attachments.
    void stop();
    bool isRunning() const;
    const QString &errorText() const;

    quint16 port() const;
    // SYSDBA with its password.
    TOxalFbLogin owner() const;
    // The folder on this machine where its databases are, and a database of
    // it as a client names it: "127.0.0.1/PORT:FOLDER/FILE".
    QString dataFolder() const;
    QString databaseOnServer(const QString &file) const;

    // One per test program, for tests that run the embedded road's checks
    // over a Firebird server (see TTavrionTestServer); started on first use.
    static TTavrionFirebirdServer *shared(QString *error);

private:
    bool prepareRoot();
    bool makeSecurityDatabase();
    bool waitUntilListening();

    struct Private;
    std::unique_ptr<Private> d;
};
