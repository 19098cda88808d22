#include "Tavrion_Handlers.h"

#include <Oxal_Protocol.h>

#include <QHash>

namespace {

QString keyOf(const QString &service, const QString &function)
{
    return service + QLatin1Char('/') + function;
}

} // namespace

TTavrionHandlerEntry Tavrion_FindHandler(const QString &service, const QString &function)
{
    static const QHash<QString, TTavrionHandlerEntry> handlers = {
        {keyOf(OxalService::Advf, OxalFunction::Login), &Tavrion_HandleLogin},
        {keyOf(OxalService::Advf, OxalFunction::ServerInfo), &Tavrion_HandleServerInfo},
        {keyOf(OxalService::Advf, OxalFunction::RequestLock), &Tavrion_HandleRequestLock},
        {keyOf(OxalService::Advf, OxalFunction::ReleaseLock), &Tavrion_HandleReleaseLock},
        {keyOf(OxalService::Set, OxalFunction::AlarmData), &Tavrion_HandleAlarmData},
        {keyOf(OxalService::Backup, OxalFunction::Backup), &Tavrion_HandleBackup},
        {keyOf(OxalService::Advf, OxalFunction::ChangePassword), &Tavrion_HandleChangePassword},
        {keyOf(OxalService::Advf, OxalFunction::SetUserPassword), &Tavrion_HandleSetUserPassword},

        {keyOf(OxalService::Main, OxalFunction::QueryOpen), &Tavrion_HandleQueryOpen},
        {keyOf(OxalService::Main, OxalFunction::QueryExecute), &Tavrion_HandleQueryExecute},
        {keyOf(OxalService::Main, OxalFunction::Resolve), &Tavrion_HandleResolve},
        {keyOf(OxalService::Main, OxalFunction::StoredProc), &Tavrion_HandleStoredProc},
        {keyOf(OxalService::MainWithOrigin, OxalFunction::QueryOpen), &Tavrion_HandleQueryOpen},
        {keyOf(OxalService::MainWithOrigin, OxalFunction::QueryExecute), &Tavrion_HandleQueryExecute},
        {keyOf(OxalService::MainWithOrigin, OxalFunction::Resolve), &Tavrion_HandleResolveWithOrigin},
        {keyOf(OxalService::Multi, OxalFunction::MultiSql), &Tavrion_HandleMultiSql},
        {keyOf(OxalService::Advf, OxalFunction::NewId), &Tavrion_HandleNewId},
        {keyOf(OxalService::Advf, OxalFunction::NewIds), &Tavrion_HandleNewIds},
        {keyOf(OxalService::Advf, OxalFunction::WriteLast), &Tavrion_HandleWriteLast},
        {keyOf(OxalService::Set, OxalFunction::RecSetMake), &Tavrion_HandleRecSetMake},
        {keyOf(OxalService::Set, OxalFunction::RecSetCopy), &Tavrion_HandleRecSetCopy},
        {keyOf(OxalService::Set, OxalFunction::RecSetAttr), &Tavrion_HandleRecSetAttr},
        {keyOf(OxalService::Set, OxalFunction::RecSetMultiKeysAttr), &Tavrion_HandleRecSetMultiKeysAttr},
        {keyOf(OxalService::Set, OxalFunction::RecSetUnion), &Tavrion_HandleRecSetUnion},
        {keyOf(OxalService::Set, OxalFunction::RecSetIntersect), &Tavrion_HandleRecSetIntersect},
        {keyOf(OxalService::Set, OxalFunction::RecSetMinus), &Tavrion_HandleRecSetMinus},
        {keyOf(OxalService::Set, OxalFunction::RecSetActionsMake), &Tavrion_HandleRecSetActionsMake},
        {keyOf(OxalService::Set, OxalFunction::RecSetActionsData), &Tavrion_HandleRecSetActionsData},
    };
    return handlers.value(keyOf(service, function));
}

bool Tavrion_IsConnectionFunction(const QString &service, const QString &function)
{
    return service == OxalService::Transport && function == OxalFunction::Subscribe;
}
