/*
 * Rebuilds lines and table columns from the positions of memos on prepared pages. The constructor
 * first splits each page into placements, then layOutColumns() drops the repeated page headers and
 * footers, derives the columns from the left edges of the memos that remain, and fills the rows.
 * lines() reads the placements directly, so it still has every page's header and footer. The
 * placements hold pointers into the pages given to the constructor, so those pages must outlive
 * any call of lines(); the rows and widths are copies.
 */
#include "Oxal_ReportCells.h"

#include "Oxal_ReportRichText.h"
#include "Oxal_ReportTemplate.h"

#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>

namespace {

// Edges closer than this belong to one column: memos of a list are laid
// under each other by hand, a pixel either way.
constexpr double columnTolerance = 3;
// Memos whose tops lie closer than this stand on one line.
constexpr double lineTolerance = 4;

QString plainText(const TOxalPreparedItem &item)
{
    if (item.object->kind == TOxalReportObjectKind::RichText)
        return OxalReportRichText::plainText(item.text);
    return item.object->html ? QTextDocumentFragment::fromHtml(item.text).toPlainText() : item.text;
}

bool holdsText(const TOxalPreparedItem &item)
{
    return item.object->kind == TOxalReportObjectKind::Memo || item.object->kind == TOxalReportObjectKind::RichText;
}

} // namespace

TOxalReportCells::TOxalReportCells(const QList<TOxalPreparedPage> &pages, const PageFrames &pageFrames)
    : m_pageFrames(pageFrames)
{
    for (const TOxalPreparedPage &page : pages)
        m_placements << placementsOf(page);
    layOutColumns();
}

// The memos of a band placement stacked one under another (a title over
// the column heads) are lines of their own.
QList<TOxalReportCells::Placement> TOxalReportCells::placementsOf(const TOxalPreparedPage &page)
{
    QList<const TOxalPreparedItem *> memos;
    for (const TOxalPreparedItem &item : page.items) {
        if (holdsText(item))
            memos << &item;
    }
    // Sorts by band placement first, then by top, so that the loop below can cut lines by
    // comparing neighbours. The stable sort keeps memos with equal keys in page order.
    std::stable_sort(memos.begin(), memos.end(), [](const TOxalPreparedItem *a, const TOxalPreparedItem *b) {
        return a->line != b->line ? a->line < b->line : a->rect.top() < b->rect.top();
    });
    QList<Placement> placements;
    int line = -1;
    double top = 0;
    for (const TOxalPreparedItem *memo : memos) {
        // The top is compared with that of the line's first memo, not the previous one, so small
        // steps do not add up: with tops 10, 13 and 15 in one band placement, 13 joins the first
        // line and 15, being 5 below 10, starts another.
        if (memo->line != line || memo->rect.top() - top > lineTolerance) {
            placements.append(Placement());
            top = memo->rect.top();
        }
        line = memo->line;
        placements.last() << memo;
    }
    // Only now, with the lines cut, can the memos be ordered by left edge; the sort above had them
    // by top.
    for (Placement &placement : placements) {
        std::stable_sort(placement.begin(), placement.end(), [](const TOxalPreparedItem *a, const TOxalPreparedItem *b) {
            return a->rect.left() < b->rect.left();
        });
    }
    return placements;
}

QList<QStringList> TOxalReportCells::lines() const
{
    QList<QStringList> lines;
    for (const QList<Placement> &page : m_placements) {
        for (const Placement &placement : page) {
            QStringList texts;
            for (const TOxalPreparedItem *memo : placement)
                texts << plainText(*memo);
            lines << texts;
        }
    }
    return lines;
}

// `page` is an index into m_placements, so all the placements must be collected before the last
// page can be told. With a single page both its header and its footer are kept.
bool TOxalReportCells::keptInSheet(const TOxalPreparedItem &item, int page) const
{
    if (m_pageFrames.headers.contains(item.object))
        return page == 0;
    if (m_pageFrames.footers.contains(item.object))
        return page == m_placements.size() - 1;
    return true;
}

void TOxalReportCells::layOutColumns()
{
    QList<const Placement *> kept;
    for (int page = 0; page < m_placements.size(); ++page) {
        for (const Placement &placement : m_placements.at(page)) {
            // The first memo decides for the whole line. A placement is created only when a memo
            // is about to go into it, so first() has something to return.
            if (keptInSheet(*placement.first(), page))
                kept << &placement;
        }
    }
    QList<double> edges;
    double right = 0;
    for (const Placement *placement : kept) {
        for (const TOxalPreparedItem *memo : *placement) {
            edges << memo->rect.left();
            right = std::max(right, memo->rect.right());
        }
    }
    std::sort(edges.begin(), edges.end());
    QList<double> columns;
    // Each edge is measured from the start of the current column: sorted edges 10, 12 and 60 give
    // the columns 10 and 60.
    for (double edge : edges) {
        if (columns.isEmpty() || edge - columns.last() > columnTolerance)
            columns << edge;
    }
    // Finds the last column starting no further right than `left` plus the tolerance. The smallest
    // edge is itself a column, so the index is not negative for the memos laid out here.
    const auto columnOf = [&columns](double left) {
        const auto after = std::upper_bound(columns.begin(), columns.end(), left + columnTolerance);
        return int(std::distance(columns.begin(), after)) - 1;
    };
    // A column reaches to the start of the next, the last to the rightmost memo edge: columns 10
    // and 60 with a right edge of 100 are 50 and 40 wide.
    for (int column = 0; column < columns.size(); ++column)
        m_widths << (column + 1 < columns.size() ? columns.at(column + 1) : right) - columns.at(column);
    for (const Placement *placement : kept) {
        QStringList row;
        for (const TOxalPreparedItem *memo : *placement) {
            // A memo whose column is already filled in this row goes to the next cell instead of
            // overwriting its neighbour; skipped columns get empty texts.
            const int column = std::max(columnOf(memo->rect.left()), int(row.size()));
            while (row.size() < column)
                row << QString();
            row << plainText(*memo);
        }
        m_rows << row;
    }
}
