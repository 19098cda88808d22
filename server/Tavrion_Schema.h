#pragma once

#include <QList>
#include <QString>

// The DDL files of schema/, built into the server, applied in the order of
// their numbers to a new database.
struct TTavrionSchemaScript
{
    int number = 0;      // the file's leading number: 10 for "010_users.sql"
    QString path;        // a resource path the script runner reads
};

QList<TTavrionSchemaScript> Tavrion_SchemaScripts();
// The schema version this server needs: "01." and the highest file number
// ("01.020"); a new database records it as its own.
QString Tavrion_SchemaVersion();
