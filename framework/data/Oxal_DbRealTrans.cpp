#include "Oxal_DbRealTrans.h"

#include <Oxal_FbError.h>

void TOxalDbRealTrans::setIsolation(TOxalIsolationlevel level)
{
    m_options.isolation = level == TOxalSnapShot ? TOxalFbTransactionOptions::Isolation::Snapshot
                                                 : TOxalFbTransactionOptions::Isolation::ReadCommitted;
}

void TOxalDbRealTrans::start(const TOxalFbAttachment &attachment)
{
    if (m_running)
        throw EOxalFbError(QStringLiteral("the transaction %1 is active already").arg(m_name));
    m_running.emplace(attachment, m_options);
}

void TOxalDbRealTrans::commit()
{
    if (!m_running)
        throw EOxalFbError(QStringLiteral("commit of the transaction %1, which is not active").arg(m_name));
    m_running->commit();
    m_running.reset();
}

void TOxalDbRealTrans::rollback()
{
    if (!m_running)
        throw EOxalFbError(QStringLiteral("rollback of the transaction %1, which is not active").arg(m_name));
    try {
        m_running->rollback();
    } catch (const EOxalFbError &) {
        m_running.reset();
        throw;
    }
    m_running.reset();
}

// The retaining actions end the transaction as their plain forms do: a
// closing connection keeps nothing to retain it on.
void TOxalDbRealTrans::finishForClose() noexcept
{
    if (!m_running)
        return;
    const bool commits = m_closeAction == TACommit || m_closeAction == TACommitRetaining;
    try {
        if (commits)
            m_running->commit();
    } catch (const EOxalFbError &) {
        // A commit the database refuses is undone below.
    }
    m_running.reset(); // rolls back what was not committed
}
