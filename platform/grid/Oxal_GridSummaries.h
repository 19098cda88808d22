#pragma once

#include "Oxal_GridSummary.h"

#include <QList>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

class TOxalGridGrouping;

// The footer summaries and the default group summaries of a view and their
// totals. The cells of the summed columns are kept as numbers by source
// row, so that an edit, an insert or a delete moves the totals of its
// groups and the footer by the difference, without a pass over the rows.
class TOxalGridSummaries
{
public:
    using CellValue = std::function<QVariant(int sourceRow, int column)>;
    using SourceOf = std::function<int(int row)>;

    // The view's lists; after changing them the view counts again.
    QList<TOxalGridSummaryItem> footerItems;
    QList<TOxalGridSummaryItem> groupItems; // group footer and group row positions

    bool isEmpty() const { return footerItems.isEmpty() && groupItems.isEmpty(); }
    void compute(int rowCount, const SourceOf &sourceOf, int sourceCount, const CellValue &cell,
                 const TOxalGridGrouping &grouping);
    // One source row's cells changed; `row` is its place in the view's order.
    void rowChanged(int sourceRow, int row, const CellValue &cell, const TOxalGridGrouping &grouping);
    // Rows added or removed while the view follows the source's own order.
    void sourceRowsInserted(int first, int count, const CellValue &cell);
    void sourceRowsRemoved(int first, int count);

    QVariant footerValue(int item) const;
    QVariant groupValue(int item, int group) const;

private:
    const std::vector<double> *numbersOf(int column) const;
    TOxalGridSummaryTotal totalOf(int column, int firstRow, int count) const;

    std::vector<std::pair<int, std::vector<double>>> m_cache; // column, number by source row
    std::vector<TOxalGridSummaryTotal> m_footer;
    std::vector<std::vector<TOxalGridSummaryTotal>> m_groups; // by group item, by group
    SourceOf m_sourceOf;
    int m_rowCount = 0;
};
