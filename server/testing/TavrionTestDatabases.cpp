/*
 * Hands out copies of databases that are slow to make. Tavrion_TestDatabaseKey() hashes what
 * shapes a database, and Tavrion_CopyTestDatabase() looks in the cache folder for a file named by
 * that key, calls build only when there is none, then copies the kept file to the target.
 */
#include "TavrionTestDatabases.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace {

QString cacheFolder()
{
    const QString configured = qEnvironmentVariable("TAVRION_TEST_DATABASE_CACHE");
    return configured.isEmpty() ? QStringLiteral(TAVRION_TEST_DATABASE_CACHE) : configured;
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

QString Tavrion_TestDatabaseKey(const QStringList &files, const QStringList &texts)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &path : files) {
        QFile file(path);
        hash.addData(QFileInfo(path).fileName().toUtf8());
        if (file.open(QIODevice::ReadOnly))
            hash.addData(file.readAll());
    }
    // The closing zero byte keeps the texts apart: "ab", "c" and "a", "bc" give different keys.
    for (const QString &text : texts)
        hash.addData(text.toUtf8().append('\0'));
    return QString::fromLatin1(hash.result().toHex().left(32));
}

bool Tavrion_CopyTestDatabase(const QString &key, const QString &target,
                              const std::function<bool(const QString &path, QString *error)> &build, QString *error)
{
    const QDir folder(cacheFolder());
    if (!folder.mkpath(QStringLiteral(".")))
        return fail(error, QStringLiteral("cannot make the test database cache %1").arg(folder.path()));
    const QString kept = folder.filePath(key + QStringLiteral(".fdb"));
    if (!QFileInfo::exists(kept)) {
        // Built under a name unique to this call and renamed when finished, so a half-made
        // database never stands under the kept name.
        const QString made =
            folder.filePath(key + u'-' + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".tmp"));
        if (!build(made, error)) {
            QFile::remove(made);
            return false;
        }
        // Another program may have kept its copy meanwhile; either is whole.
        if (!QFile::rename(made, kept))
            QFile::remove(made);
    }
    // QFile::copy() does not overwrite, so an existing target makes this fail.
    if (!QFile::copy(kept, target))
        return fail(error, QStringLiteral("cannot copy the test database %1 to %2").arg(kept, target));
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}
