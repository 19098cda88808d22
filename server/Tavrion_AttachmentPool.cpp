#include "Tavrion_AttachmentPool.h"

#include "Tavrion_ClientStatements.h"
#include "Tavrion_KeptQuery.h"
#include "Tavrion_RequestContext.h"
#include "Tavrion_ServerOptions.h"
#include "Tavrion_TableGrants.h"

#include <Oxal_FbLogin.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_TableImage.h>

#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace {

// After a failed attach the next waits this, doubled with every further
// failure up to the longest.
constexpr qint64 FirstRetryMs = 250;
constexpr qint64 LongestRetryMs = 8000;
// The pool's own work waits this long after the last spare was taken: what
// it asks of the engine (each attach and each transaction's start write the
// database's header, one writer at a time) would hold up the logins of a
// burst, which the spares made before it are there for.
constexpr qint64 QuietAfterTakeMs = 500;

qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Opening attachments is the engine's work more than the caller's: a few
// at once use the machine, more only queue in the engine.
int fillerCount()
{
    return std::clamp(QThread::idealThreadCount() / 2, 2, 6);
}

struct UsersAndVersion
{
    QList<qint64> users;
    qint64 version = -1;
};

UsersAndVersion readUsers(const TOxalFbAttachment &owner)
{
    TOxalFbTransactionOptions readOnly;
    readOnly.readOnly = true;
    TOxalFbTransaction transaction(owner, readOnly);
    UsersAndVersion read;
    for (const QList<QVariant> &row : Oxal_FbQueryImage(transaction, QStringLiteral(
             "select u.USR_ID, v.RV_VERSION from T_USERS u cross join T_RIGHTS_VERSION v "
             "where u.USR_ACT = '+' and u.USR_CONNECT = '+' and v.RV_ID = 1")).rows) {
        read.users.append(row.at(0).toLongLong());
        read.version = row.at(1).toLongLong();
    }
    return read;
}

TTavrionSpareAttachment withReads(TOxalFbAttachment attachment, const TOxalFbTransactionOptions &options)
{
    TTavrionSpareAttachment spare{std::move(attachment), {}};
    spare.reads = std::make_unique<TOxalFbTransaction>(spare.attachment, options);
    return spare;
}

} // namespace

TTavrionAttachmentPool::TTavrionAttachmentPool(const TTavrionServerOptions &options, TTavrionTableGrants &grants)
    : m_options(options)
    , m_grants(grants)
{
}

TTavrionAttachmentPool::~TTavrionAttachmentPool()
{
    stop();
}

void TTavrionAttachmentPool::start(int waitMs)
{
    if (!m_threads.empty() || (m_options.spareOwnerAttachments == 0 && m_options.spareClientAttachments == 0))
        return;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = false;
        m_refreshing = false;
        m_refreshedOnce = false;
        m_nextRefreshMs = 0;
        m_failures = 0;
        m_retryAtMs = 0;
        m_quietUntilMs = 0;
        m_running = fillerCount();
    }
    for (int i = fillerCount(); i > 0; --i)
        m_threads.emplace_back([this] { fill(); });
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::milliseconds(waitMs),
                       [this] { return m_failures > 0 || (m_refreshedOnce && isFull()); });
}

void TTavrionAttachmentPool::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
    m_threads.clear();
    std::vector<TTavrionSpareAttachment> closing;
    {
        std::lock_guard lock(m_mutex);
        dropEverySpare();
        m_clients.clear();
        m_version = -1;
        std::move(m_closing.begin(), m_closing.end(), std::back_inserter(closing));
        m_closing.clear();
    }
    closeAll(std::move(closing));
}

// Closing an attachment waits for the engine as long as opening one: many
// are closed side by side.
void TTavrionAttachmentPool::closeAll(std::vector<TTavrionSpareAttachment> spares)
{
    std::atomic<size_t> next{0};
    std::vector<std::thread> closers;
    const size_t count = std::min(spares.size(), size_t(fillerCount()));
    for (size_t i = 0; i < count; ++i)
        closers.emplace_back([&] {
            for (size_t at = next++; at < spares.size(); at = next++) {
                const TTavrionSpareAttachment closing = std::move(spares[at]);
            }
        });
    for (std::thread &closer : closers)
        closer.join();
}

