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
    };
    return handlers.value(keyOf(service, function), nullptr);
}
