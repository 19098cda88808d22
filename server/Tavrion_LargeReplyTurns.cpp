#include "Tavrion_LargeReplyTurns.h"

#include <QThread>

#include <algorithm>

TTavrionLargeReplyTurns::TTavrionLargeReplyTurns(int turns) : m_turns(std::max(1, turns))
{
}

void TTavrionLargeReplyTurns::take()
{
    std::unique_lock lock(m_mutex);
    const unsigned long long ticket = m_nextTicket++;
    m_given.wait(lock, [&] { return ticket == m_serving && m_taken < m_turns; });
    ++m_taken;
    ++m_serving;
    // The next ticket may find a turn free as well.
    m_given.notify_all();
}

void TTavrionLargeReplyTurns::give()
{
    {
        const std::lock_guard lock(m_mutex);
        --m_taken;
    }
    m_given.notify_all();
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
