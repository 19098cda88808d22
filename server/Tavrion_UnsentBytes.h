#pragma once

#include <QtGlobal>

#include <atomic>

// What the server holds for all its clients and has not sent yet, against
// one budget: the replies being built and the frames that wait for slow
// readers. Each connection's own bound leaves their sum open, and a few
// hundred clients that ask much and read nothing would take the machine's
// memory. Safe from any thread.
class TTavrionUnsentBytes
{
public:
    explicit TTavrionUnsentBytes(qint64 budget) : m_budget(budget) {}

    qint64 budget() const { return m_budget; }
    qint64 held() const { return m_held.load(std::memory_order_relaxed); }

    // Counts bytes held whatever the budget (frames queued to a client, the
    // first part of every reply); negative: given back.
    void add(qint64 bytes) { m_held.fetch_add(bytes, std::memory_order_relaxed); }
    // Takes `bytes` more for a large reply, only within the budget: false
    // when it is spent.
    bool take(qint64 bytes);

private:
    const qint64 m_budget;
    std::atomic<qint64> m_held{0};
};

// The budget that fits the machine: an eighth of its memory, and never less
// than 256 MiB.
qint64 Tavrion_DefaultUnsentBudget();
