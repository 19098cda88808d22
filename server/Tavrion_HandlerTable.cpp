#include "Tavrion_Handlers.h"

#include <Oxal_Protocol.h>

#include <QHash>

namespace {

QString keyOf(const QString &service, const QString &function)
{
    return service + QLatin1Char('/') + function;
}

} // namespace

TTavrionHandler Tavrion_FindHandler(const QString &service, const QString &function)
{
    static const QHash<QString, TTavrionHandler> handlers = {
        {keyOf(OxalService::Advf, OxalFunction::Login), &Tavrion_HandleLogin},
        {keyOf(OxalService::Advf, OxalFunction::ServerInfo), &Tavrion_HandleServerInfo},
        {keyOf(OxalService::Advf, QStringLiteral("REQUEST_LOCK")), &Tavrion_HandleRequestLock},
        {keyOf(OxalService::Advf, QStringLiteral("RELEASE_LOCK")), &Tavrion_HandleReleaseLock},
        {keyOf(OxalService::Set, QStringLiteral("ALARM_DATA")), &Tavrion_HandleAlarmData},
        {keyOf(OxalService::Backup, QStringLiteral("DOBACKUP_TYPICAL_ASYNC")), &Tavrion_HandleBackup},
        {keyOf(OxalService::Advf, OxalFunction::ChangePassword), &Tavrion_HandleChangePassword},

        {keyOf(OxalService::Main, OxalFunction::QueryOpen), &Tavrion_HandleQueryOpen},
        {keyOf(OxalService::Main, OxalFunction::QueryExecute), &Tavrion_HandleQueryExecute},
        {keyOf(OxalService::Main, OxalFunction::Resolve), &Tavrion_HandleResolve},
        {keyOf(OxalService::Main, OxalFunction::StoredProc), &Tavrion_HandleStoredProc},
        {keyOf(OxalService::MainWithOrigin, OxalFunction::QueryOpen), &Tavrion_HandleQueryOpen},
        {keyOf(OxalService::MainWithOrigin, OxalFunction::QueryExecute), &Tavrion_HandleQueryExecute},
        {keyOf(OxalService::MainWithOrigin, OxalFunction::Resolve), &Tavrion_HandleResolveWithOrigin},
        {keyOf(OxalService::Multi, OxalFunction::MultiSql), &Tavrion_HandleMultiSql},
        {keyOf(OxalService::Advf, OxalFunction::NewId), &Tavrion_HandleNewId},
        {keyOf(OxalService::Advf, OxalFunction::WriteLast), &Tavrion_HandleWriteLast},
        {keyOf(OxalService::Set, QStringLiteral("RECSET_MAKE")), &Tavrion_HandleRecSetMake},
        {keyOf(OxalService::Set, QStringLiteral("RECSET_COPY")), &Tavrion_HandleRecSetCopy},
        {keyOf(OxalService::Set, QStringLiteral("RECSET_SET_RECSATTR")), &Tavrion_HandleRecSetAttr},
        {keyOf(OxalService::Set, QStringLiteral("RECSET_SET_MULTIKEYSRECSATTR")), &Tavrion_HandleRecSetMultiKeysAttr},
        {keyOf(OxalService::Set, QStringLiteral("RECSET_UNION")), &Tavrion_HandleRecSetUnion},
        {keyOf(OxalService::Set, QStringLiteral("RECSET_INTERSECT")), &Tavrion_HandleRecSetIntersect},
        {keyOf(OxalService::Set, QStringLiteral("RECSET_A_MINUS_B")), &Tavrion_HandleRecSetMinus},
        {keyOf(OxalService::Set, QStringLiteral("RECSET_ENERG_MAKE")), &Tavrion_HandleRecSetActionsMake},
        {keyOf(OxalService::Set, QStringLiteral("RECSET_ENERG_DATA")), &Tavrion_HandleRecSetActionsData},
    };
    return handlers.value(keyOf(service, function), nullptr);
}
