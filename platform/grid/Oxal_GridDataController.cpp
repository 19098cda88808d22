#include "Oxal_GridDataController.h"

#include <QDateTime>

#include <algorithm>

namespace {

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

template <typename T> int threeWay(const T &first, const T &second)
{
    return first < second ? -1 : (second < first ? 1 : 0);
}

} // namespace

int TOxalGridDataController::ordinaryCompare(const QVariant &first, const QVariant &second)
{
    if (isText(first) && isText(second)) // the common case of a sort, without copies
        return threeWay(QString::compare(*static_cast<const QString *>(first.constData()),
                                         *static_cast<const QString *>(second.constData())), 0);
    if (first.isNull() || second.isNull())
        return threeWay(!first.isNull(), !second.isNull());
    if (isNumber(first) && isNumber(second))
        return threeWay(first.toDouble(), second.toDouble());
    if (first.typeId() == second.typeId()) {
        switch (first.typeId()) {
        case QMetaType::QDate: return threeWay(first.toDate(), second.toDate());
        case QMetaType::QTime: return threeWay(first.toTime(), second.toTime());
        case QMetaType::QDateTime: return threeWay(first.toDateTime(), second.toDateTime());
        default: break;
        }
    }
    return threeWay(QString::compare(first.toString(), second.toString()), 0);
}

int TOxalGridDataController::compareValues(const QVariant &first, const QVariant &second) const
{
    if (m_compare && isText(first) && isText(second))
        return m_compare(first, second);
    return ordinaryCompare(first, second);
}

void TOxalGridDataController::rebuild()
{
    const int count = m_source.sourceRowCount();
    m_identity = followsSourceOrder();
    m_identityCount = count;
    m_rows.clear();
    m_rowOfSource.clear();
    if (m_identity)
        return;
    m_rows.reserve(std::size_t(count));
    for (int source = 0; source < count; ++source) {
        auto cell = [&](int column) { return m_source.sourceValue(source, column); };
        if (m_filter.accepts(cell, [this](const QVariant &a, const QVariant &b) { return compareValues(a, b); }))
            m_rows.push_back(source);
    }
    sortRows();
    m_rowOfSource.assign(std::size_t(count), -1);
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        m_rowOfSource[std::size_t(m_rows[row])] = int(row);
}

void TOxalGridDataController::sortRows()
{
    if (m_sortKeys.isEmpty())
        return;
    // The sort columns' values are read once, not once per comparison.
    const int count = m_source.sourceRowCount();
    std::vector<std::vector<QVariant>> keys(std::size_t(m_sortKeys.size()));
    for (std::size_t k = 0; k < keys.size(); ++k) {
        keys[k].reserve(std::size_t(count));
        for (int source = 0; source < count; ++source)
            keys[k].push_back(m_source.sourceValue(source, m_sortKeys[int(k)].column));
    }
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](int a, int b) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            int result = compareValues(keys[k][std::size_t(a)], keys[k][std::size_t(b)]);
            if (m_sortKeys[int(k)].order == Qt::DescendingOrder)
                result = -result;
            if (result != 0)
                return result < 0;
        }
        return false;
    });
}

int TOxalGridDataController::rowCount() const
{
    return m_identity ? m_identityCount : int(m_rows.size());
}

int TOxalGridDataController::sourceRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return m_identity ? row : m_rows[std::size_t(row)];
}

int TOxalGridDataController::rowOfSource(int sourceRow) const
{
    if (m_identity)
        return sourceRow >= 0 && sourceRow < m_identityCount ? sourceRow : -1;
    if (sourceRow < 0)
        return -1;
    return std::size_t(sourceRow) < m_rowOfSource.size() ? m_rowOfSource[std::size_t(sourceRow)] : -1;
}

void TOxalGridDataController::selectRow(int sourceRow)
{
    if (!m_selection.contains(sourceRow))
        m_selection.append(sourceRow);
}

void TOxalGridDataController::deselectRow(int sourceRow)
{
    m_selection.removeOne(sourceRow);
}
