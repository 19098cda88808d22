#include "Oxal_FbServices.h"

#include "Oxal_FbClient.h"

#include <QThread>

using namespace OxalFb;

namespace {

struct ServiceTarget
{
    QString manager;  // "service_mgr" or "host:service_mgr"
    QString database; // the database as that manager names it
};

// `host:path` goes to the host's services manager; a path (even one with a
// colon further on) to the embedded engine's.
ServiceTarget serviceTarget(const QString &database)
{
    const qsizetype colon = database.indexOf(u':');
    if (colon > 1 && !database.startsWith(u'/'))
        return {database.left(colon) + QStringLiteral(":service_mgr"), database.mid(colon + 1)};
    return {QStringLiteral("service_mgr"), database};
}

Ref<Firebird::IService> attachService(const QString &manager, const TOxalFbLogin &login)
{
    ParameterBlock spb(Firebird::IXpbBuilder::SPB_ATTACH);
    spb.text(isc_spb_user_name, login.user);
    if (!login.password.isEmpty())
        spb.text(isc_spb_password, login.password);
    Status status;
    return Ref<Firebird::IService>(
        dispatcher()->attachServiceManager(&status, utf8(manager).constData(), spb.length(), spb.data()));
}

// Reads the service's output until it ends: the services manager reports
// the work as done, or its failure, only through these queries.
bool readOutputLine(Firebird::IService *service)
{
    static const unsigned char items[] = {isc_info_svc_line};
    unsigned char buffer[8192];
    Status status;
    service->query(&status, 0, nullptr, sizeof items, items, sizeof buffer, buffer);
    const unsigned char *at = buffer;
    if (*at == isc_info_svc_line) {
        const unsigned length = unsigned(at[1]) | unsigned(at[2]) << 8;
        return length > 0;
    }
    return *at == isc_info_truncated || *at == isc_info_data_not_ready;
}

// Whether the service still works. Its output can end before the engine
// has closed the file it writes: a backup answered as done was then found
// empty, and a restored database might not open yet.
bool serviceRunning(Firebird::IService *service)
{
    static const unsigned char items[] = {isc_info_svc_running};
    unsigned char buffer[16] = {};
    Status status;
    service->query(&status, 0, nullptr, sizeof items, items, sizeof buffer, buffer);
    if (buffer[0] != isc_info_svc_running)
        return false;
    // The engine's integers in its replies are little-endian.
    const quint32 running = quint32(buffer[1]) | quint32(buffer[2]) << 8 | quint32(buffer[3]) << 16
                            | quint32(buffer[4]) << 24;
    return running != 0;
}

void run(const TOxalFbLogin &login, const QString &manager, ParameterBlock &request)
{
    Ref<Firebird::IService> service = attachService(manager, login);
    Status status;
    service->start(&status, request.length(), request.data());
    // The output is read on for as long as the service runs: left unread, it
    // fills the service's buffer and the service waits on it for ever, as a
    // backup was once found doing while it was asked only whether it ran.
    for (;;) {
        while (readOutputLine(service.get()))
            ;
        if (!serviceRunning(service.get()))
            break;
        QThread::msleep(20);
    }
    service.finish([](Firebird::IService *s) { Status detachStatus; s->detach(&detachStatus); });
}

} // namespace

void Oxal_FbBackup(const QString &database, const QString &backupFile, const TOxalFbLogin &login)
{
    const ServiceTarget target = serviceTarget(database);
    ParameterBlock request(Firebird::IXpbBuilder::SPB_START);
    request.tag(isc_action_svc_backup);
    request.text(isc_spb_dbname, target.database);
    request.text(isc_spb_bkp_file, backupFile);
    // The backup's own attachment names no client process: the database's
    // connect trigger would refuse it.
    request.number(isc_spb_options, isc_spb_bkp_no_triggers);
    request.tag(isc_spb_verbose);
    run(login, target.manager, request);
}

void Oxal_FbRestore(const QString &backupFile, const QString &database, EOxalFbRestoreMode mode,
                    const TOxalFbLogin &login)
{
    const ServiceTarget target = serviceTarget(database);
    ParameterBlock request(Firebird::IXpbBuilder::SPB_START);
    request.tag(isc_action_svc_restore);
    request.text(isc_spb_bkp_file, backupFile);
    request.text(isc_spb_dbname, target.database);
    request.number(isc_spb_options, mode == EOxalFbRestoreMode::Replace ? isc_spb_res_replace : isc_spb_res_create);
    request.tag(isc_spb_verbose);
    run(login, target.manager, request);
}
