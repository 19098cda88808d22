#pragma once

#include "Tavrion_StatementCache.h"
#include "Tavrion_TableColumns.h"

#include <Oxal_FbAttachment.h>
#include <Oxal_FbTransaction.h>

#include <mutex>
#include <optional>

class TTavrionTableGrants;
struct TTavrionSpareAttachment;
struct TTavrionServerOptions;

// The attachment that runs one worker's client statements: not the owner's,
// but the client user with the SQL role of the session's user, so that the
// database's own privileges decide what a statement may touch. Before each
// use it compares the rights version with the one its grants were made at,
// and when they differ (or another user's session comes) it brings the
// grants up to date and attaches anew, since an attachment keeps the
// privileges it started with.
class TTavrionClientDatabase
{
public:
    TTavrionClientDatabase(const TTavrionServerOptions &options, TTavrionTableGrants &grants);
    ~TTavrionClientDatabase();
    TTavrionClientDatabase(const TTavrionClientDatabase &) = delete;
    TTavrionClientDatabase &operator=(const TTavrionClientDatabase &) = delete;

    // `version`: the rights version as the request read it.
    TOxalFbAttachment &forUser(const TOxalFbAttachment &owner, qint64 userId, qint64 version);
    // Closes both the attachment and what it keeps on `owner`; before `owner` goes.
    void drop() noexcept;
    // Ends the statement running on the attachment; from any thread.
    void cancel() const noexcept;
    // The statements prepared on the attachment; emptied whenever it is replaced.
    TTavrionStatementCache &statements() { return m_statements; }
    // The metadata the write-backs on the attachment read; emptied with it.
    TTavrionTableColumns &tableColumns() { return m_tableColumns; }
    // A read-only, read-committed transaction kept open on the attachment
    // for the client's reads, each of which sees what was committed before
    // it. Starting a transaction writes the database's header, which costs
    // a small read many times over; one of this kind holds nothing back,
    // since the database counts it as committed from its start.
    TOxalFbTransaction &readTransaction();
    // After a read failed: the next read starts a fresh transaction.
    void endReadTransaction() noexcept;

private:
    // A spare of the server's pool when one is ready, else a new attachment.
    TTavrionSpareAttachment openFor(qint64 userId, qint64 version) const;
    void resetAttachment() noexcept;

    const TTavrionServerOptions &m_options;
    TTavrionTableGrants &m_grants;
    // Guards m_attachment against a cancel from another thread.
    mutable std::mutex m_attachmentMutex;
    std::optional<TOxalFbAttachment> m_attachment;
    std::optional<TOxalFbTransaction> m_readTransaction; // after m_attachment: it goes first
    TTavrionStatementCache m_statements; // after the transaction: it goes first
    TTavrionTableColumns m_tableColumns;
    qint64 m_userId = 0;
    qint64 m_version = -1;
};
