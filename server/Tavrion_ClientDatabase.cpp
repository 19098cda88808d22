#include "Tavrion_ClientDatabase.h"

#include "Tavrion_AttachmentPool.h"
#include "Tavrion_ClientStatements.h"
#include "Tavrion_DatabaseSetup.h"
#include "Tavrion_ServerOptions.h"
#include "Tavrion_TableGrants.h"

#include <Oxal_FbLogin.h>

TTavrionClientDatabase::TTavrionClientDatabase(const TTavrionServerOptions &options, TTavrionTableGrants &grants)
    : m_options(options)
    , m_grants(grants)
{
}

TTavrionClientDatabase::~TTavrionClientDatabase()
{
    drop();
}

TOxalFbAttachment &TTavrionClientDatabase::forUser(const TOxalFbAttachment &owner, qint64 userId, qint64 version)
{
    if (m_attachment && m_attachment->isAttached() && m_userId == userId && m_version == version)
        return *m_attachment;
    resetAttachment();
    m_grants.ensure(owner, userId, version);
    TTavrionSpareAttachment attachment = openFor(userId, version);
    std::lock_guard lock(m_attachmentMutex);
    m_attachment = std::move(attachment.attachment);
    if (attachment.reads)
        m_readTransaction.emplace(std::move(*attachment.reads));
    m_userId = userId;
    m_version = version;
    return *m_attachment;
}

TTavrionSpareAttachment TTavrionClientDatabase::openFor(qint64 userId, qint64 version) const
{
    if (m_options.attachments)
        if (std::optional<TTavrionSpareAttachment> spare = m_options.attachments->takeClient(userId, version))
            return std::move(*spare);
    TOxalFbLogin login;
    login.user = m_options.clientUser;
    login.password = m_options.clientPassword;
    login.role = Tavrion_ClientRole(userId);
    return {Tavrion_AttachForRequest(m_options.database, login), {}};
}

void TTavrionClientDatabase::resetAttachment() noexcept
{
    m_statements.clear();
    m_tableColumns.clear();
    endReadTransaction();
    std::optional<TOxalFbAttachment> closing;
    {
        std::lock_guard lock(m_attachmentMutex);
        closing.swap(m_attachment);
    }
}

TOxalFbTransaction &TTavrionClientDatabase::readTransaction()
{
    if (!m_readTransaction || !m_readTransaction->isActive())
        m_readTransaction.emplace(*m_attachment, Tavrion_ClientReadOptions());
    return *m_readTransaction;
}

void TTavrionClientDatabase::endReadTransaction() noexcept
{
    m_readTransaction.reset();
}

void TTavrionClientDatabase::cancel() const noexcept
{
    std::lock_guard lock(m_attachmentMutex);
    if (m_attachment)
        m_attachment->cancelOperation();
}

void TTavrionClientDatabase::drop() noexcept
{
    resetAttachment();
    m_version = -1;
}
