/*
 * Computes footer and group totals and keeps them current without reading the whole source again.
 * compute caches each summarized column as numbers indexed by source row, then builds the totals
 * from that cache. rowChanged and the two source row methods patch cache and totals together, and
 * recount through totalOf where a total cannot take the change in place. They rely on the row
 * count, row mapping and item order of the last compute, so that must run first and again after
 * the items change.
 */
#include "Oxal_GridSummaries.h"

#include "Oxal_GridGrouping.h"

#include <cmath>
#include <limits>

namespace {

// NaN stands for "no number": a null value or a text such as "abc" gives NaN and not 0, while the
// text "12.5" gives 12.5.
double numberOf(const QVariant &value)
{
    bool ok = false;
    const double number = value.isNull() ? 0 : value.toDouble(&ok);
    return ok ? number : std::numeric_limits<double>::quiet_NaN();
}

// NaN never equals itself, so without the second test a cell that stays empty would look changed
// each time.
bool sameNumber(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

// The pointer holds only until the cache next grows or is cleared.
const std::vector<double> *TOxalGridSummaries::numbersOf(int column) const
{
    for (const auto &entry : m_cache)
        if (entry.first == column)
            return &entry.second;
    return nullptr;
}

// Rows here are positions in the view's order, mapped to source rows for the cache: firstRow 4
// with count 3 reads positions 4, 5 and 6. A column that is not cached gives an empty total.
TOxalGridSummaryTotal TOxalGridSummaries::totalOf(int column, int firstRow, int count) const
{
    const std::vector<double> *numbers = numbersOf(column);
    TOxalGridSummaryTotal total;
    for (int row = firstRow; numbers && row < firstRow + count; ++row)
        total.add((*numbers)[std::size_t(m_sourceOf(row))]);
    return total;
}

void TOxalGridSummaries::compute(int rowCount, const SourceOf &sourceOf, int sourceCount, const CellValue &cell,
                                 const TOxalGridGrouping &grouping)
{
    m_sourceOf = sourceOf;
    m_rowCount = rowCount;
    m_cache.clear();
    auto cache = [&](int column) {
        // A column used by several items is read from the source once.
        if (numbersOf(column))
            return;
        std::vector<double> numbers(static_cast<std::size_t>(sourceCount));
        for (int source = 0; source < sourceCount; ++source)
            numbers[std::size_t(source)] = numberOf(cell(source, column));
        m_cache.emplace_back(column, std::move(numbers));
    };
    for (const auto &item : footerItems)
        cache(item.column);
    for (const auto &item : groupItems)
        cache(item.column);
    m_footer.clear();
    for (const auto &item : footerItems)
        m_footer.push_back(totalOf(item.column, 0, rowCount));
    m_groups.assign(std::size_t(groupItems.size()), {});
    for (int i = 0; i < groupItems.size(); ++i) {
        auto &totals = m_groups[std::size_t(i)];
        totals.resize(std::size_t(grouping.groupCount()));
        // The deepest groups count their rows; a parent, shown before its
        // children, takes theirs in a pass from the end.
        for (int g = 0; g < grouping.groupCount(); ++g)
            if (grouping.group(g).level == grouping.levels() - 1)
                totals[std::size_t(g)] = totalOf(groupItems[i].column, grouping.group(g).first, grouping.group(g).count);
        // Going backwards, a group is complete before it is merged upwards: with 0 the parent of 1
        // and 1 the parent of 2, group 2 goes into 1, then 1 into 0. Ascending order would hand 0
        // an unfinished 1.
        for (int g = grouping.groupCount() - 1; g >= 0; --g)
            if (grouping.group(g).parent >= 0)
                totals[std::size_t(grouping.group(g).parent)].merge(totals[std::size_t(g)]);
    }
}

void TOxalGridSummaries::rowChanged(int sourceRow, int row, const CellValue &cell, const TOxalGridGrouping &grouping)
{
    for (auto &[column, numbers] : m_cache) {
        if (sourceRow < 0 || std::size_t(sourceRow) >= numbers.size())
            continue;
        const double before = numbers[std::size_t(sourceRow)];
        const double after = numberOf(cell(sourceRow, column));
        if (sameNumber(before, after))
            continue;
        // Stored before the totals are touched, because a recount reads the cache.
        numbers[std::size_t(sourceRow)] = after;
        if (row < 0)
            continue; // filtered out: in no total
        for (int i = 0; i < footerItems.size(); ++i)
            if (footerItems[i].column == column && !m_footer[std::size_t(i)].replace(before, after))
                m_footer[std::size_t(i)] = totalOf(column, 0, m_rowCount);
        for (int i = 0; i < groupItems.size(); ++i) {
            if (groupItems[i].column != column)
                continue;
            // Climbs from the innermost group to the outermost, as the row counts in each of them;
            // a negative index ends the walk.
            for (int g = grouping.leafGroupOfRow(row); g >= 0; g = grouping.group(g).parent)
                if (!m_groups[std::size_t(i)][std::size_t(g)].replace(before, after))
                    m_groups[std::size_t(i)][std::size_t(g)] = totalOf(column, grouping.group(g).first,
                                                                         grouping.group(g).count);
        }
    }
}

// For a view that shows the source in its own order, since each new row is passed on as both
// source row and shown row. The rows enter as NaN, then rowChanged reads their real values as
// changes; ones without a number need no further work.
void TOxalGridSummaries::sourceRowsInserted(int first, int count, const CellValue &cell)
{
    const double empty = std::numeric_limits<double>::quiet_NaN();
    for (auto &entry : m_cache)
        entry.second.insert(entry.second.begin() + first, std::size_t(count), empty);
    m_rowCount += count;
    for (auto &total : m_footer)
        total.records += count;
    TOxalGridGrouping none;
    for (int source = first; source < first + count; ++source)
        rowChanged(source, source, cell, none);
}

void TOxalGridSummaries::sourceRowsRemoved(int first, int count)
{
    // Recounts wait until the rows have left the cache and m_rowCount has dropped; done earlier,
    // they would include the removed values again.
    std::vector<bool> recount(m_footer.size(), false);
    for (int i = 0; i < footerItems.size(); ++i) {
        const std::vector<double> *numbers = numbersOf(footerItems[i].column);
        TOxalGridSummaryTotal &total = m_footer[std::size_t(i)];
        for (int source = first; numbers && source < first + count; ++source)
            if (!total.replace((*numbers)[std::size_t(source)], std::nan("")))
                recount[std::size_t(i)] = true;
        total.records -= count;
    }
    for (auto &entry : m_cache)
        entry.second.erase(entry.second.begin() + first, entry.second.begin() + first + count);
    m_rowCount -= count;
    for (int i = 0; i < footerItems.size(); ++i)
        if (recount[std::size_t(i)])
            m_footer[std::size_t(i)] = totalOf(footerItems[i].column, 0, m_rowCount);
}

// Gives an empty value for an item that compute has not totalled yet.
QVariant TOxalGridSummaries::footerValue(int item) const
{
    if (item < 0 || item >= footerItems.size() || std::size_t(item) >= m_footer.size())
        return QVariant();
    return m_footer[std::size_t(item)].value(footerItems[item].kind);
}

// The group index is that of the grouping last given to compute.
QVariant TOxalGridSummaries::groupValue(int item, int group) const
{
    if (item < 0 || std::size_t(item) >= m_groups.size() || group < 0
        || std::size_t(group) >= m_groups[std::size_t(item)].size())
        return QVariant();
    return m_groups[std::size_t(item)][std::size_t(group)].value(groupItems[item].kind);
}
