#include "Tavrion_Lobby.h"

#include "Tavrion_Dispatcher.h"
#include "Tavrion_Handlers.h"
#include "Tavrion_RequestContext.h"
#include "Tavrion_RequestError.h"

#include <Oxal_Protocol.h>

#include <QThread>

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// How long a seat that finished a job looks for the next before it sleeps.
constexpr std::chrono::microseconds LookBeforeSleeping{200};

// A login's password check takes a core for some tens of milliseconds:
// as many threads as cores, within bounds, check the logins of a morning.
int threadCount()
{
    return std::clamp(QThread::idealThreadCount(), 2, 8);
}

TTavrionLobbyAnswer answerOf(TTavrionRequestContext &context, TOxalRequest request)
{
    // Served here only without a session; a connection that has one goes
    // to its own worker.
    request.session.clear();
    TTavrionLobbyAnswer answer;
    // The kept attachment may have been lost while it waited (the database
    // server restarted): a client that has just connected meets a fresh one.
    const bool kept = context.isAttached();
    TOxalReply reply = Tavrion_Dispatch(context, request);
    if (kept && reply.isError() && reply.error.startsWith(TavrionDatabaseOutOfReach))
        reply = Tavrion_Dispatch(context, request);
    if (request.kind != OxalCallKind::OneWay)
        answer.reply = reply;
    answer.login = context.takeAcceptedLogin();
    return answer;
}

} // namespace

TTavrionLobby::Seat::Seat(std::unique_ptr<TTavrionRequestContext> context)
    : context(std::move(context))
{
}

TTavrionLobby::Seat::~Seat() = default;

TTavrionLobby::TTavrionLobby(const TTavrionServerOptions &options, TTavrionSessions &sessions,
                             TTavrionTableGrants &grants, QObject *parent)
    : QObject(parent)
{
    for (int i = threadCount(); i > 0; --i) {
        m_seats.push_back(std::make_unique<Seat>(std::make_unique<TTavrionRequestContext>(options, sessions, grants)));
        m_seats.back()->context->setShared();
        m_threads.emplace_back([this, seat = m_seats.back().get()] { serve(*seat); });
    }
}

TTavrionLobby::~TTavrionLobby()
{
    stop();
}

void TTavrionLobby::run(const TOxalRequest &request, const QString &clientAddress, Send send, Answered answered)
{
    post([this, request, clientAddress, send = std::move(send),
          answered = std::move(answered)](TTavrionRequestContext &context) {
        answer(context, request, clientAddress, send, answered);
    });
}

// A login that must wait its turn is told so, holding no thread meanwhile.
void TTavrionLobby::answer(TTavrionRequestContext &context, const TOxalRequest &request, const QString &clientAddress,
                           const Send &send, const Answered &answered)
{
    TTavrionLoginThrottle &throttle = context.sessions().loginThrottle();
    const std::optional<QString> userName = Tavrion_LoginUserName(request);
    if (const int waitMs = userName ? throttle.turn(clientAddress, *userName) : 0) {
        QMetaObject::invokeMethod(this, [answered, waitMs] {
            TTavrionLobbyAnswer later;
            later.waitMs = waitMs;
            answered(later);
        });
        return;
    }
    context.setClientAddress(clientAddress);
    TTavrionLobbyAnswer answer = answerOf(context, request);
    if (userName)
        throttle.finished(*userName);
    if (answer.reply && !answer.login)
        send(*std::exchange(answer.reply, std::nullopt));
    QMetaObject::invokeMethod(this, [this, answered, answer] {
        if (!answered(answer) && answer.login)
            dropLogin(*answer.login);
    });
}

void TTavrionLobby::dropLogin(const TTavrionSession &session)
{
    post([session](TTavrionRequestContext &context) { context.dropLogin(session); });
}

void TTavrionLobby::post(Job job)
{
    std::unique_lock lock(m_mutex);
    if (m_stopping)
        return;
    Seat *seat = std::exchange(m_looking, nullptr);
    m_lookMissed = m_lookMissed || !seat;
    if (m_idle.empty())
        return m_jobs.push_back(std::move(job));
    if (!seat)
        seat = m_idle.back();
    std::erase(m_idle, seat);
    seat->job = std::move(job);
    seat->hasJob = true;
    lock.unlock();
    seat->wake.notify_one();
}

TTavrionLobby::Job TTavrionLobby::nextJob(Seat &seat, std::unique_lock<std::mutex> &lock)
{
    if (!m_stopping && !m_jobs.empty()) {
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        return job;
    }
    m_idle.push_back(&seat);
    bool looked = false;
    while (!m_stopping && !seat.job) {
        if (!m_looking && !looked) {
            looked = true;
            look(seat, lock);
            continue;
        }
        seat.wake.wait(lock, [&] { return m_stopping || seat.job || seat.toLook; });
        if (std::exchange(seat.toLook, false))
            looked = false;
    }
    seat.hasJob = false;
    return m_stopping ? Job() : std::exchange(seat.job, {});
}

// A client that asked once mostly asks again within a round trip, and waking
// a sleeping thread costs as much as answering: an idle seat looks for its
// next job a moment before it sleeps. One looking seat is enough to catch it;
// more would only take cores from the seats and the network thread that
// serve a crowd. While jobs come that no seat looks for, as in a crowd, the
// seat that is handed a job while looking wakes a sleeping one to look in its
// place, so that the next job finds a seat awake and the network thread,
// which serves every client, wakes no thread. A lone client's next job comes
// after the seat is idle again: no seat is woken for it.
void TTavrionLobby::look(Seat &seat, std::unique_lock<std::mutex> &lock)
{
    m_looking = &seat;
    lock.unlock();
    const auto lookUntil = std::chrono::steady_clock::now() + LookBeforeSleeping;
    while (!seat.hasJob && std::chrono::steady_clock::now() < lookUntil)
        std::this_thread::yield();
    lock.lock();
    if (m_looking == &seat) {
        m_looking = nullptr;
        return;
    }
    if (m_idle.empty() || m_stopping || !std::exchange(m_lookMissed, false))
        return;
    Seat *next = m_idle.back();
    next->toLook = true;
    next->wake.notify_one();
}

void TTavrionLobby::serve(Seat &seat)
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            job = nextJob(seat, lock);
        }
        if (!job)
            break;
        job(*seat.context);
    }
    seat.context->dropDatabase();
}

void TTavrionLobby::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
        for (const std::unique_ptr<Seat> &seat : m_seats)
            seat->job = {};
    }
    for (const std::unique_ptr<Seat> &seat : m_seats)
        seat->wake.notify_all();
    for (std::thread &thread : m_threads)
        if (thread.joinable())
            thread.join();
}
