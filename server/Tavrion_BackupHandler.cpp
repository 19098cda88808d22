#include "Tavrion_Handlers.h"

#include "Tavrion_BackupFile.h"
#include "Tavrion_DatabaseLocation.h"
#include "Tavrion_RequestContext.h"
#include "Tavrion_ServerOptions.h"

#include <Oxal_FbError.h>
#include <Oxal_FbServices.h>
#include <Oxal_ReplyForms.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

// DOBACKUP_TYPICAL_ASYNC (asynchronous): node ID, workstation IP,
// workstation, backup file name, backup tool switches, database user,
// database password. The backup goes through the engine's services manager
// (no program, no shell) into the server's backup folder. Answers lines:
// RES_INT 0 when done, else 1 with RES_DESCR the reason; DURATION in seconds.
namespace {

constexpr int BackupDone = 0;
constexpr int BackupFailed = 1;

QString resultLines(int code, const QString &description, qint64 seconds)
{
    return Oxal_MakeLines({{QStringLiteral("RES_INT"), QString::number(code)},
                           {QStringLiteral("RES_DESCR"), description},
                           {QStringLiteral("DURATION"), QString::number(seconds)}});
}

// The database login the client names, or else, when it gives no password,
// the server's own: a client need not know the Firebird server's.
TOxalFbLogin loginOf(const TTavrionRequestContext &context, const QCborArray &args)
{
    if (args.at(6).toString().isEmpty())
        return context.options().owner;
    TOxalFbLogin login;
    login.user = args.at(5).toString();
    login.password = args.at(6).toString();
    return login;
}

// The outcome in the reply and in the log; the database password stays out of both.
TTavrionHandlerResult logged(const TTavrionRequestContext &context, const QString &file, int code,
                             const QString &description, qint64 seconds)
{
    const QString outcome = code == BackupDone ? QStringLiteral("done in %1 s").arg(seconds)
                                         : QStringLiteral("failed: %1").arg(description);
    context.log(QStringLiteral("backup to %1 for %2 %3").arg(file, context.clientText(), outcome));
    return {resultLines(code, description, seconds), {}};
}

} // namespace

TTavrionHandlerResult Tavrion_HandleBackup(TTavrionRequestContext &context, const QCborArray &args)
{
    QString error;
    const QString path = Tavrion_BackupFilePath(context.options().backupFolder, args.at(3).toString(), &error);
    if (path.isEmpty() || !Tavrion_BackupSwitchesAccepted(args.at(4).toString(), &error))
        return logged(context, args.at(3).toString(), BackupFailed, error, 0);
    QElapsedTimer clock;
    clock.start();
    // The embedded engine writes the file as this process; a Firebird server
    // writes it on its own host, under its own rules.
    const bool local = TTavrionDatabaseLocation::parse(context.options().database).isEmbedded();
    if (local) {
        QDir().mkpath(QFileInfo(context.options().backupFolder).absolutePath());
        if (!Tavrion_SecureBackupFile(path, &error))
            return logged(context, path, BackupFailed, error, 0);
    }
    try {
        Oxal_FbBackup(context.options().database, path, loginOf(context, args));
    } catch (const EOxalFbError &failure) {
        return logged(context, path, BackupFailed, failure.message(), clock.elapsed() / 1000);
    }
    if (local && !Tavrion_SecureBackupFile(path, &error))
        return logged(context, path, BackupFailed, error, clock.elapsed() / 1000);
    return logged(context, path, BackupDone, QString(), clock.elapsed() / 1000);
}
