/*
 * Reserves bytes against the shared budget without a lock, and sizes the default budget from
 * physical memory.
 */
#include "Tavrion_UnsentBytes.h"

#include <algorithm>

#include <unistd.h>

bool TTavrionUnsentBytes::take(qint64 bytes)
{
    qint64 held = m_held.load(std::memory_order_relaxed);
    do {
        // A failed exchange reloads held, so the budget is checked again against the new total.
        if (held + bytes > m_budget)
            return false;
    } while (!m_held.compare_exchange_weak(held, held + bytes, std::memory_order_relaxed));
    return true;
}

qint64 Tavrion_DefaultUnsentBudget()
{
    constexpr qint64 Least = 256LL * 1024 * 1024;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return Least;
    return std::max(Least, qint64(pages) * pageSize / 8);
}
