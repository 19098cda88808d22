#pragma once

#include <Oxal_FbAttachment.h>
#include <Oxal_FbTransaction.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class TTavrionTableGrants;
struct TTavrionServerOptions;

// One attachment of the pool, with the read-only, read-committed
// transaction that its first reads use already started: starting a
// transaction writes the database's header, one writer at a time, and
// under a burst of logins that is the engine's narrowest door. Such a
// transaction holds nothing back while it waits.
struct TTavrionSpareAttachment
{
    TOxalFbAttachment attachment;
    std::unique_ptr<TOxalFbTransaction> reads; // after the attachment: it goes first
};

// Attachments opened ahead of the logins that need them. Opening one costs
// the engine milliseconds of work, and when a whole office logs in at once
// (its morning, or every workstation coming back after the server
// restarted) the logins would queue behind each other's attachments; a
// login takes spares made beforehand instead: one of the server's own, and
// one of the client user with its user's role, made after that role's
// grants at the rights version the login read. A spare is handed out once
// and never comes back, so it carries nothing of anyone; one that has died
// (the engine restarted) is dropped, never handed out. The pool's threads
// open new spares as they are taken, and keep trying, ever more slowly,
// while the database is out of reach.
class TTavrionAttachmentPool
{
public:
    TTavrionAttachmentPool(const TTavrionServerOptions &options, TTavrionTableGrants &grants);
    ~TTavrionAttachmentPool();
    TTavrionAttachmentPool(const TTavrionAttachmentPool &) = delete;
    TTavrionAttachmentPool &operator=(const TTavrionAttachmentPool &) = delete;

    // Starts opening the spares and waits until they are ready, the
    // database proves out of reach, or `waitMs` has passed.
    void start(int waitMs);
    // Ends the threads and closes every spare.
    void stop();

    // A live spare of the server's own; none when none is ready.
    std::optional<TTavrionSpareAttachment> takeOwner();
    // A live spare with the role of `userId` whose grants were made at
    // `version`, the rights version as the caller read it; none when none
    // is ready. Spares of an older version are closed.
    std::optional<TTavrionSpareAttachment> takeClient(qint64 userId, qint64 version);

private:
    struct RoleSpares
    {
        std::deque<TTavrionSpareAttachment> ready;
        int opening = 0;
    };
    struct Task
    {
        enum Kind { None, Refresh, Owner, Client, Close } kind = None;
        qint64 userId = 0;
        qint64 version = -1;
        std::shared_ptr<TTavrionSpareAttachment> closing;
    };

    void fill();
    Task nextTask(std::unique_lock<std::mutex> &lock);
    bool isFull() const;
    void run(const Task &task);
    template<typename Work> auto withOwn(Work &&work);
    void refresh();
    void openOwner();
    void openClient(qint64 userId, qint64 version);
    static void closeAll(std::vector<TTavrionSpareAttachment> spares);
    void failed() noexcept;
    void useVersion(qint64 version);
    void dropEverySpare();
    int clientTarget() const;

    const TTavrionServerOptions &m_options;
    TTavrionTableGrants &m_grants;
    std::mutex m_ownMutex;
    std::optional<TOxalFbAttachment> m_own;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_changed;
    std::deque<TTavrionSpareAttachment> m_owners;
    int m_ownersOpening = 0;
    std::map<qint64, RoleSpares> m_clients; // by user ID: the users who may log in
    // Spares of an older rights version, of users gone, or dead: closed by
    // the pool's threads, not by the request that found them.
    std::deque<TTavrionSpareAttachment> m_closing;
    qint64 m_version = -1;
    bool m_refreshing = false;
    qint64 m_nextRefreshMs = 0;
    bool m_refreshedOnce = false;
    // Failed attaches in a row, and when the next may be tried.
    int m_failures = 0;
    qint64 m_retryAtMs = 0;
    // Until when the logins taking spares have the engine to themselves.
    qint64 m_quietUntilMs = 0;
    bool m_stopping = false;
    int m_running = 0; // threads not yet ended
    std::vector<std::thread> m_threads;
};
