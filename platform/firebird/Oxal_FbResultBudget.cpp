/*
 * Adds up the rows and estimated bytes of results and throws once a total passes its bound. take()
 * sizes a row and hands it to takeRow(), which checks the bounds first and then calls the growth
 * function for each threshold passed.
 */
#include "Oxal_FbResultBudget.h"

#include <QByteArray>
#include <QString>

#include <algorithm>

namespace {

// A text of 3 characters counts 16 + 2 * 3 = 22 bytes; a number or a date counts the fixed 16.
qint64 valueBytes(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return Oxal_FbTextBytes(value.toString().size());
    case QMetaType::QByteArray:
        return Oxal_FbBytesBytes(value.toByteArray().size());
    default:
        return OxalFbValueFixedBytes;
    }
}

} // namespace

TOxalFbResultBudget::TOxalFbResultBudget(qint64 maxRows, qint64 maxBytes)
    : m_maxRows(maxRows)
    , m_maxBytes(maxBytes)
{
}

void TOxalFbResultBudget::take(const QList<QVariant> &row)
{
    qint64 bytes = 0;
    for (const QVariant &value : row)
        bytes += valueBytes(value);
    takeRow(bytes);
}

void TOxalFbResultBudget::takeRow(qint64 bytes)
{
    ++m_rows;
    m_bytes += bytes;
    if (m_maxRows > 0 && m_rows > m_maxRows)
        throw EOxalFbResultTooLarge(QStringLiteral("the result has more than %1 rows, more than one reply may carry; "
                                                   "narrow the query").arg(m_maxRows).toStdString());
    if (m_maxBytes > 0 && m_bytes > m_maxBytes)
        throw EOxalFbResultTooLarge(QStringLiteral("the result takes more than %1 MB, more than one reply may carry; "
                                                   "narrow the query").arg(m_maxBytes / (1024 * 1024)).toStdString());
    // One large row can pass several thresholds: with 10 free bytes and a step of 4, a total of 19
    // calls m_grow at 10, 14 and 18 and leaves the next at 22.
    while (m_grow && m_bytes > m_nextGrowth) {
        m_grow(m_growthStep);
        m_nextGrowth += m_growthStep;
    }
}

void TOxalFbResultBudget::setGrowth(qint64 freeBytes, qint64 step, std::function<void(qint64 step)> grow)
{
    m_nextGrowth = freeBytes;
    // A step of 0 would never move the threshold, and the loop in takeRow would not end.
    m_growthStep = std::max<qint64>(1, step);
    m_grow = std::move(grow);
}
