#include "Tavrion_Handlers.h"

#include "Tavrion_BackupFile.h"
#include "Tavrion_DatabaseLocation.h"
#include "Tavrion_RequestContext.h"
#include "Tavrion_ServerOptions.h"
#include "Tavrion_TableGrants.h"

#include <Oxal_FbError.h>
#include <Oxal_FbServices.h>
#include <Oxal_ReplyForms.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <mutex>

// DOBACKUP_TYPICAL_ASYNC (asynchronous): node ID, workstation IP,
// workstation, backup file name, backup tool switches, database user,
// database password. Only a user of the full-rights roles 1 and -2, or
// whose folded right 100001 allows its query, may ask. The backup goes through the engine's services manager
// (no program, no shell) into the server's backup folder, one at a time for
// the whole server: a request while one runs is refused. Answers lines:
// RES_INT 0 when done, else 1 with RES_DESCR the reason; DURATION in seconds;
// RES_FILE the name of the file written (on a Firebird server not the name
// asked for, see Tavrion_StampedBackupPath).
namespace {

constexpr int BackupDone = 0;
constexpr int BackupFailed = 1;

const QString noBackupRight = QStringLiteral("Δεν έχετε δικαίωμα λήψης αντιγράφων ασφαλείας.");
const QString anotherBackupRuns =
    QStringLiteral("Τρέχει ήδη άλλη λήψη αντιγράφου ασφαλείας στον server· ζητήστε τη ξανά όταν τελειώσει.");

// The role's row of right 100001, replaced by the user's own row when he has
// one; a user's row without a role's row allows nothing.
bool mayBackUp(TTavrionRequestContext &context)
{
    const QList<QVariant> row = context.ownRow(QStringLiteral(
        "select u.USR_ROLE, iif(r.RSE_ID is null, 0, iif(s.USE_ID is null, r.RSE_I_QUERY, s.USE_I_QUERY)) "
        "from T_USERS u "
        "left join T_ROLE_SELECTIONS r on r.RSE_ROLE_ID = u.USR_ROLE and r.RSE_SEL_ID = 100001 "
        "left join T_USER_SELECTIONS s on s.USE_USER_ID = u.USR_ID and s.USE_SEL_ID = 100001 "
        "where u.USR_ID = ?"), {context.session()->userId});
    if (row.isEmpty())
        return false;
    return Tavrion_IsFullRightsRole(row.at(0).toInt()) || row.at(1).toInt() == 1;
}

QString resultLines(int code, const QString &description, qint64 seconds, const QString &file)
{
    return Oxal_MakeLines({{QStringLiteral("RES_INT"), QString::number(code)},
                           {QStringLiteral("RES_DESCR"), description},
                           {QStringLiteral("DURATION"), QString::number(seconds)},
                           {QStringLiteral("RES_FILE"), QFileInfo(file).fileName()}});
}

// The name of the last backup begun on a Firebird server, which the next one
// must not take even when this process can't see the engine's folder; used
// only while holding the backup turn.
QString &lastBackupOnServer()
{
    static QString name;
    return name;
}

QString newBackupOnServerPath(const QString &asked)
{
    QString &last = lastBackupOnServer();
    last = Tavrion_StampedBackupPath(asked, QDateTime::currentDateTime(), [&last](const QString &name) {
        return name == last || QFileInfo::exists(name);
    });
    return last;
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
    return {resultLines(code, description, seconds, file), {}};
}

// The engine writes the backup into `file`; a local one then becomes `path`.
TTavrionHandlerResult backUp(const TTavrionRequestContext &context, const QString &path, const QString &file,
                             const QCborArray &args, const QElapsedTimer &clock)
{
    try {
        Oxal_FbBackup(context.options().database, file, loginOf(context, args));
    } catch (const EOxalFbError &failure) {
        return logged(context, path, BackupFailed, failure.message(), clock.elapsed() / 1000);
    }
    QString error;
    if (file != path && !Tavrion_FinishBackup(file, path, &error))
        return logged(context, path, BackupFailed, error, clock.elapsed() / 1000);
    return logged(context, path, BackupDone, QString(), clock.elapsed() / 1000);
}

} // namespace

TTavrionHandlerResult Tavrion_HandleBackup(TTavrionRequestContext &context, const QCborArray &args)
{
    if (!mayBackUp(context))
        return logged(context, args.at(3).toString(), BackupFailed, noBackupRight, 0);
    QString error;
    const QString path = Tavrion_BackupFilePath(context.options().backupFolder, args.at(3).toString(), &error);
    if (path.isEmpty() || !Tavrion_BackupSwitchesAccepted(args.at(4).toString(), &error))
        return logged(context, args.at(3).toString(), BackupFailed, error, 0);
    // Two at once would each take the disk's whole work for as long.
    std::unique_lock turn(*context.options().backupTurn, std::try_to_lock);
    if (!turn.owns_lock())
        return logged(context, path, BackupFailed, anotherBackupRuns, 0);
    QElapsedTimer clock;
    clock.start();
    // The embedded engine writes the file as this process; a Firebird server
    // writes it on its own host, under its own rules, where this process
    // cannot rename it.
    if (!TTavrionDatabaseLocation::parse(context.options().database).isEmbedded()) {
        const QString written = newBackupOnServerPath(path);
        context.log(QStringLiteral("backup to %1 for %2 started").arg(written, context.clientText()));
        return backUp(context, written, written, args, clock);
    }
    context.log(QStringLiteral("backup to %1 for %2 started").arg(path, context.clientText()));
    const QString partial = Tavrion_UnfinishedBackupPath(path);
    QDir().mkpath(QFileInfo(context.options().backupFolder).absolutePath());
    if (!Tavrion_BackupTargetAccepted(path, &error) || !Tavrion_CreateUnfinishedBackup(partial, &error))
        return logged(context, path, BackupFailed, error, 0);
    const TTavrionHandlerResult result = backUp(context, path, partial, args, clock);
    QFile::remove(partial); // left only by a failure
    return result;
}
