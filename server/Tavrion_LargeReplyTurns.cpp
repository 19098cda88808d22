#include "Tavrion_LargeReplyTurns.h"

#include <QThread>

#include <algorithm>

TTavrionLargeReplyTurns::TTavrionLargeReplyTurns(int turns) : m_turns(std::max(1, turns))
{
}

void TTavrionLargeReplyTurns::take()
{
    std::unique_lock lock(m_mutex);
    if (m_waiting.empty() && m_taken < m_turns) {
        ++m_taken;
        return;
    }
    TWaiter waiter;
    m_waiting.push_back(&waiter);
    waiter.given.wait(lock, [&] { return waiter.hasTurn; });
}

// The turn passes to the first waiter as it is, still counted as taken.
void TTavrionLargeReplyTurns::give()
{
    const std::lock_guard lock(m_mutex);
    if (m_waiting.empty()) {
        --m_taken;
        return;
    }
    TWaiter *first = m_waiting.front();
    m_waiting.pop_front();
    first->hasTurn = true;
    first->given.notify_one();
}

void TTavrionLargeReplyTurns::THeld::acquire()
{
    if (m_held || !m_turns)
        return;
    m_turns->take();
    m_held = true;
}

void TTavrionLargeReplyTurns::THeld::release()
{
    if (!m_held)
        return;
    m_held = false;
    m_turns->give();
}

int Tavrion_DefaultLargeReplyTurns()
{
    return std::max(2, QThread::idealThreadCount() / 2);
}
