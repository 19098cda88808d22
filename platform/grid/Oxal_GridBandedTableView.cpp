/*
 * Arranges a table view in bands: each header section is a shown band, with its columns laid out
 * on one or more lines inside it. shownBands fixes the order of the sections, lineColumns the
 * order within a line, and cellRect turns widths into rectangles for header and records alike.
 * These are worked out anew from the band and column fields on each call. Dragging or resizing a
 * section writes back to the bands, while m_applying marks changes the view makes to the header
 * itself.
 */
#include "Oxal_GridBandedTableView.h"

#include "Oxal_GridBandHeader.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridEditItem.h"
#include "Oxal_GridModel.h"
#include "Oxal_GridStyle.h"
#include "Oxal_GridTexts.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>

#include <algorithm>

TOxalGridDBBandedTableView::TOxalGridDBBandedTableView(QWidget *parent) : TOxalGridDBTableView(parent)
{
    auto *header = new TOxalGridBandHeader(*this);
    setHeader(header);
    // Taken before applyColumnWidths sets the default section size to the height of a whole
    // record, of which this is one line.
    m_lineHeight = table()->verticalHeader()->defaultSectionSize();
    connect(header, &QHeaderView::sectionMoved, this, &TOxalGridDBBandedTableView::bandMoved);
    connect(header, &QHeaderView::sectionResized, this, &TOxalGridDBBandedTableView::bandResized);
}

// The view owns the band through a unique pointer, so the returned address stays good as more
// bands are added. Its place is the count before it is added, which puts it last among bands left
// in creation order.
TOxalGridBand *TOxalGridDBBandedTableView::createBand(const QString &caption)
{
    auto band = std::make_unique<TOxalGridBand>();
    band->caption = caption;
    band->colIndex = bandCount();
    m_bands.push_back(std::move(band));
    return m_bands.back().get();
}

// Gives the first band with this caption when several share it, or -1.
int TOxalGridDBBandedTableView::bandByCaption(const QString &caption) const
{
    for (int i = 0; i < bandCount(); ++i)
        if (band(i)->caption == caption)
            return i;
    return -1;
}

void TOxalGridDBBandedTableView::bandsChanged()
{
    columnsChanged();
}

// Shown bands in order: a band's parent's place first, then its own.
QList<int> TOxalGridDBBandedTableView::shownBands() const
{
    QList<int> bands;
    // A band without visible columns gets no section, even when it is itself visible.
    for (int i = 0; i < bandCount(); ++i)
        if (band(i)->visible && !bandColumns(i).isEmpty())
            bands.append(i);
    // A band at 0 under a parent at 1 gets (1, 0) and so follows a top band at (0, 0). Only the
    // direct parent is looked at, and a parent index out of range counts as none.
    auto placeOf = [this](int b) {
        const int parent = band(b)->parentBand;
        const int outer = parent >= 0 && parent < bandCount() ? band(parent)->colIndex : band(b)->colIndex;
        return std::pair(outer, band(b)->colIndex);
    };
    // Bands with equal places keep their order of creation.
    std::stable_sort(bands.begin(), bands.end(), [&](int a, int b) { return placeOf(a) < placeOf(b); });
    return bands;
}

QList<int> TOxalGridDBBandedTableView::bandColumns(int bandIndex) const
{
    QList<int> columns;
    for (int i = 0; i < columnCount(); ++i)
        if (column(i)->visible && column(i)->band == bandIndex)
            columns.append(i);
    return columns;
}

int TOxalGridDBBandedTableView::bandLineCount(int bandIndex) const
{
    int lines = 1;
    for (int c : bandColumns(bandIndex))
        lines = std::max(lines, column(c)->rowIndex + std::max(1, column(c)->lineCount));
    return lines;
}

// The tallest shown band decides the height, since all bands of a record share one table row.
int TOxalGridDBBandedTableView::lineCount() const
{
    int lines = 1;
    for (int b : shownBands())
        lines = std::max(lines, bandLineCount(b));
    return lines;
}

