#include "Oxal_DataSetIndex.h"

#include "Oxal_DataColumn.h"
#include "Oxal_DataSet.h"
#include "Oxal_Field.h"

#include <algorithm>

namespace {

// Pending rows are inserted one by one up to this count; beyond it they are
// sorted and merged in one pass.
constexpr std::size_t SmallPendingCount = 16;

} // namespace

TOxalDataSetIndex::TOxalDataSetIndex(const TOxalDataSet &dataSet, const QString &name, const QList<int> &fields,
                                     TOxalIndexOptions options)
    : m_name(name), m_fields(fields), m_options(options),
      m_direction(options.testFlag(TOxalIndexOption::Descending) ? -1 : 1)
{
    for (int f : fields) {
        const TOxalDataColumn &column = dataSet.field(f)->column();
        m_parts.push_back({&column, isCaseInsensitive() && column.storage() == TOxalDataColumn::Storage::Text});
    }
}

int TOxalDataSetIndex::compare(int a, int b, int fieldCount) const
{
    const std::size_t count = fieldCount < 0 ? m_parts.size() : std::min(m_parts.size(), std::size_t(fieldCount));
    for (std::size_t i = 0; i < count; ++i) {
        const int c = m_parts[i].column->compare(a, b, m_parts[i].caseInsensitive);
        if (c != 0)
            return c * m_direction;
    }
    return 0;
}

const std::vector<int> &TOxalDataSetIndex::order(const std::vector<int> &rows)
{
    if (!m_built)
        build(rows);
    else if (!m_pending.empty())
        mergePending();
    return m_order;
}

void TOxalDataSetIndex::invalidate()
{
    m_built = false;
    m_order.clear();
    m_pending.clear();
}

void TOxalDataSetIndex::build(const std::vector<int> &rows)
{
    m_order = rows;
    std::stable_sort(m_order.begin(), m_order.end(), [this](int a, int b) { return compare(a, b) < 0; });
    m_pending.clear();
    m_built = true;
}

void TOxalDataSetIndex::mergePending()
{
    const auto less = [this](int a, int b) { return compare(a, b) < 0; };
    if (m_pending.size() <= SmallPendingCount) {
        for (int slot : m_pending)
            m_order.insert(std::upper_bound(m_order.begin(), m_order.end(), slot, less), slot);
    } else {
        std::stable_sort(m_pending.begin(), m_pending.end(), less);
        const auto middle = m_order.insert(m_order.end(), m_pending.begin(), m_pending.end());
        std::inplace_merge(m_order.begin(), middle, m_order.end(), less);
    }
    m_pending.clear();
}

void TOxalDataSetIndex::added(int slot)
{
    if (m_built)
        m_pending.push_back(slot);
}

void TOxalDataSetIndex::removed(int slot)
{
    if (!m_built)
        return;
    const auto pending = std::find(m_pending.begin(), m_pending.end(), slot);
    if (pending != m_pending.end()) {
        m_pending.erase(pending);
        return;
    }
    const auto less = [this](int a, int b) { return compare(a, b) < 0; };
    const auto range = std::equal_range(m_order.begin(), m_order.end(), slot, less);
    auto found = std::find(range.first, range.second, slot);
    if (found == range.second)
        found = std::find(m_order.begin(), m_order.end(), slot);
    if (found != m_order.end())
        m_order.erase(found);
}

int TOxalDataSetIndex::insertNow(int slot, const std::vector<int> &rows)
{
    if (!m_built) {
        build(rows); // `rows` already holds the slot
        return int(std::find(m_order.begin(), m_order.end(), slot) - m_order.begin());
    }
    const int place = upperBound(slot, rows);
    m_order.insert(m_order.begin() + place, slot);
    return place;
}

int TOxalDataSetIndex::lowerBound(int probeSlot, int fieldCount, const std::vector<int> &rows)
{
    const std::vector<int> &sorted = order(rows);
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), probeSlot,
                                     [&](int row, int probe) { return compare(row, probe, fieldCount) < 0; });
    return int(it - sorted.begin());
}

int TOxalDataSetIndex::upperBound(int probeSlot, int fieldCount, const std::vector<int> &rows)
{
    const std::vector<int> &sorted = order(rows);
    const auto it = std::upper_bound(sorted.begin(), sorted.end(), probeSlot,
                                     [&](int probe, int row) { return compare(probe, row, fieldCount) < 0; });
    return int(it - sorted.begin());
}
