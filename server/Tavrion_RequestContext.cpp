#include "Tavrion_RequestContext.h"

#include "Tavrion_AttachmentPool.h"
#include "Tavrion_DatabaseSetup.h"
#include "Tavrion_Dispatcher.h"
#include "Tavrion_RecordLocks.h"
#include "Tavrion_ReplyParts.h"
#include "Tavrion_RequestError.h"
#include "Tavrion_ServerOptions.h"
#include "Tavrion_UnsentBytes.h"

#include <Oxal_FbError.h>
#include <Oxal_FbResultBudget.h>
#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>

namespace {
// Every reply may take this much whatever the budget of unsent bytes, so
// that small replies always pass; beyond it a reply draws on the budget a
// step at a time.
constexpr qint64 FreeReplyBytes = 256 * 1024;
constexpr qint64 ReplyStep = 1024 * 1024;
// A reply that goes in one frame is bounded so, whatever the bound of a
// reply in parts: it is held whole until it is sent.
constexpr qint64 WholeReplyBytes = 64 * 1024 * 1024;

}

// The rights version is read committed, so that a change of rights counts
// from the request after its commit and never before.
const QString &Tavrion_AccountQuery()
{
    static const QString sql = QStringLiteral(
        "select u.USR_ACT, u.USR_CONNECT, v.RV_VERSION from T_USERS u cross join T_RIGHTS_VERSION v "
        "where u.USR_ID = ? and v.RV_ID = 1");
    return sql;
}

TTavrionRequestContext::TTavrionRequestContext(const TTavrionServerOptions &options, TTavrionSessions &sessions,
                                               TTavrionTableGrants &grants)
    : m_options(options)
    , m_sessions(sessions)
    , m_clientDatabase(options, grants)
{
}

TOxalFbAttachment &TTavrionRequestContext::database()
{
    if (!m_database || !m_database->isAttached()) {
        m_clientDatabase.drop();
        m_keptQueries.clear();
        m_spareReads.reset();
        std::optional<TTavrionSpareAttachment> spare;
        if (m_options.attachments)
            spare = m_options.attachments->takeOwner();
        TOxalFbAttachment attachment = spare ? std::move(spare->attachment)
                                             : Tavrion_AttachForRequest(m_options.database, m_options.owner);
        std::lock_guard lock(m_databaseMutex);
        m_database = std::move(attachment);
        if (spare)
            m_spareReads = std::move(spare->reads);
    }
    return *m_database;
}

TOxalFbAttachment &TTavrionRequestContext::clientDatabase()
{
    if (!m_session)
        throw ETavrionRequestError(TavrionNotLoggedIn);
    return m_clientDatabase.forUser(database(), m_session->userId, m_rightsVersion);
}

QList<QVariant> TTavrionRequestContext::ownRow(const QString &sql, const QList<QVariant> &parameters)
{
    TOxalFbAttachment &owner = database();
    std::shared_ptr<TTavrionKeptQuery> &query = m_keptQueries[sql];
    if (!query) {
        query = std::make_shared<TTavrionKeptQuery>(sql);
        query->adopt(std::move(m_spareReads));
    }
    return query->fetch(owner, parameters);
}

void TTavrionRequestContext::checkAccount()
{
    const QList<QVariant> row = ownRow(Tavrion_AccountQuery(), {m_session->userId});
    m_rightsVersion = row.value(2).toLongLong();
    if (row.value(0).toString() == QLatin1String("+") && row.value(1).toString() == QLatin1String("+"))
        return;
    log(QStringLiteral("the sessions of user %1 end: the account may no longer log in").arg(m_session->userName));
    m_sessions.closeUser(m_session->userId);
    if (m_ownSession && m_ownSession->userId == m_session->userId)
        endOwnSession();
    m_session.reset();
    throw ETavrionRequestError(TavrionNotLoggedIn);
}

void TTavrionRequestContext::acceptLogin(const TTavrionSession &session)
{
    if (m_shared) {
        m_acceptedLogin = session;
        return;
    }
    setOwnSession(session);
    openForLogin(session);
}

void TTavrionRequestContext::adoptLogin(const TTavrionSession &session) noexcept
{
    m_ownSession = session;
    openForLogin(session);
}

void TTavrionRequestContext::dropLogin(const TTavrionSession &session) noexcept
{
    m_ownSession = session;
    endOwnSession();
}