std::optional<TTavrionSpareAttachment> TTavrionAttachmentPool::takeOwner()
{
    std::optional<TTavrionSpareAttachment> spare;
    {
        std::lock_guard lock(m_mutex);
        if (m_owners.empty())
            return std::nullopt;
        spare.emplace(std::move(m_owners.front()));
        m_owners.pop_front();
        m_quietUntilMs = nowMs() + QuietAfterTakeMs;
    }
    m_wake.notify_one();
    if (spare->attachment.isAlive())
        return spare;
    {
        std::lock_guard lock(m_mutex);
        dropEverySpare();
    }
    m_wake.notify_all();
    return std::nullopt;
}

std::optional<TTavrionSpareAttachment> TTavrionAttachmentPool::takeClient(qint64 userId, qint64 version)
{
    std::optional<TTavrionSpareAttachment> spare;
    {
        std::lock_guard lock(m_mutex);
        useVersion(version);
        const auto spares = m_clients.find(userId);
        if (spares == m_clients.end()) {
            // A user the pool has not heard of yet: his next logins find spares.
            if (m_running > 0 && !m_stopping)
                m_clients.try_emplace(userId);
        } else if (version == m_version && !spares->second.ready.empty()) {
            spare.emplace(std::move(spares->second.ready.front()));
            spares->second.ready.pop_front();
            m_quietUntilMs = nowMs() + QuietAfterTakeMs;
        }
    }
    m_wake.notify_all();
    if (!spare || spare->attachment.isAlive())
        return spare;
    {
        std::lock_guard lock(m_mutex);
        dropEverySpare();
    }
    m_wake.notify_all();
    return std::nullopt;
}

// The spares were made at the rights version they were opened at: a newer
// one makes them wrong, whatever changed.
void TTavrionAttachmentPool::useVersion(qint64 version)
{
    if (version <= m_version)
        return;
    m_version = version;
    for (auto &[user, spares] : m_clients) {
        std::move(spares.ready.begin(), spares.ready.end(), std::back_inserter(m_closing));
        spares.ready.clear();
    }
}

// One spare found dead means the engine lost them all: the threads open
// new ones once the database answers again.
void TTavrionAttachmentPool::dropEverySpare()
{
    std::move(m_owners.begin(), m_owners.end(), std::back_inserter(m_closing));
    m_owners.clear();
    for (auto &[user, spares] : m_clients) {
        std::move(spares.ready.begin(), spares.ready.end(), std::back_inserter(m_closing));
        spares.ready.clear();
    }
    m_nextRefreshMs = 0;
}

int TTavrionAttachmentPool::clientTarget() const
{
    if (m_options.spareClientAttachments >= 0)
        return m_options.spareClientAttachments;
    const int users = std::max<int>(1, int(m_clients.size()));
    return std::max(1, (m_options.spareOwners() + users - 1) / users);
}

bool TTavrionAttachmentPool::isFull() const
{
    if (int(m_owners.size()) < m_options.spareOwners())
        return false;
    const int target = clientTarget();
    return std::all_of(m_clients.cbegin(), m_clients.cend(),
                       [target](const auto &spares) { return int(spares.second.ready.size()) >= target; });
}

void TTavrionAttachmentPool::fill()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        Task task = nextTask(lock);
        if (task.kind == Task::None)
            break;
        lock.unlock();
        run(task);
        task = {}; // what it closes, outside the lock
        lock.lock();
    }
    // The last thread out closes the pool's own attachment, on a thread of
    // the pool as it was opened.
    if (--m_running > 0)
        return;
    lock.unlock();
    std::lock_guard own(m_ownMutex);
    m_own.reset();
}

TTavrionAttachmentPool::Task TTavrionAttachmentPool::nextTask(std::unique_lock<std::mutex> &lock)
{
    for (;;) {
        if (m_stopping)
            return {};
        const qint64 now = nowMs();
        if (now < m_quietUntilMs) {
            m_wake.wait_for(lock, std::chrono::milliseconds(m_quietUntilMs - now));
            continue;
        }
        if (!m_closing.empty()) {
            Task task{Task::Close};
            task.closing = std::make_shared<TTavrionSpareAttachment>(std::move(m_closing.front()));
            m_closing.pop_front();
            return task;
        }
        if (!m_refreshing && now >= m_nextRefreshMs && now >= m_retryAtMs) {
            m_refreshing = true;
            return {Task::Refresh};
        }
        if (m_refreshedOnce && now >= m_retryAtMs) {
            if (int(m_owners.size()) + m_ownersOpening < m_options.spareOwners()) {
                ++m_ownersOpening;
                return {Task::Owner};
            }
            const int target = clientTarget();
            for (auto &[user, spares] : m_clients) {
                if (int(spares.ready.size()) + spares.opening < target) {
                    ++spares.opening;
                    return {Task::Client, user, m_version};
                }
            }
        }
        const qint64 wakeAt = std::max(m_retryAtMs, m_refreshing ? now + m_options.spareRefreshMs : m_nextRefreshMs);
        m_wake.wait_for(lock, std::chrono::milliseconds(std::max<qint64>(1, wakeAt - now)));
    }
}

