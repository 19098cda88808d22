#pragma once

#include <QList>
#include <QString>

// The DDL files of schema/, built into the server, applied in the order of
// their numbers: all of them to a new database, the ones above its recorded
// version to an older one.
struct TTavrionSchemaScript
{
    int number = 0;      // the file's leading number: 10 for "010_users.sql"
    QString path;        // a path the script runner reads
};

// The built-in scripts' folder.
inline const QString TavrionBuiltInSchema = QStringLiteral(":/schema");

QList<TTavrionSchemaScript> Tavrion_SchemaScripts(const QString &folder = TavrionBuiltInSchema);
// The schema version the scripts of `folder` make: "01." and the highest file
// number ("01.020"); a database records it as its own.
QString Tavrion_SchemaVersion(const QString &folder = TavrionBuiltInSchema);
QString Tavrion_SchemaVersionOf(int number);
// The file number a recorded version stands for; -1 when it is not one.
int Tavrion_SchemaNumber(const QString &version);
