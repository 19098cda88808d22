#pragma once

#include "Oxal_DbTypes.h"

#include <Oxal_FbTransaction.h>

#include <QString>

#include <optional>

class TOxalFbAttachment;

// The wrapped transaction of the Firebird road: its options and, while
// started, the database transaction. Freed while active, it rolls back.
class TOxalDbRealTrans
{
public:
    explicit TOxalDbRealTrans(const QString &name) : m_name(name) {}

    const QString &name() const { return m_name; }

    void setIsolation(TOxalIsolationlevel level);
    void setReadOnly(bool readOnly) { m_options.readOnly = readOnly; }
    const TOxalFbTransactionOptions &options() const { return m_options; }
    void setCloseAction(TOxalTransactionAction action) { m_closeAction = action; }
    TOxalTransactionAction closeAction() const { return m_closeAction; }

    // Failures throw EOxalFbError; a failed commit leaves the transaction
    // active, so that it can still be rolled back.
    void start(const TOxalFbAttachment &attachment);
    void commit();
    void rollback();
    bool isActive() const { return m_running.has_value(); }
    // Ends an active transaction as the close action says, before its
    // connection closes; a failure rolls back.
    void finishForClose() noexcept;
    TOxalFbTransaction *running() { return m_running ? &*m_running : nullptr; }

private:
    QString m_name;
    TOxalFbTransactionOptions m_options;
    TOxalTransactionAction m_closeAction = TaRollback;
    std::optional<TOxalFbTransaction> m_running;
};
