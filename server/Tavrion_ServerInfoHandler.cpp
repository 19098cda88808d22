#include "Tavrion_Handlers.h"

#include "Tavrion_DatabaseLocation.h"
#include "Tavrion_RequestContext.h"
#include "Tavrion_Schema.h"
#include "Tavrion_ServerOptions.h"

#include <Oxal_BuildDate.h>
#include <Oxal_ReplyForms.h>

#include <QDateTime>

// REQUEST_AS_INFO: application kind and level (not needed by this server).
// Answers the server's build, where its database lives, the folder its
// backups go to, the schema and data versions the database has and needs,
// and the server's clock.
namespace {

QPair<QString, QString> databaseVersions(TTavrionRequestContext &context)
{
    const QList<QVariant> row = context.ownRow(QStringLiteral("select first 1 DBV_SCHEMA, DBV_DATA from T_DBVERSION"));
    return {row.value(0).toString(), row.value(1).toString()};
}

// The lines that stay while the server runs, before and after the
// database's versions: made once per thread for the options they come from.
struct TServerInfoFixedLines
{
    QString database;
    QString backupFolder;
    QString schemaFolder;
    QString before;
    QString after;
};

const TServerInfoFixedLines &fixedLines(const TTavrionServerOptions &options)
{
    thread_local TServerInfoFixedLines lines;
    if (!lines.before.isEmpty() && lines.database == options.database && lines.backupFolder == options.backupFolder
        && lines.schemaFolder == options.schemaFolder)
        return lines;
    const TTavrionDatabaseLocation location = TTavrionDatabaseLocation::parse(options.database);
    const QString needed = Tavrion_SchemaVersion(options.schemaFolder);
    lines = {options.database, options.backupFolder, options.schemaFolder,
             Oxal_MakeLines({
                 {QStringLiteral("AS_BUILDDATE"), Oxal_LinesDate(Oxal_BuildDate())},
                 {QStringLiteral("AS_BUILDSTR"), QStringLiteral(TAVRION_VERSION)},
                 {QStringLiteral("AS_SQLPORT"), QString::number(location.port)},
                 {QStringLiteral("AS_SQLHOST"), location.host},
                 {QStringLiteral("AS_SQLFILE"), location.file},
                 {QStringLiteral("AS_DISP_IDENTITY"), QString()},
                 {QStringLiteral("AS_BACKUP_FOLDER"), options.backupFolder},
                 {QStringLiteral("AS_BITS"), QString::number(QT_POINTER_SIZE * 8)},
             }),
             Oxal_MakeLines({
                 {QStringLiteral("AS_NEEDED_DBSCHEMA"), needed},
                 {QStringLiteral("AS_NEEDED_DBDATA"), needed},
             })};
    return lines;
}

// The server's clock to the second. Reading the local time asks the system
// for its time zone each time, which costs more than the rest of the
// answer: a thread does it once a second.
QString nowText()
{
    thread_local qint64 second = -1;
    thread_local QString text;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (now != second) {
        text = Oxal_LinesDateTime(QDateTime::fromSecsSinceEpoch(now));
        second = now;
    }
    return text;
}

} // namespace

TTavrionHandlerResult Tavrion_HandleServerInfo(TTavrionRequestContext &context, const QCborArray &)
{
    const TServerInfoFixedLines &fixed = fixedLines(context.options());
    const auto [schema, data] = databaseVersions(context);
    return {fixed.before
                + Oxal_MakeLines({
                    {QStringLiteral("AS_CURR_DBSCHEMA"), schema},
                    {QStringLiteral("AS_CURR_DBDATA"), data},
                })
                + fixed.after + Oxal_MakeLines({{QStringLiteral("AS_NOW"), nowText()}}),
            {}};
}
