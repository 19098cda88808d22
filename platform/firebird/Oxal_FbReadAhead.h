#pragma once

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

class TOxalFbStatement;

// The rows of a statement's open cursor fetched on a thread of their own, a
// few blocks ahead of the caller, who meanwhile writes out those before
// them: the database's work on a long result and the writing of its rows
// overlap. The statement must allow it (TOxalFbStatement::canReadAhead) and
// is used by no one else while this lives. The blocks are few and small, so
// that a reply stopped by its budget has fetched little beyond it.
class TOxalFbReadAhead
{
public:
    explicit TOxalFbReadAhead(TOxalFbStatement &statement);
    // Stops the fetching at the next row and waits for it; the cursor stays
    // as it was left.
    ~TOxalFbReadAhead();
    TOxalFbReadAhead(const TOxalFbReadAhead &) = delete;
    TOxalFbReadAhead &operator=(const TOxalFbReadAhead &) = delete;

    // The next row's message, valid until the next call; null after the
    // last. What the fetching threw is thrown here, after the rows before it.
    const unsigned char *next();

private:
    static constexpr int Blocks = 3;
    static constexpr qsizetype BlockBytes = 64 * 1024;

    struct Block
    {
        QByteArray messages;
        int rows = 0;
        bool last = false;
        std::exception_ptr failure;
    };

    void fetchAll();
    bool fill(Block &block);

    TOxalFbStatement &m_statement;
    const qsizetype m_messageLength;
    const int m_rowsPerBlock;
    Block m_blocks[Blocks];
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_filled = 0;       // blocks fetched and not yet read, under m_mutex
    int m_nextFilled = 0;   // the block the fetching fills next, its own
    int m_reading = -1;     // the block being read, the caller's
    int m_readRow = 0;
    bool m_ended = false;   // the caller's
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