QList<int> TOxalGridDBBandedTableView::lineColumns(int bandIndex, int line) const
{
    QList<int> columns;
    for (int c : bandColumns(bandIndex))
        if (column(c)->rowIndex == line)
            columns.append(c);
    std::stable_sort(columns.begin(), columns.end(),
                     [this](int a, int b) { return column(a)->bandColIndex < column(b)->bandColIndex; });
    return columns;
}

QRect TOxalGridDBBandedTableView::cellRect(int columnIndex, const QRect &bandCell) const
{
    const TOxalGridColumn &c = *column(columnIndex);
    const QList<int> line = lineColumns(c.band, c.rowIndex);
    int total = 0;
    for (int other : line)
        total += std::max(1, column(other)->width);
    int left = bandCell.left();
    for (int i = 0; i < line.size(); ++i) {
        const bool last = i == line.size() - 1;
        // Widths 50 and 100 in a band 300 wide give 300 * 50 / 150 = 100 and the remaining 200.
        // The last column takes what is left, so rounding leaves no gap at the band's edge.
        const int width = last ? bandCell.right() + 1 - left
                               : int(qint64(bandCell.width()) * std::max(1, column(line[i])->width) / std::max(1, total));
        if (line[i] == columnIndex)
            return QRect(left, bandCell.top() + c.rowIndex * m_lineHeight, width, std::max(1, c.lineCount) * m_lineHeight);
        left += width;
    }
    // Reached for a hidden column, which lineColumns does not list.
    return QRect();
}

int TOxalGridDBBandedTableView::bandOfSection(int section) const
{
    return shownBands().value(section, -1);
}

void TOxalGridDBBandedTableView::moveColumnToBand(int columnIndex, int bandIndex, int rowIndex, int colIndex)
{
    if (columnIndex < 0 || columnIndex >= columnCount() || bandIndex < 0 || bandIndex >= bandCount())
        return;
    TOxalGridColumn &moved = *column(columnIndex);
    moved.band = bandIndex;
    moved.rowIndex = std::max(0, rowIndex);
    moved.bandColIndex = -1;
    QList<int> line = lineColumns(bandIndex, moved.rowIndex);
    // The column is taken out before its new place is counted: moving A to 2 on the line A, B, C
    // gives B, C, A. The clamp turns a place past the end into the last one.
    line.removeOne(columnIndex);
    line.insert(std::clamp(colIndex, 0, int(line.size())), columnIndex);
    for (int i = 0; i < line.size(); ++i)
        column(line[i])->bandColIndex = i;
    bandsChanged();
}

void TOxalGridDBBandedTableView::setLineHeight(int height)
{
    m_lineHeight = std::max(1, height);
    applyColumnWidths();
}

// A band section stands for its band's first column.
QList<int> TOxalGridDBBandedTableView::sectionColumns() const
{
    QList<int> columns;
    // first() relies on shownBands leaving out bands with no visible column.
    for (int b : shownBands())
        columns.append(bandColumns(b).first());
    return columns;
}

// Lists columns in the order they are painted: band by band, and line by line within each.
QList<int> TOxalGridDBBandedTableView::drawnColumns() const
{
    QList<int> columns;
    for (int b : shownBands())
        for (int line = 0; line < bandLineCount(b); ++line)
            columns += lineColumns(b, line);
    return columns;
}

QString TOxalGridDBBandedTableView::customizationHint() const
{
    return Oxal_GridText(TOxalGridText::BandsCustomizeHint);
}

void TOxalGridDBBandedTableView::applyColumnWidths()
{
    // Resizing sections below emits sectionResized; the flag keeps bandResized from storing those
    // sizes as if the user had chosen them.
    m_applying = true;
    const QList<int> bands = shownBands();
    QHeaderView *header = table()->horizontalHeader();
    for (int section = 0; section < bands.size() && section < header->count(); ++section)
        header->resizeSection(section, band(bands[section])->width);
    // One table row holds all lines of a record: a line height of 20 with three lines gives 60.
    table()->verticalHeader()->setDefaultSectionSize(m_lineHeight * lineCount());
    header->setFixedHeight(header->sizeHint().height());
    m_applying = false;
}

