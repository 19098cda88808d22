/*
 * Lists a folder's numbered scripts in order and converts between a script's number and its
 * version text. Tavrion_SchemaVersion takes the last number of that sorted list and keeps the text
 * per folder while the process lives, under a mutex as callers may be on several threads.
 */
#include "Tavrion_Schema.h"

#include <QDir>
#include <QHash>
#include <QMutex>

#include <algorithm>

QList<TTavrionSchemaScript> Tavrion_SchemaScripts(const QString &folder)
{
    QList<TTavrionSchemaScript> scripts;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        scripts.append({name.section(QLatin1Char('_'), 0, 0).toInt(), dir.filePath(name)});
    }
    std::sort(scripts.begin(), scripts.end(), [](const auto &a, const auto &b) {
        return a.number != b.number ? a.number < b.number : a.path < b.path;
    });
    return scripts;
}

QString Tavrion_SchemaVersion(const QString &folder)
{
    // Asked by every server information request: a folder is read once.
    static QMutex mutex;
    static QHash<QString, QString> versions;
    QMutexLocker lock(&mutex);
    auto known = versions.constFind(folder);
    if (known == versions.constEnd()) {
        const QList<TTavrionSchemaScript> scripts = Tavrion_SchemaScripts(folder);
        // A folder without scripts counts as number 0, so its version is "01.000".
        known = versions.insert(folder, Tavrion_SchemaVersionOf(scripts.isEmpty() ? 0 : scripts.constLast().number));
    }
    return *known;
}

QString Tavrion_SchemaVersionOf(int number)
{
    return QStringLiteral("01.%1").arg(number, 3, 10, QLatin1Char('0'));
}

int Tavrion_SchemaNumber(const QString &version)
{
    bool ok = false;
    // "01.020" gives 20; "01.020.3" leaves "020.3", which is no number, and gives -1, as an empty
    // text does.
    const int number = version.section(QLatin1Char('.'), 1).toInt(&ok);
    return ok && version.startsWith(QLatin1String("01.")) ? number : -1;
}
