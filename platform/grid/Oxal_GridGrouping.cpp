#include "Oxal_GridGrouping.h"

#include <algorithm>

void TOxalGridGrouping::clear()
{
    m_levels = 0;
    m_groups.clear();
    m_leaves.clear();
    m_shown.clear();
    m_shownOfData.clear();
    m_shownOfGroup.clear();
}

void TOxalGridGrouping::build(int rowCount, int levels, const SameGroup &same)
{
    clear();
    m_levels = levels;
    if (levels <= 0)
        return;
    std::vector<int> open(std::size_t(levels), -1);
    auto openFrom = [&](int level, int row) {
        for (int l = level; l < levels; ++l) {
            Group group;
            group.level = l;
            group.parent = l == 0 ? -1 : open[std::size_t(l - 1)];
            group.first = row;
            open[std::size_t(l)] = int(m_groups.size());
            m_groups.push_back(group);
            if (l == levels - 1)
                m_leaves.push_back(open[std::size_t(l)]);
        }
    };
    for (int row = 0; row < rowCount; ++row) {
        int level = 0;
        while (row > 0 && level < levels && same(level, row - 1, row))
            ++level;
        if (row == 0 || level < levels)
            openFrom(level, row);
        for (int l = 0; l < levels; ++l)
            ++m_groups[std::size_t(open[std::size_t(l)])].count;
    }
    layout(rowCount);
}

int TOxalGridGrouping::leafGroupOfRow(int row) const
{
    auto after = std::upper_bound(m_leaves.begin(), m_leaves.end(), row,
                                  [this](int r, int leaf) { return r < m_groups[std::size_t(leaf)].first; });
    return after == m_leaves.begin() ? -1 : *(after - 1);
}

void TOxalGridGrouping::setExpanded(int group, bool expanded)
{
    if (group >= 0 && group < groupCount())
        m_groups[std::size_t(group)].expanded = expanded;
}

void TOxalGridGrouping::setAllExpanded(bool expanded)
{
    for (Group &group : m_groups)
        group.expanded = expanded;
}

void TOxalGridGrouping::emitRow(int index, RowKind kind)
{
    if (kind == DataRow)
        m_shownOfData[std::size_t(index)] = int(m_shown.size());
    else if (kind == GroupRow)
        m_shownOfGroup[std::size_t(index)] = int(m_shown.size());
    m_shown.push_back(index * 4 + kind);
}

// A group shows when its parent shows expanded; its rows and its footer
// show when it is expanded too.
void TOxalGridGrouping::layout(int rowCount)
{
    m_shown.clear();
    m_shownOfData.assign(std::size_t(rowCount), -1);
    m_shownOfGroup.assign(m_groups.size(), -1);
    std::vector<char> open(m_groups.size(), 0); // shown and expanded
    std::vector<int> stack;
    auto close = [&](int level) {
        while (!stack.empty() && m_groups[std::size_t(stack.back())].level >= level) {
            if (m_groupFooters && open[std::size_t(stack.back())])
                emitRow(stack.back(), GroupFooterRow);
            stack.pop_back();
        }
    };
    for (int g = 0; g < groupCount(); ++g) {
        const Group &group = m_groups[std::size_t(g)];
        close(group.level);
        const bool shown = group.parent < 0 || open[std::size_t(group.parent)];
        open[std::size_t(g)] = shown && group.expanded;
        if (shown)
            emitRow(g, GroupRow);
        stack.push_back(g);
        if (group.level == m_levels - 1 && open[std::size_t(g)])
            for (int row = group.first; row < group.first + group.count; ++row)
                emitRow(row, DataRow);
    }
    close(0);
}

int TOxalGridGrouping::shownRowOfData(int row) const
{
    return row >= 0 && std::size_t(row) < m_shownOfData.size() ? m_shownOfData[std::size_t(row)] : -1;
}

int TOxalGridGrouping::shownRowOfGroup(int group) const
{
    return group >= 0 && std::size_t(group) < m_shownOfGroup.size() ? m_shownOfGroup[std::size_t(group)] : -1;
}
