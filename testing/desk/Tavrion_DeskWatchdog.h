#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class QString;

// Ends the process when a phase of the run outlives its time, whatever
// holds it: a modal loop nobody answers, a call that never returns, a thread
// that cannot be joined. A line names the phase; the exit code is 3.
class TDeskWatchdog
{
public:
    TDeskWatchdog();
    ~TDeskWatchdog();
    TDeskWatchdog(const TDeskWatchdog &) = delete;
    TDeskWatchdog &operator=(const TDeskWatchdog &) = delete;

    // From now on `phase` must end within `limit`; it replaces the phase
    // before it.
    void expect(const QString &phase, std::chrono::seconds limit);

private:
    void watch();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_phase;
    std::chrono::seconds m_limit{0};
    std::chrono::steady_clock::time_point m_deadline;
    bool m_done = false;
    std::thread m_thread;
};
