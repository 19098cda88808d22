#pragma once

#include <QList>
#include <QVariant>

#include <functional>
#include <stdexcept>

// What a value takes in memory, as a budget counts it: a fixed part, and two
// bytes a character of a text or one a byte of a byte string.
constexpr qint64 OxalFbValueFixedBytes = 16;
inline qint64 Oxal_FbTextBytes(qint64 characters) { return OxalFbValueFixedBytes + 2 * characters; }
inline qint64 Oxal_FbBytesBytes(qint64 bytes) { return OxalFbValueFixedBytes + bytes; }

// A query's result beyond the budget of one reply.
class EOxalFbResultTooLarge : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The rows and bytes that the results of one reply may take, shared by every
// query of that reply. Bytes are counted as the values take them in memory
// (texts at two bytes a character), roughly. 0: no bound.
class TOxalFbResultBudget
{
public:
    TOxalFbResultBudget(qint64 maxRows, qint64 maxBytes);

    // Counts one more row; throws EOxalFbResultTooLarge beyond either bound.
    void take(const QList<QVariant> &row);
    // The same for a row whose values take `bytes` (see Oxal_FbValueBytes).
    void takeRow(qint64 bytes);
    qint64 takenBytes() const { return m_bytes; }
    // Calls `grow` with `step` each time the bytes taken pass `freeBytes`
    // and then each further step, so that a result can draw on a budget it
    // shares with others as it grows; `grow` may throw
    // EOxalFbResultTooLarge to stop it.
    void setGrowth(qint64 freeBytes, qint64 step, std::function<void(qint64 step)> grow);

private:
    qint64 m_maxRows;
    qint64 m_maxBytes;
    qint64 m_rows = 0;
    qint64 m_bytes = 0;
    qint64 m_nextGrowth = 0;
    qint64 m_growthStep = 0;
    std::function<void(qint64)> m_grow;
};
