/*
 * Takes each request from its start to its reply: run() readies the context, lets a login wait for
 * its turn at the throttle, dispatches, and hands the result to m_onReply. Two flags reach it from
 * other threads: m_abandoned ends waiting and sending in parts, and m_running, guarded by
 * m_runningMutex, confines cancel() to the span of a dispatch. takeLogin() brings in a session
 * accepted elsewhere, and finish() ends the connection's own.
 */
#include "Tavrion_RequestWorker.h"

#include "Tavrion_Dispatcher.h"
#include "Tavrion_Handlers.h"

#include <QThread>

TTavrionRequestWorker::TTavrionRequestWorker(const TTavrionServerOptions &options, TTavrionSessions &sessions,
                                             TTavrionTableGrants &grants, ReplyHandler onReply, LoginHandler onLogin,
                                             MessageHandler onAsyncReply)
    : m_context(options, sessions, grants)
    , m_onReply(std::move(onReply))
    , m_onAsyncReply(std::move(onAsyncReply))
{
    m_context.setLoginObserver(std::move(onLogin));
    m_context.setPartSender([this](const TOxalReply &part) {
        m_onReply(part);
        return !m_abandoned;
    });
}

void TTavrionRequestWorker::run(const TOxalRequest &request)
{
    if (m_abandoned)
        return;
    // Only a reply that goes as such may go in parts; an asynchronous one
    // travels in a message.
    m_context.beginReply(request.id, request.kind == OxalCallKind::Wait);
    if (request.kind == OxalCallKind::Async) {
        {
            // The inner block ends the mark before replyQueued(), so a cancel() that comes then
            // does nothing.
            const TRunning running(*this);
            Tavrion_DispatchAsync(m_context, request, m_onReply, m_onAsyncReply);
        }
        return m_context.replyQueued();
    }
    // A login waits its turn on the connection's own thread, and the
    // connection's later requests wait behind it.
    TTavrionLoginThrottle &throttle = m_context.sessions().loginThrottle();
    const std::optional<QString> userName = Tavrion_LoginUserName(request);
    // The turn is asked for again after each sleep: 200 means sleep 200 ms and ask once more, 0
    // goes on to dispatch. A request that is no login gets 0 at once.
    while (const int waitMs = userName ? throttle.turn(m_context.clientAddress(), *userName) : 0) {
        if (m_abandoned)
            return;
        QThread::msleep(ulong(waitMs));
    }
    TOxalReply reply = [this, &request] {
        const TRunning running(*this);
        return Tavrion_Dispatch(m_context, request);
    }();
    // After parts were sent, the closing reply is marked as the last part; an error stays unmarked
    // even then.
    reply.isPart = reply.lastPart = m_context.sentParts() && !reply.isError();
    if (userName)
        throttle.finished(*userName);
    if (request.kind != OxalCallKind::OneWay)
        m_onReply(reply);
    m_context.replyQueued();
}

void TTavrionRequestWorker::takeLogin(const TTavrionSession &session, const TOxalReply &reply)
{
    m_context.adoptLogin(session);
    m_onReply(reply);
}

TTavrionRequestWorker::TRunning::TRunning(const TTavrionRequestWorker &worker) : m_worker(worker)
{
    const std::lock_guard lock(m_worker.m_runningMutex);
    m_worker.m_running = true;
}

TTavrionRequestWorker::TRunning::~TRunning()
{
    const std::lock_guard lock(m_worker.m_runningMutex);
    m_worker.m_running = false;
}

void TTavrionRequestWorker::cancel() const noexcept
{
    // Held across cancelRunning(), so the request cannot end, nor the next one start, between the
    // test and the cancelling.
    const std::lock_guard lock(m_runningMutex);
    if (m_running)
        m_context.cancelRunning();
}

void TTavrionRequestWorker::finish()
{
    m_context.endOwnSession();
    m_context.dropDatabase();
}
