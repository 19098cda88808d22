#pragma once

#include "Tavrion_RequestContext.h"

#include <Oxal_WireForms.h>

#include <QObject>

#include <atomic>
#include <functional>
#include <mutex>

// Runs one connection's requests, one after another, on the connection's own
// thread with the connection's own database attachment, so that a slow
// request or database never holds up another client.
class TTavrionRequestWorker : public QObject
{
public:
    using ReplyHandler = std::function<void(const TOxalReply &)>;
    using LoginHandler = std::function<void(const TTavrionSession &)>;
    using MessageHandler = std::function<void(const TOxalMessage &)>;

    // `onAsyncReply` gets the later reply of an asynchronous request, to be
    // relayed to the node that asked.
    TTavrionRequestWorker(const TTavrionServerOptions &options, TTavrionSessions &sessions, TTavrionTableGrants &grants,
                          ReplyHandler onReply, LoginHandler onLogin, MessageHandler onAsyncReply);

    // These run on the worker's thread (post them with QMetaObject::invokeMethod).
    void run(const TOxalRequest &request);
    // A login accepted in the lobby: the session becomes this connection's
    // own, and then the client has the login's reply.
    void takeLogin(const TTavrionSession &session, const TOxalReply &reply);
    // The node left: its login row and session go, the attachment closes.
    void finish();
    // The server ended the session `token`; see TTavrionRequestContext::ownSessionEnded.
    void sessionEnded(const QString &token) { m_context.ownSessionEnded(token); }

    // Where the client connects from, as the log names it; set before the thread runs.
    void setClientAddress(const QString &address) { m_context.setClientAddress(address); }

    // Set from any thread when the client has gone: waiting requests are dropped.
    void abandon() { m_abandoned = true; }
    // From any thread: the statement of the request running now ends with
    // an error. Between requests, and while the node's login row and locks
    // are removed at the end, nothing is cancelled: that clean-up must stand.
    void cancel() const noexcept;

private:
    // Marks the request that runs meanwhile as one that cancel() may stop.
    class TRunning
    {
    public:
        explicit TRunning(const TTavrionRequestWorker &worker);
        ~TRunning();

    private:
        const TTavrionRequestWorker &m_worker;
    };

    TTavrionRequestContext m_context;
    ReplyHandler m_onReply;
    MessageHandler m_onAsyncReply;
    std::atomic<bool> m_abandoned{false};
    mutable std::mutex m_runningMutex;
    mutable bool m_running = false;
};
