#include "Oxal_FbResultBudget.h"

#include <QByteArray>
#include <QString>

namespace {

// What the value holds beyond its fixed part.
qint64 valueBytes(const QVariant &value)
{
    constexpr qint64 FixedPart = 16;
    switch (value.typeId()) {
    case QMetaType::QString:
        return FixedPart + 2 * qint64(value.toString().size());
    case QMetaType::QByteArray:
        return FixedPart + qint64(value.toByteArray().size());
    default:
        return FixedPart;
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
    ++m_rows;
    for (const QVariant &value : row)
        m_bytes += valueBytes(value);
    if (m_maxRows > 0 && m_rows > m_maxRows)
        throw EOxalFbResultTooLarge(QStringLiteral("the result has more than %1 rows, more than one reply may carry; "
                                                   "narrow the query").arg(m_maxRows).toStdString());
    if (m_maxBytes > 0 && m_bytes > m_maxBytes)
        throw EOxalFbResultTooLarge(QStringLiteral("the result takes more than %1 MB, more than one reply may carry; "
                                                   "narrow the query").arg(m_maxBytes / (1024 * 1024)).toStdString());
}
