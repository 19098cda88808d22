#pragma once

#include <functional>
#include <vector>

// The groups of a view's rows and what the body shows of them. The rows are
// already in group order, so a group is a run of rows: groups are kept in
// the order they are shown (a parent before its children) with their run,
// and the shown rows are one array of codes (data row, group row, group
// footer), nothing per row besides.
class TOxalGridGrouping
{
public:
    enum RowKind { DataRow, GroupRow, GroupFooterRow };

    struct Group
    {
        int level = 0;
        int parent = -1;
        int first = 0; // its first data row
        int count = 0;
        bool expanded = true;
    };

    // Neighbouring rows a and b (b == a + 1) are in the same group of `level`.
    using SameGroup = std::function<bool(int level, int a, int b)>;

    void build(int rowCount, int levels, const SameGroup &same);
    void clear();
    bool isActive() const { return m_levels > 0; }
    int levels() const { return m_levels; }
    int groupCount() const { return int(m_groups.size()); }
    const Group &group(int index) const { return m_groups[std::size_t(index)]; }
    int leafGroupOfRow(int row) const;

    void setGroupFooters(bool on) { m_groupFooters = on; }
    bool groupFooters() const { return m_groupFooters; }
    void setExpanded(int group, bool expanded);
    void setAllExpanded(bool expanded);
    // Lays the shown rows out again from the groups' expanded states.
    void layout(int rowCount);

    int shownCount() const { return int(m_shown.size()); }
    RowKind kindOf(int shownRow) const { return RowKind(m_shown[std::size_t(shownRow)] & 3); }
    int indexOf(int shownRow) const { return m_shown[std::size_t(shownRow)] >> 2; }
    int shownRowOfData(int row) const; // -1 inside a collapsed group
    int shownRowOfGroup(int group) const;

private:
    void emitRow(int index, RowKind kind);

    int m_levels = 0;
    bool m_groupFooters = false;
    std::vector<Group> m_groups;
    std::vector<int> m_leaves; // the deepest groups, by their first row
    std::vector<int> m_shown;
    std::vector<int> m_shownOfData;
    std::vector<int> m_shownOfGroup;
};