void TTavrionRequestContext::openForLogin(const TTavrionSession &session) noexcept
{
    m_session = session;
    try {
        checkAccount();
        clientDatabase();
    } catch (...) {
    }
}

void TTavrionRequestContext::dropDatabase()
{
    m_clientDatabase.drop();
    m_keptQueries.clear();
    m_spareReads.reset();
    std::optional<TOxalFbAttachment> closing;
    std::lock_guard lock(m_databaseMutex);
    closing.swap(m_database);
}

void TTavrionRequestContext::cancelRunning() const noexcept
{
    m_clientDatabase.cancel();
    std::lock_guard lock(m_databaseMutex);
    if (m_database)
        m_database->cancelOperation();
}

TOxalFbResultBudget TTavrionRequestContext::replyBudget(TTavrionReplyParts *parts)
{
    if (parts && parts->inParts()) {
        TOxalFbResultBudget budget(m_options.maxReplyRows, m_options.maxReplyBytes);
        const qint64 step = std::min<qint64>(ReplyStep, parts->partBytes());
        budget.setGrowth(step, step, [parts](qint64) { parts->sendFullPart(); });
        return budget;
    }
    TOxalFbResultBudget budget(m_options.maxReplyRows, std::min(m_options.maxReplyBytes, WholeReplyBytes));
    budget.setGrowth(FreeReplyBytes, ReplyStep, [this](qint64 step) {
        if (!m_options.unsent->take(step))
            throw EOxalFbResultTooLarge(TavrionBusySending);
        m_replyBytes += step;
    });
    return budget;
}

std::unique_ptr<TTavrionReplyParts> TTavrionRequestContext::replyParts()
{
    TTavrionReplyParts::Sender sender;
    if (m_replyInParts && m_partSender && m_options.replyPartBytes > 0)
        sender = [this](const TOxalReply &part) {
            m_sentParts = true;
            return m_partSender(part);
        };
    return std::make_unique<TTavrionReplyParts>(m_replyId, m_options.replyPartBytes, std::move(sender), *m_options.unsent,
                                                m_options.largeReplies.get());
}

void TTavrionRequestContext::beginReply(qint64 id, bool inParts)
{
    m_replyId = id;
    m_replyInParts = inParts;
    m_sentParts = false;
}

void TTavrionRequestContext::replyQueued()
{
    m_options.unsent->add(-std::exchange(m_replyBytes, 0));
}

void TTavrionRequestContext::log(const QString &text) const
{
    m_options.log->write(text);
}

QString TTavrionRequestContext::clientText() const
{
    if (!m_session)
        return m_clientAddress;
    return QStringLiteral("%1 (user %2)").arg(m_clientAddress, m_session->userName);
}

void TTavrionRequestContext::setOwnSession(const TTavrionSession &session)
{
    if (m_ownSession && m_ownSession->token != session.token)
        m_sessions.close(m_ownSession->token);
    m_ownSession = session;
    if (m_loginObserver)
        m_loginObserver(session);
}

void TTavrionRequestContext::endOwnSession() noexcept
{
    if (!m_ownSession)
        return;
    m_sessions.close(m_ownSession->token);
    const std::unique_lock rows = m_sessions.lockNodeRows(m_ownSession->nodeId);
    if (!m_sessions.nodeInUse(m_ownSession->nodeId)) // else the node has passed to another session
        removeLoginRowAndLocks(m_ownSession->nodeId);
    m_ownSession.reset();
}

void TTavrionRequestContext::ownSessionEnded(const QString &token) noexcept
{
    if (!m_ownSession || m_ownSession->token != token)
        return;
    // The ended session keeps its node: no other session writes its rows meanwhile.
    const std::unique_lock rows = m_sessions.lockNodeRows(m_ownSession->nodeId);
    removeLoginRowAndLocks(m_ownSession->nodeId);
}

void TTavrionRequestContext::removeLoginRowAndLocks(const QString &nodeId) noexcept
{
    try {
        TOxalFbTransaction transaction(database());
        TOxalFbStatement(transaction, QStringLiteral("delete from T_LOGINS where LIN_NODEID = ?")).execute({nodeId});
        Tavrion_ReleaseNodeLocks(transaction, nodeId);
        transaction.commit();
    } catch (const EOxalFbError &error) {
        log(QStringLiteral("could not remove the login row and locks of node %1: %2").arg(nodeId, error.message()));
    }
}
