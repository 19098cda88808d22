#pragma once

#include <QString>

// Where the database lives: an embedded file (no host) or host[/port]:path
// on a Firebird server.
struct TTavrionDatabaseLocation
{
    QString host;
    int port = 0;
    QString file;

    static TTavrionDatabaseLocation parse(const QString &database);
    bool isEmbedded() const { return host.isEmpty(); }
};
