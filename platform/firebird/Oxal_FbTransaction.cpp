/*
 * Starts a Firebird transaction with the chosen options and ends it by commit, rollback or
 * destruction. The object holds its own reference on the attachment, so the interface stays valid
 * for the final rollback even if the attachment object lets go of it earlier. A null m_handle
 * means the transaction has ended or was moved away.
 */
#include "Oxal_FbTransaction.h"

#include "Oxal_FbAttachment.h"
#include "Oxal_FbClient.h"

#include <utility>

using namespace OxalFb;

static void addIsolation(ParameterBlock &tpb, const TOxalFbTransactionOptions &options)
{
    tpb.tag(options.readOnly ? isc_tpb_read : isc_tpb_write);
    if (options.isolation == TOxalFbTransactionOptions::Isolation::Snapshot) {
        tpb.tag(isc_tpb_concurrency);
    } else {
        tpb.tag(isc_tpb_read_committed);
        // Reads the last committed version of a record even when another transaction has a newer
        // uncommitted one, instead of running into that change.
        tpb.tag(isc_tpb_rec_version);
    }
    tpb.tag(options.wait ? isc_tpb_wait : isc_tpb_nowait);
}

TOxalFbTransaction::TOxalFbTransaction(const TOxalFbAttachment &attachment,
                                       const TOxalFbTransactionOptions &options)
    : m_attachment(attachment.handle())
{
    if (!m_attachment)
        throw EOxalFbError(QStringLiteral("transaction on a detached database"));
    ParameterBlock tpb(Firebird::IXpbBuilder::TPB);
    addIsolation(tpb, options);
    Status status;
    m_handle = m_attachment->startTransaction(&status, tpb.length(), tpb.data());
    // Taken only after the start succeeded: if that throws, the destructor does not run and
    // nothing would give the reference back.
    m_attachment->addRef();
}

TOxalFbTransaction::TOxalFbTransaction(TOxalFbTransaction &&other) noexcept
    : m_attachment(std::exchange(other.m_attachment, nullptr)),
      m_handle(std::exchange(other.m_handle, nullptr))
{
}

TOxalFbTransaction::~TOxalFbTransaction()
{
    // The rollback still needs the attachment, so the reference is released after it.
    rollbackQuietly();
    if (m_attachment)
        m_attachment->release();
}

void TOxalFbTransaction::commit()
{
    if (!m_handle)
        throw EOxalFbError(QStringLiteral("commit of a transaction that is not active"));
    Status status;
    m_handle->commit(&status); // on success the call releases the handle
    // Reached only when the commit succeeded; a throw above skips it and keeps the handle for a
    // rollback.
    m_handle = nullptr;
}

void TOxalFbTransaction::rollback()
{
    if (!m_handle)
        return;
    // Cleared first, so the transaction counts as ended even when the rollback fails and the
    // handle is merely released.
    Firebird::ITransaction *handle = std::exchange(m_handle, nullptr);
    try {
        Status status;
        handle->rollback(&status);
    } catch (const EOxalFbError &) {
        handle->release();
        throw;
    }
}

void TOxalFbTransaction::rollbackQuietly() noexcept
{
    try {
        rollback();
    } catch (const EOxalFbError &) {
        // A rollback that fails (lost connection) leaves nothing to undo.
    }
}
