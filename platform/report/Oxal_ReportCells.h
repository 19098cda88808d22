#pragma once

#include "Oxal_ReportPrepared.h"

#include <QList>
#include <QSet>
#include <QStringList>

// The memo texts of prepared pages as the table outputs take them.
class TOxalReportCells
{
public:
    // The objects of the page header and of the page footer bands.
    struct PageFrames
    {
        QSet<const TOxalReportObject *> headers;
        QSet<const TOxalReportObject *> footers;
    };

    TOxalReportCells(const QList<TOxalPreparedPage> &pages, const PageFrames &pageFrames);

    // Each band placement of every page a line (more where its memos stand
    // one under another), its memos left to right.
    QList<QStringList> lines() const;

    // The report as one sheet: the page header of the first page and the
    // footer of the last only, each memo in the column of its left edge, so
    // that a list's fields fall into columns.
    QList<QStringList> rows() const { return m_rows; }
    // The columns' widths in report units.
    QList<double> columnWidths() const { return m_widths; }
    int columnCount() const { return int(m_widths.size()); }

private:
    using Placement = QList<const TOxalPreparedItem *>; // memos of one line, left to right

    static QList<Placement> placementsOf(const TOxalPreparedPage &page);
    bool keptInSheet(const TOxalPreparedItem &item, int page) const;
    void layOutColumns();

    QList<QList<Placement>> m_placements; // by page
    PageFrames m_pageFrames;
    QList<QStringList> m_rows;
    QList<double> m_widths;
};
