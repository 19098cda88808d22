#pragma once

#include "Tavrion_Sessions.h"

#include <Oxal_WireForms.h>

#include <QObject>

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
    // gone, and with it the session of an accepted login.
    using Answered = std::function<bool(const TTavrionLobbyAnswer &)>;

    TTavrionLobby(const TTavrionServerOptions &options, TTavrionSessions &sessions, TTavrionTableGrants &grants,
                  QObject *parent = nullptr);
    ~TTavrionLobby() override;

    void run(const TOxalRequest &request, const QString &clientAddress, Answered answered);
    // Ends the threads once the requests they run are answered; the waiting
    // ones are dropped.
    void stop();

private:
    using Job = std::function<void(TTavrionRequestContext &)>;
    void serve(TTavrionRequestContext &context);
    void answer(TTavrionRequestContext &context, const TOxalRequest &request, const QString &clientAddress,
                const Answered &answered);
    void post(Job job);
    void dropLogin(const TTavrionSession &session);

    std::vector<std::unique_ptr<TTavrionRequestContext>> m_contexts;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
};
