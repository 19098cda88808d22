#include "Tavrion_LoginThrottle.h"

#include <QDateTime>

#include <algorithm>

namespace {

// An office behind one address makes more honest mistakes than one user.
constexpr int FreeRefusalsPerUser = 3;
constexpr int FreeRefusalsPerAddress = 10;
constexpr qint64 ForgetAfterMs = 10 * 60 * 1000;
// How soon a login waiting for another of its name's asks again.
constexpr int InCheckRetryMs = 20;

} // namespace

TTavrionLoginThrottle::TTavrionLoginThrottle(TTavrionLoginDelays delays)
    : m_delays(delays)
{
}

int TTavrionLoginThrottle::delayFor(int refusals, int free) const
{
    if (refusals <= free)
        return 0;
    const int doublings = std::min(refusals - free - 1, 16);
    return int(std::min<qint64>(qint64(m_delays.firstMs) << doublings, m_delays.maxMs));
}

int TTavrionLoginThrottle::turn(const QString &address, const QString &userName)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QMutexLocker lock(&m_mutex);
    const qint64 notBefore = std::max(m_byAddress.value(address).notBeforeMs, m_byUser.value(userName).notBeforeMs);
    if (notBefore > now)
        return int(notBefore - now);
    if (m_inCheck.contains(userName))
        return InCheckRetryMs;
    m_inCheck.insert(userName);
    return 0;
}

void TTavrionLoginThrottle::finished(const QString &userName)
{
    QMutexLocker lock(&m_mutex);
    m_inCheck.remove(userName);
}

void TTavrionLoginThrottle::refused(const QString &address, const QString &userName)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QMutexLocker lock(&m_mutex);
    count(m_byAddress, address, FreeRefusalsPerAddress, now);
    count(m_byUser, userName, FreeRefusalsPerUser, now);
}

void TTavrionLoginThrottle::accepted(const QString &userName)
{
    QMutexLocker lock(&m_mutex);
    m_byUser.remove(userName);
}

void TTavrionLoginThrottle::forgetOld(QHash<QString, Refusals> &table, qint64 nowMs)
{
    for (auto it = table.begin(); it != table.end();)
        it = nowMs - it->lastMs > ForgetAfterMs ? table.erase(it) : std::next(it);
}

void TTavrionLoginThrottle::count(QHash<QString, Refusals> &table, const QString &key, int free, qint64 nowMs)
{
    forgetOld(table, nowMs);
    Refusals &refusals = table[key];
    ++refusals.count;
    refusals.lastMs = nowMs;
    refusals.notBeforeMs = nowMs + delayFor(refusals.count, free);
}
