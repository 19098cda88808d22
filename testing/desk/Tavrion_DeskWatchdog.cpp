/*
 * Keeps one thread asleep on a condition variable until the current phase's deadline, and ends the
 * process when that passes. expect() swaps phase and deadline under the mutex and wakes the
 * thread, which then waits for the new ones; the destructor sets m_done and joins.
 */
#include "Tavrion_DeskWatchdog.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

TDeskWatchdog::TDeskWatchdog()
    : m_thread([this] { watch(); })
{
}

TDeskWatchdog::~TDeskWatchdog()
{
    {
        const std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void TDeskWatchdog::expect(const QString &phase, std::chrono::seconds limit)
{
    {
        const std::lock_guard lock(m_mutex);
        m_phase = phase.toStdString();
        m_limit = limit;
        m_deadline = std::chrono::steady_clock::now() + limit;
    }
    m_changed.notify_all();
}

void TDeskWatchdog::watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_done) {
        if (m_phase.empty()) {
            m_changed.wait(lock);
            continue;
        }
        m_changed.wait_until(lock, m_deadline);
        // A wake-up may also come from expect() with a later deadline, so the clock decides.
        if (!m_done && std::chrono::steady_clock::now() >= m_deadline) {
            std::fprintf(stderr, "FAIL desk test: %s did not end within %lld s\n", m_phase.c_str(),
                         static_cast<long long>(m_limit.count()));
            std::fflush(stderr);
            // Whatever holds the run holds its destructors too.
            std::_Exit(3);
        }
    }
}