// The header's own order goes back to the bands' once it has told where the
// band went, so that sections and bands keep one order.
void TOxalGridDBBandedTableView::bandMoved(int, int, int)
{
    // The moves that restore the header's order below arrive here as well and must not renumber
    // the bands.
    if (m_applying)
        return;
    QHeaderView *header = table()->horizontalHeader();
    const QList<int> bands = shownBands();
    // Dragging the first of three bands to the end leaves the logical order 1, 2, 0 on screen, so
    // those bands get places 0, 1 and 2.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int b = bands.value(header->logicalIndex(visual), -1);
        if (b >= 0)
            band(b)->colIndex = visual;
    }
    // Waits for the event loop, so the header has finished the move that sent this signal before
    // its sections are moved again.
    QTimer::singleShot(0, this, [this] {
        QHeaderView *header = table()->horizontalHeader();
        m_applying = true;
        // Going up from 0, each section comes from its own place or further right, so those
        // already restored stay put.
        for (int logical = 0; logical < header->count(); ++logical)
            header->moveSection(header->visualIndex(logical), logical);
        m_applying = false;
        // Follows the restored order, so the sections are filled again from the bands' new places.
        bandsChanged();
    });
}

void TOxalGridDBBandedTableView::bandResized(int logical, int, int size)
{
    const int b = bandOfSection(logical);
    if (!m_applying && b >= 0)
        band(b)->width = size;
}

void TOxalGridDBBandedTableView::paintSubCell(QPainter *painter, const QStyleOptionViewItem &option, int row,
                                              int columnIndex, const QRect &rect) const
{
    const TOxalGridColumn &c = *column(columnIndex);
    const TOxalGridStyleSheet *sheet = viewStyleSheet();
    // The column's own style wins; otherwise the sheet's style for odd or even rows applies,
    // counted by data row.
    const TOxalGridStyle *style = c.contentStyle ? c.contentStyle
                                  : sheet        ? (row % 2 ? sheet->contentOdd : sheet->contentEven)
                                                 : nullptr;
    const bool selected = option.state & QStyle::State_Selected;
    QColor background = style && style->background ? *style->background : option.palette.base().color();
    QColor text = style && style->textColor ? *style->textColor : option.palette.text().color();
    // Selection colours replace those of the style, while the style's font stays.
    if (selected) {
        background = option.palette.highlight().color();
        text = option.palette.highlightedText().color();
    }
    painter->fillRect(rect, background);
    painter->setPen(gridLineColor().isValid() ? gridLineColor() : option.palette.mid().color());
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->setPen(text);
    painter->setFont(style && style->font ? *style->font : option.font);
    const TOxalGridEditItem *item = c.itemForRow(row);
    const Qt::Alignment alignment = item ? item->alignment() : Qt::AlignLeft | Qt::AlignVCenter;
    // The 6 pixels taken off the width are the two margins of 3 around the text.
    painter->drawText(rect.adjusted(3, 0, -3, 0), int(alignment | Qt::AlignVCenter),
                      option.fontMetrics.elidedText(displayText(row, columnIndex), Qt::ElideRight, rect.width() - 6));
}

bool TOxalGridDBBandedTableView::paintRecordCell(QPainter *painter, const QStyleOptionViewItem &option,
                                                 const QModelIndex &index) const
{
    const int row = gridModel()->dataRow(index.row());
    const int b = bandOfSection(index.column());
    // False tells the caller that nothing was drawn, either because the model row stands for no
    // data row or because the section has no band.
    if (row < 0 || b < 0)
        return false;
    painter->save();
    // Each column of the band is painted in its own part of the one table cell.
    for (int line = 0; line < bandLineCount(b); ++line)
        for (int c : lineColumns(b, line))
            paintSubCell(painter, option, row, c, cellRect(c, option.rect));
    painter->restore();
    return true;
}
