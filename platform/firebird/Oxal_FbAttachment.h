#pragma once

#include "Oxal_FbLogin.h"

#include <QString>

namespace Firebird { class IAttachment; }

// One attachment to a database: an embedded path, or `host:path` on a
// Firebird server. The connection character set is always UTF8. Move-only;
// the destructor detaches (and only releases the attachment when detaching
// fails, for example after a lost connection). Failures throw EOxalFbError.
class TOxalFbAttachment
{
public:
    static TOxalFbAttachment attach(const QString &database, const TOxalFbLogin &login = {});
    // A new database, SQL dialect 3, default character set UTF8; with
    // forced writes unless `forcedWrites` is false (see setForcedWrites).
    static TOxalFbAttachment create(const QString &database, int pageSize = 8192,
                                    const TOxalFbLogin &login = {}, bool forcedWrites = true);

    // Sets whether each commit waits until the database file is on the disk
    // (on in every database made): off only where losing the last commits
    // to a power cut costs nothing, as in a test's throw-away database.
    static void setForcedWrites(const QString &database, bool on, const TOxalFbLogin &login = {});

    TOxalFbAttachment() = default;
    TOxalFbAttachment(TOxalFbAttachment &&other) noexcept;
    TOxalFbAttachment &operator=(TOxalFbAttachment &&other) noexcept;
    ~TOxalFbAttachment();

    bool isAttached() const { return m_handle != nullptr; }
    const QString &database() const { return m_database; }
    // Throws when the database refuses (open transactions, lost connection);
    // the attachment is released and counts as detached either way.
    void detach();

    Firebird::IAttachment *handle() const { return m_handle; }

    // Whether the database still answers on this attachment: one round trip
    // to a Firebird server. False once the connection is lost or the engine
    // has restarted.
    bool isAlive() const noexcept;

    // Asks the database to end the statement running on this attachment now
    // (it fails with the database's "cancelled" error); nothing when none
    // runs. Safe from another thread while the attachment lives.
    void cancelOperation() const noexcept;

private:
    TOxalFbAttachment(Firebird::IAttachment *handle, const QString &database);
    void releaseQuietly() noexcept;

    Firebird::IAttachment *m_handle = nullptr;
    QString m_database;
};
