#pragma once

#include "Oxal_GridFilter.h"
#include "Oxal_GridGrouping.h"
#include "Oxal_GridSummaries.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

// What a data controller reads its rows from: the view's source rows and
// their cells by the view's column index.
class TOxalGridRowSource
{
public:
    virtual ~TOxalGridRowSource() = default;
    virtual int sourceRowCount() const = 0;
    virtual QVariant sourceValue(int sourceRow, int column) const = 0;
    // What a cell sorts and groups by: its value unless the source says otherwise.
    virtual QVariant sourceOrderValue(int sourceRow, int column) const { return sourceValue(sourceRow, column); }
};

// The rows of a view as the user sees them: the source rows that pass the
// filter, in the order of the grouping columns, then of the sort columns.
// The order is a permutation of source row positions and the groups are runs
// of it, nothing per row besides; with neither a sort, a grouping nor a
// filter it is the source's own order and costs nothing.
class TOxalGridDataController
{
public:
    // Negative, zero or positive as the first value sorts before, with or
    // after the second. The framework installs its text comparison here.
    using Compare = std::function<int(const QVariant &, const QVariant &)>;

    struct SortKey
    {
        int column = -1;
        Qt::SortOrder order = Qt::AscendingOrder;
    };

    explicit TOxalGridDataController(const TOxalGridRowSource &source) : m_source(source) {}

    // The ordinary comparison: nulls first, numbers as numbers, dates as
    // dates, texts by their code points.
    static int ordinaryCompare(const QVariant &first, const QVariant &second);

    void setCompare(Compare compare) { m_compare = std::move(compare); }
    bool hasCompare() const { return bool(m_compare); }
    int compareValues(const QVariant &first, const QVariant &second) const;

    void setSortKeys(const QList<SortKey> &keys) { m_sortKeys = keys; }
    const QList<SortKey> &sortKeys() const { return m_sortKeys; }
    TOxalGridFilter &filter() { return m_filter; }
    const TOxalGridFilter &filter() const { return m_filter; }

    // Grouping columns, outermost first; groups follow the compare hook.
    void setGroupColumns(const QList<int> &columns) { m_groupColumns = columns; }
    const QList<int> &groupColumns() const { return m_groupColumns; }
    TOxalGridGrouping &grouping() { return m_grouping; }
    const TOxalGridGrouping &grouping() const { return m_grouping; }
    // The summaries, their totals counted when read after the rows changed:
    // a view rebuilt many times while it opens counts once, when drawn. The
    // lists are changed through the other form, which counts again after.
    TOxalGridSummaries &summaries();
    const TOxalGridSummaries &summaries() const;
    void countSummaries(); // the totals are counted again when next read

    void setKeyFieldNames(const QString &names) { m_keyFieldNames = names; }
    const QString &keyFieldNames() const { return m_keyFieldNames; }

    // Reorders and refilters from the source as it is now.
    void rebuild();
    int rowCount() const;
    int sourceRow(int row) const;
    int rowOfSource(int sourceRow) const; // -1 when filtered out
    bool isIdentity() const { return m_identity; }
    bool followsSourceOrder() const
    {
        return m_sortKeys.isEmpty() && m_groupColumns.isEmpty() && !m_filter.isActive();
    }
    // Source rows added or removed while the order is the source's own: the
    // count and the sums follow without a rebuild.
    void sourceRowsInserted(int first, int count);
    void sourceRowsRemoved(int first, int count);
    // A source row's cells changed. False when the row may have to move or
    // leave (its order keys or its filter verdict changed): rebuild then.
    // Otherwise its sums are brought up to date.
    bool sourceRowChanged(int sourceRow);

    // Selected rows, as source rows in the order they were selected.
    void selectRow(int sourceRow);
    void deselectRow(int sourceRow);
    void clearSelection() { m_selection.clear(); }
    const QList<int> &selectedSourceRows() const { return m_selection; }

private:
    struct OrderKey
    {
        int column;
        Qt::SortOrder order;
    };

    QList<OrderKey> orderKeys() const;
    void sortRows();
    void groupRows();
    bool accepted(int sourceRow) const;
    QVariant cell(int sourceRow, int column) const { return m_source.sourceValue(sourceRow, column); }
    QVariant orderCell(int sourceRow, int column) const { return m_source.sourceOrderValue(sourceRow, column); }

    const TOxalGridRowSource &m_source;
    Compare m_compare;
    QList<SortKey> m_sortKeys;
    QList<int> m_groupColumns;
    TOxalGridGrouping m_grouping;
    mutable TOxalGridSummaries m_summaries;
    mutable bool m_summariesStale = true;
    QList<OrderKey> m_orderKeys;                 // as last sorted
    std::vector<std::vector<QVariant>> m_keyValues; // their values by source row
    TOxalGridFilter m_filter;
    QString m_keyFieldNames;
    bool m_identity = true;
    int m_identityCount = 0; // the rows the views were last told of
    std::vector<int> m_rows;
    std::vector<int> m_rowOfSource;
    QList<int> m_selection;
};
