#include "Tavrion_LoginThrottle.h"

#include <QDateTime>

#include <algorithm>

namespace {

// An office behind one address makes more honest mistakes than one user.
constexpr int FreeRefusalsPerUser = 3;
constexpr int FreeRefusalsPerAddress = 10;
constexpr int FirstDelayMs = 250;
constexpr int MaxDelayMs = 4000;
constexpr qint64 ForgetAfterMs = 10 * 60 * 1000;

int delayFor(int refusals, int free)
{
    if (refusals <= free)
        return 0;
    const int doublings = std::min(refusals - free - 1, 16);
    return std::min(FirstDelayMs << doublings, MaxDelayMs);
}

} // namespace

int TTavrionLoginThrottle::refusalDelayMs(const QString &address, const QString &userName)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QMutexLocker lock(&m_mutex);
    const int byAddress = delayFor(count(m_byAddress, address, now), FreeRefusalsPerAddress);
    const int byUser = delayFor(count(m_byUser, userName, now), FreeRefusalsPerUser);
    return std::max(byAddress, byUser);
}

void TTavrionLoginThrottle::accepted(const QString &userName)
{
    QMutexLocker lock(&m_mutex);
    m_byUser.remove(userName);
}

int TTavrionLoginThrottle::count(QHash<QString, Refusals> &table, const QString &key, qint64 nowMs)
{
    for (auto it = table.begin(); it != table.end();)
        it = nowMs - it->lastMs > ForgetAfterMs ? table.erase(it) : std::next(it);
    Refusals &refusals = table[key];
    ++refusals.count;
    refusals.lastMs = nowMs;
    return refusals.count;
}