void TTavrionAttachmentPool::run(const Task &task)
{
    try {
        switch (task.kind) {
        case Task::Refresh:
            return refresh();
        case Task::Owner:
            return openOwner();
        case Task::Client:
            return openClient(task.userId, task.version);
        case Task::Close: // closed as the task ends
        case Task::None:
            return;
        }
    } catch (const std::exception &) {
        std::lock_guard lock(m_mutex);
        if (task.kind == Task::Owner)
            --m_ownersOpening;
        else if (const auto spares = m_clients.find(task.userId); task.kind == Task::Client && spares != m_clients.end())
            --spares->second.opening;
        failed();
    }
}

// The pool's own attachment, for reading the users and making the roles'
// grants: one for all its threads, since both are done one at a time.
template<typename Work> auto TTavrionAttachmentPool::withOwn(Work &&work)
{
    std::lock_guard lock(m_ownMutex);
    try {
        if (!m_own || !m_own->isAlive())
            m_own = TOxalFbAttachment::attach(m_options.database, m_options.owner);
        return work(*m_own);
    } catch (...) {
        m_own.reset();
        throw;
    }
}

// Who may log in now, and the rights version: spares of those who may no
// longer log in, and of an older version, are closed.
void TTavrionAttachmentPool::refresh()
{
    const UsersAndVersion read = withOwn([](const TOxalFbAttachment &own) { return readUsers(own); });
    std::lock_guard lock(m_mutex);
    useVersion(read.version);
    for (auto spares = m_clients.begin(); spares != m_clients.end();) {
        if (read.users.contains(spares->first)) {
            ++spares;
            continue;
        }
        std::move(spares->second.ready.begin(), spares->second.ready.end(), std::back_inserter(m_closing));
        spares = m_clients.erase(spares);
    }
    for (const qint64 user : read.users)
        m_clients.try_emplace(user);
    m_refreshing = false;
    m_refreshedOnce = true;
    m_nextRefreshMs = nowMs() + m_options.spareRefreshMs;
    m_changed.notify_all();
}

void TTavrionAttachmentPool::openOwner()
{
    TTavrionSpareAttachment attachment = withReads(TOxalFbAttachment::attach(m_options.database, m_options.owner),
                                                   Tavrion_OwnReadOptions());
    // An attachment reads the metadata of each table at its first statement
    // on it: the one every request asks first is read here, ahead.
    TOxalFbStatement(*attachment.reads, Tavrion_AccountQuery());
    std::optional<TTavrionSpareAttachment> unwanted;
    std::lock_guard lock(m_mutex);
    --m_ownersOpening;
    m_failures = 0;
    if (m_stopping)
        unwanted.emplace(std::move(attachment));
    else
        m_owners.push_back(std::move(attachment));
    m_changed.notify_all();
}

void TTavrionAttachmentPool::openClient(qint64 userId, qint64 version)
{
    // The grants come first: an attachment keeps the privileges it started with.
    withOwn([&](const TOxalFbAttachment &own) { m_grants.ensure(own, userId, version); });
    TOxalFbLogin login;
    login.user = m_options.clientUser;
    login.password = m_options.clientPassword;
    login.role = Tavrion_ClientRole(userId);
    TTavrionSpareAttachment attachment = withReads(TOxalFbAttachment::attach(m_options.database, login),
                                                   Tavrion_ClientReadOptions());
    std::optional<TTavrionSpareAttachment> unwanted;
    std::lock_guard lock(m_mutex);
    m_failures = 0;
    const auto spares = m_clients.find(userId);
    if (spares != m_clients.end())
        --spares->second.opening;
    if (m_stopping || spares == m_clients.end() || version != m_version)
        unwanted.emplace(std::move(attachment));
    else
        spares->second.ready.push_back(std::move(attachment));
    m_changed.notify_all();
}

void TTavrionAttachmentPool::failed() noexcept
{
    ++m_failures;
    m_retryAtMs = nowMs() + std::min(LongestRetryMs, FirstRetryMs << std::min(m_failures - 1, 8));
    m_refreshing = false;
    m_changed.notify_all();
}
