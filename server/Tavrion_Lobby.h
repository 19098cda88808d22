#pragma once

#include "Tavrion_Sessions.h"

#include <Oxal_WireForms.h>

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class TTavrionRequestContext;
class TTavrionTableGrants;
struct TTavrionServerOptions;

// What the lobby answers to one request.
struct TTavrionLobbyAnswer
{
    std::optional<TOxalReply> reply; // none for a one-way request
    std::optional<TTavrionSession> login; // the session of an accepted login
    // A login that must wait its turn (see TTavrionLoginThrottle) is not
    // checked yet: the connection asks again after this, and meanwhile its
    // login is not in check.
    int waitMs = 0;
};

// Serves the connections that have not logged in: their login, the server's
// information and the "not logged in" of anything else, on a few threads
// shared by all of them, each with a database attachment of its own. Such a
// connection costs neither a thread nor an attachment until it logs in.
// Lives on the network thread, where the answers arrive.
class TTavrionLobby : public QObject
{
public:
    // Gets the answer on the network thread; false when the connection has
    // gone or is closing, and with it the session of an accepted login.
    using Answered = std::function<bool(const TTavrionLobbyAnswer &)>;
    // Sends a reply other than a login's on the lobby's thread, before the
    // answer goes to the network thread: the client has it without waiting
    // for that hand-over. It must stay safe to call after the connection has
    // gone.
    using Send = std::function<void(const TOxalReply &)>;

    TTavrionLobby(const TTavrionServerOptions &options, TTavrionSessions &sessions, TTavrionTableGrants &grants,
                  QObject *parent = nullptr);
    ~TTavrionLobby() override;

    void run(const TOxalRequest &request, const QString &clientAddress, Send send, Answered answered);
    // Ends the threads once the requests they run are answered; the waiting
    // ones are dropped.
    void stop();

private:
    using Job = std::function<void(TTavrionRequestContext &)>;
    // One thread with its context; an idle one waits for a job handed to it.
    struct Seat
    {
        explicit Seat(std::unique_ptr<TTavrionRequestContext> context);
        ~Seat();
        std::unique_ptr<TTavrionRequestContext> context;
        std::condition_variable wake;
        Job job;
        std::atomic<bool> hasJob{false}; // that `job` was given, for a seat that looks before it sleeps
        bool toLook = false; // asked to look for the next job in the place of one that found its own
    };
    void serve(Seat &seat);
    // With the mutex held: the next job of `seat`, after waiting for one;
    // none once the lobby stops.
    Job nextJob(Seat &seat, std::unique_lock<std::mutex> &lock);
    // With the mutex held, released meanwhile.
    void look(Seat &seat, std::unique_lock<std::mutex> &lock);
    void answer(TTavrionRequestContext &context, const TOxalRequest &request, const QString &clientAddress,
                const Send &send, const Answered &answered);
    void post(Job job);
    void dropLogin(const TTavrionSession &session);

    std::vector<std::unique_ptr<Seat>> m_seats;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    // The seats that wait, the last to have gone idle on top: it takes the
    // next job while its caches still hold the last one's code and rows.
    std::vector<Seat *> m_idle;
    // The one idle seat that looks for its next job before it sleeps, which
    // takes the next job first; none when every idle seat sleeps.
    Seat *m_looking = nullptr;
    // A job came while no seat looked since a looking one last woke another.
    bool m_lookMissed = false;
    std::deque<Job> m_jobs; // while no seat is idle
    bool m_stopping = false;
};
