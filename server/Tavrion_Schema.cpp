#include "Tavrion_Schema.h"

#include <QDir>

#include <algorithm>

QList<TTavrionSchemaScript> Tavrion_SchemaScripts()
{
    QList<TTavrionSchemaScript> scripts;
    const QDir folder(QStringLiteral(":/schema"));
    for (const QString &name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        scripts.append({name.section(QLatin1Char('_'), 0, 0).toInt(), folder.filePath(name)});
    }
    std::sort(scripts.begin(), scripts.end(), [](const auto &a, const auto &b) {
        return a.number != b.number ? a.number < b.number : a.path < b.path;
    });
    return scripts;
}

QString Tavrion_SchemaVersion()
{
    // The scripts are built in: the version is fixed for the program's life.
    static const QString version = [] {
        const QList<TTavrionSchemaScript> scripts = Tavrion_SchemaScripts();
        const int last = scripts.isEmpty() ? 0 : scripts.constLast().number;
        return QStringLiteral("01.%1").arg(last, 3, 10, QLatin1Char('0'));
    }();
    return version;
}
