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

bool TOxalGridDataController::accepted(int sourceRow) const
{
    return m_filter.accepts([&](int column) { return cell(sourceRow, column); },
                            [this](const QVariant &a, const QVariant &b) { return compareValues(a, b); });
}

void TOxalGridDataController::rebuild()
{
    const int count = m_source.sourceRowCount();
    m_identity = followsSourceOrder();
    m_identityCount = count;
    m_rows.clear();
    m_rowOfSource.clear();
    m_orderKeys.clear();
    m_keyValues.clear();
    m_grouping.clear();
    if (!m_identity) {
        m_rows.reserve(std::size_t(count));
        for (int source = 0; source < count; ++source)
            if (accepted(source))
                m_rows.push_back(source);
        sortRows();
        m_rowOfSource.assign(std::size_t(count), -1);
        for (std::size_t row = 0; row < m_rows.size(); ++row)
            m_rowOfSource[std::size_t(m_rows[row])] = int(row);
        groupRows();
    }
    countSummaries();
}

void TOxalGridDataController::countSummaries()
{
    m_summariesStale = true;
}

const TOxalGridSummaries &TOxalGridDataController::summaries() const
{
    if (m_summariesStale) {
        m_summariesStale = false;
        m_summaries.compute(
            rowCount(), [this](int row) { return sourceRow(row); }, m_source.sourceRowCount(),
            [this](int source, int column) { return cell(source, column); }, m_grouping);
    }
    return m_summaries;
}

// For changing the lists, after which the totals are counted again.
TOxalGridSummaries &TOxalGridDataController::summaries()
{
    m_summariesStale = true;
    return m_summaries;
}

// The grouping columns come first, in the order of their sort key when they
// have one, else ascending.
QList<TOxalGridDataController::OrderKey> TOxalGridDataController::orderKeys() const
{
    QList<OrderKey> keys;
    for (int column : m_groupColumns) {
        Qt::SortOrder order = Qt::AscendingOrder;
        for (const SortKey &key : m_sortKeys)
            if (key.column == column)
                order = key.order;
        keys.append({column, order});
    }
    for (const SortKey &key : m_sortKeys)
        if (!m_groupColumns.contains(key.column))
            keys.append({key.column, key.order});
    return keys;
}

void TOxalGridDataController::sortRows()
{
    m_orderKeys = orderKeys();
    if (m_orderKeys.isEmpty())
        return;
    // The order columns' values are read once, not once per comparison.
    const int count = m_source.sourceRowCount();
    m_keyValues.assign(std::size_t(m_orderKeys.size()), {});
    for (std::size_t k = 0; k < m_keyValues.size(); ++k) {
        m_keyValues[k].reserve(std::size_t(count));
        for (int source = 0; source < count; ++source)
            m_keyValues[k].push_back(orderCell(source, m_orderKeys[int(k)].column));
    }
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](int a, int b) {
        for (std::size_t k = 0; k < m_keyValues.size(); ++k) {
            int result = compareValues(m_keyValues[k][std::size_t(a)], m_keyValues[k][std::size_t(b)]);
            if (m_orderKeys[int(k)].order == Qt::DescendingOrder)
                result = -result;
            if (result != 0)
                return result < 0;
        }
        return false;
    });
}

void TOxalGridDataController::groupRows()
{
    const int levels = int(m_groupColumns.size());
    m_grouping.build(int(m_rows.size()), levels, [this](int level, int a, int b) {
        const auto &values = m_keyValues[std::size_t(level)];
        return compareValues(values[std::size_t(m_rows[std::size_t(a)])], values[std::size_t(m_rows[std::size_t(b)])]) == 0;
    });
}

bool TOxalGridDataController::sourceRowChanged(int sourceRow)
{
    if (!m_identity) {
        if (sourceRow < 0 || std::size_t(sourceRow) >= m_rowOfSource.size()
            || accepted(sourceRow) != (m_rowOfSource[std::size_t(sourceRow)] >= 0))
            return false;
        for (std::size_t k = 0; k < m_keyValues.size(); ++k) {
            QVariant now = orderCell(sourceRow, m_orderKeys[int(k)].column);
            if (compareValues(now, m_keyValues[k][std::size_t(sourceRow)]) != 0
                || now.typeId() != m_keyValues[k][std::size_t(sourceRow)].typeId())
                return false;
            m_keyValues[k][std::size_t(sourceRow)] = std::move(now); // equal, possibly in a new spelling
        }
    }
    if (!m_summariesStale)
        m_summaries.rowChanged(sourceRow, rowOfSource(sourceRow),
                               [this](int source, int column) { return cell(source, column); }, m_grouping);
    return true;
}

void TOxalGridDataController::sourceRowsInserted(int first, int count)
{
    m_identityCount += count;
    if (!m_summariesStale)
        m_summaries.sourceRowsInserted(first, count, [this](int source, int column) { return cell(source, column); });
}

void TOxalGridDataController::sourceRowsRemoved(int first, int count)
{
    m_identityCount -= count;
    if (!m_summariesStale)
        m_summaries.sourceRowsRemoved(first, count);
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
