#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

// The turns of the large replies at the database. Every connection has a
// thread of its own, and a few hundred clients that ask for large results at
// once would keep the engine's own locks and every core busy building rows
// that wait for their readers: the small request of any other client would
// wait behind them. A reply past its first part builds each further part
// only in its turn, a few at a time, first come first served; between its
// parts, while the client takes them, it holds no turn. Safe from any thread.
class TTavrionLargeReplyTurns
{
public:
    explicit TTavrionLargeReplyTurns(int turns);

    // Waits for a turn.
    void take();
    void give();

    // A turn held for a scope, and given back at its end.
    class THeld
    {
    public:
        explicit THeld(TTavrionLargeReplyTurns *turns) : m_turns(turns) {}
        ~THeld() { release(); }
        THeld(const THeld &) = delete;
        THeld &operator=(const THeld &) = delete;

        void acquire();
        void release();

    private:
        TTavrionLargeReplyTurns *m_turns;
        bool m_held = false;
    };

private:
    // One that waits; a turn given back passes to the first of them alone,
    // rather than waking them all to find out whose it is.
    struct TWaiter
    {
        std::condition_variable given;
        bool hasTurn = false;
    };

    const int m_turns;
    std::mutex m_mutex;
    int m_taken = 0;
    std::deque<TWaiter *> m_waiting;
};

// A turn for every other core, and never fewer than two: the rest stay free
// for the small requests.
int Tavrion_DefaultLargeReplyTurns();
