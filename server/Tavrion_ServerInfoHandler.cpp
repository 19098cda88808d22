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

} // namespace

TTavrionHandlerResult Tavrion_HandleServerInfo(TTavrionRequestContext &context, const QCborArray &)
{
    const TTavrionDatabaseLocation location = TTavrionDatabaseLocation::parse(context.options().database);
    const auto [schema, data] = databaseVersions(context);
    const QString needed = Tavrion_SchemaVersion(context.options().schemaFolder);
    return {Oxal_MakeLines({
                {QStringLiteral("AS_BUILDDATE"), Oxal_LinesDate(Oxal_BuildDate())},
                {QStringLiteral("AS_BUILDSTR"), QStringLiteral(TAVRION_VERSION)},
                {QStringLiteral("AS_SQLPORT"), QString::number(location.port)},
                {QStringLiteral("AS_SQLHOST"), location.host},
                {QStringLiteral("AS_SQLFILE"), location.file},
                {QStringLiteral("AS_DISP_IDENTITY"), QString()},
                {QStringLiteral("AS_BACKUP_FOLDER"), context.options().backupFolder},
                {QStringLiteral("AS_BITS"), QString::number(QT_POINTER_SIZE * 8)},
                {QStringLiteral("AS_CURR_DBSCHEMA"), schema},
                {QStringLiteral("AS_CURR_DBDATA"), data},
                {QStringLiteral("AS_NEEDED_DBSCHEMA"), needed},
                {QStringLiteral("AS_NEEDED_DBDATA"), needed},
                {QStringLiteral("AS_NOW"), Oxal_LinesDateTime(QDateTime::currentDateTime())},
            }),
            {}};
}
