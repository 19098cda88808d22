/*
 * Fills a ring of blocks with row messages on a second thread while next() hands them out in the
 * same order. m_filled, changed under m_mutex, decides who may touch a block: the thread writes
 * while fewer than Blocks are filled, and the reader enters a block once it is counted. The end of
 * the rows and a failed fetch both travel in the block itself, so the reader meets them after the
 * rows before them.
 */
#include "Oxal_FbReadAhead.h"

#include "Oxal_FbStatement.h"

#include <algorithm>

// A message of 100 bytes gives 65536 / 100 = 655 rows a block; one longer than BlockBytes still
// gets a block of one row.
TOxalFbReadAhead::TOxalFbReadAhead(TOxalFbStatement &statement)
    : m_statement(statement)
    , m_messageLength(std::max<qsizetype>(1, statement.messageLength()))
    , m_rowsPerBlock(int(std::max<qsizetype>(1, BlockBytes / m_messageLength)))
{
    for (Block &block : m_blocks)
        block.messages = QByteArray(m_messageLength * m_rowsPerBlock, Qt::Uninitialized);
    m_thread = std::thread([this] { fetchAll(); });
}

TOxalFbReadAhead::~TOxalFbReadAhead()
{
    {
        // Set under the lock, so that the stop cannot fall between the thread's test of it and its
        // sleep, which would leave join() waiting for ever.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void TOxalFbReadAhead::fetchAll()
{
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stop || m_filled < Blocks; });
            if (m_stop)
                return;
        }
        Block &block = m_blocks[m_nextFilled];
        const bool more = fill(block);
        m_nextFilled = (m_nextFilled + 1) % Blocks;
        {
            std::lock_guard lock(m_mutex);
            // The last block is counted too, even with no rows: next() waits for it to learn of
            // the end.
            ++m_filled;
        }
        m_changed.notify_all();
        if (!more)
            return;
    }
}

// False when the block holds the last rows, or the failure that ended them.
bool TOxalFbReadAhead::fill(Block &block)
{
    block.rows = 0;
    try {
        auto *at = reinterpret_cast<unsigned char *>(block.messages.data());
        while (block.rows < m_rowsPerBlock && !m_stop) {
            if (!m_statement.fetchMessage(at + block.rows * m_messageLength)) {
                block.last = true;
                return false;
            }
            ++block.rows;
        }
    } catch (...) {
        block.failure = std::current_exception();
        block.last = true;
        return false;
    }
    return !m_stop;
}

const unsigned char *TOxalFbReadAhead::next()
{
    while (!m_ended) {
        if (m_reading >= 0) {
            Block &block = m_blocks[m_reading];
            if (m_readRow < block.rows)
                return reinterpret_cast<const unsigned char *>(block.messages.constData())
                       + m_readRow++ * m_messageLength;
            if (block.last) {
                m_ended = true;
                if (block.failure)
                    std::rethrow_exception(block.failure);
                break;
            }
            {
                // Given back only now that its rows are read, since the thread may overwrite it at
                // once.
                std::lock_guard lock(m_mutex);
                --m_filled;
            }
            m_changed.notify_all();
            m_reading = (m_reading + 1) % Blocks;
        } else {
            m_reading = 0;
        }
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_filled > 0; });
        m_readRow = 0;
    }
    return nullptr;
}
