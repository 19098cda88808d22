#pragma once

namespace Firebird { class IAttachment; class ITransaction; }

class TOxalFbAttachment;

struct TOxalFbTransactionOptions
{
    enum class Isolation { ReadCommitted, Snapshot };

    Isolation isolation = Isolation::ReadCommitted;
    // Wait for a conflicting lock to go away, or fail at once with a lock
    // conflict.
    bool wait = true;
    // A read-only transaction refuses every write, whatever its statements say.
    bool readOnly = false;
};

// One transaction of an attachment, scoped: unless commit() ran, the
// destructor rolls it back. A read-committed transaction reads the latest
// committed record versions. Failures throw EOxalFbError; a failed commit
// leaves the transaction active, so that it can still be rolled back.
class TOxalFbTransaction
{
public:
    explicit TOxalFbTransaction(const TOxalFbAttachment &attachment,
                                const TOxalFbTransactionOptions &options = {});
    TOxalFbTransaction(TOxalFbTransaction &&other) noexcept;
    TOxalFbTransaction &operator=(TOxalFbTransaction &&other) = delete;
    TOxalFbTransaction(const TOxalFbTransaction &) = delete;
    ~TOxalFbTransaction();

    bool isActive() const { return m_handle != nullptr; }
    void commit();
    void rollback();

    Firebird::IAttachment *attachmentHandle() const { return m_attachment; }
    Firebird::ITransaction *handle() const { return m_handle; }

private:
    void rollbackQuietly() noexcept;

    Firebird::IAttachment *m_attachment = nullptr;
    Firebird::ITransaction *m_handle = nullptr;
};
