#pragma once

#include "Tavrion_Sessions.h"

#include <Oxal_FbAttachment.h>

#include <QString>

#include <functional>
#include <optional>

struct TTavrionServerOptions;

// What a handler may use: the connection's own database attachment (opened
// at the first use), the session of the request and the server-wide tables.
class TTavrionRequestContext
{
public:
    TTavrionRequestContext(const TTavrionServerOptions &options, TTavrionSessions &sessions);

    const TTavrionServerOptions &options() const { return m_options; }
    TTavrionSessions &sessions() { return m_sessions; }
    TOxalFbAttachment &database();
    void dropDatabase();

    // The session the current request presented; empty before the login.
    const std::optional<TTavrionSession> &session() const { return m_session; }
    void setSession(std::optional<TTavrionSession> session) { m_session = std::move(session); }

    // The session that a login of this connection opened; the connection's
    // node leaves with it.
    const std::optional<TTavrionSession> &ownSession() const { return m_ownSession; }
    void setOwnSession(const TTavrionSession &session);
    // Called on the worker's thread with the new session when a login of this
    // connection is accepted.
    void setLoginObserver(std::function<void(const TTavrionSession &)> observer) { m_loginObserver = std::move(observer); }

    // The client's network address, and the server's log.
    const QString &clientAddress() const { return m_clientAddress; }
    void setClientAddress(const QString &address) { m_clientAddress = address; }
    void log(const QString &text) const;
    // "ADDRESS" or "ADDRESS (user NAME)": who a log line is about.
    QString clientText() const;

    // Removes the node's login row and locks and closes its session: the node left.
    void endOwnSession() noexcept;

private:
    const TTavrionServerOptions &m_options;
    TTavrionSessions &m_sessions;
    std::optional<TOxalFbAttachment> m_database;
    std::optional<TTavrionSession> m_session;
    std::optional<TTavrionSession> m_ownSession;
    std::function<void(const TTavrionSession &)> m_loginObserver;
    QString m_clientAddress;
};
