#include "Oxal_FbRoot.h"

#include "Oxal_FbClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

static const char *const engineParts[] = {"plugins", "intl", "lib", "firebird.msg"};

// Native function libraries and external table files run outside the
// engine's checks: a wrongly declared library function takes the whole
// process down, so neither may be used.
static const char rootConfig[] = "ServerMode = SuperClassic\n"
                                 "UdfAccess = None\n"
                                 "ExternalFileAccess = None\n";

static bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

static bool writeConfigIfChanged(const QString &path, const QByteArray &content)
{
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content)
        return true;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
}

// Another process may create the same link at the same moment: a link that
// already points at the right target counts as made.
static bool linkTo(const QString &target, const QString &link)
{
    if (QFileInfo(link).symLinkTarget() == target)
        return true;
    QFile::remove(link);
    return QFile::link(target, link) || QFileInfo(link).symLinkTarget() == target;
}

bool Oxal_FbPrepareRoot(const QString &parentDir, QString *error)
{
    const QString root = QDir(parentDir).absoluteFilePath(QStringLiteral("firebird"));
    if (OxalFb::clientStarted() && qEnvironmentVariable("FIREBIRD") != root)
        return fail(error, QStringLiteral("the Firebird client has already started with another root"));
    if (!QDir().mkpath(root))
        return fail(error, QStringLiteral("cannot create the Firebird root %1").arg(root));
    if (!writeConfigIfChanged(root + QStringLiteral("/firebird.conf"), rootConfig))
        return fail(error, QStringLiteral("cannot write %1/firebird.conf").arg(root));
    if (!Oxal_FbLinkEngineParts(root, error))
        return false;
    qputenv("FIREBIRD", QFile::encodeName(root));
    return true;
}

bool Oxal_FbLinkEngineParts(const QString &root, QString *error)
{
    const QString engineDir = QStringLiteral(TAVRION_FIREBIRD_ENGINE_DIR);
    for (const char *part : engineParts) {
        const QString name = QString::fromLatin1(part);
        if (!linkTo(engineDir + u'/' + name, root + u'/' + name))
            return fail(error, QStringLiteral("cannot link %1 into the Firebird root %2").arg(name, root));
    }
    return true;
}
