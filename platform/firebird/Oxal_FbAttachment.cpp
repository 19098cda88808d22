#include "Oxal_FbAttachment.h"

#include "Oxal_FbClient.h"

#include <utility>

#include <unistd.h>

using namespace OxalFb;

static void addLogin(ParameterBlock &dpb, const TOxalFbLogin &login)
{
    dpb.text(isc_dpb_user_name, login.user);
    if (!login.password.isEmpty())
        dpb.text(isc_dpb_password, login.password);
    if (!login.role.isEmpty())
        dpb.text(isc_dpb_sql_role_name, login.role);
    dpb.text(isc_dpb_lc_ctype, QStringLiteral("UTF8"));
    // What tells a program's attachment from one the engine opens for SQL
    // inside it (see schema/296_inner_attachments.sql).
    dpb.number(isc_dpb_process_id, int(::getpid()));
}

TOxalFbAttachment TOxalFbAttachment::attach(const QString &database, const TOxalFbLogin &login)
{
    ParameterBlock dpb(Firebird::IXpbBuilder::DPB);
    addLogin(dpb, login);
    Status status;
    Firebird::IAttachment *handle = dispatcher()->attachDatabase(
        &status, utf8(database).constData(), dpb.length(), dpb.data());
    return TOxalFbAttachment(handle, database);
}

void TOxalFbAttachment::setForcedWrites(const QString &database, bool on, const TOxalFbLogin &login)
{
    ParameterBlock dpb(Firebird::IXpbBuilder::DPB);
    addLogin(dpb, login);
    dpb.number(isc_dpb_force_write, on ? 1 : 0);
    Status status;
    Firebird::IAttachment *handle = dispatcher()->attachDatabase(
        &status, utf8(database).constData(), dpb.length(), dpb.data());
    TOxalFbAttachment(handle, database).detach();
}

TOxalFbAttachment TOxalFbAttachment::create(const QString &database, int pageSize,
                                            const TOxalFbLogin &login, bool forcedWrites)
{
    ParameterBlock dpb(Firebird::IXpbBuilder::DPB);
    addLogin(dpb, login);
    dpb.number(isc_dpb_page_size, pageSize);
    dpb.number(isc_dpb_sql_dialect, sqlDialect);
    dpb.text(isc_dpb_set_db_charset, QStringLiteral("UTF8"));
    dpb.number(isc_dpb_force_write, forcedWrites ? 1 : 0);
    Status status;
    Firebird::IAttachment *handle = dispatcher()->createDatabase(
        &status, utf8(database).constData(), dpb.length(), dpb.data());
    return TOxalFbAttachment(handle, database);
}

TOxalFbAttachment::TOxalFbAttachment(Firebird::IAttachment *handle, const QString &database)
    : m_handle(handle), m_database(database)
{
}

TOxalFbAttachment::TOxalFbAttachment(TOxalFbAttachment &&other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_database(std::move(other.m_database))
{
}

TOxalFbAttachment &TOxalFbAttachment::operator=(TOxalFbAttachment &&other) noexcept
{
    if (this != &other) {
        releaseQuietly();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_database = std::move(other.m_database);
    }
    return *this;
}

TOxalFbAttachment::~TOxalFbAttachment()
{
    releaseQuietly();
}

void TOxalFbAttachment::detach()
{
    if (!m_handle)
        return;
    Firebird::IAttachment *handle = std::exchange(m_handle, nullptr);
    try {
        Status status;
        handle->detach(&status);
    } catch (const EOxalFbError &) {
        handle->release();
        throw;
    }
}

void TOxalFbAttachment::cancelOperation() const noexcept
{
    if (!m_handle)
        return;
    try {
        Status status;
        m_handle->cancelOperation(&status, fb_cancel_raise);
    } catch (const EOxalFbError &) {
        // Nothing was running, or the attachment is already gone.
    }
}

bool TOxalFbAttachment::isAlive() const noexcept
{
    if (!m_handle)
        return false;
    try {
        Status status;
        m_handle->ping(&status);
        return true;
    } catch (const EOxalFbError &) {
        return false;
    }
}

void TOxalFbAttachment::releaseQuietly() noexcept
{
    try {
        detach();
    } catch (const EOxalFbError &) {
        // Nothing to tell from a destructor: the attachment is released anyway.
    }
}
